#pragma once

#include <functional>
#include <string_view>

#include "xeque/ai.h"
#include "xeque/rules.h"

namespace xeque::testing {

// The bot of each seat in the simulated matches: the controller's three bots, with the
// balanced one in the player's seat.
inline constexpr std::array<std::string_view, SEATS> SEAT_PROFILES = {"equilibrado", "cauteloso",
                                                                      "equilibrado", "blefador"};

// Plays one whole match of four bots on `rules` from `seed`. Now and then a seat lets its
// time run out, so timeouts are played too. `after_action` sees the rules after every
// action, `after_round` after every round's end. Returns false, ending the match, when the
// rules refuse an action a bot or a timeout chose: that is a fault of one of them.
inline bool play_bot_match(Rules& rules, std::uint64_t seed,
                           const std::function<void(const Rules&)>& after_action = {},
                           const std::function<void(const Rules&)>& after_round = {})
{
    rules.setup(seed);
    Random bots(seed ^ 0x5eed5eedULL);
    while (rules.state() != State::MATCH_END) {
        if (rules.state() == State::ROUND_END) {
            if (after_round) {
                after_round(rules);
            }
            rules.next_round();
            continue;
        }
        const int seat = rules.turn();
        bool applied = false;
        if (bots.uniform01() < 0.03) {
            applied = rules.timeout_action(seat).has_value();
        } else {
            const Action a = Ai::decide(rules.public_state(seat), rules.hands()[seat],
                                        SEAT_PROFILES[seat], bots);
            switch (a.action) {
                case ActionKind::challenge:
                    applied = rules.challenge(seat).has_value();
                    break;
                case ActionKind::accept:
                    applied = rules.accept(seat).has_value();
                    break;
                case ActionKind::play:
                    applied = rules.play(seat, a.idx).has_value();
                    break;
            }
        }
        if (!applied) {
            return false;
        }
        if (after_action) {
            after_action(rules);
        }
    }
    if (after_round) {
        after_round(rules);
    }
    return true;
}

}  // namespace xeque::testing
