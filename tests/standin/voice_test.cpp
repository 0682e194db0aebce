// Voice grants on the stand-in: each player of a casual match and each person at a table gets
// a token of its own for its seat and the others hear it enter and leave; a claim on a match
// the sender does not play, or one that is over, is refused and reaches nobody.
#include <QJsonArray>

#include "party_fixture.h"
#include "server_fixture.h"

namespace standin_test {
namespace {

int count_type(Ws& ws, const char* type)
{
    return ws.count(QString::fromLatin1(type));
}

// Two guests paired in one casual match before each test. Once SetUp ends, `white` is the link the
// server seated as "w", whichever guest queued first.
class VoiceMatch : public ServerFixture {
protected:
    // Held by pointer so that SetUp can swap the two and a test can drop one link with reset().
    std::unique_ptr<Ws> white, black;
    QString id;

    void SetUp() override
    {
        ServerFixture::SetUp();
        auto& e = server->game().matches();
        e.settings.start_ms = 0;
        white = guest();
        black = guest();
        white->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        // White is known to be in the queue before black asks, so black's request finds an
        // opponent waiting.
        ASSERT_FALSE(white->wait("casual_queued").isEmpty());
        black->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        const QJsonObject a = white->wait("casual_found");
        ASSERT_FALSE(black->wait("casual_found").isEmpty());
        id = text(a, "match_id");
        // The colours come from the server. If the first guest was told "b", the pointers are
        // swapped, so the tests can count on white having uid 1 and black uid 2.
        if (text(a, "you") != "w") std::swap(white, black);
    }
    std::unique_ptr<Ws> guest()
    {
        auto ws = link();
        // An EXPECT, since the fatal ASSERT macros only compile in functions that return void.
        EXPECT_FALSE(ws->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());
        return ws;
    }
    static QJsonObject join(const QString& kind, const QString& match)
    {
        return {{"type", "voice_join"}, {"kind", kind}, {"match_id", match}};
    }
    // A round trip on one link: whatever the server sent there before the pong has arrived when
    // this returns. Call it before checking that a message did not come.
    static void settle(Ws& ws) { ASSERT_FALSE(ws.ask({{"type", "ping"}}, "pong").isEmpty()); }
};

TEST_F(VoiceMatch, EachPlayerGetsItsOwnSeatAndTokenAndTheOtherHearsItComeAndGo)
{
    const QJsonObject w = white->ask(join("casual", id), "voice_granted");
    ASSERT_FALSE(w.isEmpty());
    EXPECT_EQ(text(w, "match_id"), id);
    EXPECT_EQ(w.value("uid").toInt(), 1);
    EXPECT_FALSE(w.value("renew").toBool());
    EXPECT_GT(text(w, "token").size(), 20);
    // Both players are listed though only white has asked for voice so far, so this is not the
    // list of who is in voice.
    EXPECT_EQ(w.value("participants").toArray().size(), 2);
    const QJsonObject peer = black->wait("voice_peer");
    EXPECT_EQ(peer.value("uid").toInt(), 1);
    EXPECT_TRUE(peer.value("joined").toBool());
    EXPECT_EQ(text(peer, "match_id"), id);

    const QJsonObject b = black->ask(join("casual", id), "voice_granted");
    EXPECT_EQ(b.value("uid").toInt(), 2);
    EXPECT_EQ(text(b, "channel"), text(w, "channel"));
    EXPECT_NE(text(b, "token"), text(w, "token"));
    EXPECT_EQ(white->wait("voice_peer").value("uid").toInt(), 2);

    const QJsonObject renewed =
        white->ask({{"type", "voice_renew"}, {"match_id", id}}, "voice_granted");
    EXPECT_TRUE(renewed.value("renew").toBool());
    EXPECT_NE(text(renewed, "token"), text(w, "token"));

    white->send({{"type", "voice_leave"}, {"match_id", id}, {"reason", "user"}});
    // No direct answer to the leave is awaited; black's notice is the sign that it was handled, so
    // in_voice can be read after it.
    const QJsonObject gone = black->wait("voice_peer");
    EXPECT_EQ(gone.value("uid").toInt(), 1);
    EXPECT_FALSE(gone.value("joined").toBool());
    EXPECT_FALSE(server->game().voice().in_voice(id).contains(1));
    EXPECT_TRUE(server->game().voice().in_voice(id).contains(2));

    // Once the match is over a new grant and a renewal are refused as "match_over".
    white->send({{"type", "casual_resign"}, {"match_id", id}});
    // The resignation must have taken effect first, or the join below could still be granted.
    ASSERT_FALSE(white->wait("casual_result").isEmpty());
    const QJsonObject late = white->ask(join("casual", id), "voice_denied");
    EXPECT_EQ(text(late, "code"), "match_over");
    // Black never left the voice and still gets no renewal; `renew` in the denial tells it from a
    // refused join.
    const QJsonObject renew =
        black->ask({{"type", "voice_renew"}, {"match_id", id}}, "voice_denied");
    EXPECT_EQ(text(renew, "code"), "match_over");
    EXPECT_TRUE(renew.value("renew").toBool());
}

TEST_F(VoiceMatch, AClaimOnAMatchTheSenderDoesNotPlayIsRefusedAndReachesNobody)
{
    auto stranger = guest();
    struct Case {
        const char* name;
        Ws* who;
        QJsonObject message;
        const char* reply;
        const char* code;
    };
    // A good claim would be white or black joining as "casual" with this id. The joins each spoil
    // one part of that, and the renewal comes from a real player who holds no grant. All get the
    // same code, so a missing match looks the same as someone else's.
    const Case cases[] = {
        {"a stranger's join", stranger.get(), join("casual", id), "voice_denied", "not_player"},
        {"the wrong kind", white.get(), join("ranked", id), "voice_denied", "not_player"},
        {"a table's kind", white.get(), join("xeque", id), "voice_denied", "not_player"},
        {"no such match", white.get(), join("casual", "nada"), "voice_denied", "not_player"},
        {"no match id", white.get(), QJsonObject{{"type", "voice_join"}, {"kind", "casual"}},
         "voice_denied", "not_player"},
        {"an unknown kind", white.get(), join("damas", id), "voice_denied", "not_player"},
        {"a renewal never granted", black.get(),
         QJsonObject{{"type", "voice_renew"}, {"match_id", id}}, "voice_denied", "not_player"},
    };
    for (const Case& c : cases) {
        const QJsonObject r = c.who->ask(c.message, c.reply);
        EXPECT_EQ(text(r, "code"), c.code) << c.name;
        EXPECT_FALSE(text(r, "message").isEmpty()) << c.name;
        EXPECT_EQ(count_type(*c.who, "voice_granted"), 0) << c.name;
    }
    // A stranger's leave tells nobody anything.
    stranger->send({{"type", "voice_leave"}, {"match_id", id}, {"reason", "user"}});
    // Notices sent for the refused claims would have arrived by these pongs, so the zero below is
    // not just an early reading.
    settle(*white);
    settle(*black);
    EXPECT_EQ(count_type(*white, "voice_peer") + count_type(*black, "voice_peer"), 0);
    EXPECT_TRUE(server->game().voice().in_voice(id).isEmpty());
}

TEST_F(VoiceMatch, ADroppedLinkLeavesTheVoiceAndTheOtherHearsIt)
{
    ASSERT_FALSE(white->ask(join("casual", id), "voice_granted").isEmpty());
    // Reading the entry notice here leaves the next voice_peer to be the exit.
    ASSERT_TRUE(black->wait("voice_peer").value("joined").toBool());
    // Closes the link with no voice_leave sent; the server has to notice the loss by itself.
    white.reset();
    const QJsonObject gone = black->wait("voice_peer");
    EXPECT_EQ(gone.value("uid").toInt(), 1);
    EXPECT_FALSE(gone.value("joined").toBool());
    EXPECT_TRUE(server->game().voice().in_voice(id).isEmpty());
}

class VoiceTable : public PartyFixture {};

TEST_F(VoiceTable, ASeatedPersonGetsItsAbsoluteSeatAndTheOthersHearIt)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    const QList<Person*> people{&a, &b, &c, &d};
    const QString id = seat(people);
    const int seat_b = seat_of(id, b);
    const QJsonObject g =
        b.ws->ask({{"type", "voice_join"}, {"kind", "xeque"}, {"match_id", id}}, "voice_granted");
    ASSERT_FALSE(g.isEmpty());
    // The uid is the seat plus one: seat 2, for example, gives uid 3. The seat is looked up, not
    // assumed from the order of the list.
    EXPECT_EQ(g.value("uid").toInt(), seat_b + 1);
    EXPECT_EQ(g.value("participants").toArray().size(), 4);
    for (Person* p : {&a, &c, &d}) {
        const QJsonObject peer = next(*p->ws, "voice_peer");
        EXPECT_EQ(peer.value("uid").toInt(), seat_b + 1) << p->nickname.toStdString();
        EXPECT_EQ(text(peer, "name"), "Bia");
    }
    // At a MARCHA REAL room's id with the XEQUE kind, or from someone not seated: refused.
    Person e = player("Edu");
    const QJsonObject refused =
        e.ws->ask({{"type", "voice_join"}, {"kind", "xeque"}, {"match_id", id}}, "voice_denied");
    EXPECT_EQ(text(refused, "code"), "not_player");
    // Ana does have a seat; only the kind is wrong, and that alone is enough to refuse.
    const QJsonObject wrong =
        a.ws->ask({{"type", "voice_join"}, {"kind", "marcha"}, {"match_id", id}}, "voice_denied");
    EXPECT_EQ(text(wrong, "code"), "not_player");
    // Bia alone: neither refusal added anyone.
    EXPECT_EQ(server->game().voice().in_voice(id).size(), 1);
}

}  // namespace
}  // namespace standin_test
