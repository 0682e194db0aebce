// Where the board, the forest art and the stage's controls go, for desktop windows and for a
// phone in portrait and landscape.
#include "stage/stage_layout.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

void expect_rect(const QRectF& got, const QRectF& want, const char* what)
{
    EXPECT_NEAR(got.x(), want.x(), 0.51) << what;
    EXPECT_NEAR(got.y(), want.y(), 0.51) << what;
    EXPECT_NEAR(got.width(), want.width(), 0.51) << what;
    EXPECT_NEAR(got.height(), want.height(), 0.51) << what;
}

struct DeskCase {
    const char* name;
    QSizeF view;
    const char* mode;
    QRectF board;
    QRectF strip_top;
};

class DesktopLayout : public ::testing::TestWithParam<DeskCase> {};

TEST_P(DesktopLayout, BoardArtAndStrips)
{
    const DeskCase& c = GetParam();
    const auto r = StageLayout::desktop(c.view, c.mode);
    expect_rect(r.board, c.board, "board");
    expect_rect(r.strip_top, c.strip_top, "top strip");
    // The board's centre in its own units sits at the view's centre.
    const QPointF centre = r.board_node.topLeft() + StageLayout::BOARD_CENTRE * r.board_scale;
    EXPECT_NEAR(centre.x(), c.view.width() / 2, 1e-6);
    EXPECT_NEAR(centre.y(), c.view.height() / 2, 1e-6);
    // The art covers the view.
    EXPECT_TRUE(r.forest.contains(QRectF(QPointF(0, 0), c.view)));
    EXPECT_NEAR(r.strip_bottom.bottom(), r.board.bottom() - (QString(c.mode) == "ranked" ? 106 : 0),
                1e-6);
    EXPECT_EQ(r.home_button, QRectF(24, 20, 196, 54));
    EXPECT_FALSE(r.strip_top.intersects(r.board));
}

// 1920 x 1080: s = 1080 / 1024; the strips fit right of the board. 1280 x 720 and
// 1024 x 768: no room on the right, so they go left of it, 8 from the edge, and narrow to
// stay 28 clear of the board.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DesktopLayout,
    ::testing::Values(
        DeskCase{
            "FullHd", {1920, 1080}, "bot", {643.6, 223.6, 632.8, 632.8}, {1304.4, 223.6, 460, 52}},
        DeskCase{
            "Hd", {1280, 720}, "local", {429.1, 149.1, 421.9, 421.9}, {8, 149.1, 429.1 - 36, 52}},
        DeskCase{"HdRanked",
                 {1280, 720},
                 "ranked",
                 {429.1, 149.1, 421.9, 421.9},
                 {8, 149.1 + 106, 429.1 - 36, 52}},
        DeskCase{"Xga", {1024, 768}, "bot", {287, 159, 450, 450}, {8, 159, 287 - 36, 52}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopLayout, AnalyseGoesIconOnlyWhenThePanelWouldReachThePlaque)
{
    // A 600-wide panel with the text button; the plaque ends at 700.
    EXPECT_FALSE(StageLayout::analyse_compact(1920, 600, 716));
    EXPECT_TRUE(StageLayout::analyse_compact(1280, 600, 716));
    EXPECT_EQ(StageLayout::panel_position(1280, 600), QPointF(656, 16));
    EXPECT_EQ(StageLayout::panel_position(300, 600), QPointF(8, 16));
}

TEST(PhoneLayout, PortraitColumn)
{
    // 390 x 844 with the minimum insets: safe (12, 8) to (378, 836).
    const QRectF safe(12, 8, 366, 828);
    const auto r = StageLayout::phone({390, 844}, safe, "bot", 3);
    ASSERT_TRUE(r.portrait);
    // Height left: 828 - 34 - 48 - 44 - 32 - 64 = 606; the safe width 366 is smaller.
    const double side = 366 / StageLayout::RIM;
    EXPECT_NEAR(r.board.width(), side, 1e-9);
    EXPECT_NEAR(r.board.center().x(), safe.center().x(), 1e-9);
    const double column = 34 + 8 + 32 + side + 32 + 8 + 48;
    const double top = 8 + (828 - 44 - 8 - column) / 2;
    EXPECT_NEAR(r.bot_info.top(), top, 1e-9);
    EXPECT_NEAR(r.board.top(), top + 34 + 8 + 32, 1e-9);
    expect_rect(r.strip_top, {12, r.board.top() - 32, 366, 30}, "top strip");
    expect_rect(r.strip_bottom, {12, r.board.bottom() + 2, 366, 30}, "bottom strip");
    EXPECT_NEAR(r.player_card.top(), r.board.bottom() + 32 + 8 + 4, 1e-9);
    expect_rect(r.home_button, {12, 792, 366 * 0.26, 44}, "home");
    EXPECT_NEAR(r.action_bar.left(), r.home_button.right() + 6, 1e-9);
    EXPECT_NEAR(r.action_bar.right(), safe.right(), 1e-9);
    EXPECT_FALSE(r.crowded);
    // The forest art follows the board on phones.
    EXPECT_NEAR(r.forest.left() + 802 * r.forest.width() / 1672, r.board.center().x(), 1e-6);
}

TEST(PhoneLayout, CrowdedBarAndTheSmallestBoard)
{
    const QRectF safe(12, 8, 366, 828);
    const auto r = StageLayout::phone({390, 844}, safe, "bot", 6);
    EXPECT_TRUE(r.crowded);
    EXPECT_EQ(r.home_button.width(), 76);
    EXPECT_EQ(r.action_bar.left(), 12 + 82);
    // However small the safe area, the board keeps 160 pixels.
    const auto tiny = StageLayout::phone({200, 300}, QRectF(0, 0, 120, 260), "bot", 2);
    EXPECT_EQ(tiny.board.width(), 160);
    const auto tiny_land = StageLayout::phone({300, 200}, QRectF(0, 0, 300, 150), "bot", 2);
    EXPECT_EQ(tiny_land.board.width(), 160);
}

TEST(PhoneLayout, LandscapeColumns)
{
    // 844 x 390 landscape.
    const QRectF safe(12, 8, 820, 374);
    const auto r = StageLayout::phone({844, 390}, safe, "ranked", 3);
    ASSERT_FALSE(r.portrait);
    const double side = 374 / StageLayout::RIM;  // min(374, 820 - 300) = 374
    EXPECT_NEAR(r.board.width(), side, 1e-9);
    EXPECT_NEAR(r.board.center().y(), safe.center().y(), 1e-9);
    const double col = (820 - side) / 2 - 12;
    expect_rect(r.bot_info, {r.board.left() - 12 - col, 8, col, 32}, "caption");
    expect_rect(r.status, {r.board.left() - 12 - col, 48, col, 36}, "status");
    expect_rect(r.strip_top, {r.board.left() - 12 - col, 92, col, 34}, "top strip");
    expect_rect(r.strip_bottom, {r.board.left() - 12 - col, 382 - 92, col, 34}, "bottom strip");
    expect_rect(r.player_card, {r.board.right() + 12, 8, col, 44}, "card");
    expect_rect(r.action_bar, {r.board.right() + 12, 62, col, 138}, "bar");
    expect_rect(r.home_button, {r.board.right() + 12, 382 - 44, col, 44}, "home");
    EXPECT_TRUE(r.bar_vertical);
    EXPECT_EQ(r.button_h, 40);
    expect_rect(r.top_slot, {r.board.left() - 12 - col, 8, col, 50}, "top slot");
}

}  // namespace
}  // namespace stage
