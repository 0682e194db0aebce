#pragma once

#include <QPointF>
#include <QRectF>

#include "chess/rules.h"

namespace world {

// The board lives in a design canvas of 1024 x 1024 units; the square of 8 x 8 cells has its
// corner at ORIGIN. Everything the board draws or hit-tests is in these units.
inline constexpr double CANVAS = 1024.0;
inline constexpr double TILE = 75.0;
inline constexpr double BOARD = 600.0;
inline constexpr double ORIGIN_X = 210.0;
inline constexpr double ORIGIN_Y = 186.0;
inline constexpr QPointF ORIGIN{ORIGIN_X, ORIGIN_Y};

// The promotion panel image and the pixel columns / rows of its four choice areas
// (queen, rook, bishop, knight from left to right).
inline constexpr double PROMOTION_IMAGE_W = 1842.0;
inline constexpr double PROMOTION_IMAGE_H = 854.0;
inline constexpr QRectF PROMOTION_PANEL{190.0, 337.6, 640.0, 296.7};

// Cell <-> point mapping, with the flipped view for the player who has Black. The mapping is
// a value: build one for the current flip and ask it.
class BoardGeometry {
public:
    explicit constexpr BoardGeometry(bool flipped = false) : _flipped(flipped) {}

    constexpr bool flipped() const { return _flipped; }

    // The cell as drawn; its own inverse.
    constexpr chess::Cell display_cell(chess::Cell cell) const
    {
        return _flipped ? chess::Cell{7 - cell.x, 7 - cell.y} : cell;
    }
    QPointF square_center(chess::Cell cell) const;
    // The cell's display rectangle.
    QRectF cell_rect(chess::Cell cell) const;
    // The cell under a point, or EMPTY outside the 600 x 600 square (its right and bottom
    // edges are outside).
    chess::Cell cell_at(QPointF point) const;

    // The coordinate labels as drawn: the file letter under display column 0..7 and the rank
    // digit beside display row 0..7 (top to bottom).
    constexpr char file_label(int display_column) const
    {
        return char('a' + display_cell({display_column, 7}).x);
    }
    constexpr char rank_label(int display_row) const
    {
        return char('0' + 8 - display_cell({0, display_row}).y);
    }

    // The margin labels outside the square: a file letter under display column 0..7 and a
    // rank digit left of display row 0..7, in the frame's band around the cells.
    static constexpr QRectF file_margin_rect(int display_column)
    {
        return {ORIGIN_X + display_column * TILE, ORIGIN_Y + BOARD + 5, TILE, 18};
    }
    static constexpr QRectF rank_margin_rect(int display_row)
    {
        return {ORIGIN_X - 23, ORIGIN_Y + display_row * TILE, 18, TILE};
    }

    static QRectF board_rect() { return {ORIGIN_X, ORIGIN_Y, BOARD, BOARD}; }
    // Hit area of promotion choice i (0..3 for Q, R, B, N), in board units.
    static QRectF promotion_choice_rect(int i);

private:
    bool _flipped = false;
};

}  // namespace world
