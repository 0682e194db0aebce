#include <gtest/gtest.h>

#include "cosmetics/board_colors.h"
#include "cosmetics/theme_manager.h"
#include "hub/main_hub.h"
#include "stage_fixture.h"
#include "world/world.h"

namespace {

using stage::testing::StageTest;

bool colour_layer_shown(world::World* board)
{
    auto* layer = board->findChild<QWidget*>(QStringLiteral("BoardColors"));
    return layer && layer->isVisibleTo(board);
}

TEST_F(StageTest, TheWoodBoardWearsThePlayersColoursAndOtherThemesRule)
{
    world::World* board = stage->game;
    // Defaults: the plain wood squares and the ivory and slate set.
    EXPECT_FALSE(colour_layer_shown(board));
    ASSERT_EQ(board->piece_override.size(), 12);
    EXPECT_FALSE(board->piece_override.value("wQ").region.isEmpty());

    stage->hub->set_board_colors("verde", "classicas");
    frames(2);
    EXPECT_TRUE(colour_layer_shown(board));
    EXPECT_TRUE(board->piece_override.isEmpty());  // the board's own classic textures

    // A bot match keeps them (it is played on wood).
    emit stage->hub->play_bot_requested("easy", "w");
    frames(2);
    EXPECT_TRUE(colour_layer_shown(board));

    stage->open_home();
    frames(2);
    // Another theme: its palette and pieces, no colour layer, no override.
    cosmetics::ThemeManager& tm = *client->theme_manager;
    tm.review_all = true;
    ASSERT_TRUE(tm.apply_theme("iron", false));
    frames(2);
    EXPECT_FALSE(colour_layer_shown(board));
    EXPECT_TRUE(board->piece_override.isEmpty());
    // Its backdrop lies behind the board and covers the whole screen.
    QWidget* arena = stage->scene_theme().backdrop();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->objectName(), "IronArena");
    EXPECT_TRUE(arena->isVisibleTo(stage));
    EXPECT_TRUE(arena->geometry().contains(stage->rect()));
    ASSERT_TRUE(tm.apply_theme("wood", false));
    frames(2);
    EXPECT_TRUE(colour_layer_shown(board));
    EXPECT_FALSE(arena->isVisibleTo(stage));

    // A locked colour choice never reaches the board.
    stage->hub->set_board_colors("fundador", "club");
    frames(2);
    EXPECT_EQ(stage->hub->board_color_pref, "verde");
    EXPECT_EQ(stage->hub->piece_color_pref, "classicas");
    stage->hub->set_board_colors("madeira", "original");
    frames(2);
    EXPECT_FALSE(colour_layer_shown(board));
    EXPECT_EQ(board->piece_override.size(), 12);
}

}  // namespace
