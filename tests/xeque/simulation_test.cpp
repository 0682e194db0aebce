// Whole matches of four bots: the invariants of the rules hold after every action, and a
// seed replays a match exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "bot_match.h"

namespace xeque {
namespace {

using testing::play_bot_match;

constexpr int MATCHES = 10000;
// Every round ends with one pull; a seat survives at most 5 pulls and the 6th mates it, so
// four seats give at most 4 * 5 safe pulls and 3 mates.
constexpr int MOST_ROUNDS = SEATS * (Rules::CLOCK_SLOTS - 1) + (SEATS - 1);

// Why the rules, between two calls, break an invariant; empty when they hold.
std::string broken_invariant(const Rules& r)
{
    if (r.state() != State::TURN_WAITING && r.state() != State::ROUND_END &&
        r.state() != State::MATCH_END) {
        return "a transient state between calls: " + std::string(state_name(r.state()));
    }
    int alive = 0;
    for (int s = 0; s < SEATS; ++s) {
        if (r.lives()[s] < 0 || r.lives()[s] > Rules::LIVES) {
            return "lives out of range at seat " + std::to_string(s);
        }
        if (r.clock_left(s) < 1 || r.clock_left(s) > Rules::CLOCK_SLOTS) {
            return "clock slots out of range at seat " + std::to_string(s);
        }
        const bool out = r.lives()[s] == 0;
        alive += out ? 0 : 1;
        const bool listed = std::count(r.finish_order().begin(), r.finish_order().end(), s) == 1;
        if (out != listed || out != (r.eliminated_round()[s] > 0)) {
            return "seat " + std::to_string(s) + " out without its finish entry and round";
        }
        if (out && !r.hands()[s].empty()) {
            return "a seat out holds cards";
        }
        if (r.clock_cycles()[s] != 1 + (out ? 1 : 0)) {
            return "clock reset without a mate at seat " + std::to_string(s);
        }
    }
    if (alive + int(r.finish_order().size()) != SEATS) {
        return "finish order repeats a seat";
    }
    if (r.state() == State::TURN_WAITING) {
        // Every card of the round's deck is in a hand, a play or the undealt rest.
        std::array<int, CARD_KINDS> counts{};
        int dealt = 0;
        for (Card c : r.deck()) {
            ++counts[card_index(c)];
        }
        for (int s = 0; s < SEATS; ++s) {
            for (Card c : r.hands()[s]) {
                ++counts[card_index(c)];
                ++dealt;
            }
        }
        for (const Play& p : r.plays()) {
            if (p.count != int(p.cards.size()) || p.count < 1 || p.count > Rules::MAX_PLAY) {
                return "a play of a wrong size";
            }
            for (Card c : p.cards) {
                ++counts[card_index(c)];
                ++dealt;
            }
        }
        if (counts != DECK_COUNTS) {
            return "cards not conserved";
        }
        if (dealt != Rules::HAND * alive) {
            return "dealt cards do not match the seats alive";
        }
        if (!r.alive(r.turn()) || r.hands()[r.turn()].empty()) {
            return "the turn is at a seat out or without cards";
        }
        if (r.last_holder(r.turn()) && !r.can_challenge(r.turn())) {
            return "the last holder cannot challenge: the match is stuck";
        }
    }
    return {};
}

TEST(XequeSimulation, BotMatchesKeepEveryInvariant)
{
    std::array<int, SEATS> wins{};
    for (int m = 0; m < MATCHES; ++m) {
        Rules rules;
        std::string fault;
        int pulls = 0;
        int results_seen = 0;
        const auto check_action = [&](const Rules& r) {
            if (fault.empty()) {
                fault = broken_invariant(r);
            }
            if (r.last_result()) {
                ++results_seen;
            }
            if (int(r.plays().size()) > deck_size()) {
                fault = "a round of more plays than cards";
            }
        };
        const auto check_round = [&](const Rules& r) {
            ++pulls;
            if (!r.last_result() || r.last_result()->round != r.round_no()) {
                fault = "a round ended without its pull";
            }
        };
        const bool finished =
            play_bot_match(rules, std::uint64_t(m) + 1, check_action, check_round);
        ASSERT_TRUE(finished) << "match " << m << ": an action of a bot was refused";
        ASSERT_EQ(fault, "") << "match " << m;
        // One pull per round, and each round's pull is the only result it saw.
        ASSERT_EQ(pulls, rules.round_no()) << "match " << m;
        ASSERT_EQ(results_seen, rules.round_no()) << "match " << m;
        ASSERT_LE(rules.round_no(), MOST_ROUNDS) << "match " << m;
        // Exactly one winner, alive, and the three others out in order of their rounds.
        ASSERT_EQ(rules.alive_seats().size(), 1u) << "match " << m;
        ASSERT_EQ(rules.winner(), rules.alive_seats()[0]) << "match " << m;
        ASSERT_EQ(rules.next_starter(), -1);
        ASSERT_EQ(rules.finish_order().size(), std::size_t(SEATS - 1)) << "match " << m;
        for (std::size_t i = 1; i < rules.finish_order().size(); ++i) {
            ASSERT_LT(rules.eliminated_round()[rules.finish_order()[i - 1]],
                      rules.eliminated_round()[rules.finish_order()[i]])
                << "match " << m << ": two seats out in one round";
        }
        std::set<int> placements;
        for (int s = 0; s < SEATS; ++s) {
            placements.insert(rules.placement(s));
        }
        ASSERT_EQ(placements, (std::set<int>{1, 2, 3, 4})) << "match " << m;
        ++wins[rules.winner()];
    }
    // The profiles differ in skill, but every seat wins a fair share: a seat that the turn
    // order or the deal always put at a loss would fall far below.
    for (int s = 0; s < SEATS; ++s) {
        EXPECT_GT(wins[s], MATCHES / 50) << "seat " << s << " won " << wins[s];
    }
}

struct Trace {
    std::vector<std::string> log;
    std::vector<State> states;
    std::vector<Reveal> reveals;
    std::vector<int> finish_order;
    bool operator==(const Trace&) const = default;
};

Trace trace_of(std::uint64_t seed)
{
    Rules rules;
    play_bot_match(rules, seed);
    return {rules.public_log(), rules.state_log(), rules.reveals(), rules.finish_order()};
}

TEST(XequeSimulation, SeedReplaysTheMatchExactly)
{
    for (std::uint64_t seed : {1ULL, 77ULL, 123456789ULL, 0xfeedfaceULL}) {
        const Trace first = trace_of(seed);
        EXPECT_EQ(first, trace_of(seed)) << "seed " << seed;
        EXPECT_NE(first.log, trace_of(seed + 1).log) << "seed " << seed;
    }
}

TEST(XequeSimulation, SetupAgainRestartsTheSameMatch)
{
    Rules rules;
    play_bot_match(rules, 42);
    const std::vector<std::string> once = rules.public_log();
    play_bot_match(rules, 42);
    EXPECT_EQ(rules.public_log(), once);
}

}  // namespace
}  // namespace xeque
