// The deck and its deals: a new game, the hands of 4, 4 and 5 from one deck, the fresh deck
// of every fourth deal, and the help of a seat short of an A or a K.
#include <gtest/gtest.h>

#include <array>

#include "table.h"

namespace marcha {
namespace {

using testing::T;
using enum Rank;

std::array<int, RANK_COUNT> count_cards(const Rules& g)
{
    std::array<int, RANK_COUNT> counts{};
    const auto add = [&](const Cards& cards) {
        for (Rank r : cards) {
            ++counts[rank_index(r)];
        }
    };
    add(g.deck);
    add(g.discard);
    for (const Cards& hand : g.hands) {
        add(hand);
    }
    return counts;
}

constexpr std::array<int, RANK_COUNT> FULL_DECK = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Plays every hand out onto the pile, as a deal's plays would, and passes the turn.
void play_out(Rules& g)
{
    for (Cards& hand : g.hands) {
        for (Rank r : hand) {
            g.discard.push_back(r);
        }
        hand.clear();
    }
    g.next_turn();
}

TEST(MarchaDeck, SetupStartsAtHomeWithTheFirstDealOfFour)
{
    Rules g;
    g.set_name(0, "Você");
    g.setup(3);
    for (int s = 0; s < SEATS; ++s) {
        for (int i = 0; i < PAWNS; ++i) {
            EXPECT_EQ(g.pawns[s][i], (Cell{Zone::home, i}));
        }
        EXPECT_EQ(g.hands[s].size(), 4u);
    }
    EXPECT_EQ(g.deck.size(), 36u);
    EXPECT_TRUE(g.discard.empty());
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.round_no, 1);
    EXPECT_EQ(g.winner, -1);
    EXPECT_TRUE(g.log.empty());
    EXPECT_EQ(g.names()[0], "Você");  // kept
    EXPECT_EQ(g.names()[1], "Rubi");
    EXPECT_EQ(count_cards(g), FULL_DECK);
}

TEST(MarchaDeck, OneDeckFeedsThreeDealsThenAFreshOneIsShuffled)
{
    Rules g;
    g.setup(8);
    const std::array<std::size_t, 7> sizes = {4, 4, 5, 4, 4, 5, 4};
    const std::array<std::size_t, 7> left = {36, 20, 0, 36, 20, 0, 36};
    for (int deal = 1; deal <= 7; ++deal) {
        SCOPED_TRACE(deal);
        ASSERT_EQ(g.round_no, deal);
        EXPECT_EQ(Rules::hand_size_for(deal), int(sizes[deal - 1]));
        EXPECT_EQ(g.deck_cycle(), (deal - 1) / 3 + 1);
        for (const Cards& hand : g.hands) {
            EXPECT_EQ(hand.size(), sizes[deal - 1]);
        }
        EXPECT_EQ(g.deck.size(), left[deal - 1]);
        if (deal % 3 == 1) {
            EXPECT_TRUE(g.discard.empty());  // a fresh deck empties the pile
        }
        EXPECT_EQ(count_cards(g), FULL_DECK);
        play_out(g);
    }
}

TEST(MarchaDeck, TheSameSeedDealsTheSameCardsAndAnotherSeedOthers)
{
    Rules a;
    Rules b;
    Rules c;
    a.setup(42);
    b.setup(42);
    c.setup(43);
    EXPECT_EQ(a.deck, b.deck);
    EXPECT_EQ(a.hands, b.hands);
    EXPECT_NE(a.deck, c.deck);
}

// The deck for a first deal that gives seat s the cards of hands[s] in their order (dealing
// takes from the end), with `rest` left below them.
Cards stacked(const std::vector<Rank>& rest, const std::array<std::vector<Rank>, SEATS>& hands)
{
    Cards deck;
    for (Rank r : rest) {
        deck.push_back(r);
    }
    for (int s = SEATS - 1; s >= 0; --s) {
        for (auto it = hands[s].rbegin(); it != hands[s].rend(); ++it) {
            deck.push_back(*it);
        }
    }
    return deck;
}

struct HelpCase {
    const char* name;
    std::vector<Rank> rest;
    std::array<std::vector<Rank>, SEATS> dealt;
    // Seat 1's pawns all out on the track, so it needs no starter of its own.
    bool seat_one_out;
    // The hands and deck after a help; without a help everything stays as dealt.
    std::array<std::vector<Rank>, SEATS> helped;
    std::vector<Rank> rest_after;
};

void PrintTo(const HelpCase& c, std::ostream* os)
{
    *os << c.name;
}

class StarterHelp : public ::testing::TestWithParam<HelpCase> {};

// Over many seeds the help comes with its chance and is always the same trade.
TEST_P(StarterHelp, TradesTheLastCardForAStarterWithItsChance)
{
    const HelpCase& c = GetParam();
    const auto to_cards = [](const std::vector<Rank>& v) {
        Cards out;
        for (Rank r : v) {
            out.push_back(r);
        }
        return out;
    };
    constexpr int SEEDS = 400;
    int helped = 0;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        Rules g;
        if (c.seat_one_out) {
            for (int i = 0; i < PAWNS; ++i) {
                g.pawns[1][i] = T(20 + i);
            }
        }
        g.deck = stacked(c.rest, c.dealt);
        g.rng().seed(std::uint64_t(seed));
        g.deal();
        bool as_dealt = g.deck == to_cards(c.rest);
        bool as_helped = g.deck == to_cards(c.rest_after);
        for (int s = 0; s < SEATS; ++s) {
            as_dealt = as_dealt && g.hands[s] == to_cards(c.dealt[s]);
            as_helped = as_helped && g.hands[s] == to_cards(c.helped[s]);
        }
        ASSERT_TRUE(as_dealt || as_helped) << "seed " << seed;
        helped += as_helped && !as_dealt ? 1 : 0;
    }
    if (c.helped == c.dealt && c.rest_after == c.rest) {
        EXPECT_EQ(helped, 0);
    } else {
        EXPECT_GT(helped, SEEDS * 45 / 100);
        EXPECT_LT(helped, SEEDS * 75 / 100);
    }
}

const HelpCase HELP_CASES[] = {
    {"FromTheDeckTheTopmostStarter",
     {K, R9, A, R9},
     {{{R2, R3, R5, R6}, {A, R9, R9, R9}, {K, R8, R8, R8}, {A, Q, Q, Q}}},
     false,
     {{{R2, R3, R5, A}, {A, R9, R9, R9}, {K, R8, R8, R8}, {A, Q, Q, Q}}},
     {K, R9, R6, R9}},
    {"FromASeatWithTwoStartersItsLast",
     {},
     {{{R2, R3, R5, R6}, {R9, A, R8, K}, {A, R9, R9, R8}, {K, Q, Q, Q}}},
     false,
     {{{R2, R3, R5, K}, {R9, A, R8, R6}, {A, R9, R9, R8}, {K, Q, Q, Q}}},
     {}},
    {"NoSeatGivesItsOnlyStarterWhileItHasAPawnAtHome",
     {},
     {{{R2, R3, R5, R6}, {R9, A, R8, R8}, {R9, R9, R8, A}, {K, Q, Q, Q}}},
     false,
     {{{R2, R3, R5, R6}, {R9, A, R8, R8}, {R9, R9, R8, A}, {K, Q, Q, Q}}},
     {}},
    {"ASeatWithNoPawnAtHomeGivesItsOnlyStarter",
     {},
     {{{R2, R3, R5, R6}, {R9, A, R8, R8}, {R9, R9, R8, A}, {K, Q, Q, Q}}},
     true,
     {{{R2, R3, R5, A}, {R9, R6, R8, R8}, {R9, R9, R8, A}, {K, Q, Q, Q}}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(MarchaDeck, StarterHelp, ::testing::ValuesIn(HELP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarchaCards, LabelsNameTheValueAndItsSuit)
{
    EXPECT_EQ(card_label(A), "A de Copas");
    EXPECT_EQ(card_label(K), "K de Espadas");
    EXPECT_EQ(card_label(J), "J de Ouros");
    EXPECT_EQ(card_label(R10), "10 de Paus");
    EXPECT_EQ(card_label(R4), "-4 de Paus");
    EXPECT_EQ(card_label(R2), "2 de Espadas");
    for (Rank r : RANKS) {
        EXPECT_EQ(rank_from_text(rank_text(r)), r);
    }
    EXPECT_FALSE(rank_from_text("1").has_value());
}

}  // namespace
}  // namespace marcha
