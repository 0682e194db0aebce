#pragma once

namespace world {

// The drawing size of each piece kind on the board, in board units. The board draws its
// pieces at these sizes and the art generator paints them to fit the same boxes.
struct PieceSize {
    double width;
    double height;
};

constexpr PieceSize piece_draw_size(char kind)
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

}  // namespace world
