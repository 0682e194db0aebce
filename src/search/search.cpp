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
#define VELDOR_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDOR_FIBER_ASAN 1
#endif
#endif
#if defined(VELDOR_FIBER_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace search {

namespace {

// Piece integers: kind in the low three bits, BLACK added for a black piece.
constexpr int PAWN = 1;
constexpr int KNIGHT = 2;
constexpr int BISHOP = 3;
constexpr int ROOK = 4;
constexpr int QUEEN = 5;
constexpr int KING = 6;
constexpr int BLACK = 8;

// Move code flags (bits 20-23).
constexpr std::uint32_t F_DOUBLE = 1;
constexpr std::uint32_t F_EP = 2;
constexpr std::uint32_t F_CASTLE = 3;

constexpr int VALUE[8] = {0, 100, 320, 330, 500, 900, 0, 0};

constexpr int KNIGHT_STEPS[8] = {33, 31, 18, 14, -33, -31, -18, -14};
constexpr int KING_STEPS[8] = {1, -1, 16, -16, 15, 17, -15, -17};
constexpr int BISHOP_STEPS[4] = {15, 17, -15, -17};
constexpr int ROOK_STEPS[4] = {1, -1, 16, -16};

constexpr int BOUND_EXACT = 0;
constexpr int BOUND_LOWER = 1;
constexpr int BOUND_UPPER = 2;

constexpr int PASSED_BONUS[6] = {0, 10, 18, 30, 50, 80};
constexpr std::int64_t SLICE_US = 10000;

// Piece-square tables, seen from White, row 0 = rank 8.
constexpr int PAWN_TABLE[64] = {0,  0,  0,   0,   0,   0,   0,  0,   //
                                50, 50, 50,  50,  50,  50,  50, 50,  //
                                10, 10, 20,  30,  30,  20,  10, 10,  //
                                5,  5,  10,  25,  25,  10,  5,  5,   //
                                0,  0,  0,   20,  20,  0,   0,  0,   //
                                5,  -5, -10, 0,   0,   -10, -5, 5,   //
                                5,  10, 10,  -20, -20, 10,  10, 5,   //
                                0,  0,  0,   0,   0,   0,   0,  0};
constexpr int KNIGHT_TABLE[64] = {-50, -40, -30, -30, -30, -30, -40, -50,  //
                                  -40, -20, 0,   0,   0,   0,   -20, -40,  //
                                  -30, 0,   10,  15,  15,  10,  0,   -30,  //
                                  -30, 5,   15,  20,  20,  15,  5,   -30,  //
                                  -30, 0,   15,  20,  20,  15,  0,   -30,  //
                                  -30, 5,   10,  15,  15,  10,  5,   -30,  //
                                  -40, -20, 0,   5,   5,   0,   -20, -40,  //
                                  -50, -40, -30, -30, -30, -30, -40, -50};
constexpr int BISHOP_TABLE[64] = {-20, -10, -10, -10, -10, -10, -10, -20,  //
                                  -10, 0,   0,   0,   0,   0,   0,   -10,  //
                                  -10, 0,   5,   10,  10,  5,   0,   -10,  //
                                  -10, 5,   5,   10,  10,  5,   5,   -10,  //
                                  -10, 0,   10,  10,  10,  10,  0,   -10,  //
                                  -10, 10,  10,  10,  10,  10,  10,  -10,  //
                                  -10, 5,   0,   0,   0,   0,   5,   -10,  //
                                  -20, -10, -10, -10, -10, -10, -10, -20};
constexpr int ROOK_TABLE[64] = {0,  0,  0,  0,  0,  0,  0,  0,   //
                                5,  10, 10, 10, 10, 10, 10, 5,   //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                -5, 0,  0,  0,  0,  0,  0,  -5,  //
                                0,  0,  0,  5,  5,  0,  0,  0};
constexpr int QUEEN_TABLE[64] = {-20, -10, -10, -5, -5, -10, -10, -20,  //
                                 -10, 0,   0,   0,  0,  0,   0,   -10,  //
                                 -10, 0,   5,   5,  5,  5,   0,   -10,  //
                                 -5,  0,   5,   5,  5,  5,   0,   -5,   //
                                 0,   0,   5,   5,  5,  5,   0,   -5,   //
                                 -10, 5,   5,   5,  5,  5,   0,   -10,  //
                                 -10, 0,   5,   0,  0,  0,   0,   -10,  //
                                 -20, -10, -10, -5, -5, -10, -10, -20};
constexpr int KING_MG_TABLE[64] = {-30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -30, -40, -40, -50, -50, -40, -40, -30,  //
                                   -20, -30, -30, -40, -40, -30, -30, -20,  //
                                   -10, -20, -20, -20, -20, -20, -20, -10,  //
                                   20,  20,  0,   0,   0,   0,   20,  20,   //
                                   20,  30,  10,  0,   0,   10,  30,  20};
constexpr int KING_EG_TABLE[64] = {-50, -40, -30, -20, -20, -30, -40, -50,  //
                                   -30, -20, -10, 0,   0,   -10, -20, -30,  //
                                   -30, -10, 20,  30,  30,  20,  -10, -30,  //
                                   -30, -10, 30,  40,  40,  30,  -10, -30,  //
                                   -30, -10, 30,  40,  40,  30,  -10, -30,  //
                                   -30, -10, 20,  30,  30,  20,  -10, -30,  //
                                   -30, -30, 0,   0,   0,   0,   -30, -30,  //
                                   -50, -30, -30, -30, -30, -30, -30, -50};

// Castling rights kept by a move touching each index.
constexpr std::array<int, 128> make_castle_mask()
{
    std::array<int, 128> mask{};
    for (int& m : mask) m = 15;
    mask[119] = 15 & ~1;        // h1
    mask[112] = 15 & ~2;        // a1
    mask[116] = 15 & ~(1 | 2);  // e1
    mask[7] = 15 & ~4;          // h8
    mask[0] = 15 & ~8;          // a8
    mask[4] = 15 & ~(4 | 8);    // e8
    return mask;
}
constexpr std::array<int, 128> CASTLE_MASK = make_castle_mask();

// For a difference between two indices (+119), the queen step that joins them, or 0.
constexpr std::array<int, 240> make_lines()
{
    std::array<int, 240> lines{};
    for (int step : KING_STEPS) {
        for (int from = 0; from < 128; ++from) {
            if (from & 0x88) continue;
            for (int to = from + step; !(to & 0x88) && to >= 0 && to < 128; to += step) {
                lines[static_cast<std::size_t>(to - from + 119)] = step;
            }
        }
    }
    return lines;
}
constexpr std::array<int, 240> LINES = make_lines();

// Zobrist keys, shared by every search object and filled once.
struct Keys {
    std::uint64_t piece[16 * 128];
    std::uint64_t side;
    std::uint64_t castle[16];
    std::uint64_t ep[8];
};
Keys ZOBRIST;
std::once_flag ZOBRIST_ONCE;

void fill_zobrist()
{
    std::mt19937 gen(20260930u);
    auto next = [&gen] {
        const std::uint64_t r1 = gen();
        const std::uint64_t r2 = gen();
        const std::uint64_t r3 = gen();
        return (r1 << 32) ^ r2 ^ (r3 << 16);
    };
    for (auto& k : ZOBRIST.piece) k = next();
    ZOBRIST.side = next();
    for (auto& k : ZOBRIST.castle) k = next();
    for (auto& k : ZOBRIST.ep) k = next();
}

inline bool off_board(int index)
{
    return (index & 0x88) != 0;
}
inline int colour_of(int piece)
{
    return piece >> 3;
}
inline int kind_of(int piece)
{
    return piece & 7;
}
inline int from_of(std::uint32_t m)
{
    return static_cast<int>(m & 0xff);
}
inline int to_of(std::uint32_t m)
{
    return static_cast<int>((m >> 8) & 0xff);
}
inline int promo_of(std::uint32_t m)
{
    return static_cast<int>((m >> 16) & 0xf);
}
inline std::uint32_t flag_of(std::uint32_t m)
{
    return (m >> 20) & 0xf;
}
inline std::uint32_t encode(int from, int to, int promo = 0, std::uint32_t flag = 0)
{
    return static_cast<std::uint32_t>(from) | (static_cast<std::uint32_t>(to) << 8) |
           (static_cast<std::uint32_t>(promo) << 16) | (flag << 20);
}
inline std::uint64_t piece_key(int piece, int index)
{
    return ZOBRIST.piece[piece * 128 + index];
}

int kind_from_letter(char c)
{
    switch (c) {
        case 'P':
            return PAWN;
        case 'N':
            return KNIGHT;
        case 'B':
            return BISHOP;
        case 'R':
            return ROOK;
        case 'Q':
            return QUEEN;
        case 'K':
            return KING;
        default:
            return 0;
    }
}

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
            if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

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
constexpr std::size_t FIBER_STACK_BYTES = 16u << 20;
#else
constexpr std::size_t FIBER_STACK_BYTES = 2u << 20;
#endif

// Brings the highest remaining score to `picked`, the earliest on ties. It shifts rather than
// swaps so that ties keep their generation order.
inline void pick_best(std::uint32_t* moves, int* scores, int picked, int n)
{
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

struct Search::Fiber {
    ucontext_t caller{};
    ucontext_t context{};
    std::unique_ptr<char[]> stack;
    void* caller_fake_stack = nullptr;
    void* fiber_fake_stack = nullptr;
    const void* caller_bottom = nullptr;
    std::size_t caller_size = 0;
};

void Search::TtFree::operator()(TtSlot* p) const
{
    std::free(p);
}

// ---------------------------------------------------------------------------------------------
// Levels

int Search::piece_value(char kind)
{
    return VALUE[kind_from_letter(kind)];
}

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
    std::call_once(ZOBRIST_ONCE, fill_zobrist);
    if (seed >= 0) {
        _rng.seed(static_cast<std::uint32_t>(seed));
    } else {
        std::random_device device;
        _rng.seed(device());
    }
    _move_buf = std::make_unique_for_overwrite<std::uint32_t[]>(UNDO_SLOTS * MAX_MOVES);
    _score_buf = std::make_unique_for_overwrite<int[]>(UNDO_SLOTS * MAX_MOVES);
    _history = std::make_unique_for_overwrite<int[]>(2 * 128 * 128);
    // calloc hands out zero pages lazily: a fresh object that never searches deep stays cheap.
    _tt.reset(static_cast<TtSlot*>(std::calloc(TT_CAPACITY, sizeof(TtSlot))));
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
    _abort.store(true);
    _stopped.store(true);
}

// ---------------------------------------------------------------------------------------------
// Board

std::string Search::_board_problem(const chess::Rules& position)
{
    int kings[2] = {0, 0};
    int pieces[2] = {0, 0};
    position.board.for_each([&](chess::Cell, chess::Piece p) {
        const int c = p.color == chess::BLACK ? 1 : 0;
        ++pieces[c];
        if (p.kind == 'K') ++kings[c];
    });
    if (kings[0] == 0 || kings[1] == 0) return "no_king";
    // The per-node move lists are sized for at most 16 pieces a side.
    if (kings[0] > 1 || kings[1] > 1 || pieces[0] > 16 || pieces[1] > 16) {
        return "invalid_position";
    }
    return {};
}

bool Search::_load(const chess::Rules& position)
{
    if (!_board_problem(position).empty()) return false;
    _b.fill(0);
    _king_sq = {-1, -1};
    position.board.for_each([this](chess::Cell c, chess::Piece p) {
        const int kind = kind_from_letter(p.kind);
        if (kind == 0) return;
        const int piece = kind | (p.color == chess::BLACK ? BLACK : 0);
        const int index = c.y * 16 + c.x;
        _b[index] = piece;
        if (kind == KING) _king_sq[colour_of(piece)] = index;
    });
    _side = position.turn == chess::WHITE ? 0 : 1;
    _castle = 0;
    if (position.rights.find('K') != std::string::npos) _castle |= 1;
    if (position.rights.find('Q') != std::string::npos) _castle |= 2;
    if (position.rights.find('k') != std::string::npos) _castle |= 4;
    if (position.rights.find('q') != std::string::npos) _castle |= 8;
    _ep = chess::Rules::inside(position.ep) ? position.ep.y * 16 + position.ep.x : -1;
    // An en passant cell without the enemy pawn behind it (a hand-written position) would
    // make the capture lift the wrong piece; it is dropped, as the rules never use it either.
    if (_ep >= 0) {
        const int behind = _side == 0 ? _ep + 16 : _ep - 16;
        if (_b[static_cast<std::size_t>(_ep)] != 0 || off_board(behind) ||
            _b[static_cast<std::size_t>(behind)] != (PAWN | (_side == 0 ? BLACK : 0))) {
            _ep = -1;
        }
    }
    _halfmove = position.halfmove;
    _sp = 0;
    _check_cache[0] = -1;
    _hash = _fresh_hash();
    _game_hashes.clear();
    _game_hashes.reserve(position.repetitions.size());
    for (const auto& entry : position.repetitions) {
        const std::uint64_t h = _key_hash(entry.first);
        if (h != 0) _game_hashes.push_back(h);
    }
    std::sort(_game_hashes.begin(), _game_hashes.end());
    _game_hashes.erase(std::unique(_game_hashes.begin(), _game_hashes.end()), _game_hashes.end());
    return true;
}

bool Search::_ep_keyed(int ep, int side) const
{
    if (ep < 0) return false;
    const int row = side == 0 ? ep + 16 : ep - 16;
    const int pawn = PAWN | (side == 0 ? 0 : BLACK);
    const int left = row - 1;
    const int right = row + 1;
    return (!off_board(left) && _b[left] == pawn) || (!off_board(right) && _b[right] == pawn);
}

std::uint64_t Search::_fresh_hash() const
{
    std::uint64_t h = 0;
    for (int i = 0; i < 128; ++i) {
        if (!off_board(i) && _b[i]) h ^= piece_key(_b[i], i);
    }
    if (_side == 1) h ^= ZOBRIST.side;
    h ^= ZOBRIST.castle[_castle];
    if (_ep_keyed(_ep, _side)) h ^= ZOBRIST.ep[_ep & 7];
    return h;
}

// The key of an earlier game position, from its repetition-table text.
std::uint64_t Search::_key_hash(std::string_view key) const
{
    std::string_view fields[4];
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < 4) {
        const std::size_t bar = key.find('|', start);
        fields[count++] = key.substr(start, bar == std::string_view::npos ? key.npos : bar - start);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (count < 4) return 0;

    std::uint64_t h = 0;
    std::string_view cells = fields[0];
    for (int i = 0; i < 64; ++i) {
        const std::size_t comma = cells.find(',');
        const std::string_view code = cells.substr(0, comma);
        if (code.size() == 2) {
            const int kind = kind_from_letter(code[1]);
            if (kind != 0)
                h ^= piece_key(kind | (code[0] == 'b' ? BLACK : 0), (i / 8) * 16 + i % 8);
        }
        if (comma == std::string_view::npos) break;
        cells.remove_prefix(comma + 1);
    }
    if (fields[1] != "w") h ^= ZOBRIST.side;
    int castle = 0;
    for (char c : fields[2]) {
        if (c == 'K') castle |= 1;
        if (c == 'Q') castle |= 2;
        if (c == 'k') castle |= 4;
        if (c == 'q') castle |= 8;
    }
    h ^= ZOBRIST.castle[castle];
    std::string_view ep = fields[3];
    if (!ep.empty() && ep.front() == '(') ep.remove_prefix(1);
    if (!ep.empty() && ep.back() == ')') ep.remove_suffix(1);
    const std::string_view file_text = trim(ep.substr(0, ep.find(',')));
    int file = -1;
    const auto parsed =
        std::from_chars(file_text.data(), file_text.data() + file_text.size(), file);
    if (parsed.ec == std::errc{} && file >= 0 && file < 8) h ^= ZOBRIST.ep[file];
    return h;
}

std::uint32_t Search::_from_rules(const chess::Move& move) const
{
    const int from = move.from.y * 16 + move.from.x;
    const int to = move.to.y * 16 + move.to.x;
    if (!chess::Rules::inside(move.from) || !chess::Rules::inside(move.to)) return 0;
    const int kind = kind_of(_b[from]);
    std::uint32_t flag = 0;
    int promo = 0;
    if (kind == KING && std::abs(move.to.x - move.from.x) == 2) flag = F_CASTLE;
    if (kind == PAWN) {
        if (move.to.x != move.from.x && _b[to] == 0) flag = F_EP;
        if (std::abs(move.to.y - move.from.y) == 2) flag = F_DOUBLE;
        if (move.to.y == 0 || move.to.y == 7) {
            promo = kind_from_letter(move.promotion);
            if (promo < KNIGHT || promo > QUEEN) promo = QUEEN;
        }
    }
    return encode(from, to, promo, flag);
}

int Search::_gen(bool captures_only, std::uint32_t* out) const
{
    int n = 0;
    const int us = _side;
    const int them = us ^ 1;
    const int fwd = us == 0 ? -16 : 16;
    const int start_row = us == 0 ? 6 : 1;
    const int promo_row = us == 0 ? 0 : 7;
    const auto enemy = [&](int piece) {
        return piece != 0 && colour_of(piece) == them && kind_of(piece) != KING;
    };

    for (int sq = 0; sq < 128; ++sq) {
        if (off_board(sq)) {
            sq += 7;
            continue;
        }
        const int p = _b[sq];
        if (p == 0 || colour_of(p) != us) continue;
        switch (kind_of(p)) {
            case PAWN: {
                const int t = sq + fwd;
                if (!off_board(t) && _b[t] == 0) {
                    if ((t >> 4) == promo_row) {
                        out[n++] = encode(sq, t, QUEEN);
                        if (!captures_only) {
                            out[n++] = encode(sq, t, KNIGHT);
                            out[n++] = encode(sq, t, ROOK);
                            out[n++] = encode(sq, t, BISHOP);
                        }
                    } else if (!captures_only) {
                        out[n++] = encode(sq, t);
                        const int t2 = t + fwd;
                        if ((sq >> 4) == start_row && _b[t2] == 0)
                            out[n++] = encode(sq, t2, 0, F_DOUBLE);
                    }
                }
                for (int dx = -1; dx <= 1; dx += 2) {
                    const int c = sq + fwd + dx;
                    if (off_board(c)) continue;
                    const int q = _b[c];
                    if (enemy(q)) {
                        if ((c >> 4) == promo_row) {
                            out[n++] = encode(sq, c, QUEEN);
                            if (!captures_only) {
                                out[n++] = encode(sq, c, KNIGHT);
                                out[n++] = encode(sq, c, ROOK);
                                out[n++] = encode(sq, c, BISHOP);
                            }
                        } else {
                            out[n++] = encode(sq, c);
                        }
                    } else if (c == _ep && q == 0) {
                        out[n++] = encode(sq, c, 0, F_EP);
                    }
                }
                break;
            }
            case KNIGHT:
            case KING: {
                const int* steps = kind_of(p) == KNIGHT ? KNIGHT_STEPS : KING_STEPS;
                for (int i = 0; i < 8; ++i) {
                    const int t = sq + steps[i];
                    if (off_board(t)) continue;
                    const int q = _b[t];
                    if (q == 0) {
                        if (!captures_only) out[n++] = encode(sq, t);
                    } else if (enemy(q)) {
                        out[n++] = encode(sq, t);
                    }
                }
                if (kind_of(p) == KING && !captures_only) {
                    const int home = us == 0 ? 116 : 4;
                    const int ks = us == 0 ? 1 : 4;
                    const int qs = us == 0 ? 2 : 8;
                    const int rook = ROOK | (us << 3);
                    if (sq == home && (_castle & (ks | qs)) && !_in_check()) {
                        if ((_castle & ks) && _b[home + 3] == rook && _b[home + 1] == 0 &&
                            _b[home + 2] == 0 && !_attacked(home + 1, them) &&
                            !_attacked(home + 2, them)) {
                            out[n++] = encode(home, home + 2, 0, F_CASTLE);
                        }
                        if ((_castle & qs) && _b[home - 4] == rook && _b[home - 1] == 0 &&
                            _b[home - 2] == 0 && _b[home - 3] == 0 && !_attacked(home - 1, them) &&
                            !_attacked(home - 2, them)) {
                            out[n++] = encode(home, home - 2, 0, F_CASTLE);
                        }
                    }
                }
                break;
            }
            default: {
                const int kind = kind_of(p);
                const int* steps = kind == BISHOP ? BISHOP_STEPS
                                   : kind == ROOK ? ROOK_STEPS
                                                  : KING_STEPS;
                const int count = kind == QUEEN ? 8 : 4;
                for (int i = 0; i < count; ++i) {
                    const int step = steps[i];
                    for (int t = sq + step; !off_board(t); t += step) {
                        const int q = _b[t];
                        if (q == 0) {
                            if (!captures_only) out[n++] = encode(sq, t);
                            continue;
                        }
                        if (enemy(q)) out[n++] = encode(sq, t);
                        break;
                    }
                }
                break;
            }
        }
    }
    return n;
}

bool Search::_attacked(int index, int by) const
{
    const int base = by << 3;
    if (by == 0) {
        if (!off_board(index + 15) && _b[index + 15] == PAWN) return true;
        if (!off_board(index + 17) && _b[index + 17] == PAWN) return true;
    } else {
        if (!off_board(index - 15) && _b[index - 15] == (PAWN | BLACK)) return true;
        if (!off_board(index - 17) && _b[index - 17] == (PAWN | BLACK)) return true;
    }
    const int knight = KNIGHT | base;
    for (int step : KNIGHT_STEPS) {
        const int t = index + step;
        if (!off_board(t) && _b[t] == knight) return true;
    }
    const int king = KING | base;
    for (int step : KING_STEPS) {
        const int t = index + step;
        if (!off_board(t) && _b[t] == king) return true;
    }
    const int rook = ROOK | base;
    const int bishop = BISHOP | base;
    const int queen = QUEEN | base;
    for (int step : ROOK_STEPS) {
        for (int t = index + step; !off_board(t); t += step) {
            const int q = _b[t];
            if (q == 0) continue;
            if (q == rook || q == queen) return true;
            break;
        }
    }
    for (int step : BISHOP_STEPS) {
        for (int t = index + step; !off_board(t); t += step) {
            const int q = _b[t];
            if (q == 0) continue;
            if (q == bishop || q == queen) return true;
            break;
        }
    }
    return false;
}

bool Search::_make(std::uint32_t move)
{
    const int from = from_of(move);
    const int to = to_of(move);
    const int promo = promo_of(move);
    const std::uint32_t flag = flag_of(move);
    const int us = _side;
    const bool was_in_check = _in_check();

    Undo& u = _undo[static_cast<std::size_t>(_sp++)];
    _check_cache[static_cast<std::size_t>(_sp)] = -1;
    u.move = move;
    u.castle = _castle;
    u.ep = _ep;
    u.halfmove = _halfmove;
    u.hash = _hash;

    std::uint64_t h = _hash;
    if (_ep_keyed(_ep, us)) h ^= ZOBRIST.ep[_ep & 7];

    const int piece = _b[from];
    int captured;
    if (flag == F_EP) {
        const int cap = us == 0 ? to + 16 : to - 16;
        captured = _b[cap];
        _b[cap] = 0;
        h ^= piece_key(captured, cap);
    } else {
        captured = _b[to];
        if (captured) h ^= piece_key(captured, to);
    }
    u.captured = captured;

    _b[from] = 0;
    h ^= piece_key(piece, from);
    const int placed = promo ? (promo | (us << 3)) : piece;
    _b[to] = placed;
    h ^= piece_key(placed, to);

    if (flag == F_CASTLE) {
        const int rook_from = to > from ? from + 3 : from - 4;
        const int rook_to = to > from ? from + 1 : from - 1;
        const int rook = _b[rook_from];
        _b[rook_from] = 0;
        _b[rook_to] = rook;
        h ^= piece_key(rook, rook_from) ^ piece_key(rook, rook_to);
    }
    if (kind_of(piece) == KING) _king_sq[static_cast<std::size_t>(us)] = to;

    const int castle = _castle & CASTLE_MASK[static_cast<std::size_t>(from)] &
                       CASTLE_MASK[static_cast<std::size_t>(to)];
    if (castle != _castle) {
        h ^= ZOBRIST.castle[_castle] ^ ZOBRIST.castle[castle];
        _castle = castle;
    }

    _ep = flag == F_DOUBLE ? (from + to) / 2 : -1;
    _halfmove = (captured || kind_of(piece) == PAWN) ? 0 : _halfmove + 1;
    _side = us ^ 1;
    h ^= ZOBRIST.side;
    if (_ep_keyed(_ep, _side)) h ^= ZOBRIST.ep[_ep & 7];
    _hash = h;

    // Legality: the mover's king must not be attacked now. Out of check, a move of another
    // piece (en passant aside) can only expose the king along the line through `from`.
    const int king = _king_sq[static_cast<std::size_t>(us)];
    const bool exposed = (was_in_check || kind_of(piece) == KING || flag == F_EP)
                             ? _attacked(king, _side)
                             : _discovered(king, from);
    if (exposed) {
        _unmake();
        return false;
    }
    return true;
}

bool Search::_discovered(int king, int from) const
{
    const int step = LINES[static_cast<std::size_t>(from - king + 119)];
    if (step == 0) return false;
    const int them = _side << 3;
    const bool straight = step == 1 || step == -1 || step == 16 || step == -16;
    const int slider = straight ? (ROOK | them) : (BISHOP | them);
    for (int t = king + step; !off_board(t); t += step) {
        const int q = _b[static_cast<std::size_t>(t)];
        if (q == 0) continue;
        return q == slider || q == (QUEEN | them);
    }
    return false;
}

void Search::_unmake()
{
    const Undo& u = _undo[static_cast<std::size_t>(--_sp)];
    _side ^= 1;
    const int us = _side;
    const std::uint32_t move = u.move;
    const int from = from_of(move);
    const int to = to_of(move);
    const std::uint32_t flag = flag_of(move);
    int piece = _b[to];
    if (promo_of(move)) piece = PAWN | (us << 3);
    _b[from] = piece;
    if (flag == F_EP) {
        _b[to] = 0;
        _b[us == 0 ? to + 16 : to - 16] = u.captured;
    } else {
        _b[to] = u.captured;
    }
    if (flag == F_CASTLE) {
        const int rook_from = to > from ? from + 3 : from - 4;
        const int rook_to = to > from ? from + 1 : from - 1;
        _b[rook_from] = _b[rook_to];
        _b[rook_to] = 0;
    }
    if (kind_of(piece) == KING) _king_sq[static_cast<std::size_t>(us)] = from;
    _castle = u.castle;
    _ep = u.ep;
    _halfmove = u.halfmove;
    _hash = u.hash;
}

void Search::_make_null()
{
    Undo& u = _undo[static_cast<std::size_t>(_sp++)];
    _check_cache[static_cast<std::size_t>(_sp)] = -1;
    u.move = 0;
    u.captured = 0;
    u.castle = _castle;
    u.ep = _ep;
    u.halfmove = _halfmove;
    u.hash = _hash;
    if (_ep_keyed(_ep, _side)) _hash ^= ZOBRIST.ep[_ep & 7];
    _ep = -1;
    _side ^= 1;
    _hash ^= ZOBRIST.side;
    ++_halfmove;
}

void Search::_unmake_null()
{
    const Undo& u = _undo[static_cast<std::size_t>(--_sp)];
    _side ^= 1;
    _ep = u.ep;
    _halfmove = u.halfmove;
    _hash = u.hash;
}

bool Search::_is_repetition() const
{
    for (int i = _sp - 2; i >= 0 && i >= _sp - _halfmove; i -= 2) {
        if (_undo[static_cast<std::size_t>(i)].hash == _hash) return true;
    }
    return std::binary_search(_game_hashes.begin(), _game_hashes.end(), _hash);
}

bool Search::_insufficient() const
{
    int minors = 0;
    int bishops = 0;
    int colours = 0;  // bit 0: a bishop on a light square, bit 1: on a dark one
    for (int sq = 0; sq < 128; ++sq) {
        if (off_board(sq)) {
            sq += 7;
            continue;
        }
        const int kind = kind_of(_b[sq]);
        if (kind == PAWN || kind == ROOK || kind == QUEEN) return false;
        if (kind == KNIGHT || kind == BISHOP) {
            ++minors;
            if (kind == BISHOP) {
                ++bishops;
                colours |= 1 << (((sq >> 4) + (sq & 7)) & 1);
            }
        }
    }
    if (minors <= 1) return true;
    return bishops == minors && colours != 3;
}

bool Search::_has_pieces(int colour) const
{
    for (int sq = 0; sq < 128; ++sq) {
        if (off_board(sq)) {
            sq += 7;
            continue;
        }
        const int p = _b[sq];
        if (p != 0 && colour_of(p) == colour && kind_of(p) >= KNIGHT && kind_of(p) <= QUEEN) {
            return true;
        }
    }
    return false;
}

int Search::_evaluate() const
{
    int mg[2] = {0, 0};
    int eg[2] = {0, 0};
    int material[2] = {0, 0};
    int bishops[2] = {0, 0};
    int phase = 0;
    int pawns[2][8] = {};
    int pawn_min[2][8];  // lowest row of a pawn per file, 8 when none
    int pawn_max[2][8];  // highest row, -1 when none
    int rook_files[2][16];
    int rooks[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        for (int f = 0; f < 8; ++f) {
            pawn_min[c][f] = 8;
            pawn_max[c][f] = -1;
        }
    }

    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file) {
            const int p = _b[static_cast<std::size_t>(row * 16 + file)];
            if (p == 0) continue;
            const int c = colour_of(p);
            const int rel = c == 0 ? row : 7 - row;
            const int t = rel * 8 + file;
            const int kind = kind_of(p);
            material[c] += VALUE[kind];
            switch (kind) {
                case PAWN:
                    mg[c] += 100 + PAWN_TABLE[t];
                    eg[c] += 110 + PAWN_TABLE[t] / 2;
                    ++pawns[c][file];
                    pawn_min[c][file] = std::min(pawn_min[c][file], row);
                    pawn_max[c][file] = std::max(pawn_max[c][file], row);
                    break;
                case KNIGHT:
                    mg[c] += 320 + KNIGHT_TABLE[t];
                    eg[c] += 300 + KNIGHT_TABLE[t];
                    phase += 1;
                    break;
                case BISHOP:
                    mg[c] += 330 + BISHOP_TABLE[t];
                    eg[c] += 330 + BISHOP_TABLE[t];
                    phase += 1;
                    ++bishops[c];
                    break;
                case ROOK:
                    mg[c] += 500 + ROOK_TABLE[t];
                    eg[c] += 520 + ROOK_TABLE[t];
                    phase += 2;
                    if (rooks[c] < 16) rook_files[c][rooks[c]++] = file;
                    break;
                case QUEEN:
                    mg[c] += 900 + QUEEN_TABLE[t];
                    eg[c] += 920 + QUEEN_TABLE[t];
                    phase += 4;
                    break;
                case KING:
                    mg[c] += KING_MG_TABLE[t];
                    eg[c] += KING_EG_TABLE[t];
                    break;
                default:
                    break;
            }
        }
    }

    for (int c = 0; c < 2; ++c) {
        if (bishops[c] >= 2) {
            mg[c] += 30;
            eg[c] += 45;
        }
    }

    if (_advanced) {
        for (int c = 0; c < 2; ++c) {
            const int e = c ^ 1;
            for (int f = 0; f < 8; ++f) {
                const int n = pawns[c][f];
                if (n == 0) continue;
                mg[c] -= 12 * (n - 1);
                eg[c] -= 18 * (n - 1);
                const bool left = f > 0 && pawns[c][f - 1] > 0;
                const bool right = f < 7 && pawns[c][f + 1] > 0;
                if (!left && !right) {
                    mg[c] -= 10;
                    eg[c] -= 14;
                }
                const int front = c == 0 ? pawn_min[c][f] : pawn_max[c][f];
                bool passed = true;
                for (int g = std::max(0, f - 1); g <= std::min(7, f + 1) && passed; ++g) {
                    if (c == 0 && pawn_min[e][g] < front) passed = false;
                    if (c == 1 && pawn_max[e][g] > front) passed = false;
                }
                if (passed) {
                    const int advance = std::clamp(c == 0 ? 6 - front : front - 1, 0, 5);
                    eg[c] += PASSED_BONUS[advance];
                    mg[c] += PASSED_BONUS[advance] / 2;
                }
            }
            for (int i = 0; i < rooks[c]; ++i) {
                const int f = rook_files[c][i];
                if (pawns[c][f] != 0) continue;
                mg[c] += pawns[e][f] > 0 ? 10 : 20;
            }
        }
    }

    phase = std::min(phase, 24);
    int score = ((mg[0] - mg[1]) * phase + (eg[0] - eg[1]) * (24 - phase)) / 24;

    if (phase <= 8 && std::abs(material[0] - material[1]) >= 300) {
        const int strong = material[0] > material[1] ? 0 : 1;
        const int weak_king = _king_sq[static_cast<std::size_t>(strong ^ 1)];
        const int strong_king = _king_sq[static_cast<std::size_t>(strong)];
        const int wf = weak_king & 7;
        const int wr = weak_king >> 4;
        const int centre = std::max(3 - wf, wf - 4) + std::max(3 - wr, wr - 4);
        const int distance = std::abs(wf - (strong_king & 7)) + std::abs(wr - (strong_king >> 4));
        const int gain = 10 * centre + 4 * (14 - distance);
        score += strong == 0 ? gain : -gain;
    }
    return _side == 0 ? score : -score;
}

// Flattened: generation, make and unmake inline into the counting loop, which is benchmarked.
[[gnu::flatten]] std::uint64_t Search::_perft(int depth)
{
    std::uint32_t* moves = _moves_at(_sp);
    const int n = _gen(false, moves);
    std::uint64_t total = 0;
    if (depth == 1) {
        for (int i = 0; i < n; ++i) {
            if (_make(moves[i])) {
                ++total;
                _unmake();
            }
        }
        return total;
    }
    for (int i = 0; i < n; ++i) {
        if (_make(moves[i])) {
            total += _perft(depth - 1);
            _unmake();
        }
    }
    return total;
}

std::uint64_t Search::perft(const chess::Rules& position, int depth)
{
    if (depth <= 0) return 1;
    auto search = std::make_unique<Search>(0);
    if (!search->_load(position)) return 0;
    // The undo stack bounds the depth.
    return search->_perft(std::min(depth, UNDO_SLOTS - 1));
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

void Search::_tt_clear()
{
    // Slots of older generations read as empty; only a wrapped counter needs a real wipe.
    if (++_tt_generation == 0) {
        if (_tt) std::memset(static_cast<void*>(_tt.get()), 0, sizeof(TtSlot) * TT_CAPACITY);
        _tt_generation = 1;
    }
    _tt_size = 0;
}

const Search::TtSlot* Search::_tt_probe(std::uint64_t key) const
{
    if (!_tt) return nullptr;  // the table could not be allocated: search without it
    std::uint32_t i = static_cast<std::uint32_t>(key) & (TT_CAPACITY - 1);
    while (true) {
        const TtSlot& slot = _tt[i];
        if (slot.generation != _tt_generation) return nullptr;
        if (slot.key == key) return &slot;
        i = (i + 1) & (TT_CAPACITY - 1);
    }
}

void Search::_tt_store(std::uint64_t key, int depth, int bound, int score, std::uint32_t move)
{
    if (!_tt) return;
    if (_tt_size > TT_MAX_ENTRIES) _tt_clear();
    std::uint32_t i = static_cast<std::uint32_t>(key) & (TT_CAPACITY - 1);
    while (true) {
        TtSlot& slot = _tt[i];
        if (slot.generation != _tt_generation) {
            slot.generation = _tt_generation;
            slot.key = key;
            ++_tt_size;
            break;
        }
        if (slot.key == key) break;
        i = (i + 1) & (TT_CAPACITY - 1);
    }
    TtSlot& slot = _tt[i];
    slot.depth = static_cast<std::int16_t>(depth);
    slot.bound = static_cast<std::int8_t>(bound);
    slot.score = score;
    slot.move = move;
}

int Search::_order(std::uint32_t move, std::uint32_t tt_move, int ply) const
{
    if (move == tt_move) return 10000000;
    const int from = from_of(move);
    const int to = to_of(move);
    const int promo = promo_of(move);
    int score = 0;
    bool tactical = false;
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
    if ((_nodes & 127) != 0) return;
    const std::int64_t now = _now_us();
    if (now / 1000 >= _deadline) _stopped.store(true, std::memory_order_relaxed);
    if (_coop && now > _slice_end) _yield();
}

int Search::_negamax(int depth, int alpha, int beta, int ply, bool allow_null)
{
    ++_nodes;
    _tick();
    if (_stopped.load(std::memory_order_relaxed)) return 0;

    if (_halfmove >= 100 || _is_repetition() || _insufficient()) return 0;

    const bool in_check = _in_check();
    if (in_check) ++depth;
    if (depth <= 0) return _quiesce(alpha, beta, ply, _quiescence_plies);
    if (ply >= MAX_PLY) return _evaluate();

    std::uint32_t tt_move = 0;
    if (const TtSlot* e = _tt_probe(_hash)) {
        ++_tt_hits;
        tt_move = e->move;
        if (e->depth >= depth) {
            int score = e->score;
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

    if (_advanced && allow_null && !in_check && depth >= 3 && beta < MATE_BOUND &&
        _has_pieces(_side) && _evaluate() >= beta) {
        _make_null();
        const int score = -_negamax(depth - 3, -beta, -beta + 1, ply + 1, false);
        _unmake_null();
        if (_stopped.load(std::memory_order_relaxed)) return 0;
        if (score >= beta) return beta;
    }

    std::uint32_t* moves = _moves_at(_sp);
    int* scores = _scores_at(_sp);
    const int n = _gen(false, moves);
    for (int i = 0; i < n; ++i) scores[i] = _order(moves[i], tt_move, ply);

    const int alpha_start = alpha;
    int best = -SCORE_INFINITY;
    std::uint32_t best_move = 0;
    int legal = 0;
    for (int picked = 0; picked < n; ++picked) {
        pick_best(moves, scores, picked, n);
        const std::uint32_t move = moves[picked];
        const int order = scores[picked];

        if (!_make(move)) continue;
        ++legal;
        const bool quiet = order < 800000;
        int score;
        if (legal == 1) {
            score = -_negamax(depth - 1, -beta, -alpha, ply + 1, true);
        } else {
            const int r =
                (_advanced && quiet && depth >= 3 && legal >= 5 && !in_check && !_in_check()) ? 1
                                                                                              : 0;
            score = -_negamax(depth - 1 - r, -alpha - 1, -alpha, ply + 1, true);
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
                h = std::min(h + depth * depth, 700000);
            }
            break;
        }
    }

    if (legal == 0) return in_check ? -MATE_SCORE + ply : 0;

    const int bound = best <= alpha_start ? BOUND_UPPER : best >= beta ? BOUND_LOWER : BOUND_EXACT;
    int stored = best;
    if (stored > MATE_BOUND)
        stored += ply;
    else if (stored < -MATE_BOUND)
        stored -= ply;
    _tt_store(_hash, depth, bound, stored, best_move);
    return best;
}

int Search::_quiesce(int alpha, int beta, int ply, int remaining)
{
    ++_nodes;
    _tick();
    if (_stopped.load(std::memory_order_relaxed)) return 0;

    const int stand_pat = _evaluate();
    if (stand_pat >= beta || remaining <= 0) return stand_pat;
    if (stand_pat > alpha) alpha = stand_pat;

    std::uint32_t* moves = _moves_at(_sp);
    int* scores = _scores_at(_sp);
    const int n = _gen(true, moves);
    for (int i = 0; i < n; ++i) scores[i] = _order(moves[i], 0, ply);

    int best = stand_pat;
    for (int picked = 0; picked < n; ++picked) {
        pick_best(moves, scores, picked, n);
        const std::uint32_t move = moves[picked];

        int gain = VALUE[kind_of(_b[static_cast<std::size_t>(to_of(move))])];
        if (promo_of(move)) gain += 800;
        if (flag_of(move) == F_EP) gain += 100;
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

    _tt_clear();
    _killers.fill(0);
    std::fill(_history.get(), _history.get() + 2 * 128 * 128, 0);
    _metrics = Metrics{};
    _metrics.difficulty = level;
    _metrics.budget_ms = budget_ms;
    _metrics.max_depth = max_depth;
    _metrics.advanced = _advanced;
    _metrics.quiescence_plies = _quiescence_plies;
    _result.reset();
    _root_moves.clear();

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
    const std::size_t n = _root_moves.size();
    _root_codes.assign(n, 0);
    _root_offsets.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) _root_codes[i] = _from_rules(_root_moves[i]);
    if (_level == MEDIUM) {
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
        std::rotate(_root_moves.begin(), _root_moves.begin() + b, _root_moves.begin() + b + 1);
        std::rotate(_root_codes.begin(), _root_codes.begin() + b, _root_codes.begin() + b + 1);
        std::rotate(_root_offsets.begin(), _root_offsets.begin() + b,
                    _root_offsets.begin() + b + 1);
        best = 0;
        if (std::abs(best_score) >= MATE_BOUND) break;
    }

    _metrics.depth = completed;
    // Without a completed depth there is no score to report.
    _metrics.score = completed > 0 ? best_score : 0;
    _metrics.timed_out = _stopped.load(std::memory_order_relaxed);
    _result = _root_moves[best];
}

void Search::_finish()
{
    _metrics.nodes = _nodes;
    _metrics.tt_hits = _tt_hits;
    _metrics.tt_cutoffs = _tt_cutoffs;
    _metrics.tt_entries = _tt_size;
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
    if (!_prepare(position, difficulty, budget_ms, max_depth)) {
        _finish();
        _done = true;
        return;
    }
    if (!_fiber) {
        _fiber = std::make_unique<Fiber>();
        _fiber->stack = std::make_unique<char[]>(FIBER_STACK_BYTES);
    }
    Fiber& f = *_fiber;
    getcontext(&f.context);
    f.context.uc_stack.ss_sp = f.stack.get();
    f.context.uc_stack.ss_size = FIBER_STACK_BYTES;
    f.context.uc_link = nullptr;
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    makecontext(&f.context, reinterpret_cast<void (*)()>(&Search::_fiber_main), 2,
                static_cast<unsigned>(self >> 32), static_cast<unsigned>(self & 0xffffffffu));
}

bool Search::step()
{
    if (_done) return true;
    _slice_end = _now_us() + SLICE_US;
    _enter_fiber();
    return _done;
}

void Search::_enter_fiber()
{
    Fiber& f = *_fiber;
    fiber_start_switch(&f.caller_fake_stack, f.stack.get(), FIBER_STACK_BYTES);
    swapcontext(&f.caller, &f.context);
    fiber_finish_switch(f.caller_fake_stack, nullptr, nullptr);
}

void Search::_fiber_main(unsigned hi, unsigned lo)
{
    auto* self = reinterpret_cast<Search*>((static_cast<std::uintptr_t>(hi) << 32) | lo);
    Fiber& f = *self->_fiber;
    fiber_finish_switch(nullptr, &f.caller_bottom, &f.caller_size);
    self->_search_root();
    self->_finish();
    self->_done = true;
    // This stack is finished: no fake stack to keep.
    fiber_start_switch(nullptr, f.caller_bottom, f.caller_size);
    setcontext(&f.caller);
}

void Search::_yield()
{
    Fiber& f = *_fiber;
    fiber_start_switch(&f.fiber_fake_stack, f.caller_bottom, f.caller_size);
    swapcontext(&f.context, &f.caller);
    fiber_finish_switch(f.fiber_fake_stack, &f.caller_bottom, &f.caller_size);
}

}  // namespace search
