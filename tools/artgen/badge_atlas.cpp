/*
 * Paints eleven league badges into one transparent sheet, each in its own rectangle. look turns a
 * league number into a set of colours and switches, and paint_badge reads them to size the shield
 * and stack the layers: rays, wings, laurel, shield, emblem, gem, crown and stars. Nearly all
 * metal parts go through metal_fill, which gives them the same outline, sheen and bevel. Sizes are
 * fractions of the rectangle or multiples of a unit, a 250th of its width, so a badge scales with
 * its rectangle. Later layers hide the roots of earlier ones, which makes the order part of the
 * design.
 */
#include "artgen/badge_atlas.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "artgen/gilding.h"
#include "artgen/piece_shapes.h"
#include "artgen/wood_grain.h"

namespace artgen {

namespace {

// light, mid and dark are the stops of the sheen in metal_brush; outline is the near-black edge
// that metal_fill lays underneath.
struct Metal {
    QColor light, mid, dark, outline;
};

// The recipe for one badge. The switches are independent apart from a few ties: wood also selects
// the rounded shield top, big_crown only resizes and needs crown set as well, and wing_metal is
// read only when own_wings is true.
struct Look {
    Metal metal;
    QColor field_top, field_bottom;
    char emblem = 'P';
    bool wood = false, rivets = false, laurel = false, crown = false, wings = false, rays = false,
         gem = false, big_crown = false, pointed = false;
    // Stays an invalid QColor when a league sets none, which paint_badge tests to pick a red jewel
    // for the crown.
    QColor gem_colour;
    Metal emblem_metal;
    Metal wing_metal;
    bool own_wings = false;
};

// Wood badges use just light and outline from this set, for the inner line and the dark edges,
// because the rim itself is painted as grain.
const Metal WOOD_RIM{QColor("#a07048"), QColor("#6a4024"), QColor("#3a2010"), QColor("#140a04")};
const Metal IRON{QColor("#d6dade"), QColor("#8a9098"), QColor("#3c4248"), QColor("#0e1012")};
const Metal BRONZE{QColor("#f6c890"), QColor("#c47e40"), QColor("#6a3a16"), QColor("#1e0e04")};
const Metal SILVER{QColor("#ffffff"), QColor("#c4ccd6"), QColor("#66707e"), QColor("#141820")};
const Metal GOLD{QColor("#fff0b8"), QColor("#f2c66d"), QColor("#9a681c"), QColor("#1e1004")};
const Metal PLATINUM{QColor("#ffffff"), QColor("#cfe6ec"), QColor("#6f95a3"), QColor("#0e1a20")};
const Metal EMERALD_GOLD{QColor("#fff4c0"), QColor("#e8c060"), QColor("#8a6a18"),
                         QColor("#0e1a10")};
const Metal ICE{QColor("#ffffff"), QColor("#bfe4ff"), QColor("#4f82b8"), QColor("#081428")};
const Metal AMETHYST_GOLD{QColor("#fff0c8"), QColor("#e6c074"), QColor("#8a6020"),
                          QColor("#160a1e")};
const Metal CRIMSON_GOLD{QColor("#fff2b0"), QColor("#f4c458"), QColor("#a0601a"),
                         QColor("#1e0606")};
const Metal RADIANT{QColor("#fffbe0"), QColor("#ffd476"), QColor("#c07a1e"), QColor("#0a1020")};

// Fills in what all leagues share and leaves the switches off. emblem_metal is still unset here,
// so each case in look has to assign it.
Look base(const Metal& metal, const QColor& top, const QColor& bottom, char emblem)
{
    Look l;
    l.metal = metal;
    l.field_top = top;
    l.field_bottom = bottom;
    l.emblem = emblem;
    return l;
}

Look look(int league)
{
    Look l;
    switch (league) {
        case 0:
            l = base(WOOD_RIM, QColor("#2c4a30"), QColor("#17281a"), 'P');
            l.wood = true;
            l.emblem_metal = {QColor("#fff6dc"), QColor("#f1e6c8"), QColor("#a8946a"),
                              QColor("#1a1006")};
            break;
        case 1:
            l = base(IRON, QColor("#3a4450"), QColor("#1a2028"), 'P');
            l.rivets = true;
            l.emblem_metal = IRON;
            break;
        case 2:
            l = base(BRONZE, QColor("#5a2418"), QColor("#2a0e08"), 'N');
            l.rivets = true;
            l.laurel = true;
            l.emblem_metal = BRONZE;
            break;
        case 3:
            l = base(SILVER, QColor("#25406e"), QColor("#0f1c36"), 'N');
            l.laurel = true;
            l.emblem_metal = SILVER;
            break;
        case 4:
            l = base(GOLD, QColor("#22386a"), QColor("#0d1630"), 'B');
            l.laurel = true;
            l.crown = true;
            l.emblem_metal = GOLD;
            break;
        case 5:
            l = base(PLATINUM, QColor("#1f4a5a"), QColor("#0a1e28"), 'B');
            l.wings = true;
            l.pointed = true;
            l.gem = true;
            l.gem_colour = QColor("#a5dbe7");
            l.emblem_metal = PLATINUM;
            break;
        case 6:
            l = base(EMERALD_GOLD, QColor("#1c6a48"), QColor("#0a2a1c"), 'R');
            l.wings = true;
            l.gem = true;
            l.laurel = true;
            l.gem_colour = QColor("#3ee08f");
            l.emblem_metal = EMERALD_GOLD;
            break;
        case 7:
            l = base(ICE, QColor("#1e4a8a"), QColor("#0a1a3a"), 'Q');
            l.wings = true;
            l.gem = true;
            l.pointed = true;
            l.gem_colour = QColor("#bff4ff");
            l.emblem_metal = ICE;
            break;
        case 8:
            l = base(AMETHYST_GOLD, QColor("#4a2a72"), QColor("#1c0e30"), 'K');
            l.wings = true;
            l.crown = true;
            l.gem = true;
            l.gem_colour = QColor("#c48cf0");
            l.emblem_metal = AMETHYST_GOLD;
            break;
        case 9:
            l = base(CRIMSON_GOLD, QColor("#7a1a2a"), QColor("#2e060e"), 'K');
            l.wings = true;
            l.crown = true;
            l.big_crown = true;
            l.rays = true;
            l.gem = true;
            l.laurel = true;
            l.gem_colour = QColor("#ff5a6a");
            l.emblem_metal = CRIMSON_GOLD;
            break;
        // Takes league 10 and any number outside 0 to 9. paint_badge also compares the raw number
        // for feathers, gem size, crown points and stars, so a new league needs those tests
        // checked too.
        default:
            l = base(RADIANT, QColor("#1d4f96"), QColor("#0a1838"), 'K');
            l.wings = true;
            l.crown = true;
            l.big_crown = true;
            l.rays = true;
            l.gem = true;
            l.laurel = true;
            l.pointed = true;
            l.gem_colour = QColor("#7fd8ff");
            l.emblem_metal = RADIANT;
            l.own_wings = true;
            l.wing_metal = {QColor("#ffffff"), QColor("#cfe8ff"), QColor("#5a8ad0"),
                            QColor("#0a1020")};
            break;
    }
    return l;
}

QBrush metal_brush(const Metal& m, const QRectF& r)
{
    // The gradient spans the given bounds and leans slightly, ending 30 percent across at the
    // bottom. Since each part passes its own bounds, even a small rivet shows the full run from
    // light to dark.
    QLinearGradient g(r.topLeft(), QPointF(r.right() * 0.3 + r.left() * 0.7, r.bottom()));
    g.setColorAt(0.0, m.light);
    g.setColorAt(0.3, m.mid);
    // A second, weaker highlight between two mid stops makes the surface look polished rather than
    // evenly shaded.
    g.setColorAt(0.55, Gilding::mix(m.mid, m.light, 0.45));
    g.setColorAt(0.75, m.mid);
    g.setColorAt(1.0, m.dark);
    return QBrush(g);
}

void metal_fill(QPainter& p, const QPainterPath& path, const Metal& m, double outline)
{
    // A stroke straddles the path, so the pen is twice the wanted width and the fill drawn next
    // covers the inner half. An outline of 3 is stroked at 6 and shows 3 outside the shape.
    p.setPen(QPen(m.outline, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(m.outline);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(metal_brush(m, path.boundingRect()));
    p.drawPath(path);
    // The bevel is made by subtraction: the shape minus a copy moved down and right leaves a
    // bright sliver on the upper edges, and minus a copy moved up a dark one on the lower edges.
    // The minimum of 1 keeps both visible on small parts.
    const double d = std::max(1.0, outline);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawPath(path.subtracted(path.translated(d * 0.5, d)));
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(path.subtracted(path.translated(-d * 0.4, -d)));
}

// Heater shield: straight top with a notch, sides curving to a point.
QPainterPath shield(const QRectF& r, bool rounded_top, bool pointed_top)
{
    QPainterPath s;
    // The rounded top wins if both flags are set. All three tops stay inside r: the round one
    // peaks 2.5 percent of the height below its edge, the pointed one touches it in the middle,
    // and the plain one dips 4 percent there, half as far as its control point.
    const double x0 = r.left(), x1 = r.right(), y0 = r.top(), y1 = r.bottom();
    const double cx = r.center().x();
    if (rounded_top) {
        s.moveTo(x0, y0 + r.height() * 0.22);
        s.cubicTo(x0, y0 - r.height() * 0.04, x1, y0 - r.height() * 0.04, x1,
                  y0 + r.height() * 0.22);
    } else if (pointed_top) {
        s.moveTo(x0, y0 + r.height() * 0.08);
        s.quadTo(cx - r.width() * 0.2, y0 + r.height() * 0.1, cx, y0);
        s.quadTo(cx + r.width() * 0.2, y0 + r.height() * 0.1, x1, y0 + r.height() * 0.08);
    } else {
        s.moveTo(x0, y0);
        s.quadTo(cx, y0 + r.height() * 0.08, x1, y0);
    }
    s.lineTo(x1, y0 + r.height() * 0.5);
    s.cubicTo(x1, y0 + r.height() * 0.78, cx + r.width() * 0.2, y1 - r.height() * 0.08, cx, y1);
    s.cubicTo(cx - r.width() * 0.2, y1 - r.height() * 0.08, x0, y0 + r.height() * 0.78, x0,
              y0 + r.height() * 0.5);
    s.closeSubpath();
    return s;
}

QPainterPath scaled_about(const QPainterPath& path, QPointF c, double k)
{
    QTransform t;
    // Qt applies these calls to a point in reverse: move c to the origin, scale, move back. So c
    // stays put, and with k 0.78 a point 100 to its right ends up 78 to its right.
    t.translate(c.x(), c.y());
    t.scale(k, k);
    t.translate(-c.x(), -c.y());
    return t.map(path);
}

void laurel(QPainter& p, const QRectF& s, const Metal& m, double unit)
{
    // Two sprays of leaves hugging the shield's lower flanks, tips pointing up.
    const QPointF c(s.center().x(), s.center().y() + s.height() * 0.02);
    const double rx = s.width() * 0.58;
    const double ry = s.height() * 0.54;
    for (int side : {-1, 1}) {
        for (int i = 0; i < 6; ++i) {
            // Leaves sit on an ellipse from -4 to 58.5 degrees. With y pointing down, that runs
            // from just above the centre to well down the flank.
            const double a = (-4.0 + i * 12.5) * std::numbers::pi / 180.0;
            const QPointF q(c.x() + side * std::cos(a) * rx, c.y() + std::sin(a) * ry);
            // The ellipse's tangent, signed so it points up the flank; multiplying by side mirrors
            // it for the other spray.
            const double tx = side * std::sin(a) * rx;
            const double ty = -std::cos(a) * ry;
            // Leaves are drawn along the x axis and turned to the tangent, then tilted by 18 or
            // -10 degrees in turn so the spray looks ruffled. side flips the tilt to keep both
            // halves symmetrical.
            const double ang =
                std::atan2(ty, tx) * 180.0 / std::numbers::pi + side * (i % 2 ? 18.0 : -10.0);
            QPainterPath leaf;
            leaf.moveTo(0, 0);
            leaf.cubicTo(unit * 6, -unit * 11, unit * 22, -unit * 10, unit * 32, 0);
            leaf.cubicTo(unit * 22, unit * 10, unit * 6, unit * 11, 0, 0);
            QTransform t;
            t.translate(q.x(), q.y());
            t.rotate(ang);
            metal_fill(p, t.map(leaf), m, unit * 1.2);
        }
    }
}

void wings(QPainter& p, const QRectF& s, const QRectF& r, const Metal& m, double unit, int feathers)
{
    // Each wing: long flight feathers fanning up and out from behind the shield, then a row
    // of short rounded coverts over their roots.
    const double reach = r.width() * 0.5 - s.width() * 0.22;
    for (int side : {-1, 1}) {
        const QPointF root(s.center().x() + side * s.width() * 0.28, s.top() + s.height() * 0.36);
        const auto feather = [&](double len, double width, double ang_deg) {
            QPainterPath f;
            f.moveTo(0, -width * 0.5);
            f.cubicTo(len * 0.45, -width * 0.75, len * 0.85, -width * 0.6, len, -width * 0.1);
            f.quadTo(len * 1.02, width * 0.25, len * 0.9, width * 0.4);
            f.cubicTo(len * 0.6, width * 0.65, len * 0.3, width * 0.6, 0, width * 0.5);
            f.closeSubpath();
            QTransform t;
            t.translate(root.x(), root.y());
            // The flip acts after the turn and before the move to the root, so the same angles
            // serve both wings and the left one is an exact mirror.
            if (side < 0) t.scale(-1, 1);
            t.rotate(ang_deg);
            metal_fill(p, t.map(f), m, unit * 1.3);
            // The quill.
            p.setPen(QPen(Gilding::mix(m.dark, m.outline, 0.3), unit * 1.1));
            p.drawLine(t.map(QPointF(len * 0.12, 0)), t.map(QPointF(len * 0.82, -width * 0.12)));
            p.setPen(Qt::NoPen);
        };
        // Painted from the lowest, shortest feather to the top one, so each overlaps the one
        // below. Angles run from 24 degrees, pointing down, to -38, pointing up, while length
        // grows from 0.58 of reach to the whole. The max avoids dividing by zero for a single
        // feather.
        for (int i = feathers - 1; i >= 0; --i) {
            const double k = static_cast<double>(i) / std::max(1, feathers - 1);
            feather(reach * (1.0 - 0.42 * k), unit * 22, -38.0 + 62.0 * k);
        }
        // These come last to cover the roots of the long feathers, at 32, 6 and -20 degrees.
        for (int i = 2; i >= 0; --i) feather(reach * 0.42, unit * 24, -20.0 + 26.0 * i);
    }
}

void crown(QPainter& p, QPointF base, double w, double h, const Metal& m, const QColor& jewel,
           double unit, int points)
{
    QPainterPath c;
    c.moveTo(base.x() - w / 2, base.y());
    // Needs at least two points, or this divides by zero. An odd number gives a true middle point,
    // the one that rises to full height; the badges use 3 or 5.
    const double step = w / (points - 1);
    for (int i = 0; i < points; ++i) {
        const double x = base.x() - w / 2 + i * step;
        const double tip = (i == points / 2) ? h : h * 0.78;
        c.lineTo(x, base.y() - tip);
        // The valley lies midway to the next tip, and the last point has none because the outline
        // drops straight to the base.
        if (i + 1 < points) c.lineTo(x + step / 2, base.y() - h * 0.38);
    }
    c.lineTo(base.x() + w / 2, base.y());
    c.closeSubpath();
    QPainterPath band;
    band.addRoundedRect(
        QRectF(base.x() - w / 2 - unit * 2, base.y() - h * 0.2, w + unit * 4, h * 0.28), unit * 3,
        unit * 3);
    // Band and spikes are joined first so that a single outline runs around both, with no seam
    // where they meet.
    metal_fill(p, c.united(band), m, unit * 1.5);
    for (int i = 0; i < points; ++i) {
        const double x = base.x() - w / 2 + i * step;
        // Repeats the tip height from the outline loop above; the two must change together or the
        // balls come off their points.
        const double tip = (i == points / 2) ? h : h * 0.78;
        QPainterPath ball;
        ball.addEllipse(QPointF(x, base.y() - tip), unit * 5.5, unit * 5.5);
        metal_fill(p, ball, m, unit * 1.2);
    }
    QPainterPath gem;
    gem.addEllipse(QPointF(base.x(), base.y() - h * 0.06), unit * 6, unit * 5);
    p.setPen(QPen(m.outline, unit * 1.5));
    // The bright centre is moved up and left of the stone's middle, which makes the jewel look
    // round and lit from that side.
    QRadialGradient g(QPointF(base.x() - unit * 2, base.y() - h * 0.06 - unit * 2), unit * 7);
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.4, jewel);
    g.setColorAt(1.0, Gilding::mix(jewel, QColor(0, 0, 0), 0.6));
    p.setBrush(g);
    p.drawPath(gem);
}

void gem(QPainter& p, QPointF c, double r, const QColor& colour, const Metal& m, double unit)
{
    QPainterPath setting;
    setting.addEllipse(c, r * 1.35, r * 1.35);
    metal_fill(p, setting, m, unit * 1.3);
    QPainterPath stone;
    stone.moveTo(c.x(), c.y() - r);
    stone.lineTo(c.x() + r, c.y());
    stone.lineTo(c.x(), c.y() + r);
    stone.lineTo(c.x() - r, c.y());
    stone.closeSubpath();
    QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.35, colour);
    g.setColorAt(1.0, Gilding::mix(colour, QColor(0, 0, 0), 0.65));
    p.setPen(QPen(m.outline, unit * 1.2));
    p.setBrush(g);
    p.drawPath(stone);
    p.setPen(QPen(QColor(255, 255, 255, 170), unit * 0.8));
    // A glint parallel to the upper left edge, halfway between it and the centre.
    p.drawLine(c + QPointF(-r * 0.5, 0), c + QPointF(0, -r * 0.5));
}

}  // namespace

void BadgeAtlas::paint_badge(QPainter& p, int league, const QRectF& r)
{
    const Look l = look(league);
    const double unit = r.width() / 250.0;
    p.save();
    // Confines the badge to its own rectangle so that nothing spills into a neighbour on the
    // sheet. The restore at the end lifts it.
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing);

    // Shield geometry: narrower when wings need the sides, lower when a crown needs the top.
    const double sw = r.width() * (l.wings ? 0.56 : 0.84);
    // The space kept free matches the crown painted later: a big crown is 0.22 of the height in a
    // gap of 0.26, a small one 0.16 in 0.2. A crown outranks a gem because it needs more room.
    const double top = r.top() + r.height() * (l.big_crown ? 0.26
                                               : l.crown   ? 0.2
                                               : l.gem     ? 0.08
                                                           : 0.04);
    const double bottom = r.bottom() - r.height() * (l.laurel ? 0.05 : 0.03);
    const QRectF s(r.center().x() - sw / 2, top, sw, bottom - top);

    // 1. Rays behind everything.
    if (l.rays) {
        // Rays fade out before the region's edge, so the cut never shows a hard border.
        const QPointF c(s.center().x(), s.top() + s.height() * 0.38);
        const double room =
            std::min({c.x() - r.left(), r.right() - c.x(), c.y() - r.top(), r.bottom() - c.y()});
        for (int i = 0; i < 24; ++i) {
            const double a = i * std::numbers::pi * 2 / 24;
            // Every other ray is shorter. The gradient below uses this same length as its radius,
            // so each ray is fully clear at its own tip.
            const double len = room * (i % 2 ? 0.8 : 1.0);
            QPainterPath ray;
            ray.moveTo(c);
            ray.lineTo(c + QPointF(std::cos(a - 0.07) * len, std::sin(a - 0.07) * len));
            ray.lineTo(c + QPointF(std::cos(a + 0.07) * len, std::sin(a + 0.07) * len));
            ray.closeSubpath();
            QRadialGradient g(c, len);
            g.setColorAt(0.0, QColor(255, 214, 120, 200));
            g.setColorAt(0.6, QColor(255, 190, 80, 90));
            g.setColorAt(1.0, QColor(255, 170, 60, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(ray);
        }
        QRadialGradient halo(c, room);
        halo.setColorAt(0.0, QColor(255, 220, 140, 120));
        halo.setColorAt(1.0, QColor(255, 200, 100, 0));
        p.setBrush(halo);
        p.drawEllipse(c, room, room);
    }
    // 2. Wings and laurels behind the shield.
    if (l.wings)
        wings(p, s, r, l.own_wings ? l.wing_metal : l.metal, unit,
              league >= 9   ? 6
              : league >= 7 ? 5
                            : 4);
    // Over the wings but under the shield, which hides the inner ends of the leaves.
    if (l.laurel) laurel(p, s, l.metal, unit);

    // 3. The shield: rim, enamel field, inner line.
    const QPainterPath outer = shield(s, l.wood, l.pointed);
    if (l.wood) {
        // The grain is 2 pixels larger each way because the shield's size is rounded to whole
        // pixels, and a smaller image could leave a bare strip at the edge.
        const QImage grain =
            WoodGrain(900 + league, 9.0)
                .paint(s.size().toSize() + QSize(2, 2),
                       {QColor("#b07a48"), QColor("#7a4a26"), QColor("#4a2a12")}, {}, 0.8);
        p.setPen(QPen(l.metal.outline, unit * 6));
        p.setBrush(l.metal.outline);
        p.drawPath(outer);
        p.save();
        // Intersecting keeps the badge's own clip in force; the default operation would replace
        // it.
        p.setClipPath(outer, Qt::IntersectClip);
        p.drawImage(s.topLeft(), grain);
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 200, 60));
        p.drawPath(outer.subtracted(outer.translated(0, unit * 4)));
    } else {
        metal_fill(p, outer, l.metal, unit * 3);
    }
    // Slightly above the middle, so scaling about it leaves a little more rim below than above: at
    // 0.78 about 11.4 percent of the height against 10.6.
    const QPointF sc = s.center() + QPointF(0, -s.height() * 0.02);
    const QPainterPath field = scaled_about(outer, sc, 0.78);
    QLinearGradient enamel(0, s.top(), 0, s.bottom());
    enamel.setColorAt(0.0, l.field_top);
    enamel.setColorAt(1.0, l.field_bottom);
    p.setPen(QPen(l.metal.outline, unit * 2.5));
    p.setBrush(enamel);
    p.drawPath(field);
    QRadialGradient shine(QPointF(sc.x() - s.width() * 0.15, s.top() + s.height() * 0.25),
                          s.width() * 0.6);
    shine.setColorAt(0.0, QColor(255, 255, 255, 50));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(field);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gilding::mix(l.metal.light, QColor(255, 255, 255), 0.3), unit * 1.5));
    p.drawPath(scaled_about(outer, sc, 0.72));
    if (l.rivets) {
        for (int i = 0; i < 10; ++i) {
            // The half step spaces the rivets evenly around the closed outline and keeps them off
            // its start point: 0.05, 0.15 and so on to 0.95.
            const QPointF q = outer.pointAtPercent((i + 0.5) / 10.0);
            // 0.89 is midway between the outer edge at 1.0 and the field's edge at 0.78, so the
            // rivets sit in the middle of the rim.
            const QPointF in = sc + (q - sc) * 0.89;
            QPainterPath rv;
            rv.addEllipse(in, unit * 5, unit * 5);
            metal_fill(p, rv, l.metal, unit * 1.0);
        }
    }

    // 4. The emblem: a chess piece in the league's metal.
    {
        const PieceShape ps = PieceShapes::shape(l.emblem);
        const QSizeF box = PieceShapes::box(l.emblem);
        const double eh = s.height() * 0.5;
        // Scales by height alone, so the emblem takes half the shield's height whichever piece it
        // is and its width follows in proportion.
        const double k = eh / box.height();
        QTransform t;
        t.translate(sc.x() - box.width() * k / 2, sc.y() - eh * 0.52);
        t.scale(k, k);
        const QPainterPath em = t.map(ps.silhouette);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPath(em.translated(unit * 3, unit * 4));
        metal_fill(p, em, l.emblem_metal, unit * 2.2);
    }
    // 5. Gem at the shield's top, crown above it.
    if (l.gem)
        gem(p, QPointF(s.center().x(), s.top() + s.height() * 0.075),
            unit * (league >= 7 ? 15 : 12), l.gem_colour, l.metal, unit);
    // Painted after the gem, so the crown's band lies on top where the two touch. League 4 has a
    // crown but no gem colour and takes the red fallback.
    if (l.crown) {
        const double cw = s.width() * (l.big_crown ? 0.9 : 0.7);
        const double chh = r.height() * (l.big_crown ? 0.22 : 0.16);
        crown(p, QPointF(s.center().x(), s.top() + unit * 2), cw, chh, l.metal,
              l.gem_colour.isValid() ? l.gem_colour : QColor("#d04050"), unit, league >= 9 ? 5 : 3);
    }
    // 6. Challenger: little stars around the crest.
    if (league == 10) {
        for (int i = 0; i < 6; ++i) {
            // Six stars from -160 to -20 degrees, an arc symmetrical about straight up, since
            // negative angles point upwards here.
            const double a = (-160 + i * 28) * std::numbers::pi / 180.0;
            const QPointF c(s.center().x() + std::cos(a) * r.width() * 0.44,
                            s.top() + s.height() * 0.2 + std::sin(a) * r.height() * 0.3);
            QPainterPath star;
            for (int k = 0; k < 8; ++k) {
                const double rr = (k % 2 ? 3.0 : 9.0) * unit;
                const double aa = k * std::numbers::pi / 4;
                const QPointF q = c + QPointF(std::cos(aa) * rr, std::sin(aa) * rr);
                k == 0 ? star.moveTo(q) : star.lineTo(q);
            }
            star.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 220));
            p.drawPath(star);
        }
    }
    p.restore();
}

QImage BadgeAtlas::paint()
{
    QImage img(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels, and the badges leave much of the sheet unpainted, so it
    // has to be cleared first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    // The league number is the index into RECTS, so the order of the rectangles is the order of
    // the leagues in look.
    for (int i = 0; i < 11; ++i) paint_badge(p, i, QRectF(RECTS[static_cast<std::size_t>(i)]));
    p.end();
    return img;
}

std::vector<ArtJob> BadgeAtlas::jobs()
{
    return {{"cosmetics/assets/badges.png", QSize(WIDTH, HEIGHT), [] { return paint(); }}};
}

}  // namespace artgen
