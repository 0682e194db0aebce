// Match invitations on the stand-in: the life of one invitation from every answer (expiry,
// cancel, decline, accept into a casual match of the two), the refusals of bad requests, which
// change nothing, and the snapshot a new link gets.
#include <QJsonArray>

#include "social_fixture.h"
#include "standin/game_server.h"
#include "standin/invite_service.h"
#include "standin/match_engine.h"

namespace standin_test {
namespace {

class Invites : public SocialFixture {
protected:
    static QJsonObject invite_of(const QJsonObject& message)
    {
        return message.value("invite").toObject();
    }
    static QJsonObject send(Person& from, const Person& to, const char* mode = "casual_5min")
    {
        from.ws->send({{"type", "invite_send"}, {"user_id", to.id}, {"mode", mode}});
        return first(*from.ws, {"invite_sent", "invite_error"});
    }
    // The first message of one of `types` to arrive, taken from the inbox.
    static QJsonObject first(Ws& ws, const QStringList& types)
    {
        QJsonObject found;
        (void)spin_until([&] {
            for (qsizetype i = 0; i < ws.inbox.size(); ++i)
                if (types.contains(text(ws.inbox[i], "type"))) {
                    found = ws.inbox.takeAt(i);
                    return true;
                }
            return false;
        });
        return found;
    }
    // The statuses of the updates waiting in the inbox, in order, taken out.
    static QStringList updates(Ws& ws)
    {
        settle(ws);
        QStringList out;
        for (const QJsonObject& m : ws.inbox)
            if (text(m, "type") == u"invite_updated") out << text(invite_of(m), "status");
        ws.inbox.removeIf([](const QJsonObject& m) { return text(m, "type") == u"invite_updated"; });
        return out;
    }
    standin::InviteService& service() { return server->game().invites(); }
};

// One invitation, from its sending to each way it ends.
TEST_F(Invites, EachAnswerEndsTheInvitationForBoth)
{
    struct Row {
        const char* name;
        const char* answer;     // the message sent, or "" for the minute running out
        bool by_sender;
        QStringList statuses;   // the updates both players get, in order
        bool match;             // a casual match of the two follows
    };
    const QList<Row> rows{
        {"expiry", "", false, {"expired"}, false},
        {"cancel", "invite_cancel", true, {"cancelled"}, false},
        {"decline", "invite_decline", false, {"declined"}, false},
        {"accept", "invite_accept", false, {"starting", "accepted"}, true},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Person a = person(QStringLiteral("Alvo%1").arg(n));
        Person b = person(QStringLiteral("Bela%1").arg(n++));
        befriend(a, b);

        const QJsonObject sent = send(a, b);
        ASSERT_EQ(text(sent, "type"), "invite_sent") << text(sent, "message").toStdString();
        const QJsonObject mine = invite_of(sent);
        EXPECT_EQ(text(mine, "role"), "sender");
        EXPECT_EQ(text(mine, "status"), "pending");
        EXPECT_EQ(mine.value("expires_in_ms").toInteger(), 60'000);
        EXPECT_EQ(mine.value("minutes").toInt(), 5);
        EXPECT_EQ(text(mine.value("from").toObject(), "nickname"), a.nickname);
        EXPECT_EQ(text(mine.value("to").toObject(), "user_id"), b.id);
        const QJsonObject theirs = invite_of(first(*b.ws, {"invite_received"}));
        EXPECT_EQ(text(theirs, "id"), text(mine, "id"));
        EXPECT_EQ(text(theirs, "role"), "recipient");
        const QString id = text(mine, "id");

        if (QLatin1String(row.answer).isEmpty()) {
            now += 59;
            service().sweep();
            EXPECT_TRUE(updates(*a.ws).isEmpty());
            now += 1;
            service().sweep();
        } else {
            Person& who = row.by_sender ? a : b;
            who.ws->send({{"type", row.answer}, {"invite_id", id}});
        }
        EXPECT_EQ(updates(*a.ws), row.statuses);
        EXPECT_EQ(updates(*b.ws), row.statuses);
        EXPECT_EQ(service().open_count(), 0);

        if (!row.match) {
            settle(*a.ws);
            settle(*b.ws);
            EXPECT_EQ(a.ws->count("casual_found") + b.ws->count("casual_found"), 0);
            continue;
        }
        const QJsonObject found_a = first(*a.ws, {"casual_found"});
        const QJsonObject found_b = first(*b.ws, {"casual_found"});
        ASSERT_FALSE(found_a.isEmpty());
        ASSERT_FALSE(found_b.isEmpty());
        EXPECT_EQ(text(found_a, "match_id"), text(found_b, "match_id"));
        EXPECT_EQ(text(found_a, "mode"), "casual_5min");
        const auto* m = server->game().matches().match(text(found_a, "match_id"));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ((QStringList{m->seats[0].user_id, m->seats[1].user_id}.contains(a.id)), true);
        EXPECT_EQ((QStringList{m->seats[0].user_id, m->seats[1].user_id}.contains(b.id)), true);
        // Once it is over, the same invitation cannot be answered again.
        b.ws->send({{"type", "invite_accept"}, {"invite_id", id}});
        EXPECT_EQ(text(first(*b.ws, {"invite_error"}), "invite_id"), id);
    }
}

// Every bad request is refused with a message and leaves the open invitation as it was.
TEST_F(Invites, BadRequestsAreRefusedAndChangeNothing)
{
    Person a = person(QStringLiteral("Ana"));
    Person b = person(QStringLiteral("Beto"));
    Person c = person(QStringLiteral("Caio"));  // a friend of Ana's
    Person d = person(QStringLiteral("Duda"));  // a stranger
    Person e = person(QStringLiteral("Edu"));   // a friend who goes offline
    befriend(a, b);
    befriend(a, c);
    befriend(a, e);
    befriend(b, c);
    e.ws.reset();

    const QJsonObject sent = send(a, b);
    ASSERT_EQ(text(sent, "type"), "invite_sent");
    const QString id = text(invite_of(sent), "id");
    (void)first(*b.ws, {"invite_received"});

    struct Row {
        const char* name;
        Person* who;
        QJsonObject message;
    };
    const QList<Row> rows{
        {"a stranger", &d, {{"type", "invite_send"}, {"user_id", a.id}, {"mode", "casual_5min"}}},
        {"to a non-friend", &c, {{"type", "invite_send"}, {"user_id", d.id}, {"mode", "casual_5min"}}},
        {"to oneself", &d, {{"type", "invite_send"}, {"user_id", d.id}, {"mode", "casual_5min"}}},
        {"to an offline friend", &c, {{"type", "invite_send"}, {"user_id", e.id}, {"mode", "casual_3min"}}},
        {"a second one sent", &a, {{"type", "invite_send"}, {"user_id", c.id}, {"mode", "casual_5min"}}},
        {"to one who holds one", &c, {{"type", "invite_send"}, {"user_id", b.id}, {"mode", "casual_5min"}}},
        {"a ranked rhythm", &c, {{"type", "invite_send"}, {"user_id", a.id}, {"mode", "ranked_5min"}}},
        {"no mode", &c, {{"type", "invite_send"}, {"user_id", a.id}}},
        {"a number for an id", &c, {{"type", "invite_send"}, {"user_id", 7}, {"mode", "casual_5min"}}},
        {"a MARCHA REAL table of no kind", &c,
         {{"type", "invite_send"}, {"user_id", a.id}, {"mode", "marcha"}, {"game", "marcha"}, {"table", "sofa"}}},
        {"a MARCHA REAL table in another mode", &c,
         {{"type", "invite_send"}, {"user_id", a.id}, {"mode", "xeque"}, {"game", "marcha"}, {"table", "bots"}}},
        {"a XEQUE table of no kind", &c,
         {{"type", "invite_send"}, {"user_id", a.id}, {"mode", "xeque"}, {"game", "xeque"}, {"table", "sofa"}}},
        {"accepted by the sender", &a, {{"type", "invite_accept"}, {"invite_id", id}}},
        {"declined by the sender", &a, {{"type", "invite_decline"}, {"invite_id", id}}},
        {"cancelled by the recipient", &b, {{"type", "invite_cancel"}, {"invite_id", id}}},
        {"answered by a third", &c, {{"type", "invite_accept"}, {"invite_id", id}}},
        {"an unknown id", &b, {{"type", "invite_accept"}, {"invite_id", "feedbeef"}}},
        {"no id", &b, {{"type", "invite_decline"}}},
        {"an unknown type", &b, {{"type", "invite_shout"}, {"invite_id", id}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.who->ws->send(row.message);
        const QJsonObject refused = first(*row.who->ws, {"invite_error", "error"});
        ASSERT_FALSE(refused.isEmpty());
        EXPECT_FALSE(text(refused, "message").isEmpty());
        for (Person* p : {&a, &b, &c, &d}) {
            EXPECT_TRUE(waiting(*p->ws, "invite_sent").isEmpty());
            EXPECT_TRUE(waiting(*p->ws, "invite_received").isEmpty());
            EXPECT_TRUE(updates(*p->ws).isEmpty());
        }
        EXPECT_EQ(service().open_count(), 1);
    }
    // Still open: the recipient can take it.
    b.ws->send({{"type", "invite_accept"}, {"invite_id", id}});
    EXPECT_EQ(updates(*b.ws), (QStringList{"starting", "accepted"}));
}

// A lapsed invitation cannot be accepted; a new link hears of the open one.
TEST_F(Invites, ExpiryAndSnapshot)
{
    Person a = person(QStringLiteral("Ana"));
    Person b = person(QStringLiteral("Beto"));
    befriend(a, b);
    EXPECT_EQ(a.ws->wait("invite_snapshot").value("invites").toArray().size(), 0);

    ASSERT_EQ(text(send(a, b, "casual_10min"), "type"), "invite_sent");
    const QString id = text(invite_of(first(*b.ws, {"invite_received"})), "id");
    now += 20;
    auto other = device(b);
    const QJsonArray held = other->wait("invite_snapshot").value("invites").toArray();
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(text(held[0].toObject(), "id"), id);
    EXPECT_EQ(text(held[0].toObject(), "role"), "recipient");
    EXPECT_EQ(held[0].toObject().value("expires_in_ms").toInteger(), 40'000);

    // The accept comes after the minute: the invitation expires first, then it is refused.
    now += 41;
    b.ws->send({{"type", "invite_accept"}, {"invite_id", id}});
    EXPECT_EQ(text(first(*b.ws, {"invite_error"}), "invite_id"), id);
    EXPECT_EQ(updates(*a.ws), QStringList{"expired"});
    EXPECT_EQ(a.ws->count("casual_found"), 0);
    EXPECT_EQ(server->game().matches().match_count(), 0);
}

// A friend in a match hears of the invitation at once, so the card can show it afterwards;
// taking it up while still playing fails cleanly, and a player in a match cannot invite.
TEST_F(Invites, AFriendInAMatchGetsTheInvitationHeld)
{
    server->game().matches().settings.start_ms = 0;
    Person a = person(QStringLiteral("Ana"));
    Person b = person(QStringLiteral("Beto"));
    Person c = person(QStringLiteral("Caio"));
    befriend(a, b);
    befriend(a, c);
    b.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    ASSERT_FALSE(b.ws->wait("casual_queued").isEmpty());
    c.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    ASSERT_FALSE(c.ws->wait("casual_found").isEmpty());
    ASSERT_FALSE(b.ws->wait("casual_found").isEmpty());

    const QJsonObject sent = send(a, b);
    ASSERT_EQ(text(sent, "type"), "invite_sent") << text(sent, "message").toStdString();
    const QString id = text(invite_of(first(*b.ws, {"invite_received"})), "id");
    EXPECT_EQ(text(invite_of(sent), "id"), id);

    const QJsonObject refused = send(c, a);
    EXPECT_EQ(text(refused, "type"), "invite_error");
    EXPECT_FALSE(text(refused, "message").isEmpty());

    b.ws->send({{"type", "invite_accept"}, {"invite_id", id}});
    EXPECT_EQ(updates(*a.ws), (QStringList{"starting", "failed"}));
    EXPECT_EQ(service().open_count(), 0);
    EXPECT_EQ(server->game().matches().match_count(), 1);
}

// Invitations sent and withdrawn over and over are held back after a few, then allowed again
// at the pace of the limit.
TEST_F(Invites, ASenderCannotFloodAFriendWithInvitations)
{
    Person a = person(QStringLiteral("Ana"));
    Person b = person(QStringLiteral("Beto"));
    befriend(a, b);
    const auto send_and_cancel = [&] {
        const QJsonObject sent = send(a, b);
        if (text(sent, "type") != u"invite_sent") return sent;
        a.ws->send({{"type", "invite_cancel"}, {"invite_id", text(invite_of(sent), "id")}});
        EXPECT_EQ(updates(*a.ws), QStringList{"cancelled"});
        return sent;
    };
    for (int i = 0; i < standin::InviteService::SEND_BURST; ++i)
        ASSERT_EQ(text(send_and_cancel(), "type"), "invite_sent") << i;
    const QJsonObject held = send_and_cancel();
    EXPECT_EQ(text(held, "type"), "invite_error");
    EXPECT_FALSE(text(held, "message").isEmpty());
    EXPECT_EQ(service().open_count(), 0);
    now += standin::InviteService::SEND_PERIOD_MS / 1000;
    EXPECT_EQ(text(send_and_cancel(), "type"), "invite_sent");
}

}  // namespace
}  // namespace standin_test
