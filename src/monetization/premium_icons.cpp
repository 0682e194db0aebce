/*
 * Draws the kit's emblem icons from paths, discs and round-capped strokes, and supplies the star,
 * diamond and darkening helpers that other drawing code can call directly. The icon entry point
 * reduces the rectangle to a centre and a side, derives a line width, and picks one drawing
 * routine by name, with the diamond as the fallback. Routines paint back to front and leave their
 * pen and brush behind, which the save and restore around the dispatch undoes. The directly
 * callable shapes only fill paths and use the render hints already set on the painter.
 */
#include "monetization/premium_icons.h"

#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>

namespace monetization {

namespace {

// Only knows() reads this list; icon() has its own chain. A kind added to one must be added to the
// other, or knows() and the drawing will disagree.
constexpr std::array<QStringView, 12> KINDS{u"crown",     u"shield", u"seal",      u"star",
                                            u"hourglass", u"target", u"magnifier", u"sword",
                                            u"trophy",    u"gem",    u"heart",     u"hammer"};

// Offsets and sizes in fractions of the side, from the centre.
struct Box {
    QPointF o;
    double s;
    // With o at (50, 50) and s = 100, at(-0.42, 0.26) is (8, 76): negative x is left, positive y
    // is down.
    QPointF at(double x, double y) const { return {o.x() + x * s, o.y() + y * s}; }
    double len(double k) const { return k * s; }
};

QPen line_pen(const QColor& colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void fill(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    // fillPath takes its colour as an argument and leaves the painter's pen and brush as they
    // were.
    p.fillPath(path, colour);
}

void ring(QPainter& p, QPointF c, double r, const QColor& colour, double width)
{
    // The stroke straddles the radius, half its width on each side, so a ring reaches r + width /
    // 2.
    p.setPen(line_pen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
}

void disc(QPainter& p, QPointF c, double r, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
}

void segment(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    p.setPen(line_pen(colour, width));
    p.drawLine(a, b);
}

void crown(QPainter& p, const Box& b, const QColor& c, double)
{
    QPainterPath body;
    body.moveTo(b.at(-0.42, 0.26));
    body.lineTo(b.at(-0.46, -0.2));
    body.lineTo(b.at(-0.22, 0.02));
    body.lineTo(b.at(0, -0.34));
    body.lineTo(b.at(0.22, 0.02));
    body.lineTo(b.at(0.46, -0.2));
    body.lineTo(b.at(0.42, 0.26));
    body.closeSubpath();
    fill(p, body, c);
    QPainterPath band;
    // The band starts 0.05 below the body's lower edge at 0.26, which leaves a thin gap between
    // the two.
    band.addRect(QRectF(b.at(-0.42, 0.31), QSizeF(b.len(0.84), b.len(0.1))));
    fill(p, band, c);
    for (const QPointF ball : {b.at(-0.46, -0.24), b.at(0.46, -0.24), b.at(0, -0.38)})
        disc(p, ball, b.len(0.06), c);
    // The jewel has a fixed red and its own opacity, so it does not follow the icon's colour. It
    // is drawn after the body to stay visible.
    disc(p, b.at(0, 0.08), b.len(0.06), QColor::fromRgbF(0.75f, 0.10f, 0.10f, 0.90f));
}

void shield(QPainter& p, const Box& b, const QColor& c, double w)
{
    QPainterPath path;
    path.moveTo(b.at(-0.36, -0.4));
    path.lineTo(b.at(0.36, -0.4));
    path.lineTo(b.at(0.36, 0.02));
    path.lineTo(b.at(0, 0.44));
    path.lineTo(b.at(-0.36, 0.02));
    path.closeSubpath();
    p.setPen(line_pen(c, 1.2 * w));
    // 0.55 keeps 45% of each channel, so a red of 200 becomes 90 behind the full-colour outline.
    p.setBrush(PremiumIcons::darkened(c, 0.55));
    p.drawPath(path);
    // Both bars end on the outline, the upright one at the tip (0, 0.44), and go on after the body
    // so that its fill does not cover them.
    segment(p, b.at(0, -0.4), b.at(0, 0.44), c, w);
    segment(p, b.at(-0.36, -0.08), b.at(0.36, -0.08), c, w);
}

void seal(QPainter& p, const Box& b, const QColor& c, double)
{
    disc(p, b.o, b.len(0.4), c);
    // The darker disc covers the middle of the first and leaves a rim 0.1 wide. The order matters:
    // each layer hides part of the one before.
    disc(p, b.o, b.len(0.3), PremiumIcons::darkened(c, 0.5));
    PremiumIcons::star(p, b.o, b.len(0.2), c);
}

void hourglass(QPainter& p, const Box& b, const QColor& c, double)
{
    QPainterPath path;
    path.moveTo(b.o);
    path.lineTo(b.at(-0.3, -0.4));
    path.lineTo(b.at(0.3, -0.4));
    path.closeSubpath();
    // A second moveTo starts a new subpath, so the two triangles share just the centre point and
    // do not overlap.
    path.moveTo(b.o);
    path.lineTo(b.at(0.3, 0.4));
    path.lineTo(b.at(-0.3, 0.4));
    path.closeSubpath();
    fill(p, path, c);
}

void target(QPainter& p, const Box& b, const QColor& c, double w)
{
    ring(p, b.o, b.len(0.4), c, w);
    ring(p, b.o, b.len(0.24), c, w);
    disc(p, b.o, b.len(0.09), c);
}

void magnifier(QPainter& p, const Box& b, const QColor& c, double w)
{
    ring(p, b.at(-0.08, -0.08), b.len(0.26), c, 1.4 * w);
    // The handle starts about 0.283 from the lens centre. The ring's radius is 0.26 and its half
    // stroke 0.049 at normal sizes, so the handle begins inside the stroke and no gap shows.
    segment(p, b.at(0.12, 0.12), b.at(0.38, 0.38), c, 2.2 * w);
}

void sword(QPainter& p, const Box& b, const QColor& c, double w)
{
    segment(p, b.at(-0.34, 0.34), b.at(0.36, -0.36), c, 1.8 * w);
    // The guard's midpoint is (-0.18, 0.18), a point on the blade, and it crosses the blade at a
    // right angle.
    segment(p, b.at(-0.3, 0.06), b.at(-0.06, 0.3), c, 1.8 * w);
}

void trophy(QPainter& p, const Box& b, const QColor& c, double w)
{
    QPainterPath cup;
    cup.moveTo(b.at(-0.28, -0.36));
    cup.lineTo(b.at(0.28, -0.36));
    cup.lineTo(b.at(0.18, 0.04));
    cup.lineTo(b.at(-0.18, 0.04));
    cup.closeSubpath();
    fill(p, cup, c);
    // Handles: half circles on the rim's ends, opening outwards.
    p.setPen(line_pen(c, w));
    p.setBrush(Qt::NoBrush);
    const double r = b.len(0.12);
    for (const double side : {-1.0, 1.0}) {
        const QPointF centre = b.at(side * 0.28, -0.2);
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        // Angles are sixteenths of a degree, counter-clockwise. The left handle runs from the top
        // through the left to the bottom, the right one from the bottom through the right to the
        // top, so both bulge away from the cup.
        p.drawArc(box, side < 0 ? 90 * 16 : -90 * 16, 180 * 16);
    }
    QPainterPath foot;
    // The stem fills 0.04 to 0.24 and the base 0.24 to 0.36. They share an edge without
    // overlapping, so the default odd-even rule cuts no hole.
    foot.addRect(QRectF(b.at(-0.05, 0.04), QSizeF(b.len(0.1), b.len(0.2))));
    foot.addRect(QRectF(b.at(-0.22, 0.24), QSizeF(b.len(0.44), b.len(0.12))));
    fill(p, foot, c);
}

void gem(QPainter& p, const Box& b, const QColor& c, double w)
{
    QPainterPath path;
    path.moveTo(b.at(-0.2, -0.32));
    path.lineTo(b.at(0.2, -0.32));
    path.lineTo(b.at(0.36, -0.12));
    path.lineTo(b.at(0, 0.38));
    path.lineTo(b.at(-0.36, -0.12));
    path.closeSubpath();
    fill(p, path, c);
    segment(p, b.at(-0.36, -0.12), b.at(0.36, -0.12), PremiumIcons::darkened(c, 0.5), 0.8 * w);
}

void heart(QPainter& p, const Box& b, const QColor& c, double)
{
    // One path with the winding rule: overlapping parts fill once, with no seams between.
    QPainterPath path;
    // The circles overlap between x = -0.04 and 0.04 at their centre height; the odd-even rule
    // would leave that part empty.
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(b.at(-0.16, -0.1), b.len(0.2), b.len(0.2));
    path.addEllipse(b.at(0.16, -0.1), b.len(0.2), b.len(0.2));
    path.moveTo(b.at(-0.35, -0.02));
    path.lineTo(b.at(0.35, -0.02));
    path.lineTo(b.at(0, 0.38));
    path.closeSubpath();
    fill(p, path, c);
}

void hammer(QPainter& p, const Box& b, const QColor& c, double w)
{
    // The handle starts inside the head, which spans y from -0.36 to -0.16, so the head painted
    // afterwards hides its round cap.
    segment(p, b.at(-0.06, -0.18), b.at(0.32, 0.38), c, 2 * w);
    QPainterPath head;
    head.addRect(QRectF(b.at(-0.36, -0.36), QSizeF(b.len(0.46), b.len(0.2))));
    fill(p, head, c);
}

}  // namespace

QColor PremiumIcons::darkened(const QColor& colour, double p)
{
    // p is expected in 0..1: 0 keeps the colour and 1 gives black.
    const float k = float(1.0 - p);
    return QColor::fromRgbF(colour.redF() * k, colour.greenF() * k, colour.blueF() * k,
                            colour.alphaF());
}

bool PremiumIcons::knows(QStringView kind)
{
    return std::find(KINDS.begin(), KINDS.end(), kind) != KINDS.end();
}

void PremiumIcons::diamond(QPainter& canvas, QPointF centre, double r, const QColor& colour)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - r);
    path.lineTo(centre.x() + r, centre.y());
    path.lineTo(centre.x(), centre.y() + r);
    path.lineTo(centre.x() - r, centre.y());
    path.closeSubpath();
    canvas.fillPath(path, colour);
}

void PremiumIcons::star(QPainter& canvas, QPointF centre, double r, const QColor& colour)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        // Starting at -90 degrees points the first tip up, since y grows downwards. Steps are 36
        // degrees, even ones on the outer radius and odd ones on the inner. For r = 10 the first
        // two points are (0, -10) and about (2.65, -3.64) from the centre.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double d = i % 2 == 0 ? r : 0.45 * r;
        points << QPointF(centre.x() + d * std::cos(a), centre.y() + d * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    canvas.fillPath(path, colour);
}

void PremiumIcons::icon(QPainter& canvas, QStringView kind, const QRectF& rect,
                        const QColor& colour)
{
    const double s = std::min(rect.width(), rect.height());
    // An empty rectangle draws nothing, not even the fallback.
    if (s <= 0) return;
    const Box b{rect.center(), s};
    const double w = line_width(s);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    // star and diamond here are the class's own functions, which take a radius instead of a Box.
    // Names from the other icon set, such as "chat", also end in the diamond, so a caller using
    // both sets has to ask that one first.
    if (kind == u"crown")
        crown(canvas, b, colour, w);
    else if (kind == u"shield")
        shield(canvas, b, colour, w);
    else if (kind == u"seal")
        seal(canvas, b, colour, w);
    else if (kind == u"star")
        star(canvas, b.o, b.len(0.44), colour);
    else if (kind == u"hourglass")
        hourglass(canvas, b, colour, w);
    else if (kind == u"target")
        target(canvas, b, colour, w);
    else if (kind == u"magnifier")
        magnifier(canvas, b, colour, w);
    else if (kind == u"sword")
        sword(canvas, b, colour, w);
    else if (kind == u"trophy")
        trophy(canvas, b, colour, w);
    else if (kind == u"gem")
        gem(canvas, b, colour, w);
    else if (kind == u"heart")
        heart(canvas, b, colour, w);
    else if (kind == u"hammer")
        hammer(canvas, b, colour, w);
    else
        diamond(canvas, b.o, b.len(0.2), colour);
    canvas.restore();
}

}  // namespace monetization
