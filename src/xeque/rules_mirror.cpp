/*
 * Copies a match out into a Mirror and loads one back over an existing match. On the way out the
 * hands become counts, except seat 0's, and plays keep only seat and count. On the way in seats,
 * counts and lists are bounded again, while the target, names, log and seat 0's hand are taken as
 * given. The generator, the deck, the clock cycles and the last result are not carried.
 */
#include <algorithm>

#include "xeque/rules.h"

namespace xeque {

namespace {

int seat_or_none(int seat)
{
    return seat >= 0 && seat < SEATS ? seat : -1;
}

}  // namespace

Mirror Rules::to_mirror() const
{
    Mirror m;
    m.state = _state;
    m.round = _round_no;
    m.target = _target;
    m.turn = _turn;
    m.lives = _lives;
    for (int s = 0; s < SEATS; ++s) {
        m.hand_counts[s] = int(_hands[s].size());
    }
    m.my_hand = _hands[0];
    m.clock_left = _clock_left;
    for (const Play& p : _plays) {
        m.plays.push_back(SeatPlay{p.seat, p.count});
    }
    m.reveals = _reveals;
    m.names = _names;
    m.winner = _winner;
    m.eliminated_round = _eliminated_round;
    m.finish_order = _finish_order;
    m.next_starter = _next_starter;
    m.public_log = _public_log;
    return m;
}

void Rules::load_mirror(const Mirror& m)
{
    // A mirror that repeats the current state does not enter it a second time.
    if (m.state != _state) {
        _enter(m.state);
    }
    _round_no = std::max(0, m.round);
    _target = m.target;
    _turn = seat_or_none(m.turn);
    _hands[0] = m.my_hand;
    for (int s = 0; s < SEATS; ++s) {
        _lives[s] = std::max(0, m.lives[s]);
        _clock_left[s] = std::clamp(m.clock_left[s], 0, CLOCK_SLOTS);
        _eliminated_round[s] = std::max(-1, m.eliminated_round[s]);
        _names[s] = m.names[s];
        if (s != 0) {
            // The placeholder is never shown: the other hands are drawn face down by count.
            _hands[s] = Cards(std::size_t(std::clamp(m.hand_counts[s], 0, DECK_SIZE)), KING);
        }
    }
    _plays.clear();
    for (const SeatPlay& p : m.plays) {
        if (seat_or_none(p.seat) >= 0) {
            // The cards stay empty because a mirror carries only how many were played.
            _plays.push_back(Play{p.seat, {}, std::clamp(p.count, 0, MAX_PLAY)});
        }
    }
    _reveals.clear();
    for (const Reveal& r : m.reveals) {
        if (seat_or_none(r.seat) >= 0) {
            _reveals.push_back(r);
        }
    }
    _winner = seat_or_none(m.winner);
    _finish_order.clear();
    for (int seat : m.finish_order) {
        const bool known = std::find(_finish_order.begin(), _finish_order.end(), seat) !=
                           _finish_order.end();
        // The first mention of a seat wins and keeps its place: 2, 2, 5, 0 loads as 2, 0.
        if (seat_or_none(seat) >= 0 && !known && _finish_order.size() < std::size_t(SEATS)) {
            _finish_order.push_back(seat);
        }
    }
    _next_starter = seat_or_none(m.next_starter);
    _public_log = m.public_log;
}

}  // namespace xeque
