/*
 * Paints the door, the countdown pictures and the page icons, and returns them paired with their
 * asset paths. Small icons are drawn at four times their size and shrunk, while the countdown
 * pictures are painted directly at full size. Every picture is built back to front from ArtBrush
 * materials, with later layers hiding the raw ends and middles of earlier ones, so the order of
 * the calls within a painter matters. Coordinates are fixed numbers tied to each canvas size, and
 * the painters share no state.
 */
#include "uikit_art/icon_art.h"

#include <QPainterPathStroker>
#include <cmath>

#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace uikit_art {

namespace {

using B = ArtBrush;

// An arched wooden door standing ajar, warm light spilling from the gap: reads as "leave" even
// at 40 pixels. Drawn in a 96 x 128 box.
QImage door()
{
    constexpr int W = 96;
    constexpr int H = 128;
    // The lambda draws in 96 x 128 units; the scaling is already set on the painter it receives.
    return B::supersampled(W, H, 4, [&](QPainter& p) {
        QPainterPath arch;
        const QRectF r(10, 6, 76, 116);
        arch.moveTo(r.left(), r.bottom());
        arch.lineTo(r.left(), r.top() + r.width() / 2);
        // Qt measures angles counter-clockwise from three o'clock, so starting at 180 with a sweep
        // of -180 runs over the top from left to right. The arc's box is a square as wide as the
        // door, which makes a true half circle.
        arch.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
        arch.lineTo(r.right(), r.bottom());
        arch.closeSubpath();
        B::shadow(p, arch, QPointF(0, 2), 2, 0.45);
        // Stone frame in gold.
        B::gold_fill(p, arch, 2.2);
        QPainterPath opening;
        // The bottom is not inset, so the gold left visible is a 9-unit frame on three sides with
        // an open threshold.
        const QRectF o = r.adjusted(9, 9, -9, 0);
        opening.moveTo(o.left(), o.bottom());
        opening.lineTo(o.left(), o.top() + o.width() / 2);
        opening.arcTo(QRectF(o.left(), o.top(), o.width(), o.width()), 180, -180);
        opening.lineTo(o.right(), o.bottom());
        opening.closeSubpath();
        // The light behind the door.
        QRadialGradient light(QPointF(o.right() - 8, o.center().y() + 10), o.height() * 0.8);
        light.setColorAt(0.0, QColor(0xff, 0xf4, 0xc8));
        light.setColorAt(0.45, QColor(0xff, 0xc4, 0x60));
        light.setColorAt(1.0, QColor(0xc8, 0x6a, 0x1c));
        p.fillPath(opening, light);
        // The door leaf, swung in: narrower than the opening, hinged on the left.
        QPainterPath leaf;
        // The leaf covers 68% of the opening, about 39 of 58 units, and leaves the rest as the lit
        // gap.
        const double lw = o.width() * 0.68;
        leaf.moveTo(o.left(), o.bottom());
        leaf.lineTo(o.left(), o.top() + o.width() / 2);
        // The arc stops after 62 degrees and a straight line then slopes down to the free edge.
        // That edge starts at y 24, below the arch, so light shows over the door too and it looks
        // turned inwards.
        leaf.arcTo(QRectF(o.left(), o.top(), o.width(), o.width()), 180, -62);
        leaf.lineTo(o.left() + lw, o.top() + o.width() * 0.16);
        leaf.lineTo(o.left() + lw, o.bottom() + 2);
        leaf.closeSubpath();
        // The leaf was drawn 2 units past the threshold; the intersection trims it flush with the
        // opening.
        leaf = leaf.intersected(opening);
        // Vertical grain with a period of 0 selects the free, non-repeating pattern, darkened by a
        // quarter.
        B::wood(p, leaf, 5, true, 0, 0.25);
        p.save();
        p.setClipPath(leaf);
        // Two dark seams at one and two thirds of the width divide the leaf into three planks; the
        // clip cuts them to its sloping top.
        for (int k = 1; k < 3; ++k) {
            const double x = o.left() + lw * k / 3.0;
            p.fillRect(QRectF(x - 1, o.top(), 2, o.height()), QColor(0x1a, 0x0c, 0x04, 200));
        }
        // Iron bands.
        for (double y : {o.top() + o.height() * 0.32, o.top() + o.height() * 0.78}) {
            p.fillRect(QRectF(o.left(), y - 3, lw, 6), QColor(0x2a, 0x24, 0x22));
            p.fillRect(QRectF(o.left(), y - 3, lw, 1.5), QColor(0x8a, 0x80, 0x78));
        }
        p.restore();
        QPainterPathStroker edge;
        edge.setWidth(2.4);
        // The edge is drawn after the clip is lifted, as half of its width lies outside the leaf.
        p.fillPath(edge.createStroke(leaf), B::OUTLINE);
        QPainterPath ring;
        ring.addEllipse(QPointF(o.left() + lw - 8, o.top() + o.height() * 0.58), 4.5, 4.5);
        B::gold_fill(p, ring, 1.0);
        // The light falls out onto the threshold.
        QPainterPath spill;
        spill.moveTo(o.left() + lw, o.bottom());
        spill.lineTo(o.right(), o.bottom());
        // The light widens towards the viewer and ends at y 126, just inside the 128-unit canvas.
        spill.lineTo(o.right() + 8, r.bottom() + 4);
        spill.lineTo(o.left() + lw + 4, r.bottom() + 4);
        spill.closeSubpath();
        p.fillPath(spill, QColor(0xff, 0xd2, 0x7a, 150));
    });
}

// A countdown numeral: a big bevelled gold figure with a dark outline, over a dark halo and a
// thin gold ring, lit by a warm glow.
QImage numeral(const QString& digit)
{
    constexpr int S = 600;
    QImage image = B::canvas(S, S);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(S / 2.0, S / 2.0);
    // A radius of 290 around the centre of a 600 canvas fades out 10 pixels before the border, so
    // the glow is not cut off.
    B::glow(p, c, 290, QColor(255, 170, 70, 120));
    QPainterPath halo;
    halo.addEllipse(c, 210, 210);
    QRadialGradient dark(c, 210);
    dark.setColorAt(0.0, QColor(0x10, 0x18, 0x30, 235));
    dark.setColorAt(0.8, QColor(0x08, 0x0d, 0x1a, 220));
    dark.setColorAt(1.0, QColor(0x08, 0x0d, 0x1a, 120));
    p.fillPath(halo, dark);
    QPainterPath ring;
    ring.addEllipse(c, 214, 214);
    // The band covers radii 209.5 to 218.5 and so hides the rim of the halo at 210.
    B::gold_band(p, ring, 9, 2.2);
    QPainterPath inner_ring;
    inner_ring.addEllipse(c, 192, 192);
    B::gold_line(p, inner_ring, 2.0);
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        // The studs sit on the ring at the four quarter points and are drawn after it to cover it
        // there.
        B::gold_fill(p, B::diamond(c + QPointF(std::cos(a) * 214, std::sin(a) * 214), 14, 14), 2.0);
    }
    QFont font = platform::Fonts::title_font(330, QFont::Black);
    const QFontMetricsF fm(font);
    // The baseline lies half a capital's height below the centre, which centres the figure on the
    // ring by eye rather than by its line box.
    const QPointF base(c.x(), c.y() + fm.capHeight() / 2.0);
    B::gold_text(p, digit, font, base, 7.0);
    return image;
}

// The "go" picture: "VAI COMEÇAR!" in gold on a wine ribbon with gold trim and a warm burst.
QImage go_banner()
{
    constexpr int W = 1400;
    constexpr int H = 520;
    QImage image = B::canvas(W, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(W / 2.0, H / 2.0);
    // Burst of rays.
    p.save();
    // 24 thin triangles, one every 15 degrees, reach out on a 700 x 300 ellipse to suit the wide
    // canvas. Their gradient ends at 620, so the sideways rays fade before they reach the border.
    for (int k = 0; k < 24; ++k) {
        const double a = k * 2 * M_PI / 24;
        QPainterPath ray;
        ray.moveTo(c);
        ray.lineTo(c + QPointF(std::cos(a - 0.05) * 700, std::sin(a - 0.05) * 300));
        ray.lineTo(c + QPointF(std::cos(a + 0.05) * 700, std::sin(a + 0.05) * 300));
        ray.closeSubpath();
        QRadialGradient g(c, 620);
        g.setColorAt(0.0, QColor(255, 214, 120, 110));
        g.setColorAt(1.0, QColor(255, 214, 120, 0));
        p.fillPath(ray, g);
    }
    p.restore();
    B::glow(p, c, 520, QColor(255, 160, 60, 90));
    // Ribbon: a wide band with folded, notched tails.
    const QRectF band(150, 150, 1100, 220);
    for (int side = 0; side < 2; ++side) {
        const double dir = side == 0 ? -1 : 1;
        // Each tail starts 40 units inside the ribbon, which is painted later and covers the
        // joint. On the left it runs from x 190 out to 50, with the notch cut back to 90.
        const double x = side == 0 ? band.left() + 40 : band.right() - 40;
        QPainterPath tail;
        tail.moveTo(x, band.top() + 40);
        tail.lineTo(x + dir * 140, band.top() + 40);
        tail.lineTo(x + dir * 100, band.center().y() + 20);
        tail.lineTo(x + dir * 140, band.bottom() + 40);
        tail.lineTo(x, band.bottom() + 40);
        tail.closeSubpath();
        B::shadow(p, tail, QPointF(0, 6), 6, 0.5);
        B::plate(p, tail, B::Plate{QColor(0x5e, 0x12, 0x1a), QColor(0x2a, 0x05, 0x0a)}, 0.4, 3);
        QPainterPathStroker s;
        s.setWidth(6);
        // The 6-unit stroke is turned into a shape of its own, so gold_fill gives the trim an
        // outline and bevel and leaves the wine plate visible inside.
        B::gold_fill(p, s.createStroke(tail), 1.4);
    }
    QPainterPath ribbon;
    ribbon.addRoundedRect(band, 18, 18);
    B::shadow(p, ribbon, QPointF(0, 8), 8, 0.6);
    B::gold_fill(p, ribbon, 2.5);
    const QRectF in = band.adjusted(14, 14, -14, -14);
    QPainterPath plate;
    plate.addRoundedRect(in, 10, 10);
    p.fillPath(plate.translated(0, 0), QColor(0x1a, 0x0e, 0x05));
    QPainterPath plate2;
    plate2.addRoundedRect(in.adjusted(4, 4, -4, -4), 8, 8);
    B::plate(p, plate2, B::wine(), 1.0, 77);
    B::inner_shadow(p, plate2, 6, 0.5);
    QFont font = platform::Fonts::title_font(132, QFont::Black);
    const QString text = QStringLiteral("VAI COMEÇAR!");
    QFontMetricsF fm(font);
    // Shrinks the lettering in steps of 4 until it fits 992 units or reaches 40 pixels. Those 80
    // units held back make room for the studs: text of the full width starts at x 204, and the
    // left stud ends at 197.
    while (fm.horizontalAdvance(text) > in.width() - 80 && font.pixelSize() > 40) {
        font.setPixelSize(font.pixelSize() - 4);
        // Metrics describe the font as it was when they were made, so they must be rebuilt after
        // each change; otherwise the measured width would not shrink.
        fm = QFontMetricsF(font);
    }
    B::gold_text(p, text, font, QPointF(c.x(), in.center().y() + fm.capHeight() / 2.0), 5.0);
    for (int side = -1; side <= 1; side += 2)
        B::gold_fill(
            p, B::diamond(QPointF(c.x() + side * (in.width() / 2 - 24), in.center().y()), 9, 12),
            1.4);
    return image;
}

// Page icons: a padlock, a check mark, and the white and black pawns.
QImage padlock()
{
    return B::supersampled(96, 96, 4, [&](QPainter& p) {
        QPainterPath shackle;
        shackle.moveTo(30, 46);
        shackle.lineTo(30, 32);
        shackle.arcTo(QRectF(30, 14, 36, 36), 180, -180);
        shackle.lineTo(66, 46);
        // The legs run down to y 46 while the body starts at 42, so the body painted afterwards
        // hides their flat ends.
        B::gold_band(p, shackle, 8, 1.6);
        QPainterPath body;
        body.addRoundedRect(QRectF(20, 42, 56, 44), 8, 8);
        B::shadow(p, body, QPointF(0, 2), 2, 0.45);
        B::gold_fill(p, body, 2.0);
        QPainterPath hole;
        hole.addEllipse(QPointF(48, 60), 6, 6);
        hole.addRect(QRectF(45, 62, 6, 14));
        p.fillPath(hole, B::OUTLINE);
    });
}

QImage check_mark()
{
    return B::supersampled(96, 96, 4, [&](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(16, 50);
        tick.lineTo(38, 72);
        tick.lineTo(80, 24);
        QPainterPathStroker s;
        s.setWidth(14);
        s.setCapStyle(Qt::RoundCap);
        s.setJoinStyle(Qt::RoundJoin);
        // The three-point line becomes a filled outline, so the shadow, the dark edge and the
        // green gradient all follow the same rounded shape.
        const QPainterPath shape = s.createStroke(tick);
        B::shadow(p, shape, QPointF(0, 2), 2, 0.45);
        p.save();
        p.setPen(QPen(B::OUTLINE, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QLinearGradient g(QPointF(0, 20), QPointF(0, 80));
        g.setColorAt(0.0, QColor(0xa8, 0xf0, 0x9a));
        g.setColorAt(1.0, QColor(0x2f, 0x9a, 0x3e));
        p.setBrush(g);
        // Pen and brush go down in one pass, so the edge covers 2 units inside the shape as well
        // as 2 outside.
        p.drawPath(shape);
        p.restore();
    });
}

QImage pawn(bool white)
{
    return B::supersampled(96, 96, 4, [&](QPainter& p) {
        QPainterPath shape;
        shape.addEllipse(QPointF(48, 26), 13, 13);
        QPainterPath neck;
        neck.moveTo(36, 42);
        neck.lineTo(60, 42);
        neck.lineTo(56, 48);
        neck.lineTo(40, 48);
        neck.closeSubpath();
        QPainterPath bodyp;
        bodyp.moveTo(40, 48);
        bodyp.cubicTo(40, 62, 32, 70, 26, 78);
        bodyp.lineTo(70, 78);
        bodyp.cubicTo(64, 70, 56, 62, 56, 48);
        bodyp.closeSubpath();
        QPainterPath base;
        base.addRoundedRect(QRectF(20, 76, 56, 12), 4, 4);
        // Joining the parts removes their shared edges, which the pen would otherwise draw as
        // seams across the figure. The base overlaps the body by 2 units for the same reason.
        shape = shape.united(neck).united(bodyp).united(base);
        B::shadow(p, shape, QPointF(0, 2), 2, 0.45);
        p.save();
        // The edge contrasts with the fill, dark on white and pale gold on black, so the black
        // pawn stays readable on a dark page. The width matters too: the head ends at y 39 and the
        // collar starts at 42, and the pen's 1.75 units from either side close that gap in the
        // middle.
        p.setPen(QPen(white ? QColor(0x2a, 0x1a, 0x0c) : QColor(0xd8, 0xb0, 0x60), 3.5,
                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QLinearGradient g(QPointF(30, 10), QPointF(66, 90));
        if (white) {
            g.setColorAt(0.0, QColor(0xff, 0xfb, 0xf0));
            g.setColorAt(1.0, QColor(0xc9, 0xb8, 0x96));
        } else {
            g.setColorAt(0.0, QColor(0x4a, 0x40, 0x3c));
            g.setColorAt(1.0, QColor(0x12, 0x0e, 0x0c));
        }
        p.setBrush(g);
        p.drawPath(shape);
        p.restore();
    });
}

}  // namespace

// Paints everything anew on each call and holds all the images in memory at once. The lettering
// uses QFont, so a QGuiApplication must exist beforehand.
ArtSet IconArt::paint()
{
    return {
        {QStringLiteral("ui_kit/art/back_door.png"), door()},
        {QStringLiteral("ui_kit/countdown/n3.png"), numeral(QStringLiteral("3"))},
        {QStringLiteral("ui_kit/countdown/n2.png"), numeral(QStringLiteral("2"))},
        {QStringLiteral("ui_kit/countdown/n1.png"), numeral(QStringLiteral("1"))},
        {QStringLiteral("ui_kit/countdown/vai_comecar.png"), go_banner()},
        {QStringLiteral("ui_kit/pages/ico_cadeado.png"), padlock()},
        {QStringLiteral("ui_kit/pages/ico_check.png"), check_mark()},
        {QStringLiteral("ui_kit/pages/ico_peao_branco.png"), pawn(true)},
        {QStringLiteral("ui_kit/pages/ico_peao_preto.png"), pawn(false)},
    };
}

}  // namespace uikit_art
