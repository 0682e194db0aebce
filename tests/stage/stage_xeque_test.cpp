// The XEQUE screen as the stage opens it: from the queue screen's bots choice, and from the
// game server's table start, over the home it covers.
#include <QJsonArray>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "account/account_ui.h"
#include "account/account_ui_widgets.h"
#include "kept_picture.h"

#include "hub/main_hub.h"
#include "party/party_online_ui.h"
#include "stage_fixture.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"

namespace stage::testing {
namespace {

// Checks the ways into the XEQUE screen and out of it: the bots choice, the hub's own opening and
// messages delivered to the session as if from the server. The entry decides the state: bots give
// a running offline game, the hub gives the tutorial, and a table start gives an online room.
// Leaving a match or losing the room must bring the player back to the home or the tutorial.
class StageXeque : public StageTest {
protected:
    // Looked up afresh at each call; null until the hub has made the screen, which the tests use
    // to show that it does not exist beforehand.
    xeque::XequeUi* screen() const { return qobject_cast<xeque::XequeUi*>(stage->hub->xeque.data()); }
};

TEST_F(StageXeque, BotsChosenStartsABotMatchOverTheHome)
{
    // Set before the match starts and removed at the end, because the environment is shared by the
    // whole process.
    qputenv("VELDOR_COUNTDOWN", "0");
    ASSERT_FALSE(screen());
    // The signal stands for the player's choice; the screen must exist as soon as emit returns,
    // with no frame run in between.
    emit client->party_online->bots_chosen(QStringLiteral("xeque"));
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->objectName(), "Xeque");
    EXPECT_EQ(screen()->parentWidget(), stage);
    EXPECT_TRUE(screen()->is_open());
    EXPECT_EQ(screen()->mode, "game");
    EXPECT_FALSE(screen()->online);
    EXPECT_FALSE(stage->hub->isVisible()) << "the table covers the home";
    frames(600);
    EXPECT_GT(screen()->t, 9.0) << "the stage's clock drives the screen";
    // After the 600 frames all three opening animations must be over, which a negative value
    // marks.
    EXPECT_LT(screen()->intro_anim, 0);
    EXPECT_LT(screen()->deal_anim, 0);
    EXPECT_LT(screen()->mesa_anim, 0);

    screen()->quit_match();
    EXPECT_FALSE(screen()->is_open());
    EXPECT_TRUE(stage->hub->isVisible());
    // Opened from the hub, the screen shows the tutorial and not the match just left.
    stage->hub->open_xeque();
    EXPECT_TRUE(screen()->is_open()) << "the same screen opens again";
    EXPECT_EQ(screen()->mode, "tutorial");
    qunsetenv("VELDOR_COUNTDOWN");
}

// A guest's click on JOGAR ONLINE of the tutorial page opens the account overlay with the
// reason, over the home, instead of only a flash on the table.
TEST_F(StageXeque, AGuestsOnlineTableStartsWithTheSignIn)
{
    stage->hub->open_xeque();
    ASSERT_TRUE(screen() && screen()->is_open());
    frames(2);
    // Grabbing the view forces a paint, so the button's rectangle is asked for only after the page
    // has been drawn.
    screen()->view->grab();
    const QRect online = screen()->hit_screen_rect(QStringLiteral("tut_online"));
    // An empty rectangle has no useful centre, so the test stops here instead of clicking at a
    // stray point.
    ASSERT_FALSE(online.isEmpty());
    QTest::mouseMove(screen()->view, online.center());
    QTest::mouseClick(screen()->view, Qt::LeftButton, {}, online.center());
    frames(2);
    EXPECT_FALSE(screen()->is_open());
    EXPECT_TRUE(screen()->flash.isEmpty()) << "nothing left to flash at the next opening";
    ASSERT_TRUE(client->account_ui->is_open());
    bool reason_shown = false;
    // The overlay holds several text lines; one with the exact reason is enough.
    for (const auto* line : client->account_ui->findChildren<account::TextLine*>())
        reason_shown = reason_shown || line->text() == u"Entre ou crie uma conta para jogar online.";
    EXPECT_TRUE(reason_shown);
    frames(30);
    const QImage shown = stage->grab().toImage();
    // Saved before the comparison, so the picture is there to look at when the match fails.
    shown.save(QDir(QCoreApplication::applicationDirPath()).filePath("stage_xeque_guest_online.png"));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), QSize(480, 270)};
    EXPECT_TRUE(kept.matches(shown, QStringLiteral("xeque_guest_online")));
}

TEST_F(StageXeque, TableStartEventsAndRoomGoneReachTheScreen)
{
    qputenv("VELDOR_COUNTDOWN", "0");
    const QJsonObject snap{{"state", "TURN_WAITING"}, {"round", 1},      {"target", "rei"},
                           {"turn", 2},              {"my_hand", QJsonArray{"rei", "peao"}},
                           {"hand_counts", QJsonArray{2, 3, 3, 3}}};
    // Nothing has opened the screen yet: the table start alone must create it, put it online and
    // hand it the room and snapshot.
    client->session->deliver({{"type", "party_start"}, {"game", "xeque"}, {"room_id", "m1"},
                             {"players", QJsonArray{}}, {"snapshot", snap}});
    ASSERT_TRUE(screen());
    EXPECT_TRUE(screen()->online);
    EXPECT_EQ(screen()->room_id, "m1");
    EXPECT_EQ(screen()->g->turn(), 2);
    // A copy that differs only in its turn, 3 instead of 2, so the new value can only come from
    // the event.
    QJsonObject turn_snap = snap;
    turn_snap["turn"] = 3;
    client->session->deliver({{"type", "party_event"}, {"room_id", "m1"}, {"ev", "turn"},
                             {"snapshot", turn_snap}});
    EXPECT_EQ(screen()->g->turn(), 3);
    // This message names no room, yet it ends the online table: the screen falls back to the
    // tutorial and tells the player why.
    client->session->deliver({{"type", "party_none"}});
    EXPECT_FALSE(screen()->online);
    EXPECT_EQ(screen()->mode, "tutorial");
    EXPECT_EQ(screen()->flash,
              "A partida online foi encerrada (o servidor reiniciou ou ela expirou). Ninguém "
              "ganhou nem perdeu nada.");
    qunsetenv("VELDOR_COUNTDOWN");
}

}  // namespace
}  // namespace stage::testing
