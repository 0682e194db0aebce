// Seats of the XEQUE tables on the stand-in: who leaves is replaced by a bot, a dropped link
// keeps its seat for the grace time and is seated again on a new link, and a table nobody
// holds a seat at any more is gone.
#include <QJsonArray>

#include "party_fixture.h"
#include "protocol/party_xeque.h"

namespace standin_test {
namespace {

namespace wire = protocol::xeque_table;

class PartySeats : public PartyFixture {
protected:
    // The events of that kind among the waiting room messages.
    static QList<QJsonObject> events(Ws& ws, const char* ev)
    {
        QList<QJsonObject> out;
        for (const QJsonObject& m : room_messages(ws))
            if (text(m, "ev") == QLatin1String(ev)) out << m;
        return out;
    }
};

TEST_F(PartySeats, WhoLeavesIsReplacedByABotAndTheLastToLeaveEndsTheTable)
{
    Person a = player("Ana"), b = player("Bia");
    const QString id = seat({&a, &b});
    standin::XequeRoom& r = room(id);
    const int sa = r.seat_of(a.id), sb = r.seat_of(b.id);

    a.ws->send({{"type", "party_leave"}, {"room_id", id}});
    const QJsonObject left = next(*b.ws, "party_event", "left");
    EXPECT_EQ(left.value("who").toInt(), wire::relative(sa, sb));
    EXPECT_TRUE(r.seats()[sa].left);
    // A walk-out counts as the last place.
    EXPECT_EQ(server->game().party_records().places(a.id, "xeque")[3], 1);

    // The bot plays the seat when its turn comes; the one who left hears nothing more.
    bool bot_played = false;
    for (int step = 0; step < 40 && !bot_played && !r.ended(); ++step) {
        const int turn = r.rules().turn();
        if (turn == sb) {
            // The last holder may only accept (or challenge).
            b.ws->send(r.rules().last_holder(sb) ? action(id, {{"kind", "accept"}}) : play(id, {0}));
            ASSERT_FALSE(next(*b.ws, "party_event").isEmpty());
            room_messages(*b.ws);
            continue;
        }
        advance(BOT_MS);
        const QJsonObject ev = next(*b.ws, "party_event");
        ASSERT_FALSE(ev.isEmpty());
        if (text(ev, "ev") == u"play" && turn == sa)
            bot_played = ev.value("play").toObject().value("seat").toInt() == wire::relative(sa, sb);
        room_messages(*b.ws);
    }
    EXPECT_TRUE(bot_played);
    EXPECT_TRUE(room_messages(*a.ws).isEmpty());
    // Back on a new link, the one who left is seated nowhere.
    auto again = device(a);
    settle(*again);
    EXPECT_EQ(again->count("party_start"), 0);

    b.ws->send({{"type", "party_leave"}, {"room_id", id}});
    ASSERT_TRUE(spin_until([&] { return party().room(id) == nullptr; }));
    EXPECT_EQ(party().room_count(), 0);
    for (const QJsonObject& m : {play(id, {0}), QJsonObject{{"type", "party_leave"}, {"room_id", id}}}) {
        b.ws->send(m);
        EXPECT_FALSE(next(*b.ws, "party_none").isEmpty()) << text(m, "type").toStdString();
    }
}

TEST_F(PartySeats, ADroppedLinkKeepsItsSeatAndIsSeatedAgainOnANewLink)
{
    Person a = player("Ana"), b = player("Bia");
    const QString id = seat({&a, &b});
    standin::XequeRoom& r = room(id);
    const int sa = r.seat_of(a.id), sb = r.seat_of(b.id);

    a.ws->socket.close();
    const QJsonObject gone = next(*b.ws, "party_event", "presence");
    EXPECT_FALSE(snapshot(gone).value("players_connected").toArray()[wire::relative(sa, sb)].toBool());
    advance(GRACE_MS - 1);
    settle(*b.ws);
    EXPECT_TRUE(events(*b.ws, "left").isEmpty());

    auto again = device(a);
    const QJsonObject start = next(*again, "party_start");
    EXPECT_TRUE(start.value("resumed").toBool());
    EXPECT_FALSE(start.value("ended").toBool());
    EXPECT_EQ(text(start, "room_id"), id);
    EXPECT_EQ(text(start.value("players").toArray()[0].toObject(), "user_id"), a.id);
    QStringList hand;
    for (xeque::Card c : r.rules().private_hand(sa)) hand << QString::fromLatin1(xeque::card_id(c).data());
    QStringList shown;
    for (const QJsonValue& v : snapshot(start).value("my_hand").toArray()) shown << v.toString();
    EXPECT_EQ(shown, hand);
    const QJsonObject back = next(*b.ws, "party_event", "presence");
    EXPECT_TRUE(snapshot(back).value("players_connected").toArray()[wire::relative(sa, sb)].toBool());

    // The grace no longer runs: the seat stays a person's.
    advance(GRACE_MS);
    settle(*b.ws);
    EXPECT_TRUE(events(*b.ws, "left").isEmpty());
    EXPECT_FALSE(r.seats()[sa].left);
}

TEST_F(PartySeats, WhenTheGraceRunsOutABotTakesTheSeatAndADesertedTableIsDropped)
{
    Person a = player("Ana"), b = player("Bia");
    const QString id = seat({&a, &b});
    standin::XequeRoom& r = room(id);
    const int sa = r.seat_of(a.id), sb = r.seat_of(b.id);

    a.ws->socket.close();
    (void)next(*b.ws, "party_event", "presence");
    advance(GRACE_MS);
    const QJsonObject left = next(*b.ws, "party_event", "left");
    EXPECT_EQ(left.value("who").toInt(), wire::relative(sa, sb));
    EXPECT_EQ(server->game().party_records().places(a.id, "xeque")[3], 1);
    auto again = device(a);
    settle(*again);
    EXPECT_EQ(again->count("party_start"), 0);

    b.ws->socket.close();
    // The grace counts from when the server saw the link go.
    ASSERT_TRUE(spin_until([&] { return r.seats()[sb].socket == nullptr; }));
    advance(GRACE_MS);
    ASSERT_TRUE(spin_until([&] { return party().room(id) == nullptr; }));
    auto b_again = device(b);
    settle(*b_again);
    EXPECT_EQ(b_again->count("party_start"), 0);
    b_again->send(play(id, {0}));
    EXPECT_FALSE(next(*b_again, "party_none").isEmpty());
}

}  // namespace
}  // namespace standin_test
