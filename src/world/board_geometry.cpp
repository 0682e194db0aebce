/*
 * Converts between cells, points and the promotion panel's choice areas, with display_cell
 * applying the flip in both directions.
 */
#include "world/board_geometry.h"

#include <array>
#include <cmath>

namespace world {

QPointF BoardGeometry::square_center(chess::Cell cell) const
{
    const chess::Cell d = display_cell(cell);
    return {ORIGIN_X + (d.x + 0.5) * TILE, ORIGIN_Y + (d.y + 0.5) * TILE};
}

QRectF BoardGeometry::cell_rect(chess::Cell cell) const
{
    const chess::Cell d = display_cell(cell);
    return {ORIGIN_X + d.x * TILE, ORIGIN_Y + d.y * TILE, TILE, TILE};
}

chess::Cell BoardGeometry::cell_at(QPointF point) const
{
    const double lx = point.x() - ORIGIN_X;
    const double ly = point.y() - ORIGIN_Y;
    // Written as a negated range test so that a NaN coordinate also gives EMPTY.
    if (!(lx >= 0.0 && lx < BOARD && ly >= 0.0 && ly < BOARD)) return chess::EMPTY;
    const chess::Cell local{static_cast<int>(std::floor(lx / TILE)),
                            static_cast<int>(std::floor(ly / TILE))};
    // Point (300, 200) is 90 and 14 from the corner, so display cell (1, 0); on a flipped board
    // that is cell (6, 7).
    return display_cell(local);
}

QRectF BoardGeometry::promotion_choice_rect(int i)
{
    struct Span {
        double left;
        double right;
    };
    static constexpr std::array<Span, 4> COLUMNS{
        {{267, 567}, {614, 900}, {950, 1234}, {1284, 1578}}};
    static constexpr double TOP = 438.0;
    static constexpr double BOTTOM = 710.0;
    if (i < 0 || i >= 4) return {};
    // Image pixels shrink by 640/1842, about 0.347, so choice 0 starts at x = 190 + 267 * 0.347,
    // about 282.8. An index outside 0..3 gives an empty rectangle.
    const double k = PROMOTION_PANEL.width() / PROMOTION_IMAGE_W;
    const Span s = COLUMNS[static_cast<std::size_t>(i)];
    return {PROMOTION_PANEL.x() + s.left * k, PROMOTION_PANEL.y() + TOP * k, (s.right - s.left) * k,
            (BOTTOM - TOP) * k};
}

}  // namespace world
