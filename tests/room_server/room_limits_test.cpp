/*
 * Checks the limits that keep the room server bounded: message rate and size, silence, number of
 * rooms, rooms and connections per address, wrong codes and malformed frames. Most tests lower a
 * cap in config or move the fixture's clocks, so that half an hour passes at once. Since the
 * clocks and the sockets run apart, a test that drops clients waits until the server has noticed
 * before it moves the time. The limits are then tested on both sides where possible: the last
 * value still accepted and the first one refused.
 */
#include <QSignalSpy>

#include "room_server/room_protocol.h"
#include <functional>

#include "room_fixture.h"

namespace {

using namespace room_test;

class RoomLimits : public RoomFixture {};

// Every way the server closes a connection, with the code and reason the client reads.
struct CloseCase {
    const char* name;
    // Brings an open connection to the point where the server closes it. It gets the base fixture,
    // so a case that needs the clock must cast it down.
    std::function<void(RoomFixture&, Ws&)> provoke;
    int code;
    const char* reason;
};

class RoomCloses : public RoomFixture, public ::testing::WithParamInterface<CloseCase> {
public:
    using RoomFixture::pass_ms;
};

TEST_P(RoomCloses, ServerClosesWithItsCode)
{
    auto ws = client();
    GetParam().provoke(*this, *ws);
    ASSERT_TRUE(ws->wait_closed());
    EXPECT_EQ(int(ws->socket.closeCode()), GetParam().code);
    EXPECT_EQ(ws->socket.closeReason(), QString::fromLatin1(GetParam().reason));
}

// The codes are the standard WebSocket ones: 1008 for a broken policy, 1009 for a message too big,
// 1000 for a normal close. Each case goes just past its limit: message 21 of 20, byte 8193 of
// 8192, or one millisecond over the time allowed.
INSTANTIATE_TEST_SUITE_P(
    Closes, RoomCloses,
    ::testing::Values(
        CloseCase{"TwentyFirstMessageInOneSecond",
                  [](RoomFixture&, Ws& ws) {
                      // The frames are not valid JSON, yet they count towards the rate, so rubbish
                      // cannot get round the limit.
                      for (int i = 0; i < 21; ++i) ws.send_raw(QStringLiteral("not json"));
                  },
                  1008, "Rate limit"},
        CloseCase{"OneByteOverTheSizeLimit",
                  [](RoomFixture&, Ws& ws) { ws.send_raw(QString(8193, QLatin1Char('x'))); },
                  1009, "Packet too large"},
        CloseCase{"NoSeatAfterTwentySeconds",
                  [](RoomFixture& f, Ws& ws) {
                      // A ping is answered but keeps nobody in.
                      ASSERT_TRUE(ws.sync());
                      static_cast<RoomCloses&>(f).pass_ms(20'001);
                  },
                  1000, "Login timeout"},
        CloseCase{"SeatLeftLaterThanTwentySeconds",
                  [](RoomFixture& f, Ws& ws) {
                      ws.ask({{"type", "create"}}, "welcome");
                      static_cast<RoomCloses&>(f).pass_ms(19'000);
                      ASSERT_TRUE(ws.sync());
                      static_cast<RoomCloses&>(f).pass_ms(2'000);
                      ws.send({{"type", "leave"}});
                      ASSERT_TRUE(ws.sync());
                      // The connection is 21 seconds old when it leaves its seat, and one more
                      // millisecond is enough to close it. The 20 seconds run from the connect,
                      // not from the leave.
                      static_cast<RoomCloses&>(f).pass_ms(1);
                  },
                  1000, "Login timeout"},
        CloseCase{"SeatedAndSilentForThirtySeconds",
                  [](RoomFixture& f, Ws& ws) {
                      ws.ask({{"type", "create"}}, "welcome");
                      // A seat lifts the 20-second login limit, so the reason read here is the
                      // idle one.
                      static_cast<RoomCloses&>(f).pass_ms(30'001);
                  },
                  1000, "Idle timeout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomLimits, TwentyMessagesInOneSecondAndExactlyTheSizeLimitAreHandled)
{
    auto ws = client();
    for (int i = 0; i < 19; ++i) ws->send({{"type", "ping"}});
    // 8192 bytes exactly: a ping padded with blanks.
    QString padded = QStringLiteral("{\"type\":\"ping\"}");
    // The ping takes 15 characters, so 8177 blanks are added. All are ASCII, which makes
    // characters and bytes the same number. With the 19 pings above this is message 20, the last
    // one allowed.
    padded += QString(8192 - padded.size(), QLatin1Char(' '));
    ws->send_raw(padded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ws->count("pong") == 20; }, 10000));
    EXPECT_FALSE(ws->closed);
    // The next whole second starts a new count.
    now_ms += 1000;
    EXPECT_TRUE(ws->sync());
}

TEST_F(RoomLimits, EmptyRoomsAreSweptAfterHalfAnHour)
{
    Pair p = pair();
    p.white.reset();
    p.black.reset();
    // The room's age starts when it becomes empty. If the clock moved before the server saw both
    // closes, the wait would be counted from too late a time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connection_count() == 0; }, 10000));
    pass_ms(1800 * 1000);
    EXPECT_EQ(server->room_count(), 1);  // not older than 1800 s yet
    // Still resumable meanwhile.
    auto back = client();
    // Coming back starts the wait afresh. After this client drops, the room lasts another 1800
    // seconds, and 1801 is the first whole second that removes it.
    back->ask({{"type", "resume"}, {"room", p.code}, {"token", p.white_token}}, "welcome");
    back.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connection_count() == 0; }, 10000));
    pass_ms(1801 * 1000);
    EXPECT_EQ(server->room_count(), 0);
    auto late = client();
    late->send({{"type", "resume"}, {"room", p.code}, {"token", p.white_token}});
    EXPECT_EQ(late->error(), text(room_server::texts::EXPIRED));
}

TEST_F(RoomLimits, FullServerRefusesUntilARoomIsSwept)
{
    config.max_rooms = 4;
    std::vector<std::unique_ptr<Ws>> owners;
    for (int i = 0; i < 4; ++i) {
        owners.push_back(client());
        ASSERT_FALSE(owners.back()->ask({{"type", "create"}}, "welcome").isEmpty());
    }
    auto late = client();
    late->send({{"type", "create"}});
    EXPECT_EQ(late->error(), text(room_server::texts::FULL));
    owners[0].reset();
    // The three owners left and the refused client make four. The dropped owner's room still takes
    // up a place until the sweep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connection_count() == 4; }, 10000));
    // The two clocks are moved apart. now_s makes the empty room old enough, while now_ms advances
    // by just 20 seconds, which neither the unseated client's 20-second limit nor the owners' 30
    // seconds of silence exceeds. Moving now_ms by 1801 seconds would close them all.
    now_s += 1801;
    pass_ms(20'000);
    ASSERT_TRUE(late->sync());
    // Age alone does not remove a room: the three with an owner still connected stay.
    EXPECT_EQ(server->room_count(), 3);
    EXPECT_FALSE(late->ask({{"type", "create"}}, "welcome").isEmpty());
}

TEST_F(RoomLimits, TheProductionRoomCountIsTheCap)
{
    std::vector<std::unique_ptr<Ws>> owners;
    // No cap is changed here, so this runs against the count the server has by default. The
    // requests are all sent before any answer is awaited.
    for (int i = 0; i < 128; ++i) {
        owners.push_back(client());
        owners.back()->send({{"type", "create"}});
    }
    for (auto& o : owners) ASSERT_FALSE(o->wait("welcome").isEmpty());
    EXPECT_EQ(server->room_count(), 128);
    auto late = client();
    late->send({{"type", "create"}});
    EXPECT_EQ(late->error(), text(room_server::texts::FULL));
}

TEST_F(RoomLimits, CreateAndLeaveCannotFillTheServer)
{
    auto ws = client();
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(ws->ask({{"type", "create"}}, "welcome").isEmpty());
        ws->send({{"type", "leave"}});
        ASSERT_TRUE(ws->sync());
        now_ms += 1000;  // stay under the rate limit
    }
    // A room nobody joined goes with its creator's leave.
    EXPECT_EQ(server->room_count(), 0);
}

TEST_F(RoomLimits, OneOpenRoomPerConnection)
{
    Pair p = pair();
    // White leaves a started room the opponent still sits in: it stays open, and that
    // connection may not open another.
    p.white->send({{"type", "leave"}});
    ASSERT_TRUE(p.white->sync());
    p.white->send({{"type", "create"}});
    EXPECT_EQ(p.white->error(), text(room_server::texts::ROOM_OPEN));
    // Once both have left, the room is gone at once and a new one may be opened.
    p.black->send({{"type", "leave"}});
    ASSERT_TRUE(p.black->sync());
    // No time has passed, so this is not the sweep. Two dropped connections would have left the
    // room resumable for half an hour; two leaves give up both seats for good.
    EXPECT_EQ(server->room_count(), 0);
    EXPECT_FALSE(p.white->ask({{"type", "create"}}, "welcome").isEmpty());
}

TEST_F(RoomLimits, RoomsPerAddressAreCapped)
{
    config.max_rooms_per_address = 2;
    std::vector<std::unique_ptr<Ws>> owners;
    for (int i = 0; i < 2; ++i) {
        owners.push_back(client());
        ASSERT_FALSE(owners.back()->ask({{"type", "create"}}, "welcome").isEmpty());
    }
    auto third = client();
    third->send({{"type", "create"}});
    // The text names the address cap, not a full server, so a player can tell the two refusals
    // apart.
    EXPECT_EQ(third->error(), text(room_server::texts::ADDRESS_ROOMS));
}

TEST_F(RoomLimits, FinishedRoomsWithBothSeatsEmptyDoNotCountAgainstTheAddress)
{
    config.max_rooms_per_address = 2;
    // Both rooms end (by resignation, by mate) and both players drop without "leave".
    Pair resigned = pair();
    resigned.white->send({{"type", "resign"}, {"revision", 0}});
    EXPECT_TRUE(resigned.white->wait("state").value("game_over").toBool());
    resigned.black->wait("state");
    Pair mated = pair();
    play(mated, *mated.white, "f2", "f3");
    play(mated, *mated.black, "e7", "e5");
    play(mated, *mated.white, "g2", "g4");
    EXPECT_TRUE(play(mated, *mated.black, "d8", "h4").value("game_over").toBool());
    for (Pair* p : {&resigned, &mated}) {
        p->white.reset();
        p->black.reset();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connection_count() == 0; }, 10000));
    // The server still holds both rooms, but they count as 0 for the address. The two numbers must
    // not be taken for one another.
    EXPECT_EQ(server->room_count(), 2);  // kept for the sweep, still resumable

    // A game still running when both dropped is waited for, so it still counts.
    Pair running = pair();
    running.white.reset();
    running.black.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connection_count() == 0; }, 10000));
    // The running room counts as 1, so the first create makes 2 and is accepted, and the second
    // meets the cap of 2. Had the finished rooms counted, even the first would have been refused.
    std::vector<std::unique_ptr<Ws>> owners;
    owners.push_back(client());
    EXPECT_FALSE(owners.back()->ask({{"type", "create"}}, "welcome").isEmpty());
    owners.push_back(client());
    owners.back()->send({{"type", "create"}});
    EXPECT_EQ(owners.back()->error(), text(room_server::texts::ADDRESS_ROOMS));
}

TEST_F(RoomLimits, ConnectionsPerAddressAreCapped)
{
    config.max_connections_per_address = 3;
    std::vector<std::unique_ptr<Ws>> held;
    for (int i = 0; i < 3; ++i) held.push_back(client());
    // Opened by hand, because this connection is expected to be closed at once and the test waits
    // for just that.
    Ws extra;
    extra.socket.open(server->url());
    // Closed at once without a message.
    ASSERT_TRUE(extra.wait_closed());
    EXPECT_EQ(server->connection_count(), 3);
    for (auto& h : held) EXPECT_TRUE(h->sync());
}

TEST_F(RoomLimits, WrongCodesAreLimitedPerAddress)
{
    config.max_failed_joins_per_address = 3;
    auto owner = client();
    const QString code = owner->ask({{"type", "create"}}, "welcome").value("room").toString();
    auto guesser = client();
    // The codes are well formed but name no room. Three misses fill the cap of 3, and each is
    // still answered with the ordinary text.
    for (const char* guess : {"AAAAAA", "BBBBBB", "CCCCCC"}) {
        guesser->send({{"type", "join"}, {"room", guess}});
        EXPECT_EQ(guesser->error(), text(room_server::texts::NO_ROOM));
    }
    // Now even the right code is refused, from any connection of that address.
    auto another = client();
    another->send({{"type", "join"}, {"room", code}});
    EXPECT_EQ(another->error(), text(room_server::texts::TOO_MANY_TRIES));
    // Resume is held back by the same count as join; otherwise codes could go on being tried
    // through it.
    another->send({{"type", "resume"}, {"room", code}, {"token", "x"}});
    EXPECT_EQ(another->error(), text(room_server::texts::TOO_MANY_TRIES));
    now_ms += 60'000;
    // A minute later the same connection gets in with the same code, so it was the count that
    // refused it and not the room.
    EXPECT_EQ(another->ask({{"type", "join"}, {"room", code}}, "welcome").value("color"), "b");
}

// Frames that are not what the protocol says never crash the server nor change a room.
class RoomMalformed : public RoomFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoomMalformed, IsIgnoredOrRefused)
{
    Pair p = pair();
    play(p, *p.white, "e2", "e4");
    // Built from the server's own room, not from a message, so the comparison covers the whole
    // state and does not depend on what the clients were sent.
    const QJsonObject before = room_server::state_message(*server->room(p.code), true, true);
    p.black->send_raw(QString::fromUtf8(GetParam()));
    ASSERT_TRUE(p.black->sync());
    ASSERT_TRUE(p.white->sync());
    EXPECT_FALSE(p.black->closed);
    EXPECT_EQ(room_server::state_message(*server->room(p.code), true, true), before);
    // A frame naming a stale revision is answered with the state; that changes nothing.
    p.black->inbox.clear();
    p.white->inbox.clear();
    // It is still Black's turn, so a normal move from the connection that sent the frame shows
    // that its seat and the game both go on.
    const QJsonObject after = play(p, *p.black, "e7", "e5");
    EXPECT_EQ(after.value("move_count").toInt(), 2);
}

// The frames go from text that is not JSON, through JSON that is not an object, to objects with
// fields of the wrong kind. Several name revision 1, the current one after e2-e4, so that they get
// past the stale check and reach the cell or promotion checks. 1e400 is beyond a double, and
// -2147483649 is one below the smallest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Frames, RoomMalformed,
    ::testing::Values("not json", "[1,2,3]", "42", "\"move\"", "null", "{", "{}",
                      "{\"type\":null}", "{\"type\":[\"move\"]}",
                      "{\"type\":\"move\",\"revision\":\"1\",\"from\":[4,1],\"to\":[4,3]}",
                      "{\"type\":\"move\",\"revision\":1e400,\"from\":[4,1],\"to\":[4,3]}",
                      "{\"type\":\"move\",\"revision\":1,\"from\":{\"x\":4},\"to\":[4,3]}",
                      "{\"type\":\"move\",\"revision\":1,\"from\":[4,1],\"to\":[9e99,3]}",
                      "{\"type\":\"move\",\"revision\":1,\"from\":[-2147483649,1],\"to\":[4,3]}",
                      "{\"type\":\"promote\",\"revision\":1,\"kind\":81}",
                      "{\"type\":\"promote\",\"revision\":1,\"kind\":\"QQ\"}",
                      "{\"type\":\"resume\",\"room\":{},\"token\":[]}",
                      "{\"type\":\"join\",\"room\":123456}",
                      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["));

}  // namespace
