#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chess/notation.h"
#include "chess/rules.h"
#include "search/search.h"

namespace search {

// Test access to the search board's internals (declared a friend of Search).
class SearchProbe {
public:
    static bool load(Search& s, const chess::Rules& r) { return s._load(r); }
    static std::vector<std::uint32_t> gen(Search& s, bool captures_only)
    {
        std::vector<std::uint32_t> out(Search::MAX_MOVES);
        out.resize(static_cast<std::size_t>(s._gen(captures_only, out.data())));
        return out;
    }
    static bool make(Search& s, std::uint32_t m) { return s._make(m); }
    static void unmake(Search& s) { s._unmake(); }
    static void make_null(Search& s) { s._make_null(); }
    static void unmake_null(Search& s) { s._unmake_null(); }
    static std::uint64_t hash(const Search& s) { return s._hash; }
    static std::uint64_t fresh_hash(const Search& s) { return s._fresh_hash(); }
    static std::array<std::int32_t, 128> board(const Search& s) { return s._b; }
    static int castle(const Search& s) { return s._castle; }
    static int ep(const Search& s) { return s._ep; }
    static int side(const Search& s) { return s._side; }
    static int halfmove(const Search& s) { return s._halfmove; }
    static int evaluate(Search& s, bool advanced)
    {
        s._advanced = advanced;
        return s._evaluate();
    }
    // The evaluation of the same board loaded afresh into another search, so that nothing
    // carried by make and unmake is reused.
    static int fresh_evaluate(const Search& s, bool advanced)
    {
        chess::Rules r;
        r.board.clear();
        for (int i = 0; i < 128; ++i) {
            const int p = s._b[static_cast<std::size_t>(i)];
            if ((i & 0x88) != 0 || p == 0) continue;
            r.board.set({i & 7, i >> 4},
                        chess::Piece{(p & 8) != 0 ? chess::BLACK : chess::WHITE, " PNBRQK"[p & 7]});
        }
        r.turn = s._side == 0 ? chess::WHITE : chess::BLACK;
        r.rights.clear();
        r.ep = chess::EMPTY;
        auto fresh = std::make_unique<Search>(0);
        if (!fresh->_load(r)) return Search::SCORE_INFINITY;
        fresh->_advanced = advanced;
        return fresh->_evaluate();
    }
    static bool in_check(const Search& s) { return s._in_check(); }
    static bool attacked(const Search& s, int index, int by) { return s._attacked(index, by); }
    static bool is_repetition(const Search& s) { return s._is_repetition(); }
    static bool insufficient(const Search& s) { return s._insufficient(); }
    static bool has_pieces(const Search& s, int colour) { return s._has_pieces(colour); }
    static std::uint32_t from_rules(const Search& s, const chess::Move& m)
    {
        return s._from_rules(m);
    }
    static std::vector<int> root_offsets(const Search& s) { return s._root_offsets; }
    static std::vector<chess::Move> root_moves(const Search& s) { return s._root_moves; }

    // A medium call with the root offsets left out: the plain search the offsets perturb.
    static int plain_medium_score(Search& s, const chess::Rules& r, int depth)
    {
        s._coop = false;
        if (!s._prepare(r, "medium", 1000000, depth)) return 0;
        s._level = Search::HARD;  // read only for the offsets from here on
        s._search_root();
        return s._metrics.score;
    }
};

}  // namespace search

namespace search::testing {

// Move code fields, as the search board packs them.
inline std::uint32_t code(int from, int to, int promo = 0, int flag = 0)
{
    return static_cast<std::uint32_t>(from | (to << 8) | (promo << 16) | (flag << 20));
}
// 0x88 index of a square name ("e4").
inline int sq(std::string_view name)
{
    return (8 - (name[1] - '0')) * 16 + (name[0] - 'a');
}

// A test position through the core's strict reader; a FEN it refuses fails the test that
// passed it, with the reason, and gives an empty board.
inline chess::Rules fen(std::string_view text)
{
    chess::Result<chess::Rules> read = chess::Notation::validate_fen(text);
    if (!read) {
        ADD_FAILURE() << "test FEN \"" << text << "\" refused: " << read.error();
        return {};
    }
    return std::move(read).value();
}

inline chess::Cell cell(std::string_view name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}
inline chess::Move move(std::string_view uci)
{
    chess::Move m{cell(uci.substr(0, 2)), cell(uci.substr(2, 2)), 'Q'};
    if (uci.size() > 4) m.promotion = static_cast<char>(uci[4] - 'a' + 'A');
    return m;
}

// A position the strict reader refuses on purpose, for the guards against such positions:
// `legal` is read strictly, then `edit` states what makes it impossible (a missing king,
// rights the board does not back); the repetition count restarts from the result.
template <class Edit>
chess::Rules impossible(std::string_view legal, Edit&& edit)
{
    chess::Rules r = fen(legal);
    edit(r);
    r.repetitions.clear();
    r.repetitions[r.position_key()] = 1;
    return r;
}

inline constexpr std::string_view START =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline constexpr std::string_view KIWIPETE =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
inline constexpr std::string_view POSITION_3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
inline constexpr std::string_view POSITION_4 =
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
inline constexpr std::string_view POSITION_5 =
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
// Counts for this exact text were checked against an independent engine (its white a-pawn
// stands on a3, which gives 47 moves at depth 1).
inline constexpr std::string_view POSITION_6 =
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

struct PerftRow {
    const char* name;
    std::string_view fen;
    int depth;
    std::uint64_t nodes;
};
inline void PrintTo(const PerftRow& row, std::ostream* os)
{
    *os << row.name;
}

}  // namespace search::testing
