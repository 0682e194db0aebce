/*
 * Runs marcha's move animation without a window by feeding it time by hand. Each test builds the
 * board before and after a move and a list of events, and the helper starts the animation and
 * records the cues and crowns its hooks report. The test then advances the clock to a chosen
 * instant and asks where a pawn is, whether it moves, spins or glows, and which cues have sounded.
 * Expected times are sums of fixed durations, so a change to any duration also shifts the instants
 * that the later steps aim at.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cmath>
#include <numbers>

#include "marcha/move_animation.h"

// The animation of a move's events on an injected frame clock: hop by hop along a path, the
// exit from home, the capture's flight home with two spins, the swap and the pauses.
namespace marcha_test {
namespace {

using marcha::BoardLayoutR57;
using marcha::BoardPoint;
using marcha::Cell;
using marcha::Event;
using marcha::Events;
using marcha::EventType;
using marcha::MoveAnimation;
using marcha::PawnRef;
using marcha::Pawns;
using marcha::Zone;

// Pawn i of each seat stands on home slot i. Tests take this as the base and overwrite just the
// pawns that matter, in both the before and the after board.
Pawns all_home()
{
    Pawns p{};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 4; ++i) p[s][i] = Cell{Zone::home, i};
    return p;
}

// The starting cell is left out and the last cell is the landing one, so the path holds one entry
// per hop. The modulo wraps the 76-cell track: from 74 with 3 steps gives 75, 0, 1.
std::vector<Cell> track_path(int from, int steps)
{
    std::vector<Cell> path;
    for (int i = 1; i <= steps; ++i) path.push_back(Cell{Zone::track, (from + i) % 76});
    return path;
}

// The seat field keeps the default of Event, so a test whose event names a seat, like the burn,
// must set it afterwards.
Event ev(EventType type, PawnRef pawn = {}, std::vector<Cell> path = {}, PawnRef target = {})
{
    Event e;
    e.type = type;
    e.pawn = pawn;
    e.path = std::move(path);
    e.target = target;
    return e;
}

double dist(BoardPoint a, BoardPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The hooks capture this, so a Played must stay where it was built; a copy or a move would leave
// them writing to the old object. The lists are members initialised before the constructor body,
// which matters because start() itself may already fire hooks for the first event.
struct Played {
    MoveAnimation anim;
    QStringList cues;
    std::vector<std::pair<PawnRef, BoardPoint>> crowns;
    double total = 0;
    Played(const Events& events, const Pawns& before, const Pawns& after)
    {
        MoveAnimation::Hooks hooks;
        hooks.cue = [this](const char* c) { cues << QString::fromLatin1(c); };
        hooks.crown = [this](PawnRef p, BoardPoint at) { crowns.push_back({p, at}); };
        total = anim.start(events, before, after, hooks);
    }
    // Splits the time into frames of dt and shortens the last one so that the sum is exactly
    // seconds. For step(0.13) that is seven frames of 1/60 and one of about 0.0133. The 1e-9
    // margin stops rounding drift from adding an extra, almost empty frame.
    void step(double seconds, double dt = 1.0 / 60)
    {
        for (double t = 0; t < seconds - 1e-9; t += dt) anim.advance(std::min(dt, seconds - t));
    }
};

TEST(MoveAnimation, AQueenHopsTwelveCellsWithTwelveStepsBeforeTheCaptureItCauses)
{
    Pawns before = all_home(), after = all_home();
    before[0][0] = Cell{Zone::track, 3};
    after[0][0] = Cell{Zone::track, 15};
    before[1][2] = Cell{Zone::track, 15};  // captured where the queen lands
    const Events events = {ev(EventType::move, {0, 0}, track_path(3, 12)),
                           ev(EventType::capture, {1, 2})};
    Played run(events, before, after);
    // Twelve hops of 0.26 make 3.12, and the capture flight adds 1.3, so the whole lasts 4.42
    // seconds.
    EXPECT_NEAR(run.total, 12 * 0.26 + 1.3, 1e-9);
    // Both stand on their first cells at once; the captured pawn waits there.
    EXPECT_EQ(*run.anim.point({1, 2}), BoardLayoutR57::track_cell(15));
    // Mid-hop: lifted above the straight line between two cells.
    run.step(0.13);
    const BoardPoint mid = *run.anim.point({0, 0});
    const BoardPoint a = BoardLayoutR57::track_cell(3), b = BoardLayoutR57::track_cell(4);
    EXPECT_NEAR(mid.x, (a.x + b.x) / 2, 1e-6);
    // Half of a 0.26 hop has passed, where the pawn is 22 units above the midpoint. Screen y grows
    // downwards, so the lift is subtracted.
    EXPECT_NEAR(mid.y, (a.y + b.y) / 2 - 22, 1e-6);
    // Brings the clock to 3.13, just past the walk's end at 3.12, so the capture event has begun
    // by 0.01.
    run.step(12 * 0.26 - 0.13 + 0.01);
    EXPECT_EQ(run.cues.count("move"), 12);
    EXPECT_EQ(run.cues.filter("capture").size(), 1);
    // The mover has landed and is let go; the capture flies, spinning.
    EXPECT_FALSE(run.anim.moving({0, 0}));
    ASSERT_TRUE(run.anim.spinning({1, 2}));
    // The flight is now 0.65 old, half of its 1.3 seconds. Two full turns, 4π, scaled by the eased
    // half give the expected angle.
    run.step(0.64);
    EXPECT_NEAR(run.anim.rotation({1, 2}), 2 * 2 * std::numbers::pi * MoveAnimation::ease(0.5), 0.05);
    // The flight reaches 1.35 and is over. A pawn that no longer moves reports rotation 0, so
    // nothing stays tilted.
    run.step(0.7);
    EXPECT_FALSE(run.anim.running());
    EXPECT_FALSE(run.anim.moving({1, 2}));
    EXPECT_DOUBLE_EQ(run.anim.rotation({1, 2}), 0);
}

TEST(MoveAnimation, ASevenSplitMovesOnePawnAfterTheOther)
{
    Pawns before = all_home(), after = all_home();
    before[0][0] = Cell{Zone::track, 10};
    before[0][1] = Cell{Zone::track, 30};
    after[0][0] = Cell{Zone::track, 14};
    after[0][1] = Cell{Zone::track, 33};
    Played run({ev(EventType::move, {0, 0}, track_path(10, 4)), ev(EventType::move, {0, 1}, track_path(30, 3))},
            before, after);
    EXPECT_NEAR(run.total, 7 * 0.26, 1e-9);
    // At 0.5 the first pawn is in its second hop, which runs from 0.26 to 0.52.
    run.step(0.5);
    // The second waits on its cell while the first hops.
    EXPECT_EQ(*run.anim.point({0, 1}), BoardLayoutR57::track_cell(30));
    EXPECT_GT(dist(*run.anim.point({0, 0}), BoardLayoutR57::track_cell(10)), 1);
    // The clock stands at 1.09: the first pawn's four hops ended at 1.04 and the second pawn is
    // 0.05 into its own first hop.
    run.step(4 * 0.26 - 0.5 + 0.05);
    EXPECT_FALSE(run.anim.moving({0, 0}));
    EXPECT_GT(dist(*run.anim.point({0, 1}), BoardLayoutR57::track_cell(30)), 1);
}

TEST(MoveAnimation, ExitSwapCrownBurnAndDiscardTakeTheirTimes)
{
    Pawns before = all_home(), after = all_home();
    after[2][1] = Cell{Zone::track, 38};
    const Events exit = {ev(EventType::exit, {2, 1})};
    {
        Played run(exit, before, after);
        EXPECT_DOUBLE_EQ(run.total, 0.55);
        EXPECT_EQ(*run.anim.point({2, 1}), BoardLayoutR57::home_center(2));
        // Half of 0.55, where the exit's arc is 60 units above the midpoint between the home
        // centre and the gate.
        run.anim.advance(0.275);
        const BoardPoint h = BoardLayoutR57::home_center(2), g = BoardLayoutR57::track_cell(38);
        EXPECT_NEAR(run.anim.point({2, 1})->y, (h.y + g.y) / 2 - 60, 1e-6);
        EXPECT_EQ(run.cues, QStringList{"exit"});
    }
    // A swap: each shown where the other now stands, a hold, the crossing, a hold.
    before[0][0] = Cell{Zone::track, 5};
    before[1][0] = Cell{Zone::track, 40};
    // Copying before also puts pawn {2, 1} back home in after, which undoes the exit case above.
    after = before;
    std::swap(after[0][0], after[1][0]);
    {
        Played run({ev(EventType::swap, {0, 0}, {}, {1, 0})}, before, after);
        // The crossing time depends on the two points, so the test asks for it and checks that it
        // stays within 1.0 and 2.4 seconds.
        const double travel = MoveAnimation::swap_time(BoardLayoutR57::track_cell(5), BoardLayoutR57::track_cell(40));
        EXPECT_GE(travel, 1.0);
        EXPECT_LE(travel, 2.4);
        EXPECT_NEAR(run.total, 0.35 + travel + 0.35, 1e-9);
        EXPECT_EQ(*run.anim.point({0, 0}), BoardLayoutR57::track_cell(5));
        EXPECT_EQ(*run.anim.point({1, 0}), BoardLayoutR57::track_cell(40));
        EXPECT_TRUE(run.anim.glowing({0, 0}) && run.anim.glowing({1, 0}));
        // This is 0.1 into the closing hold of 0.35. The 0.3 that follows passes the end by 0.05.
        run.step(0.35 + travel + 0.1);
        EXPECT_FALSE(run.anim.moving({0, 0}));  // home on its new cell, still glowing
        EXPECT_TRUE(run.anim.glowing({1, 0}));
        run.step(0.3);
        EXPECT_FALSE(run.anim.running());
    }
    // Just the after board has this pawn on the lane, so the crown point checked below must come
    // from after.
    after[0][3] = Cell{Zone::lane, 3};
    {
        Event burn = ev(EventType::burn);
        burn.seat = 0;
        Played run({ev(EventType::crown, {0, 3}), burn, ev(EventType::discard)}, before, after);
        EXPECT_NEAR(run.total, 1.9 + 0.4 + 0.18, 1e-9);
        // No time has been stepped yet: the crown hook and the "arrive" cue of the first event
        // fire inside start().
        ASSERT_EQ(run.crowns.size(), 1u);
        EXPECT_EQ(run.crowns[0].second, BoardLayoutR57::lane_cell(0, 3));
        EXPECT_EQ(run.cues, QStringList{"arrive"});
        // The crown's 1.9 seconds are over and the burn has begun with its "discard" cue. The
        // discard event itself would start at 2.3.
        run.step(1.95);
        EXPECT_EQ(run.cues, (QStringList{"arrive", "discard"}));
    }
}

TEST(MoveAnimation, ALongFrameStillRunsEveryStartAndEndsOnTheCells)
{
    Pawns before = all_home(), after = all_home();
    before[3][0] = Cell{Zone::track, 60};
    after[3][0] = Cell{Zone::track, 65};
    Played run({ev(EventType::move, {3, 0}, track_path(60, 5))}, before, after);
    // One frame of 10 seconds covers the whole 1.3-second walk. Each of the five hops must still
    // sound its cue instead of being skipped.
    run.anim.advance(10);
    EXPECT_EQ(run.cues.count("move"), 5);
    EXPECT_FALSE(run.anim.running());
    EXPECT_FALSE(run.anim.moving({3, 0}));
    // An empty list takes no time.
    Played none({}, before, after);
    EXPECT_DOUBLE_EQ(none.total, 0);
    EXPECT_FALSE(none.anim.running());
}

}  // namespace
}  // namespace marcha_test
