// XEQUE at an online table: whole game clients against the real stand-in process, queued
// through the table queue screen, seated at one table and playing it to the end through the
// screen's own input paths, with a player who walks away and one whose link drops and comes
// back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <vector>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "friends/friends_service.h"
#include "hub/main_hub.h"
#include "online/server_link.h"
#include "online/session.h"
#include "party/party_online_ui.h"
#include "platform/data_dir.h"
#include "social/invite_ui.h"
#include "social/social_ui.h"
#include "stage/stage.h"
#include "stage/party_router.h"
#include "stage/table_services.h"
#include "four_seat_tables.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "social/chat_input.h"
#include "social/party_chat.h"

namespace account::e2e {
namespace {

// The stand-in's table timings for a test: bots that think briefly, a short pause between
// rounds, and the wait after which the empty seats get bots.
struct TableTimings {
    int bot_fill_ms = 60000;
    int grace_ms = 30000;
};

class XequeTableE2E : public FourSeatTables {
protected:
    void start(const TableTimings& timings, int count)
    {
        start_standin("mesa.cfg", QStringLiteral("party_bot_fill_ms=%1\n"
                                                 "party_grace_ms=%2\n"
                                                 "party_bot_delay_min_ms=120\n"
                                                 "party_bot_delay_max_ms=240\n"
                                                 "party_round_pause_ms=300\n"
                                                 // The screens run faster than the server's
                                                 // clock here: no showing is counted.
                                                 "party_start_show_ms=0\n"
                                                 "party_deal_show_ms=0\n")
                                      .arg(timings.bot_fill_ms)
                                      .arg(timings.grace_ms)
                                      .toUtf8());
        if (HasFatalFailure()) return;
        sign_up(count, "mesa", "Mesa_");
        if (HasFatalFailure()) return;
        // A new player is offered a first rival over the home; each passes it.
        for (auto& s : devices) {
            if (run([&] { return button(s.get(), "PULAR, IR PARA O MENU") != nullptr; }, 4000))
                click(*s, button(s.get(), "PULAR, IR PARA O MENU"));
        }
    }

    static xeque::XequeUi* xeque_of(Stage& s)
    {
        return qobject_cast<xeque::XequeUi*>(s.hub->xeque.data());
    }
    // A press on the XEQUE screen's control `id` as it is drawn now.
    static bool press_hit(xeque::XequeUi& ui, const QString& id)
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
    static QString label(QWidget* root, const char* name)
    {
        auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
        return l && l->isVisible() ? l->text() : QString();
    }

    // Opens XEQUE from the home and queues: through the queue screen's choice ("JOGAR ONLINE"
    // on its card) or straight from the tutorial's own online button.
    void queue(Stage& s, bool through_choice)
    {
        s.hub->open_xeque();
        xeque::XequeUi* ui = xeque_of(s);
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->is_open());
        if (through_choice) {
            s.table_services().table_choice(QStringLiteral("xeque"));
            ASSERT_EQ(s.party_online->screen, "choose");
            click(s, s.party_online->findChild<QWidget*>(QStringLiteral("PartyChoiceOnline")));
        } else {
            ASSERT_TRUE(press_hit(*ui, QStringLiteral("tut_online")));
        }
        ASSERT_EQ(s.party_online->screen, "search");
        EXPECT_EQ(label(s.party_online, "PartyTitle"), "PROCURANDO JOGADORES");
    }

    // What a player does at the table: accept when holding the last cards, challenge the
    // last play when that is allowed (so the clocks are pulled and the game moves on), else
    // play the first card.
    static void act(xeque::XequeUi& ui)
    {
        if (!ui.online || ui.mode != QLatin1String("game") || ui.countdown_running()) return;
        if (ui.can_human_accept()) {
            ui.human_accept();
        } else if (ui.can_human_challenge()) {
            ui.human_challenge();
        } else if (ui.g && ui.g->turn() == 0) {
            if (ui.selected.isEmpty()) ui.toggle_card(0);
            if (ui.can_human_play()) ui.human_play();
        }
    }

};

TEST_F(XequeTableE2E, FourPlayersMeetAtOneTableAndPlayItToTheEndOneLeavingOneComingBack)
{
    start({}, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        queue(*devices[i], i % 2 == 0);
        if (i == 1 || i == 2) {
            // The others already waiting are counted (the fourth fills the table at once).
            ASSERT_TRUE(run([&] {
                return label(devices[i]->party_online, "PartySearchCount") ==
                       (i == 1 ? QStringLiteral("1 pessoa na fila com você")
                               : QStringLiteral("%1 pessoas na fila com você").arg(i));
            }, 10000))
                << label(devices[i]->party_online, "PartySearchCount").toStdString();
        }
    }
    // The fourth fills the table: every queue screen closes and every XEQUE screen is at
    // the same online table, with four people.
    ASSERT_TRUE(run([&] { return all_at_table(&xeque_of); }));
    const QString room = xeque_of(*devices[0])->room_id;
    EXPECT_FALSE(room.isEmpty());
    for (auto& s : devices) {
        xeque::XequeUi* ui = xeque_of(*s);
        EXPECT_EQ(ui->room_id, room);
        ASSERT_EQ(ui->players.size(), 4);
        int people = 0;
        for (const QVariant& p : ui->players)
            if (!p.toMap().value("user_id").toString().isEmpty()) ++people;
        EXPECT_EQ(people, 4);
        EXPECT_EQ(ui->players[0].toMap().value("user_id").toString(), s->account->user_id())
            << "every player sits in seat 0 of their own table";
    }

    // Play: every device acts through its screen's controls each frame.
    std::vector<bool> playing(4, true);
    each_frame = [&] {
        for (int i = 0; i < 4; ++i)
            if (playing[i]) act(*xeque_of(*devices[i]));
    };
    const auto rounds_played = [&] {
        xeque::XequeUi* ui = xeque_of(*devices[0]);
        return ui->g ? ui->g->round_no() : 0;
    };
    ASSERT_TRUE(run([&] { return rounds_played() >= 2; }, 60000, 4.0));

    // Player 3 walks away: a bot takes the seat, and the others are told.
    playing[3] = false;
    const QString leaver = devices[3]->account->user_id();
    xeque_of(*devices[3])->quit_match();
    EXPECT_FALSE(xeque_of(*devices[3])->is_open());
    ASSERT_TRUE(run([&] {
        for (int i = 0; i < 3; ++i) {
            bool told = false;
            for (const QVariant& p : xeque_of(*devices[i])->players) {
                const QVariantMap m = p.toMap();
                told = told || (m.value("left").toBool() && m.value("user_id") == leaver);
            }
            if (!told) return false;
        }
        return true;
    }, 15000, 4.0));

    // Player 2's link drops mid-game; back on a new link the table is resumed, not restarted.
    QList<QJsonObject> starts;
    online::ServerLink* link = &devices[2]->session->link();
    QObject::connect(link, &online::ServerLink::message, link, [&](const QJsonObject& m) {
        if (m.value("type") == QLatin1String("party_start")) starts << m;
    });
    const int round_before = xeque_of(*devices[2])->g->round_no();
    auto* socket = link->findChild<QWebSocket*>();
    ASSERT_NE(socket, nullptr);
    socket->abort();
    ASSERT_TRUE(run([&] { return !starts.isEmpty(); }, 20000, 4.0));
    EXPECT_TRUE(starts.first().value("resumed").toBool());
    EXPECT_EQ(starts.first().value("room_id").toString(), room);
    xeque::XequeUi* back = xeque_of(*devices[2]);
    EXPECT_TRUE(back->online);
    EXPECT_EQ(back->room_id, room);
    EXPECT_GE(back->g->round_no(), round_before) << "the table goes on where it was";
    EXPECT_LT(back->intro_anim, 0) << "no intro for a resumed table";

    // To the end: every remaining screen reaches its result and records it.
    ASSERT_TRUE(run([&] {
        for (int i = 0; i < 3; ++i)
            if (xeque_of(*devices[i])->mode != QLatin1String("over")) return false;
        return true;
    }, 240000, 4.0))
        << "rounds " << rounds_played();
    each_frame = nullptr;
    int winners = 0;
    for (int i = 0; i < 3; ++i) {
        xeque::XequeUi* ui = xeque_of(*devices[i]);
        EXPECT_TRUE(ui->recorded);
        EXPECT_EQ(ui->g->state(), xeque::State::MATCH_END);
        if (ui->g->winner() == 0) ++winners;
    }
    EXPECT_LE(winners, 1) << "one winner at most among the people";
}

TEST_F(XequeTableE2E, TwoPlayersAreSeatedWithTwoBotsAfterTheShortWait)
{
    start({.bot_fill_ms = 1500}, 2);
    queue(*devices[0], true);
    queue(*devices[1], false);
    ASSERT_TRUE(run([&] { return all_at_table(&xeque_of); }, 15000));
    const QString room = xeque_of(*devices[0])->room_id;
    for (auto& s : devices) {
        xeque::XequeUi* ui = xeque_of(*s);
        EXPECT_EQ(ui->room_id, room);
        ASSERT_EQ(ui->players.size(), 4);
        int people = 0, bots = 0;
        for (const QVariant& p : ui->players) {
            const QVariantMap m = p.toMap();
            if (m.value("user_id").toString().isEmpty()) {
                ++bots;
                EXPECT_TRUE(m.value("bot").toBool());
            } else {
                ++people;
            }
        }
        EXPECT_EQ(people, 2);
        EXPECT_EQ(bots, 2);
        // Two people at the table: the stage puts the match voice on.
        EXPECT_EQ(s->party_router().voice_context().value("match_id").toString(), room);
    }
}

// Two friends: one invites the other from the XEQUE screen to an online table together; once
// the invitation is accepted both wait in the queue as a pair, and the short wait seats them
// with two bots.
TEST_F(XequeTableE2E, FriendsInvitedToAnOnlineTableWaitInTheQueueTogether)
{
    start({.bot_fill_ms = 4000}, 2);
    Stage& ana = *devices[0];
    Stage& beto = *devices[1];
    QSignalSpy asked(beto.friends_service, &friends::FriendsService::event_request_received);
    QSignalSpy accepted(ana.friends_service, &friends::FriendsService::event_request_accepted);
    ASSERT_TRUE(ana.friends_service->act(QStringLiteral("request"), beto.account->user_id()));
    ASSERT_TRUE(run([&] { return asked.count() > 0; }));
    ASSERT_TRUE(beto.friends_service->act(QStringLiteral("accept"), ana.account->user_id()));
    ASSERT_TRUE(run([&] { return accepted.count() > 0; }));

    // From the XEQUE screen: the friend picker, Beto's row, then the table played online.
    ana.hub->open_xeque();
    ASSERT_TRUE(press_hit(*xeque_of(ana), QStringLiteral("tut_invite")));
    const auto invite_button = [&]() -> QAbstractButton* {
        QWidget* p = ana.social_ui->panel();
        if (!p || !p->isVisible()) return nullptr;
        QWidget* row = p->findChild<QWidget*>(QStringLiteral("PickFriend_Mesa_1"));
        return row && row->isVisible() ? button(row, "CONVIDAR") : nullptr;
    };
    ASSERT_TRUE(run([&] { return invite_button() != nullptr; }));
    click(ana, invite_button());
    ASSERT_EQ(ana.social_ui->screen(), QStringLiteral("invite_table"));
    click(ana, ana.social_ui->panel()->findChild<QAbstractButton*>(
                   QStringLiteral("InviteTable_online")));

    // Beto's card names the table; he accepts on it.
    ASSERT_TRUE(run([&] { return beto.invite_ui->shown(); }));
    auto* mode_line = beto.invite_ui->card()->findChild<QLabel*>(
        QString::fromLatin1(social::InviteUI::MODE_NAME));
    ASSERT_NE(mode_line, nullptr);
    EXPECT_EQ(mode_line->text(),
              QStringLiteral("XEQUE · ONLINE · vocês dois na fila, cada um por si"));
    click(beto, beto.invite_ui->card()->findChild<QAbstractButton*>(
                    QString::fromLatin1(social::InviteUI::ACCEPT_NAME)));

    // Both wait as a pair, neither having asked its own queue screen for it.
    ASSERT_TRUE(run([&] {
        return ana.party_online->screen == QLatin1String("search") &&
               beto.party_online->screen == QLatin1String("search");
    }, 10000));
    for (Stage* s : {&ana, &beto}) {
        EXPECT_EQ(s->party_online->group, 2);
        EXPECT_EQ(label(s->party_online, "PartySubtitle"),
                  QStringLiteral("Você e seu amigo estão na fila"));
        EXPECT_EQ(label(s->party_online, "PartySearchCount"),
                  QStringLiteral("Esperando outros jogadores…"));
        EXPECT_FALSE(s->social_ui->is_open());
    }
    // The wait ends at one table of the two and two bots; Beto's XEQUE screen opens for it.
    ASSERT_TRUE(run([&] {
        for (Stage* s : {&ana, &beto}) {
            xeque::XequeUi* ui = xeque_of(*s);
            if (s->party_online->is_open() || !ui || !ui->online) return false;
        }
        return true;
    }, 15000));
    EXPECT_EQ(xeque_of(ana)->room_id, xeque_of(beto)->room_id);
    EXPECT_TRUE(xeque_of(beto)->is_open());
}

// The table chat between the four: a line typed at one seat reaches every screen, each seeing
// the sender at the seat it holds there; XEQUE has no partner channel; an emote picked from the
// panel shows its banner at the sender's seat on the other screens.
TEST_F(XequeTableE2E, FourPlayersChatEachSeeingTheSenderAtItsOwnSeat)
{
    start({}, 4);
    for (int i = 0; i < 4; ++i) queue(*devices[i], true);
    ASSERT_TRUE(run([&] {
        for (auto& s : devices) {
            xeque::XequeUi* ui = xeque_of(*s);
            if (s->party_online->is_open() || !ui->online || ui->mode != QLatin1String("game") ||
                ui->players.size() != 4 || !s->party_chat->toggle->isVisible() ||
                s->party_chat->dock_rect.isEmpty())
                return false;
        }
        return true;
    }));
    const QString room = xeque_of(*devices[0])->room_id;
    // Where a device's screen seats a player.
    const auto seat_on = [&](int device, int player) {
        const QVariantList& players = xeque_of(*devices[device])->players;
        for (int k = 0; k < players.size(); ++k)
            if (players[k].toMap().value("user_id").toString() ==
                devices[player]->account->user_id())
                return k;
        return -1;
    };
    for (auto& s : devices) {
        EXPECT_EQ(s->party_chat->room_id, room);
        EXPECT_FALSE(s->party_chat->local);
    }

    // Mesa_1 opens the chat where its screen shows the button and types a line; asking for
    // the partner channel changes nothing at XEQUE.
    Stage& a = *devices[1];
    social::PartyChat& chat = *a.party_chat;
    click(a, chat.toggle);
    ASSERT_TRUE(chat.panel->isVisible());
    EXPECT_FALSE(chat.channel_row->isVisible());
    chat.set_to(QStringLiteral("ally"));
    click(a, chat.input);
    QTest::keyClicks(chat.input, QStringLiteral("boa sorte, [b]mesa[/b]!"));
    QTest::keyClick(chat.input, Qt::Key_Return);
    ASSERT_TRUE(run(
        [&] {
            for (auto& s : devices)
                if (s->party_chat->messages.size() != 1) return false;
            return true;
        },
        10000));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject m = devices[i]->party_chat->messages[0];
        EXPECT_EQ(m.value("from_seat").toInt(-1), seat_on(i, 1));
        EXPECT_EQ(m.value("to").toString(), "all");
        EXPECT_EQ(m.value("nickname").toString(), "Mesa_1");
        EXPECT_EQ(devices[i]->party_chat->lines(),
                  QStringList{(i == 1 ? QStringLiteral("Você") : QStringLiteral("Mesa_1")) +
                              QStringLiteral(": boa sorte, [b]mesa[/b]!")});
        EXPECT_EQ(devices[i]->party_chat->unread, i == 1 ? 0 : 1);
    }

    // Mesa_3 sends an emote from its panel: a banner at Mesa_3's seat on every other screen.
    Stage& d = *devices[3];
    click(d, d.party_chat->toggle);
    QAbstractButton* chip = nullptr;
    for (QAbstractButton* b :
         d.party_chat->findChildren<QAbstractButton*>(QStringLiteral("PartyChatEmote")))
        if (b->property("emote_id").toString() == QLatin1String("emote_boa_sorte")) chip = b;
    ASSERT_NE(chip, nullptr);
    d.party_chat->emote_row->ensureWidgetVisible(chip);  // scrolled to, as a player would
    click(d, chip);
    ASSERT_TRUE(run(
        [&] {
            for (auto& s : devices)
                if (s->party_chat->messages.size() != 2) return false;
            return true;
        },
        10000));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject m = devices[i]->party_chat->messages[1];
        EXPECT_EQ(m.value("emote").toString(), "emote_boa_sorte");
        EXPECT_EQ(m.value("text").toString(), "BOA SORTE!");
        const QString banner = QStringLiteral("PartyEmote_%1").arg(seat_on(i, 3));
        ASSERT_NE(devices[i]->party_chat->reactions(), nullptr);
        EXPECT_NE(devices[i]->party_chat->reactions()->findChild<QWidget*>(banner), nullptr)
            << banner.toStdString();
    }

    // Leaving the table unbinds the chat.
    xeque_of(a)->quit_match();
    EXPECT_TRUE(chat.room_id.isEmpty());
    EXPECT_FALSE(chat.isVisible());
}

}  // namespace
}  // namespace account::e2e
