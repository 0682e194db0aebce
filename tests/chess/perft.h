#pragma once

#include <cstdint>
#include <ostream>

#include "chess/rules.h"

namespace chess::testing {

// Leaf count through the public rules only: `legal_moves` and `apply_unchecked` without
// recording. The last ply is counted from the move list (bulk counting).
inline std::uint64_t perft(const Rules& position, int depth)
{
    const auto moves = position.legal_moves();
    if (depth <= 1) return depth == 1 ? moves.size() : 1;
    std::uint64_t nodes = 0;
    for (const Move& m : moves) {
        Rules next = position;
        next.apply_unchecked(m, false);
        nodes += perft(next, depth - 1);
    }
    return nodes;
}

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

// Rows print as their names in test listings.
inline void PrintTo(const PerftCase& c, std::ostream* os)
{
    *os << c.name;
}

inline constexpr const char* KIWIPETE =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
inline constexpr const char* POSITION_3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
inline constexpr const char* POSITION_4 =
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
inline constexpr const char* POSITION_5 =
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
inline constexpr const char* POSITION_6 =
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
inline constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

}  // namespace chess::testing
