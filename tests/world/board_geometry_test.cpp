/*
 * Checks how canvas points map to chess cells and back in both orientations, along with the edge
 * labels and the promotion choice areas. The numbers describe a board with its top-left corner at
 * (210, 186) and squares of 75 units, so it spans 600 units each way. Cells count columns from the
 * a-file and rows from rank 8 whichever side sits at the bottom; the flip changes where a cell is
 * drawn, not its coordinates.
 */
#include "world/board_geometry.h"

#include <gtest/gtest.h>

namespace {

using chess::Cell;
using world::BoardGeometry;

struct CellAtCase {
    const char* name;
    bool flipped;
    QPointF point;
    Cell expected;
};

class CellAt : public ::testing::TestWithParam<CellAtCase> {};

TEST_P(CellAt, MapsPointToCell)
{
    const CellAtCase& c = GetParam();
    EXPECT_EQ(BoardGeometry(c.flipped).cell_at(c.point), c.expected);
}

// The left and top edges belong to the board, the right and bottom ones do not. (400 - 186) / 75 =
// 2.85 falls in row 2, and a point on an inner line goes to the later square: 285 = 210 + 75 is
// column 1. When flipped, each index becomes 7 minus itself, so (211, 187) gives (7, 7).
INSTANTIATE_TEST_SUITE_P(
    Edges, CellAt,
    ::testing::Values(CellAtCase{"TopLeftCorner", false, {210.0, 186.0}, {0, 0}},
                      CellAtCase{"JustInsideRight", false, {210.0 + 599.9, 400.0}, {7, 2}},
                      CellAtCase{"RightEdgeIsOutside", false, {210.0 + 600.0, 400.0}, chess::EMPTY},
                      CellAtCase{"JustInsideBottom", false, {300.0, 186.0 + 599.9}, {1, 7}},
                      CellAtCase{
                          "BottomEdgeIsOutside", false, {300.0, 186.0 + 600.0}, chess::EMPTY},
                      CellAtCase{"LeftOfBoard", false, {209.99, 300.0}, chess::EMPTY},
                      CellAtCase{"AboveBoard", false, {300.0, 185.99}, chess::EMPTY},
                      CellAtCase{"SquareBoundary", false, {285.0, 261.0}, {1, 1}},
                      CellAtCase{"FlippedTopLeftIsH1", true, {211.0, 187.0}, {7, 7}},
                      CellAtCase{"FlippedBottomRightIsA8", true, {809.0, 785.0}, {0, 0}},
                      CellAtCase{"FlippedRightEdgeIsOutside", true, {810.0, 300.0}, chess::EMPTY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardGeometry, SquareCentreFollowsTheFlip)
{
    // Half a square is 37.5, so column 0 centres on 210 + 37.5 = 247.5 and column 7 on 210 + 7.5 *
    // 75 = 772.5.
    EXPECT_EQ(BoardGeometry(false).square_center({0, 0}), QPointF(247.5, 223.5));
    EXPECT_EQ(BoardGeometry(false).square_center({7, 7}), QPointF(772.5, 748.5));
    // With Black at the bottom, a8 is drawn in the bottom-right corner.
    EXPECT_EQ(BoardGeometry(true).square_center({0, 0}), QPointF(772.5, 748.5));
}

TEST(BoardGeometry, CellAtInvertsSquareCentre)
{
    for (bool flipped : {false, true}) {
        const BoardGeometry g(flipped);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(g.cell_at(g.square_center({x, y})), Cell(x, y));
    }
}

TEST(BoardGeometry, CoordinateLabelsFollowTheFlip)
{
    std::string files;
    std::string ranks;
    std::string flipped_files;
    std::string flipped_ranks;
    for (int i = 0; i < 8; ++i) {
        // The index is a place on the screen, counted from the left or the top, so the flip
        // reverses each string.
        files += BoardGeometry(false).file_label(i);
        ranks += BoardGeometry(false).rank_label(i);
        flipped_files += BoardGeometry(true).file_label(i);
        flipped_ranks += BoardGeometry(true).rank_label(i);
    }
    EXPECT_EQ(files, "abcdefgh");
    EXPECT_EQ(ranks, "87654321");
    // Black at the bottom: h to a from left to right, 1 at the top.
    EXPECT_EQ(flipped_files, "hgfedcba");
    EXPECT_EQ(flipped_ranks, "12345678");
}

struct ChoiceCase {
    const char* name;
    int index;
    QRectF approx;
};

class PromotionChoiceArea : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PromotionChoiceArea, AreaIsThePanelColumnScaled)
{
    const ChoiceCase& c = GetParam();
    const QRectF r = BoardGeometry::promotion_choice_rect(c.index);
    // The table gives one decimal, which can be off by 0.05; the tolerance of 0.06 covers that.
    EXPECT_NEAR(r.x(), c.approx.x(), 0.06);
    EXPECT_NEAR(r.y(), c.approx.y(), 0.06);
    EXPECT_NEAR(r.width(), c.approx.width(), 0.06);
    EXPECT_NEAR(r.height(), c.approx.height(), 0.06);
}

INSTANTIATE_TEST_SUITE_P(Areas, PromotionChoiceArea,
                         ::testing::Values(ChoiceCase{"Queen", 0, {282.8, 489.8, 104.2, 94.5}},
                                           ChoiceCase{"Rook", 1, {403.3, 489.8, 99.4, 94.5}},
                                           ChoiceCase{"Bishop", 2, {520.1, 489.8, 98.7, 94.5}},
                                           ChoiceCase{"Knight", 3, {636.1, 489.8, 102.2, 94.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardGeometry, NoChoiceAreaOutsideTheFour)
{
    // Valid indices are 0 to 3. The neighbours on both sides yield a null rectangle, one with no
    // width and no height.
    EXPECT_TRUE(BoardGeometry::promotion_choice_rect(-1).isNull());
    EXPECT_TRUE(BoardGeometry::promotion_choice_rect(4).isNull());
}

}  // namespace
