#include "online/transit_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace online {
namespace {

// The server's clock reads local time plus this.
constexpr qint64 SERVER_AHEAD = 5'000'000;

// One ping over a path: `up` ms to the server, which answers at once, `down` ms back.
void ping(TransitClock& t, qint64 at, qint64 up, qint64 down, bool stamped = true)
{
    t.ping_sent(at);
    t.pong_received(at + up + down,
                    stamped ? std::optional<qint64>(at + up + SERVER_AHEAD) : std::nullopt);
}

TEST(TransitClock, PlacesAServerStampFromTheFastestRoundTrip)
{
    const struct {
        const char* name;
        std::vector<std::pair<qint64, qint64>> legs;  // up, down of each ping
        qint64 worst_error_ms;
    } cases[] = {
        {"even legs", {{200, 200}, {200, 200}}, 0},
        // The slow trips have lopsided legs; the fastest, nearly even, decides.
        {"jitter", {{250, 150}, {160, 170}, {150, 240}, {230, 210}}, 5},
        {"one lopsided sample", {{300, 100}}, 100},
    };
    for (const auto& c : cases) {
        TransitClock t;
        qint64 at = 1000;
        for (const auto& [up, down] : c.legs) {
            ping(t, at, up, down);
            at += 10'000;
        }
        const qint64 local = 123'456;
        const auto placed = t.to_local(local + SERVER_AHEAD);
        ASSERT_TRUE(placed) << c.name;
        EXPECT_LE(std::abs(*placed - local), c.worst_error_ms) << c.name;
    }
}

TEST(TransitClock, OneWayDelayIsHalfTheMedianRoundTripOfRecentPings)
{
    TransitClock t;
    EXPECT_FALSE(t.one_way_ms());
    ping(t, 0, 2000, 2000, false);  // an old, slow trip that later pings push out
    for (qint64 rtt : {300, 500, 400, 420, 380, 410}) ping(t, 1000, rtt / 2, rtt / 2, false);
    EXPECT_EQ(t.round_trip_ms(), 410);
    EXPECT_EQ(t.one_way_ms(), 205);
    // Bare pongs tell nothing of the server's clock.
    EXPECT_FALSE(t.to_local(1000));
}

TEST(TransitClock, ReadingAgeUsesTheStampThenTheOneWayDelayThenTheArrival)
{
    const qint64 now = 50'000;
    const qint64 arrival = 49'900;
    const qint64 read = 49'650;  // local time the server read the clock
    const struct {
        const char* name;
        bool stamped_pongs;
        bool pinged;
        std::optional<qint64> stamp;
        qint64 age;
    } cases[] = {
        {"stamp placed", true, true, read + SERVER_AHEAD, now - read},
        {"no stamp: one way before arrival", true, true, std::nullopt, now - arrival + 200},
        {"stamp without a server clock", false, true, read + SERVER_AHEAD, now - arrival + 200},
        {"nothing known: the arrival", false, false, read + SERVER_AHEAD, now - arrival},
        {"stamp after the arrival: the arrival", true, true, now + 900 + SERVER_AHEAD,
         now - arrival},
        {"stamp from long ago: capped", true, true, read - 90'000 + SERVER_AHEAD,
         TransitClock::MAX_AGE_MS},
    };
    for (const auto& c : cases) {
        TransitClock t;
        if (c.pinged) ping(t, 1000, 200, 200, c.stamped_pongs);
        EXPECT_EQ(t.reading_age(now, arrival, c.stamp), c.age) << c.name;
    }
}

TEST(TransitClock, ANewConnectionForgetsTheServerClockAndPingsInFlight)
{
    TransitClock t;
    ping(t, 1000, 100, 100);
    t.ping_sent(5000);  // lost with the old connection
    t.new_connection();
    EXPECT_FALSE(t.to_local(SERVER_AHEAD));
    EXPECT_EQ(t.one_way_ms(), 100);  // the path is still the path
    // A pong with nothing in flight pairs with nothing.
    t.pong_received(5200, 5200 + SERVER_AHEAD);
    EXPECT_FALSE(t.to_local(SERVER_AHEAD));
    ping(t, 9000, 150, 150);
    EXPECT_EQ(t.to_local(9150 + SERVER_AHEAD), 9150);
    // Pongs answer pings in order: two in flight, the first answer is the first ping's.
    t.ping_sent(20'000);
    t.ping_sent(20'100);
    t.pong_received(20'060, 20'030 + SERVER_AHEAD);
    t.pong_received(20'160, 20'130 + SERVER_AHEAD);
    EXPECT_EQ(t.to_local(20'030 + SERVER_AHEAD), 20'030);
}

}  // namespace
}  // namespace online
