// A guest against a real stand-in goes by the one name the server gave it, on the home's plate
// and on the room menu's card as in the match, never the local "Jogador".
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "hub/main_hub.h"
#include "hub/profile_plate.h"
#include "ranked/online_art_panel.h"
#include "ranked/ranked_ui.h"
#include "rooms/room_player_card.h"
#include "rooms/room_screens.h"
#include "standin_stage_fixture.h"

namespace {

class GuestName : public stage::testing::StandinStageTest {
protected:
    // The sign-in overlay greets a new player, who closes it to play as a guest.
    void stay_guest()
    {
        if (stage->account_ui->isVisible()) QTest::keyClick(stage->windowHandle(), Qt::Key_Escape);
        frames_until([&] { return !stage->account_ui->isVisible(); }, 3000);
        if (stage->account_ui->isVisible()) stage->account_ui->hide_ui();
    }
};

TEST_F(GuestName, ThePlateAndTheRoomMenuShowTheNameTheServerGave)
{
    stay_guest();
    // The home's online entry links the guest; back on the home the plate names it.
    click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction1")));
    ASSERT_EQ(stage->modes().mode(), "casual_lobby");
    ASSERT_TRUE(frames_until([&] { return stage->account->guest_ready(); }));
    click(stage->casual_ui->art_panel()->hit(QStringLiteral("back")));
    ASSERT_TRUE(frames_until([&] { return stage->hub->is_home_visible(); }));
    const QString given = stage->account->guest_nickname();
    ASSERT_TRUE(given.startsWith(QStringLiteral("Convidado"))) << given.toStdString();
    ASSERT_NE(given, "Convidado");  // the stand-in numbers its guests
    EXPECT_EQ(stage->hub->profile_plate()->name().toStdString(), given.toStdString());
    EXPECT_EQ(stage->hub->player_name.toStdString(), given.toStdString());

    // Renaming the local player while a guest keeps the server's name on show.
    stage->hub->set_local_name(QStringLiteral("Maria"));
    EXPECT_EQ(stage->hub->profile_plate()->name().toStdString(), given.toStdString());

    click(stage->hub->findChild<QPushButton*>(QStringLiteral("PrivateRoomButton")));
    ASSERT_EQ(stage->modes().mode(), "online_menu");
    rooms::RoomPlayerCard* card = stage->room_screens->menu_player();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->name_label()->text().toStdString(), given.toStdString());
}

}  // namespace
