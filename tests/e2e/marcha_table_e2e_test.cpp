// MARCHA REAL at an online table: four whole game clients against the real stand-in process,
// queued from the MARCHA lobby, seated at one table (each in seat 0 of its own view) and
// playing it to the end through the screen's own move choice, with a player who walks away
// and one whose link drops and comes back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWebSocket>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "hub/main_hub.h"
#include "marcha/ai.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "online/server_link.h"
#include "online/session.h"
#include "party/party_online_ui.h"
#include "platform/data_dir.h"
#include "social/chat_input.h"
#include "social/party_chat.h"
#include "stage/stage.h"
#include "stage/party_router.h"
#include "four_seat_tables.h"
#include "marcha_taps.h"

namespace account::e2e {
namespace {

using marcha::Move;
using marcha::MoveKind;

class MarchaTableE2E : public FourSeatTables {
protected:
    MarchaTableE2E() { frame_sleep_ms = 1; }

    // The stand-in with quick bots and a turn long enough that nobody times out.
    void start(int count)
    {
        start_standin("marcha.cfg", "party_bot_fill_ms=60000\n"
                                    "party_grace_ms=30000\n"
                                    "party_burst=1000\n"
                                    "party_per_second=1000\n"
                                    "marcha_turn_ms=60000\n"
                                    "marcha_bot_delay_ms=60\n");
        if (HasFatalFailure()) return;
        sign_up(count, "marcha", "Marcha_");
        if (HasFatalFailure()) return;
        for (auto& s : devices) {
            if (run([&] { return button(s.get(), "PULAR, IR PARA O MENU") != nullptr; }, 4000))
                button(s.get(), "PULAR, IR PARA O MENU")->click();
        }
    }

    static marcha::MarchaUi* marcha_of(Stage& s)
    {
        return qobject_cast<marcha::MarchaUi*>(s.hub->marcha.data());
    }
    static bool press_hit(marcha::MarchaUi& ui, const QString& id)
    {
        ui.view->grab();
        for (auto it = ui.hits.crbegin(); it != ui.hits.crend(); ++it) {
            if (it->id == id) {
                ui.on_press(it->rect.center());
                return true;
            }
        }
        return false;
    }
    // Opens MARCHA REAL from the home and asks for an online table from its lobby, once the
    // day's access has been checked and the button is drawn.
    void queue(Stage& s)
    {
        s.hub->open_marcha();
        marcha::MarchaUi* ui = marcha_of(s);
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->is_open());
        if (ui->tut_page >= 0) ui->press(QStringLiteral("tut_close"));
        ASSERT_TRUE(run([&] { return press_hit(*ui, QStringLiteral("lobby_online")); }, 10000));
        ASSERT_EQ(s.party_online->screen, "search");
    }

    // The player's move `m` through the taps a player makes; the bots' choice on the mirror.
    static void drive(marcha::MarchaUi& ui, const Move& m)
    {
        four_seat::tap_move(ui, m);
    }
    // What a player does at its turn: the bots' choice, or a discard when nothing can move.
    static void act(marcha::MarchaUi& ui)
    {
        if (!ui.online || ui.mode != QLatin1String("game") || ui.countdown_running() ||
            !ui.my_turn() || ui.busy || ui.waiting_server)
            return;
        const marcha::Rules& g = *ui.g;
        if (!g.has_any_move(0)) {
            if (ui.can_discard_all()) {
                ui.discard_all();
            } else {
                ui.pick_card(0);
                for (int i = 0; i < 2 && !ui.waiting_server; ++i) ui.confirm();
            }
            return;
        }
        if (const auto m = marcha::Ai::choose(g, 0)) drive(ui, *m);
    }

};

TEST_F(MarchaTableE2E, FourPlayersPlayOneTableToTheEndOneLeavingOneComingBack)
{
    start(4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        queue(*devices[i]);
    }
    ASSERT_TRUE(run([&] { return all_at_table(&marcha_of); }));
    const QString room = marcha_of(*devices[0])->room_id;
    EXPECT_FALSE(room.isEmpty());
    std::vector<int> kingdoms;
    for (auto& s : devices) {
        marcha::MarchaUi* ui = marcha_of(*s);
        EXPECT_EQ(ui->room_id, room);
        ASSERT_EQ(ui->players.size(), 4);
        EXPECT_EQ(ui->players[0].toMap().value("user_id").toString(), s->account->user_id())
            << "every player sits in seat 0 of their own table";
        EXPECT_EQ(ui->names[0], "Você");
        kingdoms.push_back(ui->view_seat);
        // Four people: the stage opens the room's voice.
        EXPECT_EQ(s->party_router().voice_context().value("match_id").toString(), room);
    }
    std::sort(kingdoms.begin(), kingdoms.end());
    EXPECT_EQ(kingdoms, (std::vector<int>{0, 1, 2, 3})) << "each player wears its own kingdom";
    // Where device `d` seats the player of device `p`.
    const auto seat_on = [&](int d, int p) {
        const QVariantList& players = marcha_of(*devices[d])->players;
        for (int k = 0; k < players.size(); ++k)
            if (players[k].toMap().value("user_id").toString() == devices[p]->account->user_id())
                return k;
        return -1;
    };
    // Seats are relative: who sits at my seat k sits at their own seat 0, and my partner sees
    // me as its partner.
    for (int d = 0; d < 4; ++d)
        for (int p = 0; p < 4; ++p) {
            const int k = seat_on(d, p);
            ASSERT_GE(k, 0);
            EXPECT_EQ(seat_on(p, d), (4 - k) % 4) << d << " sees " << p << " at " << k;
        }

    std::vector<bool> playing(4, true);
    each_frame = [&] {
        for (int i = 0; i < 4; ++i)
            if (playing[i] && devices[i]) act(*marcha_of(*devices[i]));
    };
    const auto plays_of = [&](int i) { return marcha_of(*devices[i])->plays; };
    ASSERT_TRUE(run([&] { return plays_of(0) >= 24; }, 120000, 10.0));
    // Everybody stops at once; the bots play on until a person's turn, where the table
    // waits. Then the four mirrors agree, each in its own frame: every player's pawns as each
    // device sees them, track cells counted from that device's own gate.
    std::fill(playing.begin(), playing.end(), false);
    ASSERT_TRUE(run([&] {
        bool someone_to_play = false;
        for (auto& s : devices) {
            marcha::MarchaUi* ui = marcha_of(*s);
            if (ui->ev_running || !ui->ev_queue.isEmpty()) return false;
            someone_to_play = someone_to_play || (ui->my_turn() && !ui->busy);
        }
        return someone_to_play;
    }, 60000, 10.0));
    for (int d = 0; d < 4; ++d)
        for (int p = 0; p < 4; ++p) {
            const marcha::MarchaUi& seen = *marcha_of(*devices[d]);
            const marcha::MarchaUi& own = *marcha_of(*devices[p]);
            const int k = seat_on(d, p);
            for (int i = 0; i < 4; ++i) {
                marcha::Cell a = seen.g->pawns[k][i], b = own.g->pawns[0][i];
                if (a.zone == marcha::Zone::track) a.pos = (a.pos + 19 * seen.view_seat) % 76;
                if (b.zone == marcha::Zone::track) b.pos = (b.pos + 19 * own.view_seat) % 76;
                EXPECT_EQ(a, b) << "device " << d << " on player " << p << "'s pawn " << i;
            }
            EXPECT_EQ(seen.g->hands[k].size(), own.g->hands[0].size()) << d << " " << p;
            EXPECT_EQ(seen.g->turn == k, own.g->turn == 0) << d << " " << p;
        }
    std::fill(playing.begin(), playing.end(), true);

    // Player 3 quits from the menu: the others are told and a bot plays for the seat.
    playing[3] = false;
    marcha::MarchaUi* leaver = marcha_of(*devices[3]);
    leaver->press(QStringLiteral("menu"));
    leaver->press(QStringLiteral("menu_quit"));
    leaver->press(QStringLiteral("quit_yes"));
    EXPECT_FALSE(leaver->online);
    EXPECT_EQ(leaver->mode, "lobby");
    ASSERT_TRUE(run([&] {
        for (int i = 0; i < 3; ++i) {
            const int k = seat_on(i, 3);
            if (!marcha_of(*devices[i])->players[k].toMap().value("left").toBool()) return false;
        }
        return true;
    }, 30000, 10.0));

    // Player 2's link drops; on the new link the table is resumed where it was.
    QList<QJsonObject> starts;
    online::ServerLink* link = &devices[2]->session->link();
    QObject::connect(link, &online::ServerLink::message, link, [&](const QJsonObject& m) {
        if (m.value("type") == QLatin1String("party_start")) starts << m;
    });
    const int plays_before = plays_of(2);
    auto* socket = link->findChild<QWebSocket*>();
    ASSERT_NE(socket, nullptr);
    socket->abort();
    ASSERT_TRUE(run([&] { return !starts.isEmpty(); }, 30000, 10.0));
    EXPECT_TRUE(starts.first().value("resumed").toBool());
    marcha::MarchaUi* back = marcha_of(*devices[2]);
    EXPECT_TRUE(back->online);
    EXPECT_EQ(back->room_id, room);
    EXPECT_GE(back->plays, plays_before) << "a resume keeps the count of plays";

    // To the end: the three screens still at the table reach their result and record it,
    // the partners the same one.
    ASSERT_TRUE(run([&] {
        for (int i = 0; i < 3; ++i)
            if (marcha_of(*devices[i])->mode != QLatin1String("over")) return false;
        return true;
    }, 400000, 10.0))
        << "plays " << plays_of(0);
    each_frame = nullptr;
    for (int i = 0; i < 3; ++i) {
        marcha::MarchaUi* ui = marcha_of(*devices[i]);
        SCOPED_TRACE(i);
        EXPECT_TRUE(ui->recorded);
        ASSERT_GE(ui->g->winner, 0);
        EXPECT_EQ(ui->g->team_crowned(ui->g->winner), 8) << "the winners crowned all eight";
        for (int j = 0; j < 3; ++j) {
            const bool partners = seat_on(i, j) % 2 == 0;
            EXPECT_EQ(marcha_of(*devices[j])->won, partners == ui->won) << "with " << j;
        }
    }
}

// The table chat of four people: a line to the partner alone reaches the partner's screen,
// from the seat across the table, and neither opponent's; a line to all reaches all four.
TEST_F(MarchaTableE2E, PartnersTalkAloneAtTheTableChat)
{
    start(4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        queue(*devices[i]);
    }
    ASSERT_TRUE(run([&] {
        for (auto& s : devices) {
            marcha::MarchaUi* ui = marcha_of(*s);
            if (s->party_online->is_open() || !ui->online || ui->mode != QLatin1String("game") ||
                ui->countdown_running() || ui->players.size() != 4 ||
                !s->party_chat->toggle->isVisible() || s->party_chat->dock_rect.isEmpty())
                return false;
        }
        return true;
    }));
    const QString room = marcha_of(*devices[0])->room_id;
    int partner = -1;
    for (int p = 1; p < 4; ++p)
        if (marcha_of(*devices[0])->players[2].toMap().value("user_id").toString() ==
            devices[p]->account->user_id())
            partner = p;
    ASSERT_GT(partner, 0);
    for (auto& s : devices) {
        EXPECT_EQ(s->party_chat->room_id, room);
        EXPECT_FALSE(s->party_chat->local);
        EXPECT_EQ(s->party_chat->dock_rect, marcha_of(*s)->view->chat_rect());
    }

    Stage& a = *devices[0];
    social::PartyChat& chat = *a.party_chat;
    const auto say = [&](QPushButton* channel, const QString& text) {
        click(a, channel);
        click(a, chat.input);
        QTest::keyClicks(chat.input, text);
        QTest::keyClick(chat.input, Qt::Key_Return);
    };
    click(a, chat.toggle);
    ASSERT_TRUE(chat.panel->isVisible());
    ASSERT_TRUE(chat.channel_row->isVisible());
    say(chat.to_ally_button, QStringLiteral("vou pela esquerda"));
    ASSERT_TRUE(run([&] { return devices[partner]->party_chat->messages.size() == 1; }, 10000));
    say(chat.to_all_button, QStringLiteral("boa partida"));
    ASSERT_TRUE(run(
        [&] {
            for (int i = 0; i < 4; ++i)
                if (devices[i]->party_chat->messages.size() != (i == 0 || i == partner ? 2 : 1))
                    return false;
            return true;
        },
        10000));
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QList<QJsonObject>& got = devices[i]->party_chat->messages;
        if (i == partner) {
            EXPECT_EQ(got[0].value("to").toString(), "ally");
            EXPECT_EQ(got[0].value("text").toString(), "vou pela esquerda");
            EXPECT_EQ(got[0].value("from_seat").toInt(-1), 2) << "across the table";
        }
        EXPECT_EQ(got.last().value("to").toString(), "all");
        EXPECT_EQ(got.last().value("text").toString(), "boa partida");
        EXPECT_EQ(got.last().value("nickname").toString(), "Marcha_0");
        for (const QJsonObject& m : got)
            if (i != partner) EXPECT_NE(m.value("text").toString(), "vou pela esquerda");
    }

    // The menu over the table hides the chat; leaving the table lets it go.
    marcha::MarchaUi* ui = marcha_of(a);
    ui->press(QStringLiteral("menu"));
    ASSERT_TRUE(run([&] { return !chat.toggle->isVisible(); }, 5000));
    ui->press(QStringLiteral("menu_quit"));
    ui->press(QStringLiteral("quit_yes"));
    EXPECT_TRUE(chat.room_id.isEmpty());
    EXPECT_FALSE(chat.isVisible());
}

}  // namespace
}  // namespace account::e2e
