#pragma once

// Hand-set MARCHA REAL positions for the tests: every pawn home, no cards anywhere, then the
// pawns and hands a case names.
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "marcha/move_key.h"
#include "marcha/rules.h"

namespace marcha {

inline void PrintTo(const Cell& c, std::ostream* os)
{
    *os << zone_name(c.zone) << ' ' << c.pos;
}

}  // namespace marcha

namespace marcha::testing {

struct Place {
    int seat;
    int pawn;
    Cell cell;
};

inline Cell T(int cell)
{
    return {Zone::track, cell};
}
inline Cell L(int cell)
{
    return {Zone::lane, cell};
}
inline Cell H(int slot)
{
    return {Zone::home, slot};
}

inline Rules table(std::initializer_list<Place> places,
                   std::initializer_list<std::pair<int, std::vector<Rank>>> hands = {})
{
    Rules g;
    for (const Place& p : places) {
        g.pawns[p.seat][p.pawn] = p.cell;
    }
    for (const auto& [seat, cards] : hands) {
        g.hands[seat].clear();
        for (Rank r : cards) {
            g.hands[seat].push_back(r);
        }
    }
    g.rng().seed(99);
    return g;
}

inline std::vector<std::string> keys(const std::vector<Move>& moves)
{
    std::vector<std::string> out;
    for (const Move& m : moves) {
        out.push_back(move_key(m));
    }
    return out;
}

// Everything a refused move must leave as it was.
struct Snapshot {
    Pawns pawns;
    PerSeat<Cards> hands;
    Cards deck;
    Cards discard;
    int turn;
    int round_no;
    int winner;
    std::vector<std::string> log;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot snapshot(const Rules& g)
{
    return {g.pawns, g.hands, g.deck, g.discard, g.turn, g.round_no, g.winner, g.log};
}

}  // namespace marcha::testing
