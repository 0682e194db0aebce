/*
 * Picks a chess move by iterative deepening over a negamax alpha-beta search, with a transposition
 * table and a quiescence search at the leaves. _prepare resets the state of a call and settles the
 * calls that need no search; _search_root then deepens until the depth limit, the deadline, an
 * abort or a mate score, and _finish fills in the counters. choose runs this straight through,
 * while begin and step run it on a separate stack that _tick leaves when a time slice is used up.
 * Once _stopped is set, returned scores mean nothing, and callers drop them after taking their
 * move back.
 */
#include "search/search.h"

#include <ucontext.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <numeric>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above, while Clang answers through __has_feature. That test is
// nested because a preprocessor without __has_feature could not parse the call.
#define VELDOR_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDOR_FIBER_ASAN 1
#endif
#endif
#if defined(VELDOR_FIBER_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

#include "search/board_codes.h"

namespace search {

namespace {

// What a stored score says about the true one: equal to it, at most it (LOWER), or at least it
// (UPPER).
constexpr int BOUND_EXACT = 0;
constexpr int BOUND_LOWER = 1;
constexpr int BOUND_UPPER = 2;

// Microseconds: a cooperative slice lasts about 10 ms. Slices are measured in microseconds, the
// deadline in milliseconds.
constexpr std::int64_t SLICE_US = 10000;

// Lower-cases ASCII and the Latin-1 capitals of two-byte UTF-8 (Á É Í ...).
std::string lower_utf8(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            const auto d = static_cast<unsigned char>(out[i + 1]);
            // Á is C3 81 and becomes C3 A1. C3 97 is the multiplication sign, which has no lower
            // case. The length never changes, so editing in place works.
            if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return out;
}

// An unknown id falls back to EASY, so the result is usable as an index without a check.
int level_index(std::string_view id)
{
    for (std::size_t i = 0; i < Search::LEVELS.size(); ++i) {
        if (Search::LEVELS[i] == id) return static_cast<int>(i);
    }
    return Search::EASY;
}

// Stack switching for the cooperative call. Under AddressSanitizer every switch is announced,
// so the sanitizer follows the search onto its own stack and back.
void fiber_start_switch([[maybe_unused]] void** fake_stack, [[maybe_unused]] const void* bottom,
                        [[maybe_unused]] std::size_t size)
{
#if defined(VELDOR_FIBER_ASAN)
    __sanitizer_start_switch_fiber(fake_stack, bottom, size);
#endif
}

void fiber_finish_switch([[maybe_unused]] void* fake_stack, [[maybe_unused]] const void** bottom,
                         [[maybe_unused]] std::size_t* size)
{
#if defined(VELDOR_FIBER_ASAN)
    __sanitizer_finish_switch_fiber(fake_stack, bottom, size);
#endif
}

#if defined(VELDOR_FIBER_ASAN)
// Instrumented frames are much larger, so the recursion needs a deeper stack under the sanitizer:
// 16 MiB instead of 2 MiB.
constexpr std::size_t FIBER_STACK_BYTES = 16u << 20;
#else
constexpr std::size_t FIBER_STACK_BYTES = 2u << 20;
#endif

// Brings the highest remaining score to `picked`, the earliest on ties. It shifts rather than
// swaps so that ties keep their generation order.
inline void pick_best(std::uint32_t* moves, int* scores, int picked, int n)
{
    // One selection step per move tried, rather than a full sort, because a cut-off often leaves
    // the rest of the list unused. Scores 5, 9, 9 become 9, 5, 9: the first 9 wins and the 5 moves
    // down one place.
    int top = picked;
    for (int j = picked + 1; j < n; ++j) {
        if (scores[j] > scores[top]) top = j;
    }
    if (top == picked) return;
    const std::uint32_t m = moves[top];
    const int s = scores[top];
    std::memmove(moves + picked + 1, moves + picked, sizeof(std::uint32_t) * (top - picked));
    std::memmove(scores + picked + 1, scores + picked, sizeof(int) * (top - picked));
    moves[picked] = m;
    scores[picked] = s;
}

}  // namespace

// The two sides of a cooperative call: caller is where step waits, context is where the search
// waits. The stack must outlive any suspended search. The remaining fields serve only the
// sanitizer's announcements.
struct Search::Fiber {
    ucontext_t caller{};
    ucontext_t context{};
    std::unique_ptr<char[]> stack;
    void* caller_fake_stack = nullptr;
    void* fiber_fake_stack = nullptr;
    const void* caller_bottom = nullptr;
    std::size_t caller_size = 0;
};

// ---------------------------------------------------------------------------------------------
// Levels

int Search::piece_value(char kind)
{
    // The king and any letter other than the six capitals give 0.
    return VALUE[kind_from_letter(kind)];
}

// Accepts English names and the Spanish or Portuguese ones, with or without accents and in either
// case; anything else becomes easy.
std::string Search::normalize_difficulty(std::string_view level)
{
    const std::string s = lower_utf8(level);
    if (s == "easy" || s == "facil" || s == "fácil") return "easy";
    if (s == "medium" || s == "medio" || s == "médio") return "medium";
    if (s == "hard" || s == "dificil" || s == "difícil") return "hard";
    if (s == "expert" || s == "especialista") return "expert";
    return "easy";
}

Search::Profile Search::profile(std::string_view level)
{
    // Relies on PROFILES and LEVELS listing the levels in the same order.
    return PROFILES[static_cast<std::size_t>(level_index(normalize_difficulty(level)))];
}

std::string Search::difficulty_label(std::string_view level)
{
    return std::string(profile(level).label);
}

// ---------------------------------------------------------------------------------------------
// Construction

Search::Search(std::int64_t seed)
{
    fill_zobrist_once();
    if (seed >= 0) {
        // Only the low 32 bits count, so seeds 1 and 2^32 + 1 start the same sequence. A negative
        // seed asks for a random one.
        _rng.seed(static_cast<std::uint32_t>(seed));
    } else {
        std::random_device device;
        _rng.seed(device());
    }
    // Left uninitialised on purpose: the history is zeroed by _prepare on each call, and a node
    // fills its moves and scores before reading them.
    _move_buf = std::make_unique_for_overwrite<std::uint32_t[]>(UNDO_SLOTS * MAX_MOVES);
    _score_buf = std::make_unique_for_overwrite<int[]>(UNDO_SLOTS * MAX_MOVES);
    _history = std::make_unique_for_overwrite<int[]>(2 * 128 * 128);
    // Zeroed: the zero key is the board without pawns, whose terms are zero.
    _pawn_cache = std::make_unique<PawnEntry[]>(PAWN_CACHE);
}

Search::~Search()
{
    // A suspended cooperative call unwinds on its own stack before that stack goes away.
    if (!_done && _fiber && _coop) {
        abort();
        while (!step()) {
        }
    }
}

void Search::abort()
{
    // _abort goes first. _prepare clears _stopped and then reads _abort, so an abort landing in
    // between is seen either through _abort or through this later store to _stopped.
    _abort.store(true);
    _stopped.store(true);
}

void Search::rearm(std::int64_t seed)
{
    // Ignored while a call is pending. Otherwise it lifts an abort, which would stop every later
    // search at once. A negative seed leaves the generator where it is.
    if (!_done) return;
    _abort.store(false);
    _stopped.store(false);
    if (seed >= 0) _rng.seed(static_cast<std::uint32_t>(seed));
}

// ---------------------------------------------------------------------------------------------
// Search

std::int64_t Search::_now_us() const
{
    if (_clock) return _clock();
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
// Ranks moves in bands: table move, captures, promotions, killers, then history. Pawn takes queen
// scores 1000000 + 9000 - 10 = 1008990 and queen takes pawn 1000000 + 1000 - 90 = 1000910, so the
// larger victim comes first and the cheaper attacker breaks ties. It must run before the move is
// made, since it reads both squares.
int Search::_order(std::uint32_t move, std::uint32_t tt_move, int ply) const
{
    if (move == tt_move) return 10000000;
    const int from = from_of(move);
    const int to = to_of(move);
    const int promo = promo_of(move);
    int score = 0;
    bool tactical = false;
    // En passant lands on an empty square, so the captured pawn has to be counted by hand.
    if (flag_of(move) == F_EP) {
        score += 1000000 + 10 * VALUE[PAWN] - VALUE[kind_of(_b[from])] / 10;
        tactical = true;
    } else if (_b[to] != 0) {
        score += 1000000 + 10 * VALUE[kind_of(_b[to])] - VALUE[kind_of(_b[from])] / 10;
        tactical = true;
    }
    if (promo) {
        score += 900000 + VALUE[promo];
        tactical = true;
    }
    if (tactical) return score;
    if (ply < KILLER_PLIES) {
        const std::size_t k = static_cast<std::size_t>(ply) * 2;
        if (move == _killers[k] || move == _killers[k + 1]) return 800000;
    }
    return _history[static_cast<std::size_t>(_side * 16384 + from * 128 + to)];
}

void Search::_tick()
{
    // Reads the clock at one node in 128 to keep its cost low. The caller must have counted the
    // node already.
    if ((_nodes & 127) != 0) return;
    const std::int64_t now = _now_us();
    if (now / 1000 >= _deadline) _stopped.store(true, std::memory_order_relaxed);
    // Suspends the whole recursion where it stands; the next step returns here. A plain choose
    // never yields, since it has no other stack to leave.
    if (_coop && now > _slice_end) _yield();
}

// Returns the score from the side to move's view, so each level negates its child's score and
// swaps the window. The result may lie outside alpha..beta, and it is a meaningless 0 once
// _stopped is set.
int Search::_negamax(int depth, int alpha, int beta, int ply, bool allow_null)
{
    ++_nodes;
    _tick();
    if (_stopped.load(std::memory_order_relaxed)) return 0;

    // Comes before the table probe because the hash keys cover pieces, side, castling and en
    // passant, not the move count or earlier positions.
    if (_halfmove >= 100 || _is_repetition() || _insufficient()) return 0;

    const bool in_check = _in_check();
    // A check extends the line by one, so a position in check never drops straight into
    // quiescence, where quiet escapes are not tried. MAX_PLY bounds such extensions.
    if (in_check) ++depth;
    if (depth <= 0) return _quiesce(alpha, beta, ply, _quiescence_plies);
    if (ply >= MAX_PLY) return _evaluate();

    std::uint32_t tt_move = 0;
    if (const TranspositionTable::Slot* e = _tt.probe(_hash)) {
        ++_tt_hits;
        tt_move = e->move;
        // A shallower entry still supplies its move for ordering; only its score is unusable.
        if (e->depth >= depth) {
            int score = e->score;
            // Mate scores are stored as distance from the node and turned back into distance from
            // the root. MATE_SCORE - 5 found at ply 4 is stored as MATE_SCORE - 1, and read at ply
            // 2 it becomes MATE_SCORE - 3.
            if (score > MATE_BOUND)
                score -= ply;
            else if (score < -MATE_BOUND)
                score += ply;
            if (e->bound == BOUND_EXACT || (e->bound == BOUND_LOWER && score >= beta) ||
                (e->bound == BOUND_UPPER && score <= alpha)) {
                ++_tt_cutoffs;
                return score;
            }
        }
    }

    // Null move: if passing still holds beta at reduced depth, a real move should too. That fails
    // in zugzwang, hence the _has_pieces condition, and passing is impossible in check. allow_null
    // prevents two passes in a row.
    if (_advanced && allow_null && !in_check && depth >= 3 && beta < MATE_BOUND &&
        _has_pieces(_side) && _evaluate() >= beta) {
        _make_null();
        const int score = -_negamax(depth - 3, -beta, -beta + 1, ply + 1, false);
        _unmake_null();
        if (_stopped.load(std::memory_order_relaxed)) return 0;
        // Returns beta rather than the score, because a mate found after a pass is not proven for
        // real play.
        if (score >= beta) return beta;
    }

    std::uint32_t* moves = _moves_at(_sp);
    int* scores = _scores_at(_sp);
    const int n = _gen(GEN_ALL, moves);
    for (int i = 0; i < n; ++i) scores[i] = _order(moves[i], tt_move, ply);

    const int alpha_start = alpha;
    int best = -SCORE_INFINITY;
    std::uint32_t best_move = 0;
    int legal = 0;
    for (int picked = 0; picked < n; ++picked) {
        pick_best(moves, scores, picked, n);
        const std::uint32_t move = moves[picked];
        const int order = scores[picked];

        // A refused move needs no _unmake and does not count as legal.
        if (!_make(move)) continue;
        ++legal;
        const bool quiet = order < 800000;
        int score;
        if (legal == 1) {
            score = -_negamax(depth - 1, -beta, -alpha, ply + 1, true);
        } else {
            // Late quiet moves are searched one ply shallower. The second _in_check runs after the
            // move is made, so it asks whether the move gives check.
            const int r =
                (_advanced && quiet && depth >= 3 && legal >= 5 && !in_check && !_in_check()) ? 1
                                                                                              : 0;
            score = -_negamax(depth - 1 - r, -alpha - 1, -alpha, ply + 1, true);
            // The null window only tells whether the move beats alpha. A reduced search that does
            // so must be confirmed at full depth, while an unreduced score at or above beta is
            // already a cut-off.
            if (!_stopped.load(std::memory_order_relaxed) && score > alpha &&
                (r == 1 || score < beta)) {
                score = -_negamax(depth - 1, -beta, -alpha, ply + 1, true);
            }
        }
        _unmake();
        if (_stopped.load(std::memory_order_relaxed)) return 0;

        if (score > best) {
            best = score;
            best_move = move;
        }
        if (score > alpha) alpha = score;
        if (alpha >= beta) {
            // Killers score exactly 800000, so like captures and the table move they are neither
            // reduced nor recorded again here.
            if (quiet) {
                if (ply < KILLER_PLIES) {
                    const std::size_t k = static_cast<std::size_t>(ply) * 2;
                    if (_killers[k] != move) {
                        _killers[k + 1] = _killers[k];
                        _killers[k] = move;
                    }
                }
                int& h = _history[static_cast<std::size_t>(_side * 16384 + from_of(move) * 128 +
                                                           to_of(move))];
                // The cap keeps history below the killer band at 800000. Deeper cut-offs weigh
                // more: depth 5 adds 25, depth 2 only 4. _side is the mover again because _unmake
                // has run.
                h = std::min(h + depth * depth, 700000);
            }
            break;
        }
    }

    // Adding ply makes a later mate less bad for the loser, so the winner prefers the shorter one.
    // Without check it is stalemate, a draw.
    if (legal == 0) return in_check ? -MATE_SCORE + ply : 0;

    // Compares with the original alpha, since alpha itself has risen during the loop.
    const int bound = best <= alpha_start ? BOUND_UPPER : best >= beta ? BOUND_LOWER : BOUND_EXACT;
    int stored = best;
    if (stored > MATE_BOUND)
        stored += ply;
    else if (stored < -MATE_BOUND)
        stored -= ply;
    _tt.store(_hash, depth, bound, stored, best_move);
    return best;
}

int Search::_quiesce(int alpha, int beta, int ply, int remaining)
{
    ++_nodes;
    _tick();
    if (_stopped.load(std::memory_order_relaxed)) return 0;

    const int stand_pat = _evaluate();
    // The side to move may decline every capture, so the static score is a floor. remaining caps
    // the length of a capture chain.
    if (stand_pat >= beta || remaining <= 0) return stand_pat;
    if (stand_pat > alpha) alpha = stand_pat;

    std::uint32_t* moves = _moves_at(_sp);
    int* scores = _scores_at(_sp);
    const int n = _gen(GEN_CAPTURES, moves);
    for (int i = 0; i < n; ++i) scores[i] = _order(moves[i], 0, ply);

    int best = stand_pat;
    for (int picked = 0; picked < n; ++picked) {
        pick_best(moves, scores, picked, n);
        const std::uint32_t move = moves[picked];

        int gain = VALUE[kind_of(_b[static_cast<std::size_t>(to_of(move))])];
        if (promo_of(move)) gain += 800;
        if (flag_of(move) == F_EP) gain += 100;
        // Skips captures that cannot reach alpha even with 200 to spare. At stand_pat -500 and
        // alpha 0, winning a pawn gives -200 and is skipped, while a knight gives 20 and is tried.
        // A queen promotion gains 800, the queen less the pawn.
        if (stand_pat + gain + 200 < alpha) continue;

        if (!_make(move)) continue;
        const int score = -_quiesce(-beta, -alpha, ply + 1, remaining - 1);
        _unmake();
        if (_stopped.load(std::memory_order_relaxed)) return 0;

        if (score > best) best = score;
        if (score > alpha) alpha = score;
        if (alpha >= beta) break;
    }
    return best;
}

// Returns true only when a search must follow. On false, _result is already final: a random move
// for EASY, otherwise empty. Negative limits mean the level's own.
bool Search::_prepare(const chess::Rules& position, std::string_view difficulty, int budget_ms,
                      int max_depth)
{
    const std::string level = normalize_difficulty(difficulty);
    _level = level_index(level);
    const Profile& prof = PROFILES[static_cast<std::size_t>(_level)];
    if (budget_ms < 0) budget_ms = prof.budget_ms;
    if (max_depth < 0) max_depth = prof.max_depth;
    _max_depth = max_depth;

    const std::int64_t now = _now_us();
    _started_at = now / 1000;
    _deadline = _started_at + std::max(1, budget_ms);
    _slice_end = now + SLICE_US;

    _nodes = 0;
    _tt_hits = 0;
    _tt_cutoffs = 0;
    // Cleared before `_abort` is read, so an abort arriving from another thread meanwhile is
    // never overwritten.
    _stopped.store(false);
    if (_abort.load()) _stopped.store(true);
    _advanced = _level == HARD || _level == EXPERT;
    _quiescence_plies = prof.quiescence;

    _tt.clear();
    _killers.fill(0);
    std::fill(_history.get(), _history.get() + 2 * 128 * 128, 0);
    _metrics = Metrics{};
    _metrics.call = ++_calls;
    _metrics.difficulty = level;
    _metrics.budget_ms = budget_ms;
    _metrics.max_depth = max_depth;
    _metrics.advanced = _advanced;
    _metrics.quiescence_plies = _quiescence_plies;
    _result.reset();
    _root_moves.clear();

    // Works from a copy, so the caller's position is free to change between cooperative steps.
    const chess::Rules copy = position.copy_position();
    // The search board needs exactly one king a side; anything else is refused here.
    const std::string problem = _board_problem(copy);
    if (!problem.empty()) {
        _metrics.outcome = problem;
        return false;
    }
    const std::string outcome = copy.outcome();
    if (!outcome.empty()) {
        _metrics.outcome = outcome;
        return false;
    }
    _root_moves = copy.legal_moves();
    if (_root_moves.empty()) return false;
    if (_level == EASY) {
        _result = _root_moves[_rng() % _root_moves.size()];
        return false;
    }
    if (!_load(copy)) {
        _metrics.outcome = "invalid_position";
        return false;
    }
    return true;
}

void Search::_search_root()
{
    // _root_moves, _root_codes and _root_offsets are parallel: index i is the same move in all
    // three, so any reordering must be applied to each.
    const std::size_t n = _root_moves.size();
    _root_codes.assign(n, 0);
    _root_offsets.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) _root_codes[i] = _from_rules(_root_moves[i]);
    if (_level == MEDIUM) {
        // A handicap from -12 to 12 per move, drawn once per call so that every depth compares the
        // moves under the same offsets.
        for (std::size_t i = 0; i < n; ++i) _root_offsets[i] = static_cast<int>(_rng() % 25) - 12;
    }

    // Root ordering: captures and promotions first, stable otherwise.
    {
        std::vector<int> order_score(n);
        for (std::size_t i = 0; i < n; ++i) order_score[i] = _order(_root_codes[i], 0, 0);
        std::vector<std::size_t> idx(n);
        std::iota(idx.begin(), idx.end(), 0);
        std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
            return order_score[a] > order_score[b];
        });
        std::vector<chess::Move> moves(n);
        std::vector<std::uint32_t> codes(n);
        std::vector<int> offsets(n);
        for (std::size_t i = 0; i < n; ++i) {
            moves[i] = _root_moves[idx[i]];
            codes[i] = _root_codes[idx[i]];
            offsets[i] = _root_offsets[idx[i]];
        }
        _root_moves = std::move(moves);
        _root_codes = std::move(codes);
        _root_offsets = std::move(offsets);
    }

    std::size_t best = 0;
    int best_score = -SCORE_INFINITY;
    int completed = 0;
    const int last_depth = std::max(1, _max_depth);
    for (int depth = 1; depth <= last_depth; ++depth) {
        if (_stopped.load(std::memory_order_relaxed)) break;
        // Shallow iterations may finish before _tick reaches a clock check, so the deadline is
        // also tested here.
        if (_now_us() / 1000 >= _deadline) {
            _stopped.store(true, std::memory_order_relaxed);
            break;
        }
        int alpha = -SCORE_INFINITY;
        const int beta = SCORE_INFINITY;
        int iter_best = -1;
        int iter_score = -SCORE_INFINITY;
        bool first = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (_stopped.load(std::memory_order_relaxed)) break;
            if (!_make(_root_codes[i])) continue;
            int score;
            if (first) {
                score = -_negamax(depth - 1, -beta, -alpha, 1, true);
            } else {
                score = -_negamax(depth - 1, -alpha - 1, -alpha, 1, true);
                if (score > alpha && !_stopped.load(std::memory_order_relaxed)) {
                    score = -_negamax(depth - 1, -beta, -alpha, 1, true);
                }
            }
            _unmake();
            if (_stopped.load(std::memory_order_relaxed)) break;
            first = false;
            score += _root_offsets[i];
            if (score > iter_score) {
                iter_score = score;
                iter_best = static_cast<int>(i);
            }
            if (score > alpha) alpha = score;
        }

        if (_stopped.load(std::memory_order_relaxed)) {
            // A cut-short iteration counts only when it found something better than the
            // previous best, which it searched first.
            if (iter_best > 0 && iter_score > best_score && completed >= 1) {
                best = static_cast<std::size_t>(iter_best);
                best_score = iter_score;
            }
            break;
        }
        if (iter_best < 0) break;
        best_score = iter_score;
        completed = depth;
        const auto b = static_cast<std::ptrdiff_t>(iter_best);
        // Moves the best move to the front and keeps the others in order: with index 2 best, a b c
        // d becomes c a b d. The next depth then searches it first with the full window.
        std::rotate(_root_moves.begin(), _root_moves.begin() + b, _root_moves.begin() + b + 1);
        std::rotate(_root_codes.begin(), _root_codes.begin() + b, _root_codes.begin() + b + 1);
        std::rotate(_root_offsets.begin(), _root_offsets.begin() + b,
                    _root_offsets.begin() + b + 1);
        best = 0;
        // A mate score for either side ends the deepening early.
        if (std::abs(best_score) >= MATE_BOUND) break;
    }

    _metrics.depth = completed;
    // Without a completed depth there is no score to report.
    _metrics.score = completed > 0 ? best_score : 0;
    _metrics.timed_out = _stopped.load(std::memory_order_relaxed);
    // Even when stopped before depth 1 completes, index 0 gives a legal move, the first in capture
    // order.
    _result = _root_moves[best];
}

void Search::_finish()
{
    _metrics.nodes = _nodes;
    _metrics.tt_hits = _tt_hits;
    _metrics.tt_cutoffs = _tt_cutoffs;
    _metrics.tt_entries = _tt.size();
    _metrics.elapsed_ms = _now_us() / 1000 - _started_at;
}

std::optional<chess::Move> Search::choose(const chess::Rules& position, std::string_view difficulty,
                                          int budget_ms, int max_depth)
{
    _coop = false;
    _done = false;
    if (_prepare(position, difficulty, budget_ms, max_depth)) _search_root();
    _finish();
    _done = true;
    return _result;
}

// ---------------------------------------------------------------------------------------------
// Cooperative slices

void Search::begin(const chess::Rules& position, std::string_view difficulty, int budget_ms,
                   int max_depth)
{
    if (!_done) return;  // one call at a time
    _coop = true;
    _done = false;
    // Preparation runs on the caller's stack and the budget starts here, so time spent between
    // steps counts against it. The search itself waits for the first step.
    if (!_prepare(position, difficulty, budget_ms, max_depth)) {
        _finish();
        _done = true;
        return;
    }
    // The stack is allocated once and reused, while the context is rebuilt for every call because
    // the previous one ended inside _fiber_main.
    if (!_fiber) {
        _fiber = std::make_unique<Fiber>();
        _fiber->stack = std::make_unique<char[]>(FIBER_STACK_BYTES);
    }
    Fiber& f = *_fiber;
    getcontext(&f.context);
    f.context.uc_stack.ss_sp = f.stack.get();
    f.context.uc_stack.ss_size = FIBER_STACK_BYTES;
    // With no successor context, returning from _fiber_main would end the thread, so it must leave
    // through setcontext.
    f.context.uc_link = nullptr;
    // makecontext passes int-sized arguments, so the pointer travels in two halves: 0x7f1234567890
    // becomes 0x7f12 and 0x34567890.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&f.context, reinterpret_cast<void (*)()>(&Search::_fiber_main), 2,
                static_cast<unsigned>(self >> 32), static_cast<unsigned>(self & 0xffffffffu));
}

bool Search::step()
{
    if (_done) return true;
    // Renewed before entering, or the search would yield again at its first clock check.
    _slice_end = _now_us() + SLICE_US;
    _enter_fiber();
    return _done;
}

void Search::_enter_fiber()
{
    Fiber& f = *_fiber;
    fiber_start_switch(&f.caller_fake_stack, f.stack.get(), FIBER_STACK_BYTES);
    // Returns when the search yields or finishes; step tells the two apart by _done.
    swapcontext(&f.caller, &f.context);
    fiber_finish_switch(f.caller_fake_stack, nullptr, nullptr);
}

void Search::_fiber_main(unsigned hi, unsigned lo)
{
    auto* self = reinterpret_cast<Search*>((static_cast<std::uintptr_t>(hi) << 32) | lo);
    Fiber& f = *self->_fiber;
    // Records the bounds of the stack that step was called on, which the switches back have to
    // announce.
    fiber_finish_switch(nullptr, &f.caller_bottom, &f.caller_size);
    self->_search_root();
    self->_finish();
    // Set before leaving, because step reads it as soon as control returns.
    self->_done = true;
    // This stack is finished: no fake stack to keep.
    fiber_start_switch(nullptr, f.caller_bottom, f.caller_size);
    setcontext(&f.caller);
}

void Search::_yield()
{
    Fiber& f = *_fiber;
    fiber_start_switch(&f.fiber_fake_stack, f.caller_bottom, f.caller_size);
    // Saves the search in the middle of its recursion and resumes step. The caller's bounds are
    // read again afterwards, as the next step may come from another stack.
    swapcontext(&f.context, &f.caller);
    fiber_finish_switch(f.fiber_fake_stack, &f.caller_bottom, &f.caller_size);
}

}  // namespace search
