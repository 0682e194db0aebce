/*
 * Draws the gold and wine-red decoration with plain painter calls and keeps no state between them.
 * `paint` works from back to front, with glow, fill, borders, brackets and then corner gems, since
 * later layers hide the edges of earlier ones. `crests` and `ornament` add separate decorations
 * and share `gem` with it. These three save and restore the painter, whereas `gem` and `bracket`
 * leave their pen and brush set.
 */
#include "party/ornate_frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace party {

namespace {

QColor shade(QColor c, double amount)
{
    // Turns a signed amount into Qt's percentage factors: -0.25 becomes `darker(125)`, and 0
    // becomes `lighter(100)`, which leaves the colour as it is.
    return amount >= 0 ? c.lighter(100 + int(amount * 100)) : c.darker(100 + int(-amount * 100));
}

// An L of two gold strokes hugging one corner, pointing inwards along both sides.
void bracket(QPainter& p, QPointF corner, double dx, double dy, double len, double w)
{
    QPainterPath path;
    // `dx` and `dy` are signs: y grows downwards, so a bottom corner passes -1 to send its arm up.
    // One path through the corner lets the miter join make a sharp point.
    path.moveTo(corner.x() + dx * len, corner.y());
    path.lineTo(corner);
    path.lineTo(corner.x(), corner.y() + dy * len);
    p.setPen(QPen(QColor(OrnateFrame::GOLD), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

}  // namespace

void OrnateFrame::gem(QPainter& p, QPointF c, double radius)
{
    const QPolygonF outer{{c.x(), c.y() - radius},
                          {c.x() + radius, c.y()},
                          {c.x(), c.y() + radius},
                          {c.x() - radius, c.y()}};
    p.setPen(QPen(QColor(0x1a0508), std::max(1.0, radius * 0.18)));
    p.setBrush(QColor(GOLD));
    p.drawPolygon(outer);
    const double r = radius * 0.55;
    const QPolygonF inner{{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
    QLinearGradient g(c.x(), c.y() - r, c.x(), c.y() + r);
    g.setColorAt(0, QColor(GEM).lighter(150));
    g.setColorAt(1, QColor(GEM).darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(inner);
}

void OrnateFrame::paint(QPainter& p, const QRectF& r, double s, const FrameLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (look.glow > 0) {
        // A few widening translucent outlines read as a soft glow without a blur pass.
        const double m = glow_margin(s);
        // Goes from the widest, faintest outline to the narrowest, strongest one. At scale 1 and
        // full glow, the first is 4 outside `r` with opacity 0.065 and the last 1 outside with
        // 0.14. With a pen of about 2.7 the widest reaches some 5.3, inside the margin of 8.
        for (int i = 4; i >= 1; --i) {
            const double grow = m * i / 4.0;
            QColor c(GOLD);
            c.setAlphaF(0.10 * look.glow * (5 - i) / 4.0 + 0.04 * look.glow);
            p.setPen(QPen(c, m / 3.0));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2), 6 * s, 6 * s);
        }
    }
    // Filled after the glow, so the parts of the outlines that fall inside the frame are covered.
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, shade(QColor(WINE_TOP), look.brighten));
    fill.setColorAt(1, shade(QColor(WINE_BOTTOM), look.brighten));
    const double radius = 4 * s;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);

    // Double border: a strong outer line and a thin inner one.
    const double outer_w = std::max(1.5, 2.6 * s);
    const double inner_w = std::max(1.0, 1.2 * s);
    const double inset = 6.5 * s;
    p.setBrush(Qt::NoBrush);
    // Both strokes follow the same path: at scale 1 a dark one 3.8 wide lies under a bright one of
    // 1.56, leaving a darker rim on either side.
    p.setPen(QPen(QColor(GOLD_DEEP), outer_w + 1.2 * s));
    p.drawRoundedRect(r.adjusted(outer_w / 2, outer_w / 2, -outer_w / 2, -outer_w / 2), radius, radius);
    p.setPen(QPen(QColor(GOLD), outer_w * 0.6));
    p.drawRoundedRect(r.adjusted(outer_w / 2, outer_w / 2, -outer_w / 2, -outer_w / 2), radius, radius);
    p.setPen(QPen(QColor(GOLD), inner_w));
    p.drawRect(r.adjusted(inset, inset, -inset, -inset));

    // Brackets just inside the inner line, and a gem on each corner of the outer one.
    const double b = inset + 5 * s;
    // The cap of a fifth of the side keeps brackets on a small frame from meeting: at scale 1 a
    // frame 60 high gets arms of 12 instead of 22.
    const double len = std::min({22.0 * s, r.width() / 5, r.height() / 5});
    const double bw = std::max(1.5, 2.4 * s);
    bracket(p, {r.left() + b, r.top() + b}, 1, 1, len, bw);
    bracket(p, {r.right() - b, r.top() + b}, -1, 1, len, bw);
    bracket(p, {r.left() + b, r.bottom() - b}, 1, -1, len, bw);
    bracket(p, {r.right() - b, r.bottom() - b}, -1, -1, len, bw);
    const double g = std::max(4.0, 7.0 * s);
    // The gem's centre lies just inside the edge, so its tip sticks out: at scale 1 by 7 - 2.8 =
    // 4.2, which the surrounding margin has to hold.
    const double c = outer_w / 2 + 1.5 * s;
    for (QPointF at : {QPointF(r.left() + c, r.top() + c), QPointF(r.right() - c, r.top() + c),
                       QPointF(r.left() + c, r.bottom() - c), QPointF(r.right() - c, r.bottom() - c)})
        gem(p, at, g);
    p.restore();
}

void OrnateFrame::crests(QPainter& p, const QRectF& r, double s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double cx = r.center().x();
    const double top = r.top() + 1.3 * s;
    // The top gem rises 13 - 1.3 = 11.7 scaled units above `r` and the bottom one hangs 6.7 below
    // it, so the caller must leave that room.
    const double big = 13.0 * s;
    const double reach = std::min(140.0 * s, r.width() / 4);
    QLinearGradient line(cx - big - reach, 0, cx + big + reach, 0);
    QColor clear(OrnateFrame::GOLD);
    // Transparent gold, so the line's ends fade in opacity while the hue stays the same.
    clear.setAlpha(0);
    line.setColorAt(0, clear);
    line.setColorAt(0.5, QColor(GOLD));
    line.setColorAt(1, clear);
    p.setPen(QPen(QBrush(line), std::max(1.0, 2.0 * s)));
    p.drawLine(QPointF(cx - big - reach, top), QPointF(cx - big * 1.2, top));
    p.drawLine(QPointF(cx + big * 1.2, top), QPointF(cx + big + reach, top));
    gem(p, {cx, top}, big);
    gem(p, {cx, r.bottom() - 1.3 * s}, 8.0 * s);
    p.restore();
}

void OrnateFrame::ornament(QPainter& p, const QRectF& r, double s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double y = r.center().y();
    QLinearGradient line(r.left(), 0, r.right(), 0);
    QColor clear(GOLD);
    clear.setAlpha(0);
    line.setColorAt(0, clear);
    // Full gold is reached at 18 % of the width, just before the small gems at 20 % and 80 %, so
    // those sit on the solid part of the line.
    line.setColorAt(0.18, QColor(GOLD));
    line.setColorAt(0.82, QColor(GOLD));
    line.setColorAt(1, clear);
    p.setPen(QPen(QBrush(line), std::max(1.0, 1.6 * s)));
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    gem(p, {r.center().x(), y}, 7.0 * s);
    gem(p, {r.left() + r.width() * 0.2, y}, 4.0 * s);
    gem(p, {r.right() - r.width() * 0.2, y}, 4.0 * s);
    p.restore();
}

}  // namespace party
