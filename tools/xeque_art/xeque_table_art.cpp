/*
 * Paints the loose pieces of the table: the clock and the button in their states, the
 * announcement, the whole and broken crowns, the stretchable frames and the logo. Most public
 * methods hand a painting function to a supersampling helper, and that function draws in fixed
 * coordinates of its own. States travel as plain strings, matched here and also used in the file
 * names. Two pictures, the disabled button and the lost crown, are painted in colour first and
 * greyed afterwards.
 */
#include "xeque_art/xeque_table_art.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"
#include "artgen/piece_shapes.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"
#include "xeque_art/crown_shape.h"

namespace xeque_art {

namespace {

using B = uikit_art::ArtBrush;
constexpr double PI = std::numbers::pi;

// How far along its way to firing the clock stands in each state.
struct ClockLook {
    // Both the name clock() looks up and the ending of the picture's file name.
    const char* state;
    int lit;        // of the 12 pockets, how many burn red
    double needle;  // degrees, 0 pointing up, clockwise
    QColor glow;
    // The halo's outer radius; 256 reaches the edge of the 512 pixel square the clock is drawn in.
    double glow_radius;
    // Adds a burst of rays behind the rim.
    bool fired;
};

// Apart from the first row, the needle stands in the middle of the last lit pocket: lit * 30 - 15,
// so 3 pockets give 75 and 12 give 345. Change the two together. The first row is also what
// clock() falls back to.
const ClockLook CLOCKS[] = {
    {"neutro", 0, 0, QColor(0xd6, 0xa2, 0x3c, 60), 256, false},
    {"pulsando", 3, 75, QColor(0xff, 0xb0, 0x40, 170), 256, false},
    {"perigo", 6, 165, QColor(0xff, 0x6a, 0x2a, 210), 256, false},
    {"quase", 9, 255, QColor(0xff, 0x30, 0x30, 240), 256, false},
    {"disparado", 12, 345, QColor(0xff, 0x20, 0x20, 255), 256, true},
};

// An inner radius of 0 gives a full disc.
QPainterPath ring(QPointF c, double outer, double inner)
{
    QPainterPath p;
    p.addEllipse(c, outer, outer);
    QPainterPath hole;
    hole.addEllipse(c, inner, inner);
    return p.subtracted(hole);
}

QPainterPath sector(QPointF c, double outer, double inner, double from_deg, double span_deg)
{
    // Angles as on a clock: 0 up, clockwise; Qt arcs run counter-clockwise from 3 o'clock.
    const double start = 90 - from_deg;
    // Outer arc clockwise, a straight side inwards that arcTo adds by itself, the inner arc back
    // the other way, and the closing side. From 90 with a span of 30, start is 0 and the sector
    // runs from 3 to 4 o'clock.
    QPainterPath p;
    p.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start);
    p.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), start, -span_deg);
    p.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), start - span_deg,
            span_deg);
    p.closeSubpath();
    return p;
}

QPointF polar(QPointF c, double r, double deg)
{
    // Taking off 90 turns clock degrees into screen angles. As y points down they grow clockwise:
    // 90 gives a = 0, a point to the right of c.
    const double a = (deg - 90) * PI / 180;
    return {c.x() + r * std::cos(a), c.y() + r * std::sin(a)};
}

void burst(QPainter& p, QPointF c, double inner, double outer, int rays, const QColor& colour)
{
    QPainterPath star;
    for (int i = 0; i < rays * 2; ++i) {
        // Odd points are the notches, even ones the tips. The remainder varies the tips in a fixed
        // cycle without chance: 0.8, 1.0, 0.95, 0.9 and 0.85 of the outer radius, then again.
        const double r = (i % 2) ? inner : outer * (0.8 + 0.2 * ((i * 7) % 5) / 4.0);
        const QPointF pt = polar(c, r, i * 180.0 / rays);
        if (i == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    QRadialGradient g(c, outer);
    g.setColorAt(0, colour);
    // Clear at the outer radius, so the longest tips fade out instead of ending sharply.
    g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.fillPath(star, g);
}

void paint_clock(QPainter& p, const ClockLook& look)
{
    const QPointF c(256, 256);
    // The wooden rim and its gold edges, a halo of the state's colour around it.
    const QPainterPath rim = ring(c, 232, 196);
    // The shadow is cast by a full disc, not by the ring, so it has no hole in the middle.
    B::shadow(p, ring(c, 232, 0), QPointF(0, 8), 10, 0.55);
    {
        QRadialGradient halo(c, look.glow_radius);
        QColor clear = look.glow;
        clear.setAlpha(0);
        // The colour starts at 205 pixels, peaks at 230 and is gone at 256. The rim, painted
        // later, covers it up to 232, so what remains visible is the outer fall. Past the last
        // stop the gradient stays clear, which keeps the corners empty.
        halo.setColorAt(0.80, clear);
        halo.setColorAt(0.90, look.glow);
        halo.setColorAt(1.0, clear);
        p.fillRect(QRectF(0, 0, 512, 512), halo);
    }
    // Painted before the wood, so the clock hides the middle of the burst and just the tips beyond
    // the rim show.
    if (look.fired) burst(p, c, 150, 256, 14, QColor(0xff, 0x9a, 0x40, 230));
    B::wood(p, rim, 61, false, 0, 0.2);
    // The pockets, dark wine and ebony as on a roulette; the pulled ones burn red.
    for (int i = 0; i < 12; ++i) {
        const QPainterPath pocket = sector(c, 196, 148, i * 30, 30);
        QColor fill = (i % 2) ? QColor(0x16, 0x0e, 0x0c) : QColor(0x5a, 0x0e, 0x18);
        // Lit pockets count clockwise from the top and keep the two alternating shades, brighter.
        if (i < look.lit) fill = (i % 2) ? QColor(0xb0, 0x1c, 0x1c) : QColor(0xff, 0x4a, 0x30);
        p.fillPath(pocket, fill);
        // Radius 172 is midway between 148 and 196, and 15 degrees is half a pocket, so the glow
        // sits in the pocket's middle.
        if (i < look.lit) B::glow(p, polar(c, 172, i * 30 + 15), 26, QColor(0xff, 0xd0, 0x80, 120));
    }
    // A second pass, because the pocket fills and glows of the first would otherwise run over
    // dividers already drawn.
    for (int i = 0; i < 12; ++i) {
        QPainterPath divider;
        divider.moveTo(polar(c, 196, i * 30));
        divider.lineTo(polar(c, 148, i * 30));
        B::gold_line(p, divider, 4);
        p.fillPath(B::diamond(polar(c, 214, i * 30 + 15), 6, 6), B::GOLD_LIGHT);
    }
    for (const double r : {232.0, 197.0}) {
        QPainterPath edge;
        edge.addEllipse(c, r, r);
        // Wider gold on the outer edge than on the inner one.
        B::gold_band(p, edge, r > 200 ? 8 : 6, 2);
    }
    // The dial: night blue with a gold compass star.
    QPainterPath dial;
    // Two pixels short of the pockets' inner edge; the gold band drawn along this circle covers
    // the seam.
    dial.addEllipse(c, 146, 146);
    QRadialGradient face(c - QPointF(30, 40), 190);
    face.setColorAt(0, QColor(0x24, 0x36, 0x66));
    face.setColorAt(1, QColor(0x08, 0x0e, 0x22));
    p.fillPath(dial, face);
    B::gold_band(p, dial, 6, 2);
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        // Points every 22.5 degrees: odd ones are notches at 38, even ones alternate between long
        // arms at 118 (up, right, down, left) and short ones at 80 on the diagonals.
        const QPointF pt = polar(c, (i % 2) ? 38 : ((i / 2) % 2 ? 80 : 118), i * 22.5);
        if (i == 0) star.moveTo(pt);
        else star.lineTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(0xd6, 0xa2, 0x3c, 70));
    p.strokePath(star, QPen(QColor(0xd6, 0xa2, 0x3c, 140), 2));
    for (int i = 0; i < 60; ++i) {
        QPainterPath tick;
        tick.moveTo(polar(c, 142, i * 6));
        // Each fifth of the 60 marks is longer and thicker, 18 pixels against 8, so the long ones
        // fall on the pockets' borders every 30 degrees.
        tick.lineTo(polar(c, i % 5 ? 134 : 124, i * 6));
        p.strokePath(tick, QPen(B::CREAM, i % 5 ? 2 : 4, Qt::SolidLine, Qt::RoundCap));
    }
    // The needle, gold, pointing where the clock stands.
    QPainterPath needle;
    // A slim kite: the tip at 186 reaches into the pockets, the sides stand 18 from the centre and
    // the tail 40 behind it. It is drawn after the dial and the marks so that it lies over them.
    needle.moveTo(polar(c, 186, look.needle));
    needle.lineTo(polar(c, 18, look.needle + 90));
    needle.lineTo(polar(c, 40, look.needle + 180));
    needle.lineTo(polar(c, 18, look.needle - 90));
    needle.closeSubpath();
    B::shadow(p, needle, QPointF(4, 6), 5, 0.5);
    B::gold_fill(p, needle, 3);
    QPainterPath hub;
    hub.addEllipse(c, 24, 24);
    B::gold_fill(p, hub, 3);
    p.fillPath(B::diamond(c, 9, 9), QColor(0x8a, 0x12, 0x1e));
}

QImage grey(const QImage& source, double darken)
{
    // Works on a copy without premultiplied alpha; otherwise half-transparent pixels would count
    // as darker than their colour is.
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int v = int(qGray(line[x]) * darken);
            // Blue gets 4% more for a cold grey, capped at 255: a grey of 200 darkened by 0.62
            // becomes 124, 124, 128. v itself has no cap, so darken must not go above 1. Alpha is
            // kept, and with it the soft edges.
            line[x] = qRgba(v, v, int(v * 1.04) > 255 ? 255 : int(v * 1.04), qAlpha(line[x]));
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Steps down by two pixels until the word fits or the size is 10 or less. The font comes by value,
// so the caller has to use the returned one.
QFont fit(QFont font, const QString& s, double width)
{
    while (QFontMetricsF(font).horizontalAdvance(s) > width && font.pixelSize() > 10)
        font.setPixelSize(font.pixelSize() - 2);
    return font;
}

void paint_button(QPainter& p, const QString& state)
{
    // The states exclude each other, being one string. The normal and the disabled state match
    // none of the three and get the plain look.
    const bool pressed = state == QLatin1String("pressionado");
    const bool hover = state == QLatin1String("hover");
    const bool active = state == QLatin1String("ativado");
    // Everything below is measured from this rectangle, so the 10 pixel drop of the pressed state
    // carries the whole button along.
    const QRectF plate = QRectF(44, 44, 776, 420).translated(0, pressed ? 10 : 0);
    QPainterPath outer;
    outer.addRoundedRect(plate, 70, 70);
    // Burst and glow lie under the plate, which leaves them visible just around it.
    if (active) burst(p, plate.center(), 200, 430, 18, QColor(0xff, 0x5a, 0x30, 200));
    if (hover || active)
        B::glow(p, plate.center(), 430, active ? QColor(0xff, 0x40, 0x30, 200)
                                                : QColor(0xff, 0xd0, 0x70, 120));
    // Pressed, the shadow is nearer and tighter, so the button seems to sit closer to the table.
    B::shadow(p, outer, QPointF(0, pressed ? 4 : 14), pressed ? 6 : 14, 0.6);
    B::wood(p, outer, 73, false, 0, 0.15);
    const QPainterPath inner = B::inset(outer, 56);
    B::Plate wine = B::wine();
    // The new pair is built in full from the old colours before it is assigned, so wine can be
    // read and replaced in one line.
    if (hover) wine = {wine.top.lighter(125), wine.bottom.lighter(130)};
    if (pressed) wine = {wine.top.darker(135), wine.bottom.darker(120)};
    if (active) wine = {QColor(0xd0, 0x24, 0x22), QColor(0x6a, 0x08, 0x0c)};
    B::plate(p, inner, wine, pressed ? 0.5 : 1.0, 17);
    B::gold_band(p, B::inset(outer, 20), 12, 2.5);
    B::gold_line(p, B::inset(outer, 60), 3);
    for (const QPointF c : {plate.topLeft() + QPointF(60, 60), plate.topRight() + QPointF(-60, 60),
                            plate.bottomLeft() + QPointF(60, -60),
                            plate.bottomRight() + QPointF(-60, -60)})
        B::gold_fill(p, B::diamond(c, 12, 16), 2);
    const QString word = QStringLiteral("XEQUE");
    const QFont font = fit(platform::Fonts::title_font(190), word, plate.width() - 200);
    // Half the height of a capital below the centre, which centres the word whatever size the
    // fitting chose.
    const double base = plate.center().y() + QFontMetricsF(font).capHeight() / 2;
    B::shadow(p, B::text_path(word, font, QPointF(plate.center().x(), base)), QPointF(0, 8), 6,
              0.6);
    B::gold_text(p, word, font, QPointF(plate.center().x(), base), 6);
}

void paint_announcement(QPainter& p)
{
    const QPointF c(590, 210);
    burst(p, c, 170, 300, 22, QColor(0xc0, 0x10, 0x1c, 220));
    B::glow(p, c, 420, QColor(0xff, 0x60, 0x30, 120));
    // A wine ribbon behind the word.
    QPainterPath ribbon = B::pointed_plaque(QRectF(120, 140, 940, 150), 70);
    B::shadow(p, ribbon, QPointF(0, 12), 12, 0.6);
    B::plate(p, ribbon, B::wine(), 1.0, 23);
    B::gold_band(p, ribbon, 10, 2.5);
    const QString word = QStringLiteral("XEQUE!");
    // The word may grow to 980 pixels, 40 more than the ribbon's rectangle, so it can stand out
    // past its ends.
    const QFont font = fit(platform::Fonts::title_font(240), word, 980);
    const double base = c.y() + QFontMetricsF(font).capHeight() / 2;
    B::shadow(p, B::text_path(word, font, QPointF(c.x(), base)), QPointF(0, 12), 10, 0.7);
    B::gold_text(p, word, font, QPointF(c.x(), base), 8);
}

void paint_crown(QPainter& p, const QRectF& box)
{
    // Shape and gems must come from the same box, or the stones would miss their places on the
    // crown.
    B::shadow(p, crown_shape(box), QPointF(0, 5), 5, 0.5);
    B::gold_fill(p, crown_shape(box), 4);
    const QPainterPath gems = crown_gems(box);
    p.fillPath(gems, QColor(0xc0, 0x18, 0x2a));
    p.strokePath(gems, QPen(B::OUTLINE, 2));
}

}  // namespace

QImage XequeTableArt::clock(const QString& state)
{
    // An unknown state gives the first clock rather than an error.
    const ClockLook* look = &CLOCKS[0];
    for (const ClockLook& l : CLOCKS) {
        if (state == QLatin1String(l.state)) look = &l;
    }
    return B::supersampled(CLOCK_SIDE, CLOCK_SIDE, 2, [&](QPainter& p) { paint_clock(p, *look); });
}

QImage XequeTableArt::button(const QString& state)
{
    const QImage image =
        B::supersampled(BUTTON_W, BUTTON_H, 1, [&](QPainter& p) { paint_button(p, state); });
    // Greyed after painting, so the wood, gold and word fade together and no separate colours are
    // needed.
    return state == QLatin1String("desabilitado") ? grey(image, 0.62) : image;
}

QImage XequeTableArt::announcement()
{
    return B::supersampled(SLAM_W, SLAM_H, 1, paint_announcement);
}

QImage XequeTableArt::crown(bool lost)
{
    // The lost crown is drawn smaller, 148 by 124 against 200 by 168, which leaves room for the
    // halves to move apart.
    const QRectF box = lost ? QRectF(40, 34, 148, 124) : QRectF(14, 12, 200, 168);
    if (!lost) return B::supersampled(CROWN_W, CROWN_H, 3, [&](QPainter& p) { paint_crown(p, box); });
    // The lost crown: the same crown gone grey, broken in two along a jagged crack.
    const QImage whole = grey(
        B::supersampled(CROWN_W, CROWN_H, 3, [&](QPainter& p) { paint_crown(p, box); }), 0.7);
    // One jagged line from above the picture to below it. Both halves use it as their inner edge,
    // so they match along the break; their other corners lie outside the crown, so nothing else is
    // cut.
    QPainterPath crack;
    crack.moveTo(114, -10);
    for (const QPointF pt : {QPointF(104, 40), QPointF(120, 72), QPointF(100, 110),
                             QPointF(118, 146), QPointF(108, 200)})
        crack.lineTo(pt);
    QPainterPath left = crack;
    left.lineTo(-10, 200);
    left.lineTo(-10, -10);
    left.closeSubpath();
    QPainterPath right = crack;
    right.lineTo(240, 200);
    right.lineTo(240, -10);
    right.closeSubpath();
    return B::supersampled(CROWN_W, CROWN_H, 2, [&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int side = 0; side < 2; ++side) {
            p.save();
            // Each half moves 6 pixels outwards and 3 down and leans 7 degrees away about a point
            // near the base, so the crack opens widest at the top.
            const QPointF pivot(112, 180);
            p.translate(pivot + QPointF(side ? 6 : -6, 3));
            p.rotate(side ? 7 : -7);
            p.translate(-pivot);
            // Set after the turn, so the clip moves with its half. Set before, it would stay
            // upright and cut the leaning crown in the wrong place.
            p.setClipPath(side ? right : left);
            p.drawImage(QPointF(0, 0), whole);
            p.restore();
        }
    });
}

QImage XequeTableArt::frame(bool gold)
{
    // Gradients run down only, so the middle stretches sideways and down without seams.
    QImage image = B::canvas(FRAME_W, FRAME_H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, FRAME_W - 4, FRAME_H - 4);
    QPainterPath outer;
    outer.addRoundedRect(r, 20, 20);
    p.fillPath(outer, B::OUTLINE);
    QPainterPath band;
    // Three nested shapes: the outline, the metal 3 pixels in and the face 11 pixels in, which
    // leaves a gold border of 8.
    band.addRoundedRect(r.adjusted(3, 3, -3, -3), 17, 17);
    QLinearGradient metal(0, r.top(), 0, r.bottom());
    metal.setColorAt(0, B::GOLD_LIGHT);
    metal.setColorAt(0.45, B::GOLD);
    metal.setColorAt(1, B::GOLD_DEEP);
    p.fillPath(band, metal);
    QPainterPath face;
    face.addRoundedRect(r.adjusted(11, 11, -11, -11), 11, 11);
    QLinearGradient fill(0, r.top() + 11, 0, r.bottom() - 11);
    if (gold) {
        fill.setColorAt(0, QColor(0xf6, 0xd2, 0x7e));
        fill.setColorAt(0.5, QColor(0xd6, 0xa2, 0x3c));
        fill.setColorAt(1, QColor(0xa8, 0x74, 0x22));
    } else {
        fill.setColorAt(0, QColor(0x22, 0x30, 0x52));
        fill.setColorAt(1, QColor(0x0a, 0x12, 0x26));
    }
    p.fillPath(face, fill);
    p.strokePath(face, QPen(gold ? QColor(0x7a, 0x4c, 0x10) : QColor(0x05, 0x08, 0x12), 2));
    // The light upper line of the bevel.
    QPainterPath shine;
    // Starts 22 pixels in, where the face's corner ends (11 of inset and 11 of radius), so the
    // line stays on the straight part of the edge.
    shine.moveTo(r.left() + 22, r.top() + 14);
    shine.lineTo(r.right() - 22, r.top() + 14);
    p.strokePath(shine, QPen(QColor(255, 255, 255, gold ? 110 : 40), 2));
    return image;
}

QImage XequeTableArt::logo()
{
    return B::supersampled(LOGO_W, LOGO_H, 1, [](QPainter& p) {
        // The wooden board, framed in gold.
        QPainterPath board;
        board.addRoundedRect(QRectF(34, 96, 616, 270), 36, 36);
        B::shadow(p, board, QPointF(0, 10), 12, 0.6);
        B::wood(p, board, 83, false, 0, 0.2);
        const QPainterPath inner = B::inset(board, 36);
        B::plate(p, inner, B::night(), 0.8, 29);
        B::gold_band(p, B::inset(board, 14), 10, 2.5);
        // Two figures of the game at the ends.
        const artgen::PieceMaterial ivory = artgen::PieceMaterials::classic(true);
        for (const auto& [kind, x] : {std::pair{'K', 96.0}, std::pair{'N', 590.0}}) {
            const QSizeF box = artgen::PieceShapes::box(kind);
            // The width follows the piece's own proportions at a fixed height of 150, and both
            // pieces stand on the line y = 318.
            const double h = 150, w = h * box.width() / box.height();
            artgen::PiecePainter::paint(p, kind, QRectF(x - w / 2, 318 - h, w, h), ivory);
        }
        // The crown over the board.
        paint_crown(p, QRectF(262, 8, 160, 134));
        const QString word = QStringLiteral("XEQUE");
        const QFont font = fit(platform::Fonts::title_font(150), word, 330);
        B::shadow(p, B::text_path(word, font, QPointF(342, 290)), QPointF(0, 8), 6, 0.7);
        B::gold_text(p, word, font, QPointF(342, 290), 6);
        // The plaque where the table writes the round: flat wine inside a gold edge.
        const QRectF plaque(PLAQUE[0] * LOGO_W, PLAQUE[1] * LOGO_H, PLAQUE[2] * LOGO_W,
                            PLAQUE[3] * LOGO_H);
        const QPainterPath edge = B::pointed_plaque(plaque, 22);
        B::shadow(p, edge, QPointF(0, 5), 5, 0.6);
        B::gold_fill(p, edge, 2.5);
        // Fills the plaque's rectangle completely, so gold remains just where the pointed shape
        // goes beyond it.
        p.fillRect(plaque, QColor(0x4a, 0x09, 0x11));
    });
}

QList<Picture> XequeTableArt::pictures()
{
    QList<Picture> out;
    // Clocks are listed from the table above, so a new row there gets its picture without a change
    // here.
    for (const ClockLook& l : CLOCKS) {
        out.push_back({QStringLiteral("xeque/art/relogio/relogio_%1.png").arg(QLatin1String(l.state)),
                       clock(QString::fromLatin1(l.state))});
    }
    // These names must match the ones paint_button() and button() compare with. A misspelt one
    // raises no error and paints the normal look.
    for (const char* state : {"normal", "hover", "pressionado", "desabilitado", "ativado"}) {
        out.push_back({QStringLiteral("xeque/art/interface/botao_xeque_r125_%1.png")
                           .arg(QLatin1String(state)),
                       button(QString::fromLatin1(state))});
    }
    const QString ui = QStringLiteral("xeque/art/interface/");
    out.push_back({ui + QStringLiteral("xeque_anuncio_r126.png"), announcement()});
    out.push_back({ui + QStringLiteral("coroa.png"), crown(false)});
    out.push_back({ui + QStringLiteral("coroa_perdida.png"), crown(true)});
    out.push_back({ui + QStringLiteral("botao_dourado.png"), frame(true)});
    out.push_back({ui + QStringLiteral("botao_escuro.png"), frame(false)});
    out.push_back({ui + QStringLiteral("logo_r125.png"), logo()});
    return out;
}

}  // namespace xeque_art
