// Applying moves on hand-worked tables: the events in their order, captures, crowns, the
// winner, the log lines, and the turn passing into the next deal.
#include <gtest/gtest.h>

#include "table.h"

namespace marcha {
namespace {

using testing::H;
using testing::L;
using testing::T;
using testing::table;
using enum Rank;

// Steps stay 0 for kinds that do not walk, such as exit and swap. The rank is left unset because
// the card index already decides what is played.
Move walk(int card, PawnRef pawn, int steps, MoveKind kind = MoveKind::move)
{
    Move m;
    m.card = card;
    m.kind = kind;
    m.pawn = pawn;
    m.steps = steps;
    return m;
}

// The path lists the cells stepped on, without the starting cell: 5 steps from T(20) give T(21) to
// T(25).
Event moved(PawnRef pawn, std::vector<Cell> path)
{
    Event e;
    e.type = EventType::move;
    e.pawn = pawn;
    e.path = std::move(path);
    return e;
}

Event of(EventType type, PawnRef pawn = {}, PawnRef target = {})
{
    Event e;
    e.type = type;
    e.pawn = pawn;
    e.target = target;
    return e;
}

// Burn events name the seat that lost the card; discard events keep the -1.
Event with_rank(EventType type, Rank rank, int seat = -1)
{
    Event e;
    e.type = type;
    e.rank = rank;
    e.seat = seat;
    return e;
}

TEST(MarchaApply, WalkCapturesAndSendsThePawnToItsLowestFreeSlot)
{
    Rules g = table({{0, 0, T(20)}, {1, 0, T(40)}, {1, 2, T(25)}}, {{0, {R5}}});
    const Events events = g.apply(0, walk(0, {0, 0}, 5));
    EXPECT_EQ(events, (Events{moved({0, 0}, {T(21), T(22), T(23), T(24), T(25)}),
                              of(EventType::capture, {1, 2})}));
    EXPECT_EQ(g.pawns[0][0], T(25));
    // Pawns 1 and 3 of that seat are at home in their own slots, so slots 0 and 2 are open and the
    // lower one is taken.
    EXPECT_EQ(g.pawns[1][2], H(0));  // slot 0 is free while pawn 0 is out
    EXPECT_TRUE(g.hands[0].empty());
    EXPECT_EQ(g.discard, (Cards{R5}));
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou 5 · 5 casas"}));
}

TEST(MarchaApply, EnteringTheLaneCrownsAndLogsBelowThePlay)
{
    Rules g = table({{0, 0, T(72)}}, {{0, {R3}}});
    const Events events = g.apply(0, walk(0, {0, 0}, 3));
    // Seat 0 turns into its lane after T(74) and skips T(75), so 3 steps from T(72) end on lane
    // cell 0. The log is newest first, yet the crown line is placed under the play that caused it.
    EXPECT_EQ(events, (Events{moved({0, 0}, {T(73), T(74), L(0)}), of(EventType::crown, {0, 0})}));
    EXPECT_EQ(g.crowned(0), 1);
    EXPECT_EQ(g.log,
              (std::vector<std::string>{"Marfim jogou 3 · 3 casas", "Marfim coroou um peão"}));
}

TEST(MarchaApply, WalkInsideTheLaneDoesNotCrownAgain)
{
    // The pawn was crowned when it entered the lane, so moving from L(1) to L(3) adds no crown
    // event.
    Rules g = table({{0, 0, L(1)}}, {{0, {R2}}});
    const Events events = g.apply(0, walk(0, {0, 0}, 2));
    EXPECT_EQ(events, (Events{moved({0, 0}, {L(2), L(3)})}));
}

TEST(MarchaApply, ExitOntoTheGateHeldByThePartnerSendsItHome)
{
    Rules g = table({{2, 0, T(0)}, {0, 0, T(30)}}, {{0, {K}}});
    Move exit = walk(0, {0, 1}, 0, MoveKind::exit);
    const Events events = g.apply(0, exit);
    // On an exit the capture comes before the pawn's own event, the reverse of a walk. The partner
    // gets no protection on the gate.
    EXPECT_EQ(events, (Events{of(EventType::capture, {2, 0}), of(EventType::exit, {0, 1})}));
    EXPECT_EQ(g.pawns[0][1], T(0));
    EXPECT_EQ(g.pawns[2][0], H(0));
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou K · saiu do pátio"}));
}

TEST(MarchaApply, SplitEventsComeMoveTwoMoveOneThenEachPartsCaptureAndCrown)
{
    Rules g = table({{0, 0, T(70)}, {0, 1, T(10)}, {3, 1, T(12)}}, {{0, {R7}}});
    Move split;
    split.card = 0;
    split.kind = MoveKind::split;
    // The parts keep the order of play, and the log prints them as 5 + 2. The events differ: the
    // second part's move is listed first, then the first part's, then the crown of part one and
    // the capture of part two.
    split.parts = {{{0, 0}, 5}, {{0, 1}, 2}};
    const Events events = g.apply(0, split);
    EXPECT_EQ(events, (Events{moved({0, 1}, {T(11), T(12)}),
                              moved({0, 0}, {T(71), T(72), T(73), T(74), L(0)}),
                              of(EventType::crown, {0, 0}), of(EventType::capture, {3, 1})}));
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou 7 · 5 + 2", "Marfim coroou um peão"}));
}

TEST(MarchaApply, SplitCrowningTheFourthPawnWalksThePartnerWithTheRest)
{
    Rules g = table({{0, 0, L(3)}, {0, 1, L(2)}, {0, 2, L(1)}, {0, 3, T(72)}, {2, 0, T(40)}},
                    {{0, {R7}}});
    Move split;
    split.card = 0;
    split.kind = MoveKind::split;
    // The partner's pawn is allowed only because the first part crowns seat 0's fourth pawn, after
    // which seat 0 controls seat 2. The event list still shows the partner's walk first.
    split.parts = {{{0, 3}, 3}, {{2, 0}, 4}};
    const Events events = g.apply(0, split);
    EXPECT_EQ(events, (Events{moved({2, 0}, {T(41), T(42), T(43), T(44)}),
                              moved({0, 3}, {T(73), T(74), L(0)}), of(EventType::crown, {0, 3})}));
    EXPECT_EQ(g.controlled(0), 2);
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou 7 · 3 + 4", "Marfim coroou um peão"}));
}

TEST(MarchaApply, ACrownedSeatBringsThePartnersPawnOutOnThePartnersGate)
{
    Rules g = table({{0, 0, L(0)}, {0, 1, L(1)}, {0, 2, L(2)}, {0, 3, L(3)}}, {{0, {K}}});
    const Events events = g.apply(0, walk(0, {2, 1}, 0, MoveKind::exit));
    EXPECT_EQ(events, (Events{of(EventType::exit, {2, 1})}));
    // The gate is that of the pawn's owner, T(38) for seat 2, not the T(0) of the seat that played
    // the card.
    EXPECT_EQ(g.pawns[2][1], T(38));
}

TEST(MarchaApply, BurnTakesACardOfTheTargetOntoThePile)
{
    // The target holds a single card, so the result does not depend on which card is taken. Seat
    // 1's hand shows that nobody else loses one.
    Rules g = table({}, {{0, {R10}}, {3, {Q}}, {1, {R3}}});
    g.set_name(3, "Lady Torre");
    Move burn;
    burn.card = 0;
    burn.kind = MoveKind::burn;
    burn.target_seat = 3;
    const Events events = g.apply(0, burn);
    EXPECT_EQ(events, (Events{with_rank(EventType::burn, Q, 3)}));
    EXPECT_TRUE(g.hands[3].empty());
    EXPECT_EQ(g.hands[1], (Cards{R3}));
    // The played card goes onto the pile before the burned one.
    EXPECT_EQ(g.discard, (Cards{R10, Q}));
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou 10 · Lady Torre descartou Q"}));
}

TEST(MarchaApply, SwapExchangesThePawnsWithoutCapture)
{
    Rules g = table({{0, 0, T(0)}, {1, 1, T(30)}}, {{0, {J}}});
    Move swap = walk(0, {0, 0}, 0, MoveKind::swap);
    swap.target = {1, 1};
    const Events events = g.apply(0, swap);
    EXPECT_EQ(events, (Events{of(EventType::swap, {0, 0}, {1, 1})}));
    EXPECT_EQ(g.pawns[0][0], T(30));
    EXPECT_EQ(g.pawns[1][1], T(0));
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou J · trocou de lugar"}));
}

TEST(MarchaApply, FourWalksBackPastTheOwnEntrance)
{
    Rules g = table({{0, 0, T(0)}}, {{0, {R4}}});
    const Events events = g.apply(0, walk(0, {0, 0}, 4, MoveKind::back));
    // The ring has 76 cells, so stepping back from T(0) leads to T(75), a cell that seat 0 skips
    // when walking forward. Progress becomes 72, and 3 more steps would reach the lane.
    EXPECT_EQ(events, (Events{moved({0, 0}, {T(75), T(74), T(73), T(72)})}));
    EXPECT_EQ(g.progress(0, 0), 72);
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou -4 · voltou 4 casas"}));
}

// The 5 on the other team's pawn never lets it into its lane, whatever rank a caller writes
// into the move: the hand's card decides.
TEST(MarchaApply, FiveTakesAnEnemyPastItsEntranceWhateverRankTheMoveClaims)
{
    for (const Rank claimed : {R5, R9}) {
        // A new table is needed for each rank because applying the move uses up the card. A seat 3
        // pawn moved by its own team would turn off after T(55); here it stays on the ring up to
        // T(58).
        Rules g = table({{3, 0, T(53)}}, {{0, {R5}}});
        Move five = walk(0, {3, 0}, 5);
        five.rank = claimed;
        const Events events = g.apply(0, five);
        EXPECT_EQ(events, (Events{moved({3, 0}, {T(54), T(55), T(56), T(57), T(58)})}));
        EXPECT_EQ(g.crowned(3), 0);
    }
}

TEST(MarchaApply, FiveCarriesThePartnerIntoItsLane)
{
    Rules g = table({{2, 0, T(34)}}, {{0, {R5}}});
    const Events events = g.apply(0, walk(0, {2, 0}, 5));
    // Seat 2's entrance lies after T(36), so T(37) is skipped. The crown line names the pawn's
    // owner, while the play line names the seat that used the card.
    EXPECT_EQ(events, (Events{moved({2, 0}, {T(35), T(36), L(0), L(1), L(2)}),
                              of(EventType::crown, {2, 0})}));
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim jogou 5 · 5 casas", "Ônix coroou um peão"}));
}

TEST(MarchaApply, DiscardsOnlyWithoutAPlayOneEventPerCard)
{
    // With all pawns at home, none of these three cards can be played, which is what makes
    // discarding legal.
    Rules g = table({}, {{0, {Q, R3, R9}}});
    Move one;
    one.card = 1;
    one.kind = MoveKind::discard;
    EXPECT_EQ(g.apply(0, one), (Events{with_rank(EventType::discard, R3)}));
    EXPECT_EQ(g.hands[0], (Cards{Q, R9}));
    Move all;
    all.card = 0;
    all.kind = MoveKind::discard_all;
    EXPECT_EQ(g.apply(0, all),
              (Events{with_rank(EventType::discard, Q), with_rank(EventType::discard, R9)}));
    EXPECT_TRUE(g.hands[0].empty());
    EXPECT_EQ(g.discard, (Cards{R3, Q, R9}));
    // Discarding the rest gives one event per card but a single log line with the count.
    EXPECT_EQ(g.log, (std::vector<std::string>{"Marfim descartou 2 cartas sem jogada",
                                               "Marfim descartou 3"}));
}

TEST(MarchaApply, CrowningTheTeamsEighthPawnWinsAndFreezesTheGame)
{
    Rules g = table({{0, 0, L(3)},
                     {0, 1, L(2)},
                     {0, 2, L(1)},
                     {0, 3, T(72)},
                     {2, 0, L(0)},
                     {2, 1, L(1)},
                     {2, 2, L(2)},
                     {2, 3, L(3)},
                     {1, 0, T(30)}},
                    {{0, {R3, R2}}, {1, {R6}}});
    ASSERT_FALSE(g.apply(0, walk(0, {0, 3}, 3)).empty());
    EXPECT_EQ(g.winner, 0);
    // Without the winner, the 6 would carry seat 1's pawn from T(30) to T(36). After the win the
    // move is illegal, and applying it returns no events and changes nothing.
    EXPECT_FALSE(g.is_legal(1, walk(0, {1, 0}, 6)));
    EXPECT_TRUE(g.apply(1, walk(0, {1, 0}, 6)).empty());
    EXPECT_EQ(g.pawns[1][0], T(30));
}

TEST(MarchaApply, LogKeepsTheEightNewestLinesNewestFirst)
{
    Rules g = table({}, {{0, {Q, Q, Q, Q, Q, Q, Q, Q, Q, R9}}});
    Move discard;
    discard.card = 0;
    discard.kind = MoveKind::discard;
    // Card 0 works each time because the hand closes up after a discard. Nine lines overflow the
    // log of eight, so the oldest is dropped, and the R9 is left for the tenth.
    for (int i = 0; i < 9; ++i) {
        ASSERT_FALSE(g.apply(0, discard).empty());
    }
    ASSERT_EQ(g.log.size(), Rules::LOG_SIZE);
    EXPECT_EQ(g.log.front(), "Marfim descartou Q");
    ASSERT_FALSE(g.apply(0, discard).empty());
    EXPECT_EQ(g.log.front(), "Marfim descartou 9");
}

TEST(MarchaTurn, PassesAnticlockwiseAndDealsWhenEveryHandIsEmpty)
{
    Rules g;
    g.setup(11);
    std::vector<int> order;
    for (int k = 0; k < 5; ++k) {
        order.push_back(g.turn);
        g.next_turn();
    }
    // The seat number falls by one each turn and wraps from 0 to 3.
    EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 1, 0}));
    EXPECT_EQ(g.round_no, 1);  // the hands still hold cards

    for (Cards& hand : g.hands) {
        hand.clear();
    }
    // With every hand empty, passing the turn also deals four cards to each seat and raises the
    // round number.
    g.turn = 2;
    g.next_turn();
    EXPECT_EQ(g.turn, 1);  // the new deal starts with the next seat, not seat 0
    EXPECT_EQ(g.round_no, 2);
    for (const Cards& hand : g.hands) {
        EXPECT_EQ(hand.size(), 4u);
    }
}

TEST(MarchaTurn, AnEmptyHandIsNotPassedOver)
{
    Rules g;
    g.setup(5);
    // One empty hand neither skips that seat nor starts a deal, since the others still hold cards.
    g.hands[3].clear();
    g.next_turn();
    EXPECT_EQ(g.turn, 3);
    EXPECT_EQ(g.round_no, 1);
}

TEST(MarchaRulesCopy, CloneIsIndependentSharesTheNamesAndStartsAnEmptyLog)
{
    Rules g = table({{0, 0, T(20)}}, {{0, {R5, R3}}});
    // The turn is set to seat 3 while seat 0 plays, and it is still 3 afterwards: apply neither
    // checks nor advances the turn.
    g.turn = 3;
    g.round_no = 5;
    Move three = walk(1, {0, 0}, 3);
    ASSERT_FALSE(g.apply(0, three).empty());
    Rules c = g.clone();
    EXPECT_TRUE(c.log.empty());
    EXPECT_EQ(c.turn, 3);
    EXPECT_EQ(c.round_no, 5);
    EXPECT_EQ(c.pawns, g.pawns);
    // The clone plays the 5 left at index 0; the original's pawn and hand must stay as they were.
    ASSERT_FALSE(c.apply(0, walk(0, {0, 0}, 5)).empty());
    EXPECT_EQ(g.pawns[0][0], T(23));
    EXPECT_EQ(g.hands[0], (Cards{R5}));
    // Renaming through the original shows up in the clone, so the two share one set of names.
    g.set_name(0, "Você");
    EXPECT_EQ(c.names()[0], "Você");
    // A plain copy keeps names of its own.
    Rules full = g;
    full.set_name(1, "ReiDoBlitz");
    EXPECT_EQ(g.names()[1], "Rubi");
    EXPECT_EQ(full.log, g.log);
}

}  // namespace
}  // namespace marcha
