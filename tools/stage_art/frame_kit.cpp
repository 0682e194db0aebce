/*
 * Builds frames, plates, ornaments and lettering as QPainterPath outlines from proportions of the
 * caller's geometry, then paints them in layers through ArtBrush and the caller's QPainter.
 * Nothing is kept between calls, so the order of paint calls alone decides what lies on top. The
 * two routines that return a path hand back the inner surface, so that a caller can clip to it or
 * place details on it. Some routines leave their pen and brush set on the painter, so code that
 * follows them must choose its own before drawing.
 */
#include "stage_art/frame_kit.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "platform/fonts.h"

namespace stage_art {

namespace {
// Used to turn the radians of std::atan2 into the degrees that QPainter::rotate takes.
constexpr double PI = std::numbers::pi;
}

// The size is truncated to whole pixels, so 135.9 gives 135. It must be at least 1, because QFont
// does not accept a pixel size of 0.
QFont FrameKit::title_font(double px)
{
    QFont f = platform::Fonts::title_font(int(px), QFont::Bold);
    // A pixel size keeps the lettering the same size in the picture whatever the DPI, which a
    // point size would not.
    f.setPixelSize(int(px));
    return f;
}

QPainterPath FrameKit::rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Paints from back to front: shadow, wood, outer gold, well, light, rim, corners. The border must
// stay under half the shorter side or no well is left. For an outer rect of 725 × 402 at (4, 4),
// border 26 and radius 24, the well is 673 × 350 at (30, 30) with a corner radius of 13.2.
QPainterPath FrameKit::framed_panel(QPainter& p, const QRectF& outer, std::uint32_t seed,
                                    double border, double radius)
{
    const QPainterPath shape = rounded(outer, radius);
    B::shadow(p, shape, QPointF(0, 10), 14, 0.6);
    B::wood(p, shape, seed, false, 0, 0.15);
    // The radius shrinks by nearly as much as the inset, which keeps this band's curve almost
    // parallel to the outer edge.
    B::gold_band(p, rounded(outer.adjusted(6, 6, -6, -6), radius - 5), 5, 1.8);
    const QRectF well = outer.adjusted(border, border, -border, -border);
    const QPainterPath well_path = rounded(well, radius * 0.55);
    B::plate(p, well_path, B::night(), 0.2, seed + 1);
    // The clip holds the three glows inside the well. It replaces any clip the caller had until
    // the restore, which also has to come before the corners, since they start out on the wood.
    p.save();
    p.setClipPath(well_path);
    // The centre lies 20 px above the well, so the light falls from the top edge downwards.
    B::glow(p, QPointF(well.center().x(), well.top() - 20), well.width() * 0.55,
            QColor(255, 170, 80, 46));
    B::glow(p, well.topLeft() + QPointF(60, 40), well.width() * 0.2, QColor(255, 150, 60, 36));
    B::glow(p, well.topRight() + QPointF(-60, 40), well.width() * 0.2, QColor(255, 150, 60, 36));
    p.restore();
    B::inner_shadow(p, well_path, 10, 0.8);
    B::gold_band(p, well_path, 4, 1.4);
    // Corner ornaments are anchored halfway across the border, and their size is 7 % of the
    // shorter side, so a long narrow frame doesn't get oversized curls.
    const double c = border * 0.5;
    const double s = std::min(outer.width(), outer.height()) * 0.07;
    corner(p, outer.topLeft() + QPointF(c, c), 1, 1, s);
    corner(p, outer.topRight() + QPointF(-c, c), -1, 1, s);
    corner(p, outer.bottomLeft() + QPointF(c, -c), 1, -1, s);
    corner(p, outer.bottomRight() + QPointF(-c, -c), -1, -1, s);
    return well_path;
}

// One set of offsets serves all four corners: sx and sy are multiplied into each of them, so 1 or
// -1 mirrors the figure. With sx -1, sy 1 and size 28 the large curl runs from 28 px left of c to
// 28 px below it. Other magnitudes would stretch the curls as well as turn them.
void FrameKit::corner(QPainter& p, QPointF c, double sx, double sy, double size)
{
    QPainterPath curl;
    curl.moveTo(c.x() + sx * size, c.y());
    curl.cubicTo(c.x() + sx * size * 0.5, c.y(), c.x(), c.y() + sy * size * 0.1, c.x(),
                 c.y() + sy * size);
    B::gold_band(p, curl, 3.2, 1.2);
    QPainterPath curl2;
    curl2.moveTo(c.x() + sx * size * 0.62, c.y() + sy * size * 0.22);
    curl2.cubicTo(c.x() + sx * size * 0.3, c.y() + sy * size * 0.2, c.x() + sx * size * 0.2,
                  c.y() + sy * size * 0.3, c.x() + sx * size * 0.22, c.y() + sy * size * 0.62);
    B::gold_band(p, curl2, 2.2, 1.0);
    B::gold_fill(p, B::diamond(c + QPointF(sx * size * 0.16, sy * size * 0.16), 6, 6), 1.2);
}

void FrameKit::title_plaque(QPainter& p, const QRectF& band, const B::Plate& colours,
                            std::uint32_t seed)
{
    const double cy = band.center().y();
    // The studs below are placed from this same length, so the two must change together. A band 60
    // px high gives 33, which puts each stud 7 px outside the band's end.
    const double tip = band.height() * 0.55;
    const QPainterPath plaque = B::pointed_plaque(band, tip);
    B::shadow(p, plaque, QPointF(0, 5), 6, 0.6);
    B::gold_fill(p, plaque, 2.0);
    // The dark shape is filled first and the coloured plate is cut from it, not from the plaque,
    // so a dark line remains between gold and lacquer.
    const QPainterPath inner = B::inset(plaque, 18);
    p.fillPath(inner, QColor(0x1a, 0x0e, 0x05));
    const QPainterPath plate = B::inset(inner, 5);
    B::plate(p, plate, colours, 0.9, seed);
    B::inner_shadow(p, plate, 5, 0.55);
    B::gold_fill(p, B::diamond(QPointF(band.left() - tip + 26, cy), 6, 9), 1.0);
    B::gold_fill(p, B::diamond(QPointF(band.right() + tip - 26, cy), 6, 9), 1.0);
}

// Each layer is inset from the one before, so the gold, the dark groove and the plate show as
// nested rings. For a 307 × 70 button the insets are 1.5, 6.3 and 2, 9.8 px a side, and the
// returned plate is 287.4 × 50.4.
QPainterPath FrameKit::button_plate(QPainter& p, const QRectF& r, const B::Plate& colours,
                                    std::uint32_t seed)
{
    // The radius follows the height up to about 82 px and stays at 18 beyond that; 70 px gives
    // 15.4.
    const double radius = std::min(18.0, r.height() * 0.22);
    const QRectF outer = r.adjusted(1.5, 1.5, -1.5, -1.5);
    B::shadow(p, rounded(outer, radius), QPointF(0, 4), 5, 0.55);
    B::gold_fill(p, rounded(outer, radius), 1.6);
    // The floor of 6 px keeps the gold frame visible on buttons lower than about 67 px.
    const double band = std::max(6.0, r.height() * 0.09);
    const QRectF groove = outer.adjusted(band, band, -band, -band);
    p.fillPath(rounded(groove, radius * 0.7), QColor(0x1a, 0x0e, 0x05));
    const QPainterPath plate = rounded(groove.adjusted(2, 2, -2, -2), radius * 0.6);
    B::plate(p, plate, colours, 1.0, seed);
    B::inner_shadow(p, plate, 3, 0.5);
    return plate;
}

// The fill is translucent, alpha 160 of 255, so the surface beneath shows through. Paint that
// surface first.
void FrameKit::recess(QPainter& p, const QRectF& r, double radius)
{
    const QPainterPath path = rounded(r, radius);
    p.fillPath(path, QColor(0x04, 0x07, 0x10, 160));
    B::inner_shadow(p, path, 8, 0.7);
    B::gold_line(p, path, 1.6);
}

void FrameKit::rule(QPainter& p, double x0, double x1, double y)
{
    // The ends use the gold's own colour at alpha 0, so the line fades out without shifting in
    // hue. From 60 to 673 the full strength and the large diamond fall at 366.5, and the small
    // diamonds at 332.5 and 400.5.
    QLinearGradient fade(QPointF(x0, 0), QPointF(x1, 0));
    fade.setColorAt(0.0, QColor(0xf2, 0xc6, 0x6d, 0));
    fade.setColorAt(0.5, QColor(0xf2, 0xc6, 0x6d, 190));
    fade.setColorAt(1.0, QColor(0xf2, 0xc6, 0x6d, 0));
    p.fillRect(QRectF(x0, y - 1.5, x1 - x0, 3), fade);
    B::gold_fill(p, B::diamond(QPointF((x0 + x1) / 2, y), 9, 9), 1.2);
    B::gold_fill(p, B::diamond(QPointF((x0 + x1) / 2 - 34, y), 4, 4), 0.9);
    B::gold_fill(p, B::diamond(QPointF((x0 + x1) / 2 + 34, y), 4, 4), 0.9);
}

// All points are shares of the box, so the crown stretches with it. The whole crown gets gems and
// balls on its tips, while the broken one returns before them.
void FrameKit::crown(QPainter& p, const QRectF& box, bool broken)
{
    const double w = box.width(), h = box.height();
    const double x = box.left(), y = box.top();
    QPainterPath c;
    c.moveTo(x + 0.08 * w, y + 0.78 * h);
    c.lineTo(x + 0.02 * w, y + 0.26 * h);
    c.lineTo(x + 0.27 * w, y + 0.52 * h);
    c.lineTo(x + 0.5 * w, y + 0.08 * h);
    c.lineTo(x + 0.73 * w, y + 0.52 * h);
    c.lineTo(x + 0.98 * w, y + 0.26 * h);
    c.lineTo(x + 0.92 * w, y + 0.78 * h);
    c.closeSubpath();
    QPainterPath base;
    // The base starts at 0.76 h, slightly above the body's lower edge at 0.78 h. That overlap lets
    // united() fuse both into one outline without a seam.
    base.addRoundedRect(QRectF(x + 0.06 * w, y + 0.76 * h, 0.88 * w, 0.18 * h), 0.05 * h,
                        0.05 * h);
    QPainterPath all = c.united(base);
    if (broken) {
        // A jagged crack splits the crown and lets its right half sag.
        QPainterPath cut;
        // The cut is the whole area right of the zigzag, carried 10 px past the box so that no
        // sliver of the crown escapes it. Subtracting it gives the left half and intersecting with
        // it gives the right, so both share exactly the same jagged edge.
        cut.moveTo(x + 0.5 * w, y - 10);
        cut.lineTo(x + 0.56 * w, y + 0.3 * h);
        cut.lineTo(x + 0.47 * w, y + 0.52 * h);
        cut.lineTo(x + 0.58 * w, y + 0.74 * h);
        cut.lineTo(x + 0.5 * w, y + h + 10);
        cut.lineTo(x + w + 10, y + h + 10);
        cut.lineTo(x + w + 10, y - 10);
        cut.closeSubpath();
        const QPainterPath left = all.subtracted(cut);
        QPainterPath right = all.intersected(cut);
        QTransform t;
        // The transforms apply to a point in reverse order: move the pivot to the origin, turn,
        // move back. The right half thus turns 14 degrees clockwise about a point near its foot,
        // and is then shifted outwards and down to open the gap.
        t.translate(x + 0.55 * w, y + 0.9 * h);
        t.rotate(14);
        t.translate(-(x + 0.55 * w), -(y + 0.9 * h));
        right = t.map(right).translated(0.05 * w, 0.05 * h);
        // One shadow for both halves, painted before either, so that neither half casts its shadow
        // on the other.
        B::shadow(p, left.united(right), QPointF(0, 4), 6, 0.5);
        B::gold_fill(p, left, 2.2);
        B::gold_fill(p, right, 2.2);
        return;
    }
    B::shadow(p, all, QPointF(0, 5), 7, 0.55);
    B::gold_fill(p, all, 2.4);
    const QColor gems[] = {QColor(0xc0, 0x1c, 0x2a), QColor(0x1d, 0x8a, 0x4a),
                           QColor(0x2a, 0x55, 0xc8)};
    // Centres fall at 0.28, 0.50 and 0.72 of the width, and 0.85 h is the middle of the base,
    // which spans 0.76 to 0.94. The gradient's centre is moved up and left for a highlight.
    for (int i = 0; i < 3; ++i) {
        const QPointF g(x + (0.28 + 0.22 * i) * w, y + 0.85 * h);
        QRadialGradient rg(g - QPointF(0.01 * w, 0.02 * h), 0.06 * w);
        rg.setColorAt(0, gems[i].lighter(190));
        rg.setColorAt(0.5, gems[i]);
        rg.setColorAt(1, gems[i].darker(220));
        p.setPen(QPen(QColor(0x1a, 0x0e, 0x05), 1.5));
        p.setBrush(rg);
        p.drawEllipse(g, 0.055 * w, 0.055 * h);
    }
    // These repeat the three peaks of the outline above, so a change to a peak has to be made here
    // too.
    for (const QPointF tip : {QPointF(0.02, 0.26), QPointF(0.5, 0.08), QPointF(0.98, 0.26)}) {
        const QPointF at(x + tip.x() * w, y + tip.y() * h - 0.03 * h);
        // Both sides and the radius come from the width, so the ball stays a circle in a box that
        // isn't square.
        B::gold_fill(p, rounded(QRectF(at - QPointF(0.05 * w, 0.05 * w), QSizeF(0.1 * w, 0.1 * w)),
                                0.05 * w),
                     1.6);
    }
}

// The sword is drawn lying along the x axis and the painter is moved and turned to fit, so every
// shape below needs only lengths and widths. A tip at (-400, -320) and pommel at (300, 330) give a
// length of about 955 and an angle of about 43 degrees.
void FrameKit::sword(QPainter& p, QPointF tip, QPointF pommel, double width, bool broken,
                     bool steel_dark)
{
    const QPointF d = pommel - tip;
    const double len = std::hypot(d.x(), d.y());
    const double angle = std::atan2(d.y(), d.x()) * 180 / PI;
    p.save();
    p.translate(tip);
    p.rotate(angle);
    // Along +x from the tip (0) to the pommel (len).
    const double guard = len * 0.72;
    // A broken blade loses the first 24 % of its length, about 229 px of 955. The pommel and guard
    // stay where an intact sword has them.
    const double blade_end = broken ? len * 0.24 : 0;
    QPainterPath blade;
    if (broken) {
        blade.moveTo(blade_end, -width * 0.42);
        blade.lineTo(blade_end + width * 0.5, -width * 0.1);
        blade.lineTo(blade_end - width * 0.2, width * 0.12);
        blade.lineTo(blade_end + width * 0.3, width * 0.42);
    } else {
        blade.moveTo(0, 0);
        blade.lineTo(width * 1.4, -width * 0.42);
        blade.lineTo(width * 1.4, width * 0.42);
        blade.lineTo(0, 0);
        blade.moveTo(width * 1.4, -width * 0.42);
    }
    QPainterPath body;
    // An intact outline tapers over the first 1.4 widths to a point at 0. A broken one starts at
    // the break and comes back to it through two uneven teeth.
    body.moveTo(broken ? blade_end : width * 1.4, -width * 0.42);
    body.lineTo(guard, -width * 0.5);
    body.lineTo(guard, width * 0.5);
    body.lineTo(broken ? blade_end + width * 0.3 : width * 1.4, width * 0.42);
    if (broken) {
        body.lineTo(blade_end - width * 0.2, width * 0.12);
        body.lineTo(blade_end + width * 0.5, -width * 0.1);
    } else {
        body.lineTo(0, 0);
    }
    body.closeSubpath();
    QLinearGradient steel(QPointF(0, -width * 0.5), QPointF(0, width * 0.5));
    const QColor hi = steel_dark ? QColor(0x9a, 0x9c, 0xa4) : QColor(0xf2, 0xf5, 0xfa);
    const QColor lo = steel_dark ? QColor(0x3a, 0x3c, 0x44) : QColor(0x7d, 0x86, 0x96);
    steel.setColorAt(0, hi);
    // The stops at 0.48 and 0.52 lie close together, so the light half turns dark almost at once,
    // and the blade seems to have a ridge along its middle.
    steel.setColorAt(0.48, hi.darker(115));
    steel.setColorAt(0.52, lo);
    steel.setColorAt(1, lo.darker(130));
    p.setPen(QPen(QColor(0x14, 0x10, 0x0c), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(steel);
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, steel_dark ? 40 : 110), 1.5));
    p.drawLine(QPointF((broken ? blade_end : width * 1.4) + 6, 0), QPointF(guard - 8, 0));
    // Guard, grip and pommel.
    QPainterPath g;
    g.addRoundedRect(QRectF(guard - width * 0.35, -width * 2.0, width * 0.7, width * 4.0),
                     width * 0.3, width * 0.3);
    B::gold_fill(p, g, 1.6);
    QPainterPath grip;
    // The grip ends 0.85 widths before the pommel's end and the knob begins at 1.1, so the knob,
    // painted later, hides the joint. The length must exceed about 4.3 widths for the grip to have
    // any size.
    grip.addRoundedRect(QRectF(guard + width * 0.35, -width * 0.32, len - guard - width * 1.2,
                               width * 0.64),
                        width * 0.2, width * 0.2);
    p.setPen(QPen(QColor(0x14, 0x0c, 0x06), 1.6));
    QLinearGradient leather(QPointF(0, -width * 0.32), QPointF(0, width * 0.32));
    leather.setColorAt(0, QColor(0x7a, 0x45, 0x22));
    leather.setColorAt(1, QColor(0x2e, 0x17, 0x0a));
    p.setBrush(leather);
    p.drawPath(grip);
    // Slanted lines for the wrapping, drawn with the grip's dark pen still set. A sword 144.4 long
    // and 10 wide gets six of them. The width must be above zero, because the step is a share of
    // it and the loop would not advance.
    for (double x = guard + width * 0.6; x < len - width * 1.0; x += width * 0.45)
        p.drawLine(QPointF(x, -width * 0.3), QPointF(x + width * 0.25, width * 0.3));
    QPainterPath knob;
    knob.addEllipse(QPointF(len - width * 0.55, 0), width * 0.55, width * 0.55);
    B::gold_fill(p, knob, 1.6);
    p.restore();
}

// side is 1 to bow the stem to the right and -1 to the left. It moves the curve's control point by
// 1.6 leaf lengths, and the stem itself bends half as far at its middle.
void FrameKit::laurel(QPainter& p, QPointF base, QPointF top, double leaf, int side)
{
    // A bending stem with paired leaves, gold.
    QPainterPath stem;
    const QPointF mid = (base + top) / 2 + QPointF(side * leaf * 1.6, 0);
    stem.moveTo(base);
    stem.quadTo(mid, top);
    B::gold_band(p, stem, leaf * 0.18, 1.0);
    const int n = 7;
    for (int i = 1; i <= n; ++i) {
        // Dividing by n + 1 keeps the pairs off both ends of the stem: t runs from 0.125 to 0.875.
        const double t = double(i) / (n + 1);
        // The same quadratic curve as quadTo draws, followed by its derivative, so each pair sits
        // on the stem and turns with it. Changing the stem means changing both formulas.
        const QPointF at = (1 - t) * (1 - t) * base + 2 * (1 - t) * t * mid + t * t * top;
        const QPointF tangent = 2 * (1 - t) * (mid - base) + 2 * t * (top - mid);
        const double a = std::atan2(tangent.y(), tangent.x()) * 180 / PI;
        // Leaves shrink towards the top: a leaf of 46 is drawn at about 44 px in the first pair
        // and 32 px in the last.
        const double s = leaf * (1.0 - 0.35 * t);
        for (int k = -1; k <= 1; k += 2) {
            p.save();
            p.translate(at);
            p.rotate(a + k * 38);
            QPainterPath l;
            l.moveTo(0, 0);
            l.quadTo(s * 0.5, -s * 0.32, s, 0);
            l.quadTo(s * 0.5, s * 0.32, 0, 0);
            B::gold_fill(p, l, 1.0);
            p.restore();
        }
    }
}

void FrameKit::shield(QPainter& p, const QRectF& r, const B::Plate& field, std::uint32_t seed,
                      bool cracked)
{
    QPainterPath s;
    const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
    s.moveTo(x, y + 0.08 * h);
    // The control point is above the rect, but the curve reaches only halfway to it, so the top
    // edge peaks at 0.02 h and stays inside.
    s.quadTo(x + 0.5 * w, y - 0.04 * h, x + w, y + 0.08 * h);
    s.lineTo(x + w, y + 0.5 * h);
    s.cubicTo(x + w, y + 0.8 * h, x + 0.62 * w, y + 0.93 * h, x + 0.5 * w, y + h);
    s.cubicTo(x + 0.38 * w, y + 0.93 * h, x, y + 0.8 * h, x, y + 0.5 * h);
    s.closeSubpath();
    B::shadow(p, s, QPointF(0, 8), 10, 0.6);
    B::wood(p, s, seed, true, 0, 0.25);
    QPainterPathStroker in;
    // The stroke is centred on the outline, so half of its width lies inside. A shield 380 px wide
    // gets a 60.8 px stroke and a wooden rim of 30.4 px once the stroke is subtracted.
    in.setWidth(w * 0.16);
    const QPainterPath field_path = s.subtracted(in.createStroke(s)).simplified();
    B::plate(p, field_path, field, 0.7, seed + 3);
    B::inner_shadow(p, field_path, 8, 0.6);
    B::gold_band(p, s, w * 0.035, 1.6);
    B::gold_band(p, field_path, w * 0.016, 1.0);
    // Painted last so that the crack runs across rim, gold and field alike, from just under the
    // top edge to near the point.
    if (cracked) {
        QPainterPath crack;
        crack.moveTo(x + 0.44 * w, y + 0.02 * h);
        crack.lineTo(x + 0.52 * w, y + 0.24 * h);
        crack.lineTo(x + 0.42 * w, y + 0.42 * h);
        crack.lineTo(x + 0.56 * w, y + 0.63 * h);
        crack.lineTo(x + 0.48 * w, y + 0.82 * h);
        crack.lineTo(x + 0.53 * w, y + 0.98 * h);
        p.setPen(QPen(QColor(0x0a, 0x05, 0x02), w * 0.03, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(crack);
        // A thin warm line close to the crack's right edge looks like light catching the broken
        // lip.
        p.setPen(QPen(QColor(0xff, 0x9a, 0x60, 70), w * 0.008));
        p.drawPath(crack.translated(w * 0.012, 0));
    }
}

void FrameKit::banner(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    // Half the height sets the reach of the tails. A ribbon 170 px high gives 85, so each tail
    // ends 127.5 px beyond the band and the caller must leave that much room at the sides.
    const double fold = r.height() * 0.5;
    // The tails behind the band, folded back and darker.
    for (int side = -1; side <= 1; side += 2) {
        const double x = side < 0 ? r.left() : r.right();
        QPainterPath tail;
        // The tail starts 0.6 folds inside the band's end. The band is painted afterwards and
        // covers that part, which makes the tail seem to pass behind it.
        tail.moveTo(x - side * fold * 0.6, r.top() + fold * 0.5);
        tail.lineTo(x + side * fold * 1.5, r.top() + fold * 0.5);
        tail.lineTo(x + side * fold * 0.9, r.center().y() + fold * 0.5);
        tail.lineTo(x + side * fold * 1.5, r.bottom() + fold * 0.5);
        tail.lineTo(x - side * fold * 0.6, r.bottom() + fold * 0.5);
        tail.closeSubpath();
        B::shadow(p, tail, QPointF(0, 5), 6, 0.5);
        B::plate(p, tail, B::Plate{bottom.darker(150), bottom.darker(260)}, 0.4, 77);
        p.setPen(QPen(QColor(0x1a, 0x0e, 0x05), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tail);
    }
    QPainterPath band;
    // Subtracting this bends both edges upwards. The curve reaches half of the control offset, so
    // a 170 px band rises 13.6 px at its middle, and anything centred on it has to allow for that.
    const double sag = r.height() * 0.16;
    band.moveTo(r.left(), r.top());
    band.quadTo(r.center().x(), r.top() - sag, r.right(), r.top());
    band.lineTo(r.right(), r.bottom());
    band.quadTo(r.center().x(), r.bottom() - sag, r.left(), r.bottom());
    band.closeSubpath();
    B::shadow(p, band, QPointF(0, 6), 8, 0.6);
    B::plate(p, band, B::Plate{top, bottom}, 0.9, 78);
    QPainterPath edge_top;
    edge_top.moveTo(r.left() + 6, r.top() + 8);
    // The control point moves down by the same 8 px as the ends, so the gold line keeps parallel
    // to the edge.
    edge_top.quadTo(r.center().x(), r.top() - sag + 8, r.right() - 6, r.top() + 8);
    QPainterPath edge_bottom;
    edge_bottom.moveTo(r.left() + 6, r.bottom() - 8);
    edge_bottom.quadTo(r.center().x(), r.bottom() - sag - 8, r.right() - 6, r.bottom() - 8);
    B::gold_line(p, edge_top, 2.4);
    B::gold_line(p, edge_bottom, 2.4);
    p.setPen(QPen(QColor(0x1a, 0x0e, 0x05), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(band);
}

// The text is turned into a path so that one shape can be stroked, filled with a gradient and used
// as a clip. The layers must keep this order, since each covers part of the one before.
void FrameKit::lettering(QPainter& p, const QString& text, const QFont& font, QPointF baseline,
                         const QColor& light, const QColor& deep, double outline,
                         const QColor& glow)
{
    const QPainterPath path = B::text_path(text, font, baseline);
    const QRectF b = path.boundingRect();
    // The default QColor() is invalid, which means no glow.
    if (glow.isValid()) B::glow(p, b.center(), b.width() * 0.62, glow);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A deep drop, the dark outline, then the graded face with a bright upper edge.
    p.setPen(QPen(QColor(0, 0, 0, 150), outline * 2.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(0, outline * 0.9));
    // The pen is twice the outline because half of the stroke falls inside the letters and the
    // face covers it. An outline of 5 leaves 5 px showing.
    p.setPen(QPen(QColor(0x1a, 0x0e, 0x05), outline * 2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(path);
    QLinearGradient g(QPointF(0, b.top()), QPointF(0, b.bottom()));
    g.setColorAt(0.0, light.lighter(125));
    g.setColorAt(0.45, light);
    g.setColorAt(0.55, deep.lighter(120));
    g.setColorAt(1.0, deep);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    // The clip confines the last stroke to the letters. Shifted down by half the outline, it shows
    // just under the upper edges, while along the lower ones it falls outside and is cut away.
    p.setClipPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 90), outline * 0.7));
    p.drawPath(path.translated(0, outline * 0.5));
    p.restore();
}

void FrameKit::icon_door(QPainter& p, QPointF c, double size)
{
    QPainterPath door;
    const QRectF r(c.x() - size * 0.32, c.y() - size * 0.5, size * 0.64, size);
    door.moveTo(r.left(), r.bottom());
    door.lineTo(r.left(), r.top() + r.width() * 0.5);
    // Qt counts angles anticlockwise from three o'clock, so starting at 180 and sweeping -180 goes
    // from the left side over the top to the right. The square box makes the arch a true half
    // circle.
    door.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    door.lineTo(r.right(), r.bottom());
    door.closeSubpath();
    B::gold_fill(p, door, 1.6);
    QPainterPath inner;
    // Inset at the sides and top but not at the bottom, so the opening reaches the floor.
    const QRectF ir = r.adjusted(size * 0.1, size * 0.1, -size * 0.1, 0);
    inner.moveTo(ir.left(), ir.bottom());
    inner.lineTo(ir.left(), ir.top() + ir.width() * 0.5);
    inner.arcTo(QRectF(ir.left(), ir.top(), ir.width(), ir.width()), 180, -180);
    inner.lineTo(ir.right(), ir.bottom());
    inner.closeSubpath();
    p.fillPath(inner, QColor(0x2a, 0x0a, 0x0c));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xc6, 0x6d));
    p.drawEllipse(QPointF(ir.right() - size * 0.1, ir.center().y() + size * 0.1), size * 0.05,
                  size * 0.05);
}

void FrameKit::icon_shield(QPainter& p, QPointF c, double size)
{
    QPainterPath s;
    const double w = size * 0.78, h = size;
    const double x = c.x() - w / 2, y = c.y() - h / 2;
    s.moveTo(x, y + 0.1 * h);
    s.lineTo(x + 0.5 * w, y);
    s.lineTo(x + w, y + 0.1 * h);
    s.lineTo(x + w, y + 0.5 * h);
    s.cubicTo(x + w, y + 0.78 * h, x + 0.6 * w, y + 0.92 * h, x + 0.5 * w, y + h);
    s.cubicTo(x + 0.4 * w, y + 0.92 * h, x, y + 0.78 * h, x, y + 0.5 * h);
    s.closeSubpath();
    B::gold_fill(p, s, 1.6);
    // The tick is an open path, stroked without a brush so that the corner between its arms isn't
    // filled.
    QPainterPath check;
    check.moveTo(x + 0.25 * w, y + 0.5 * h);
    check.lineTo(x + 0.44 * w, y + 0.68 * h);
    check.lineTo(x + 0.76 * w, y + 0.32 * h);
    p.setPen(QPen(QColor(0x0d, 0x2a, 0x17), size * 0.12, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
}

}  // namespace stage_art
