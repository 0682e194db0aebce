/*
 * Builds the vector outlines of the six kinds in a box 100 units wide, with y running down from
 * the head at 0 to the foot. shape picks the builder for a kind, which stacks overlapping parts
 * from foot to head and adds carved lines and marks; _finish then merges the parts into the
 * silhouette. The box height comes from the board's drawing size, while the builders carry it as
 * plain numbers. Both have to agree, since the painter stretches the box onto its target.
 */
#include "artgen/piece_shapes.h"

#include <QPainterPathStroker>

#include "world/piece_sizes.h"

namespace artgen {

namespace {

constexpr double W = 100.0;
// The plinths, stems and round heads are laid out around this centre line, and hand-drawn
// symmetric parts mirror x as 100 - x.
constexpr double C = W / 2.0;

// A horizontal disc seen from the side: a rounded bar.
QPainterPath pill(double x0, double x1, double y0, double y1)
{
    QPainterPath p;
    // Half the height as radius turns the ends into half circles: the pawn's ring from y = 91 to
    // 106 gets a radius of 7.5.
    const double r = (y1 - y0) / 2.0;
    p.addRoundedRect(QRectF(x0, y0, x1 - x0, y1 - y0), r, r);
    return p;
}

// The foot: a low trapezoid with softened corners.
QPainterPath plinth(double y0, double y1, double half_top, double half_bottom)
{
    // The corner size follows the height: a foot 16 units high gets 5.6. A half_bottom of 50 makes
    // the foot span the whole box, which fixes the silhouette's width.
    const double r = (y1 - y0) * 0.35;
    QPainterPath p;
    p.moveTo(C - half_top + r, y0);
    p.lineTo(C + half_top - r, y0);
    p.quadTo(C + half_top, y0, C + half_top + r * 0.3, y0 + r);
    p.lineTo(C + half_bottom, y1 - r);
    p.quadTo(C + half_bottom, y1, C + half_bottom - r, y1);
    p.lineTo(C - half_bottom + r, y1);
    p.quadTo(C - half_bottom, y1, C - half_bottom, y1 - r);
    p.lineTo(C - half_top - r * 0.3, y0 + r);
    p.quadTo(C - half_top, y0, C - half_top + r, y0);
    p.closeSubpath();
    return p;
}

// The turned stem: wide at the bottom, narrow at the top, sides curving inwards.
QPainterPath flare(double y_bottom, double half_bottom, double y_top, double half_top,
                   double concave)
{
    const double ym = (y_bottom + y_top) / 2.0;
    // This is the control point's half width, which the curve is pulled towards but doesn't reach.
    // For the pawn it is (31 + 11) / 2 - 10 = 11. A larger concave value pulls the waist in
    // further.
    const double hm = (half_bottom + half_top) / 2.0 - concave;
    QPainterPath p;
    p.moveTo(C - half_bottom, y_bottom);
    // The control point sits 15 percent of the stem's height below its middle, and the other side
    // uses the same values mirrored.
    p.quadTo(C - hm, ym + (y_bottom - y_top) * 0.15, C - half_top, y_top);
    p.lineTo(C + half_top, y_top);
    p.quadTo(C + hm, ym + (y_bottom - y_top) * 0.15, C + half_bottom, y_bottom);
    p.closeSubpath();
    return p;
}

QPainterPath circle(double cx, double cy, double r)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

QPainterPath rounded(double x0, double y0, double x1, double y1, double r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x0, y0, x1 - x0, y1 - y0), r, r);
    return p;
}

}  // namespace

QSizeF PieceShapes::board_size(char kind)
{
    const world::PieceSize s = world::piece_draw_size(kind);
    return {s.width, s.height};
}

QSizeF PieceShapes::box(char kind)
{
    const QSizeF s = board_size(kind);
    // Keeps the board's proportions at a fixed width: 39 x 46 for the pawn gives 100 x 117.9,
    // which its builder rounds to 118. If a board size changes, the builder's numbers have to
    // change with it.
    return {W, W * s.height() / s.width()};
}

PieceShape PieceShapes::shape(char kind)
{
    PieceShape s;
    switch (kind) {
        case 'P':
            s = _pawn();
            break;
        case 'R':
            s = _rook();
            break;
        case 'N':
            s = _knight();
            break;
        case 'B':
            s = _bishop();
            break;
        case 'Q':
            s = _queen();
            break;
        // Any character other than the five above gives a king, lower-case letters included.
        default:
            s = _king();
            break;
    }
    // The builders leave the silhouette empty, so this has to run after them.
    _finish(s);
    return s;
}

void PieceShapes::_finish(PieceShape& shape)
{
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    // The union drops the edges where parts overlap, so the painter's outline runs only around the
    // whole piece. Details and marks are left out of it, and since they are painted without a
    // clip, they need to lie within the parts.
    for (const auto& p : shape.parts) all = all.united(p);
    shape.silhouette = all.simplified();
}

PieceShape PieceShapes::_pawn()
{
    // Box 100 x 118.
    PieceShape s;
    s.parts.push_back(plinth(102, 118, 44, 50));
    s.parts.push_back(pill(13, 87, 91, 106));
    s.parts.push_back(flare(95, 31, 54, 11, 10));
    s.parts.push_back(pill(26, 74, 47, 60));
    s.parts.push_back(circle(C, 27, 26));
    // These are indices into parts, here the ring and the collar. Inserting a part before them
    // moves the trim to the wrong one.
    s.trimmed = {1, 3};
    return s;
}

PieceShape PieceShapes::_rook()
{
    // Box 100 x 115.
    PieceShape s;
    s.parts.push_back(plinth(100, 115, 45, 50));
    s.parts.push_back(pill(8, 92, 89, 103));
    s.parts.push_back(flare(93, 33, 38, 26, 4));
    s.parts.push_back(pill(14, 86, 29, 42));
    QPainterPath crown = rounded(12, 1, 88, 34, 3);
    // The notches start above the crown, at y = -4, so the cutter's rounded upper corners miss it
    // and the slots open with straight sides. They leave merlons at x = 12 to 31, 41 to 59 and 69
    // to 88.
    crown = crown.subtracted(rounded(31, -4, 41, 14, 1.5));
    crown = crown.subtracted(rounded(59, -4, 69, 14, 1.5));
    s.parts.push_back(crown);
    s.trimmed = {1, 3};
    // The mortar line under the battlements and the joints between the stones.
    s.details.moveTo(17, 22);
    s.details.lineTo(83, 22);
    return s;
}

PieceShape PieceShapes::_knight()
{
    // Box 100 x 121; the head looks to the left.
    PieceShape s;
    s.parts.push_back(plinth(106, 121, 45, 50));
    s.parts.push_back(pill(9, 91, 96, 109));
    QPainterPath head;
    // One closed contour, up the chest and face, over the ears and down the mane; the closing line
    // along y = 100 lies on the ring. A Bezier curve stays within the hull of its points, and
    // these all lie between 0.5 and 98.5 across, so the head keeps inside the box.
    head.moveTo(22, 100);
    head.cubicTo(16, 86, 22, 76, 36, 66);   // chest up to the throat
    head.cubicTo(30, 68, 24, 71, 17, 72);   // under the jaw
    head.cubicTo(11, 72, 7, 69, 6, 65);     // chin
    head.lineTo(9.5, 62);                   // corner of the mouth
    head.lineTo(3.5, 60);                   // upper lip
    head.cubicTo(0.5, 55, 1.5, 49, 6, 45);  // muzzle up to the nostril
    head.cubicTo(14, 36, 22, 28, 29, 20);   // bridge of the nose
    head.cubicTo(33, 14, 36, 8, 40, 0.5);   // forehead to the front ear's tip
    head.cubicTo(43, 5, 45, 8, 47, 10.5);   // back of the front ear
    head.cubicTo(49, 6, 52, 3, 56, 1);      // the far ear
    head.cubicTo(57.5, 6, 58.5, 10, 59, 13);
    head.cubicTo(70, 15, 80, 22, 85, 33);  // crest of the neck
    // Each lock is a curve bulging to the right, and the corners where two meet form the notches
    // between them.
    head.quadTo(94, 38, 90, 48);           // the mane, in locks
    head.quadTo(97.5, 55, 93, 64);
    head.quadTo(98.5, 71, 94.5, 80);
    head.quadTo(98, 90, 91, 100);
    head.closeSubpath();
    s.parts.push_back(head);
    // The head has no trim, which would otherwise trace its whole contour.
    s.trimmed = {1};
    // Mane: a carved line inside the locks; the cheek.
    s.details.moveTo(58, 16);
    s.details.cubicTo(74, 20, 83, 36, 85, 52);
    s.details.cubicTo(87, 68, 87, 84, 84, 97);
    s.details.moveTo(36, 66);
    s.details.cubicTo(33, 59, 27, 55, 21, 55);
    // Eye and nostril.
    s.marks.addEllipse(QPointF(29.5, 28), 4.6, 3.6);
    s.marks.addEllipse(QPointF(8.5, 50), 2.4, 2.4);
    return s;
}

PieceShape PieceShapes::_bishop()
{
    // Box 100 x 127.7.
    PieceShape s;
    s.parts.push_back(plinth(111.7, 127.7, 44, 50));
    s.parts.push_back(pill(11, 89, 101, 115));
    s.parts.push_back(flare(105, 28, 66, 11, 9));
    s.parts.push_back(pill(20, 80, 60, 72));
    QPainterPath mitre;
    mitre.moveTo(C, 64);
    // The four curves are mirrored pairs (30 and 70, 21 and 79), so a change on one side needs its
    // match on the other.
    mitre.cubicTo(30, 64, 21, 51, 23, 40);
    mitre.cubicTo(25, 28, 39, 19, C, 12);
    mitre.cubicTo(61, 19, 75, 28, 77, 40);
    mitre.cubicTo(79, 51, 70, 64, C, 64);
    mitre.closeSubpath();
    s.parts.push_back(mitre);
    // The ball reaches down to y = 15.5, over the mitre's tip at 12, so the two join in the
    // silhouette.
    s.parts.push_back(circle(C, 8, 7.5));
    s.trimmed = {1, 3};
    // The mitre's slit, cut from upper right towards the middle.
    s.details.moveTo(63, 25);
    s.details.lineTo(45, 45);
    return s;
}

PieceShape PieceShapes::_queen()
{
    // Box 100 x 136.2.
    PieceShape s;
    s.parts.push_back(plinth(120.2, 136.2, 44, 50));
    s.parts.push_back(pill(9, 91, 109, 123));
    s.parts.push_back(flare(113, 30, 62, 12, 10));
    s.parts.push_back(pill(20, 80, 56, 68));
    QPainterPath crown;
    crown.moveTo(30, 58);
    // The five tips stand at x = 9, 29, 50, 71 and 91. The balls pushed later cover them, so
    // moving a tip means moving its ball.
    crown.quadTo(18, 40, 9, 19);
    crown.lineTo(27, 35);
    crown.lineTo(29, 13);
    crown.lineTo(41, 33);
    crown.lineTo(C, 9);
    crown.lineTo(59, 33);
    crown.lineTo(71, 13);
    crown.lineTo(73, 35);
    crown.lineTo(91, 19);
    crown.quadTo(82, 40, 70, 58);
    crown.closeSubpath();
    s.parts.push_back(crown);
    // Pushed after the crown so that the band covers its base. It is part 5, the last index in
    // trimmed.
    s.parts.push_back(pill(24, 76, 47, 58));
    s.parts.push_back(circle(8.5, 16, 6.5));
    s.parts.push_back(circle(29, 10, 6.5));
    s.parts.push_back(circle(C, 7.5, 7.5));
    s.parts.push_back(circle(71, 10, 6.5));
    s.parts.push_back(circle(91.5, 16, 6.5));
    s.trimmed = {1, 3, 5};
    return s;
}

PieceShape PieceShapes::_king()
{
    // Box 100 x 140.4.
    PieceShape s;
    s.parts.push_back(plinth(124.4, 140.4, 44, 50));
    s.parts.push_back(pill(9, 91, 113, 127));
    s.parts.push_back(flare(117, 30, 66, 13, 10));
    s.parts.push_back(pill(19, 81, 60, 72));
    QPainterPath crown;
    crown.moveTo(31, 64);
    crown.cubicTo(20, 57, 9, 47, 11, 37);
    crown.cubicTo(13, 26, 34, 23, C, 28);
    crown.cubicTo(66, 23, 87, 26, 89, 37);
    crown.cubicTo(91, 47, 80, 57, 69, 64);
    crown.closeSubpath();
    s.parts.push_back(crown);
    s.parts.push_back(pill(25, 75, 53, 64));
    // The upright runs down to y = 32, past the dip of the crown at 28, so the cross is joined to
    // it. The crossbar comes after and lies over the upright.
    s.parts.push_back(rounded(42, 0, 58, 32, 3));
    s.parts.push_back(rounded(30, 6, 70, 19.5, 3));
    s.trimmed = {1, 3, 5};
    // The ribs of the crown.
    s.details.moveTo(C, 33);
    s.details.lineTo(C, 52);
    s.details.moveTo(31, 33);
    // The ribs run from y = 33, just under the cross, to 52, just above the band at 53.
    s.details.quadTo(32, 44, 38, 52);
    s.details.moveTo(69, 33);
    s.details.quadTo(68, 44, 62, 52);
    return s;
}

}  // namespace artgen
