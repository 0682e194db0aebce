// The legal moves of every card value on hand-worked tables, in the order the rules list
// them (the bots keep the first of equal moves, so the order is behaviour).
#include <gtest/gtest.h>

#include <ostream>

#include "table.h"

namespace marcha {
namespace {

using testing::H;
using testing::keys;
using testing::L;
using testing::Place;
using testing::T;

// One table, one card and the full list of moves expected for it. An empty list is an expectation
// too: the card has no move there, or the index points past the hand.
struct LegalCase {
    const char* name;
    std::vector<Place> places;
    // Pairs of a seat and its cards. Seats left out hold nothing, which decides whom a 10 can
    // burn: the next opponent, seat 3 for seat 0, or the partner when that opponent has no card.
    std::vector<std::pair<int, std::vector<Rank>>> hands;
    int seat;
    // An index into the hand of the seat, not a card value; in the row with R2 and J, card 1 is
    // the J.
    int card;
    // The texts of move_key, in list order: kind, card, pawn, steps, target, parts, target seat. A
    // J of index 1 that swaps pawn 0 of seat 0 with pawn 1 of seat 1 reads
    // ["swap",1,[0,0],0,[1,1],[],-1], where -1 stands for no target seat.
    std::vector<std::string> moves;
};

void PrintTo(const LegalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds the table on a new Rules without calling setup, so no cards are dealt and the hands hold
// just what the row lists. Only the named pawns are written; the others stay where a new Rules
// puts them, at home.
Rules table_of(const LegalCase& c)
{
    Rules g;
    for (const Place& p : c.places) {
        g.pawns[p.seat][p.pawn] = p.cell;
    }
    for (const auto& [seat, cards] : c.hands) {
        for (Rank r : cards) {
            // Appending keeps the row's order, which the card index depends on.
            g.hands[seat].push_back(r);
        }
    }
    return g;
}

class LegalMoves : public ::testing::TestWithParam<LegalCase> {};

// Checks the list in both directions of use: its content and order against the row, then each
// listed move against is_legal, so that the generator and the validator cannot drift apart
// unnoticed.
TEST_P(LegalMoves, ListsEveryMoveInOrder)
{
    const LegalCase& c = GetParam();
    const Rules g = table_of(c);
    const std::vector<Move> moves = g.legal_moves(c.seat, c.card);
    EXPECT_EQ(keys(moves), c.moves);
    for (const Move& m : moves) {
        // The rank is not part of the key, so the comparison above would miss a wrong one. When
        // the list is empty the loop does not run, and the hand is not read at an index outside
        // it.
        EXPECT_EQ(m.rank, g.hands[c.seat][c.card]);
        EXPECT_TRUE(g.is_legal(c.seat, m)) << move_key(m);
    }
}

using enum Rank;

// Seat 0: gate 0, entrance 74. Seat 1: gate 19, entrance 17. Seat 2: gate 38, entrance 36.
// Seat 3: gate 57, entrance 55. Unnamed pawns are at home.
const LegalCase LEGAL_CASES[] = {
    {"AceExitsThenElevensThenOnes",
     {{0, 0, T(10)}},
     {{0, {A}}},
     0,
     0,
     {R"(["exit",0,[0,1],0,[],[],-1])", R"(["exit",0,[0,2],0,[],[],-1])",
      R"(["exit",0,[0,3],0,[],[],-1])", R"(["move",0,[0,0],11,[],[],-1])",
      R"(["move",0,[0,0],1,[],[],-1])"}},
    {"AceWithItsOwnPawnOnTheGateOnlyWalks",
     {{0, 0, T(0)}},
     {{0, {A}}},
     0,
     0,
     {R"(["move",0,[0,0],11,[],[],-1])", R"(["move",0,[0,0],1,[],[],-1])"}},
    {"KingBlockedByItsOwnPawnOnTheGate", {{0, 0, T(0)}}, {{0, {K}}}, 0, 0, {}},
    {"KingExitsOntoThePartnerOnTheGate",
     {{2, 0, T(0)}, {0, 1, T(30)}},
     {{0, {K}}},
     0,
     0,
     {R"(["exit",0,[0,0],0,[],[],-1])", R"(["exit",0,[0,2],0,[],[],-1])",
      R"(["exit",0,[0,3],0,[],[],-1])"}},
    {"QueenWalksTwelveOffTheTrackOnly",
     {{0, 0, T(5)}, {0, 1, L(1)}, {0, 2, T(66)}},
     {{0, {Q}}},
     0,
     0,
     {R"(["move",0,[0,0],12,[],[],-1])"}},
    {"WalkPastTheEntranceIntoTheLane",
     {{1, 3, T(12)}},
     {{1, {Q, R6}}},
     1,
     1,
     {R"(["move",1,[1,3],6,[],[],-1])"}},
    {"WalkThatOvershootsTheLaneIsNotListed", {{1, 3, T(12)}}, {{1, {Q, R6}}}, 1, 0, {}},
    // Seat 3's pawn 0 was carried past its entrance: it runs on over its own gate.
    {"NineWalksIntoTheLastLaneCell",
     {{3, 0, T(56)}, {3, 1, T(50)}},
     {{3, {R9, R8, R3, R2}}},
     3,
     0,
     {R"(["move",0,[3,0],9,[],[],-1])", R"(["move",0,[3,1],9,[],[],-1])"}},
    {"EightWalks",
     {{3, 0, T(56)}, {3, 1, T(50)}},
     {{3, {R9, R8, R3, R2}}},
     3,
     1,
     {R"(["move",1,[3,0],8,[],[],-1])", R"(["move",1,[3,1],8,[],[],-1])"}},
    {"ThreeWalks",
     {{3, 0, T(56)}, {3, 1, T(50)}},
     {{3, {R9, R8, R3, R2}}},
     3,
     2,
     {R"(["move",2,[3,0],3,[],[],-1])", R"(["move",2,[3,1],3,[],[],-1])"}},
    {"TwoWalksButNotOntoTheOwnLanePawn",
     {{3, 0, T(56)}, {3, 1, T(54)}, {3, 2, L(0)}},
     {{3, {R9, R8, R3, R2}}},
     3,
     3,
     {R"(["move",3,[3,0],2,[],[],-1])", R"(["move",3,[3,2],2,[],[],-1])"}},
    {"JackSwapsWithEnemiesAndPartnerOffTheirGates",
     {{0, 0, T(0)}, {0, 1, L(0)}, {1, 0, T(19)}, {1, 1, T(30)}, {2, 0, T(50)}, {3, 2, L(2)}},
     {{0, {R2, J}}},
     0,
     1,
     {R"(["swap",1,[0,0],0,[1,1],[],-1])", R"(["swap",1,[0,0],0,[2,0],[],-1])"}},
    {"JackNeedsAnOwnPawnOnTheTrack", {{0, 0, L(0)}, {1, 1, T(30)}}, {{0, {J}}}, 0, 0, {}},
    {"TenWalksFirstAndBurnsLast",
     {{0, 0, T(20)}},
     {{0, {R10}}, {3, {R2}}, {1, {R3}}},
     0,
     0,
     {R"(["move",0,[0,0],10,[],[],-1])", R"(["burn",0,[],0,[],[],3])"}},
    {"TenBurnsThePartnerWhenTheNextOpponentHasNoCard",
     {},
     {{0, {R10}}, {2, {R9}}, {1, {R3}}},
     0,
     0,
     {R"(["burn",0,[],0,[],[],2])"}},
    {"TenWithNobodyToBurn", {}, {{0, {R10, R3}}}, 0, 0, {}},
    {"FourGoesBackFromTheGateButNotOverAShield",
     {{0, 0, T(0)}, {0, 1, T(40)}, {0, 2, L(1)}, {2, 0, T(38)}},
     {{0, {R4}}},
     0,
     0,
     {R"(["back",0,[0,0],4,[],[],-1])"}},
    {"FiveMovesAnySeatsTrackPawn",
     {{0, 0, T(0)},
      {0, 1, L(0)},
      {0, 2, T(30)},
      {1, 0, T(19)},
      {1, 1, T(12)},
      {1, 2, T(25)},
      {2, 0, T(34)},
      {2, 1, T(38)},
      {3, 0, T(53)},
      {3, 1, T(60)},
      {3, 2, T(65)}},
     {{0, {R5}}},
     0,
     0,
     {R"(["move",0,[0,0],5,[],[],-1])", R"(["move",0,[0,2],5,[],[],-1])",
      R"(["move",0,[1,1],5,[],[],-1])", R"(["move",0,[1,2],5,[],[],-1])",
      R"(["move",0,[2,0],5,[],[],-1])", R"(["move",0,[3,0],5,[],[],-1])",
      R"(["move",0,[3,2],5,[],[],-1])"}},
    {"FiveTakesAnEnemyPastItsEntranceOntoAShield",
     {{3, 0, T(52)}, {3, 1, T(57)}},
     {{0, {R5}}},
     0,
     0,
     {}},
    // 0,0 then 0,1 with 1 + 6, and 0,1 then 0,0 with 5 + 2 or 6 + 1, would land on the own
    // pawn; 0,0 with 2 leaves the cell that 0,1 then lands on.
    {"SevenSplitsOverOneOrTwoPawns",
     {{0, 0, T(10)}, {0, 1, T(5)}},
     {{0, {R7}}},
     0,
     0,
     {R"(["split",0,[],0,[],[[[0,0],7]],-1])", R"(["split",0,[],0,[],[[[0,1],7]],-1])",
      R"(["split",0,[],0,[],[[[0,0],2],[[0,1],5]],-1])",
      R"(["split",0,[],0,[],[[[0,0],3],[[0,1],4]],-1])",
      R"(["split",0,[],0,[],[[[0,0],4],[[0,1],3]],-1])",
      R"(["split",0,[],0,[],[[[0,0],5],[[0,1],2]],-1])",
      R"(["split",0,[],0,[],[[[0,0],6],[[0,1],1]],-1])",
      R"(["split",0,[],0,[],[[[0,1],1],[[0,0],6]],-1])",
      R"(["split",0,[],0,[],[[[0,1],2],[[0,0],5]],-1])",
      R"(["split",0,[],0,[],[[[0,1],3],[[0,0],4]],-1])",
      R"(["split",0,[],0,[],[[[0,1],4],[[0,0],3]],-1])"}},
    {"SevenFirstPartCrowningTheFourthGivesTheRestToThePartner",
     {{0, 0, L(3)}, {0, 1, L(2)}, {0, 2, L(1)}, {0, 3, T(72)}, {2, 0, T(40)}},
     {{0, {R7}}},
     0,
     0,
     {R"(["split",0,[],0,[],[[[0,3],3],[[2,0],4]],-1])"}},
    {"SevenCrowningButNotTheFourthGivesNothingToThePartner",
     {{0, 0, L(3)}, {0, 1, L(2)}, {0, 3, T(72)}, {2, 0, T(40)}},
     {{0, {R7}}},
     0,
     0,
     {}},
    {"CrownedSeatExitsThePartnersPawns",
     {{0, 0, L(0)}, {0, 1, L(1)}, {0, 2, L(2)}, {0, 3, L(3)}, {2, 1, T(45)}},
     {{0, {A}}},
     0,
     0,
     {R"(["exit",0,[2,0],0,[],[],-1])", R"(["exit",0,[2,2],0,[],[],-1])",
      R"(["exit",0,[2,3],0,[],[],-1])", R"(["move",0,[2,1],11,[],[],-1])",
      R"(["move",0,[2,1],1,[],[],-1])"}},
    {"CrownedSeatSplitsOnlyThePartnersPawns",
     {{0, 0, L(0)}, {0, 1, L(1)}, {0, 2, L(2)}, {0, 3, L(3)}, {2, 1, T(45)}},
     {{0, {R7}}},
     0,
     0,
     {R"(["split",0,[],0,[],[[[2,1],7]],-1])"}},
    {"CardIndexOutsideTheHand", {{0, 0, T(10)}}, {{0, {R3}}}, 0, 1, {}},
};

// Numbers behind some rows: seat 1's pawn on 12 needs 5 steps to its entrance at 17, so a 6 ends
// on lane cell 0, while a 12 would need lane cell 6 and the last is 3. Seat 3's pawn on 50 reaches
// 55 in 5 steps and lane cell 3 with a 9. A 4 takes a pawn from 0 back to 72, but not from 40 to
// 36, since seat 2 shields 38. A 7 brings the pawn on 72 to lane cell 0 in 3 steps; that crowns
// the fourth pawn, and the other 4 steps go to the partner.
INSTANTIATE_TEST_SUITE_P(MarchaRules, LegalMoves, ::testing::ValuesIn(LEGAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marcha
