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

namespace ui_kit {

namespace {

constexpr int GLOW_PASSES = 4;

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

QPen pen(const QColor& colour, double width, bool round)
{
    return round ? QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                 : QPen(colour, width);
}

// How far past the letters' outline box any layer reaches, at pen scale `k`.
double reach(const TextLook& look, double k)
{
    double r = 0;
    if (shows(look.outline)) r = std::max(r, look.outline_px / 2);
    if (shows(look.glow)) r = std::max(r, look.outline_px / 2 + look.glow_px);
    r = std::max(r, look.bold_px / 2);
    // Miter joins may poke out further than half the pen.
    if (!look.round) r *= 2;
    return r * k + 1;
}

// The text's letters as a path from its origin, squeezed and scaled to device-logical units.
QPainterPath letters(const QString& text, const TextLook& look, double sx, double sy)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), look.font, text);
    if (look.squeeze != 1.0 || sx != 1.0 || sy != 1.0)
        path = QTransform::fromScale(look.squeeze * sx, sy).map(path);
    return path;
}

// Every layer of the look, bottom first, around `path` (already scaled by sx, sy).
void layers(QPainter& p, const QPainterPath& path, const TextLook& look, double sx, double sy)
{
    const double k = (sx + sy) / 2;
    p.setRenderHint(QPainter::Antialiasing);
    const bool outlined = shows(look.outline) && look.outline_px > 0;
    if (shows(look.glow) && look.glow_px > 0) {
        QColor c = look.glow;
        c.setAlphaF(look.glow.alphaF() / GLOW_PASSES);
        for (int i = GLOW_PASSES; i >= 1; --i)
            p.strokePath(path, pen(c, (look.outline_px + 2 * look.glow_px * i / GLOW_PASSES) * k,
                                   true));
    }
    const QPointF shift(look.shadow_offset.x() * sx, look.shadow_offset.y() * sy);
    const auto shadow = [&] {
        if (!shows(look.shadow)) return;
        const QPainterPath moved = path.translated(shift);
        p.fillPath(moved, look.shadow);
        if (look.shadow_outlined && outlined)
            p.strokePath(moved, pen(look.shadow, look.outline_px * k, look.round));
    };
    if (!look.shadow_over_outline) shadow();
    if (outlined) p.strokePath(path, pen(look.outline, look.outline_px * k, look.round));
    if (look.shadow_over_outline) shadow();
    if (look.bold_px > 0) p.strokePath(path, pen(look.fill, look.bold_px * k, look.round));
    if (shows(look.fill)) p.fillPath(path, look.fill);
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
           QString::number(int(l.round)) + sep + colour_key(l.shadow) + sep +
           QString::number(l.shadow_offset.x()) + ',' + QString::number(l.shadow_offset.y()) +
           sep + QString::number(int(l.shadow_outlined)) + QString::number(int(l.shadow_over_outline)) +
           sep + colour_key(l.glow) + sep + QString::number(l.glow_px) + sep +
           QString::number(l.bold_px) + sep + QString::number(l.squeeze) + sep +
           QString::number(dpr) + sep + QString::number(sx) + ',' + QString::number(sy);
}

// Draws the picture: `dpr` device pixels per device-logical pixel, the text scaled by sx, sy.
OutlinedText::Sprite render(const QString& text, const TextLook& look, double dpr, double sx,
                            double sy)
{
    const QPainterPath path = letters(text, look, sx, sy);
    QRectF box = path.boundingRect();
    const double r = reach(look, (sx + sy) / 2);
    box.adjust(-r, -r, r, r);
    if (shows(look.shadow))
        box |= box.translated(look.shadow_offset.x() * sx, look.shadow_offset.y() * sy);
    // The corner sits on a whole device pixel, so a picture copied to a whole-pixel origin
    // matches the text drawn there directly.
    box = QRectF(QPointF(std::floor(box.left() * dpr) - 1, std::floor(box.top() * dpr) - 1) / dpr,
                 QPointF(std::ceil(box.right() * dpr) + 1, std::ceil(box.bottom() * dpr) + 1) / dpr);
    const QSize pixels(int(std::lround(box.width() * dpr)), int(std::lround(box.height() * dpr)));
    OutlinedText::Sprite s;
    if (pixels.isEmpty()) return s;
    s.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    s.image.setDevicePixelRatio(dpr);
    s.image.fill(Qt::transparent);
    QPainter p(&s.image);
    p.translate(-box.topLeft());
    layers(p, path, look, sx, sy);
    p.end();
    s.offset = box.topLeft();
    return s;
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
    }
    OutlinedText::Sprite s = render(text, look, dpr, sx, sy);
    QMutexLocker lock(&st.mutex);
    ++st.drawn;
    if (!s.isNull()) {
        const qsizetype cost = qsizetype(s.image.sizeInBytes() / 1024) + 1;
        st.cache.insert(key, new OutlinedText::Sprite(s), cost);
    }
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
    // Turned or sheared text would need its own picture per angle: drawn as it is instead.
    if (world.type() > QTransform::TxScale || world.m11() <= 0 || world.m22() <= 0 ||
        painter.viewTransformEnabled()) {
        paint_direct(painter, origin, text, look);
        return;
    }
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const Sprite s = lookup(text, look, dpr, world.m11(), world.m22());
    if (s.isNull()) return;
    QPointF at = world.map(origin) + s.offset;
    at = QPointF(std::round(at.x() * dpr) / dpr, std::round(at.y() * dpr) / dpr);
    painter.setWorldTransform(QTransform());
    painter.drawImage(at, s.image);
    painter.setWorldTransform(world);
}

void OutlinedText::paint_direct(QPainter& painter, const QPointF& origin, const QString& text,
                                const TextLook& look)
{
    if (text.isEmpty()) return;
    painter.save();
    painter.translate(origin);
    layers(painter, letters(text, look, 1.0, 1.0), look, 1.0, 1.0);
    painter.restore();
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
}

}  // namespace ui_kit
