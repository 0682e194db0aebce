#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "chess/rules.h"
#include "search/transposition_table.h"

namespace search {

// The program's own chess engine: a 0x88 board with piece lists and incremental Zobrist
// hashing, pseudo-legal generation with legality settled by one attack test after making a
// move, a tapered piece-square evaluation kept as running sums by make and unmake (pawn
// structure cached by the pawns' own key), and an iterative-deepening principal variation search
// with a transposition table, null move, late move reductions, killers, history and quiescence.
//
// One object serves one call at a time. `choose` runs a call to the end (the worker-thread
// entry); `begin` + `step` run the same call cooperatively in 10 ms slices on the caller's
// loop. `abort` may be called from another thread while `choose` runs; it holds until
// `rearm`. Nothing here allocates per node: boards, undo stack, move lists, the pawn cache and
// the table are allocated once per object, so an owner that plays many moves keeps one object
// (making one costs the 12 MiB table, which the allocator may hand out zeroed by hand) and
// rearms it.
class Search {
public:
    struct Profile {
        std::string_view label;
        int budget_ms;
        int max_depth;
        int quiescence;
    };
    struct PieceValue {
        char kind;
        int value;
    };

    // The report of the last call.
    struct Metrics {
        std::uint64_t nodes = 0;
        int depth = 0;  // the last completed depth
        std::int64_t elapsed_ms = 0;
        bool timed_out = false;  // stopped by the deadline or an abort
        std::string difficulty;
        int score = 0;  // best score at the last completed depth, medium offset included
        int budget_ms = 0;
        int max_depth = 0;
        bool advanced = false;
        int quiescence_plies = 0;
        std::uint64_t tt_hits = 0;
        std::uint64_t tt_cutoffs = 0;
        std::uint64_t tt_entries = 0;
        // Calls this object has served, this one included: an owner that keeps its search
        // sees it grow.
        std::uint64_t call = 0;
        // Set when the root was not searched: a finished game ("mate", "stalemate", ...),
        // or "no_king" / "invalid_position" for a position the search board refuses.
        std::string outcome;
    };

    static constexpr int MATE_SCORE = 100000;
    // Named so because INFINITY is a C macro.
    static constexpr int SCORE_INFINITY = 1000000;
    static constexpr int MATE_BOUND = MATE_SCORE - 1000;

    static constexpr int EASY = 0;
    static constexpr int MEDIUM = 1;
    static constexpr int HARD = 2;
    static constexpr int EXPERT = 3;
    static constexpr std::array<std::string_view, 4> LEVELS{"easy", "medium", "hard", "expert"};
    static constexpr std::array<Profile, 4> PROFILES{{
        {"FÁCIL", 10, 1, 0},
        {"MÉDIO", 700, 3, 6},
        {"DIFÍCIL", 1500, 6, 8},
        {"EXPERT", 3000, 64, 10},
    }};

    // Piece values by letter, read by the game analyser to measure sacrifices.
    static constexpr std::array<PieceValue, 6> PIECE_VALUES{
        {{'P', 100}, {'N', 320}, {'B', 330}, {'R', 500}, {'Q', 900}, {'K', 0}}};
    // The value of a kind letter ('P' ... 'K'); 0 for anything else.
    static int piece_value(char kind);

    // "easy", "medium", "hard" or "expert"; Portuguese and English names in any case.
    static std::string normalize_difficulty(std::string_view level);
    static Profile profile(std::string_view level);
    static std::string difficulty_label(std::string_view level);

    // A negative seed draws one from the system's random source.
    explicit Search(std::int64_t seed = -1);
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // A copy of one of the position's legal moves, or none when the game is over or the
    // position cannot be searched. Negative budget or depth take the level's values.
    std::optional<chess::Move> choose(const chess::Rules& position, std::string_view difficulty,
                                      int budget_ms = -1, int max_depth = -1);

    // The cooperative form of `choose`: `begin` prepares the call, each `step` runs one slice
    // of at most 10 ms (plus 128 nodes) and returns true once the call has completed; then
    // `result` holds the answer. A `begin` while a call is still running is ignored.
    void begin(const chess::Rules& position, std::string_view difficulty, int budget_ms = -1,
               int max_depth = -1);
    bool step();
    bool done() const { return _done; }
    const std::optional<chess::Move>& result() const { return _result; }

    // Thread-safe. A running call unwinds within 128 nodes; later calls skip the search until
    // `rearm`.
    void abort();
    // Readies the object for its next call: an earlier abort no longer holds, and a seed of 0
    // or more makes that call's random choices those of a new object made with that seed.
    // Ignored while a call runs; never while another thread may call `abort`.
    void rearm(std::int64_t seed = -1);

    const Metrics& last_metrics() const { return _metrics; }

    // Leaf count through the search board's own generation and make/unmake; 0 for a position
    // the board refuses (see `Metrics::outcome`).
    static std::uint64_t perft(const chess::Rules& position, int depth);

    // Tests replace the clock (microseconds, any epoch) to make deadlines deterministic.
    using Clock = std::function<std::int64_t()>;
    void set_clock(Clock clock) { _clock = std::move(clock); }

private:
    friend class SearchProbe;

    struct Undo {
        std::uint64_t hash;
        std::uint32_t move;
        std::int32_t captured;
        std::int32_t castle;
        std::int32_t ep;
        std::int32_t halfmove;
    };

    static constexpr int UNDO_SLOTS = 512;
    static constexpr int MAX_MOVES = 512;  // per node; a side holds at most 16 pieces
    static constexpr int MAX_PLY = 120;
    static constexpr int KILLER_PLIES = 128;

    // Board and position.
    bool _load(const chess::Rules& position);
    std::uint32_t _from_rules(const chess::Move& move) const;
    // Mode: GEN_ALL or GEN_CAPTURES (board_codes.h); a bool reads as all or captures.
    int _gen(int mode, std::uint32_t* out) const;
    int _gen_piece(int sq, int mode, std::uint32_t* out) const;
    bool _make(std::uint32_t move);
    void _unmake();
    void _make_null();
    void _unmake_null();
    bool _attacked(int index, int by) const;
    // The side to move's king is attacked; worked out once per position on the stack.
    bool _in_check() const
    {
        std::int8_t& known = _check_cache[static_cast<std::size_t>(_sp)];
        if (known < 0)
            known = _attacked(_king_sq[static_cast<std::size_t>(_side)], _side ^ 1) ? 1 : 0;
        return known != 0;
    }
    bool _discovered(int king, int from) const;
    bool _is_repetition() const;
    bool _insufficient() const;
    bool _has_pieces(int colour) const;
    int _evaluate() const;
    // The pawn-structure terms (White minus Black), through the pawn cache.
    void _pawn_terms(int& mg, int& eg) const;
    // The running sums: board, piece lists and evaluation terms change together.
    void _add(int piece, int index);
    void _remove(int index);
    void _shift(int from, int to);
    // The legal moves of the side to move, counted without playing the ones that cannot
    // uncover their own king.
    std::uint64_t _count_legal();
    std::uint64_t _fresh_hash() const;
    bool _ep_keyed(int ep, int side) const;
    std::uint64_t _key_hash(std::string_view key) const;
    std::uint64_t _perft(int depth);
    std::uint32_t* _moves_at(int slot) { return _move_buf.get() + slot * MAX_MOVES; }
    int* _scores_at(int slot) { return _score_buf.get() + slot * MAX_MOVES; }

    // Search.
    bool _prepare(const chess::Rules& position, std::string_view difficulty, int budget_ms,
                  int max_depth);
    void _search_root();
    int _negamax(int depth, int alpha, int beta, int ply, bool allow_null);
    int _quiesce(int alpha, int beta, int ply, int remaining);
    int _order(std::uint32_t move, std::uint32_t tt_move, int ply) const;
    void _tick();
    void _finish();
    static std::string _board_problem(const chess::Rules& position);
    std::int64_t _now_us() const;

    // Cooperative slices.
    void _yield();
    void _enter_fiber();
    static void _fiber_main(unsigned hi, unsigned lo);

    // 0x88 board and state.
    std::array<std::int32_t, 128> _b{};
    int _side = 0;
    int _castle = 0;
    int _ep = -1;
    int _halfmove = 0;
    std::uint64_t _hash = 0;
    std::array<int, 2> _king_sq{-1, -1};
    // Each side's occupied indices in no particular order, and each index's place there.
    std::array<std::array<std::uint8_t, 16>, 2> _list{};
    std::array<int, 2> _count{};
    std::array<std::uint8_t, 128> _slot{};
    // Running evaluation sums, White minus Black for the two phase scores.
    std::array<int, 16> _pieces{};  // by piece integer
    std::array<std::array<std::int8_t, 8>, 2> _pawn_files{};
    std::array<std::array<std::int8_t, 8>, 2> _rook_files{};
    std::array<int, 2> _material{};
    int _mg = 0;
    int _eg = 0;
    int _phase = 0;
    std::uint64_t _pawn_key = 0;
    struct PawnEntry {
        std::uint64_t key;
        std::int32_t mg;
        std::int32_t eg;
    };
    static constexpr std::size_t PAWN_CACHE = 1u << 14;
    std::unique_ptr<PawnEntry[]> _pawn_cache;
    std::array<Undo, UNDO_SLOTS> _undo{};
    int _sp = 0;
    mutable std::array<std::int8_t, UNDO_SLOTS + 1> _check_cache{};  // -1 unknown
    std::vector<std::uint64_t> _game_hashes;                         // sorted
    std::unique_ptr<std::uint32_t[]> _move_buf;
    std::unique_ptr<int[]> _score_buf;

    // Search state.
    TranspositionTable _tt;
    std::array<std::uint32_t, KILLER_PLIES * 2> _killers{};
    std::unique_ptr<int[]> _history;
    std::uint64_t _nodes = 0;
    std::uint64_t _tt_hits = 0;
    std::uint64_t _tt_cutoffs = 0;
    std::uint64_t _calls = 0;
    std::int64_t _started_at = 0;  // ms
    std::int64_t _deadline = 0;    // ms
    std::int64_t _slice_end = 0;   // µs
    std::atomic<bool> _stopped{false};
    std::atomic<bool> _abort{false};
    bool _coop = false;
    bool _advanced = false;
    int _quiescence_plies = 0;
    int _level = EASY;
    int _max_depth = 1;
    std::mt19937 _rng;
    Clock _clock;

    // The call in progress.
    std::vector<chess::Move> _root_moves;
    std::vector<std::uint32_t> _root_codes;
    std::vector<int> _root_offsets;
    std::optional<chess::Move> _result;
    Metrics _metrics;
    bool _done = true;

    // The cooperative call's own stack and the two contexts it switches between.
    struct Fiber;
    std::unique_ptr<Fiber> _fiber;
};

}  // namespace search
