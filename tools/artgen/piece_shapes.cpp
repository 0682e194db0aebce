#include "artgen/piece_shapes.h"

#include <QPainterPathStroker>

namespace artgen {

namespace {

constexpr double W = 100.0;
constexpr double C = W / 2.0;

// A horizontal disc seen from the side: a rounded bar.
QPainterPath pill(double x0, double x1, double y0, double y1)
{
    QPainterPath p;
    const double r = (y1 - y0) / 2.0;
    p.addRoundedRect(QRectF(x0, y0, x1 - x0, y1 - y0), r, r);
    return p;
}

// The foot: a low trapezoid with softened corners.
QPainterPath plinth(double y0, double y1, double half_top, double half_bottom)
{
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
    const double hm = (half_bottom + half_top) / 2.0 - concave;
    QPainterPath p;
    p.moveTo(C - half_bottom, y_bottom);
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
    switch (kind) {
        case 'P':
            return {39, 46};
        case 'R':
            return {47, 54};
        case 'N':
            return {47, 57};
        case 'B':
            return {47, 60};
        case 'Q':
            return {47, 64};
        default:
            return {47, 66};
    }
}

QSizeF PieceShapes::box(char kind)
{
    const QSizeF s = board_size(kind);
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
        default:
            s = _king();
            break;
    }
    _finish(s);
    return s;
}

void PieceShapes::_finish(PieceShape& shape)
{
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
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
    head.moveTo(22, 100);
    head.cubicTo(17, 86, 25, 76, 39, 67);   // chest up to the throat
    head.cubicTo(31, 68, 22, 72, 15, 72);   // under the jaw towards the chin
    head.cubicTo(7, 72, 2, 65, 3, 57);      // chin and lips
    head.cubicTo(3, 50, 6, 45, 11, 41);     // muzzle front up to the nose
    head.cubicTo(20, 33, 28, 23, 35, 15);   // bridge of the nose to the forehead
    head.cubicTo(37, 9, 40, 4, 44, 0);      // front of the ear up to its tip
    head.cubicTo(49, 4, 51, 8, 53, 11);     // back of the ear
    head.cubicTo(68, 12, 82, 21, 89, 38);   // crest of the mane
    head.cubicTo(96, 54, 97, 76, 91, 100);  // back of the neck down to the foot
    head.closeSubpath();
    s.parts.push_back(head);
    s.trimmed = {1};
    // Mane: a carved line following the back of the neck, with short strands.
    s.details.moveTo(55, 17);
    s.details.cubicTo(70, 20, 81, 32, 84, 48);
    s.details.cubicTo(87, 62, 86, 80, 83, 96);
    // Mouth and the line of the jaw.
    s.details.moveTo(4, 61);
    s.details.lineTo(15, 61);
    s.details.moveTo(39, 67);
    s.details.cubicTo(36, 60, 30, 56, 24, 56);
    // Eye and nostril.
    s.marks.addEllipse(QPointF(33, 30), 5.0, 3.8);
    s.marks.addEllipse(QPointF(11, 49), 2.6, 2.6);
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
    mitre.cubicTo(30, 64, 21, 51, 23, 40);
    mitre.cubicTo(25, 28, 39, 19, C, 12);
    mitre.cubicTo(61, 19, 75, 28, 77, 40);
    mitre.cubicTo(79, 51, 70, 64, C, 64);
    mitre.closeSubpath();
    s.parts.push_back(mitre);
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
    crown.moveTo(32, 63);
    crown.cubicTo(22, 56, 11, 47, 13, 39);
    crown.cubicTo(15, 29, 35, 27, C, 32);
    crown.cubicTo(65, 27, 85, 29, 87, 39);
    crown.cubicTo(89, 47, 78, 56, 68, 63);
    crown.closeSubpath();
    s.parts.push_back(crown);
    s.parts.push_back(pill(25, 75, 53, 64));
    s.parts.push_back(rounded(42.5, 0, 57.5, 34, 3));
    s.parts.push_back(rounded(31, 7, 69, 20.5, 3));
    s.trimmed = {1, 3, 5};
    // The ribs of the crown.
    s.details.moveTo(C, 34);
    s.details.lineTo(C, 52);
    s.details.moveTo(33, 36);
    s.details.quadTo(34, 45, 39, 52);
    s.details.moveTo(67, 36);
    s.details.quadTo(66, 45, 61, 52);
    return s;
}

}  // namespace artgen
