#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/asset_locator.h"
#include "ui_kit/crisp_tex.h"
#include "ui_kit/outlined_text.h"
#include "xeque/cards.h"
#include "xeque/xeque_draw_context.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"

namespace xeque {

namespace {

struct CardText {
    const char* word;
    const char* caption;
    QRgb colour;
};

// The texts of each kind's face, in the order of the card ids.
constexpr std::array<CardText, CARD_KINDS> CARD_TEXT = {{
    {"PEÇA", "Pode ser a peça pedida", 0xffff6a5c},
    {"PEÇA", "Pode ser a peça pedida", 0xffffd257},
    {"PEÇA", "Pode ser a peça pedida", 0xff5d8eff},
    {"CORINGA", "Vale como qualquer peça", 0xffe0485a},
}};

constexpr double TINY_PX = 140;

QFont face_font(const XequeUi& ui, const char* key, int px)
{
    QFont f = ui.fonts.value(QLatin1String(key));
    f.setPixelSize(std::max(1, px));
    return f;
}

double advance(const QFont& f, const QString& s) { return QFontMetricsF(f).horizontalAdvance(s); }

// While the warm-up makes a turned face's outlined texts ahead: a share of their copies a
// call over `steps` calls, and whether all are made.
struct OutlineWarm {
    int steps = 1;
    bool made = true;
};
OutlineWarm* outline_warm = nullptr;

// Text centred on x at baseline y, in the face's pixel frame (whole pixels).
void centred(QPainter& p, const QString& s, const QFont& f, double cx, double y, QColor fill,
             QColor outline = {}, double outline_px = 0)
{
    ui_kit::TextLook look;
    look.font = f;
    look.fill = fill;
    if (outline_px > 0) {
        look.outline = outline;
        look.outline_px = outline_px;
    }
    if (outline_warm) {
        // Only the outlined ones cost more than a copy; one at a time.
        if (outline_px <= 0 || !outline_warm->made) return;
        const QTransform w = p.worldTransform();
        const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        outline_warm->made = ui_kit::OutlinedText::warm(s, look, dpr, w.m11(), w.m22(), outline_warm->steps);
        return;
    }
    ui_kit::OutlinedText::draw(p, QPointF(std::round(cx - advance(f, s) / 2), std::round(y)), s,
                               look);
}

}  // namespace

DeskState::DeskState(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

DeskState& DeskState::of(XequeView& view)
{
    if (auto* s = view.findChild<DeskState*>(QString::fromLatin1(NODE_NAME), Qt::FindDirectChildrenOnly))
        return *s;
    return *new DeskState(&view);
}

QPixmap DeskState::pixmap(const QImage& image)
{
    if (image.isNull()) return {};
    if (auto it = _pixmaps.constFind(image.cacheKey()); it != _pixmaps.constEnd()) return *it;
    return *_pixmaps.insert(image.cacheKey(), QPixmap::fromImage(image));
}

const QImage& DeskState::sheet(const QString& key)
{
    if (auto it = _sheets.constFind(key); it != _sheets.constEnd()) return *it;
    const QString file = key.startsWith(QLatin1String("p177_"))
                             ? QStringLiteral("xeque/art/telas/r177p_%1.png").arg(key.mid(5))
                             : QStringLiteral("xeque/art/telas/r57_%1.png").arg(key);
    const QString path = platform::AssetLocator().path(file);
    QImage img = path.isEmpty() ? QImage() : QImage(path);
    if (!img.isNull()) img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return *_sheets.insert(key, img);
}

const QImage& DeskState::tinted(const QPixmap& pixmap, QColor mod)
{
    const QString key = QStringLiteral("%1|%2").arg(pixmap.cacheKey()).arg(mod.rgb());
    if (auto it = _tints.constFind(key); it != _tints.constEnd()) return *it;
    QImage img = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mod.rgb() == qRgb(0, 0, 0)) {
        // A silhouette keeps the alpha alone: the same pixels, without a division a channel.
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) line[x] &= 0xff000000u;
        }
        if (_tints.size() > 48) _tints.clear();
        return *_tints.insert(key, img);
    }
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(qRed(c) * mod.red() / 255, qGreen(c) * mod.green() / 255,
                            qBlue(c) * mod.blue() / 255, qAlpha(c));
        }
    }
    if (_tints.size() > 48) _tints.clear();
    return *_tints.insert(key, img);
}

const QImage& DeskState::lit(const QString& id, const QImage& image, const QRect& src, double r,
                             double g, double b)
{
    const QString key = id + QStringLiteral("|%1|%2|%3|%4").arg(image.cacheKey()).arg(r).arg(g).arg(b);
    if (auto it = _lit.constFind(key); it != _lit.constEnd()) return *it;
    QImage part = image.copy(src).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            line[x] = qRgba(std::min(a, int(qRed(c) * r)), std::min(a, int(qGreen(c) * g)),
                            std::min(a, int(qBlue(c) * b)), a);
        }
    }
    if (_lit.size() > 24) _lit.clear();
    return *_lit.insert(key, part);
}

bool desk(const XequeUi& ui)
{
    return ui.layout.name == QLatin1String("desktop");
}

int DeskState::intro_ring_steps(double k)
{
    // The breath runs from 0 to 4 + 4 units.
    return int(std::round(8 * 2 * std::max(k, 0.05))) + 1;
}

const QImage& DeskState::intro_rings(double cw, double ch, double breathe, double k)
{
    k = std::max(k, 0.05);
    return intro_rings_at_step(cw, ch, int(std::round(std::max(0.0, breathe) * k * 2)), k);
}

namespace {

QString ring_key(double cw, double ch, int step, double k)
{
    return QStringLiteral("%1x%2@%3+%4").arg(cw).arg(ch).arg(k).arg(step);
}

}  // namespace

bool DeskState::has_intro_rings(double cw, double ch, int step, double k) const
{
    return _rings.contains(ring_key(cw, ch, step, std::max(k, 0.05)));
}

namespace {

constexpr int INTRO_RINGS = 5;

// An empty picture for the rings at breath `b`: room for the outer ring, half its pen and the
// smoothing.
QImage rings_canvas(double cw, double ch, double b, double k)
{
    const double ext = 6 + 6 * (INTRO_RINGS - 1) + b + 3 + 2;
    const int w = 2 * int(std::ceil((cw / 2 + ext) * k));
    const int h = 2 * int(std::ceil((ch / 2 + ext) * k));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Rings [from, to) laid over `img`; each is laid alone, so however they are shared out the
// picture is the same.
void draw_rings(QImage& img, double cw, double ch, double b, double k, int from, int to)
{
    QPainter q(&img);
    q.setRenderHint(QPainter::Antialiasing);
    q.translate(img.width() / 2.0, img.height() / 2.0);
    q.scale(k, k);
    q.setBrush(Qt::NoBrush);
    for (int j = from; j < to; ++j) {
        const double out = 6 + 6 * j + b;
        QColor pink(0xff, 0x8a, 0xb0);
        pink.setAlphaF(float(0.2 - 0.035 * j));
        q.setPen(QPen(pink, 6));
        q.drawRoundedRect(QRectF(-cw / 2 - out, -ch / 2 - out, cw + 2 * out, ch + 2 * out), 14 + out, 14 + out);
    }
}

}  // namespace

const QImage& DeskState::intro_rings_at_step(double cw, double ch, int step, double k)
{
    k = std::max(k, 0.05);
    const QString key = ring_key(cw, ch, step, k);
    auto it = _rings.constFind(key);
    if (it != _rings.constEnd()) return *it;
    while (!make_intro_rings_part(cw, ch, step, k)) {
    }
    return *_rings.constFind(key);
}

bool DeskState::make_intro_rings_part(double cw, double ch, int step, double k)
{
    k = std::max(k, 0.05);
    const double b = step / (2 * k);
    const QString key = ring_key(cw, ch, step, k);
    if (_rings.contains(key)) return true;
    if (_ring_part_key != key) {
        _ring_part_key = key;
        _ring_part = rings_canvas(cw, ch, b, k);
        _rings_drawn = 0;
    }
    const int to = std::min(INTRO_RINGS, _rings_drawn + (INTRO_RINGS + INTRO_RING_PARTS - 1) / INTRO_RING_PARTS);
    draw_rings(_ring_part, cw, ch, b, k, _rings_drawn, to);
    _rings_drawn = to;
    if (_rings_drawn < INTRO_RINGS) return false;
    // Every step of one size's breath is kept: one made anew costs a few milliseconds.
    if (_rings.size() > intro_ring_steps(k)) _rings.clear();
    _rings.insert(key, _ring_part);
    _ring_part = QImage();
    _ring_part_key.clear();
    return true;
}

void card_face(DrawContext& ctx, const QString& kind, QPointF c, double w, double rot, QColor mod,
               double squash)
{
    const std::optional<Card> card = card_from_id(kind.toStdString());
    if (!card) return;
    const int kind_i = card_index(*card);
    XequeUi& ui = ctx.ui;
    const QString clean_path = QStringLiteral("xeque/art/cartas/carta_%1_limpa2%2.png")
                                   .arg(kind, desk(ui) ? QString() : QStringLiteral("_cel"));
    const QImage clean = ui.art.image(clean_path);
    const QImage art = clean.isNull() ? ui.art.card(kind) : clean;
    if (art.isNull()) return;
    DeskState& st = DeskState::of(ctx.view);
    // The painter may already be turned or scaled (flights, zoomed columns): both count.
    const QTransform t = ctx.p.transform();
    const double k = std::hypot(t.m11(), t.m12());
    rot += std::atan2(t.m12(), t.m11());
    const QSizeF wanted(w * k, 1.4 * w * k);
    const bool turned = std::abs(rot) > 0.001;
    const int pad = turned ? 3 : 0;
    const QPixmap source = st.pixmap(art);
    if (pad == 0) adopt_made_copy(ui.art, art, source, wanted, wanted, true);
    const QPixmap copy = ui_kit::CrispTex::at(source, wanted, pad);
    const bool itself = copy.cacheKey() == source.cacheKey();
    // The face's own size on screen, and the drawn picture's (3 pixels more with a margin; a
    // copy with a margin is kept at twice that and drawn down to it).
    const int copy_w = ui_kit::CrispTex::copy_width(source.width(), wanted.width(), pad);
    const QSizeF face_px =
        itself ? wanted
               : QSizeF(copy_w, std::round(double(copy_w) * source.height() / source.width()));
    const QSizeF drawn = itself ? wanted : face_px + QSizeF(2 * pad, 2 * pad);

    QPainter& p = ctx.p;
    const QPointF at = t.map(c);
    // The texts, laid out on the face's 720-wide frame in whole pixels about the face's centre.
    const auto texts = [&](QPainter& p) {
        const double u = face_px.width() / 720.0;
        const bool tiny = face_px.width() < TINY_PX;
        p.translate(std::round(-face_px.width() / 2), std::round(-face_px.height() / 2));
        const double W = face_px.width();
        const QString name = QString::fromUtf8(NAMES[std::size_t(kind_i)].data(),
                                               int(NAMES[std::size_t(kind_i)].size()))
                                 .toUpper();
        int size = tiny ? std::max(10, int(std::lround(150 * u))) : std::max(9, int(std::lround(94 * u)));
        QFont nf = face_font(ui, "o7", size);
        if (!tiny) {
            while (advance(nf, name) > 600 * u && size > 8) nf.setPixelSize(--size);
            const double out_w = std::max(2.0, std::round(0.16 * size));
            centred(p, name, nf, W / 2, 790 * u + 0.405 * size, QColor(0xfb, 0xf3, 0xdc),
                    QColor(8, 5, 3, 235), out_w * 2);
        } else {
            // A tiny face's name, as large as its banner holds: within the banner's width and
            // height with its outline, centred on it.
            const QRectF banner(72 * u, 742 * u, 576 * u, 108 * u);
            const auto out_of = [](int px) { return std::max(1.0, std::round(0.18 * px)); };
            QRectF ink = QFontMetricsF(nf).tightBoundingRect(name);
            while ((ink.width() + 2 * out_of(size) > banner.width() - 4 ||
                    ink.height() + 2 * out_of(size) > banner.height() - 2) &&
                   size > 6) {
                nf.setPixelSize(--size);
                ink = QFontMetricsF(nf).tightBoundingRect(name);
            }
            centred(p, name, nf, W / 2, banner.center().y() - ink.center().y(), QColor(0xfb, 0xf3, 0xdc),
                    QColor(8, 5, 3, 235), out_of(size) * 2);
        }
        const CardText& text = CARD_TEXT[std::size_t(kind_i)];
        const QColor kind_colour = QColor::fromRgba(text.colour);
        if (!tiny) {
            const QFont wf = face_font(ui, "o7_sp3", std::max(8, int(std::lround(52 * u))));
            centred(p, QString::fromUtf8(text.word), wf, W / 2, 905 * u, kind_colour);
            int cs = std::max(8, int(std::lround(48 * u)));
            QFont cf = face_font(ui, "o6", cs);
            const QString caption = QString::fromUtf8(text.caption);
            while (advance(cf, caption) > 640 * u && cs > 7) cf.setPixelSize(--cs);
            centred(p, caption, cf, W / 2, 958 * u, QColor(0xf4, 0xec, 0xd8));
        } else {
            p.fillRect(QRectF(std::round(60 * u), std::round(900 * u), std::round(W - 120 * u),
                              std::max(2.0, std::round(26 * u))),
                       kind_colour);
        }
        const int count_px = tiny ? std::max(10, int(std::lround(84 * u))) : std::max(9, int(std::lround(70 * u)));
        centred(p, QString::number(DECK_COUNTS[std::size_t(kind_i)]), face_font(ui, "o7", count_px),
                112 * u, 112 * u + 0.36 * count_px, QColor(0x2a, 0x15, 0x05));
        if (tiny && !clean.isNull()) {
            // "DE 20" cannot be read this small: its box goes too, under the panel's own
            // colours above and below it, so no empty box shows.
            // The box and its gold edge, with the pixel the face's resampling smears beyond it.
            const double smear = std::max(8 * u, 1.5);
            const QRectF deck(568 * u - smear, 54 * u - smear, 119 * u + smear, 100 * u + 2 * smear);
            const auto at = [&](double y) {
                return clean.pixelColor(std::clamp(int(552.0 / 720 * clean.width()), 0, clean.width() - 1),
                                        std::clamp(int(y / 720 * clean.width()), 0, clean.height() - 1));
            };
            QLinearGradient g(0, deck.top(), 0, deck.bottom());
            g.setColorAt(0, at(54));
            g.setColorAt(1, at(154));
            p.fillRect(deck.toAlignedRect(), g);
        } else {
            const QColor light(0xf4, 0xec, 0xd8);
            centred(p, QStringLiteral("DE"), face_font(ui, "o7_sp3", std::max(7, int(std::lround(26 * u)))),
                    629 * u, 96 * u, light);
            centred(p, QString::number(deck_size()), face_font(ui, "o7", std::max(8, int(std::lround(36 * u)))),
                    629 * u, 128 * u, light);
        }
    };
    const QRectF box(-drawn.width() / 2, -drawn.height() / 2, drawn.width(), drawn.height());
    const auto face = [&](QPainter& p) {
        if (mod.rgb() == qRgb(255, 255, 255)) {
            if (itself || pad > 0) p.drawPixmap(box, copy, QRectF(copy.rect()));
            else p.drawPixmap(box.topLeft(), copy);
        } else {
            p.drawImage(box, st.tinted(copy, mod));
        }
    };
    // Outside a partial repaint nothing of the face shows (its shadow lies within 4 pixels).
    const double m = w + 10 / std::max(k, 0.05);
    if (ctx.d.outside(QRectF(c.x() - m, c.y() - m, 2 * m, 2 * m))) return;
    // An upright, whole face with its texts is kept as one picture and copied: the hand's
    // cards bob every frame.
    const bool keep = rot == 0 && squash == 1 && !itself && !clean.isNull() && p.opacity() * mod.alphaF() >= 1;
    if (keep) {
        const int M = 4;
        const QPoint centre(M + int(std::ceil(drawn.width() / 2)), M + int(std::ceil(drawn.height() / 2)));
        const QString key = QStringLiteral("%1|%2|%3").arg(kind).arg(copy.cacheKey()).arg(mod.rgba());
        auto it = st.faces.constFind(key);
        if (it == st.faces.constEnd()) {
            QImage img(QSize(2 * centre.x(), 2 * centre.y()), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter q(&img);
            q.setRenderHints(p.renderHints());
            q.setRenderHint(QPainter::SmoothPixmapTransform, false);
            q.translate(centre);
            // The shadow lies in the margin, under the face: one picture copied a card.
            q.fillRect(QRectF(-face_px.width() / 2 + 3, -face_px.height() / 2 + 4, face_px.width(), face_px.height()),
                       QColor(0, 0, 0, 89));
            face(q);
            texts(q);
            q.end();
            if (st.faces.size() > 48) st.faces.clear();
            it = st.faces.insert(key, img);
        }
        p.save();
        p.resetTransform();
        p.drawImage(QPoint(int(std::round(at.x())) - centre.x(), int(std::round(at.y())) - centre.y()), *it);
        p.restore();
        return;
    }
    p.save();
    p.resetTransform();
    p.translate(std::round(at.x()), std::round(at.y()));
    p.rotate(rot * 180.0 / M_PI);
    p.scale(std::max(0.04, squash), 1);
    // A turned, whole face (the intro's, the revealed cards') is kept with its shadow and
    // texts as one picture at its copy's resolution, and drawn turned in one go.
    const bool keep_turned = turned && squash == 1 && pad > 0 && !itself && !clean.isNull() &&
                             mod.rgba() == qRgba(255, 255, 255, 255);
    if (keep_turned) {
        const double R = double(copy.width()) / drawn.width();
        const QRectF extent = box.united(box.translated(3, 4)).adjusted(-1, -1, 1, 1);
        const QString key = QStringLiteral("turned|%1|%2|%3").arg(kind).arg(copy.cacheKey()).arg(face_px.width());
        auto it = st.faces.constFind(key);
        if (it == st.faces.constEnd()) {
            const auto start = [&](QPainter& q) {
                q.setRenderHints(p.renderHints());
                q.setRenderHint(QPainter::SmoothPixmapTransform);
                q.scale(R, R);
                q.translate(-extent.topLeft());
            };
            if (st.turned_outlines_only) {
                // The texts' outlines made a share at a time, where the texts' step finds them.
                QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
                QPainter q(&scratch);
                start(q);
                OutlineWarm warm{WARM_OUTLINE_STEPS, true};
                outline_warm = &warm;
                texts(q);
                outline_warm = nullptr;
                st.turned_outlines_made = warm.made;
                p.restore();
                return;
            }
            // The shadow and face, then the texts over them: in two goes when the warm-up
            // spreads them over two frames, the same pixels as in one.
            QImage img = st.turned_untexted.take(key);
            if (img.isNull()) {
                img = QImage(QSize(int(std::ceil(extent.width() * R)), int(std::ceil(extent.height() * R))),
                             QImage::Format_ARGB32_Premultiplied);
                img.fill(Qt::transparent);
                QPainter q(&img);
                start(q);
                q.setOpacity(0.35);
                q.drawImage(box.translated(3, 4), st.tinted(copy, Qt::black));
                q.setOpacity(1);
                face(q);
            }
            if (st.turned_face_only) {
                if (st.turned_untexted.size() > 8) st.turned_untexted.clear();
                st.turned_untexted.insert(key, img);
                p.restore();
                return;
            }
            QPainter q(&img);
            start(q);
            texts(q);
            q.end();
            if (st.faces.size() > 48) st.faces.clear();
            it = st.faces.insert(key, img);
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(extent.topLeft(), QSizeF(it->width() / R, it->height() / R)), *it);
        p.restore();
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, itself || turned || squash < 1);
    const double base_opacity = p.opacity() * mod.alphaF();
    // The shadow: the copy itself in black for a turned face, a rectangle for an upright one.
    p.setOpacity(p.opacity() * 0.35);
    if (turned) {
        p.drawImage(box.translated(3, 4), st.tinted(copy, Qt::black));
    } else {
        p.fillRect(QRectF(-face_px.width() / 2 + 3, -face_px.height() / 2 + 4, face_px.width(),
                          face_px.height()),
                   Qt::black);
    }
    p.setOpacity(base_opacity);
    face(p);
    if (squash >= 0.97 && !clean.isNull()) texts(p);
    p.restore();
}

}  // namespace xeque
