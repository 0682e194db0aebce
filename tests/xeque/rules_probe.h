#pragma once

#include <functional>
#include <optional>
#include <string>

#include "xeque/rules.h"

namespace xeque::testing {

// Everything a refused action must leave as it was, the generator's next draw included.
struct RulesSnapshot {
    PublicState pub;
    PerSeat<Cards> hands;
    std::vector<Play> plays;
    std::vector<State> state_log;
    std::vector<std::string> public_log;
    std::optional<Resolution> last_result;
    Cards deck;
    PerSeat<int> clock_cycles;
    std::vector<int> finish_order;
    int next_starter = -1;
    double last_roll = -1;
    double forced_roll = -1;
    std::uint64_t next_draw = 0;
    bool operator==(const RulesSnapshot&) const = default;
};

inline RulesSnapshot snapshot(const Rules& rules)
{
    Rules copy = rules;
    return {rules.public_state(), rules.hands(),        rules.plays(),     rules.state_log(),
            rules.public_log(),   rules.last_result(),  rules.deck(),      rules.clock_cycles(),
            rules.finish_order(), rules.next_starter(), rules.last_roll(), rules.forced_roll(),
            copy.rng().next()};
}

// A match, set up from the first seed for which `wanted` holds of the first round's deal.
inline std::optional<Rules> first_deal(const std::function<bool(const Rules&)>& wanted)
{
    for (std::uint64_t seed = 1; seed < 5000; ++seed) {
        Rules rules;
        rules.setup(seed);
        if (wanted(rules)) {
            return rules;
        }
    }
    return std::nullopt;
}

// Plays the round on until one seat alone holds cards, each seat laying as many cards as it
// may, lowest indexes first; the turn is then the last holder's.
inline void play_to_last_holder(Rules& rules)
{
    while (!rules.last_holder(rules.turn())) {
        const int seat = rules.turn();
        const int n = std::min<int>(Rules::MAX_PLAY, int(rules.hands()[seat].size()));
        std::vector<int> idx;
        for (int i = 0; i < n; ++i) {
            idx.push_back(i);
        }
        rules.play(seat, idx);
    }
}

// The cards of a hand at which `pick` holds, as hand indexes.
inline std::vector<int> indexes_where(const Cards& hand, const std::function<bool(Card)>& pick)
{
    std::vector<int> out;
    for (int i = 0; i < int(hand.size()); ++i) {
        if (pick(hand[i])) {
            out.push_back(i);
        }
    }
    return out;
}

}  // namespace xeque::testing
