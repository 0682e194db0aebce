/*
 * Builds a crown outline and its gems as fractions of the box handed in, so both stretch with it.
 * The two belong together: a caller fills the crown, then the gems over it, from the same box.
 */
#include "xeque_art/crown_shape.h"

namespace xeque_art {

QPainterPath crown_shape(const QRectF& box)
{
    const double w = box.width(), h = box.height(), x = box.left(), y = box.top();
    QPainterPath p;
    p.moveTo(x + w * 0.10, y + h * 0.74);
    p.lineTo(x + w * 0.04, y + h * 0.26);
    p.lineTo(x + w * 0.27, y + h * 0.50);
    p.lineTo(x + w * 0.38, y + h * 0.18);
    p.lineTo(x + w * 0.50, y + h * 0.42);
    p.lineTo(x + w * 0.62, y + h * 0.18);
    p.lineTo(x + w * 0.73, y + h * 0.50);
    p.lineTo(x + w * 0.96, y + h * 0.26);
    p.lineTo(x + w * 0.90, y + h * 0.74);
    p.closeSubpath();
    // The band begins at 0.72, above the body's foot at 0.74, so the union fuses them into one
    // outline.
    QPainterPath band;
    band.addRoundedRect(QRectF(x + w * 0.09, y + h * 0.72, w * 0.82, h * 0.20), h * 0.05, h * 0.05);
    p = p.united(band);
    // The outer balls pass the box a little: centred at 0.04 with radius 0.055, the left one
    // starts 1.5 percent of the width outside.
    const double r = w * 0.055;
    for (const QPointF c : {QPointF(0.04, 0.22), QPointF(0.38, 0.13), QPointF(0.62, 0.13),
                            QPointF(0.96, 0.22), QPointF(0.50, 0.37)}) {
        QPainterPath ball;
        ball.addEllipse(QPointF(x + w * c.x(), y + h * c.y()), r, r);
        p = p.united(ball);
    }
    return p;
}

QPainterPath crown_gems(const QRectF& box)
{
    const double w = box.width(), h = box.height(), x = box.left(), y = box.top();
    QPainterPath gems;
    // Height 0.82 is the band's middle, halfway from 0.72 to 0.92.
    for (const double gx : {0.25, 0.50, 0.75}) {
        gems.addEllipse(QPointF(x + w * gx, y + h * 0.82), w * (gx == 0.5 ? 0.06 : 0.045),
                        h * 0.06);
    }
    return gems;
}

}  // namespace xeque_art
