/*
 * Supplies the fonts, ornaments and line icons of the login screens, all computed from a centre or
 * rectangle and a size, with no image files. The shape functions draw with a caller's painter and
 * restore its state before returning, so they can be mixed freely with other drawing. Icons are
 * chosen by name: has_icon() holds the list of accepted names and icon() has one branch for each,
 * so a new icon needs both.
 */
#include "account/login_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/fonts.h"

namespace account {

namespace {

constexpr double PI = std::numbers::pi;

// Round caps and joins let separate strokes of an icon meet without visible corners.
QPen stroke_pen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The head's centre is 0.2 of the size above the middle, and the shoulders arch up from 0.36 below
// it. At size 100 the head ends 3 units above the middle and the shoulders peak 6 below, a gap of
// 9 before the stroke width is taken off.
void person(QPainter& p, QPointF centre, double s, const QColor& colour, double w)
{
    p.setPen(stroke_pen(colour, w));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(centre.x(), centre.y() - 0.2 * s), 0.17 * s, 0.17 * s);
    p.drawPolyline(
        LoginArt::_shoulders(QPointF(centre.x(), centre.y() + 0.36 * s), 0.34 * s, 0.3 * s));
}

}  // namespace

// The size is rounded and kept at 1 or more, and setPixelSize() then makes it a pixel height
// regardless of how title_font() set it. The two font functions below follow the same steps with
// another face or weight.
QFont LoginArt::font_bold(double px)
{
    platform::Fonts::apply();
    QFont f = platform::Fonts::title_font(std::max(1, int(std::lround(px))), QFont::Bold);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

QFont LoginArt::font_typed(double px)
{
    platform::Fonts::apply();
    QFont f = platform::Fonts::body_font(std::max(1, int(std::lround(px))), QFont::Bold);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

QFont LoginArt::font_semi(double px)
{
    platform::Fonts::apply();
    QFont f = platform::Fonts::title_font(std::max(1, int(std::lround(px))), QFont::DemiBold);
    f.setPixelSize(std::max(1, int(std::lround(px))));
    return f;
}

// r is the distance from the centre to each tip, so the shape is 2r wide and high.
void LoginArt::diamond(QPainter& canvas, QPointF c, double r, const QColor& colour)
{
    const QPolygonF shape{
        {c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(colour);
    canvas.drawPolygon(shape);
    canvas.restore();
}

void LoginArt::star4(QPainter& canvas, QPointF c, double r, const QColor& colour)
{
    // Places the four inner corners on the diagonals at 0.28 r from the centre. With r = 10, d is
    // about 1.98; a larger factor would make the star fatter.
    const double d = 0.28 * r / std::numbers::sqrt2;
    const QPolygonF shape{{c.x(), c.y() - r},     {c.x() + d, c.y() - d}, {c.x() + r, c.y()},
                          {c.x() + d, c.y() + d}, {c.x(), c.y() + r},     {c.x() - d, c.y() + d},
                          {c.x() - r, c.y()},     {c.x() - d, c.y() - d}};
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(colour);
    canvas.drawPolygon(shape);
    canvas.restore();
}

// Gives a hexagon with a tip at the middle of the left and right sides. A rectangle of 100 by 40
// at the origin with a notch of 20 has its top edge from 20 to 80 and its tips at (0, 20) and
// (100, 20). The notch should stay below half the width, or the edges cross.
QPolygonF LoginArt::pointed(const QRectF& r, double notch)
{
    const double mid = r.center().y();
    return QPolygonF{
        {r.left() + notch, r.top()},     {r.right() - notch, r.top()},   {r.right(), mid},
        {r.right() - notch, r.bottom()}, {r.left() + notch, r.bottom()}, {r.left(), mid}};
}

void LoginArt::vertical_gradient(QPainter& canvas, const QPolygonF& points,
                                 const QColor& top_colour, const QColor& bottom_colour)
{
    if (points.isEmpty()) return;
    double top = points.first().y(), bottom = top;
    // The gradient spans the polygon's own height, so the end colours land on its highest and
    // lowest points wherever it stands.
    for (const QPointF& pt : points) {
        top = std::min(top, pt.y());
        bottom = std::max(bottom, pt.y());
    }
    // A flat polygon would give the gradient two identical end points and so no direction; one
    // unit of height avoids that.
    if (bottom - top < 1.0) bottom = top + 1.0;
    QLinearGradient g(QPointF(0, top), QPointF(0, bottom));
    g.setColorAt(0.0, top_colour);
    g.setColorAt(1.0, bottom_colour);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(g);
    canvas.drawPolygon(points);
    canvas.restore();
}

// Traces half an ellipse in 13 points from the left end over the top to the right end. The cosine
// is subtracted so that it starts on the left, and the sine because y grows downwards; i = 6 gives
// the peak, `height` above the base.
QPolygonF LoginArt::_shoulders(QPointF base, double half_width, double height)
{
    QPolygonF out;
    for (int i = 0; i <= 12; ++i) {
        const double a = PI * i / 12.0;
        out.append(QPointF(base.x() - std::cos(a) * half_width, base.y() - std::sin(a) * height));
    }
    return out;
}

// The comparison is exact and case-sensitive. A name not listed makes icon() return before it
// touches the painter.
bool LoginArt::has_icon(const QString& kind)
{
    static const QStringList kinds{"mail",       "lock", "eye",     "eye_off",
                                   "person_add", "key",  "persons", "google"};
    return kinds.contains(kind);
}

void LoginArt::icon(QPainter& p, const QString& kind, const QRectF& rect, const QColor& colour)
{
    if (!has_icon(kind)) return;
    // The shorter side sets the size, so an icon keeps its proportions and is centred in a
    // rectangle of any shape.
    const double s = std::min(rect.width(), rect.height());
    const QPointF c = rect.center();
    // Strokes grow with the icon but never go below 1.6: size 26 gives 2.0, while everything under
    // 20.8 gets the minimum.
    const double w = std::max(1.6, s / 13.0);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(stroke_pen(colour, w));
    if (kind == "mail") {
        const QRectF env(c.x() - 0.42 * s, c.y() - 0.29 * s, 0.84 * s, 0.58 * s);
        p.drawRoundedRect(env, 0.05 * s, 0.05 * s);
        // The flap starts slightly inside the top corners, by 0.4 of the stroke width, so that its
        // round caps do not stick out of the envelope.
        p.drawPolyline(QPolygonF{env.topLeft() + QPointF(w * 0.4, w * 0.4),
                                 QPointF(c.x(), c.y() + 0.06 * s),
                                 env.topRight() + QPointF(-w * 0.4, w * 0.4)});
    } else if (kind == "lock") {
        const QRectF body(c.x() - 0.32 * s, c.y() + 0.02 * s, 0.64 * s, 0.44 * s);
        p.setPen(stroke_pen(colour, w * 1.3));
        const double r = 0.2 * s;
        QPainterPath shackle;
        shackle.moveTo(c.x() - r, body.top());
        shackle.lineTo(c.x() - r, body.top() - 0.1 * s);
        // Starts at 180 degrees, the left end, exactly where the line before it stopped, and
        // sweeps clockwise over the top to the right leg. Qt counts positive angles anticlockwise,
        // hence the negative sweep.
        shackle.arcTo(QRectF(c.x() - r, body.top() - 0.1 * s - r, 2 * r, 2 * r), 180, -180);
        shackle.lineTo(c.x() + r, body.top());
        p.drawPath(shackle);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(body, 0.06 * s, 0.06 * s);
        // The keyhole has a fixed colour and is painted over the filled body, so it does not
        // follow the `colour` argument.
        p.setBrush(LoginArt::GOLD_DEEP);
        const QPointF hole(c.x(), body.top() + body.height() * 0.4);
        p.drawEllipse(hole, 0.065 * s, 0.065 * s);
        p.drawRect(QRectF(hole.x() - 0.025 * s, hole.y(), 0.05 * s, 0.14 * s));
    } else if (kind == "eye" || kind == "eye_off") {
        QPainterPath almond;
        const double half = 0.45 * s, h = 0.26 * s;
        almond.moveTo(c.x() - half, c.y());
        // The upper lid runs from left to right and the lower lid back again, each as 24 short
        // segments of a sine arch, so the outline ends where it began.
        for (int i = 1; i <= 24; ++i) {
            const double t = i / 24.0;
            almond.lineTo(c.x() - half + 2 * half * t, c.y() - h * std::sin(PI * t));
        }
        for (int i = 1; i <= 24; ++i) {
            const double t = i / 24.0;
            almond.lineTo(c.x() + half - 2 * half * t, c.y() + h * std::sin(PI * t));
        }
        p.drawPath(almond);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(c, 0.13 * s, 0.13 * s);
        // The crossed-out eye is the same drawing with a slash on top, from lower left to upper
        // right.
        if (kind == "eye_off") {
            p.setPen(stroke_pen(colour, w * 1.2));
            p.drawLine(QPointF(c.x() - 0.38 * s, c.y() + 0.34 * s),
                       QPointF(c.x() + 0.38 * s, c.y() - 0.34 * s));
        }
    } else if (kind == "person_add") {
        person(p, QPointF(c.x() - 0.14 * s, c.y()), s, colour, w);
        p.setPen(stroke_pen(colour, w * 1.2));
        const QPointF plus(c.x() + 0.3 * s, c.y() - 0.05 * s);
        p.drawLine(plus - QPointF(0.13 * s, 0), plus + QPointF(0.13 * s, 0));
        p.drawLine(plus - QPointF(0, 0.13 * s), plus + QPointF(0, 0.13 * s));
    } else if (kind == "key") {
        const QPointF head(c.x() + 0.2 * s, c.y() - 0.2 * s);
        p.setPen(stroke_pen(colour, w * 1.2));
        p.drawEllipse(head, 0.16 * s, 0.16 * s);
        // 0.113 is the head's radius of 0.16 divided by the square root of 2, so the shaft begins
        // on the ring's edge, at its lower left, and not inside it.
        const QPointF from = head + QPointF(-0.113 * s, 0.113 * s);
        const QPointF to(c.x() - 0.36 * s, c.y() + 0.36 * s);
        p.drawLine(from, to);
        // The two teeth stand at 45 and 70 percent of the shaft, at right angles to it because the
        // shaft runs down to the left and they run down to the right.
        for (double at : {0.45, 0.7}) {
            const QPointF on = from + (to - from) * at;
            p.drawLine(on, on + QPointF(0.1 * s, 0.1 * s));
        }
    } else if (kind == "persons") {
        // At 0.82 of the size and 0.4 apart, the shoulders overlap in the middle. Neither figure
        // is filled, so both outlines stay visible there.
        person(p, QPointF(c.x() - 0.2 * s, c.y() + 0.02 * s), s * 0.82, colour, w);
        person(p, QPointF(c.x() + 0.2 * s, c.y() + 0.02 * s), s * 0.82, colour, w);
    } else if (kind == "google") {
        const double r = 0.36 * s, t = 0.15 * s;
        // The pen is centred on its path, so the radius is reduced by half the thickness. At size
        // 100 the ring runs from 21 to 36 units, and its outer edge is exactly r.
        const double mid = r - t / 2.0;
        const QRectF ring(c.x() - mid, c.y() - mid, 2 * mid, 2 * mid);
        struct Arc {
            double from, to;
            QRgb rgb;
        };
        // Angles clockwise from the right (screen coordinates), as the G is read.
        const Arc arcs[] = {
            {0, 45, 0x4285f4}, {45, 135, 0x34a853}, {135, 205, 0xfbbc05}, {205, 318, 0xea4335}};
        // The arcs cover 0 to 318 degrees, and the remaining 42 at the upper right are the opening
        // of the G. Flat caps make neighbouring colours meet without overlapping. drawArc() counts
        // in sixteenths of a degree, so the first arc spans -720.
        for (const Arc& a : arcs) {
            p.setPen(QPen(QColor(a.rgb), t, Qt::SolidLine, Qt::FlatCap));
            // Qt counts angles anticlockwise: clockwise a means -a.
            p.drawArc(ring, int(-a.from * 16), int(-(a.to - a.from) * 16));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x42, 0x85, 0xf4));
        // The crossbar goes from the centre to the ring's outer edge, as thick as the ring, and
        // joins the blue arc that begins at the right.
        p.drawRect(QRectF(c.x(), c.y() - t / 2.0, r, t));
    }
    p.restore();
}

}  // namespace account
