/*
 * Checks a two-sided countdown clock that is driven by explicit ticks in seconds and keeps its
 * time in whole milliseconds.
 */
#include "bot/local_clock.h"

#include <gtest/gtest.h>

#include "chess/rules.h"

namespace bot {
namespace {

TEST(LocalClock, RunsOneSideAtATimeAndFlagsAtZero)
{
    LocalClock clock;
    EXPECT_EQ(clock.white_ms(), 600000);
    EXPECT_EQ(clock.active(), 0);
    clock.tick(5.0);
    EXPECT_EQ(clock.white_ms(), 600000) << "no side runs before a start";

    clock.start(chess::WHITE);
    // 0.0166 s is 16.6 ms, which rounds up to 17.
    clock.tick(0.0166);  // rounded to whole milliseconds
    EXPECT_EQ(clock.remaining_ms(chess::WHITE), 600000 - 17);
    EXPECT_EQ(clock.remaining_ms(chess::BLACK), 600000);
    clock.start(chess::BLACK);
    // A negative step must not give time back.
    clock.tick(-1.0);
    EXPECT_EQ(clock.black_ms(), 600000);
    clock.tick(601.0);
    EXPECT_EQ(clock.black_ms(), 0) << "never below zero";
    EXPECT_EQ(clock.flagged(), chess::BLACK);
    clock.stop();
    EXPECT_EQ(clock.flagged(), 0) << "a stopped clock flags nobody";

    clock.reset(1000);
    EXPECT_EQ(clock.white_ms(), 1000);
    EXPECT_EQ(clock.black_ms(), 1000);
    EXPECT_EQ(clock.active(), 0);
    // An unknown side letter is ignored, so the clock stays idle.
    clock.start('x');
    EXPECT_EQ(clock.active(), 0);
}

}  // namespace
}  // namespace bot
