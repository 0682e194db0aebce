// Forward and backward paths on hand-set tables: lanes, the entrance lock, the gate shields
// and the landing test, with the cells each path steps on.
#include <gtest/gtest.h>

#include <ostream>

#include "table.h"

namespace marcha {
namespace {

using testing::H;
using testing::L;
using testing::Place;
using testing::T;

// The two forward values run the same forward_path and differ in its last argument, which says
// whether the walk may turn into the lane. backward runs backward_path, which takes no such
// argument.
enum class Dir { forward, forward_no_entry, backward };

// One row of the table below. path lists the cells stepped on, without the starting cell and with
// the landing cell last, so a successful row has as many entries as steps: T(72) with 6 steps
// gives T(73), T(74), then L(0) to L(3). A refused row keeps path empty, and the test compares
// that too, so a refusal that returned a half-walked path would fail.
struct PathCase {
    const char* name;
    std::vector<Place> places;
    int seat;
    int pawn;
    int steps;
    Dir dir;
    bool ok;
    std::vector<Cell> path;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

// Pawns that a case doesn't name stay where a new Rules puts them. Seat and pawn index the array
// unchecked, so they must be real ones; the case for seat 4 passes that number to the path query
// and leaves places empty. If two entries name the same pawn, the later one wins.
Rules table_of(const std::vector<Place>& places)
{
    Rules g;
    for (const Place& p : places) {
        g.pawns[p.seat][p.pawn] = p.cell;
    }
    return g;
}

class Paths : public ::testing::TestWithParam<PathCase> {};

TEST_P(Paths, StepAndLandAsTheTableAllows)
{
    const PathCase& c = GetParam();
    const Rules g = table_of(c.places);
    // The last argument is true for Dir::forward alone, so forward_no_entry walks the ring past
    // its own entrance: from T(70), 5 steps end on T(75) where a walk with entry would end on
    // L(0).
    const PathResult r = c.dir == Dir::backward
                             ? g.backward_path(c.seat, c.pawn, c.steps)
                             : g.forward_path(c.seat, c.pawn, c.steps, c.dir == Dir::forward);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.path, c.path);
    // The landing cell is compared for successful rows alone, because back() on the empty path of
    // a refused row is undefined behaviour.
    if (c.ok) {
        EXPECT_EQ(r.end(), c.path.back());
    }
}

// Seat 0: gate 0, entrance 74. Seat 1: gate 19, entrance 17. Seat 2: gate 38, entrance 36.
const PathCase PATH_CASES[] = {
    {"EntranceOneStepIntoLane", {{0, 0, T(74)}}, 0, 0, 1, Dir::forward, true, {L(0)}},
    {"OwnPawnOnLaneZeroBlocksEveryWalk",
     {{0, 0, T(74)}, {0, 1, L(0)}},
     0,
     0,
     1,
     Dir::forward,
     false,
     {}},
    {"OwnPawnOnLaneZeroBlocksLongerWalks",
     {{0, 0, T(74)}, {0, 1, L(0)}},
     0,
     0,
     3,
     Dir::forward,
     false,
     {}},
    {"OwnPawnOnLaneOneLeavesTheWalkOfOne",
     {{0, 0, T(74)}, {0, 1, L(1)}},
     0,
     0,
     1,
     Dir::forward,
     true,
     {L(0)}},
    {"OwnPawnOnLaneOneCannotBeJumped",
     {{0, 0, T(74)}, {0, 1, L(1)}},
     0,
     0,
     2,
     Dir::forward,
     false,
     {}},
    {"SeventyTwoWalksSixToTheLastLaneCell",
     {{0, 0, T(72)}},
     0,
     0,
     6,
     Dir::forward,
     true,
     {T(73), T(74), L(0), L(1), L(2), L(3)}},
    {"SeventyTwoCannotWalkSeven", {{0, 0, T(72)}}, 0, 0, 7, Dir::forward, false, {}},
    {"LaneWalkWithinTheLane", {{1, 2, L(1)}}, 1, 2, 2, Dir::forward, true, {L(2), L(3)}},
    {"LaneWalkPastCellThreeFails", {{1, 2, L(2)}}, 1, 2, 2, Dir::forward, false, {}},
    {"EnemyOnEntranceCanBeLandedOn",
     {{0, 0, T(70)}, {1, 0, T(74)}},
     0,
     0,
     4,
     Dir::forward,
     true,
     {T(71), T(72), T(73), T(74)}},
    {"EnemyOnEntranceLocksTheLane",
     {{0, 0, T(70)}, {1, 0, T(74)}},
     0,
     0,
     5,
     Dir::forward,
     false,
     {}},
    {"LockedEntranceStopsTheTrackToo",
     {{0, 0, T(70)}, {3, 0, T(74)}},
     0,
     0,
     8,
     Dir::forward,
     false,
     {}},
    {"WithoutEntryTheLockIsPassed",
     {{0, 0, T(70)}, {1, 0, T(74)}},
     0,
     0,
     5,
     Dir::forward_no_entry,
     true,
     {T(71), T(72), T(73), T(74), T(75)}},
    {"PartnerOnEntranceLocksNothing",
     {{0, 0, T(70)}, {2, 0, T(74)}},
     0,
     0,
     5,
     Dir::forward,
     true,
     {T(71), T(72), T(73), T(74), L(0)}},
    {"OwnSeatMateOnEntranceLocksNothing",
     {{0, 0, T(73)}, {0, 1, T(74)}},
     0,
     0,
     2,
     Dir::forward,
     true,
     {T(74), L(0)}},
    {"ShieldCannotBePassed", {{0, 0, T(15)}, {1, 0, T(19)}}, 0, 0, 5, Dir::forward, false, {}},
    {"ShieldCannotBeLandedOn", {{0, 0, T(15)}, {1, 0, T(19)}}, 0, 0, 4, Dir::forward, false, {}},
    {"ShieldHoldsAgainstThePartner",
     {{0, 0, T(35)}, {2, 0, T(38)}},
     0,
     0,
     5,
     Dir::forward,
     false,
     {}},
    {"ShieldHoldsAgainstASeatMate",
     {{0, 0, T(0)}, {0, 1, T(73)}},
     0,
     1,
     4,
     Dir::forward_no_entry,
     false,
     {}},
    {"PawnOnAnotherSeatsGateIsNoShield",
     {{0, 0, T(35)}, {1, 0, T(38)}},
     0,
     0,
     5,
     Dir::forward,
     true,
     {T(36), T(37), T(38), T(39), T(40)}},
    {"ShieldWalksOffItsGate", {{1, 0, T(19)}}, 1, 0, 2, Dir::forward, true, {T(20), T(21)}},
    {"PassingOverOtherPawns",
     {{0, 0, T(18)}, {1, 0, T(20)}, {0, 1, T(21)}},
     0,
     0,
     4,
     Dir::forward,
     true,
     {T(19), T(20), T(21), T(22)}},
    {"LandingOnThePartner",
     {{0, 0, T(20)}, {2, 0, T(25)}},
     0,
     0,
     5,
     Dir::forward,
     true,
     {T(21), T(22), T(23), T(24), T(25)}},
    {"LandingOnASeatMateFails", {{0, 0, T(20)}, {0, 1, T(25)}}, 0, 0, 5, Dir::forward, false, {}},
    {"RingWrapsAfterSeventyFive",
     {{1, 0, T(74)}},
     1,
     0,
     3,
     Dir::forward,
     true,
     {T(75), T(0), T(1)}},
    {"HomePawnHasNoForwardPath", {}, 0, 0, 1, Dir::forward, false, {}},
    {"ZeroStepsFail", {{0, 0, T(10)}}, 0, 0, 0, Dir::forward, false, {}},
    {"BackFourFromTheOwnGate",
     {{0, 0, T(0)}},
     0,
     0,
     4,
     Dir::backward,
     true,
     {T(75), T(74), T(73), T(72)}},
    {"BackwardShieldCannotBePassed",
     {{0, 0, T(21)}, {1, 0, T(19)}},
     0,
     0,
     4,
     Dir::backward,
     false,
     {}},
    {"BackwardLandingOnASeatMateFails",
     {{0, 0, T(21)}, {0, 1, T(17)}},
     0,
     0,
     4,
     Dir::backward,
     false,
     {}},
    {"BackwardLandingOnAnEnemy",
     {{0, 0, T(21)}, {3, 1, T(17)}},
     0,
     0,
     4,
     Dir::backward,
     true,
     {T(20), T(19), T(18), T(17)}},
    {"LanePawnHasNoBackwardPath", {{0, 0, L(2)}}, 0, 0, 4, Dir::backward, false, {}},
    {"HomePawnHasNoBackwardPath", {{0, 0, H(0)}}, 0, 0, 4, Dir::backward, false, {}},
    {"PawnOffTheTable", {}, 4, 0, 1, Dir::forward, false, {}},
};

// The case name becomes the last part of the test name, so each name in the table must be unique
// and hold just letters, digits or underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(MarchaRules, Paths, ::testing::ValuesIn(PATH_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// progress is -1 at home, 0 on the seat's own gate and then one more for each cell walked; lane
// cells go on from 75.
struct ProgressCase {
    const char* name;
    int seat;
    Cell cell;
    int progress;
};

void PrintTo(const ProgressCase& c, std::ostream* os)
{
    *os << c.name;
}

class Progress : public ::testing::TestWithParam<ProgressCase> {};

// The pawn under test has index 1, so a result read from pawn 0 by mistake would show up as the -1
// of a pawn at home.
TEST_P(Progress, CountsFromTheOwnGate)
{
    const ProgressCase& c = GetParam();
    Rules g;
    g.pawns[c.seat][1] = c.cell;
    EXPECT_EQ(g.progress(c.seat, 1), c.progress);
}

// On the track the value is the cell minus the gate, plus 76 when that is negative. Seat 2 has
// gate 38, so T(10) gives 10 - 38 + 76 = 48. For seat 1, with gate 19, T(18) gives 75, the same as
// its L(0): progress alone can't tell the cell before the gate from the first lane cell.
const ProgressCase PROGRESS_CASES[] = {
    {"Home", 2, H(1), -1},
    {"OwnGate", 1, T(19), 0},
    {"OwnEntrance", 0, T(74), 74},
    {"CellBeforeTheOwnGate", 1, T(18), 75},
    {"LaneCellZero", 1, L(0), 75},
    {"LaneCellThree", 3, L(3), 78},
    {"PastTheRingStart", 2, T(10), 48},
};

INSTANTIATE_TEST_SUITE_P(MarchaRules, Progress, ::testing::ValuesIn(PROGRESS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarchaRulesQueries, OccupantAndShields)
{
    Rules g;
    // Three pawns on the ring, one for each answer: seat 1 on its own gate 19, which makes a
    // shield; seat 3 on 20, an ordinary cell; and seat 2 on 57, which is a gate but belongs to
    // another seat.
    g.pawns[1][2] = T(19);
    g.pawns[3][0] = T(19 + 1);
    g.pawns[2][1] = T(57);
    // This is an ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(g.occupant(19).has_value());
    EXPECT_EQ(*g.occupant(19), (PawnRef{1, 2}));
    EXPECT_FALSE(g.occupant(21).has_value());
    EXPECT_TRUE(g.protected_at(19));
    EXPECT_FALSE(g.protected_at(20));
    EXPECT_FALSE(g.protected_at(57));  // a seat 2 pawn on seat 3's gate
    // Ring cells run from 0 to 75, so 76 is the first number outside, and the query must answer it
    // with an empty optional.
    EXPECT_FALSE(g.occupant(76).has_value());
}

}  // namespace
}  // namespace marcha
