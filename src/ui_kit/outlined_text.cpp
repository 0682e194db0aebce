#include "ui_kit/outlined_text.h"

#include <QCache>
#include <QFontMetricsF>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ui_kit {

namespace {

constexpr int GLOW_PASSES = 4;
constexpr double TAU = 6.283185307179586;

struct Store {
    QMutex mutex;
    // Cost in KiB, so the budget fits QCache's counter on any build.
    QCache<QString, OutlinedText::Sprite> cache{int(OutlinedText::BUDGET_BYTES / 1024)};
    qint64 drawn = 0;
};

Store& store()
{
    static Store s;
    return s;
}

bool shows(const QColor& c)
{
    return c.isValid() && c.alpha() > 0;
}

bool outlined(const TextLook& look)
{
    return shows(look.outline) && look.outline_px > 0;
}

// How far past the letters any layer reaches, at pen scale `k`.
double reach(const TextLook& look, double k)
{
    double r = 0;
    if (outlined(look)) r = std::max(r, look.outline_px / 2);
    if (shows(look.glow)) r = std::max(r, look.outline_px / 2 + look.glow_px);
    r = std::max(r, look.bold_px / 2);
    return r * k + 2;
}

// The letters, opaque, with the text's origin at `at` (device-logical units) in a picture of
// `pixels` at `dpr`. Drawn through the glyph cache: far cheaper than filling their outlines.
QImage letters(const QString& text, const TextLook& look, double sx, double sy, double dpr,
               const QSize& pixels, const QPointF& at)
{
    QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(dpr);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(at);
    p.scale(look.squeeze * sx, sy);
    // Unhinted, so the letters keep the shapes and places of their outlines.
    QFont font = look.font;
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(0, 0), text);
    return mask;
}

// Every point within `radius` of the letters: the letters copied around rings of that disc,
// close enough that no gap shows. Costs a few dozen copies where stroking the outlines of
// every glyph costs a thousand times more. Made a share of its copies at a time when asked:
// each copy is laid over the last alone, so the picture is the same however they are shared.
struct Spread {
    QImage mask;
    QImage out;
    std::vector<QPointF> at;  // where each copy goes, the letters themselves first
    std::size_t next = 0;

    Spread(const QImage& m, double radius) : mask(m)
    {
        if (radius <= 0) {
            out = mask;
            return;
        }
        const double dpr = mask.devicePixelRatio();
        out = QImage(mask.size(), QImage::Format_ARGB32_Premultiplied);
        out.setDevicePixelRatio(dpr);
        out.fill(Qt::transparent);
        at.push_back(QPointF(0, 0));
        const int rings = std::max(1, int(std::ceil(radius * dpr / 2.0)));
        for (int i = 1; i <= rings; ++i) {
            const double r = radius * i / rings;
            const int n = std::max(8, int(std::ceil(TAU * r * dpr / 1.5)));
            const double turn = (i % 2) ? 0.0 : TAU / (2.0 * n);
            for (int k = 0; k < n; ++k) {
                const double a = turn + TAU * k / n;
                at.push_back(QPointF(r * std::cos(a), r * std::sin(a)));
            }
        }
    }
    bool done() const { return next >= at.size(); }
    // Up to `copies` more copies laid; the number laid.
    std::size_t run(std::size_t copies)
    {
        const std::size_t end = std::min(at.size(), next + copies);
        if (next >= end) return 0;
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (std::size_t i = next; i < end; ++i) p.drawImage(at[i], mask);
        const std::size_t laid = end - next;
        next = end;
        return laid;
    }
};

// The coverage of `mask` in `colour`, its alpha applied once.
QImage tinted(QImage mask, const QColor& colour)
{
    QPainter p(&mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRect(QPoint(0, 0), mask.size()), colour);
    return mask;
}

QString colour_key(const QColor& c)
{
    return c.isValid() ? QString::number(c.rgba(), 16) : QStringLiteral("-");
}

// Scales are kept to 1/256 so float noise in a painter's transform never splits the cache.
double quantised(double s)
{
    return std::max(1.0 / 256, std::round(s * 256) / 256);
}

QString key_of(const QString& text, const TextLook& l, double dpr, double sx, double sy)
{
    const QChar sep(0x1f);
    return text + sep + l.font.toString() + sep + colour_key(l.fill) + sep +
           colour_key(l.outline) + sep + QString::number(l.outline_px) + sep +
           colour_key(l.shadow) + sep + QString::number(l.shadow_offset.x()) + ',' +
           QString::number(l.shadow_offset.y()) + sep + QString::number(int(l.shadow_outlined)) +
           QString::number(int(l.shadow_over_outline)) + sep + colour_key(l.glow) + sep +
           QString::number(l.glow_px) + sep + QString::number(l.bold_px) + sep +
           QString::number(l.squeeze) + sep + QString::number(dpr) + sep + QString::number(sx) +
           ',' + QString::number(sy);
}

// The picture being drawn: `dpr` device pixels per device-logical pixel, the text scaled by
// sx, sy. Its spreads of the letters (the glow's, the outline's, the bold stroke's) are made a
// share of their copies per call when it is made over several calls.
struct Build {
    QString key;
    bool empty = false;
    QRectF box;
    QPointF shift;
    QImage mask;
    std::vector<Spread> glows;  // widest first
    std::optional<Spread> ring, bold;
    std::size_t copies = 0;  // of all the spreads together

    Build(const QString& text, const TextLook& look, double dpr, double sx, double sy)
    {
        const double k = (sx + sy) / 2;
        box = QFontMetricsF(look.font).boundingRect(text);
        box = QRectF(box.left() * look.squeeze * sx, box.top() * sy, box.width() * look.squeeze * sx,
                     box.height() * sy);
        const double r = reach(look, k);
        box.adjust(-r, -r, r, r);
        shift = QPointF(look.shadow_offset.x() * sx, look.shadow_offset.y() * sy);
        if (shows(look.shadow)) box |= box.translated(shift);
        // The corner sits on a whole device pixel, so the text's origin does too, and a
        // picture copied to a whole-pixel origin puts the letters where they would be drawn
        // directly.
        box = QRectF(QPointF(std::floor(box.left() * dpr) - 1, std::floor(box.top() * dpr) - 1) / dpr,
                     QPointF(std::ceil(box.right() * dpr) + 1, std::ceil(box.bottom() * dpr) + 1) / dpr);
        const QSize pixels(int(std::lround(box.width() * dpr)), int(std::lround(box.height() * dpr)));
        if (pixels.isEmpty()) {
            empty = true;
            return;
        }
        mask = letters(text, look, sx, sy, dpr, pixels, -box.topLeft());
        if (shows(look.glow) && look.glow_px > 0)
            for (int i = GLOW_PASSES; i >= 1; --i)
                glows.emplace_back(mask, (look.outline_px / 2 + look.glow_px * i / GLOW_PASSES) * k);
        if (outlined(look)) ring.emplace(mask, look.outline_px / 2 * k);
        if (look.bold_px > 0) bold.emplace(mask, look.bold_px / 2 * k);
        for (const Spread& g : glows) copies += g.at.size();
        if (ring) copies += ring->at.size();
        if (bold) copies += bold->at.size();
    }
    // Up to `budget` copies more; true when every spread is made.
    bool run(std::size_t budget)
    {
        const auto more = [&](Spread& sp) {
            if (budget > 0) budget -= sp.run(budget);
            return sp.done();
        };
        bool done = true;
        for (Spread& g : glows) done = more(g) && done;
        if (ring) done = more(*ring) && done;
        if (bold) done = more(*bold) && done;
        return done;
    }
    // The spreads made, the layers laid in their order.
    OutlinedText::Sprite finish(const TextLook& look)
    {
        OutlinedText::Sprite s;
        if (empty) return s;
        run(copies);
        s.image = QImage(mask.size(), QImage::Format_ARGB32_Premultiplied);
        s.image.setDevicePixelRatio(mask.devicePixelRatio());
        s.image.fill(Qt::transparent);
        QPainter p(&s.image);
        if (!glows.empty()) {
            QColor c = look.glow;
            c.setAlphaF(look.glow.alphaF() / GLOW_PASSES);
            for (const Spread& g : glows) p.drawImage(QPointF(0, 0), tinted(g.out, c));
        }
        const QImage ring_image = ring ? ring->out : QImage();
        const auto shadow = [&] {
            if (!shows(look.shadow)) return;
            const QImage& shape = look.shadow_outlined && !ring_image.isNull() ? ring_image : mask;
            p.drawImage(shift, tinted(shape, look.shadow));
        };
        if (!look.shadow_over_outline) shadow();
        if (!ring_image.isNull()) p.drawImage(QPointF(0, 0), tinted(ring_image, look.outline));
        if (look.shadow_over_outline) shadow();
        if (bold) p.drawImage(QPointF(0, 0), tinted(bold->out, look.fill));
        if (shows(look.fill)) p.drawImage(QPointF(0, 0), tinted(mask, look.fill));
        p.end();
        s.offset = box.topLeft();
        return s;
    }
};

OutlinedText::Sprite render(const QString& text, const TextLook& look, double dpr, double sx,
                            double sy)
{
    return Build(text, look, dpr, sx, sy).finish(look);
}

// The one picture being made over several calls, with its look; under the store's mutex.
struct Pending {
    QString key;
    TextLook look;
    Build build;
    std::size_t per_call = 0;
};

std::optional<Pending>& pending()
{
    static std::optional<Pending> p;
    return p;
}

void keep(Store& st, const QString& key, const OutlinedText::Sprite& s)
{
    ++st.drawn;
    if (!s.isNull()) {
        const qsizetype cost = qsizetype(s.image.sizeInBytes() / 1024) + 1;
        st.cache.insert(key, new OutlinedText::Sprite(s), cost);
    }
}

OutlinedText::Sprite lookup(const QString& text, const TextLook& look, double dpr, double sx,
                            double sy)
{
    dpr = quantised(dpr);
    sx = quantised(sx);
    sy = quantised(sy);
    const QString key = key_of(text, look, dpr, sx, sy);
    Store& st = store();
    {
        QMutexLocker lock(&st.mutex);
        if (const OutlinedText::Sprite* hit = st.cache.object(key)) return *hit;
        // Begun over several calls: the rest of it now.
        if (pending() && pending()->key == key) {
            const OutlinedText::Sprite s = pending()->build.finish(pending()->look);
            pending().reset();
            keep(st, key, s);
            return s;
        }
    }
    OutlinedText::Sprite s = render(text, look, dpr, sx, sy);
    QMutexLocker lock(&st.mutex);
    keep(st, key, s);
    return s;
}

}  // namespace

OutlinedText::Sprite OutlinedText::sprite(const QString& text, const TextLook& look, double scale)
{
    if (text.isEmpty()) return {};
    return lookup(text, look, scale, 1.0, 1.0);
}

void OutlinedText::draw(QPainter& painter, const QPointF& origin, const QString& text,
                        const TextLook& look)
{
    if (text.isEmpty()) return;
    const QTransform world = painter.worldTransform();
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (world.type() > QTransform::TxScale || world.m11() <= 0 || world.m22() <= 0 ||
        painter.viewTransformEnabled()) {
        // Turned or mirrored: the picture at the transform's size, turned with the painter.
        const double k = std::sqrt(std::abs(world.determinant()));
        const Sprite s = lookup(text, look, dpr * std::max(k, 1.0 / 64), 1.0, 1.0);
        if (s.isNull()) return;
        QImage image = s.image;
        image.setDevicePixelRatio(dpr * std::max(k, 1.0 / 64));
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(origin + s.offset, image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        return;
    }
    const Sprite s = lookup(text, look, dpr, world.m11(), world.m22());
    if (s.isNull()) return;
    QPointF at = world.map(origin) + s.offset;
    at = QPointF(std::round(at.x() * dpr) / dpr, std::round(at.y() * dpr) / dpr);
    // A copy onto whole device pixels: without the smoothing hint the raster engine blends
    // it directly instead of through its much slower general image path.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setWorldTransform(QTransform());
    painter.drawImage(at, s.image);
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

bool OutlinedText::warm(const QString& text, const TextLook& look, double dpr, double sx, double sy,
                        int steps)
{
    if (text.isEmpty()) return true;
    dpr = quantised(dpr);
    sx = quantised(sx);
    sy = quantised(sy);
    const QString key = key_of(text, look, dpr, sx, sy);
    Store& st = store();
    QMutexLocker lock(&st.mutex);
    if (st.cache.contains(key)) return true;
    std::optional<Pending>& job = pending();
    if (!job || job->key != key) {
        job.emplace(Pending{key, look, Build(text, look, dpr, sx, sy), 0});
        const std::size_t n = std::size_t(std::max(1, steps));
        job->per_call = (job->build.copies + n - 1) / n;
    }
    if (!job->build.run(job->per_call)) return false;
    const Sprite s = job->build.finish(job->look);
    job.reset();
    keep(st, key, s);
    return true;
}

double OutlinedText::advance(const QString& text, const TextLook& look)
{
    return QFontMetricsF(look.font).horizontalAdvance(text) * look.squeeze;
}

int OutlinedText::cached()
{
    QMutexLocker lock(&store().mutex);
    return int(store().cache.size());
}

qint64 OutlinedText::drawn()
{
    QMutexLocker lock(&store().mutex);
    return store().drawn;
}

void OutlinedText::clear()
{
    QMutexLocker lock(&store().mutex);
    store().cache.clear();
    pending().reset();
}

}  // namespace ui_kit
