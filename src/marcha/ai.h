#pragma once

#include <array>
#include <optional>

#include "marcha/cards.h"
#include "marcha/random.h"
#include "marcha/records.h"

namespace marcha {

class Rules;

// The MARCHA REAL bots: one ply, greedy. Every legal move of every card in the hand is tried
// on a copy of the game, the position after it is scored for the seat's team, the worth of
// keeping the card is subtracted, and the best score wins; ties go to the first move met
// (the earlier card, then the rules' order). Stateless; without a generator the choice is a
// pure function of the game.
class Ai {
public:
    // What a card is worth keeping in the hand, by rank.
    static constexpr std::array<int, RANK_COUNT> KEEP = {9, 9, 4, 6, 3, 3, 3, 6, 2, 5, 5, 2, 2};
    static constexpr double HOME = -20.0;
    static constexpr double LANE = 110.0;
    static constexpr double LANE_STEP = 3.0;
    static constexpr double ON_GATE = 4.0;
    static constexpr double DANGER_BASE = 8.0;
    static constexpr double DANGER_PER_PROGRESS = 0.25;
    static constexpr double DANGER_PER_ENEMY = 0.12;
    static constexpr double DANGER_MAX = 0.6;
    static constexpr double WON = 10000.0;
    static constexpr double CARD_COST = 0.6;
    static constexpr double BURN_ENEMY = 1.6;
    static constexpr double BURN_OWN_TEAM = -6.0;
    static constexpr double JITTER = 0.5;

    // The seat's move: the best listed move, or, when no card has one, a discard of the card
    // of the lowest keep value (the first such). None for an empty hand or a seat off the
    // table. With a generator each candidate gets a jitter in [0, JITTER).
    static std::optional<Move> choose(const Rules& g, int seat, Random* rng = nullptr);
    // The position's score for the team of `seat`.
    static double evaluate(const Rules& g, int seat);
    // How exposed pawn i of seat s is to the other team's pawns behind it, 0 to DANGER_MAX.
    static double danger(const Rules& g, int s, int i);
};

}  // namespace marcha
