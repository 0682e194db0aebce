// The four-seat queue of the stand-in: counts while waiting, bots in the empty seats after the
// wait, cancelling, refusals, and friends from an invitation queued or seated together.
#include <QJsonArray>

#include "party_fixture.h"

namespace standin_test {
namespace {

// The helpers cut each reply down to the four fields under test, so a whole message can be
// compared with one EXPECT_EQ.
class PartyQueue : public PartyFixture {
protected:
    // A field the server left out reads as undefined, and QJsonObject does not store undefined
    // values, so the key is absent here and the comparison with queued or status fails.
    static QJsonObject counts(const QJsonObject& m)
    {
        return {{"type", m.value("type")}, {"game", m.value("game")}, {"group", m.value("group")},
                {"waiting", m.value("waiting")}};
    }
    // The two numbers differ in scope: group is how many wait together with the receiver, waiting
    // is everybody in the queue. With two friends and one stranger queued, the stranger gets 1 and
    // 3, the friends 2 and 3.
    static QJsonObject queued(int group, int waiting)
    {
        return {{"type", "party_queued"}, {"game", "xeque"}, {"group", group}, {"waiting", waiting}};
    }
    static QJsonObject status(int group, int waiting)
    {
        return {{"type", "party_queue_status"}, {"game", "xeque"}, {"group", group}, {"waiting", waiting}};
    }
    // The last queue status waiting in the inbox, the others taken out with it.
    static QJsonObject last_status(Ws& ws)
    {
        settle(ws);
        QJsonObject last;
        // Each match overwrites the one before, so the newest status wins. With none in the inbox
        // the result is an empty object, which equals no expected status.
        for (const QJsonObject& m : ws.inbox)
            if (text(m, "type") == u"party_queue_status") last = m;
        // Left in the inbox, an old status could be taken for the answer to a later step.
        ws.inbox.removeIf([](const QJsonObject& m) { return text(m, "type") == u"party_queue_status"; });
        return last.isEmpty() ? last : counts(last);
    }
    // Both sides of an invitation, sent and accepted. It does not wait for the outcome, so the
    // caller must read what the acceptance leads to. It returns void because ASSERT_FALSE needs
    // that, and a failure there ends only this helper, not the test.
    void invite(Person& from, Person& to, const char* table)
    {
        from.ws->send({{"type", "invite_send"}, {"user_id", to.id}, {"mode", "xeque"},
                       {"game", "xeque"}, {"table", table}});
        const QJsonObject got = next(*to.ws, "invite_received");
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(text(got.value("invite").toObject(), "table"), table);
        to.ws->send({{"type", "invite_accept"},
                     {"invite_id", text(got.value("invite").toObject(), "id")}});
    }
};

TEST_F(PartyQueue, TheCountsFollowTheQueueAndBotsFillItAfterTheWait)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio");
    EXPECT_EQ(counts(queue(a)), queued(1, 1));
    EXPECT_EQ(counts(queue(b)), queued(1, 2));
    EXPECT_EQ(last_status(*a.ws), status(1, 2));
    EXPECT_EQ(counts(queue(c)), queued(1, 3));
    EXPECT_EQ(last_status(*a.ws), status(1, 3));
    // Asking again keeps the same place.
    EXPECT_EQ(counts(queue(c)), queued(1, 3));

    // One cancels, one's link drops: the others are told each time.
    b.ws->send({{"type", "party_queue_cancel"}, {"game", "xeque"}});
    const QJsonObject cancelled = next(*b.ws, "party_queue_cancelled");
    EXPECT_FALSE(cancelled.value("by_friend").toBool());
    // Three were waiting and Bia left, so two remain.
    EXPECT_EQ(last_status(*a.ws), status(1, 2));
    // No cancel is sent this time: the closed socket alone has to take Caio out, leaving 2 - 1 =
    // 1.
    c.ws->socket.close();
    EXPECT_EQ(counts(next(*a.ws, "party_queue_status")), status(1, 1));
    EXPECT_EQ(counts(queue(a)), queued(1, 1));

    // Alone until the wait is over, then seated with three bots.
    advance(FILL_MS - 1);
    settle(*a.ws);
    EXPECT_EQ(a.ws->count("party_start"), 0);
    advance(1);
    const QJsonObject start = next(*a.ws, "party_start");
    ASSERT_FALSE(start.isEmpty());
    EXPECT_EQ(text(start, "game"), "xeque");
    const QJsonArray players = start.value("players").toArray();
    // An assertion rather than an expectation, since indexes 0 to 3 are read below.
    ASSERT_EQ(players.size(), 4);
    EXPECT_EQ(text(players[0].toObject(), "user_id"), a.id);
    EXPECT_FALSE(players[0].toObject().value("bot").toBool());
    for (int k = 1; k < 4; ++k) {
        const QJsonObject p = players[k].toObject();
        EXPECT_TRUE(p.value("bot").toBool());
        // A bot is recognised by its flag and an empty user_id, yet it has a name and counts as
        // connected.
        EXPECT_TRUE(text(p, "user_id").isEmpty());
        EXPECT_FALSE(text(p, "name").isEmpty());
        EXPECT_TRUE(p.value("connected").toBool());
    }
    EXPECT_EQ(party().room_count(), 1);
    // The bots play when their think time is over.
    standin::XequeRoom& r = room(text(start, "room_id"));
    // The opening turn may fall to Ana herself. No bot is due to move then, so there is nothing to
    // check.
    if (r.rules().turn() != r.seat_of(a.id)) {
        advance(BOT_MS);
        EXPECT_FALSE(next(*a.ws, "party_event", "play").isEmpty());
    }
}

TEST_F(PartyQueue, RefusedRequestsQueueNobody)
{
    Person a = player("Ana"), b = player("Bia");
    auto guest = link();
    ASSERT_FALSE(guest->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());
    // Unlike the guest, this link never sends any authentication.
    auto nobody = link();
    const QString seated = seat({&b});

    struct Row {
        const char* name;
        Ws* ws;
        QJsonObject message;
    };
    // The first three rows use a player free to queue, so only the game can be at fault. The last
    // three name a valid game, so only the sender can be.
    const QList<Row> rows{
        {"an unknown game", a.ws.get(), {{"type", "party_queue"}, {"game", "damas"}}},
        {"no game", a.ws.get(), {{"type", "party_queue"}}},
        {"a game that is no text", a.ws.get(), {{"type", "party_queue"}, {"game", 7}}},
        {"a guest", guest.get(), {{"type", "party_queue"}, {"game", "xeque"}}},
        {"a link without an account", nobody.get(), {{"type", "party_queue"}, {"game", "xeque"}}},
        {"one already at a table", b.ws.get(), {{"type", "party_queue"}, {"game", "xeque"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.ws->send(row.message);
        const QJsonObject refused = next(*row.ws, "party_queue_error");
        ASSERT_FALSE(refused.isEmpty());
        EXPECT_FALSE(text(refused, "message").isEmpty());
        settle(*row.ws);
        EXPECT_EQ(row.ws->count("party_queued"), 0);
    }
    // An entry left behind by the guest, the link without an account or Bia would make waiting 2
    // here.
    EXPECT_EQ(counts(queue(a)), queued(1, 1));
    EXPECT_EQ(party().room_count(), 1);
    EXPECT_NE(party().room(seated), nullptr);
}

TEST_F(PartyQueue, FriendsFromAnInvitationWaitAsOneGroupAndSitAtOneTable)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    befriend(a, b);
    invite(a, b, "online");
    // Neither friend sent a queue request: accepting the invitation queued both, and each is told
    // of a group of two.
    EXPECT_EQ(counts(next(*a.ws, "party_queued")), queued(2, 2));
    EXPECT_EQ(counts(next(*b.ws, "party_queued")), queued(2, 2));

    EXPECT_EQ(counts(queue(c)), queued(1, 3));
    EXPECT_EQ(last_status(*a.ws), status(2, 3));
    // The fourth person completes the table, 2 + 1 + 1, so it starts without the clock being
    // advanced.
    EXPECT_EQ(counts(queue(d)), queued(1, 4));
    QString id;
    for (Person* p : {&a, &b, &c, &d}) {
        const QJsonObject start = next(*p->ws, "party_start");
        ASSERT_FALSE(start.isEmpty()) << p->nickname.toStdString();
        // The first start seen sets the room id that the other three must match.
        if (id.isEmpty()) id = text(start, "room_id");
        EXPECT_EQ(text(start, "room_id"), id);
    }
    for (Person* p : {&a, &b, &c, &d}) EXPECT_GE(room(id).seat_of(p->id), 0);
}

TEST_F(PartyQueue, AFriendLeavingTheQueueEndsTheWaitOfTheOther)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio");
    befriend(a, b);
    invite(a, b, "online");
    // The pair must be in the queue before Ana cancels, or there would be no shared wait to end.
    ASSERT_FALSE(next(*b.ws, "party_queued").isEmpty());
    a.ws->send({{"type", "party_queue_cancel"}, {"game", "xeque"}});
    const QJsonObject told = next(*b.ws, "party_queue_cancelled");
    // Bia sent no cancel herself; the flag tells this case from a cancel of one's own, where it is
    // false.
    EXPECT_TRUE(told.value("by_friend").toBool());
    // Nobody is left waiting: the next one is alone in the queue.
    EXPECT_EQ(counts(queue(c)), queued(1, 1));
}

TEST_F(PartyQueue, FriendsInvitedToATableWithBotsSitAtOnce)
{
    Person a = player("Ana"), b = player("Bia");
    befriend(a, b);
    invite(a, b, "bots");
    const QJsonObject sa = next(*a.ws, "party_start");
    const QJsonObject sb = next(*b.ws, "party_start");
    ASSERT_FALSE(sa.isEmpty());
    EXPECT_EQ(text(sa, "room_id"), text(sb, "room_id"));
    int bots = 0;
    // Each true adds one; four seats less the two friends leave two bots.
    for (const QJsonValue& p : sa.value("players").toArray()) bots += p.toObject().value("bot").toBool();
    EXPECT_EQ(bots, 2);
    // Seated, neither can be invited again nor queue.
    EXPECT_EQ(text(queue(a), "type"), "party_queue_error");
}

// One who sits at a table is in no second game: an invitation to chess or to another table
// that they accept fails for both, and neither is queued nor seated again.
TEST_F(PartyQueue, AnInvitationAcceptedAtATableStartsNothing)
{
    Person a = player("Ana"), b = player("Bia");
    befriend(a, b);
    // Only Bia is seated. Ana is free, so each failure below comes from the invited side.
    const QString id = seat({&b});
    struct Row {
        const char* name;
        QJsonObject invite;
    };
    const QList<Row> rows{
        {"chess", {{"type", "invite_send"}, {"user_id", b.id}, {"mode", "casual_5min"}}},
        {"a XEQUE table with bots", {{"type", "invite_send"}, {"user_id", b.id}, {"mode", "xeque"},
                                     {"game", "xeque"}, {"table", "bots"}}},
        {"a XEQUE table online", {{"type", "invite_send"}, {"user_id", b.id}, {"mode", "xeque"},
                                  {"game", "xeque"}, {"table", "online"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        a.ws->send(row.invite);
        const QJsonObject got = next(*b.ws, "invite_received");
        ASSERT_FALSE(got.isEmpty());
        b.ws->send({{"type", "invite_accept"}, {"invite_id", text(got.value("invite").toObject(), "id")}});
        QJsonObject ended;
        // Updates with another status are read and dropped until the failed one arrives.
        ASSERT_TRUE(spin_until([&] {
            const QJsonObject u = next(*a.ws, "invite_updated", {}, 50);
            if (text(u.value("invite").toObject(), "status") == u"failed") ended = u;
            return !ended.isEmpty();
        }));
        EXPECT_FALSE(text(ended.value("invite").toObject(), "message").isEmpty());
        settle(*a.ws);
        // The sum is zero only if Ana got no table, no queue place and no chess game.
        EXPECT_EQ(a.ws->count("party_start") + a.ws->count("party_queued") + a.ws->count("casual_found"), 0);
        EXPECT_GE(room(id).seat_of(b.id), 0);
        // The rows share both links, so leftovers of one row must not be read as answers in the
        // next.
        a.ws->inbox.clear();
        b.ws->inbox.clear();
    }
    // The one room is still the table Bia was seated at before the first row.
    EXPECT_EQ(party().room_count(), 1);
}

}  // namespace
}  // namespace standin_test
