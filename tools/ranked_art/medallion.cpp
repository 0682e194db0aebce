/*
 * Builds circle paths and paints the gold-ringed medallion, working from the shadow up through the
 * ring to the dark well, with circle() supplying the outlines of the first two.
 */
#include "ranked_art/medallion.h"

#include <QRadialGradient>

#include "uikit_art/art_brush.h"

namespace ranked_art {

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath d;
    d.addEllipse(centre, radius, radius);
    return d;
}

void medallion(QPainter& p, const QRectF& box, double well)
{
    using B = uikit_art::ArtBrush;
    const QPointF c = box.center();
    // Only the width sets the radius: a 300 px box with well 0.84 gets a ring from 126 to 150.
    const double r = box.width() / 2;
    B::shadow(p, circle(c, r), QPointF(0, 4), 6, 0.6);
    B::gold_fill(p, circle(c, r).subtracted(circle(c, r * well)), 1.6);
    QRadialGradient inside(c - QPointF(0, r * 0.3), r);
    inside.setColorAt(0, QColor(0x2a, 0x38, 0x58));
    inside.setColorAt(1, QColor(0x07, 0x0b, 0x16));
    p.setPen(Qt::NoPen);
    p.setBrush(inside);
    p.drawEllipse(c, r * well, r * well);
}

}  // namespace ranked_art
