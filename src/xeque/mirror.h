#pragma once

#include <optional>
#include <string>
#include <vector>

#include "xeque/cards.h"
#include "xeque/records.h"
#include "xeque/state.h"

namespace xeque {

// The state of a match as an online table shows it to one seat: what the server's snapshot
// says, in the rules' own terms. A mirror of the table is a Rules object loaded from it; it
// never deals, draws or decides, it only answers the rules' tests (can_challenge, ...) on
// what the server said. The other seats' hands are known only by their counts.
struct Mirror {
    State state = State::SETUP;
    int round = 0;
    std::optional<Card> target;
    int turn = -1;
    PerSeat<int> lives{1, 1, 1, 1};
    PerSeat<int> hand_counts{};
    Cards my_hand;  // seat 0's own cards
    PerSeat<int> clock_left{6, 6, 6, 6};
    std::vector<SeatPlay> plays;  // this round's, oldest first; the last is the last play
    std::vector<Reveal> reveals;
    PerSeat<std::string> names;
    int winner = -1;
    PerSeat<int> eliminated_round{-1, -1, -1, -1};
    std::vector<int> finish_order;
    int next_starter = -1;
    std::vector<std::string> public_log;
};

}  // namespace xeque
