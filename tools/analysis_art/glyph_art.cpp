/*
 * Builds six small icons as plain paths on a 128 by 128 grid and gives them all the same gold
 * finish. The shape functions return geometry without colour; glyph then lays down a glow, a
 * shadow and the gold fill, in that order. paint_glyphs pairs each finished image with its output
 * path and paints the whole set on every call.
 */
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "analysis_art.h"
#include "uikit_art/art_brush.h"

namespace analysis_art {

namespace {

using uikit_art::ArtBrush;

constexpr int SIDE = 128;

// Walks twice as many corners as there are points, alternating outer and inner radius. It starts
// at -90 degrees, straight up, so with 5 points the steps are 36 degrees and corner 1, an inner
// one, is at -54.
QPainterPath star(QPointF c, double outer, double inner, int points = 5)
{
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0) p.moveTo(pt);
        else p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

QPainterPath hourglass()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(26, 12, 76, 12), 4, 4);
    p.addRoundedRect(QRectF(26, 104, 76, 12), 4, 4);
    QPainterPath glass;
    glass.moveTo(34, 24);
    glass.lineTo(94, 24);
    glass.cubicTo(94, 50, 70, 56, 68, 64);
    glass.cubicTo(70, 72, 94, 78, 94, 104);
    glass.lineTo(34, 104);
    glass.cubicTo(34, 78, 58, 72, 60, 64);
    glass.cubicTo(58, 56, 34, 50, 34, 24);
    glass.closeSubpath();
    QPainterPath hollow;
    hollow.moveTo(42, 30);
    hollow.lineTo(86, 30);
    hollow.cubicTo(86, 48, 66, 54, 64, 62);
    hollow.cubicTo(62, 54, 42, 48, 42, 30);
    hollow.closeSubpath();
    QPainterPath hollow2;
    hollow2.moveTo(64, 70);
    hollow2.cubicTo(66, 78, 86, 82, 86, 98);
    hollow2.lineTo(42, 98);
    hollow2.cubicTo(42, 82, 62, 78, 64, 70);
    hollow2.closeSubpath();
    // Sand left at the bottom.
    QPainterPath sand;
    sand.moveTo(46, 98);
    sand.cubicTo(52, 86, 76, 86, 82, 98);
    sand.closeSubpath();
    // The sand is taken out of the lower hollow before that hollow is cut from the glass, so the
    // heap stays solid. Its flat base at y 98 is the hollow's floor, which joins it to the glass.
    p.addPath(glass.subtracted(hollow).subtracted(hollow2.subtracted(sand)));
    return p.simplified();
}

QPainterPath target()
{
    QPainterPath p;
    for (int i = 0; i < 3; ++i) {
        QPainterPath ring;
        // Outer radii are 52, 35 and 18, each ring 8 wide. The innermost hole has radius 10, which
        // leaves a gap of 2 around the centre dot of radius 8.
        const double r = 52 - i * 17;
        ring.addEllipse(QPointF(64, 64), r, r);
        QPainterPath hole;
        hole.addEllipse(QPointF(64, 64), r - 8, r - 8);
        p.addPath(ring.subtracted(hole));
    }
    p.addEllipse(QPointF(64, 64), 8, 8);
    return p.simplified();
}

QPainterPath trophy()
{
    QPainterPath cup;
    cup.moveTo(34, 18);
    cup.lineTo(94, 18);
    cup.cubicTo(94, 58, 80, 72, 64, 74);
    cup.cubicTo(48, 72, 34, 58, 34, 18);
    cup.closeSubpath();
    QPainterPath handles;
    handles.addEllipse(QRectF(14, 24, 30, 32));
    handles.addEllipse(QRectF(84, 24, 30, 32));
    QPainterPath holes;
    holes.addEllipse(QRectF(21, 31, 16, 18));
    holes.addEllipse(QRectF(91, 31, 16, 18));
    // The holes are cut from the handles before the cup is joined on. Cutting them afterwards
    // would bite into the cup, because they reach slightly past its sides.
    QPainterPath p = cup.united(handles.subtracted(holes));
    p.addRect(QRectF(58, 72, 12, 18));
    p.addRoundedRect(QRectF(42, 90, 44, 10), 3, 3);
    p.addRoundedRect(QRectF(34, 100, 60, 14), 3, 3);
    return p.simplified();
}

QPainterPath crown()
{
    QPainterPath p;
    p.moveTo(18, 96);
    p.lineTo(14, 40);
    p.lineTo(40, 64);
    p.lineTo(64, 26);
    p.lineTo(88, 64);
    p.lineTo(114, 40);
    p.lineTo(110, 96);
    p.closeSubpath();
    p.addRoundedRect(QRectF(16, 98, 96, 14), 4, 4);
    // Each ball is centred 4 above a spike's tip: the tip at (64, 26) gets (64, 22). Moving a
    // spike means moving its ball here too.
    for (const QPointF c : {QPointF(14, 36), QPointF(64, 22), QPointF(114, 36)}) p.addEllipse(c, 7, 7);
    return p.simplified();
}

QPainterPath sword()
{
    QPainterPath blade;
    blade.moveTo(64, 6);
    blade.lineTo(73, 20);
    blade.lineTo(71, 82);
    blade.lineTo(57, 82);
    blade.lineTo(55, 20);
    blade.closeSubpath();
    QPainterPath p = blade;
    // The parts stack down from the blade's tip at y 6: blade to 82, guard to 92, grip to 112,
    // pommel to 124, which stays inside the 128 grid.
    p.addRoundedRect(QRectF(34, 82, 60, 10), 4, 4);
    p.addRoundedRect(QRectF(59, 92, 10, 20), 3, 3);
    p.addEllipse(QPointF(64, 117), 7, 7);
    return p.simplified();
}

QImage glyph(const QPainterPath& shape, const QColor& glow)
{
    // The lambda holds shape and glow by reference, so it is valid only while this call runs and
    // must not be stored.
    return ArtBrush::supersampled(SIDE, SIDE, 2, [&](QPainter& p) {
        ArtBrush::glow(p, QPointF(64, 64), 60, glow);
        ArtBrush::shadow(p, shape, QPointF(0, 3), 3, 0.55);
        ArtBrush::gold_fill(p, shape, 3.0);
    });
}

}  // namespace

QVector<Picture> paint_glyphs()
{
    const QColor warm(255, 200, 110, 60);
    return {
        {QStringLiteral("analysis/art/ico_ampulheta.png"), glyph(hourglass(), warm)},
        {QStringLiteral("analysis/art/ico_estrela.png"), glyph(star(QPointF(64, 68), 56, 24), QColor(157, 229, 160, 70))},
        {QStringLiteral("analysis/art/ico_alvo.png"), glyph(target(), QColor(242, 146, 79, 70))},
        {QStringLiteral("analysis/art/ico_trofeu.png"), glyph(trophy(), warm)},
        {QStringLiteral("analysis/art/ico_coroa.png"), glyph(crown(), warm)},
        {QStringLiteral("analysis/art/ico_espada.png"), glyph(sword(), warm)},
    };
}

}  // namespace analysis_art
