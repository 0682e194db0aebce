#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace xeque {

// The states of a XEQUE match. Between two calls of the rules only TURN_WAITING, ROUND_END
// and MATCH_END are seen; the others are passed through and kept in the state log.
enum class State : unsigned char {
    SETUP,
    ROUND_START,
    TURN_WAITING,
    CARDS_PLAYED,
    CHALLENGE,
    REVEAL,
    CLOCK_RESOLUTION,
    CHECKMATE,
    ROUND_END,
    MATCH_END,
};

inline constexpr std::array<std::string_view, 10> STATE_NAMES = {
    "SETUP",  "ROUND_START",      "TURN_WAITING", "CARDS_PLAYED", "CHALLENGE",
    "REVEAL", "CLOCK_RESOLUTION", "CHECKMATE",    "ROUND_END",    "MATCH_END",
};

// A state's text, which is its name.
constexpr std::string_view state_name(State state)
{
    return STATE_NAMES[int(state)];
}

constexpr std::optional<State> state_from_name(std::string_view name)
{
    for (int i = 0; i < int(STATE_NAMES.size()); ++i) {
        if (STATE_NAMES[i] == name) {
            return State(i);
        }
    }
    return std::nullopt;
}

}  // namespace xeque
