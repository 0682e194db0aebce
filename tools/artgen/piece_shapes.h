#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <vector>

namespace artgen {

// One chess piece as turned parts: the parts in drawing order (foot first, head last),
// their union as the silhouette, and the carved details (eye, slit, mane) as strokes.
struct PieceShape {
    std::vector<QPainterPath> parts;
    // Parts that carry a trim line in the metals (the rings and collars).
    std::vector<int> trimmed;
    QPainterPath silhouette;
    QPainterPath details;
    // Small filled marks (the knight's eye and nostril).
    QPainterPath marks;
};

// Staunton-like pieces built from our own paths. Each kind lives in a box 100 units wide and
// as tall as the board's drawing box for that kind asks (pawn 39 x 46, the others 47 wide and
// 54 to 66 tall), so a picture cropped to the silhouette is never stretched on the board.
class PieceShapes {
public:
    // Kind is one of "PRNBQK".
    static QSizeF box(char kind);
    static PieceShape shape(char kind);
    // The board's drawing size for a kind, in board units.
    static QSizeF board_size(char kind);

private:
    static PieceShape _pawn();
    static PieceShape _rook();
    static PieceShape _knight();
    static PieceShape _bishop();
    static PieceShape _queen();
    static PieceShape _king();
    static void _finish(PieceShape& shape);
};

}  // namespace artgen
