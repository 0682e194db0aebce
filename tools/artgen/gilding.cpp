/*
 * Draws shapes, bands and lettering in gold. Bands and text are first turned into plain outlines
 * and then all go through fill(), which lays down a dark rim, a vertical gold gradient and a thin
 * bevel, in that order.
 */
#include "artgen/gilding.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <algorithm>

namespace artgen {

QColor Gilding::mix(const QColor& a, const QColor& b, double t)
{
    // Values of t outside 0 to 1 give one of the end colours.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QBrush Gilding::brush(const QRectF& r)
{
    // The gradient is fixed to r in painter coordinates, so a brush fits only the shape whose
    // bounds it was made from.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, GOLD_LIGHT);
    g.setColorAt(0.22, GOLD);
    g.setColorAt(0.5, QColor(0xd9, 0xa2, 0x45));
    g.setColorAt(0.62, GOLD);
    g.setColorAt(1.0, GOLD_DEEP);
    return QBrush(g);
}

void Gilding::fill(QPainter& p, const QPainterPath& path, double outline)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = path.boundingRect();
    // The pen is centred on the edge and its inner half is covered by the gold, so doubling the
    // width leaves the requested outline visible.
    p.setPen(QPen(OUTLINE, outline * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(OUTLINE);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(brush(r));
    p.drawPath(path);
    // Bevel: light along the upper edges, shade along the lower ones.
    const double d = std::max(1.0, outline * 0.9);
    p.setBrush(QColor(255, 252, 230, 150));
    // Cutting the shape by its copy moved down leaves only slivers along the upper edges.
    p.drawPath(path.subtracted(path.translated(0, d)));
    p.setBrush(QColor(90, 50, 8, 150));
    p.drawPath(path.subtracted(path.translated(0, -d)));
    p.restore();
}

void Gilding::band(QPainter& p, const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::FlatCap);
    // simplified() merges overlapping parts of the stroke, so the rim follows only the band's
    // outer shape.
    const QPainterPath ring = stroker.createStroke(path).simplified();
    fill(p, ring, std::max(1.5, width * 0.14));
}

QPainterPath Gilding::text_path(const QString& s, const QFont& font, QPointF c)
{
    QPainterPath path;
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(s);
    // Only x is centred; c.y() is the baseline.
    path.addText(QPointF(c.x() - w / 2.0, c.y()), font, s);
    return path;
}

void Gilding::text(QPainter& p, const QString& s, const QFont& font, QPointF c, double outline)
{
    fill(p, text_path(s, font, c), outline);
}

}  // namespace artgen
