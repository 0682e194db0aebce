// Moves the rules must refuse, as the stand-in meets them from a client: each is not legal,
// and applying it returns no events and leaves hands, pawns, pile and log as they were.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "table.h"

namespace marcha {
namespace {

using testing::L;
using testing::snapshot;
using testing::T;
using testing::table;
using enum Rank;

// Seat 0 holds 7, J, 10, A, 5 with pawns on 20 and 30, one at home and one crowned. Seat 1
// shields its gate, seat 3 is crowned once, and seat 3 plays next with one card.
Rules position()
{
    // The hand of seat 0 is read by index in the cases below: 0 is the 7, 1 the J, 2 the 10, 3 the
    // A and 4 the 5. Reordering it changes the meaning of the rows without breaking the build.
    // Seat 2 is dealt nothing, which the burn cases rely on.
    return table({{0, 0, T(20)},
                  {0, 1, T(30)},
                  {0, 3, L(0)},
                  {1, 0, T(19)},
                  {1, 1, T(40)},
                  {2, 0, T(50)},
                  {3, 0, L(1)}},
                 {{0, {R7, J, R10, A, R5}}, {1, {R3}}, {3, {R2}}});
}

// Fields not passed keep the defaults of Move, the rank among them. The legal neighbours at the
// end are built the same way, so legality is expected to follow from the card's index and not from
// a rank filled in by the caller.
Move mv(MoveKind kind, int card, PawnRef pawn = {}, int steps = 0)
{
    Move m;
    m.kind = kind;
    m.card = card;
    m.pawn = pawn;
    m.steps = steps;
    return m;
}

// The pawns and steps go into the parts, in the order given; the move's own pawn and steps stay at
// their defaults.
Move split(int card, std::initializer_list<MovePart> parts)
{
    Move m = mv(MoveKind::split, card);
    for (const MovePart& p : parts) {
        m.parts.push_back(p);
    }
    return m;
}

Move swap(int card, PawnRef own, PawnRef target)
{
    Move m = mv(MoveKind::swap, card, own);
    m.target = target;
    return m;
}

Move burn(int card, int target_seat)
{
    Move m = mv(MoveKind::burn, card);
    m.target_seat = target_seat;
    return m;
}

// One refused move. Rows that stop after the move are played by seat 0 on an unchanged position().
struct BadMove {
    const char* name;
    Move move;
    int seat = 0;
    // Changes the table before the move; none keeps position().
    std::function<void(Rules&)> prepare = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadMove; failures then print the row's name.
void PrintTo(const BadMove& c, std::ostream* os)
{
    *os << c.name;
}

class BadMoves : public ::testing::TestWithParam<BadMove> {};

// Legality and application are checked apart: apply must refuse the move by itself, without the
// caller having asked is_legal first.
TEST_P(BadMoves, AreRefusedAndChangeNothing)
{
    const BadMove& c = GetParam();
    Rules g = position();
    if (c.prepare) {
        c.prepare(g);
    }
    // Taken after prepare, so the changes a row makes to its table do not count as effects of the
    // move.
    const auto before = snapshot(g);
    EXPECT_FALSE(g.is_legal(c.seat, c.move)) << move_key(c.move);
    EXPECT_TRUE(g.apply(c.seat, c.move).empty());
    EXPECT_EQ(snapshot(g), before);
}

// A row should fail for one reason only, so the rest of its move fits position().
// WalkOfTheWrongSteps plays the ace, index 3, for 5 steps where an ace walks 1 or 11; the two
// parts of SplitThatDoesNotSumToSeven give 3 + 3 = 6; BurnOfTheWrongSeat names seat 1 while seat 3
// plays next and holds a card.
const BadMove BAD_MOVES[] = {
    {"WalkOfTheWrongSteps", mv(MoveKind::move, 3, {0, 0}, 5)},
    {"WalkOfZeroSteps", mv(MoveKind::move, 3, {0, 0}, 0)},
    {"WalkOfNegativeSteps", mv(MoveKind::move, 3, {0, 0}, -1)},
    {"WalkOfAnEnemyPawnWithAnAce", mv(MoveKind::move, 3, {1, 1}, 1)},
    {"WalkOfAHomePawn", mv(MoveKind::move, 3, {0, 2}, 1)},
    {"WalkOfAPawnOffTheTable", mv(MoveKind::move, 3, {0, 7}, 1)},
    {"WalkOfASeatOffTheTable", mv(MoveKind::move, 3, {9, 0}, 1)},
    {"SevenPlayedAsAWalk", mv(MoveKind::move, 0, {0, 0}, 7)},
    {"SplitThatDoesNotSumToSeven", split(0, {{{0, 0}, 3}, {{0, 1}, 3}})},
    {"SplitOverSeven", split(0, {{{0, 0}, 4}, {{0, 1}, 4}})},
    {"SplitWithAZeroPart", split(0, {{{0, 0}, 0}, {{0, 1}, 7}})},
    {"SplitOfOnePawnTwice", split(0, {{{0, 0}, 3}, {{0, 0}, 4}})},
    {"SplitOntoAnEnemyPawn", split(0, {{{0, 0}, 3}, {{1, 1}, 4}})},
    {"SplitOntoThePartnerBeforeTheFourthCrown", split(0, {{{0, 0}, 3}, {{2, 0}, 4}})},
    {"SplitWithAHomePawn", split(0, {{{0, 2}, 7}})},
    {"SplitOfNoParts", split(0, {})},
    {"SwapWithAPawnOfTheOwnSeat", swap(1, {0, 0}, {0, 1})},
    {"SwapWithAHomePawn", swap(1, {0, 0}, {1, 2})},
    {"SwapWithALanePawn", swap(1, {0, 0}, {3, 0})},
    {"SwapWithAPawnOnItsOwnGate", swap(1, {0, 0}, {1, 0})},
    {"SwapFromAHomePawn", swap(1, {0, 2}, {1, 1})},
    {"SwapFromALanePawn", swap(1, {0, 3}, {1, 1})},
    {"BurnOfTheWrongSeat", burn(2, 1)},
    {"BurnOfTheOwnSeat", burn(2, 0)},
    {"BurnWithNoTarget", burn(2, 3), 0,
     [](Rules& g) {
         // With seat 2 already without cards, emptying these two hands leaves nobody but the
         // player holding any, so seat 3 is no longer a target.
         g.hands[1].clear();
         g.hands[3].clear();
     }},
    {"BurnWithAnAce", burn(3, 3)},
    {"ExitWhileTheOwnPawnHoldsTheGate", mv(MoveKind::exit, 3, {0, 2}), 0,
     [](Rules& g) { g.pawns[0][0] = T(0); }},
    {"ExitOfAPawnOnTheTrack", mv(MoveKind::exit, 3, {0, 0})},
    {"FiveOnAnEnemyOnItsOwnGate", mv(MoveKind::move, 4, {1, 0}, 5)},
    {"FiveOnALanePawn", mv(MoveKind::move, 4, {3, 0}, 5)},
    {"BackWithoutAFour", mv(MoveKind::back, 3, {0, 0}, 4)},
    {"DiscardWhileAMoveExists", mv(MoveKind::discard, 4)},
    {"DiscardAllWhileAMoveExists", mv(MoveKind::discard_all, 0)},
    {"DiscardAllOfASingleCard", mv(MoveKind::discard_all, 0), 0,
     [](Rules& g) {
         // A queen cannot bring a pawn out, so with all four at home no walk or exit exists. The
         // refusal then comes from the hand having one card, not from a playable move.
         g.pawns[0] = {{{Zone::home, 0}, {Zone::home, 1}, {Zone::home, 2}, {Zone::home, 3}}};
         g.hands[0] = Cards{Q};
     }},
    {"CardIndexPastTheHand", mv(MoveKind::move, 5, {0, 0}, 11)},
    {"CardIndexMissing", mv(MoveKind::move, -1, {0, 0}, 11)},
    {"SeatBelowTheTable", mv(MoveKind::move, 0, {0, 0}, 7), -1},
    {"SeatAboveTheTable", mv(MoveKind::move, 0, {0, 0}, 7), 4},
    {"AWalkOfAnotherSeatsPawn", mv(MoveKind::move, 0, {0, 0}, 3), 1},
    {"AnyMoveOnceTheGameIsWon", mv(MoveKind::move, 3, {0, 0}, 11), 0,
     [](Rules& g) { g.winner = 1; }},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(MarchaRules, BadMoves, ::testing::ValuesIn(BAD_MOVES),
                         [](const auto& info) { return std::string(info.param.name); });

// The same table allows the good neighbours of those moves, so the refusals above are about
// the one field each changes.
TEST(MarchaRulesGoodMoves, TheNeighboursOfTheRefusedMovesAreLegal)
{
    const Rules g = position();
    // 20 + 11 = 31 passes the own pawn on 30, which does not block the walk.
    EXPECT_TRUE(g.is_legal(0, mv(MoveKind::move, 3, {0, 0}, 11)));
    EXPECT_TRUE(g.is_legal(0, split(0, {{{0, 0}, 3}, {{0, 1}, 4}})));
    EXPECT_TRUE(g.is_legal(0, swap(1, {0, 0}, {1, 1})));
    EXPECT_TRUE(g.is_legal(0, swap(1, {0, 0}, {2, 0})));  // a partner's pawn may be swapped
    EXPECT_TRUE(g.is_legal(0, burn(2, 3)));
    EXPECT_TRUE(g.is_legal(0, mv(MoveKind::exit, 3, {0, 2})));
    EXPECT_TRUE(g.is_legal(0, mv(MoveKind::move, 4, {1, 1}, 5)));
    EXPECT_TRUE(g.is_legal(0, mv(MoveKind::move, 4, {2, 0}, 5)));
    // This is what makes the two discard rows meaningful: they are refused because seat 0 can
    // still play.
    EXPECT_TRUE(g.has_any_move(0));
}

}  // namespace
}  // namespace marcha
