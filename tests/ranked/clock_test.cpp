#include <gtest/gtest.h>

#include "ranked/clock_state.h"

namespace {

TEST(ClockState, FormatRoundsSecondsUp)
{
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
    EXPECT_EQ(clock.remaining_ms("w"), 0);
    clock.apply_snapshot({{"w_ms", 5000}, {"b_ms", 7000}});
    now += 99'000;
    EXPECT_EQ(clock.remaining_ms("w"), 5000);
    EXPECT_EQ(clock.remaining_ms("b"), 7000);
    clock.apply_snapshot({{"active", "q"}});  // missing numbers are 0, an odd colour is none
    EXPECT_EQ(clock.remaining_ms("w"), 0);
    EXPECT_TRUE(clock.active.isEmpty());
}

}  // namespace
