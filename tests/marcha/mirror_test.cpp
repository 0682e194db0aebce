/*
 * Checks how data from the server is turned into something the rules can hold: a log line is
 * reworded for the player, a zone and position become a cell, and a whole Mirror is loaded into a
 * Rules. The first two are tables of inputs and results. The last loads the same Rules twice, so
 * its second half depends on the state the first load left.
 */
#include <gtest/gtest.h>

#include "marcha/mirror.h"

// The online mirror's records: the server's numbers brought onto the board and the log's
// lines of the player's own name.
namespace marcha {
namespace {

// The name counts only at the start of the line, with its case matched and a blank after it. An
// empty name must change nothing: taken as a prefix, it would match " jogou 2" and yield "Você
// jogou 2".
TEST(MirrorLog, OnlyTheOwnNameFollowedByABlankBecomesVoce)
{
    struct Case {
        const char* line;
        const char* own;
        const char* shown;
    };
    const Case cases[] = {
        {"Ana jogou A de Copas", "Ana", "Você jogou A de Copas"},
        {"Anabela jogou 5 de Ouros", "Ana", "Anabela jogou 5 de Ouros"},
        {"Ana", "Ana", "Ana"},
        {"Beto comeu Ana", "Ana", "Beto comeu Ana"},
        {"ana jogou 2", "Ana", "ana jogou 2"},
        {" jogou 2", "", " jogou 2"},
        {"Lady Torre jogou 3", "Lady Torre", "Você jogou 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(own_log_line(c.line, c.own), c.shown) << c.line;
}

// A missing zone counts as home and a missing position as the pawn's index; then the range is
// checked. So no zone with position 2 gives home 2, while track 76 for pawn 1 falls back to home
// 1.
TEST(MirrorCells, APlaceOffItsZoneIsThePawnAtHome)
{
    struct Case {
        std::optional<Zone> zone;
        std::optional<int> pos;
        int pawn;
        Cell cell;
    };
    const Case cases[] = {
        {Zone::track, 75, 0, {Zone::track, 75}},
        {Zone::track, 76, 1, {Zone::home, 1}},
        {Zone::track, -1, 2, {Zone::home, 2}},
        {Zone::lane, 3, 0, {Zone::lane, 3}},
        {Zone::lane, 4, 3, {Zone::home, 3}},
        {Zone::home, 5, 1, {Zone::home, 1}},
        {std::nullopt, 2, 0, {Zone::home, 2}},
        {Zone::track, std::nullopt, 3, {Zone::track, 3}},
        {std::nullopt, std::nullopt, 2, {Zone::home, 2}},
    };
    for (const Case& c : cases) {
        const Cell got = mirror_cell(c.zone, c.pos, c.pawn);
        EXPECT_EQ(got, c.cell) << int(c.zone.value_or(Zone::home)) << " " << c.pos.value_or(-99);
    }
}

TEST(MirrorLoad, TheRulesTakeTheTableWithEveryNumberInRange)
{
    Rules g;
    g.setup(7);
    const Cards deck = g.deck;
    Mirror m;
    Pawns p{};
    for (int s = 0; s < SEATS; ++s)
        for (int i = 0; i < PAWNS; ++i) p[s][i] = {Zone::home, i};
    p[2][1] = {Zone::track, 40};
    m.pawns = p;
    m.my_hand.push_back(Rank::Q);
    // Entry 0 has no effect, as the player's hand comes from my_hand: one card, not 9. For the
    // others -3 becomes 0 and 99 the capacity of a hand.
    m.hand_counts = {9, -3, 2, 99};
    m.turn = 7;
    m.round_no = -2;
    m.winner = 3;
    // More lines than are kept; the cut drops the end, so "linha 0" stays in front.
    for (int i = 0; i < 12; ++i) m.log.push_back("linha " + std::to_string(i));
    load_mirror(g, m);
    EXPECT_EQ(g.pawns[2][1], (Cell{Zone::track, 40}));
    ASSERT_EQ(g.hands[0].size(), 1u);
    EXPECT_EQ(g.hands[0][0], Rank::Q);
    EXPECT_EQ(g.hands[1].size(), 0u);
    EXPECT_EQ(g.hands[2].size(), 2u);
    EXPECT_EQ(g.hands[3].size(), std::size_t(Cards::capacity()));
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.round_no, 1);
    EXPECT_EQ(g.winner, -1);
    EXPECT_EQ(g.log.size(), Rules::LOG_SIZE);
    EXPECT_EQ(g.log.front(), "linha 0");
    EXPECT_TRUE(g.deck == deck) << "the deck is never touched";
    // Without pawns the pawns stay; the player's legal moves come from the mirrored table.
    m.pawns.reset();
    m.my_hand = {};
    m.my_hand.push_back(Rank::R5);
    m.turn = 0;
    load_mirror(g, m);
    EXPECT_EQ(g.pawns[2][1], (Cell{Zone::track, 40}));
    // The pawn on 40 is the only one on the track, so the 5 has a single move although that pawn
    // belongs to seat 2.
    const auto moves = g.legal_moves(0, 0);
    ASSERT_EQ(moves.size(), 1u) << "the 5 walks any pawn on the track";
    EXPECT_EQ(moves[0].pawn, (PawnRef{2, 1}));
}

}  // namespace
}  // namespace marcha
