/*
 * Paints the login page's picture in two versions and the separate plates of its controls, and
 * returns them in memory with their asset paths. LoginPainter::paint runs page_art twice: the full
 * version adds the title, fields, buttons and rows, while the blank one ends with an empty title
 * band. Apart from the divider, the plate functions serve both the full page and the separate
 * pictures, so a change shows in both. The helpers draw on a shared QPainter and several leave
 * their pen and brush set, so a new step must set its own, and call order is stacking order.
 */
#include "login_art/login_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "account/login_art.h"
#include "account/login_layout.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace login_art {

namespace {

using account::LoginArt;
using account::LoginLayout;
using uikit_art::ArtBrush;

constexpr double PI = std::numbers::pi;

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QPainterPath pointed_path(const QRectF& r, double notch)
{
    QPainterPath p;
    // addPolygon leaves the outline open, so it is closed here to give a stroke a proper join at
    // the last corner.
    p.addPolygon(LoginArt::pointed(r, notch));
    p.closeSubpath();
    return p;
}

// Setting the pixel size again fixes the letter size whatever title_font made of the number, and
// the captions' hand-set baseline offsets count on that. A fraction is cut off: 20.9 gives 20.
QFont bold(double px)
{
    QFont f = platform::Fonts::title_font(int(px), QFont::Bold);
    f.setPixelSize(int(px));
    return f;
}

// --- plates, painted at any size (the page art bakes them at the controls' places) ---

void field_plate(QPainter& p, const QRectF& r, bool with_icon, const QString& icon)
{
    // The plate stays 4 inside its rectangle, which leaves some room for the shadow below it. The
    // gold band lies 2 further in with a radius 2 smaller, 22 against 24, so the two curves run
    // parallel.
    const QPainterPath outer = rounded(r.adjusted(4, 4, -4, -4), 24);
    ArtBrush::shadow(p, outer, QPointF(0, 4), 5, 0.35);
    ArtBrush::plate(p, outer, {QColor(0x0c, 0x11, 0x1c), QColor(0x16, 0x1d, 0x2c)}, 0.25, 31);
    ArtBrush::inner_shadow(p, outer, 5, 0.55);
    ArtBrush::gold_band(p, rounded(r.adjusted(6, 6, -6, -6), 22), 4.5, 1.2);
    // A thin inner line and small studs at the ends.
    QPainterPath inner = rounded(r.adjusted(14, 14, -14, -14), 16);
    p.setPen(QPen(QColor(0xc9, 0x9a, 0x45, 90), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    for (double x : {r.left() + 20.0, r.right() - 20.0})
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x, r.center().y()), 4.5, 7), 1.0);
    // The separate field picture passes false and an empty name, which is then not read; the full
    // page passes true.
    if (with_icon) {
        // The icon box spans 32 to 88 below the plate's top, so it is centred on a plate 120 high
        // and would sit off centre on any other. The rule drawn at 122 leaves 16 after the box's
        // right edge at 106.
        const QRectF box(r.left() + 50, r.top() + 32, 56, 56);
        ArtBrush::glow(p, box.center(), 44, QColor(255, 200, 120, 26));
        LoginArt::icon(p, icon, box, QColor(0xf3, 0xd5, 0x8c));
        p.setPen(QPen(QColor(0xc9, 0x9a, 0x45, 110), 1.5));
        p.drawLine(QPointF(r.left() + 122, r.top() + 28), QPointF(r.left() + 122, r.bottom() - 28));
    }
}

void primary_plate(QPainter& p, const QRectF& r)
{
    const double notch = 46;
    const QRectF body = r.adjusted(10, 12, -10, -12);
    const QPainterPath outer = pointed_path(body, notch);
    ArtBrush::shadow(p, outer, QPointF(0, 5), 7, 0.45);
    ArtBrush::plate(p, outer, {QColor(0x34, 0x62, 0xb4), QColor(0x12, 0x26, 0x50)}, 1.0, 17);
    // A soft light in the middle of the face.
    ArtBrush::glow(p, QPointF(r.center().x(), body.top() + body.height() * 0.35), body.width() * 0.32,
                   QColor(140, 180, 255, 40));
    ArtBrush::gold_band(p, outer, 8, 1.6);
    // The inner line takes a notch 8 smaller than the outline's, because its rectangle is smaller
    // too.
    ArtBrush::gold_line(p, pointed_path(body.adjusted(13, 12, -13, -12), notch - 8), 1.4);
    // The two ends mirror each other. As side also signs the offset of 24, the small diamond
    // always falls on the outer side of its star: 16 from the body's left edge, and 16 from its
    // right.
    for (int side : {-1, 1}) {
        const double x = side < 0 ? body.left() + 40 : body.right() - 40;
        QPainterPath star;
        const QPointF c(x, r.center().y());
        // The star has four long points at R and four short ones on the diagonals at 0.28 R.
        // Dividing by the square root of two turns that distance into equal x and y steps: 3.64
        // becomes a d of about 2.57.
        const double R = 13, d = 0.28 * R / std::numbers::sqrt2;
        star.addPolygon(QPolygonF{{c.x(), c.y() - R}, {c.x() + d, c.y() - d}, {c.x() + R, c.y()},
                                  {c.x() + d, c.y() + d}, {c.x(), c.y() + R}, {c.x() - d, c.y() + d},
                                  {c.x() - R, c.y()}, {c.x() - d, c.y() - d}});
        star.closeSubpath();
        ArtBrush::gold_fill(p, star, 1.2);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x + side * 24, c.y()), 4, 6), 1.0);
    }
}

// The plate has neither caption nor logo; page_art draws those over it in the full version.
void google_plate(QPainter& p, const QRectF& r)
{
    const double notch = 34;
    const QRectF body = r.adjusted(8, 8, -8, -8);
    const QPainterPath outer = pointed_path(body, notch);
    ArtBrush::shadow(p, outer, QPointF(0, 4), 5, 0.4);
    ArtBrush::plate(p, outer, {QColor(0x23, 0x2a, 0x38), QColor(0x0b, 0x0e, 0x15)}, 0.7, 23);
    ArtBrush::gold_band(p, outer, 5, 1.3);
    ArtBrush::gold_line(p, pointed_path(body.adjusted(10, 9, -10, -9), notch - 6), 1.0);
    for (double x : {body.left() + 34.0, body.right() - 34.0})
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x, r.center().y()), 5, 8), 1.0);
}

void row_plate(QPainter& p, const QRectF& r)
{
    const QPainterPath shape = rounded(r.adjusted(6, 6, -6, -6), 16);
    // The pen and brush set for the row are put back afterwards, so they do not reach the next
    // thing painted.
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Both ends of the gradient are partly clear, at alpha 170 and 190 of 255, so what lies under
    // the row still shows through.
    g.setColorAt(0, QColor(0x1a, 0x24, 0x3a, 170));
    g.setColorAt(1, QColor(0x0a, 0x10, 0x1c, 190));
    p.fillPath(shape, g);
    p.setPen(QPen(QColor(0xc9, 0x9a, 0x45, 120), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(QPen(QColor(0xff, 0xe6, 0xa8, 36), 1.0));
    // A faint highlight 3 below the plate's top edge. The rounded corner ends 22 in from the side,
    // 6 of inset and 16 of radius, so starting at 24 keeps the line on the straight part.
    p.drawLine(QPointF(r.left() + 24, r.top() + 9), QPointF(r.right() - 24, r.top() + 9));
    p.restore();
    for (double x : {r.left() + 22.0, r.right() - 22.0})
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x, r.center().y()), 3.5, 5.5), 0.8);
}

void divider(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center();
    for (int side : {-1, 1}) {
        // Each half fades from the centre to fully clear at the rectangle's end. At a width of 678
        // a half is 339 long: the main line runs from 30 to 335 and the thin one below it from 44
        // to 279. A width of 208 or less would leave the thin line no length or turn it round.
        QLinearGradient g(c, QPointF(c.x() + side * r.width() / 2.0, c.y()));
        g.setColorAt(0.0, QColor(0xe2, 0xb0, 0x5a, 255));
        g.setColorAt(0.75, QColor(0xc9, 0x9a, 0x45, 150));
        g.setColorAt(1.0, QColor(0xc9, 0x9a, 0x45, 0));
        p.setPen(QPen(QBrush(g), 2.2));
        p.drawLine(QPointF(c.x() + side * 30, c.y()), QPointF(c.x() + side * (r.width() / 2.0 - 4), c.y()));
        p.setPen(QPen(QBrush(g), 1.0));
        p.drawLine(QPointF(c.x() + side * 44, c.y() + 5), QPointF(c.x() + side * (r.width() / 2.0 - 60), c.y() + 5));
        // Curls beside the centre.
        QPainterPath curl;
        curl.moveTo(c.x() + side * 16, c.y());
        curl.cubicTo(c.x() + side * 22, c.y() - 12, c.x() + side * 36, c.y() - 10, c.x() + side * 34, c.y() - 2);
        ArtBrush::gold_line(p, curl, 1.6);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(c.x() + side * 52, c.y()), 3, 4), 0.8);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(c.x() + side * 120, c.y()), 2.4, 3.2), 0.6);
    }
    // The centre jewel is painted after both halves so that it covers the inner ends of the curls.
    ArtBrush::glow(p, c, 22, QColor(255, 210, 130, 60));
    ArtBrush::gold_fill(p, ArtBrush::diamond(c, 9, 12), 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x5a, 0xa8));
    p.drawEllipse(c, 3, 3);
}

// --- the page art ---

void pine(QPainter& p, double x, double base, double h, const QColor& c)
{
    QPainterPath t;
    // The tree is one closed outline that goes down the right side, round the trunk and back up
    // the left. At h = 100 it is 36 wide at the bottom and the trunk about 4.3.
    const double w = h * 0.36;
    t.moveTo(x, base - h);
    // Each tier goes out to a branch tip and then back in, slightly upward, to where the next
    // begins. At h = 100 the first tip is 9.9 from the axis and 78.3 above the base, and the notch
    // after it is about 4 from the axis; the last tip is 18 out.
    for (int tier = 0; tier < 4; ++tier) {
        const double y = base - h + h * (tier + 1) / 4.6;
        const double ww = w * (0.4 + 0.6 * (tier + 1) / 4.0);
        t.lineTo(x + ww / 2, y);
        t.lineTo(x + ww / 5, y - h * 0.04);
    }
    t.lineTo(x + w / 2, base - h * 0.1);
    t.lineTo(x + w * 0.06, base - h * 0.1);
    t.lineTo(x + w * 0.06, base);
    t.lineTo(x - w * 0.06, base);
    t.lineTo(x - w * 0.06, base - h * 0.1);
    t.lineTo(x - w / 2, base - h * 0.1);
    // The left side repeats the same formulas from the lowest tier up, with notch before tip,
    // because the outline is now walked the other way. A change to the tiers above has to be made
    // here too, or the tree turns lopsided.
    for (int tier = 3; tier >= 0; --tier) {
        const double y = base - h + h * (tier + 1) / 4.6;
        const double ww = w * (0.4 + 0.6 * (tier + 1) / 4.0);
        t.lineTo(x - ww / 5, y - h * 0.04);
        t.lineTo(x - ww / 2, y);
    }
    t.closeSubpath();
    p.fillPath(t, c);
}

// The base point is where the walls meet the hill, and the heights are counted up from it. Hill,
// walls, towers, roof and windows use fixed offsets, so the castle does not scale.
void castle(QPainter& p, QPointF base, const QColor& c)
{
    // The hill, then walls and towers with crenellations, and a few lit windows.
    QPainterPath hill;
    hill.moveTo(base.x() - 260, base.y() + 60);
    hill.cubicTo(base.x() - 150, base.y() - 10, base.x() + 150, base.y() - 10, base.x() + 260, base.y() + 60);
    hill.closeSubpath();
    p.fillPath(hill, c.darker(115));
    const auto tower = [&](double x, double w, double h) {
        QPainterPath t;
        const double top = base.y() - h;
        // The extra 8 in height sinks the tower's foot below the base line, so no gap shows where
        // the hill curves away.
        t.addRect(QRectF(x - w / 2, top, w, h + 8));
        // Three battlements and two gaps, each a fifth of the width. On a tower 26 wide they start
        // at 0, 10.4 and 20.8 and are 5.2 wide, so the last one ends exactly at the tower's edge.
        for (int i = 0; i < 3; ++i)
            t.addRect(QRectF(x - w / 2 + i * w / 2.5, top - 6, w / 5, 6));
        p.fillPath(t, c);
    };
    QPainterPath wall;
    wall.addRect(QRectF(base.x() - 70, base.y() - 34, 140, 40));
    p.fillPath(wall, c);
    tower(base.x() - 78, 26, 62);
    tower(base.x() + 78, 26, 56);
    tower(base.x(), 34, 92);
    // The keep's pointed roof and its flag.
    QPainterPath roof;
    // The roof starts at 92, the height given to the middle tower, and must move with it. It
    // overhangs the tower by 4 a side, and 6 higher up it still reaches 17.5 from the axis, enough
    // to swallow the battlements of a tower 17 to each side.
    roof.moveTo(base.x() - 21, base.y() - 92);
    roof.lineTo(base.x(), base.y() - 128);
    roof.lineTo(base.x() + 21, base.y() - 92);
    roof.closeSubpath();
    p.fillPath(roof, c);
    p.setPen(QPen(c, 1.6));
    p.drawLine(QPointF(base.x(), base.y() - 128), QPointF(base.x(), base.y() - 146));
    QPainterPath flag;
    flag.moveTo(base.x(), base.y() - 146);
    flag.lineTo(base.x() + 16, base.y() - 141);
    flag.lineTo(base.x(), base.y() - 136);
    flag.closeSubpath();
    p.fillPath(flag, QColor(0x8e, 0x22, 0x2a, 200));
    // The window places are set by hand to fall on the towers and the wall, so they have to follow
    // if those move. The glow is painted first, to leave the pane itself bright.
    for (QPointF w : {QPointF(base.x(), base.y() - 70), QPointF(base.x() - 78, base.y() - 44),
                      QPointF(base.x() + 78, base.y() - 40), QPointF(base.x() - 30, base.y() - 18),
                      QPointF(base.x() + 34, base.y() - 20)}) {
        ArtBrush::glow(p, w, 9, QColor(255, 190, 90, 120));
        p.fillRect(QRectF(w.x() - 2, w.y() - 3.5, 4, 7), QColor(255, 206, 120));
    }
}

// The mount is the point on the panel's edge, and side, 1 or -1, tells which way the bracket
// reaches. The flame's own outline is not mirrored, so both torches lean the same way.
void torch(QPainter& p, QPointF mount, int side)
{
    // Warm light on the panel first, then the bracket, the handle and the flame.
    ArtBrush::glow(p, mount + QPointF(side * 26, -40), 190, QColor(255, 150, 60, 60));
    ArtBrush::glow(p, mount + QPointF(side * 26, -40), 70, QColor(255, 190, 90, 90));
    QPainterPath bracket;
    bracket.moveTo(mount);
    bracket.cubicTo(mount + QPointF(side * 10, 0), mount + QPointF(side * 22, -4), mount + QPointF(side * 26, -14));
    ArtBrush::gold_band(p, bracket, 5, 1.2);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(mount.x() - 7, mount.y() - 16, 14, 32), 4, 4);
    ArtBrush::gold_fill(p, plate, 1.2);
    // The handle runs from 30 above the mount to 4 below it, and the bracket ends at 14 above, so
    // it meets the handle near its middle.
    const QPointF top = mount + QPointF(side * 26, -30);
    QPainterPath handle;
    handle.moveTo(top.x() - 5, top.y());
    handle.lineTo(top.x() + 5, top.y());
    handle.lineTo(top.x() + 3, top.y() + 34);
    handle.lineTo(top.x() - 3, top.y() + 34);
    handle.closeSubpath();
    ArtBrush::wood(p, handle, 777, true, 0, 0.3);
    QPainterPath cup;
    cup.moveTo(top.x() - 9, top.y() - 4);
    cup.lineTo(top.x() + 9, top.y() - 4);
    cup.lineTo(top.x() + 6, top.y() + 6);
    cup.lineTo(top.x() - 6, top.y() + 6);
    cup.closeSubpath();
    ArtBrush::gold_fill(p, cup, 1.0);
    const auto flame = [&](double h, double w, const QColor& c) {
        QPainterPath f;
        const QPointF b = top + QPointF(0, -4);
        f.moveTo(b + QPointF(-w, 0));
        f.cubicTo(b + QPointF(-w * 1.1, -h * 0.45), b + QPointF(-w * 0.2, -h * 0.6), b + QPointF(w * 0.1, -h));
        f.cubicTo(b + QPointF(w * 0.4, -h * 0.6), b + QPointF(w * 1.2, -h * 0.4), b + QPointF(w, 0));
        f.closeSubpath();
        p.fillPath(f, c);
    };
    // From the largest and reddest to the smallest and palest, over one shared foot. Painted in
    // the other order, the big flame would cover the bright core.
    flame(44, 11, QColor(255, 110, 30, 220));
    flame(32, 8, QColor(255, 170, 50, 235));
    flame(20, 5, QColor(255, 236, 170, 250));
}

void forest(QPainter& p, const QRectF& band, const QPainterPath& clip)
{
    p.save();
    // Trees are started up to 20 left of the band and pushed up at the sides, so the clip is what
    // keeps them inside the panel. Intersecting also respects a clip the caller may have set.
    p.setClipPath(clip, Qt::IntersectClip);
    // Moonlit mist rising from the woods.
    QLinearGradient mist(band.topLeft(), band.bottomLeft());
    mist.setColorAt(0.0, QColor(60, 110, 120, 0));
    mist.setColorAt(0.6, QColor(70, 120, 130, 46));
    mist.setColorAt(1.0, QColor(20, 40, 50, 90));
    p.fillRect(band, mist);
    // A night sky deepening to teal behind the woods, and a castle on a far hill.
    QLinearGradient sky(band.topLeft(), band.bottomLeft());
    sky.setColorAt(0.0, QColor(30, 60, 80, 0));
    sky.setColorAt(0.5, QColor(34, 70, 88, 70));
    sky.setColorAt(1.0, QColor(20, 44, 56, 120));
    p.fillRect(band, sky);
    // The castle comes before the tree rows, so they can rise in front of it.
    castle(p, QPointF(band.center().x() + 40, band.bottom() - 118), QColor(0x1f, 0x38, 0x44));
    const struct {
        double scale;
        QColor colour;
        std::uint32_t seed;
    } rows[] = {{0.55, QColor(0x1b, 0x33, 0x3a), 3},
                {0.78, QColor(0x12, 0x26, 0x2a), 7},
                {1.0, QColor(0x08, 0x15, 0x16), 11}};
    // The rows go from the farthest to the nearest, growing and darkening, so nearer trees cover
    // those behind.
    for (const auto& row : rows) {
        // The loop header has no step, as the gap to the next tree is worked out at the end of the
        // body. That step has to stay above zero or the loop would not end.
        for (double x = band.left() - 20; x < band.right() + 30;) {
            const double n = ArtBrush::noise(x * 0.05, row.seed, row.seed);
            // With n at 0.5, a full-scale tree is 115 plus 30, so 145 high, before the lift.
            const double h = (70 + 90 * n) * row.scale + 30 * row.scale;
            const double edge = std::min(x - band.left(), band.right() - x) / band.width();
            // Taller at the sides: the woods frame the panel.
            const double lift = 1.0 + std::max(0.0, 0.35 - edge) * 2.2;
            // The lift is 1 in the middle and begins to grow where a tree is nearer to a side than
            // 0.35 of the width, up to 1.77 at the edge itself: 145 becomes about 257. The foot is
            // set 4 below the band, where the forest floor painted later hides it.
            pine(p, x, band.bottom() + 4, h * lift, row.colour);
            x += 20 + 26 * ArtBrush::noise(x * 0.13, 2.0, row.seed + 1);
        }
        // Mist between the rows.
        QLinearGradient m(QPointF(0, band.bottom() - 90 * row.scale), QPointF(0, band.bottom()));
        m.setColorAt(0, QColor(90, 140, 150, 0));
        m.setColorAt(1, QColor(90, 140, 150, 30));
        // The whole band is filled, but above the gradient's start its colour is fully clear, so
        // just the lower part changes. As this follows each row, the farthest trees end up under
        // three veils and the nearest under one.
        p.fillRect(band, m);
    }
    // The forest floor, with a little mist lying on it.
    QLinearGradient ground(QPointF(0, band.bottom() - 30), QPointF(0, band.bottom()));
    ground.setColorAt(0.0, QColor(0x08, 0x15, 0x16, 0));
    ground.setColorAt(0.45, QColor(0x08, 0x15, 0x16, 255));
    ground.setColorAt(1.0, QColor(0x06, 0x10, 0x11, 255));
    // The floor turns opaque 13.5 below its top, at 0.45 of 30, and runs 4 past the band to cover
    // the tree feet sunk there.
    p.fillRect(QRectF(band.left(), band.bottom() - 30, band.width(), 34), ground);
    // Fireflies.
    for (int i = 0; i < 26; ++i) {
        const double x = band.left() + band.width() * ArtBrush::noise(i * 1.7, 0.3, 91);
        // A noise value of 0.5 puts the light at 0.625 of the band's height; the 0.3 keeps the
        // lights out of the upper sky.
        const double y = band.top() + band.height() * (0.3 + 0.65 * ArtBrush::noise(i * 2.3, 5.1, 92));
        ArtBrush::glow(p, QPointF(x, y), 6 + 5 * ArtBrush::noise(i, 1, 93), QColor(255, 214, 120, 120));
    }
    p.restore();
}

// The signs point from the corner into the panel, so one drawing serves all four: 1, 1 at the top
// left and -1, -1 at the bottom right. Both arms are 110 long.
void corner(QPainter& p, QPointF c, int sx, int sy)
{
    QPainterPath arm;
    arm.moveTo(c.x() + sx * 110, c.y());
    arm.lineTo(c.x(), c.y());
    arm.lineTo(c.x(), c.y() + sy * 110);
    ArtBrush::gold_band(p, arm, 5, 1.2);
    QPainterPath scroll;
    scroll.moveTo(c.x() + sx * 14, c.y() + sy * 60);
    scroll.cubicTo(c.x() + sx * 14, c.y() + sy * 20, c.x() + sx * 20, c.y() + sy * 14, c.x() + sx * 60,
                   c.y() + sy * 14);
    ArtBrush::gold_line(p, scroll, 2.0);
    QPainterPath curl;
    curl.moveTo(c.x() + sx * 24, c.y() + sy * 24);
    curl.cubicTo(c.x() + sx * 44, c.y() + sy * 24, c.x() + sx * 48, c.y() + sy * 44, c.x() + sx * 34,
                 c.y() + sy * 46);
    ArtBrush::gold_line(p, curl, 1.6);
    // The large diamond comes after the arms and covers the bend where they meet.
    ArtBrush::gold_fill(p, ArtBrush::diamond(c, 11, 11), 1.5);
    for (double at : {36.0, 70.0}) {
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(c.x() + sx * at, c.y()), 3.5, 5), 0.8);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(c.x(), c.y() + sy * at), 5, 3.5), 0.8);
    }
}

void banner(QPainter& p, double x_edge, bool left)
{
    const double w = 66, len = 330, top = 190;
    // The cloth straddles the frame's edge, with 36.3 of its 66 outside and 29.7 inside. The two
    // factors are what make left and right mirror each other, since x0 is the left edge of the
    // cloth in both cases.
    const double x0 = left ? x_edge - w * 0.55 : x_edge - w * 0.45;
    QPainterPath cloth;
    cloth.moveTo(x0, top);
    cloth.lineTo(x0 + w, top);
    cloth.lineTo(x0 + w, top + len);
    // The middle of the hem is 30 higher than its ends, which gives the banner its two tails.
    cloth.lineTo(x0 + w / 2, top + len - 30);
    cloth.lineTo(x0, top + len);
    cloth.closeSubpath();
    ArtBrush::shadow(p, cloth, QPointF(left ? 4 : -4, 6), 6, 0.45);
    ArtBrush::plate(p, cloth, {QColor(0x2a, 0x40, 0x6c), QColor(0x0f, 0x1a, 0x30)}, 0.5, left ? 41 : 43);
    // Folds.
    for (double f : {0.3, 0.7}) {
        // Each fold is a dark streak 0.3 of the width across, centred at 0.3 or 0.7 and clear at
        // both sides. The fill covers the cloth's whole rectangle, so the clip is needed to keep
        // it out of the gap between the tails.
        QLinearGradient g(QPointF(x0 + w * (f - 0.15), 0), QPointF(x0 + w * (f + 0.15), 0));
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(0.5, QColor(0, 0, 0, 50));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.save();
        p.setClipPath(cloth);
        p.fillRect(QRectF(x0, top, w, len), g);
        p.restore();
    }
    ArtBrush::gold_line(p, cloth, 1.6);
    QPainterPath rod;
    rod.moveTo(x0 - 10, top);
    rod.lineTo(x0 + w + 10, top);
    ArtBrush::gold_band(p, rod, 7, 1.2);
    ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x0 - 12, top), 6, 6), 1);
    ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x0 + w + 12, top), 6, 6), 1);
    // Emblem: a crown over a diamond.
    const QPointF e(x0 + w / 2, top + len * 0.42);
    QPainterPath crown;
    crown.moveTo(e.x() - 16, e.y() - 6);
    crown.lineTo(e.x() - 16, e.y() - 26);
    crown.lineTo(e.x() - 8, e.y() - 16);
    crown.lineTo(e.x(), e.y() - 30);
    crown.lineTo(e.x() + 8, e.y() - 16);
    crown.lineTo(e.x() + 16, e.y() - 26);
    crown.lineTo(e.x() + 16, e.y() - 6);
    crown.closeSubpath();
    ArtBrush::gold_fill(p, crown, 1.2);
    ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(e.x(), e.y() + 14), 11, 15), 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x5a, 0xa8));
    p.drawEllipse(QPointF(e.x(), e.y() + 14), 3.5, 3.5);
}

// The point is the top middle of the shield, and the crown stands above it. With the 52 passed by
// page_art, the middle ball is centred at y 5 with a radius of 5 and so just touches the picture's
// top; a smaller y would cut it off.
void crest(QPainter& p, QPointF top_centre)
{
    const double w = 104, h = 108;
    const QRectF sr(top_centre.x() - w / 2, top_centre.y(), w, h);
    // Gold arms with leaves reaching along the top edge.
    for (int side : {-1, 1}) {
        QPainterPath arm;
        // The arms start 46 from the middle while the shield reaches 52, so the shield painted
        // later hides their inner ends.
        arm.moveTo(top_centre.x() + side * 46, top_centre.y() + 44);
        arm.cubicTo(top_centre.x() + side * 120, top_centre.y() + 22, top_centre.x() + side * 170,
                    top_centre.y() + 56, top_centre.x() + side * 240, top_centre.y() + 42);
        ArtBrush::gold_band(p, arm, 6, 1.3);
        for (int leaf = 0; leaf < 4; ++leaf) {
            const double t = 0.25 + leaf * 0.2;
            // The leaves follow a sine arch of their own rather than the arm's curve, so a change
            // to the arm means adjusting them by hand. The first, at t = 0.25, is 97.5 from the
            // middle and the last, at 0.85, 211.5.
            const QPointF at(top_centre.x() + side * (50 + 190 * t), top_centre.y() + 40 - 10 * std::sin(t * PI));
            ArtBrush::gold_fill(p, ArtBrush::diamond(at + QPointF(0, -9), 4, 8), 0.8);
        }
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(top_centre.x() + side * 256, top_centre.y() + 42), 7, 9), 1.2);
    }
    QPainterPath shield;
    shield.moveTo(sr.left(), sr.top() + 16);
    shield.lineTo(sr.left() + w * 0.3, sr.top() + 16);
    shield.lineTo(sr.center().x(), sr.top() + 2);
    shield.lineTo(sr.right() - w * 0.3, sr.top() + 16);
    shield.lineTo(sr.right(), sr.top() + 16);
    shield.lineTo(sr.right(), sr.top() + h * 0.5);
    shield.cubicTo(sr.right(), sr.top() + h * 0.8, sr.center().x() + 20, sr.bottom() - 10,
                   sr.center().x(), sr.bottom());
    shield.cubicTo(sr.center().x() - 20, sr.bottom() - 10, sr.left(), sr.top() + h * 0.8, sr.left(),
                   sr.top() + h * 0.5);
    shield.closeSubpath();
    ArtBrush::shadow(p, shield, QPointF(0, 6), 8, 0.5);
    ArtBrush::plate(p, shield, {QColor(0x2c, 0x42, 0x70), QColor(0x0d, 0x17, 0x2c)}, 0.8, 61);
    ArtBrush::gold_band(p, shield, 8, 1.6);
    // The calls act on a point in reverse order: it is moved to the origin, scaled by 0.8 and
    // moved back, so the inner line shrinks towards the shield's centre. The left edge goes from
    // 52 to 41.6 away. Scaling without the moves would pull it towards the picture's corner.
    QTransform in;
    in.translate(sr.center().x(), sr.center().y());
    in.scale(0.8, 0.8);
    in.translate(-sr.center().x(), -sr.center().y());
    ArtBrush::gold_line(p, in.map(shield), 1.2);
    // A knight's head on the field, and the crown above the shield.
    QFont glyph = bold(50);
    // The knight is a character, not a path, so its look depends on the font that supplies it.
    ArtBrush::gold_text(p, QString::fromUtf8("\u265E"), glyph, QPointF(sr.center().x(), sr.top() + 80), 1.4);
    QPainterPath crown;
    const double cw = 74, cy = sr.top() - 6;
    crown.moveTo(sr.center().x() - cw / 2, cy + 8);
    crown.lineTo(sr.center().x() - cw / 2 - 4, cy - 26);
    crown.lineTo(sr.center().x() - cw / 4, cy - 8);
    crown.lineTo(sr.center().x(), cy - 38);
    crown.lineTo(sr.center().x() + cw / 4, cy - 8);
    crown.lineTo(sr.center().x() + cw / 2 + 4, cy - 26);
    crown.lineTo(sr.center().x() + cw / 2, cy + 8);
    crown.closeSubpath();
    ArtBrush::glow(p, QPointF(sr.center().x(), cy - 14), 70, QColor(255, 210, 120, 60));
    ArtBrush::gold_fill(p, crown, 1.6);
    for (QPointF b : {QPointF(sr.center().x() - cw / 2 - 4, cy - 28), QPointF(sr.center().x(), cy - 41),
                      QPointF(sr.center().x() + cw / 2 + 4, cy - 28)}) {
        QPainterPath ball;
        ball.addEllipse(b, 5, 5);
        ArtBrush::gold_fill(p, ball, 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x5a, 0xa8));
    p.drawEllipse(QPointF(sr.center().x(), cy - 2), 5, 5);
    p.setBrush(QColor(0x9b, 0x1c, 0x2a));
    p.drawEllipse(QPointF(sr.center().x() - 20, cy - 1), 3.2, 3.2);
    p.drawEllipse(QPointF(sr.center().x() + 20, cy - 1), 3.2, 3.2);
}

void title_band(QPainter& p, const QRectF& r, const QString& title)
{
    const QPainterPath plate = pointed_path(r.adjusted(0, 6, 0, -6), 40);
    ArtBrush::shadow(p, plate, QPointF(0, 5), 7, 0.5);
    ArtBrush::plate(p, plate, ArtBrush::green(), 1.0, 71);
    ArtBrush::gold_band(p, plate, 6, 1.4);
    ArtBrush::gold_line(p, pointed_path(r.adjusted(12, 16, -12, -16), 30), 1.1);
    // Lines reaching out to the sides.
    for (int side : {-1, 1}) {
        QPainterPath line;
        line.moveTo(r.center().x() + side * (r.width() / 2 + 6), r.center().y());
        line.lineTo(r.center().x() + side * (r.width() / 2 + 80), r.center().y());
        ArtBrush::gold_line(p, line, 1.6);
        ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(r.center().x() + side * (r.width() / 2 + 20), r.center().y()), 5, 7), 1);
    }
    // The blank page passes an empty title and keeps the bare plate and its side lines.
    if (!title.isEmpty()) {
        QFont f = bold(50);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        ArtBrush::gold_text(p, title, f, QPointF(r.center().x(), r.center().y() + 18), 2.4);
    }
}

// Both versions go through the same steps up to the title band, so the pictures match outside the
// title and the controls.
QImage page_art(bool full)
{
    const QSizeF size = LoginLayout::CANVAS;
    QImage image = ArtBrush::canvas(int(size.width()), int(size.height()));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF body = LoginLayout::BODY;

    // Frame: lacquered wood with gold trim, around a night-navy panel.
    const QPainterPath outer = rounded(body, 34);
    ArtBrush::shadow(p, outer, QPointF(0, 12), 18, 0.55);
    // The wood fills the whole frame shape, and the panel is then painted over its middle.
    ArtBrush::wood(p, outer, 1357, false, 0, 0.15);
    ArtBrush::gold_band(p, rounded(body.adjusted(3, 3, -3, -3), 31), 5, 1.4);
    const QRectF inner_r = body.adjusted(32, 32, -32, -32);
    const QPainterPath inner = rounded(inner_r, 20);
    ArtBrush::plate(p, inner, ArtBrush::night(), 0.35, 1361);
    // A faint lattice of diamonds.
    p.save();
    // The lattice, the moonlight and the vignette all reach past the panel, so they are clipped to
    // it; the restore below lifts the clip for what follows.
    p.setClipPath(inner);
    // Rows are 30 apart and diamonds 38. Odd rows start at 19 instead of 38, half a step over,
    // which makes the pattern staggered.
    for (int row = 0; row * 30.0 < inner_r.height(); ++row)
        for (double x = inner_r.left() + (row % 2 ? 19 : 38); x < inner_r.right(); x += 38)
            LoginArt::diamond(p, QPointF(x, inner_r.top() + 24 + row * 30.0), 3,
                              QColor(0xb8, 0xe0, 0xc0, 8));
    // Moonlight from above, a vignette at the edges.
    ArtBrush::glow(p, QPointF(inner_r.center().x(), inner_r.top() + 40), 520, QColor(120, 150, 210, 36));
    // On a panel 1000 high the radius is 750: it stays clear up to 450 from the centre, darkens to
    // alpha 120 at 750 and keeps that value beyond.
    QRadialGradient vig(inner_r.center(), inner_r.height() * 0.75);
    vig.setColorAt(0.6, QColor(0, 0, 0, 0));
    vig.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.fillPath(inner, vig);
    p.restore();
    // The band begins 120 above the bottom of INNER and ends exactly at the panel's bottom. Its
    // upper part therefore lies behind the slate, which is painted later and is mostly
    // see-through, so the treetops show under it.
    forest(p, QRectF(inner_r.left(), LoginLayout::INNER.bottom() - 120, inner_r.width(),
                     inner_r.bottom() - LoginLayout::INNER.bottom() + 120),
           inner);
    // The shadow and the gold trim follow the forest, so that they lie over the trees cut off at
    // the panel's edge.
    ArtBrush::inner_shadow(p, inner, 6, 0.6);
    ArtBrush::gold_band(p, rounded(inner_r.adjusted(-3, -3, 3, 3), 22), 5, 1.4);
    ArtBrush::gold_line(p, rounded(inner_r.adjusted(14, 14, -14, -14), 12), 1.0);
    corner(p, inner_r.topLeft() + QPointF(22, 22), 1, 1);
    corner(p, inner_r.topRight() + QPointF(-22, 22), -1, 1);
    corner(p, inner_r.bottomLeft() + QPointF(22, -22), 1, -1);
    corner(p, inner_r.bottomRight() + QPointF(-22, -22), -1, -1);
    // Studs on the wooden frame.
    for (double x = body.left() + 120; x < body.right() - 100; x += 110)
        for (double y : {body.top() + 16, body.bottom() - 16})
            ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x, y), 4, 5), 0.8);

    // The inner area: a recessed slate for the content.
    const QRectF area = LoginLayout::INNER.adjusted(-22, -10, 22, 10);
    const QPainterPath slate = rounded(area, 18);
    p.fillPath(slate, QColor(4, 8, 16, 70));
    p.setPen(QPen(QColor(0xc9, 0x9a, 0x45, 70), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(slate);

    p.save();
    // The wide torch light is centred 40 inside the panel with a radius of 190, so without the
    // clip it would spill over the wooden frame.
    p.setClipPath(inner);
    torch(p, QPointF(inner_r.left() + 14, 760), 1);
    torch(p, QPointF(inner_r.right() - 14, 760), -1);
    p.restore();
    // The banners and the crest come after the clip is lifted, since they hang over the frame and
    // would otherwise be cut at the panel.
    banner(p, body.left(), true);
    banner(p, body.right(), false);
    crest(p, QPointF(body.center().x(), 52));
    title_band(p, LoginLayout::TITLE_BAND, full ? QStringLiteral("ENTRAR NO VELDOR") : QString());

    // The controls baked into the full page. The fields and rows get no text here; captions are
    // painted for the two buttons alone.
    if (full) {
        field_plate(p, LoginLayout::EMAIL, true, QStringLiteral("mail"));
        field_plate(p, LoginLayout::PASSWORD, true, QStringLiteral("lock"));
        primary_plate(p, LoginLayout::ENTRAR);
        QFont caption = bold(64);
        caption.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        ArtBrush::gold_text(p, QStringLiteral("ENTRAR"), caption,
                            QPointF(LoginLayout::ENTRAR.center().x(), LoginLayout::ENTRAR.center().y() + 23), 2.6);
        google_plate(p, LoginLayout::GOOGLE);
        const QRectF g = LoginLayout::GOOGLE;
        const QString google_text = QStringLiteral("CONTINUAR COM GOOGLE");
        QFont gf = bold(36);
        const double tw = QFontMetricsF(gf).horizontalAdvance(google_text);
        // The logo and the caption are centred as one group. With a button 104 high the logo box
        // is 52, and a caption 500 wide makes a group of 574, starting 287 left of the middle; the
        // caption's own centre is then 324 from that start. The width must be measured with the
        // font that is drawn, or the group drifts.
        const double box = g.height() / 2.0;
        const double x0 = g.center().x() - (tw + box + 22) / 2.0;
        const QRectF ib(x0, g.center().y() - box / 2, box, box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 247));
        // The white disc is a little wider than the box, 1.04 times, while the logo is drawn 14
        // percent in from each side, so it sits on the disc with a margin.
        p.drawEllipse(ib.center(), box * 0.52, box * 0.52);
        LoginArt::icon(p, QStringLiteral("google"), ib.adjusted(box * 0.14, box * 0.14, -box * 0.14, -box * 0.14), Qt::white);
        ArtBrush::gold_text(p, google_text, gf, QPointF(x0 + box + 22 + tw / 2, g.center().y() + 13), 2.0);
        // A copy, because the loop moves it down by ROW_STEP after each plate and the layout's own
        // rectangle has to stay as it is.
        QRectF row = LoginLayout::ROW_FIRST;
        for (int i = 0; i < 3; ++i, row.translate(0, LoginLayout::ROW_STEP)) row_plate(p, row);
    }
    // The painter is ended while the image is still local, so nothing is drawing on it when it is
    // returned.
    p.end();
    return image;
}

// Lets a plate function fill a whole picture of its own: it is handed a rectangle from 0, 0 to the
// full size. Being a template, it takes plain functions and lambdas alike, as long as they accept
// a painter and a rectangle.
template <typename Paint>
QImage plate_image(int w, int h, Paint paint)
{
    return ArtBrush::supersampled(w, h, 2, [&](QPainter& p) { paint(p, QRectF(0, 0, w, h)); });
}

}  // namespace

QList<PaintedPicture> LoginPainter::paint()
{
    QList<PaintedPicture> out;
    out.push_back({QStringLiteral("account/art/login_art.png"), page_art(true)});
    out.push_back({QStringLiteral("account/art/login_art_blank.png"), page_art(false)});
    // The lambda fixes the two extra arguments of field_plate, which does not fit the painter and
    // rectangle form otherwise.
    out.push_back({QStringLiteral("account/art/field.png"),
                   plate_image(738, 120, [](QPainter& p, const QRectF& r) { field_plate(p, r, false, {}); })});
    out.push_back({QStringLiteral("account/art/button_primary.png"), plate_image(738, 150, primary_plate)});
    out.push_back({QStringLiteral("account/art/button_google.png"), plate_image(738, 104, google_plate)});
    out.push_back({QStringLiteral("account/art/link_row.png"), plate_image(550, 72, row_plate)});
    out.push_back({QStringLiteral("account/art/divider.png"), plate_image(678, 42, divider)});
    return out;
}

}  // namespace login_art
