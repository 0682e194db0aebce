/*
 * Paints lacquer, gold, shadows and lettering from plain QPainter calls plus textures built pixel
 * by pixel. The hash feeds the smooth noise, the noise feeds its fractal sum, and wood and plate
 * turn that sum into grain. The gold and shadow painters work on geometry instead: they stroke a
 * path, or subtract a shifted copy of it, and fill what is left. No state is kept between calls,
 * and the drawing methods restore the painter's pen, brush and clip before they return. Nothing
 * reorders the layers, so a caller paints shadows first, then fills, then inner shadows and
 * lettering.
 */
#include "uikit_art/art_brush.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace uikit_art {

namespace {

// Turns a lattice point and a seed into a repeatable value from 0 to 1, both ends included.
// Changing a constant or a shift here changes the grain of everything painted with wood or plate.
double hash2(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
    // way, so points left of or above the origin hash like the others.
    std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^
                      std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^ (std::uint64_t(seed) << 17);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 33;
    // Only the low 24 bits are kept, which a double holds exactly; dividing by the largest such
    // value lets the result reach 1.
    return double(h & 0xFFFFFF) / double(0xFFFFFF);
}

// Eases t with a slope of zero at 0 and at 1, so neighbouring noise cells meet without a crease:
// 0.25 gives about 0.156 and 0.5 stays 0.5.
double smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// Gives 0 up to a, 1 from b on and an eased ramp between. It needs a and b to differ, as it
// divides by their distance; with 0.55 and 0.95, x = 0.75 gives 0.5.
double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return smooth(t);
}

}  // namespace

double ArtBrush::noise(double x, double y, std::uint32_t seed)
{
    // Floor, not a plain cast, picks the cell: a cast would round -0.25 to 0, while floor gives -1
    // and leaves a fraction of 0.75, so the pattern runs evenly across zero.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = std::int64_t(fx);
    const auto iy = std::int64_t(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = hash2(ix, iy, seed);
    const double b = hash2(ix + 1, iy, seed);
    const double c = hash2(ix, iy + 1, seed);
    const double d = hash2(ix + 1, iy + 1, seed);
    // Blends the two upper corners along x, then the two lower ones, then moves from the upper
    // result to the lower by ty. The result lies between the corner values, hence in 0..1.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Adds layers of noise, each at twice the frequency and half the weight of the one before. At
// least one octave is required, since with none the final division is 0 by 0.
double ArtBrush::fbm(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        // The seed moves with the octave; with one seed for all, the layers would share the same
        // lattice values and line up around the origin.
        sum += noise(x * f, y * f, seed + std::uint32_t(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5;
        f *= 2.0;
    }
    // Dividing by the summed weights keeps the result in 0..1 for any positive octave count: two
    // octaves weigh 1 and 0.5 and are divided by 1.5.
    return sum / norm;
}

QColor ArtBrush::mix(const QColor& a, const QColor& b, double t)
{
    // The clamp lets callers pass weights slightly out of range, as wood does with a density that
    // can reach 1.1.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QImage ArtBrush::canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so it has to be cleared before
    // anything is blended onto it.
    image.fill(Qt::transparent);
    return image;
}

// Builds an opaque texture over the bounds of the clip, draws it through the clip and adds the
// lacquer coat. Grain is computed from absolute painter coordinates, so two neighbouring pieces
// with the same seed continue each other's grain. One texel covers one painter unit, so under a
// scaled painter the grain is enlarged with the drawing.
void ArtBrush::wood(QPainter& p, const QPainterPath& clip, std::uint32_t seed, bool vertical,
                    double period_y, double darkness)
{
    // One spare pixel on each side keeps the antialiased edge of the clip over texture.
    const QRect box = clip.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (box.isEmpty()) return;
    QImage tex(box.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor pale(0x8a, 0x52, 0x2a);
    const QColor late(0x4a, 0x25, 0x10);
    const QColor pore(0x26, 0x11, 0x06);
    for (int j = 0; j < tex.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(tex.scanLine(j));
        const double y = box.top() + j;
        for (int i = 0; i < tex.width(); ++i) {
            const double x = box.left() + i;
            double u = vertical ? y : x;  // along the grain
            double v = vertical ? x : y;  // across it
            double bend;
            double fibre;
            // The period counts only together with vertical grain; otherwise it is ignored and the
            // free noise below is used.
            if (period_y > 0 && vertical) {
                // Repeats every period_y rows: waves whose periods divide it.
                const double a = 2.0 * std::numbers::pi * y / period_y;
                // The angles a, 2a and 3a all complete whole turns in period_y rows, so row y and
                // row y + period_y match. The noise in the fibre depends on v alone and so does
                // not break the repeat.
                bend =
                    0.5 + 0.25 * std::sin(a + v * 0.05) + 0.15 * std::sin(2 * a + v * 0.11 + 1.3);
                fibre =
                    0.5 + 0.5 * std::sin(3 * a + v * 1.7) * (noise(v * 0.9, 3.0, seed) - 0.5) * 2;
            } else {
                // The scale along the grain is much smaller than across it, which stretches the
                // noise into long fibres.
                bend = fbm(u * 0.006, v * 0.02, 4, seed);
                fibre = noise(u * 0.03, v * 0.85, seed + 9);
            }
            // One ring spans about 11 units across the grain (1 / 0.09), and the bend shifts it by
            // up to 5 rings. Only the fraction is used below, so each ring darkens slowly and then
            // drops back to pale, as growth rings do. A fraction of 0.75 adds 0.375 to the
            // density.
            const double ring = v * 0.09 + bend * 5.0;
            const double f = ring - std::floor(ring);
            const double dens =
                smoothstep(0.55, 0.95, f) * 0.75 + smoothstep(0.7, 1.0, fibre) * 0.35;
            QColor c = mix(pale, late, dens);
            c = mix(c, pore, smoothstep(0.86, 1.0, fibre) * 0.6);
            c = mix(c, QColor(0x14, 0x08, 0x03), darkness);
            // Every colour mixed here is opaque, so the plain value is also the premultiplied one
            // the image format expects.
            line[i] = c.rgba();
        }
    }
    p.save();
    // Intersecting keeps a clip the caller has already set; replacing it would let the wood spill
    // outside.
    p.setClipPath(clip, Qt::IntersectClip);
    p.drawImage(box.topLeft(), tex);
    // Lacquer: a warm sheen on the upper part, a shade below. A tiled middle keeps one even
    // coat, so its rows repeat.
    const QRectF r = clip.boundingRect();
    if (period_y > 0 && vertical) {
        p.fillPath(clip, QColor(0, 0, 0, 24));
    } else {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0.0, QColor(255, 214, 150, 46));
        g.setColorAt(0.45, QColor(255, 200, 130, 8));
        g.setColorAt(1.0, QColor(0, 0, 0, 70));
        p.fillPath(clip, g);
    }
    p.restore();
}

// Fills the shape with its gradient, then clips to it and lays grain, highlight and lower shade on
// top. The clip comes before those layers because they are drawn as rectangles over the whole
// bounds.
void ArtBrush::plate(QPainter& p, const QPainterPath& shape, const Plate& colours, double gloss,
                     std::uint32_t seed)
{
    const QRectF r = shape.boundingRect();
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, colours.top);
    g.setColorAt(1.0, colours.bottom);
    p.fillPath(shape, g);
    p.setClipPath(shape, Qt::IntersectClip);
    // Fine lacquer grain, very faint.
    const QRect box = r.toAlignedRect();
    QImage grain(box.size(), QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < grain.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(grain.scanLine(j));
        for (int i = 0; i < grain.width(); ++i) {
            // Brushed along x: long faint streaks, no blotches.
            const double n = fbm((box.left() + i) * 0.006, (box.top() + j) * 0.45, 2, seed);
            // The noise becomes a signed strength of at most 9 out of 255: positive lays white
            // over the plate, negative black. For example, 0.6 gives 2.6, cut to white at alpha 2.
            const int a = int(std::clamp((n - 0.5) * 26.0, -9.0, 9.0));
            line[i] =
                a >= 0 ? qPremultiply(qRgba(255, 255, 255, a)) : qPremultiply(qRgba(0, 0, 0, -a));
        }
    }
    p.drawImage(box.topLeft(), grain);
    if (gloss > 0) {
        // The lacquer's highlight: a soft band on the upper third.
        QLinearGradient hl(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.55));
        // Gloss scales the alphas in a straight line: at 0.4 the highlight starts at 28 instead of
        // 70, and the bottom shade ends at 24 instead of 60.
        hl.setColorAt(0.0, QColor(255, 255, 255, int(70 * gloss)));
        hl.setColorAt(0.35, QColor(255, 255, 255, int(26 * gloss)));
        hl.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(r, hl);
        // And a dimmer rim at the bottom.
        QLinearGradient lo(QPointF(r.left(), r.bottom() - r.height() * 0.3), r.bottomLeft());
        lo.setColorAt(0.0, QColor(0, 0, 0, 0));
        lo.setColorAt(1.0, QColor(0, 0, 0, int(60 * gloss)));
        p.fillRect(r, lo);
    }
    p.restore();
}

void ArtBrush::gold_fill(QPainter& p, const QPainterPath& shape, double outline)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Qt draws a pen of width 0 as a one-pixel line, so an outline of 0 must skip this pass
    // altogether.
    if (outline > 0) {
        // The pen is centred on the edge, so twice the width leaves `outline` units outside; the
        // gold drawn next hides the inner half.
        p.setPen(QPen(OUTLINE, outline * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(OUTLINE);
        p.drawPath(shape);
    }
    const QRectF r = shape.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, GOLD_LIGHT);
    g.setColorAt(0.3, GOLD);
    g.setColorAt(0.55, QColor(0xd6, 0x9c, 0x40));
    g.setColorAt(0.75, GOLD);
    g.setColorAt(1.0, GOLD_DEEP);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    // Bevel: light along upper edges, shade along lower ones.
    const double d = std::clamp(r.height() * 0.08, 0.8, 2.2);
    p.setBrush(QColor(255, 250, 225, 170));
    // Subtracting a copy moved down by d leaves just the strips along the upper edges; moving it
    // up leaves the lower ones. Vertical sides get neither.
    p.drawPath(shape.subtracted(shape.translated(0, d)));
    p.setBrush(QColor(80, 44, 6, 170));
    p.drawPath(shape.subtracted(shape.translated(0, -d)));
    p.restore();
}

void ArtBrush::gold_band(QPainter& p, const QPainterPath& path, double width, double outline,
                         bool across_only)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::FlatCap);
    // Turning the stroke into a closed area lets it be outlined, filled and bevelled like any
    // shape. Simplifying merges overlaps at the joins, which the outline pen would otherwise trace
    // as inner lines.
    const QPainterPath ring = stroker.createStroke(path).simplified();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(OUTLINE, outline * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(OUTLINE);
    p.drawPath(ring);
    // Metallic: a band-wide gradient read across the whole ring, bevel on each edge.
    const QRectF r = ring.boundingRect();
    // By default the gradient runs corner to corner; left to right, its colour depends on x alone,
    // so rows can be repeated without a visible step.
    QLinearGradient g(r.topLeft(), across_only ? r.topRight() : r.bottomRight());
    g.setColorAt(0.0, GOLD_LIGHT);
    g.setColorAt(0.18, GOLD);
    g.setColorAt(0.42, QColor(0xe2, 0xad, 0x52));
    g.setColorAt(0.6, GOLD);
    g.setColorAt(0.82, QColor(0xc8, 0x8e, 0x36));
    g.setColorAt(1.0, QColor(0xb0, 0x78, 0x28));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(ring);
    const double d = std::clamp(width * 0.28, 0.8, 3.0);
    p.setBrush(QColor(255, 248, 215, 190));
    p.drawPath(ring.subtracted(ring.translated(0, d)));
    p.setBrush(QColor(70, 38, 4, 190));
    p.drawPath(ring.subtracted(ring.translated(0, -d)));
    p.restore();
}

// Three strokes on one path: a dark one showing 1 unit on each side, the gold, and a thin
// highlight moved up by a fifth of the width. For width 2 these are 4, 2 and 0.7 wide.
void ArtBrush::gold_line(QPainter& p, const QPainterPath& path, double width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 150), width + 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(0xd9, 0xa8, 0x52), width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 240, 190, 140), std::max(0.6, width * 0.35), Qt::SolidLine,
                  Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(path.translated(0, -width * 0.2));
    p.restore();
}

void ArtBrush::glow(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    QRadialGradient g(centre, radius);
    QColor c0 = colour;
    QColor c1 = colour;
    // The alpha falls quickly to 35% at two fifths of the radius and then fades to nothing at the
    // rim, so the circle shows no edge: 120 drops to 42.
    c1.setAlphaF(colour.alphaF() * 0.35f);
    QColor c2 = colour;
    c2.setAlpha(0);
    g.setColorAt(0.0, c0);
    g.setColorAt(0.4, c1);
    g.setColorAt(1.0, c2);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// Stacks black copies of the shape, grown by 1 to `steps` units. Near the shape all copies
// overlap, further out fewer do, and that makes the falloff. Each step costs a stroke and a union
// of paths, so a large blur is slow. It also darkens the area under the shape, so it belongs
// before the shape's own fill.
void ArtBrush::shadow(QPainter& p, const QPainterPath& shape, QPointF offset, double blur,
                      double opacity)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int steps = std::max(1, int(blur));
    const QPainterPath moved = shape.translated(offset);
    for (int i = steps; i >= 1; --i) {
        QPainterPathStroker s;
        s.setWidth(i * 2.0);
        s.setJoinStyle(Qt::RoundJoin);
        const QPainterPath grown = s.createStroke(moved).united(moved);
        // The opacity is shared among the steps: blur 6 at 0.5 gives each copy alpha 21.
        p.fillPath(grown, QColor(0, 0, 0, int(255 * opacity / steps)));
    }
    p.fillPath(moved, QColor(0, 0, 0, int(255 * opacity * 0.6)));
    p.restore();
}

// Darkens what is already painted in the shape, so it goes after the fill. Each pass covers the
// part that a copy moved down leaves bare, from a sixth of the depth to all of it; the top strip
// gets six layers and the lowest only one. With depth 6 and opacity 0.5, that is 1-unit steps of
// alpha 21.
void ArtBrush::inner_shadow(QPainter& p, const QPainterPath& shape, double depth, double opacity)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(shape, Qt::IntersectClip);
    const QRectF r = shape.boundingRect().adjusted(-depth * 4, -depth * 4, depth * 4, depth * 4);
    QPainterPath outside;
    outside.addRect(r);
    for (int i = 1; i <= 6; ++i) {
        const QPainterPath ring = outside.subtracted(shape.translated(0, depth * i / 6.0));
        p.fillPath(ring, QColor(0, 0, 0, int(255 * opacity / 6)));
    }
    p.restore();
}

// The y of c is the baseline, not the middle of the text, and x is centred by the advance width,
// which includes the side bearings.
QPainterPath ArtBrush::text_path(const QString& text, const QFont& font, QPointF c)
{
    QPainterPath path;
    const QFontMetricsF fm(font);
    path.addText(QPointF(c.x() - fm.horizontalAdvance(text) / 2.0, c.y()), font, text);
    return path;
}

void ArtBrush::gold_text(QPainter& p, const QString& text, const QFont& font, QPointF c,
                         double outline)
{
    const QPainterPath path = text_path(text, font, c);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(
        QPen(QColor(0, 0, 0, 110), outline * 2 + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shadow reaches 1 unit past the outline and sits lower, so it shows mainly underneath:
    // with an outline of 7 it sticks out 6.6 below and is hidden above.
    p.drawPath(path.translated(0, outline * 0.8));
    p.restore();
    gold_fill(p, path, outline);
}

void ArtBrush::cream_text(QPainter& p, const QString& text, const QFont& font, QPointF c,
                          double outline)
{
    const QPainterPath path = text_path(text, font, c);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(OUTLINE, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(OUTLINE);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    // The gradient spans the bounds of these particular glyphs, so text with accents or descenders
    // spreads it over a greater height.
    const QRectF r = path.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, QColor(0xff, 0xf8, 0xe6));
    g.setColorAt(1.0, QColor(0xe2, 0xd2, 0xaa));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

QPainterPath ArtBrush::pointed_plaque(const QRectF& band, double tip)
{
    const double cy = band.center().y();
    QPainterPath plaque;
    plaque.moveTo(band.left(), band.top() - 4);
    plaque.lineTo(band.right(), band.top() - 4);
    plaque.lineTo(band.right() + tip, cy);
    plaque.lineTo(band.right(), band.bottom() + 4);
    plaque.lineTo(band.left(), band.bottom() + 4);
    plaque.lineTo(band.left() - tip, cy);
    plaque.closeSubpath();
    return plaque;
}

// A stroke lies half inside the edge, so subtracting it takes width / 2 off each side: a 100-unit
// square with width 10 becomes 90. Parts no wider than `width` vanish.
QPainterPath ArtBrush::inset(const QPainterPath& shape, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    return shape.subtracted(stroker.createStroke(shape)).simplified();
}

QPainterPath ArtBrush::diamond(QPointF c, double rx, double ry)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - ry);
    path.lineTo(c.x() + rx, c.y());
    path.lineTo(c.x(), c.y() + ry);
    path.lineTo(c.x() - rx, c.y());
    path.closeSubpath();
    return path;
}

}  // namespace uikit_art
