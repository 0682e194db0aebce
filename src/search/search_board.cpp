#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>

#include "search/board_codes.h"
#include "search/search.h"

// The search's own board: loading a position, Zobrist hashing, pseudo-legal move generation,
// make and unmake with the legality test, the draw tests and perft. Generation, make and
// unmake share this file so that perft's counting loop can inline them.

namespace search {

Keys ZOBRIST;

namespace {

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

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void fill_zobrist_once()
{
    std::call_once(ZOBRIST_ONCE, fill_zobrist);
}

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

}  // namespace search
