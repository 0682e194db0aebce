#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace ranked_art {

QPainterPath circle(QPointF centre, double radius);

// A gold ring with a dark night well inside `box`, where an emblem or crest sits; `well` is
// the well's radius as a share of the ring's.
void medallion(QPainter& p, const QRectF& box, double well);

}  // namespace ranked_art
