#include <QImage>

#include "hub/main_hub.h"
#include "monetization/entitlements.h"
#include "stage_fixture.h"
#include "world/world.h"

// The lab coordinates: the hub's switch, allowed with early access, puts the file letters and
// rank digits on the stage's board, and they go and come back with the membership.
namespace stage::testing {
namespace {

QImage board_picture(Stage& stage)
{
    QImage image(stage.game->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    stage.game->render(&image);
    return image;
}

TEST_F(StageTest, LabCoordinatesFollowTheSwitchAndTheMembership)
{
    emit stage->hub->play_local_requested();
    frames();
    world::BoardModel& board = stage->game->model();
    hub::MainHub& hub = *stage->hub;
    EXPECT_FALSE(board.show_coordinates);
    // Without early access the switch refuses.
    EXPECT_FALSE(hub.set_lab_coordinates(true));
    EXPECT_FALSE(board.show_coordinates);
    const QImage plain = board_picture(*stage);

    client->entitlements->set_test_membership(false, true);
    ASSERT_TRUE(hub.set_lab_coordinates(true));
    EXPECT_TRUE(board.show_coordinates);
    EXPECT_NE(board_picture(*stage), plain);  // the letters and digits are drawn

    // The membership ends: the coordinates go, the switch stays on, and they come back.
    client->entitlements->set_test_membership(false, false);
    EXPECT_FALSE(board.show_coordinates);
    EXPECT_TRUE(hub.lab_coords);
    client->entitlements->set_test_membership(true, false);
    EXPECT_TRUE(board.show_coordinates);
    // Turning off is always allowed.
    EXPECT_TRUE(hub.set_lab_coordinates(false));
    EXPECT_FALSE(board.show_coordinates);
}

}  // namespace
}  // namespace stage::testing
