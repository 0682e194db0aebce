/*
 * Paints the table scene in code, from the wall at the back to the cloth on the felt, and derives
 * the softened and blurred versions from it. base_scene() stacks wall, sconces, floor, table and
 * shadows in that order, since each layer covers part of the one before. The cloth is a separate
 * step that scales to its rectangle, so one routine serves both the scene and the large
 * stand-alone picture. Soft shadows are painted on their own canvas and passed through blurred().
 * The felt's light and the warm pool share the LAMP point, so moving it moves both.
 */
#include "xeque_art/xeque_scene_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

#include "uikit_art/art_brush.h"
#include "xeque_art/crown_shape.h"

namespace xeque_art {

namespace {

using B = uikit_art::ArtBrush;
using S = XequeSceneArt;

// Kept as doubles so layout sums don't truncate; image sizes convert them back to int.
constexpr double W = S::SCENE_W;
constexpr double H = S::SCENE_H;
// The lamp over the table shines on the cloth.
const QPointF LAMP(836, 470);

// An eased step: 0 up to a, 1 from b on, and a smooth curve between. For a 0, b 1 and x 0.25 it
// gives 0.0625 * 2.5 = 0.156. The bounds must differ, since their distance is the divisor.
double smooth(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Blends from a at t 0 to b at t 1. Nothing is clamped, so t must stay within 0 to 1, and the
// result is opaque whatever alpha came in.
QRgb mix_rgb(QRgb a, QRgb b, double t)
{
    const auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

// Scales brightness; the clamp is needed because f may exceed 1 and push a channel past 255.
QRgb shade(QRgb c, double f)
{
    const auto s = [f](int x) { return std::clamp(int(std::lround(x * f)), 0, 255); };
    return qRgb(s(qRed(c)), s(qGreen(c)), s(qBlue(c)));
}

// One box pass along rows (or columns) of premultiplied pixels, edges clamped.
void box_pass(std::vector<QRgb>& px, int w, int h, int r, bool rows)
{
    const int n = rows ? w : h;
    const int lines = rows ? h : w;
    // Results are written back in place, so the sums read from this copy. Otherwise pixels leaving
    // the window would already be blurred and the running sum would drift.
    std::vector<QRgb> line(n);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> QRgb& { return rows ? px[l * w + i] : px[i * w + l]; };
        for (int i = 0; i < n; ++i) line[i] = at(i);
        long sa = 0, sr = 0, sg = 0, sb = 0;
        const auto add = [&](QRgb c, int sign) {
            sa += sign * qAlpha(c);
            sr += sign * qRed(c);
            sg += sign * qGreen(c);
            sb += sign * qBlue(c);
        };
        // Fills the window around pixel 0; positions before the start count the edge pixel again.
        // After that each step drops one pixel and adds one, so the cost does not grow with r.
        // With r 1 the row 0, 30, 60 becomes 10, 30, 50.
        for (int i = -r; i <= r; ++i) add(line[std::clamp(i, 0, n - 1)], 1);
        const long span = 2 * r + 1;
        for (int i = 0; i < n; ++i) {
            // Colour and alpha share the same divisor and rounding, so colour stays at or below
            // alpha as premultiplied pixels require.
            at(i) = qRgba(int(sr / span), int(sg / span), int(sb / span), int(sa / span));
            add(line[std::clamp(i - r, 0, n - 1)], -1);
            add(line[std::clamp(i + r + 1, 0, n - 1)], 1);
        }
    }
}

// --- the hall ---

void paint_wall(QPainter& p)
{
    QLinearGradient wall(0, 0, 0, H);
    wall.setColorAt(0.0, QColor(0x07, 0x0d, 0x1e));
    wall.setColorAt(0.22, QColor(0x12, 0x20, 0x42));
    wall.setColorAt(0.6, QColor(0x0c, 0x16, 0x30));
    wall.setColorAt(1.0, QColor(0x05, 0x09, 0x14));
    p.fillRect(QRectF(0, 0, W, H), wall);
    // Damask: a faint gold lattice of lozenges on an aged, blotched silk.
    QImage silk(int(W), int(H), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < silk.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(silk.scanLine(y));
        for (int x = 0; x < silk.width(); ++x) {
            // Two slanted coordinates that each repeat every 58 pixels along a row. Their
            // whole-number lines cut the wall into lozenge cells.
            const double u = (x + y * 0.62) / 58.0;
            const double v = (x - y * 0.62) / 58.0;
            // Distance from the cell's centre, measured in the slanted coordinates: 0 in the
            // middle, 1 at the corners.
            const double d = std::abs(u - std::floor(u) - 0.5) + std::abs(v - std::floor(v) - 0.5);
            // A thin ridge that rises from 0.43, peaks at 0.49 and is gone by 0.53, which draws a
            // line round the cell's centre. The dot below fills distances under 0.09.
            const double lattice = smooth(0.43, 0.49, d) * (1 - smooth(0.49, 0.53, d));
            const double dot = 1 - smooth(0.0, 0.09, d);
            const double aged = B::fbm(x * 0.004, y * 0.006, 4, 401);
            const int gold = int(26 * (lattice + dot) * (0.5 + aged));
            const int dark = int(std::clamp((0.5 - aged) * 90, 0.0, 60.0));
            // A pixel carries either gold or dark stain, whichever is stronger, so the pattern
            // wears away where aged is low. On a full thread, aged 0.3 gives gold 20 against dark
            // 18 and keeps the gold; aged 0.25 gives 19 against 22 and turns dark.
            line[x] = gold > dark ? qPremultiply(qRgba(0xd6, 0xa2, 0x3c, gold))
                                  : qPremultiply(qRgba(0, 0, 0, dark));
        }
    }
    p.drawImage(0, 0, silk);
    // Moulded wall panels above the wainscot, each framed by a thin gold line.
    for (int i = 0; i < 6; ++i) {
        const QRectF r(24 + i * 276, 30, 250, 150);
        QPainterPath frame;
        frame.addRoundedRect(r, 10, 10);
        p.fillPath(frame, QColor(0, 0, 0, 40));
        B::gold_line(p, frame, 2.5);
        QPainterPath inner;
        inner.addRoundedRect(r.adjusted(12, 12, -12, -12), 6, 6);
        p.strokePath(inner, QPen(QColor(0xd6, 0xa2, 0x3c, 70), 1.5));
    }
    // The wainscot: dark wood panels from the gold moulding down to the carpet.
    QPainterPath wainscot;
    // Starts 4 pixels left of the picture and ends 4 past its right side, so its side edges stay
    // out of view. Its foot at 766 runs under the carpet, which starts at 760 and is painted
    // later.
    wainscot.addRect(QRectF(-4, 196, W + 8, 570));
    B::wood(p, wainscot, 907, false, 0, 0.62);
    for (int i = 0; i < 8; ++i) {
        QPainterPath panel;
        panel.addRoundedRect(QRectF(14 + i * 208, 226, 186, 500), 8, 8);
        p.fillPath(panel, QColor(0, 0, 0, 60));
        p.strokePath(panel, QPen(QColor(0xd6, 0xa2, 0x3c, 90), 2));
    }
    QPainterPath moulding;
    moulding.addRect(QRectF(-4, 190, W + 8, 12));
    B::gold_fill(p, moulding, 2);
}

// Draws one wall lamp around c, a point within its glass. The wide glows come first so the metal
// stands out against them, and the small one comes last so the flame shines through the glass.
void paint_sconce(QPainter& p, QPointF c)
{
    B::glow(p, c + QPointF(0, 10), 260, QColor(0xff, 0xbe, 0x6a, 70));
    B::glow(p, c, 120, QColor(0xff, 0xd8, 0x90, 120));
    QPainterPath plate;
    plate.addEllipse(c + QPointF(0, 46), 20, 30);
    B::gold_fill(p, plate, 2);
    QPainterPath arm;
    arm.moveTo(c + QPointF(0, 60));
    arm.cubicTo(c + QPointF(-30, 70), c + QPointF(-30, 26), c + QPointF(0, 28));
    B::gold_band(p, arm, 6, 1.5);
    QPainterPath cup;
    cup.moveTo(c + QPointF(-24, 24));
    cup.lineTo(c + QPointF(24, 24));
    cup.lineTo(c + QPointF(14, 38));
    cup.lineTo(c + QPointF(-14, 38));
    cup.closeSubpath();
    B::gold_fill(p, cup, 2);
    // The frosted glass chimney with its flame.
    QPainterPath glass;
    glass.addRoundedRect(QRectF(c.x() - 17, c.y() - 40, 34, 64), 15, 15);
    QLinearGradient frost(c.x() - 17, 0, c.x() + 17, 0);
    frost.setColorAt(0, QColor(0xff, 0xe2, 0xa8, 200));
    frost.setColorAt(0.5, QColor(0xff, 0xf6, 0xdc, 240));
    frost.setColorAt(1, QColor(0xf0, 0xb8, 0x68, 200));
    p.fillPath(glass, frost);
    p.strokePath(glass, QPen(QColor(0x8f, 0x5e, 0x18), 2));
    B::glow(p, c - QPointF(0, 6), 26, QColor(255, 255, 240, 220));
}

void paint_floor(QPainter& p)
{
    // A wine carpet with a gold border, seen past the table's front.
    QPainterPath carpet;
    // Like the wainscot it overshoots the picture, by 4 pixels at the sides and bottom. The
    // diamonds at 856 run midway between the borders at 806 and 906.
    carpet.addRect(QRectF(-4, 760, W + 8, H - 756));
    QLinearGradient g(0, 760, 0, H);
    g.setColorAt(0, QColor(0x2a, 0x06, 0x0c));
    g.setColorAt(1, QColor(0x16, 0x03, 0x07));
    p.fillPath(carpet, g);
    for (const double y : {806.0, 906.0}) {
        QPainterPath border;
        border.moveTo(-4, y);
        border.lineTo(W + 4, y);
        B::gold_line(p, border, 3);
    }
    for (int i = 0; i < 40; ++i)
        p.fillPath(B::diamond(QPointF(20 + i * 44, 856), 10, 14), QColor(0xd6, 0xa2, 0x3c, 90));
}

// --- the table ---

QPainterPath table_top()
{
    // The table's outer outline, used for its shadow, apron, hem and rim. The corner radii take up
    // nearly the whole height, leaving 610 - 592 = 18 straight pixels at each end, so the table
    // looks almost oval.
    QPainterPath top;
    top.addRoundedRect(QRectF(64, 222, 1544, 610), 318, 296);
    return top;
}

// The felt's outline. The pinstripes and the bed are offsets of it with their radii worked out
// from 258 and 236, so a change here has to be carried over to them.
QPainterPath felt_shape()
{
    QPainterPath felt;
    felt.addRoundedRect(QRectF(132, 286, 1408, 480), 258, 236);
    return felt;
}

void paint_table_shadow(QPainter& p)
{
    // Painted apart and blurred so the shadow falls soft on the carpet and the wainscot.
    QImage cast = B::canvas(int(W), int(H));
    {
        // This painter lives in its own block so that it has finished before blurred() reads the
        // canvas.
        QPainter q(&cast);
        q.setRenderHint(QPainter::Antialiasing);
        q.fillPath(table_top().translated(0, 70), QColor(0, 0, 0, 210));
    }
    p.drawImage(0, 0, XequeSceneArt::blurred(cast, 26));
}

void paint_felt(QPainter& p)
{
    const QPainterPath felt = felt_shape();
    // Whole pixels enclosing the felt. The cloth is painted as a full rectangle and cut to the
    // rounded shape by the clip further down.
    const QRect box = felt.boundingRect().toAlignedRect();
    QImage cloth(box.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb lit = qRgb(0x34, 0x58, 0x9c);
    const QRgb deep = qRgb(0x0a, 0x16, 0x34);
    for (int j = 0; j < cloth.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(cloth.scanLine(j));
        const double y = box.top() + j;
        for (int i = 0; i < cloth.width(); ++i) {
            const double x = box.left() + i;
            // The light fades over an ellipse reaching 720 sideways and 330 up and down from the
            // lamp. Halfway out, at x 1196 and y 470, the light is 0.5 and the blend 0.46; outside
            // the ellipse the deep colour remains.
            const double dx = (x - LAMP.x()) / 720, dy = (y - LAMP.y()) / 330;
            const double light = 1 - smooth(0.0, 1.0, std::sqrt(dx * dx + dy * dy));
            QRgb c = mix_rgb(deep, lit, light * 0.92);
            // Felt: fine fibres and a soft mottle of the nap.
            const double fibre = B::noise(x * 0.8, y * 0.8, 503) - 0.5;
            const double nap = B::fbm(x * 0.015, y * 0.02, 3, 509) - 0.5;
            // The texture scales the colour instead of adding to it, so the fibres show more under
            // the lamp than in the dark ends.
            c = shade(c, 1 + fibre * 0.16 + nap * 0.2);
            line[i] = c;
        }
    }
    p.save();
    p.setClipPath(felt);
    p.drawImage(box.topLeft(), cloth);
    // Two crowns printed faintly in gold on the felt, one at each end.
    for (const double x : {330.0, 1342.0}) {
        const QRectF r(x - 90, 454, 180, 152);
        p.fillPath(crown_shape(r), QColor(0xe8, 0xb0, 0x40, 30));
        p.strokePath(crown_shape(r), QPen(QColor(0xf0, 0xc0, 0x58, 110), 2.5));
    }
    // Printed pinstripes along the edge of the playing field.
    QPainterPath stripe;
    // The radii shrink by the same 30 and 28 as the rectangle, from 258 and 236 to 228 and 208,
    // which keeps the stripe parallel to the felt's edge. The second stripe does the same with 42
    // and 40.
    stripe.addRoundedRect(felt.boundingRect().adjusted(30, 28, -30, -28), 228, 208);
    p.strokePath(stripe, QPen(QColor(0xe8, 0xb8, 0x58, 150), 3));
    QPainterPath stripe2;
    stripe2.addRoundedRect(felt.boundingRect().adjusted(42, 40, -42, -40), 216, 196);
    p.strokePath(stripe2, QPen(QColor(0xe8, 0xb8, 0x58, 80), 1.5));
    p.restore();
    // Comes after the clip is lifted and the prints are down, so the edge shadow falls on them as
    // well.
    B::inner_shadow(p, felt, 16, 0.75);
}

void paint_table(QPainter& p)
{
    const QPainterPath top = table_top();
    // The apron: the table's side below the rim, darker, edged with gold at the floor.
    QPainterPath apron = top.translated(0, 44).united(top);
    B::wood(p, apron, 919, false, 0, 0.55);
    // The whole lowered outline is drawn, but the table top painted next hides the part that lies
    // under it, leaving the gold along the apron's foot.
    QPainterPath hem = top.translated(0, 44);
    B::gold_line(p, hem, 3);
    B::wood(p, top, 923, false, 0, 0.3);
    B::gold_band(p, top, 7, 2);
    // The rim's gold inlay and its brass studs.
    QPainterPath inlay;
    inlay.addRoundedRect(QRectF(98, 254, 1476, 546), 288, 266);
    B::gold_line(p, inlay, 3);
    for (int i = 0; i < 36; ++i) {
        // The half step puts the first and last studs equally far from the point where the path
        // closes, so no two meet there.
        const QPointF at = inlay.pointAtPercent((i + 0.5) / 36.0);
        B::gold_fill(p, B::diamond(at, 6, 8), 1.5);
    }
    // A lamp's gleam along the far side of the lacquer.
    QPainterPath gleam;
    gleam.addRoundedRect(QRectF(420, 230, 832, 20), 10, 10);
    QLinearGradient shine(420, 0, 1252, 0);
    shine.setColorAt(0, QColor(255, 230, 180, 0));
    shine.setColorAt(0.5, QColor(255, 230, 180, 70));
    shine.setColorAt(1, QColor(255, 230, 180, 0));
    p.fillPath(gleam, shine);
    // The felt's bed, a dark step under the rim.
    QPainterPath bed;
    // The felt's rectangle grown by 8, with both radii grown by 8 too, so an even dark ring is
    // left once the felt covers the middle.
    bed.addRoundedRect(felt_shape().boundingRect().adjusted(-8, -8, 8, 8), 266, 244);
    p.fillPath(bed, QColor(0x0a, 0x05, 0x02));
    B::gold_line(p, bed, 2);
    paint_felt(p);
}

// --- the cloth ---

// The cloth in the rectangle r (the slot of the frame): a wine border with a gold trim, a
// chequered navy field, corner studs. Every pixel of r is covered.
void paint_cloth(QPainter& p, const QRectF& r)
{
    // Pixels per layout unit. Widths and offsets below are multiplied by it, so the cloth keeps
    // its look at whatever size r has. The rectangle must be square, because the cell size comes
    // from the width alone and serves rows as well as columns.
    const double s = r.width() / XequeSceneArt::CLOTH_SIDE;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, QColor(0x4a, 0x09, 0x11));
    QPainterPath border;
    border.addRect(r);
    B::plate(p, border, B::wine(), 0.35, 613);
    const double band = 20 * s;
    const QRectF field = r.adjusted(band, band, -band, -band);
    // Eight by eight squares of two navies, the light one where row and column add up even.
    const double cell = field.width() / 8;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const QRectF sq(field.left() + col * cell, field.top() + row * cell, cell, cell);
            const bool light = (row + col) % 2 == 0;
            QLinearGradient g(sq.topLeft(), sq.bottomRight());
            g.setColorAt(0, light ? QColor(0x2c, 0x46, 0x82) : QColor(0x12, 0x1e, 0x40));
            g.setColorAt(1, light ? QColor(0x22, 0x38, 0x6c) : QColor(0x0c, 0x16, 0x32));
            p.fillRect(sq, g);
        }
    }
    // The weave, and the lamp's light falling on the middle.
    const QRect box = field.toAlignedRect();
    QImage weave(box.size(), QImage::Format_ARGB32_Premultiplied);
    for (int j = 0; j < weave.height(); ++j) {
        auto* line = reinterpret_cast<QRgb*>(weave.scanLine(j));
        for (int i = 0; i < weave.width(); ++i) {
            // Back to layout units, so the threads keep the same size relative to the squares in
            // the small and the large cloth.
            const double u = i / s, v = j / s;
            const double thread = 0.5 * (std::sin(u * 2.4) + std::sin(v * 2.4));
            const double n = B::noise(u * 0.7, v * 0.7, 617) - 0.5;
            // Positive values become a faint warm light and negative ones a faint shadow, at most
            // 22 of 255. A thread of 0.5 with n 0.2 gives a light of 12; with n -0.4 it gives a
            // shadow of 6.
            const int a = int(std::clamp((thread * 0.4 + n) * 30.0, -22.0, 22.0));
            line[i] = a >= 0 ? qPremultiply(qRgba(255, 240, 210, a)) : qPremultiply(qRgba(0, 0, 0, -a));
        }
    }
    p.save();
    // The weave image is rounded outward to whole pixels, so without this clip it could spill onto
    // the wine border.
    p.setClipRect(field);
    p.drawImage(box.topLeft(), weave);
    QRadialGradient light(r.center(), r.width() * 0.7);
    light.setColorAt(0, QColor(255, 220, 160, 46));
    light.setColorAt(1, QColor(255, 220, 160, 0));
    p.fillRect(field, light);
    p.restore();
    // Gold lines between the squares and round the field.
    for (int i = 1; i < 8; ++i) {
        const double x = field.left() + i * cell, y = field.top() + i * cell;
        p.setPen(QPen(QColor(0xe8, 0xb8, 0x58, 70), 1.0 * s));
        p.drawLine(QPointF(x, field.top()), QPointF(x, field.bottom()));
        p.drawLine(QPointF(field.left(), y), QPointF(field.right(), y));
    }
    QPainterPath edge;
    edge.addRect(field);
    B::gold_band(p, edge, 4 * s, 1.2 * s);
    QPainterPath outer_trim;
    outer_trim.addRect(r.adjusted(5 * s, 5 * s, -5 * s, -5 * s));
    B::gold_line(p, outer_trim, 1.5 * s);
    for (const QPointF c : {field.topLeft(), field.topRight(), field.bottomLeft(), field.bottomRight()})
        B::gold_fill(p, B::diamond(c, 8 * s, 8 * s), 1.2 * s);
    // Small studs at the quarter points of each side, three to a side, centred in the border's
    // width.
    for (int i = 1; i < 4; ++i) {
        const double t = i / 4.0;
        for (const QPointF c : {QPointF(r.left() + r.width() * t, r.top() + band / 2),
                                QPointF(r.left() + r.width() * t, r.bottom() - band / 2),
                                QPointF(r.left() + band / 2, r.top() + r.height() * t),
                                QPointF(r.right() - band / 2, r.top() + r.height() * t)})
            p.fillPath(B::diamond(c, 3.5 * s, 3.5 * s), QColor(0xe8, 0xb8, 0x58, 200));
    }
    p.restore();
}

// The scene without its cloth or vignette, though the cloth's shadow is already on the felt. A
// caller has to paint the cloth into the same slot, or the shadow lies there alone.
QImage base_scene()
{
    QImage image(int(W), int(H), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x07, 0x0d, 0x1e));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint_wall(p);
    paint_sconce(p, QPointF(300, 96));
    paint_sconce(p, QPointF(W - 300, 96));
    paint_floor(p);
    paint_table_shadow(p);
    paint_table(p);
    // The cloth's shadow on the felt.
    QImage cast = B::canvas(int(W), int(H));
    {
        // The shadow is the cloth's own rectangle moved 4 right and 8 down, so after blurring it
        // shows mainly along the right and lower edges.
        QPainter q(&cast);
        q.fillRect(XequeSceneArt::cloth_slot().translated(4, 8), QColor(0, 0, 0, 190));
    }
    p.drawImage(0, 0, XequeSceneArt::blurred(cast, 8));
    // The hanging lamp's warm pool over the middle of the table, and the hall's dark corners.
    QRadialGradient pool(LAMP, 640);
    // The pool is laid before the cloth goes on, so it does not tint the cloth, which paints a
    // light of its own.
    pool.setColorAt(0, QColor(255, 214, 150, 38));
    pool.setColorAt(1, QColor(255, 214, 150, 0));
    p.fillRect(QRectF(0, 0, W, H), pool);
    return image;
}

void vignette(QImage& image)
{
    QPainter p(&image);
    // Nothing darkens within 0.55 of the radius, about a third of the scene's width from the
    // centre; beyond that the black grows to 120 of 255.
    QRadialGradient dark(QPointF(W / 2, H * 0.52), W * 0.62);
    dark.setColorAt(0.55, QColor(0, 0, 0, 0));
    dark.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.fillRect(QRectF(0, 0, W, H), dark);
}

}  // namespace

// Returns a blurred copy of the same size and leaves the source alone. The box radius is half the
// radius given but at least 1: 26 gives 13, 2 gives 1, and 0 still blurs slightly. Edge pixels are
// repeated outward, so an opaque picture stays opaque to its border.
QImage XequeSceneArt::blurred(const QImage& source, int radius)
{
    const QImage in = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = in.width(), h = in.height();
    // One packed array without row padding, so that pixel x, y sits at y * w + x as box_pass()
    // expects.
    std::vector<QRgb> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        std::copy(line, line + w, px.begin() + std::ptrdiff_t(y) * w);
    }
    // Three box passes each way come close to a gaussian of about the radius.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        box_pass(px, w, h, r, true);
        box_pass(px, w, h, r, false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        std::copy(px.begin() + std::ptrdiff_t(y) * w, px.begin() + std::ptrdiff_t(y + 1) * w,
                  reinterpret_cast<QRgb*>(out.scanLine(y)));
    return out;
}

QImage XequeSceneArt::scene_with_cloth()
{
    QImage image = base_scene();
    {
        // The block ends this painter before vignette() opens its own on the same image, as an
        // image takes one painter at a time.
        QPainter p(&image);
        paint_cloth(p, cloth_slot());
    }
    // Comes last so the darkening falls on cloth and hall alike.
    vignette(image);
    return image;
}

QImage XequeSceneArt::scene_soft()
{
    // The desktop lays the sharp cloth over this one, so all of it may be a little soft.
    return blurred(scene_with_cloth(), 2);
}

// Blurs the soft scene again, not the sharp one. Each call paints the whole scene anew.
QImage XequeSceneArt::scene_blur()
{
    return blurred(scene_soft(), BLUR_RADIUS);
}

// The cloth alone, filling a square picture, without the scene's shadow or vignette.
QImage XequeSceneArt::cloth()
{
    QImage image = B::canvas(CLOTH_PX, CLOTH_PX);
    QPainter p(&image);
    paint_cloth(p, QRectF(0, 0, CLOTH_PX, CLOTH_PX));
    return image;
}

// Paints the scene once and derives the soft and blurred pictures from it, rather than calling
// scene_soft() and scene_blur(), which would each repaint it. The steps repeat theirs, so a
// changed radius there must be changed here too.
QList<Picture> XequeSceneArt::pictures()
{
    const QString dir = QStringLiteral("xeque/art/mesa/");
    const QImage with_cloth = scene_with_cloth();
    const QImage soft = blurred(with_cloth, 2);
    return {
        {dir + QStringLiteral("mesa_cena_com_tapete.png"), with_cloth},
        {dir + QStringLiteral("mesa_cena_soft.png"), soft},
        {dir + QStringLiteral("mesa_cena_blur.png"), blurred(soft, BLUR_RADIUS)},
        {dir + QStringLiteral("tapete_hd.png"), cloth()},
    };
}

}  // namespace xeque_art
