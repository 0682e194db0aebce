#pragma once

#include <array>

#include "marcha/board_layout.h"

namespace marcha {

// A point of the board space: 1600 units wide, x to the right and y downward.
struct BoardPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const BoardPoint&) const = default;
};

// A rectangle of the table art, in art pixels.
struct ArtRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ArtRect&) const = default;
};

// The drawn MARCHA REAL board: the index rules of BoardLayout and where the table art shows
// every track cell, throne-lane cell and home slot. The board space lies over ART_RECT of the
// table art, one art pixel being SIZE / ART_RECT.width units. The coordinates are those of
// the art, so the four arms are only roughly symmetric.
struct BoardLayoutR57 : BoardLayout {
    static constexpr double SIZE = 1600.0;
    static constexpr double HEIGHT = 1391.8;
    static constexpr BoardPoint CENTER = {800.0, 697.0};
    static constexpr ArtRect ART_RECT = {480, 110, 730, 635};
    // The same rectangle 22 pixels deeper: the board as one picture.
    static constexpr ArtRect ART_RECT_FULL = {480, 110, 730, 657};

    // The 76 track cells in index order.
    static const std::array<BoardPoint, TRACK_LEN> TRACK;
    // The throne-lane cells by seat, cell 0 outermost.
    static const std::array<std::array<BoardPoint, 4>, 4> LANES;
    // The home slots by seat: upper left, upper right, lower left, lower right.
    static const std::array<std::array<BoardPoint, 4>, 4> HOMES;
    // The point of the art's home, not the mean of its slots.
    static const std::array<BoardPoint, 4> HOME_CENTERS;

    // Any index, wrapped onto the ring.
    static BoardPoint track_cell(int abs_index);
    // The seat wrapped onto 0..3, the cell clamped to 0..3.
    static BoardPoint lane_cell(int seat, int k);
    // The seat and the slot wrapped onto 0..3.
    static BoardPoint home_cell(int seat, int slot);
    static BoardPoint home_center(int seat);
};

}  // namespace marcha
