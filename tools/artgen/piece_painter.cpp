/*
 * Paints one piece from its PieceShapes paths in the colours of a PieceMaterial. render fills an
 * image with transparency and hands it to paint, which maps the paths from box units into the
 * target, gets a grey texture from _surface and lays the layers down from back to front: outline,
 * parts, overall light, carved lines, marks. Later layers cover earlier ones, so their order is
 * part of the look. The textures draw their randomness from the material's seed, and no state is
 * kept between calls.
 */
#include "artgen/piece_painter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <random>

#include "artgen/noise.h"
#include "artgen/wood_grain.h"

namespace artgen {

namespace {

// Clamps first, because setAlphaF accepts only 0 to 1.
QColor with_alpha(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    return c;
}

// The turned-cylinder shading across one part: light comes from the upper left.
QLinearGradient cylinder(const QRectF& r, const PieceMaterial& m)
{
    // The gradient spans the part's own bounds, so a narrow stem and a wide ring each get a full
    // run of light and shadow. For a part from x = 10 to x = 110 the highlight falls at x = 43.
    QLinearGradient g(r.left(), 0, r.right(), 0);
    const QColor spec = WoodGrain::mix(m.light, QColor(255, 255, 255), m.shine);
    g.setColorAt(0.0, m.shadow);
    g.setColorAt(0.1, WoodGrain::mix(m.shadow, m.base, 0.65));
    g.setColorAt(0.27, m.light);
    g.setColorAt(0.33, spec);
    g.setColorAt(0.42, m.light);
    g.setColorAt(0.58, m.base);
    g.setColorAt(0.82, WoodGrain::mix(m.base, m.shadow, 0.6));
    g.setColorAt(0.94, m.shadow);
    g.setColorAt(1.0, m.rim);
    return g;
}

}  // namespace

QSize PiecePainter::size_at(char kind, double scale)
{
    // Each side is rounded on its own: a 39 x 46 pawn at scale 3 gives 117 x 138 pixels.
    const QSizeF s = PieceShapes::board_size(kind) * scale;
    return {static_cast<int>(std::lround(s.width())), static_cast<int>(std::lround(s.height()))};
}

// Returns an opaque grey texture meant for Overlay blending: lighter than mid grey brightens the
// part below, darker deepens it, and 128 leaves it almost unchanged.
QImage PiecePainter::_surface(const PieceMaterial& m, QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(128, 128, 128));
    if (m.surface == PieceMaterial::Surface::Smooth) return img;
    // One unit is a hundredth of the picture's width, so a pattern keeps its proportions at any
    // picture size.
    const double unit = size.width() / 100.0;
    if (m.surface == PieceMaterial::Surface::Facets) {
        // A jittered triangle mesh, each facet a little lighter or darker.
        std::mt19937 rng(m.seed);
        // At most 0.35 of a step either way leaves neighbouring points at least 0.3 of a step
        // apart, so they never change places and the triangles don't fold over.
        std::uniform_real_distribution<double> jitter(-0.35, 0.35);
        std::uniform_int_distribution<int> tone(60, 200);
        const double step = 16.0 * unit;
        // The width is 100 units and a step 16, so this gives 6 + 2 = 8 columns. The last one
        // stands at 112 units and still lies past the right edge after a jitter of 5.6.
        const int cols = static_cast<int>(size.width() / step) + 2;
        const int rows = static_cast<int>(size.height() / step) + 2;
        std::vector<QPointF> pts(static_cast<std::size_t>(cols * rows));
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                pts[static_cast<std::size_t>(j * cols + i)] =
                    QPointF((i + jitter(rng)) * step, (j + jitter(rng)) * step);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int j = 0; j + 1 < rows; ++j) {
            for (int i = 0; i + 1 < cols; ++i) {
                const auto at = [&](int a, int b) {
                    return pts[static_cast<std::size_t>(b * cols + a)];
                };
                const QPointF tri1[3] = {at(i, j), at(i + 1, j), at(i, j + 1)};
                const QPointF tri2[3] = {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                int g = tone(rng);
                p.setBrush(QColor(g, g, g));
                p.drawPolygon(tri1, 3);
                g = tone(rng);
                p.setBrush(QColor(g, g, g));
                p.drawPolygon(tri2, 3);
            }
        }
        // Bright glints on a few facet edges.
        p.setPen(QPen(QColor(255, 255, 255, 200), 0.8 * unit));
        for (int k = 0; k < 14; ++k) {
            const std::size_t a = static_cast<std::size_t>(rng() % pts.size());
            // The min keeps the index in range when the last point is picked; the line then has no
            // length.
            const std::size_t b = std::min(pts.size() - 1, a + 1);
            p.drawLine(pts[a], pts[b]);
        }
        return img;
    }
    const Noise noise(m.seed);
    const WoodGrain grain(m.seed, 9.0);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double u = x / unit;
            const double v = y / unit;
            double g = 0.5;
            switch (m.surface) {
                // The height goes in as the first argument, scaled more than the width. Density 0
                // gives a grey of 0.78 and density 1 gives 0.16, so dense grain comes out dark.
                case PieceMaterial::Surface::Grain:
                    // Turned wood: the grain runs up the piece.
                    g = 0.78 - 0.62 * grain.density(v * 2.2, u * 1.0 + 40.0);
                    break;
                case PieceMaterial::Surface::Brushed:
                    // The first noise changes twenty times faster down the picture than across it
                    // (2.4 against 0.12), which draws it out into horizontal streaks. The second
                    // adds slow, broad patches.
                    g = 0.5 + 0.42 * (noise.at(u * 0.12, v * 2.4) - 0.5) +
                        0.25 * (noise.fbm(u * 0.05, v * 0.05, 3) - 0.5);
                    break;
                case PieceMaterial::Surface::Marble: {
                    // The seventh power thins the veins: a ridge of 0.9 keeps 0.48 of its
                    // strength, one of 0.5 less than 0.01.
                    const double vein =
                        std::pow(noise.ridge(u * 0.035 + v * 0.01, v * 0.03, 4), 7.0);
                    g = 0.56 + 0.18 * (noise.fbm(u * 0.04, v * 0.04, 3) - 0.5) - 0.42 * vein;
                    break;
                }
                default:
                    break;
            }
            // Noise can push g outside 0 to 1, and qRgba keeps only the low eight bits: an
            // unclamped 280 would wrap to 24 and leave a dark speck in a bright area.
            const int c = std::clamp(static_cast<int>(g * 255.0), 0, 255);
            line[x] = qRgba(c, c, c, 255);
        }
    }
    return img;
}

void PiecePainter::paint(QPainter& painter, char kind, const QRectF& target, const PieceMaterial& m)
{
    const PieceShape shape = PieceShapes::shape(kind);
    const QSizeF box = PieceShapes::box(kind);
    // The paths are inset by the outline width on every side, so the stroke's outer edge lands on
    // the target's edge. A 117 pixel wide target gives an outline of about 5 pixels.
    const double ow = OUTLINE * target.width();
    const QRectF inner = target.adjusted(ow, ow, -ow, -ow);
    QTransform t;
    // Qt applies the scale to a point before this translation. The paths are transformed rather
    // than the painter, so pen widths stay in target pixels and don't stretch with the piece.
    t.translate(inner.x(), inner.y());
    t.scale(inner.width() / box.width(), inner.height() / box.height());

    const QPainterPath silhouette = t.map(shape.silhouette);
    const QImage surface =
        m.surface_strength > 0.0 ? _surface(m, target.size().toSize() + QSize(1, 1)) : QImage();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // 1. The outline first, twice its visible width: the fills cover its inner half.
    QPen outline_pen(m.outline, ow * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(outline_pen);
    // Filling the body as well keeps the background from showing through the antialiased joins
    // between parts.
    painter.setBrush(m.outline);
    painter.drawPath(silhouette);

    // 2. Each turned part: cylinder shading, surface, bevel light and shade, seam.
    for (std::size_t i = 0; i < shape.parts.size(); ++i) {
        const QPainterPath part = t.map(shape.parts[i]);
        const QRectF r = part.boundingRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(cylinder(r, m));
        painter.drawPath(part);
        if (!surface.isNull()) {
            painter.save();
            // The clip matters twice: outside the part the texture would blend again over parts
            // already done, and over transparent pixels Overlay would paint the grey itself. It is
            // applied per part because the next part's fill covers whatever lies beneath.
            painter.setClipPath(part);
            painter.setCompositionMode(QPainter::CompositionMode_Overlay);
            painter.setOpacity(m.surface_strength);
            painter.drawImage(target.topLeft(), surface);
            painter.restore();
        }
        // Subtracting a shifted copy of the part leaves a thin crescent. Shifted down and right,
        // it leaves the upper left edge for the light; the shift up and left below leaves the
        // lower right edge for the shade. The minimum of 1 keeps the bevel visible on small
        // pieces.
        const double d = std::max(1.0, ow * 0.55);
        painter.setBrush(with_alpha(WoodGrain::mix(m.light, QColor(255, 255, 255), 0.4), 0.45));
        painter.drawPath(part.subtracted(part.translated(d * 0.4, d)));
        painter.setBrush(with_alpha(m.outline, 0.28));
        painter.drawPath(part.subtracted(part.translated(-d * 0.3, -d * 0.8)));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(with_alpha(m.outline, 0.85), ow * 0.38, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPath(part);
        const bool trimmed = std::find(shape.trimmed.begin(), shape.trimmed.end(),
                                       static_cast<int>(i)) != shape.trimmed.end();
        // A fully transparent trim colour turns the trim off. The clip hides the outer half of the
        // stroke, so the metal line stays inside the part, 0.45 of the outline width wide.
        if (trimmed && m.trim.alpha() > 0) {
            painter.save();
            painter.setClipPath(part);
            painter.setPen(QPen(m.trim, ow * 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(part);
            painter.setPen(QPen(with_alpha(QColor(255, 250, 220), 0.7), ow * 0.25));
            painter.drawPath(part.translated(0, ow * 0.25));
            painter.restore();
        }
    }

    // 3. Light from above over the whole piece, darker towards the foot.
    painter.save();
    painter.setClipPath(silhouette);
    QLinearGradient vertical(0, target.top(), 0, target.bottom());
    vertical.setColorAt(0.0, QColor(255, 255, 255, 34));
    vertical.setColorAt(0.4, QColor(255, 255, 255, 0));
    vertical.setColorAt(0.75, QColor(0, 0, 0, 20));
    vertical.setColorAt(1.0, QColor(0, 0, 0, 80));
    painter.fillRect(target, vertical);
    painter.restore();

    // 4. Carved details: a dark groove with a light lower lip.
    if (!shape.details.isEmpty()) {
        const QPainterPath details = t.map(shape.details);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(with_alpha(WoodGrain::mix(m.light, QColor(255, 255, 255), 0.3), 0.5),
                            ow * 0.45, Qt::SolidLine, Qt::RoundCap));
        // The light lip goes first, shifted right and down, so that the dark groove drawn next
        // covers all but its lower edge.
        painter.drawPath(details.translated(ow * 0.2, ow * 0.3));
        painter.setPen(QPen(with_alpha(m.outline, 0.9), ow * 0.55, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(details);
    }
    if (!shape.marks.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m.detail);
        painter.drawPath(t.map(shape.marks));
    }
    painter.restore();
}

QImage PiecePainter::render(char kind, QSize size, const PieceMaterial& material)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    paint(p, kind, QRectF(QPointF(0, 0), QSizeF(size)), material);
    p.end();
    return img;
}

}  // namespace artgen
