// The four-seat tables against the real stand-in executable, on its own clock: what a player
// back on a new link (after a long cut, or a restart of the server) is told, the order of a
// resumed seat's messages, the turn's deadline as the clients are given it, the bots'
// names, and MARCHA REAL's daily matches through the queue.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>

#include "process_fixture.h"
#include "social_fixture.h"

namespace standin_test {
namespace {

class PartyProcess : public SocialPeople<ProcessFixture> {
protected:
    // Tables of one person are seated with bots at once unless a test says otherwise.
    static constexpr const char* FAST =
        "party_bot_fill_ms=150\n"
        "party_bot_delay_min_ms=60\n"
        "party_bot_delay_max_ms=60\n"
        "marcha_bot_delay_ms=60\n"
        "party_round_pause_ms=0\n";

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The executable over the test's data folder, with `limits` in its [limits] section.
    void start(const QByteArray& limits)
    {
        standin.stop();
        QFile config(dir.filePath(QStringLiteral("party.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[auth]\npassword_iterations=1\n[limits]\n" + limits);
        config.close();
        ASSERT_TRUE(standin.start(dir.path(), {QStringLiteral("--config"), config.fileName()}));
        http.apikey = standin.key;
    }

    // The first message of the type to arrive within `ms`, taken out.
    static QJsonObject next(Ws& ws, const char* type, int ms = 5000) { return ws.wait(type, ms); }
    // The party messages the link has been sent, in their order (after a settle).
    static QStringList party_types(Ws& ws)
    {
        settle(ws);
        QStringList out;
        for (const QJsonObject& m : ws.inbox) {
            const QString t = text(m, "type");
            if (!t.startsWith(u"party_")) continue;
            out << (t == u"party_event" ? QStringLiteral("party_event:") + text(m, "ev") : t);
        }
        return out;
    }
    // Queued alone (the short fill seats bots): the party_start.
    static QJsonObject seat_alone(Person& p, const char* game = "xeque")
    {
        p.ws->send({{"type", "party_queue"}, {"game", game}});
        return next(*p.ws, "party_start");
    }
    static QStringList bot_names(const QJsonObject& start)
    {
        QStringList out;
        for (const QJsonValue& v : start.value("players").toArray())
            if (v.toObject().value("bot").toBool()) out << text(v.toObject(), "name");
        return out;
    }
    static int used(Ws& ws)
    {
        return ws.ask({{"type", "marcha_status"}}, "marcha_state").value("used").toInt(-1);
    }
};

// Back on a new link without a seat, the account learns the table is gone, so a table its
// screen still shows ends there: after a cut longer than the grace the sign-in says so; after
// the server restarted under the table (it knows of no seat) the client's ask is answered so.
TEST_F(PartyProcess, AnAccountBackWithoutItsSeatIsToldTheTableIsGone)
{
    struct Case {
        const char* name;
        bool restart;
        bool told_on_sign_in;
    };
    for (const Case c : {Case{"cut longer than the grace", false, true},
                         Case{"server restarted", true, false}}) {
        SCOPED_TRACE(c.name);
        start(QByteArray(FAST) + "party_grace_ms=300\n");
        Person a = person(QStringLiteral("Ana") + (c.restart ? u'R' : u'C'));
        const QJsonObject start_msg = seat_alone(a);
        ASSERT_FALSE(start_msg.isEmpty());
        const QString room = text(start_msg, "room_id");
        a.ws->socket.close();
        if (c.restart) {
            start(QByteArray(FAST) + "party_grace_ms=300\n");
        } else {
            QTest::qWait(900);
        }
        auto again = device(a);
        EXPECT_EQ(party_types(*again),
                  c.told_on_sign_in ? QStringList{"party_none"} : QStringList{});
        again->inbox.clear();
        again->send({{"type", "party_resume"}, {"room_id", room}});
        EXPECT_FALSE(next(*again, "party_none").isEmpty());
        // Told once: a later link of the account hears nothing of tables.
        auto later = device(a);
        EXPECT_TRUE(party_types(*later).isEmpty());
    }
}

// A seat back within the grace hears its own party_start before anything about the table,
// and the others learn it is back; its ask after the reconnect starts nothing twice.
TEST_F(PartyProcess, AResumedSeatHearsItsStartBeforeAnyEvent)
{
    // Bots that wait long: no play comes between the messages looked at.
    start("party_bot_fill_ms=150\nparty_bot_delay_min_ms=60000\nparty_bot_delay_max_ms=60000\n"
          "party_grace_ms=60000\nparty_start_show_ms=0\n");
    Person a = person(QStringLiteral("Ana")), b = person(QStringLiteral("Bia"));
    a.ws->send({{"type", "party_queue"}, {"game", "xeque"}});
    b.ws->send({{"type", "party_queue"}, {"game", "xeque"}});
    const QString room = text(next(*a.ws, "party_start"), "room_id");
    ASSERT_EQ(text(next(*b.ws, "party_start"), "room_id"), room);
    a.ws->socket.close();
    ASSERT_FALSE(next(*b.ws, "party_event").isEmpty());  // gone
    b.ws->inbox.clear();

    auto again = device(a);
    const QStringList types = party_types(*again);
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first(), "party_start") << types.join(u' ').toStdString();
    EXPECT_EQ(types.count("party_start"), 1);
    EXPECT_EQ(party_types(*b.ws), QStringList{"party_event:presence"});
    again->inbox.clear();
    again->send({{"type", "party_resume"}, {"room_id", room}});
    EXPECT_TRUE(party_types(*again).isEmpty());
}

// Every snapshot carries the server's clock, the one of its pongs, and a person's first turn
// runs from when the opening shown before it ends, so the full turn is left when it shows.
TEST_F(PartyProcess, ATurnsTimeCountsFromTheEndOfWhatTheClientsShowBeforeIt)
{
    struct Case {
        const char* game;
        qint64 turn_ms;
    };
    // Budgets far longer than a loaded machine takes to reach the person's turn, so the part
    // of the opening still to show is always there to be added.
    start(QByteArray(FAST) + "party_start_show_ms=20000\nmarcha_start_show_ms=20000\n");
    int n = 0;
    for (const Case c : {Case{"xeque", 30000}, Case{"marcha", 15000}}) {
        SCOPED_TRACE(c.game);
        Person p = person(QStringLiteral("Vez%1").arg(n++));
        const QJsonObject start_msg = seat_alone(p, c.game);
        ASSERT_FALSE(start_msg.isEmpty());
        QJsonObject mine = start_msg.value("snapshot").toObject();
        // The bots play quickly until the person's turn comes; a bot's challenge during the
        // opening holds the next round until the opening has been shown.
        QElapsedTimer waited;
        waited.start();
        while (!mine.value("my_turn").toBool() && waited.elapsed() < 45000) {
            const QJsonObject ev = next(*p.ws, "party_event", 30000);
            if (ev.isEmpty()) break;
            mine = ev.value("snapshot").toObject();
        }
        ASSERT_TRUE(mine.value("my_turn").toBool());
        EXPECT_GT(mine.value("turn_left_ms").toInteger(), c.turn_ms)
            << "the opening still shows: its time is added to the turn";
        const qint64 pong = p.ws->ask({{"type", "ping"}}, "pong").value("server_ms").toInteger();
        const qint64 at = mine.value("at_ms").toInteger(-1);
        // On the pong's clock: made a moment ago, never in the future.
        EXPECT_GE(at, pong - 20000);
        EXPECT_LE(at, pong);
    }
}

// The bots at a table are the game's own.
TEST_F(PartyProcess, TheBotsAtATableAreThoseOfItsGame)
{
    start(FAST);
    const std::pair<const char*, QStringList> cases[] = {
        {"xeque", {"Dama de Ferro", "Sir Gambito", "Torre Velha"}},
        {"marcha", {"ReiDoBlitz", "Lady Torre", "Cavalo_Louco"}},
    };
    int n = 0;
    for (const auto& [game, names] : cases) {
        SCOPED_TRACE(game);
        Person p = person(QStringLiteral("Bots%1").arg(n++));
        QStringList shown = bot_names(seat_alone(p, game));
        shown.sort();
        QStringList expected = names;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

// A MARCHA REAL table of one person and three bots is a match against the bots: it counts as
// one of the day's free starts, and past them the queue answers with the day's refusal. With
// another person at the table the day's count does not apply.
TEST_F(PartyProcess, AMarchaTableOfBotsOnlyCountsUnderTheDailyRule)
{
    start("party_bot_fill_ms=300\nmarcha_bot_delay_ms=60000\n");
    Person fresh = person(QStringLiteral("Nova"));
    EXPECT_FALSE(seat_alone(fresh, "marcha").isEmpty());
    EXPECT_EQ(used(*fresh.ws), 1);

    Person spent = person(QStringLiteral("Gasta"));
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(spent.ws->ask({{"type", "marcha_start"}}, "marcha_granted").isEmpty());
    spent.ws->send({{"type", "party_queue"}, {"game", "marcha"}});
    ASSERT_FALSE(next(*spent.ws, "party_queued").isEmpty());
    const QJsonObject refused = next(*spent.ws, "party_queue_error");
    EXPECT_EQ(text(refused, "message"), "Você já jogou suas partidas grátis de hoje.");
    EXPECT_EQ(spent.ws->count("party_start"), 0);
    EXPECT_EQ(used(*spent.ws), 3);

    // Two people, both past the day's free starts: an online table, not counted.
    Person other = person(QStringLiteral("Outra"));
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(other.ws->ask({{"type", "marcha_start"}}, "marcha_granted").isEmpty());
    spent.ws->send({{"type", "party_queue"}, {"game", "marcha"}});
    other.ws->send({{"type", "party_queue"}, {"game", "marcha"}});
    const QJsonObject a = next(*spent.ws, "party_start"), b = next(*other.ws, "party_start");
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(text(a, "room_id"), text(b, "room_id"));
    EXPECT_EQ(used(*spent.ws), 3);
    EXPECT_EQ(used(*other.ws), 3);
}

}  // namespace
}  // namespace standin_test
