/*
 * Checks FrameClock in its two ways of running: stepped by hand with exact deltas, and started so
 * that it ticks by itself from the event loop.
 */
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

using platform::FrameClock;

TEST(FrameClockTest, StepEmitsExactlyTheGivenDelta)
{
    FrameClock clock;
    QList<double> deltas;
    QObject::connect(&clock, &FrameClock::ticked, &clock,
                     [&](double delta) { deltas.append(delta); });
    clock.step(0.25);
    clock.step(1.5);  // by hand nothing is clamped: tests may jump ahead on purpose
    clock.step(-1.0);
    // The negative step still emits a tick, but with a delta of zero, so the elapsed time is 0.25
    // + 1.5 + 0 = 1.75.
    EXPECT_EQ(deltas, QList<double>({0.25, 1.5, 0.0}));
    EXPECT_DOUBLE_EQ(clock.elapsed(), 1.75);
    EXPECT_FALSE(clock.is_running());
}

TEST(FrameClockTest, RunningClockTicksWithSaneDeltasUntilStopped)
{
    FrameClock clock;
    QSignalSpy spy(&clock, &FrameClock::ticked);
    clock.start();
    EXPECT_TRUE(clock.is_running());
    // Runs the event loop until three ticks have come, or gives up after two seconds.
    const bool ticked = QTest::qWaitFor([&] { return spy.count() >= 3; }, 2000);
    clock.stop();
    EXPECT_TRUE(ticked);
    ASSERT_GE(spy.count(), 3);
    for (const QList<QVariant>& args : spy) {
        const double delta = args.at(0).toDouble();
        EXPECT_GE(delta, 0.0);
        EXPECT_LE(delta, FrameClock::MAX_DELTA);
    }
    // Counted after stop(), so a tick still queued at that moment would show up as a difference
    // below.
    const int after_stop = int(spy.count());
    QCoreApplication::processEvents();
    EXPECT_FALSE(clock.is_running());
    EXPECT_EQ(spy.count(), after_stop);
}

}  // namespace
