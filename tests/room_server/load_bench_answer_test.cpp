#include <QJsonArray>

#include "room_fixture.h"
#include "room_server_process.h"
#include "rooms/move_answer.h"

namespace {

using namespace room_test;
using rooms_bench::answers;
using rooms_bench::Sent;

// The load bench times a move from its sending to the state that answers it; here its rule
// meets the states of the real server, so a round trip never waits on the other seat.
class LoadBenchAnswer : public RoomFixture {
protected:
    RoomServerProcess process;

    void SetUp() override
    {
        RoomFixture::SetUp();
        ASSERT_TRUE(process.start(QStringLiteral(VELDOR_ROOM_SERVER_EXE)));
    }
    QUrl server_url() override { return process.url(); }
};

TEST_F(LoadBenchAnswer, EachMessageIsAnsweredByTheStateTheServerSendsForIt)
{
    Pair p = pair();
    const QJsonObject opened = play(p, *p.white, "f2", "f3");
    play(p, *p.black, "e7", "e5");
    play(p, *p.white, "g2", "g4");
    const QJsonObject mate = play(p, *p.black, "d8", "h4");
    ASSERT_TRUE(mate.value("game_over").toBool());
    const int over = mate.value("revision").toInt();

    // The first vote is counted on the same revision; only the second starts a new game.
    p.white->send({{"type", "restart"}, {"revision", over}});
    const QJsonObject white_voted = p.white->wait("state");
    EXPECT_EQ(p.black->wait("state"), white_voted);
    EXPECT_EQ(white_voted.value("revision").toInt(), over);
    EXPECT_EQ(white_voted.value("restart_votes").toArray(), QJsonArray{"w"});
    p.black->send({{"type", "restart"}, {"revision", over}});
    const QJsonObject restarted = p.black->wait("state");
    EXPECT_EQ(p.white->wait("state"), restarted);
    EXPECT_FALSE(restarted.value("game_over").toBool());

    struct Case {
        const char* what;
        QJsonObject state;
        Sent sent;
        char color;
        bool answered;
    };
    const Case cases[] = {
        {"a move, by the state past its revision", opened, {0, false}, 'w', true},
        {"a move, not by a state of its own revision", mate, {over, false}, 'w', false},
        {"the first vote, by the state that counts it", white_voted, {over, true}, 'w', true},
        {"a vote, not by a state that counts only the other's", white_voted, {over, true}, 'b',
         false},
        {"the second vote, by the new game", restarted, {over, true}, 'b', true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answers(c.state, c.sent, c.color), c.answered) << c.what;
    }
}

}  // namespace
