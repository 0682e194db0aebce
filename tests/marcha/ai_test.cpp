// The MARCHA REAL bots: the danger of a pawn, the score of a position, and the choice on
// hand-worked tables.
#include "marcha/ai.h"

#include <gtest/gtest.h>

#include <ostream>

#include "table.h"

namespace marcha {
namespace {

using testing::L;
using testing::Place;
using testing::T;
using testing::table;
using enum Rank;

struct DangerCase {
    const char* name;
    std::vector<Place> places;  // the pawn asked about is seat 0's pawn 0
    double danger;
};

void PrintTo(const DangerCase& c, std::ostream* os)
{
    *os << c.name;
}

class Danger : public ::testing::TestWithParam<DangerCase> {};

TEST_P(Danger, CountsTheEnemiesThatCanReachThePawn)
{
    Rules g;
    for (const Place& p : GetParam().places) {
        g.pawns[p.seat][p.pawn] = p.cell;
    }
    EXPECT_NEAR(Ai::danger(g, 0, 0), GetParam().danger, 1e-12);
}

const DangerCase DANGER_CASES[] = {
    {"OnItsOwnGateNever", {{0, 0, T(0)}, {1, 0, T(74)}}, 0.0},
    {"TwoCellsAheadOfAnEnemy", {{0, 0, T(10)}, {1, 0, T(8)}}, 0.12},
    {"AcrossTheRingSeam", {{0, 0, T(3)}, {3, 0, T(74)}}, 0.12},
    {"OneCellAheadIsSafe", {{0, 0, T(10)}, {1, 0, T(9)}}, 0.0},
    {"FourAheadIsSafe", {{0, 0, T(10)}, {1, 0, T(6)}}, 0.0},
    {"SevenAheadIsSafe", {{0, 0, T(10)}, {3, 0, T(3)}}, 0.0},
    {"ThirteenAheadIsInDanger", {{0, 0, T(20)}, {3, 0, T(7)}}, 0.12},
    {"FourteenAheadIsSafe", {{0, 0, T(20)}, {3, 0, T(6)}}, 0.0},
    {"AnEnemyAheadIsNoThreat", {{0, 0, T(10)}, {1, 0, T(12)}}, 0.0},
    {"ThePartnerIsNoThreat", {{0, 0, T(10)}, {2, 0, T(8)}}, 0.0},
    {"LanePawnsAreSafe", {{0, 0, L(1)}, {1, 0, T(70)}}, 0.0},
    {"TwoEnemiesAddUp", {{0, 0, T(30)}, {1, 0, T(28)}, {3, 1, T(25)}}, 0.24},
    {"CappedAtSixTenths",
     {{0, 0, T(30)},
      {1, 0, T(28)},
      {1, 1, T(27)},
      {1, 2, T(25)},
      {1, 3, T(24)},
      {3, 0, T(22)},
      {3, 1, T(21)}},
     0.6},
};

INSTANTIATE_TEST_SUITE_P(MarchaAi, Danger, ::testing::ValuesIn(DANGER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarchaAiEvaluate, ScoresPawnsForTheSeatsTeam)
{
    Rules g;
    EXPECT_DOUBLE_EQ(Ai::evaluate(g, 0), 0.0);
    // Own pawn on its gate: 0 + 4 instead of -20.
    g.pawns[0][0] = T(0);
    EXPECT_DOUBLE_EQ(Ai::evaluate(g, 0), 24.0);
    EXPECT_DOUBLE_EQ(Ai::evaluate(g, 3), -24.0);
    // The partner's pawn on lane cell 2: 110 + 6 instead of -20.
    g.pawns[2][1] = L(2);
    EXPECT_DOUBLE_EQ(Ai::evaluate(g, 2), 24.0 + 136.0);
    // An enemy at progress 30 with one threat: 30 - 0.12 * (8 + 7.5) instead of -20.
    g.pawns[1][0] = T(49);
    g.pawns[0][1] = T(47);
    EXPECT_NEAR(Ai::evaluate(g, 0), 160.0 + (47.0 + 20.0) - (30.0 - 0.12 * 15.5 + 20.0), 1e-9);
    // The cell before a seat's gate counts as its first lane cell.
    Rules h;
    h.pawns[1][0] = T(18);
    EXPECT_DOUBLE_EQ(Ai::evaluate(h, 1), 130.0);
    h.winner = 1;
    EXPECT_DOUBLE_EQ(Ai::evaluate(h, 1), 10130.0);
    EXPECT_DOUBLE_EQ(Ai::evaluate(h, 0), -10130.0);
}

TEST(MarchaAiChoose, PlaysABurnOnThePartnerWhenItIsTheOnlyMove)
{
    const Rules g = table({}, {{0, {R10}}, {2, {R9}}});
    const auto m = Ai::choose(g, 0);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(move_key(*m), R"(["burn",0,[],0,[],[],2])");
}

struct DiscardCase {
    const char* name;
    std::vector<Rank> hand;
    int card;
};

void PrintTo(const DiscardCase& c, std::ostream* os)
{
    *os << c.name;
}

class BotDiscard : public ::testing::TestWithParam<DiscardCase> {};

// Seat 0's four pawns stand just behind seat 1's shield, so no card of theirs can move.
TEST_P(BotDiscard, DropsTheFirstCardOfTheLowestKeepValue)
{
    Rules g = table({{0, 0, T(18)}, {0, 1, T(17)}, {0, 2, T(16)}, {0, 3, T(15)}, {1, 0, T(19)}});
    for (Rank r : GetParam().hand) {
        g.hands[0].push_back(r);
    }
    ASSERT_FALSE(g.has_any_move(0));
    const auto m = Ai::choose(g, 0);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->kind, MoveKind::discard);
    EXPECT_EQ(m->card, GetParam().card);
    EXPECT_EQ(m->rank, GetParam().hand[GetParam().card]);
    EXPECT_TRUE(g.is_legal(0, *m));
}

const DiscardCase DISCARD_CASES[] = {
    {"TwoAceSix", {R2, A, R6}, 0},
    {"AceSixTwo", {A, R6, R2}, 1},
    {"KingQueenTen", {K, Q, R10}, 2},
};

INSTANTIATE_TEST_SUITE_P(MarchaAi, BotDiscard, ::testing::ValuesIn(DISCARD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarchaAiChoose, TheWinningCrownIsAlwaysChosen)
{
    // The 5 would send seat 3's far advanced pawn home (seat 1's pawn lands on it), but the
    // 3 crowns the team's eighth pawn.
    const Rules g = table({{0, 0, L(3)},
                           {0, 1, L(2)},
                           {0, 2, L(1)},
                           {0, 3, T(72)},
                           {2, 0, L(0)},
                           {2, 1, L(1)},
                           {2, 2, L(2)},
                           {2, 3, L(3)},
                           {1, 0, T(12)},
                           {3, 0, T(17)}},
                          {{0, {R5, R3}}});
    ASSERT_FALSE(g.legal_moves(0, 0).empty());
    const auto m = Ai::choose(g, 0);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(move_key(*m), R"(["move",1,[0,3],3,[],[],-1])");
}

TEST(MarchaAiChoose, EqualScoresGoToTheEarlierCard)
{
    const Rules g = table({{0, 0, T(20)}}, {{0, {R3, R3}}});
    const auto m = Ai::choose(g, 0);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(move_key(*m), R"(["move",0,[0,0],3,[],[],-1])");
}

TEST(MarchaAiChoose, ACaptureOfAnAdvancedEnemyBeatsAPlainWalk)
{
    // Either card moves pawn 0; only the 5 lands on seat 1's pawn, 62 cells from its gate.
    const Rules g = table({{0, 0, T(0)}, {1, 0, T(5)}}, {{0, {R6, R5}}});
    const auto m = Ai::choose(g, 0);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(move_key(*m), R"(["move",1,[0,0],5,[],[],-1])");
}

TEST(MarchaAiChoose, NothingForAnEmptyHandOrASeatOffTheTable)
{
    const Rules g;
    EXPECT_FALSE(Ai::choose(g, 0).has_value());
    EXPECT_FALSE(Ai::choose(g, 4).has_value());
}

TEST(MarchaAiChoose, WithoutAGeneratorTheChoiceIsAFunctionOfTheGame)
{
    Rules g;
    g.setup(77);
    const Rules copy = g.clone();
    const auto a = Ai::choose(g, 0);
    const auto b = Ai::choose(copy, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(move_key(*a), move_key(*b));
}

}  // namespace
}  // namespace marcha
