// Who sits where at a MARCHA REAL table: friends who came by one invitation are partners
// (seats s and s + 2), with bots or with another pair from the queue against them.
#include <QJsonArray>

#include "party_marcha_test_support.h"

namespace standin_test {
namespace {

class MarchaSeats : public PartyFixture {
protected:
    void invite(Person& from, Person& to, const char* table)
    {
        from.ws->send({{"type", "invite_send"},
                       {"user_id", to.id},
                       {"mode", "marcha"},
                       {"game", "marcha"},
                       {"table", table}});
        const QJsonObject got = next(*to.ws, "invite_received");
        ASSERT_FALSE(got.isEmpty());
        to.ws->send(
            {{"type", "invite_accept"}, {"invite_id", text(got.value("invite").toObject(), "id")}});
    }
    // The partner as the player's start names it, and as the table holds it.
    void expect_partners(const QJsonObject& start, const Person& p, const Person& partner)
    {
        ASSERT_FALSE(start.isEmpty()) << p.nickname.toStdString();
        EXPECT_EQ(text(start, "game"), "marcha");
        const QJsonArray players = start.value("players").toArray();
        ASSERT_EQ(players.size(), 4);
        EXPECT_EQ(text(players[0].toObject(), "user_id"), p.id);
        EXPECT_EQ(text(players[2].toObject(), "user_id"), partner.id);
        standin::MarchaRoom& r = marcha_room(text(start, "room_id"));
        EXPECT_EQ((r.seat_of(p.id) + 2) % 4, r.seat_of(partner.id));
    }
};

TEST_F(MarchaSeats, FriendsInvitedWithBotsSitAsPartnersAgainstTwoBots)
{
    // Seats are drawn anew each time: a few tables, each with the pair as partners.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Person a = player(QStringLiteral("Ana%1").arg(round)),
               b = player(QStringLiteral("Bia%1").arg(round));
        befriend(a, b);
        invite(a, b, "bots");
        const QJsonObject sa = next(*a.ws, "party_start"), sb = next(*b.ws, "party_start");
        expect_partners(sa, a, b);
        expect_partners(sb, b, a);
        const QJsonArray players = sa.value("players").toArray();
        EXPECT_TRUE(players[1].toObject().value("bot").toBool());
        EXPECT_TRUE(players[3].toObject().value("bot").toBool());
        // Neither can queue again while seated.
        EXPECT_EQ(text(queue(a, "marcha"), "type"), "party_queue_error");
        a.ws->send({{"type", "party_leave"}, {"room_id", text(sa, "room_id")}});
        b.ws->send({{"type", "party_leave"}, {"room_id", text(sb, "room_id")}});
        settle(*a.ws);
        settle(*b.ws);
    }
}

TEST_F(MarchaSeats, TwoPairsFromTheQueueSitAsTwoTeams)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    befriend(a, b);
    befriend(c, d);
    invite(a, b, "online");
    ASSERT_FALSE(next(*a.ws, "party_queued").isEmpty());
    invite(c, d, "online");
    QList<QJsonObject> starts;
    for (Person* p : {&a, &b, &c, &d}) starts << next(*p->ws, "party_start");
    expect_partners(starts[0], a, b);
    expect_partners(starts[1], b, a);
    expect_partners(starts[2], c, d);
    expect_partners(starts[3], d, c);
}

TEST_F(MarchaSeats, APairAndTwoSinglesFromTheQueue)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    EXPECT_EQ(text(queue(c, "marcha"), "type"), "party_queued");
    befriend(a, b);
    invite(a, b, "online");
    EXPECT_EQ(text(queue(d, "marcha"), "type"), "party_queued");
    QList<QJsonObject> starts;
    for (Person* p : {&a, &b, &c, &d}) starts << next(*p->ws, "party_start");
    expect_partners(starts[0], a, b);
    expect_partners(starts[2], c, d);
}

}  // namespace
}  // namespace standin_test
