/*
 * Paints the shared surfaces, ornaments, buttons and icons, mostly by building a QPainterPath and
 * passing it to the ArtBrush helpers, which lay on shadow, material and gold in that order. The
 * caller supplies the painter, so each shape lands on top of what is already there and the order
 * of calls decides what stays visible. Nothing is remembered between calls except the constant
 * colour table of the kingdoms; grain and cloth vary through the seed argument alone. rounded()
 * gives the outline to frames, fields, buttons and icons, and crown() also serves the banner.
 */
#include "marcha_art/marcha_look.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "platform/fonts.h"
#include "uikit_art/art_brush.h"
#include "xeque_art/crown_shape.h"

namespace marcha_art {

namespace {

using B = uikit_art::ArtBrush;

}  // namespace

// The position in this table is the seat number, and each row follows the field order id, deep,
// main, light, ink. The id also ends up in the pawn file names built by PieceArt::pictures(), so
// changing it renames those pictures.
const std::array<Kingdom, 4>& kingdoms()
{
    static const std::array<Kingdom, 4> all = {{
        {"marfim", QColor(0x8c, 0x70, 0x40), QColor(0xf6, 0xf0, 0xe0), QColor(0xfb, 0xf6, 0xe8),
         QColor(0x5a, 0x42, 0x1c)},
        {"rubi", QColor(0x52, 0x08, 0x12), QColor(0xb0, 0x1c, 0x2c), QColor(0xe8, 0x5a, 0x64),
         QColor(0xff, 0xd8, 0xc8)},
        {"onix", QColor(0x12, 0x12, 0x18), QColor(0x30, 0x30, 0x3a), QColor(0x80, 0x80, 0x90),
         QColor(0xd8, 0xd8, 0xe4)},
        {"esmeralda", QColor(0x08, 0x36, 0x1e), QColor(0x1c, 0x86, 0x4a), QColor(0x5c, 0xc8, 0x86),
         QColor(0xd8, 0xf6, 0xe0)},
    }};
    return all;
}

const Kingdom& kingdom(int k)
{
    // The double remainder wraps any seat number into 0 to 3, because % keeps the sign in C++: -1
    // gives -1, then 3, then 3, while 5 gives 1, then 5, then 1.
    return kingdoms()[((k % 4) + 4) % 4];
}

QPainterPath Look::rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void Look::parchment(QPainter& p, const QPainterPath& shape, unsigned seed)
{
    // Rounded outward with one spare pixel on each side, so the soft edge of the clip still has
    // texture beneath it.
    const QRect box = shape.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (box.isEmpty()) return;
    QImage tex(box.size(), QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < tex.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(tex.scanLine(j));
        for (int i = 0; i < tex.width(); ++i) {
            // Noise is sampled at painter coordinates, not texture ones, so two shapes with the
            // same seed in one picture continue the same pattern.
            const double x = box.left() + i, y = box.top() + j;
            const double cloud = B::fbm(x * 0.012, y * 0.012, 4, seed);
            // The different scales stretch the noise about six times longer down than across,
            // which makes upright fibres.
            const double fibre = B::noise(x * 0.25, y * 0.04, seed + 3);
            // Cloud values up to about 0.18 leave the plain parchment colour; 0.5 gives 0.55 - 0.2
            // = 0.35 of the way to the dark one.
            QColor c = B::mix(PARCHMENT, PARCHMENT_DARK, std::clamp(cloud * 1.1 - 0.2, 0.0, 1.0));
            // Fibres show where the noise passes 0.78, and faintly: 0.9 mixes in about 0.11 of the
            // brown.
            c = B::mix(c, QColor(0x9a, 0x7a, 0x48), std::max(0.0, fibre - 0.78) * 0.9);
            // rgba() is not premultiplied although the image format is, which works because these
            // colours are opaque. A translucent colour would need premultiplying first.
            line[i] = c.rgba();
        }
    }
    p.save();
    // Intersecting keeps a clip the caller has already set. The clip stays on for the edge shadow
    // too, and restore() then drops it.
    p.setClipPath(shape, Qt::IntersectClip);
    p.drawImage(box.topLeft(), tex);
    // Burnt edges: darker toward the outline.
    B::inner_shadow(p, shape, 6, 0.35);
    p.restore();
}

void Look::framed_wood(QPainter& p, const QRectF& r, double radius, double width, unsigned seed)
{
    const QPainterPath outer = rounded(r, radius);
    B::shadow(p, outer, QPointF(0, width * 0.35), std::max(2.0, width * 0.5), 0.5);
    // The path has no hole in it, so wood covers the middle as well. Whatever belongs inside the
    // frame must be painted after this call.
    B::wood(p, outer, seed, false, 0, 0.15);
    B::gold_band(p, rounded(r.adjusted(2, 2, -2, -2), radius), std::max(2.0, width * 0.22), 1.5);
    // The inner line sits `width` inside the edge, and its corner radius shrinks by the same
    // amount to keep the corners concentric, but not below 1. Radius 30 and width 20 give a radius
    // of 10.
    const double in = width;
    B::gold_line(p, rounded(r.adjusted(in, in, -in, -in), std::max(1.0, radius - in)),
                 std::max(1.0, width * 0.1));
}

void Look::dark_field(QPainter& p, const QRectF& r, double radius)
{
    const QPainterPath field = rounded(r, radius);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x14, 0x0a, 0x06));
    g.setColorAt(1, QColor(0x2c, 0x18, 0x0e));
    p.fillPath(field, g);
    B::inner_shadow(p, field, 3, 0.7);
    B::gold_line(p, field, 1.2);
}

void Look::wine_button(QPainter& p, const QRectF& r, const QString& label, double size,
                       bool with_card_mark)
{
    const double rad = r.height() * 0.22;
    const QPainterPath outer = rounded(r, rad);
    B::shadow(p, outer, QPointF(0, 3), 4, 0.55);
    B::plate(p, B::inset(outer, 4), B::wine(), 1.0, 17);
    B::gold_band(p, B::inset(outer, 3), 5, 1.5);
    B::gold_line(p, rounded(r.adjusted(9, 9, -9, -9), std::max(2.0, rad - 8)), 1.2);
    double text_left = r.left() + 12;
    if (with_card_mark) {
        // A small fanned pair of cards in the button's left square.
        const QRectF mark(r.left() + 18, r.top() + r.height() * 0.2, r.height() * 0.42,
                          r.height() * 0.6);
        // The first card is the darker one at the back, tilted left; the second is drawn over it,
        // tilted right, and carries the red pip.
        for (int i = 0; i < 2; ++i) {
            p.save();
            p.translate(mark.center());
            p.rotate(i == 0 ? -14 : 10);
            const QRectF card(-mark.width() / 2, -mark.height() / 2, mark.width(), mark.height());
            p.setPen(QPen(B::OUTLINE, 1.6));
            p.setBrush(i == 0 ? QColor(0xd9, 0xc5, 0x96) : B::CREAM);
            p.drawRoundedRect(card, 3, 3);
            if (i == 1) {
                QPainterPath pip =
                    B::diamond(QPointF(0, 0), mark.width() * 0.22, mark.height() * 0.22);
                p.fillPath(pip, QColor(0xb0, 0x1c, 0x2c));
            }
            p.restore();
        }
        // This offset is fixed while the cards grow with the button. At height 80 the tilted cards
        // reach about 57 from the left edge, so the text still clears them; a much taller button
        // would need a larger offset.
        text_left = r.left() + 72;
    }
    // A blank button still gets its frame, and the card mark if asked for.
    if (label.isEmpty()) return;
    // The text area ends 12 short of the right edge: a button 525 wide has 501 for its label, or
    // 441 beside the card mark.
    const double room = r.right() - 12 - text_left;
    QFont f = platform::Fonts::condensed_font(int(size), QFont::Bold);
    // Shrinks a pixel at a time and stops at 10, so a very long label can still be wider than the
    // room.
    while (f.pixelSize() > 10 && QFontMetricsF(f).horizontalAdvance(label) > room)
        f.setPixelSize(f.pixelSize() - 1);
    // Half the capital height below the middle puts the baseline where capitals look vertically
    // centred.
    const QPointF at(text_left + room / 2, r.center().y() + QFontMetricsF(f).capHeight() / 2);
    B::gold_text(p, label, f, at, 2.5);
}

void Look::table_top(QPainter& p, const QRectF& r, unsigned seed)
{
    // Planks across the table, each its own grain, joined by dark seams.
    const double plank = 118;
    // Planks begin at multiples of 118 rather than at the rectangle's top: a top of 300 starts the
    // first one at 236, and the intersection below trims it.
    for (double y = r.top() - std::fmod(r.top(), plank); y < r.bottom(); y += plank) {
        const QRectF band(r.left(), y, r.width(), plank);
        QPainterPath path;
        path.addRect(band.intersected(r));
        // Neighbouring planks are 118 apart, so their seeds differ by 826.
        B::wood(p, path, seed + unsigned(y * 7), false, 0, 0.35);
        p.fillRect(QRectF(r.left(), y, r.width(), 2.5), QColor(0x0c, 0x05, 0x02, 200));
        p.fillRect(QRectF(r.left(), y + 2.5, r.width(), 1.2), QColor(0xff, 0xd8, 0xa0, 40));
    }
    // Candle light from above, dark toward the corners.
    QRadialGradient light(QPointF(r.center().x(), r.top() + r.height() * 0.42),
                          std::hypot(r.width(), r.height()) * 0.62);
    // Laid over the finished planks. The radius exceeds the distance to the farthest corner, so
    // full darkness is never reached: on 1494 by 834 the lower corners lie at 0.84 of it, with an
    // alpha near 136.
    light.setColorAt(0.0, QColor(255, 200, 120, 30));
    light.setColorAt(0.55, QColor(0, 0, 0, 40));
    light.setColorAt(1.0, QColor(0, 0, 0, 190));
    p.fillRect(r, light);
}

void Look::banner(QPainter& p, QPointF top, double w, double h, const QColor& cloth, unsigned seed)
{
    QPainterPath shape;
    shape.moveTo(top.x() - w / 2, top.y());
    shape.lineTo(top.x() + w / 2, top.y());
    shape.lineTo(top.x() + w / 2, top.y() + h);
    // The notch rises 0.38 of the width between two tails, so h must be well above that. A banner
    // 100 by 200 is notched at 162.
    shape.lineTo(top.x(), top.y() + h - w * 0.38);
    shape.lineTo(top.x() - w / 2, top.y() + h);
    shape.closeSubpath();
    B::shadow(p, shape, QPointF(6, 8), 8, 0.5);
    QLinearGradient g(top.x() - w / 2, 0, top.x() + w / 2, 0);
    g.setColorAt(0.0, cloth.darker(170));
    g.setColorAt(0.3, cloth);
    g.setColorAt(0.55, cloth.lighter(115));
    g.setColorAt(1.0, cloth.darker(190));
    p.fillPath(shape, g);
    // Folds of the cloth.
    for (int i = 1; i < 4; ++i) {
        // Folds sit at each quarter of the width, nudged by noise that depends on the seed, so
        // banners with different seeds hang differently.
        const double x = top.x() - w / 2 + w * i / 4.0 + (B::noise(i, seed, seed) - 0.5) * 6;
        QLinearGradient fold(x - 6, 0, x + 6, 0);
        fold.setColorAt(0, QColor(0, 0, 0, 0));
        fold.setColorAt(0.5, QColor(0, 0, 0, 50));
        fold.setColorAt(1, QColor(0, 0, 0, 0));
        p.save();
        // The fold strips are plain rectangles of full height; without the clip they would darken
        // the notch between the tails.
        p.setClipPath(shape);
        p.fillRect(QRectF(x - 6, top.y(), 12, h), fold);
        p.restore();
    }
    B::gold_line(p, B::inset(shape, 10), 2);
    crown(p, QRectF(top.x() - w * 0.28, top.y() + h * 0.22, w * 0.56, w * 0.46), 1.5);
    // The rod it hangs from.
    QPainterPath rod;
    // Drawn last, to cover the cloth's top edge. It sticks out 10 on both sides.
    rod.addRoundedRect(QRectF(top.x() - w / 2 - 10, top.y() - 6, w + 20, 10), 5, 5);
    B::gold_fill(p, rod, 1.5);
}

void Look::candle(QPainter& p, QPointF base, double h)
{
    // The glow goes first so that the candle stands in front of it. `base` is the middle of the
    // dish and h the height of the wax alone; the flame's tip is at 1.42 h + 4 above `base`.
    B::glow(p, QPointF(base.x(), base.y() - h - 10), h * 1.9, QColor(255, 190, 90, 70));
    const QRectF body(base.x() - h * 0.14, base.y() - h, h * 0.28, h);
    QLinearGradient g(body.topLeft(), body.topRight());
    g.setColorAt(0, QColor(0xc8, 0xb4, 0x8a));
    g.setColorAt(0.4, QColor(0xf4, 0xe8, 0xcc));
    g.setColorAt(1, QColor(0x9a, 0x84, 0x5c));
    p.fillRect(body, g);
    QPainterPath flame;
    const QPointF f(base.x(), base.y() - h - 4);
    flame.moveTo(f.x(), f.y() - h * 0.42);
    flame.cubicTo(f.x() + h * 0.16, f.y() - h * 0.2, f.x() + h * 0.12, f.y(), f.x(), f.y());
    flame.cubicTo(f.x() - h * 0.12, f.y(), f.x() - h * 0.16, f.y() - h * 0.2, f.x(),
                  f.y() - h * 0.42);
    QRadialGradient fg(QPointF(f.x(), f.y() - h * 0.1), h * 0.3);
    fg.setColorAt(0, QColor(255, 255, 230));
    fg.setColorAt(0.5, QColor(255, 200, 80));
    fg.setColorAt(1, QColor(230, 90, 20, 200));
    p.fillPath(flame, fg);
    QPainterPath dish;
    // Painted after the wax, so the dish hides its square foot.
    dish.addEllipse(QPointF(base.x(), base.y()), h * 0.42, h * 0.1);
    B::gold_fill(p, dish, 1.2);
}

void Look::icon(QPainter& p, const QRectF& r, const QString& glyph)
{
    const QPainterPath disc = rounded(r.adjusted(2, 2, -2, -2), r.width() * 0.22);
    B::shadow(p, disc, QPointF(0, 2), 3, 0.5);
    B::plate(p, disc, B::night(), 0.8, 5);
    B::gold_band(p, disc, 3.5, 1.2);
    const QPointF c = r.center();
    // Glyphs are drawn on a grid of 54 units centred in the icon, so a 108 pixel icon doubles
    // them. The frame's line widths stay in plain pixels.
    const double u = r.width() / 54.0;
    QPainterPath g;
    // Each name is tested in turn; a name that matches none leaves the framed plate empty.
    if (glyph == QLatin1String("fullscreen")) {
        for (int sx : {-1, 1}) {
            for (int sy : {-1, 1}) {
                // The signs choose the corner, and both arms run 9 units back toward the centre
                // from it.
                const QPointF corner(c.x() + sx * 13 * u, c.y() + sy * 13 * u);
                g.moveTo(corner.x() - sx * 9 * u, corner.y());
                g.lineTo(corner);
                g.lineTo(corner.x(), corner.y() - sy * 9 * u);
            }
        }
        B::gold_line(p, g, 3.4 * u);
        return;
    }
    if (glyph == QLatin1String("music")) {
        g.addEllipse(QPointF(c.x() - 8 * u, c.y() + 10 * u), 5.5 * u, 4.2 * u);
        g.addEllipse(QPointF(c.x() + 9 * u, c.y() + 7 * u), 5.5 * u, 4.2 * u);
        g.addRect(QRectF(c.x() - 4 * u, c.y() - 13 * u, 2.6 * u, 23 * u));
        g.addRect(QRectF(c.x() + 13 * u, c.y() - 16 * u, 2.6 * u, 23 * u));
        QPainterPath beam;
        beam.moveTo(c.x() - 4 * u, c.y() - 13 * u);
        beam.lineTo(c.x() + 15.6 * u, c.y() - 16 * u);
        beam.lineTo(c.x() + 15.6 * u, c.y() - 10 * u);
        beam.lineTo(c.x() - 4 * u, c.y() - 7 * u);
        beam.closeSubpath();
        // Joining the beam to the notes gives the gold one outline round the whole shape.
        B::gold_fill(p, g.united(beam), 1.0);
        return;
    }
    if (glyph == QLatin1String("fx")) {
        g.moveTo(c.x() - 15 * u, c.y() - 5 * u);
        g.lineTo(c.x() - 8 * u, c.y() - 5 * u);
        g.lineTo(c.x() + 1 * u, c.y() - 13 * u);
        g.lineTo(c.x() + 1 * u, c.y() + 13 * u);
        g.lineTo(c.x() - 8 * u, c.y() + 5 * u);
        g.lineTo(c.x() - 15 * u, c.y() + 5 * u);
        g.closeSubpath();
        B::gold_fill(p, g, 1.0);
        QPainterPath waves;
        for (double rad : {7.0, 13.0}) {
            const QRectF arc(c.x() + 1 * u - rad * u, c.y() - rad * u, 2 * rad * u, 2 * rad * u);
            // arcMoveTo starts a separate stroke for each wave; without it a line would join the
            // two. Qt counts angles counter-clockwise, so 45 swept by -90 faces right, away from
            // the speaker.
            waves.arcMoveTo(arc, 45);
            waves.arcTo(arc, 45, -90);
        }
        B::gold_line(p, waves, 2.6 * u);
        return;
    }
    if (glyph == QLatin1String("help")) {
        QFont f = platform::Fonts::title_font(int(34 * u), QFont::Bold);
        B::gold_text(p, QStringLiteral("?"), f,
                     QPointF(c.x(), c.y() + QFontMetricsF(f).capHeight() / 2), 1.5);
        return;
    }
    if (glyph == QLatin1String("menu")) {
        for (int i = -1; i <= 1; ++i)
            g.addRoundedRect(QRectF(c.x() - 14 * u, c.y() + i * 9 * u - 2 * u, 28 * u, 4.4 * u),
                             2 * u, 2 * u);
        B::gold_fill(p, g, 1.0);
        return;
    }
    if (glyph == QLatin1String("back")) {
        // A door ajar with an arrow leaving it.
        g.addRect(QRectF(c.x() - 14 * u, c.y() - 15 * u, 16 * u, 30 * u));
        // Cutting out the smaller rectangle leaves a door frame 3 units thick. The arrow's tail
        // starts at +2, exactly the frame's right side, so the union below joins them.
        g = g.subtracted(rounded(QRectF(c.x() - 11 * u, c.y() - 12 * u, 10 * u, 24 * u), 1));
        QPainterPath arrow;
        arrow.moveTo(c.x() + 2 * u, c.y() - 2 * u);
        arrow.lineTo(c.x() + 9 * u, c.y() - 2 * u);
        arrow.lineTo(c.x() + 9 * u, c.y() - 8 * u);
        arrow.lineTo(c.x() + 17 * u, c.y());
        arrow.lineTo(c.x() + 9 * u, c.y() + 8 * u);
        arrow.lineTo(c.x() + 9 * u, c.y() + 2 * u);
        arrow.lineTo(c.x() + 2 * u, c.y() + 2 * u);
        arrow.closeSubpath();
        B::gold_fill(p, g.united(arrow), 1.0);
    }
}

void Look::crown(QPainter& p, const QRectF& box, double outline)
{
    B::gold_fill(p, xeque_art::crown_shape(box), outline);
    // The gems go on after the gold, which would otherwise cover them.
    p.fillPath(xeque_art::crown_gems(box), QColor(0xb0, 0x1c, 0x2c));
}

void Look::title_text(QPainter& p, const QString& s, QPointF at, double px, double width, bool gold,
                      double outline)
{
    QFont f = platform::Fonts::title_font(int(px), QFont::Bold);
    // The same fitting as in wine_button(), with the same floor of 10 pixels. `at` is passed on as
    // the baseline, so centring by height is left to the caller.
    while (f.pixelSize() > 10 && QFontMetricsF(f).horizontalAdvance(s) > width)
        f.setPixelSize(f.pixelSize() - 1);
    if (gold)
        B::gold_text(p, s, f, at, outline);
    else
        B::cream_text(p, s, f, at, outline);
}

}  // namespace marcha_art
