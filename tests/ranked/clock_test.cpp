/*
 * Checks how the match clock turns server snapshots into the time left for each side. The clock's
 * time source is replaced in the tests that run it, so time moves only when a test adds to now. A
 * snapshot sets both sides and names the running one; the age of the reading comes off that side
 * at once, and local time comes off it afterwards. That age is worked out from ping times by
 * TransitClock in one test and fixed at 300 ms in another.
 */
#include <gtest/gtest.h>

#include <QJsonValue>
#include <optional>
#include <vector>

#include "online/transit_clock.h"
#include "ranked/clock_state.h"

namespace {

TEST(ClockState, FormatRoundsSecondsUp)
{
    // A started second counts whole: 1001 ms shows as 2 s, and 59001 ms rounds up to 60 s and
    // carries to 01:00. Minutes run past 59 with no hour field, and a negative time shows as zero.
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {{0, "00:00"},       {1, "00:01"},       {999, "00:01"},   {1000, "00:01"},
                 {1001, "00:02"},    {29999, "00:30"},   {59001, "01:00"}, {180000, "03:00"},
                 {6000000, "100:00"}, {-5, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(ranked::ClockState::format(c.ms), c.text) << c.ms;
}

TEST(ClockState, OnlyTheActiveSideRunsAndNeverBelowZero)
{
    qint64 now = 10'000;
    ranked::ClockState clock;
    clock.now_ms = [&] { return now; };
    clock.apply_snapshot({{"w_ms", 5000}, {"b_ms", 7000}, {"active", "w"}});
    now += 1200;
    EXPECT_EQ(clock.remaining_ms("w"), 3800);
    EXPECT_EQ(clock.remaining_ms("b"), 7000);
    now += 5800;
    // 1200 + 5800 ms have passed, 2000 more than White had, so the result is held at 0.
    EXPECT_EQ(clock.remaining_ms("w"), 0);
    clock.apply_snapshot({{"w_ms", 5000}, {"b_ms", 7000}});
    now += 99'000;
    EXPECT_EQ(clock.remaining_ms("w"), 5000);
    EXPECT_EQ(clock.remaining_ms("b"), 7000);
    clock.apply_snapshot({{"active", "q"}});  // missing numbers are 0, an odd colour is none
    EXPECT_EQ(clock.remaining_ms("w"), 0);
    EXPECT_TRUE(clock.active.isEmpty());
}

TEST(ClockState, TheRunningSideCountsFromWhenTheServerReadIt)
{
    // The server's clock is ours plus this; pings meet 150 ms up and 150 ms down.
    constexpr qint64 AHEAD = 7'000'000;
    const struct {
        const char* name;
        bool pinged;
        bool stamped_pongs;
        bool stamped_state;
        qint64 white_at_arrival;
    } cases[] = {
        // Read 400 ms before it arrived (a slow trip), and the stamp says so.
        {"stamp placed", true, true, true, 60'000 - 400},
        // No stamp: a typical trip, half the round trip, before the arrival.
        {"no stamp", true, true, false, 60'000 - 150},
        {"no server clock", true, false, true, 60'000 - 150},
        {"no estimate", false, false, true, 60'000},
    };
    for (const auto& c : cases) {
        qint64 now = 100'000;
        online::TransitClock transit;
        if (c.pinged) {
            transit.ping_sent(now - 5000);
            // The ping leaves at 95,000 and the pong lands at 95,300, so the answer falls at
            // 95,150 on our clock: a 300 ms round trip with the server AHEAD of us.
            const qint64 answered = now - 4850 + AHEAD;  // halfway
            transit.pong_received(now - 4700, c.stamped_pongs ? std::optional(answered)
                                                              : std::nullopt);
        }
        ranked::ClockState clock;
        clock.now_ms = [&] { return now; };
        clock.reading_age = [&](std::optional<qint64> at) {
            return transit.reading_age(now, now, at);
        };
        QJsonObject snapshot{{"w_ms", 60'000}, {"b_ms", 45'000}, {"active", "w"}};
        // In server time; less AHEAD this is 99,600 on our clock, 400 ms before the arrival.
        if (c.stamped_state) snapshot.insert("at_ms", double(now - 400 + AHEAD));
        clock.apply_snapshot(snapshot);
        EXPECT_EQ(clock.remaining_ms("w"), c.white_at_arrival) << c.name;
        EXPECT_EQ(clock.remaining_ms("b"), 45'000) << c.name;
        now += 1000;
        EXPECT_EQ(clock.remaining_ms("w"), c.white_at_arrival - 1000) << c.name;
        EXPECT_EQ(clock.remaining_ms("b"), 45'000) << c.name;
    }
}

TEST(ClockState, AnOddStampIsNoStampAndAStoppedClockNeverMoves)
{
    qint64 now = 10'000;
    std::vector<std::optional<qint64>> asked;
    ranked::ClockState clock;
    clock.now_ms = [&] { return now; };
    clock.reading_age = [&](std::optional<qint64> at) {
        asked.push_back(at);
        return qint64(300);
    };
    for (const QJsonValue& odd : {QJsonValue("123"), QJsonValue(1.5), QJsonValue(QJsonValue::Null)})
        clock.apply_snapshot({{"w_ms", 5000}, {"b_ms", 7000}, {"active", "b"}, {"at_ms", odd}});
    ASSERT_EQ(asked.size(), 3u);
    for (const auto& a : asked) EXPECT_FALSE(a);
    // now has not moved, so the whole difference is the reported age: 7000 - 300.
    EXPECT_EQ(clock.remaining_ms("b"), 6700);
    // With no side running, however old the reading, both show what was sent.
    clock.apply_snapshot({{"w_ms", 5000}, {"b_ms", 7000}, {"active", ""}, {"at_ms", 42}});
    // A whole-number stamp is handed on unchanged, even with no side running.
    EXPECT_EQ(asked.back(), 42);
    EXPECT_EQ(clock.remaining_ms("w"), 5000);
    EXPECT_EQ(clock.remaining_ms("b"), 7000);
}

}  // namespace
