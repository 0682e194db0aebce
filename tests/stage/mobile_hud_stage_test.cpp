#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "hub/main_hub.h"
#include "ranked/mobile_hud_art.h"
#include "ranked/mobile_match_hud.h"
#include "stage_fixture.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/picture_node.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace {

using stage::testing::StageTest;

class MobileHudStage : public StageTest {
protected:
    ranked::MobileMatchHud* hud() { return stage->mobile_hud; }
};

TEST_F(MobileHudStage, ABotGameInPortraitThenLandscapeThenHome)
{
    make({"--mobile-test"}, {390, 844});
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    ASSERT_TRUE(hud()->on);
    EXPECT_EQ(hud()->orient, "p");
    EXPECT_TRUE(stage->mobile_hud_on());
    // The stage's own phone controls step aside; the HUD's navigation shows.
    EXPECT_FALSE(stage->mobile_actions->isVisible());
    EXPECT_FALSE(stage->home_button->isVisible());
    for (const char* id : {"home", "actions", "chat"}) {
        ASSERT_NE(hud()->nav_button(id), nullptr);
        EXPECT_TRUE(hud()->nav_button(id)->isVisible()) << id;
        EXPECT_GE(hud()->nav_button(id)->height(), ranked::MobileMatchHud::NAV_MIN_TOUCH) << id;
    }
    EXPECT_EQ(hud()->nav_button("chat")->findChild<QLabel*>("Caption")->text(), "LANCES");
    EXPECT_TRUE(hud()->header()->isVisible());
    EXPECT_EQ(hud()->header()->text(), "TREINO CONTRA O COMPUTADOR");
    EXPECT_TRUE(hud()->moves_line()->isVisible());
    EXPECT_TRUE(hud()->moves_line()->text().contains("a partida começa com as BRANCAS"));
    // The board fills the layout's board rectangle across.
    const QRectF b = hud()->portrait_layout().board;
    const QPointF corner =
        stage->game->mapTo(stage.get(), stage->game->to_widget(world::ORIGIN).toPoint());
    EXPECT_NEAR(corner.x(), b.left(), 1.5);

    // The actions panel: the tiles of a bot game.
    hud()->nav_button("actions")->click();
    frames(1);
    ASSERT_TRUE(hud()->actions_open());
    const QStringList tiles = hud()->shown_tiles();
    EXPECT_TRUE(tiles.contains("resign"));
    EXPECT_TRUE(tiles.contains("music"));
    EXPECT_FALSE(tiles.contains("draw"));
    EXPECT_FALSE(tiles.contains("mic"));
    EXPECT_TRUE(hud()->tile("resign")->isVisible());
    EXPECT_FALSE(hud()->tile("draw")->isVisible());
    EXPECT_EQ(hud()->tile("resign")->findChild<QLabel*>("Caption")->text(), "Desistir");
    hud()->nav_button("actions")->click();
    EXPECT_FALSE(hud()->actions_open());
    // The moves sheet opens from the third button and closes on a press.
    hud()->nav_button("chat")->click();
    EXPECT_TRUE(hud()->sheet()->isVisible());
    qobject_cast<QPushButton*>(hud()->sheet())->click();
    EXPECT_FALSE(hud()->sheet()->isVisible());

    // Rotated: laid out again in landscape without a restore between.
    const int entries = hud()->record().size();
    stage->resize(844, 390);
    frames(3);
    ASSERT_TRUE(hud()->on);
    EXPECT_EQ(hud()->orient, "l");
    EXPECT_EQ(hud()->record().size(), entries);
    EXPECT_FALSE(hud()->nav_button("home")->isVisible());
    EXPECT_TRUE(hud()->corner_button("back")->isVisible());
    EXPECT_TRUE(hud()->corner_button("tab")->isVisible());
    EXPECT_FALSE(hud()->header()->isVisible());

    // Home: every recorded look is back.
    stage->open_home();
    frames(3);
    EXPECT_FALSE(hud()->on);
    EXPECT_FALSE(hud()->art()->isVisible());
    EXPECT_FALSE(stage->game->model().hide_status);
    EXPECT_FALSE(stage->mobile_actions->isVisible());
}

}  // namespace
