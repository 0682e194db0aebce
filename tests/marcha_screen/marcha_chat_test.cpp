#include "marcha_screen_fixture.h"

#include <QJsonArray>

// The table chat on the MARCHA REAL screen: bound to a bot match or to the online room with
// the seat names and the plates, its button docked while a match shows, hidden while the menu,
// a tutorial page or the result lies over the table, and let go when the table goes.
namespace marcha_test {
namespace {

const QString ROOM = QStringLiteral("mesa-9");

class TableChat : public MarchaScreen {
protected:
    void start_online(bool ended = false)
    {
        host.can_send = true;
        const QJsonArray players{
            QJsonObject{{"name", "Ana"}, {"user_id", "u0"}, {"bot", false}},
            QJsonObject{{"name", "Beto"}, {"user_id", "u1"}, {"bot", false}},
            QJsonObject{{"name", ""}, {"user_id", ""}, {"bot", true}},
            QJsonObject{{"name", "Caio"}, {"user_id", "u3"}, {"bot", false}}};
        ui->start_online({{"type", "party_start"},
                          {"game", "marcha"},
                          {"room_id", ROOM},
                          {"players", players},
                          {"snapshot", QJsonObject{{"turn", 1}, {"my_hand", QJsonArray{"9"}}}},
                          {"ended", ended}});
    }
    // The chat's seat rectangles are the plates the view draws, one apart for each seat.
    void expect_plates()
    {
        ASSERT_TRUE(host.chat.seat_rect);
        QList<QRect> seen;
        for (int s = 0; s < 4; ++s) {
            const QRect r = host.chat.seat_rect(s);
            EXPECT_FALSE(r.isEmpty()) << s;
            EXPECT_EQ(r, ui->view->seat_rect(s)) << s;
            EXPECT_FALSE(seen.contains(r)) << s;
            seen << r;
        }
        EXPECT_TRUE(host.chat.seat_rect(4).isEmpty());
    }
    // While a match shows: unblocked, the button docked inside the window clear of every
    // drawn control, never as the table's own art.
    void expect_docked()
    {
        step(0.05);
        EXPECT_FALSE(host.chat.blocked);
        EXPECT_FALSE(host.chat.dock.isEmpty());
        EXPECT_FALSE(host.chat.icon);
        EXPECT_TRUE(window->rect().contains(host.chat.dock));
        ui->view->grab();
        for (const auto& h : ui->hits)
            EXPECT_FALSE(ui->view->hit_rect(h.id).intersects(host.chat.dock)) << h.id.toStdString();
    }
};

TEST_F(TableChat, ABotMatchBindsTheLocalChatWithTheFourNamesAndThePlates)
{
    step(0.05);
    EXPECT_TRUE(host.chat.blocked) << "no match in the lobby";
    EXPECT_TRUE(host.chat.dock.isEmpty());

    ui->press("lobby_bots");
    ASSERT_EQ(ui->mode, "game");
    EXPECT_EQ(host.chat.calls.filter("bind").size(), 1);
    EXPECT_EQ(host.chat.names, (QStringList{"Você", "ReiDoBlitz", "Lady Torre", "Cavalo_Louco"}));
    expect_plates();
    expect_docked();

    // Back in the lobby after quitting: let go, hidden, undocked.
    host.chat.calls.clear();
    ui->press("menu");
    ui->press("menu_quit");
    ui->press("quit_yes");
    EXPECT_EQ(host.chat.calls, QStringList{"unbind"});
    step(0.05);
    EXPECT_TRUE(host.chat.blocked);
    EXPECT_TRUE(host.chat.dock.isEmpty());
}

// Whatever lies over the table hides the chat for as long as it shows, and only that long.
TEST_F(TableChat, TheMenuAndTheTutorialHideTheChatWhileTheyShow)
{
    struct Case {
        const char* open;
        const char* shut;
    };
    for (const Case c : {Case{"menu", "menu_close"}, Case{"help", "tut_close"},
                         Case{"menu", "menu_tutorial"}}) {
        SCOPED_TRACE(c.open);
        if (ui->mode != "game") ui->press("lobby_bots");
        ASSERT_EQ(ui->mode, "game");
        expect_docked();
        ui->press(c.open);
        step(0.05);
        EXPECT_TRUE(host.chat.blocked);
        EXPECT_FALSE(host.chat.dock.isEmpty()) << "still the game phase";
        ui->press(c.shut);
        step(0.05);
        // The menu's tutorial is one more page over the table.
        EXPECT_EQ(host.chat.blocked, ui->tut_page >= 0);
        if (ui->tut_page >= 0) ui->press("tut_close");
        step(0.05);
        EXPECT_FALSE(host.chat.blocked);
    }
}

TEST_F(TableChat, AnOnlineTableBindsTheRoomAndLetsGoWhenTheTableGoes)
{
    for (const char* how : {"online_lost", "close"}) {
        SCOPED_TRACE(how);
        host.chat = {};
        if (!ui->is_open()) ui->open();
        start_online();
        ASSERT_TRUE(ui->online);
        EXPECT_EQ(host.chat.calls, QStringList{"bind:" + ROOM + ":marcha"});
        EXPECT_EQ(host.chat.names, (QStringList{"Você", "Beto", "Lady Torre", "Caio"}));
        expect_plates();
        expect_docked();

        if (QString(how) == "close") ui->close_screen();
        else ui->online_lost("A sala sumiu.");
        EXPECT_EQ(host.chat.calls.last(), "unbind");
        EXPECT_EQ(host.chat.calls.filter("bind:").size(), 1) << "not bound again";
        if (ui->is_open()) {
            step(0.05);
            EXPECT_TRUE(host.chat.blocked);
            EXPECT_TRUE(host.chat.dock.isEmpty());
        }
    }
}

// A table that has ended shows its result: the chat hides and its button is undocked.
TEST_F(TableChat, TheResultHidesTheChat)
{
    start_online(true);
    ASSERT_EQ(ui->mode, "over");
    step(0.05);
    EXPECT_TRUE(host.chat.blocked);
    EXPECT_TRUE(host.chat.dock.isEmpty());
    host.dismiss_result();
    step(0.05);
    EXPECT_TRUE(host.chat.blocked) << "the end panel lies over the table";
}

}  // namespace
}  // namespace marcha_test
