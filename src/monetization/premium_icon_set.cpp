/*
 * Draws thirteen icons with QPainter calls, each shape given in fractions of the icon's side, so
 * one set of numbers serves any size. The public draw call rejects a kind it does not list, turns
 * the target rectangle into a centre and a side, works out a line width and hands all of it to one
 * helper per icon. The helpers set whatever pen and brush they need and put nothing back; the
 * single save and restore around the dispatch protects the caller's painter. Accents are darker
 * shades of the one colour passed in.
 */
#include "monetization/premium_icon_set.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>

#include "monetization/premium_icons.h"

namespace monetization {

namespace {

// This list must match the chain in draw(). The last entry has no test of its own there, so a kind
// added here without a branch would come out as the brush, and a branch without an entry here is
// never reached.
constexpr std::array<QStringView, 13> KINDS{u"chat",   u"pawn",   u"castle", u"frame", u"calendar",
                                            u"megaphone", u"server", u"people", u"check", u"lock",
                                            u"card",   u"pix",    u"brush"};

// Offsets and sizes in fractions of the side s, from the centre o.
struct Box {
    QPointF o;
    double s;
    // Painter y grows downwards, so a negative y is above the centre. With o at (20, 20) and s =
    // 40, at(-0.3, 0.1) is (8, 24).
    QPointF at(double x, double y) const { return {o.x() + x * s, o.y() + y * s}; }
    // x and y give the top left corner relative to the centre, not the middle of the rectangle.
    QRectF rect(double x, double y, double w, double h) const { return {at(x, y), QSizeF(w * s, h * s)}; }
    double len(double k) const { return k * s; }
};

QColor dark(const QColor& c, double p) { return PremiumIcons::darkened(c, p); }

void fill(QPainter& p, const QPolygonF& shape, const QColor& c)
{
    // The pen is cleared because an earlier stroke may have left one set, and it would widen the
    // shape.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(shape);
}

void box(QPainter& p, const QRectF& r, const QColor& c) { p.fillRect(r, c); }

void disc(QPainter& p, QPointF at, double r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at, r, r);
}

QPen pen(const QColor& c, double width)
{
    // Round caps reach half the width past each end point; lock() relies on that to close a gap.
    QPen out(c, width);
    out.setCapStyle(Qt::RoundCap);
    out.setJoinStyle(Qt::RoundJoin);
    return out;
}

void outline(QPainter& p, const QRectF& r, const QColor& c, double width)
{
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void polyline(QPainter& p, const QPolygonF& points, const QColor& c, double width)
{
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points);
}

// A shape that widens from `top_w` at `top` to `bottom_w` at `bottom`, centred on x.
QPolygonF flare(const Box& b, double x, double top, double top_w, double bottom, double bottom_w)
{
    // Corners go round the shape in order, so the edges do not cross. For the pawn, widths 0.2 and
    // 0.4 give a top from -0.1 to 0.1 and a foot from -0.2 to 0.2.
    return {b.at(x - top_w / 2, top), b.at(x + top_w / 2, top), b.at(x + bottom_w / 2, bottom),
            b.at(x - bottom_w / 2, bottom)};
}

void chat(QPainter& p, const Box& b, const QColor& c)
{
    disc(p, b.at(0, -0.04), b.len(0.36), c);
    fill(p, {b.at(-0.3, 0.1), b.at(-0.06, 0.28), b.at(-0.4, 0.42)}, c);
    // The dots come last to lie on the bubble; 0.65 leaves them 35% of the colour.
    for (double x : {-0.16, 0.0, 0.16}) disc(p, b.at(x, -0.04), b.len(0.05), dark(c, 0.65));
}

void pawn(QPainter& p, const Box& b, const QColor& c)
{
    disc(p, b.at(0, -0.24), b.len(0.13), c);
    fill(p, flare(b, 0, -0.12, 0.2, 0.24, 0.4), c);
    box(p, b.rect(-0.3, 0.24, 0.6, 0.14), c);
}

void castle(QPainter& p, const Box& b, const QColor& c)
{
    box(p, b.rect(-0.36, -0.1, 0.72, 0.5), c);
    // Merlons start every 0.2 from -0.36, so the fourth ends at -0.36 + 0.6 + 0.12 = 0.36, flush
    // with the wall. Their feet, at -0.26 + 0.16 = -0.1, meet its top.
    for (int i = 0; i < 4; ++i) box(p, b.rect(-0.36 + 0.2 * i, -0.26, 0.12, 0.16), c);
    box(p, b.rect(-0.08, 0.14, 0.16, 0.26), dark(c, 0.7));
}

void frame(QPainter& p, const Box& b, const QColor& c, double w)
{
    outline(p, b.rect(-0.4, -0.4, 0.8, 0.8), c, 1.6 * w);
    outline(p, b.rect(-0.26, -0.26, 0.52, 0.52), c, w);
    for (double x : {-0.4, 0.4})
        for (double y : {-0.4, 0.4}) disc(p, b.at(x, y), b.len(0.07), c);
}

void calendar(QPainter& p, const Box& b, const QColor& c)
{
    box(p, b.rect(-0.38, -0.3, 0.76, 0.66), c);
    box(p, b.rect(-0.38, -0.3, 0.76, 0.16), dark(c, 0.35));
    // Columns start at -0.26, -0.06 and 0.14, and the last ends at 0.26, which keeps the grid
    // centred.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) box(p, b.rect(-0.26 + 0.2 * col, -0.04 + 0.18 * row, 0.12, 0.1), dark(c, 0.6));
}

void megaphone(QPainter& p, const Box& b, const QColor& c)
{
    fill(p, {b.at(-0.36, -0.1), b.at(0.3, -0.36), b.at(0.3, 0.36), b.at(-0.36, 0.1)}, c);
    box(p, b.rect(-0.3, 0.06, 0.12, 0.26), c);
}

void server(QPainter& p, const Box& b, const QColor& c)
{
    for (int i = 0; i < 3; ++i) {
        // Units are 0.2 tall and 0.27 apart, which leaves gaps of 0.07: tops at -0.38, -0.11 and
        // 0.16.
        const double top = -0.38 + 0.27 * i;
        box(p, b.rect(-0.36, top, 0.72, 0.2), c);
        disc(p, b.at(0.26, top + 0.1), b.len(0.04), dark(c, 0.7));
    }
}

void people(QPainter& p, const Box& b, const QColor& c)
{
    for (double x : {-0.2, 0.2}) {
        disc(p, b.at(x, -0.18), b.len(0.13), c);
        fill(p, flare(b, x, 0.02, 0.28, 0.34, 0.4), c);
    }
}

void check(QPainter& p, const Box& b, const QColor& c, double w)
{
    polyline(p, {b.at(-0.34, 0), b.at(-0.08, 0.26), b.at(0.38, -0.3)}, c, 2 * w);
}

void lock(QPainter& p, const Box& b, const QColor& c, double w)
{
    p.setPen(pen(c, 1.4 * w));
    p.setBrush(Qt::NoBrush);
    const double r = b.len(0.2);
    const QPointF centre = b.at(0, -0.1);
    // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this is
    // the upper half circle. It ends at y = -0.1 while the body starts at -0.08; the round caps
    // bridge the difference.
    p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    box(p, b.rect(-0.3, -0.08, 0.6, 0.46), c);
}

void card(QPainter& p, const Box& b, const QColor& c, double w)
{
    outline(p, b.rect(-0.44, -0.28, 0.88, 0.56), c, 1.3 * w);
    box(p, b.rect(-0.44, -0.14, 0.88, 0.12), c);
    box(p, b.rect(-0.34, 0.1, 0.24, 0.08), c);
}

void pix(QPainter& p, const Box& b, const QColor& c, double w)
{
    // The first corner is repeated because a polyline does not close itself.
    polyline(p, {b.at(0, -0.4), b.at(0.4, 0), b.at(0, 0.4), b.at(-0.4, 0), b.at(0, -0.4)}, c, 1.6 * w);
    PremiumIcons::diamond(p, b.o, b.len(0.14), c);
}

void brush(QPainter& p, const Box& b, const QColor& c, double w)
{
    p.setPen(pen(c, 1.8 * w));
    // The handle's lower end is about 0.156 from the disc's centre, just inside its 0.16 radius,
    // so the two join.
    p.drawLine(b.at(0.34, -0.36), b.at(-0.08, 0.06));
    disc(p, b.at(-0.18, 0.18), b.len(0.16), c);
}

}  // namespace

bool PremiumIconSet::knows(QStringView kind)
{
    return std::find(KINDS.begin(), KINDS.end(), kind) != KINDS.end();
}

bool PremiumIconSet::draw(QPainter& p, QStringView kind, const QRectF& rect, const QColor& colour)
{
    if (!knows(kind)) return false;
    const double s = std::min(rect.width(), rect.height());
    // True means the kind belongs to this set, not that something was painted: an empty rectangle
    // gives true and no drawing.
    if (s <= 0) return true;
    // A 60 by 40 rectangle gives s = 40, centred, and a line width of 2.8.
    const Box b{rect.center(), s};
    const double w = PremiumIcons::line_width(s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == u"chat") chat(p, b, colour);
    else if (kind == u"pawn") pawn(p, b, colour);
    else if (kind == u"castle") castle(p, b, colour);
    else if (kind == u"frame") frame(p, b, colour, w);
    else if (kind == u"calendar") calendar(p, b, colour);
    else if (kind == u"megaphone") megaphone(p, b, colour);
    else if (kind == u"server") server(p, b, colour);
    else if (kind == u"people") people(p, b, colour);
    else if (kind == u"check") check(p, b, colour, w);
    else if (kind == u"lock") lock(p, b, colour, w);
    else if (kind == u"card") card(p, b, colour, w);
    else if (kind == u"pix") pix(p, b, colour, w);
    else brush(p, b, colour, w);
    p.restore();
    return true;
}

}  // namespace monetization
