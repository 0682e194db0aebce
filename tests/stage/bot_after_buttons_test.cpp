/*
 * Starts a bot game on a stage of the given size, ends it by setting the model's flag, and checks
 * the two after-game buttons in two ways: by their rectangles in stage coordinates, then by
 * comparing a crop of the rendered stage with a kept picture. The test body runs once for each
 * window size. The window's width goes into the picture's name, so two sizes of equal width would
 * share one reference.
 */
#include "hub/main_hub.h"
#include "kept_picture.h"
#include "ranked/board_skin.h"
#include "ranked/board_skin_regions.h"
#include "render_dump.h"
#include "stage_fixture.h"
#include "ui_kit/art_button.h"
#include "world/world.h"

// The buttons after a bot game on the table, at the window sizes the table is seen at: they
// stand clear of the table's "TREINO" engraving.
namespace stage::testing {
namespace {

using R = ranked::PcRegions;

class BotAfterButtonsTest : public StageTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(BotAfterButtonsTest, TheAfterGameButtonsLeaveTheEngravingWhole)
{
    make(args, GetParam());
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    ranked::BoardSkin* skin = client->board_skin;
    ASSERT_TRUE(skin->on);
    // No moves are played; the frames that follow let the table take up the ended game.
    stage->game->model().game_over = true;
    frames(2);
    ui_kit::ArtButton* again = skin->after_button(QStringLiteral("again"));
    ui_kit::ArtButton* analyze = skin->after_button(QStringLiteral("analyze"));
    ASSERT_NE(again, nullptr);
    ASSERT_NE(analyze, nullptr);
    ASSERT_TRUE(analyze->isVisible());
    const QRectF a = skin->map(R::AFTER);
    // Only the left edge of this 1 by 1 rectangle is used, to carry one x position through the
    // table's mapping.
    const double engraving_right = skin->map(QRectF(R::ENGRAVING_RIGHT, R::AFTER.top(), 1, 1)).left();
    const QRect analyze_on(analyze->mapTo(stage, QPoint()), analyze->size());
    const QRect again_on(again->mapTo(stage, QPoint()), again->size());
    EXPECT_GE(analyze_on.left(), engraving_right - 1);
    EXPECT_LT(analyze_on.right(), again_on.left());
    // QRect::right() is left + width - 1, so 1 is added before comparing it with the QRectF edge.
    EXPECT_NEAR(again_on.right() + 1, a.right(), 2);
    const QString name = QStringLiteral("bot_after_buttons_%1").arg(GetParam().width());
    const QImage shot = test_render::grab(stage, name);
    const QRect row = skin->map(QRectF(1100, 860, 560, 90)).toAlignedRect() & shot.rect();
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), row.size() / 2};
    EXPECT_TRUE(kept.matches(shot.copy(row), name));
}

INSTANTIATE_TEST_SUITE_P(Windows, BotAfterButtonsTest,
                         ::testing::Values(QSize(1920, 1080), QSize(1360, 1105)));

}  // namespace
}  // namespace stage::testing
