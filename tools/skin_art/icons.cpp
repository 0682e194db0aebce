// The tool and HUD glyphs, stroked in one hand: round caps, a dark outline under a light
// line, so they read on wood and on night plates alike.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "skin_art/skin_pictures.h"

namespace skin_art::icons {

namespace {

constexpr double PI = std::numbers::pi;

// Strokes `path` with a dark rim under the colour; fills it too when `fill`.
void ink(QPainter& p, const QPainterPath& path, const QRectF& box, const QColor& c, bool fill)
{
    // The line is 8.5 percent of the box width but at least 1.5 thick: a box 24 wide gives 2.04,
    // and below about 17.6 the minimum takes over.
    const double w = std::max(1.5, box.width() * 0.085);
    // Pen, brush and the antialiasing hint are put back at the end, so a glyph leaves the caller's
    // painter as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The rim pen is 3 wider than the colour pen, which leaves 1.5 of dark showing on each side.
    // It has to be drawn first, or it would cover the light line.
    p.setPen(QPen(QColor(0x1a, 0x0e, 0x05, 200), w + 3, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(path);
    if (fill) p.fillPath(path, QColor(0x1a, 0x0e, 0x05, 200));
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Open paths need the empty brush here: drawPath fills whatever a brush is set for, joining
    // the ends of an open outline with a straight edge.
    p.setBrush(fill ? QBrush(c) : Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

// Turns fractions of the box into painter coordinates, so the glyphs scale with their box: with
// left 100 and width 40, x = 0.36 lands on 114.4. Width and height scale separately, so a box that
// is not square stretches the shape, while line thickness and corner radii follow the width alone.
QPointF at(const QRectF& b, double x, double y)
{
    return {b.left() + x * b.width(), b.top() + y * b.height()};
}

}  // namespace

void mic(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(at(b, 0.36, 0.05), at(b, 0.64, 0.6)), b.width() * 0.14,
                           b.width() * 0.14);
    ink(p, capsule, b, c, true);
    QPainterPath stand;
    stand.moveTo(at(b, 0.22, 0.4));
    // The control points at 0.82 pull the cradle down only to about 0.715 at its middle. The stem
    // starts at 0.76, and the thickness of the two lines closes the gap.
    stand.cubicTo(at(b, 0.22, 0.82), at(b, 0.78, 0.82), at(b, 0.78, 0.4));
    stand.moveTo(at(b, 0.5, 0.76));
    stand.lineTo(at(b, 0.5, 0.94));
    stand.moveTo(at(b, 0.32, 0.94));
    stand.lineTo(at(b, 0.68, 0.94));
    ink(p, stand, b, c, false);
}

void headphones(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath band;
    band.moveTo(at(b, 0.12, 0.62));
    band.cubicTo(at(b, 0.12, 0.0), at(b, 0.88, 0.0), at(b, 0.88, 0.62));
    // The band goes down before the cups, so the filled cups cover its two loose ends at 0.62.
    ink(p, band, b, c, false);
    // These are left edges; each cup is 0.24 wide, giving 0.08 to 0.32 and 0.68 to 0.92, mirrored
    // about the middle.
    for (double x : {0.08, 0.68}) {
        QPainterPath cup;
        cup.addRoundedRect(QRectF(at(b, x, 0.52), at(b, x + 0.24, 0.92)), b.width() * 0.06,
                           b.width() * 0.06);
        ink(p, cup, b, c, true);
    }
}

void leave(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath door;
    door.moveTo(at(b, 0.56, 0.08));
    door.lineTo(at(b, 0.14, 0.08));
    door.lineTo(at(b, 0.14, 0.92));
    door.lineTo(at(b, 0.56, 0.92));
    door.moveTo(at(b, 0.4, 0.5));
    door.lineTo(at(b, 0.92, 0.5));
    door.moveTo(at(b, 0.74, 0.32));
    door.lineTo(at(b, 0.92, 0.5));
    door.lineTo(at(b, 0.74, 0.68));
    // All the strokes share one path, so every rim is laid before any colour. Inking them one by
    // one would run the rim of a later stroke across an earlier light line.
    ink(p, door, b, c, false);
}

void gear(QPainter& p, const QRectF& b, const QColor& c)
{
    const QPointF o = b.center();
    const double r = b.width() * 0.46, inner = r * 0.74;
    QPainterPath g;
    // Sixteen equal sectors alternate between the outer and the inner radius, which makes eight
    // teeth with eight gaps.
    for (int i = 0; i < 16; ++i) {
        // Stepping back half a sector centres the first tooth on angle zero, from -11.25 to 11.25
        // degrees.
        const double a0 = i * PI / 8 - PI / 16, a1 = a0 + PI / 8;
        const double rr = (i % 2 == 0) ? r : inner;
        const QPointF p0 = o + QPointF(std::cos(a0), std::sin(a0)) * rr;
        const QPointF p1 = o + QPointF(std::cos(a1), std::sin(a1)) * rr;
        if (i == 0) g.moveTo(p0);
        else g.lineTo(p0);
        // The end of this sector and the start of the next share an angle but not a radius, so the
        // line joining them becomes the straight flank of a tooth.
        g.lineTo(p1);
    }
    g.closeSubpath();
    g.addEllipse(o, r * 0.34, r * 0.34);
    // The hub circle lies inside the outer outline, so points in it are enclosed twice and the
    // odd-even rule leaves them open as a hole.
    g.setFillRule(Qt::OddEvenFill);
    ink(p, g, b, c, true);
}

void music(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath beam;
    beam.moveTo(at(b, 0.34, 0.76));
    beam.lineTo(at(b, 0.34, 0.14));
    beam.lineTo(at(b, 0.86, 0.06));
    beam.lineTo(at(b, 0.86, 0.66));
    ink(p, beam, b, c, false);
    QPainterPath heads;
    // Each head reaches just past its stem, 0.22 + 0.13 = 0.35 against the stem at 0.34, and is
    // inked later so that it covers the stem's foot.
    heads.addEllipse(at(b, 0.22, 0.78), b.width() * 0.13, b.width() * 0.1);
    heads.addEllipse(at(b, 0.74, 0.68), b.width() * 0.13, b.width() * 0.1);
    ink(p, heads, b, c, true);
}

void speaker(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath body;
    body.moveTo(at(b, 0.08, 0.36));
    body.lineTo(at(b, 0.26, 0.36));
    body.lineTo(at(b, 0.5, 0.12));
    body.lineTo(at(b, 0.5, 0.88));
    body.lineTo(at(b, 0.26, 0.64));
    body.lineTo(at(b, 0.08, 0.64));
    body.closeSubpath();
    ink(p, body, b, c, true);
    QPainterPath arcs;
    // Moves to the start of the arc without drawing; arcTo alone would add a straight line from
    // the current point. Starting at -50 degrees and sweeping 100 opens the wave evenly to the
    // right.
    arcs.arcMoveTo(QRectF(at(b, 0.46, 0.3), at(b, 0.76, 0.7)), -50);
    arcs.arcTo(QRectF(at(b, 0.46, 0.3), at(b, 0.76, 0.7)), -50, 100);
    arcs.arcMoveTo(QRectF(at(b, 0.42, 0.12), at(b, 0.96, 0.88)), -50);
    arcs.arcTo(QRectF(at(b, 0.42, 0.12), at(b, 0.96, 0.88)), -50, 100);
    ink(p, arcs, b, c, false);
}

void fullscreen(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath s;
    // Each entry is a corner and the direction pointing inwards from it. The top right one runs
    // from (0.9, 0.38) to (0.9, 0.1) to (0.62, 0.1).
    for (auto [x, y, dx, dy] : {std::tuple{0.1, 0.1, 1, 1}, std::tuple{0.9, 0.1, -1, 1},
                                std::tuple{0.1, 0.9, 1, -1}, std::tuple{0.9, 0.9, -1, -1}}) {
        s.moveTo(at(b, x, y + dy * 0.28));
        s.lineTo(at(b, x, y));
        s.lineTo(at(b, x + dx * 0.28, y));
    }
    ink(p, s, b, c, false);
}

void home(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath h;
    h.moveTo(at(b, 0.06, 0.5));
    h.lineTo(at(b, 0.5, 0.1));
    h.lineTo(at(b, 0.94, 0.5));
    h.moveTo(at(b, 0.2, 0.42));
    h.lineTo(at(b, 0.2, 0.9));
    h.lineTo(at(b, 0.8, 0.9));
    h.lineTo(at(b, 0.8, 0.42));
    h.moveTo(at(b, 0.42, 0.9));
    h.lineTo(at(b, 0.42, 0.64));
    h.lineTo(at(b, 0.58, 0.64));
    h.lineTo(at(b, 0.58, 0.9));
    ink(p, h, b, c, false);
}

void flag(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath pole;
    pole.moveTo(at(b, 0.2, 0.94));
    pole.lineTo(at(b, 0.2, 0.06));
    ink(p, pole, b, c, false);
    QPainterPath cloth;
    cloth.moveTo(at(b, 0.2, 0.1));
    cloth.cubicTo(at(b, 0.45, 0.0), at(b, 0.6, 0.2), at(b, 0.88, 0.1));
    cloth.lineTo(at(b, 0.88, 0.52));
    // The lower edge repeats the upper wave 0.42 further down, in reverse, so the cloth keeps an
    // even height.
    cloth.cubicTo(at(b, 0.6, 0.62), at(b, 0.45, 0.42), at(b, 0.2, 0.52));
    cloth.closeSubpath();
    ink(p, cloth, b, c, true);
}

void hourglass(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath g;
    g.moveTo(at(b, 0.12, 0.06));
    g.lineTo(at(b, 0.88, 0.06));
    g.moveTo(at(b, 0.12, 0.94));
    g.lineTo(at(b, 0.88, 0.94));
    g.moveTo(at(b, 0.22, 0.08));
    g.cubicTo(at(b, 0.22, 0.36), at(b, 0.46, 0.42), at(b, 0.46, 0.5));
    g.cubicTo(at(b, 0.46, 0.58), at(b, 0.22, 0.64), at(b, 0.22, 0.92));
    g.moveTo(at(b, 0.78, 0.08));
    g.cubicTo(at(b, 0.78, 0.36), at(b, 0.54, 0.42), at(b, 0.54, 0.5));
    g.cubicTo(at(b, 0.54, 0.58), at(b, 0.78, 0.64), at(b, 0.78, 0.92));
    ink(p, g, b, c, false);
    QPainterPath sand;
    sand.moveTo(at(b, 0.3, 0.9));
    sand.lineTo(at(b, 0.5, 0.68));
    sand.lineTo(at(b, 0.7, 0.9));
    sand.closeSubpath();
    // The sand has no rim and bypasses ink, so its edges are smooth only if the caller's painter
    // already has antialiasing on.
    p.fillPath(sand, c);
}

void chat(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(at(b, 0.06, 0.1), at(b, 0.94, 0.7)), b.width() * 0.14,
                          b.width() * 0.14);
    QPainterPath tail;
    tail.moveTo(at(b, 0.26, 0.66));
    tail.lineTo(at(b, 0.2, 0.92));
    tail.lineTo(at(b, 0.48, 0.68));
    // Uniting the shapes removes the line between bubble and tail. The tail must start inside the
    // bubble, above its lower edge at 0.7, or the two would stay separate outlines.
    bubble = bubble.united(tail);
    ink(p, bubble, b, c, false);
    QPainterPath dots;
    for (double x : {0.3, 0.5, 0.7}) dots.addEllipse(at(b, x, 0.4), b.width() * 0.05, b.width() * 0.05);
    p.fillPath(dots, c);
}

void bars(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath s;
    for (double y : {0.2, 0.5, 0.8}) {
        s.moveTo(at(b, 0.12, y));
        s.lineTo(at(b, 0.88, y));
    }
    ink(p, s, b, c, false);
}

void bookmark(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath s;
    s.moveTo(at(b, 0.24, 0.06));
    s.lineTo(at(b, 0.76, 0.06));
    s.lineTo(at(b, 0.76, 0.94));
    s.lineTo(at(b, 0.5, 0.72));
    s.lineTo(at(b, 0.24, 0.94));
    s.closeSubpath();
    ink(p, s, b, c, false);
}

void close(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath s;
    s.moveTo(at(b, 0.18, 0.18));
    s.lineTo(at(b, 0.82, 0.82));
    s.moveTo(at(b, 0.82, 0.18));
    s.lineTo(at(b, 0.18, 0.82));
    ink(p, s, b, c, false);
}

void back(QPainter& p, const QRectF& b, const QColor& c)
{
    QPainterPath s;
    s.moveTo(at(b, 0.6, 0.14));
    s.lineTo(at(b, 0.24, 0.5));
    s.lineTo(at(b, 0.6, 0.86));
    // The shaft starts slightly inside the tip at 0.24, so its round end stays hidden in the joint
    // of the head.
    s.moveTo(at(b, 0.26, 0.5));
    s.lineTo(at(b, 0.86, 0.5));
    ink(p, s, b, c, false);
}

}  // namespace skin_art::icons
