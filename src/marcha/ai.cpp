/*
 * Picks a move by looking one step ahead. choose() plays each candidate on a copy of the game,
 * scores the position with evaluate() and adjusts for the card spent; the opponents' replies are
 * not searched. evaluate() in turn uses danger() to mark down pawns that enemies could catch.
 */
#include "marcha/ai.h"

#include <algorithm>
#include <limits>

#include "marcha/board_layout.h"
#include "marcha/rules.h"

namespace marcha {

namespace {

// An enemy pawn 2 to 13 cells behind threatens, except at 4 and 7.
constexpr bool threatening(int dist)
{
    return dist >= 2 && dist <= 13 && dist != 4 && dist != 7;
}

}  // namespace

double Ai::danger(const Rules& g, int s, int i)
{
    const Cell& c = g.pawns[s][i];
    // Pawns off the track, or standing on their own seat's gate, count as out of danger.
    if (c.zone != Zone::track || c.pos == BoardLayout::gate_index(s)) {
        return 0.0;
    }
    double d = 0.0;
    for (int enemy = 0; enemy < SEATS; ++enemy) {
        if (Rules::team_of(enemy) == Rules::team_of(s)) {
            continue;
        }
        for (const Cell& q : g.pawns[enemy]) {
            if (q.zone != Zone::track) {
                continue;
            }
            // Cells from the enemy forward to this pawn, round the ring. The second modulo is
            // needed because % can be negative in C++: a pawn on cell 3 and an enemy on TRACK - 2
            // give 5.
            const int dist = ((c.pos - q.pos) % Rules::TRACK + Rules::TRACK) % Rules::TRACK;
            if (threatening(dist)) {
                d += DANGER_PER_ENEMY;
            }
        }
    }
    return std::min(d, DANGER_MAX);
}

// Sums all pawns from the view of the seat's team: its own and its partner's count for it, the
// others against it.
double Ai::evaluate(const Rules& g, int seat)
{
    const int side = Rules::team_of(seat);
    double v = 0.0;
    for (int s = 0; s < SEATS; ++s) {
        const double sign = Rules::team_of(s) == side ? 1.0 : -1.0;
        for (int i = 0; i < PAWNS; ++i) {
            const int pr = g.progress(s, i);
            double value = 0.0;
            if (pr < 0) {
                value = HOME;
            } else if (pr >= 75) {
                // The cell before the own gate counts as much as the first lane cell.
                value = LANE + LANE_STEP * (pr - 75);
            } else {
                value = pr;
                if (pr == 0) {
                    value += ON_GATE;
                }
                // The weight of the danger depends on progress, so the same threat counts
                // differently early and late on the way.
                value -= danger(g, s, i) * (DANGER_BASE + DANGER_PER_PROGRESS * pr);
            }
            v += sign * value;
        }
    }
    // `winner` holds a team, not a seat, and is -1 while nobody has won.
    if (g.winner == side) {
        v += WON;
    } else if (g.winner != -1) {
        v -= WON;
    }
    return v;
}

std::optional<Move> Ai::choose(const Rules& g, int seat, Random* rng)
{
    if (seat < 0 || seat >= SEATS || g.hands[seat].empty()) {
        return std::nullopt;
    }
    const Cards& hand = g.hands[seat];
    // The same for every candidate, so it turns scores into gains without changing their order.
    const double base = evaluate(g, seat);
    std::optional<Move> best;
    // Lets the first candidate win even when its score is negative.
    double best_score = -std::numeric_limits<double>::infinity();
    std::vector<Move> moves;
    for (int c = 0; c < int(hand.size()); ++c) {
        moves.clear();
        g._collect(seat, c, moves, false);
        for (const Move& m : moves) {
            // The trial runs on a clone, so the caller's game stays untouched.
            Rules copy = g.clone();
            copy._play(seat, m, nullptr);
            double score = evaluate(copy, seat) - base;
            // Spending a card costs its KEEP value, so of two equal results the one using the less
            // valuable rank wins.
            score -= KEEP[rank_index(m.rank)] * CARD_COST;
            if (m.kind == MoveKind::burn) {
                score += Rules::team_of(m.target_seat) != Rules::team_of(seat) ? BURN_ENEMY
                                                                               : BURN_OWN_TEAM;
            }
            // Without a generator the choice is repeatable, and on a tie the first move found
            // stays.
            if (rng) {
                score += rng->uniform01() * JITTER;
            }
            if (score > best_score) {
                best_score = score;
                best = m;
            }
        }
    }
    if (best) {
        return best;
    }
    // With no candidate at all, the card with the lowest KEEP value is discarded, the earliest one
    // on a tie.
    int lowest = 0;
    for (int c = 1; c < int(hand.size()); ++c) {
        if (KEEP[rank_index(hand[c])] < KEEP[rank_index(hand[lowest])]) {
            lowest = c;
        }
    }
    Move discard;
    discard.card = lowest;
    discard.rank = hand[lowest];
    discard.kind = MoveKind::discard;
    return discard;
}

}  // namespace marcha
