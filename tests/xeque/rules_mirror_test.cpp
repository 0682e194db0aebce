/*
 * Loads Rules from a Mirror and checks what it then answers. The first test copies a real match
 * through to_mirror and load_mirror and compares the two objects getter by getter. The other two
 * fill a Mirror by hand, once with values out of range and once with a position where a single
 * seat holds cards.
 */
#include <gtest/gtest.h>

#include "xeque/rules.h"

namespace xeque {
namespace {

// A mirror loaded from a played match answers the rules' tests as the match itself does.
TEST(RulesMirror, RoundTripKeepsWhatTheTestsRead)
{
    Rules real;
    real.setup(7);
    // The last holder may not play, so the loop stops there instead of failing the assertion on
    // play.
    for (int step = 0; step < 3 && real.state() == State::TURN_WAITING; ++step) {
        const int seat = real.turn();
        if (real.last_holder(seat)) break;
        ASSERT_TRUE(real.play(seat, {0}));
    }
    Rules mirror;
    mirror.load_mirror(real.to_mirror());
    EXPECT_EQ(mirror.state(), real.state());
    EXPECT_EQ(mirror.round_no(), real.round_no());
    EXPECT_EQ(mirror.target(), real.target());
    EXPECT_EQ(mirror.turn(), real.turn());
    EXPECT_EQ(mirror.private_hand(0), real.private_hand(0));
    for (int s = 0; s < SEATS; ++s) {
        EXPECT_EQ(mirror.can_challenge(s), real.can_challenge(s)) << s;
        EXPECT_EQ(mirror.can_accept(s), real.can_accept(s)) << s;
        EXPECT_EQ(mirror.public_state(s).hand_counts, real.public_state(s).hand_counts);
        EXPECT_EQ(mirror.clock_left(s), real.clock_left(s));
    }
    EXPECT_EQ(mirror.with_cards(), real.with_cards());
    EXPECT_EQ(mirror.plays().size(), real.plays().size());
    EXPECT_TRUE(mirror.plays().back().cards.empty()) << "a mirror never knows the cards played";
}

// What a server sends is made safe before the rules index anything with it.
TEST(RulesMirror, OutOfRangeSeatsAndCountsAreMadeSafe)
{
    Mirror m;
    m.state = State::TURN_WAITING;
    m.round = 2;
    m.target = QUEEN;
    m.turn = 9;
    m.winner = -4;
    m.next_starter = 4;
    m.hand_counts = {3, 999, -2, 5};
    m.clock_left = {-1, 17, 3, 6};
    m.lives = {1, -3, 1, 1};
    // Seats 7 and -1 do not exist, so those plays are dropped whole. Seat 1 does, so its play
    // stays with the count 9 cut to MAX_PLAY.
    m.plays = {{7, 2}, {1, 9}, {-1, 1}};
    m.reveals = {Reveal{5, {KING}, KING, true, 1}, Reveal{2, {JOKER}, QUEEN, true, 2}};
    // The second 1 is a repeat and 8 is no seat, which leaves 1 and 3 in their order.
    m.finish_order = {1, 1, 8, 3};
    Rules g;
    g.load_mirror(m);
    EXPECT_EQ(g.turn(), -1);
    EXPECT_EQ(g.winner(), -1);
    EXPECT_EQ(g.next_starter(), -1);
    EXPECT_EQ(g.public_state().hand_counts[1], DECK_SIZE);
    EXPECT_EQ(g.public_state().hand_counts[2], 0);
    EXPECT_EQ(g.clock_left(0), 0);
    EXPECT_EQ(g.clock_left(1), Rules::CLOCK_SLOTS);
    EXPECT_EQ(g.lives()[1], 0);
    ASSERT_EQ(g.plays().size(), 1u);
    EXPECT_EQ(g.plays()[0].seat, 1);
    EXPECT_EQ(g.plays()[0].count, Rules::MAX_PLAY);
    ASSERT_EQ(g.reveals().size(), 1u);
    EXPECT_EQ(g.reveals()[0].seat, 2);
    EXPECT_EQ(g.finish_order(), (std::vector<int>{1, 3}));
    // A play is on the table, but with the turn at -1 no seat may answer it.
    for (int s = 0; s < SEATS; ++s) {
        EXPECT_FALSE(g.can_challenge(s));
        EXPECT_FALSE(g.can_accept(s));
    }
}

// The mirror only shows; it deals nothing and draws nothing from its generator.
TEST(RulesMirror, LoadingDrawsNothingAndKeepsTheLastHolderRule)
{
    Mirror m;
    m.state = State::TURN_WAITING;
    m.round = 4;
    m.target = KNIGHT;
    m.turn = 0;
    m.my_hand = {KNIGHT, JOKER};
    // Only seat 0 has a count above zero, which makes it the last holder: it may accept or
    // challenge, but not play, though it holds two cards.
    m.hand_counts = {2, 0, 0, 0};
    m.lives = {1, 1, 0, 1};
    m.plays = {{3, 1}};
    Rules g;
    const double roll_before = g.last_roll();
    g.load_mirror(m);
    EXPECT_EQ(g.last_roll(), roll_before);
    EXPECT_TRUE(g.deck().empty());
    EXPECT_TRUE(g.last_holder(0));
    EXPECT_TRUE(g.can_accept(0));
    EXPECT_TRUE(g.can_challenge(0));
    EXPECT_FALSE(g.can_play(0, {0}));
}

}  // namespace
}  // namespace xeque
