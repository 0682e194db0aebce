/*
 * Turns a rules position into a compact board that can be played forward and back, and counts the
 * leaves of its move tree. _load must succeed first; it sets the state that everything else
 * updates in steps. _make and _unmake move pieces only through _add, _remove and _shift, so
 * squares, piece lists and evaluation sums stay in agreement. Each _make or _make_null pushes one
 * undo record at _sp, and its counterpart must pop it in strict reverse order. perft drives the
 * whole path: load, generate, make, recurse, unmake, with the last ply counted mostly without
 * playing the moves.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "search/board_codes.h"
#include "search/piece_square.h"
#include "search/search.h"

// The search's own board: loading a position into the board, its piece lists and running
// evaluation sums, pseudo-legal move generation, make and unmake with the legality test, and
// perft with its count of the last ply. Generation, make and unmake share this file so that
// perft's counting loop can inline them.

namespace search {

namespace {

// Castling rights kept by a move touching each index.
constexpr std::array<int, 128> make_castle_mask()
{
    std::array<int, 128> mask{};
    // Squares that are no king or rook home keep all four rights. The bits are 1 and 2 for White's
    // king and queen side, 4 and 8 for Black's.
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
            // Starting one step away leaves difference 0 without a line, so a square is never
            // joined to itself. Differences run from -119 to 119, which the offset turns into 0 to
            // 238. From 116 to 4 is -112, entry 7, and its step is -16.
            for (int to = from + step; !(to & 0x88) && to >= 0 && to < 128; to += step) {
                lines[static_cast<std::size_t>(to - from + 119)] = step;
            }
        }
    }
    return lines;
}
constexpr std::array<int, 240> LINES = make_lines();

// For a difference target - attacker (+119), the bits of the pieces that could attack across
// it on an empty board: bit `kind` for White, bit `8 + kind` for Black (only pawns differ).
constexpr std::array<std::uint16_t, 240> make_attacks()
{
    std::array<std::uint16_t, 240> attacks{};
    const auto both = [](int kind) {
        return static_cast<std::uint16_t>((1 << kind) | (1 << (8 + kind)));
    };
    for (int step : KNIGHT_STEPS) attacks[static_cast<std::size_t>(step + 119)] |= both(KNIGHT);
    for (int step : KING_STEPS) attacks[static_cast<std::size_t>(step + 119)] |= both(KING);
    // A White pawn attacks towards the lower rows.
    attacks[-15 + 119] |= 1 << PAWN;
    attacks[-17 + 119] |= 1 << PAWN;
    attacks[15 + 119] |= 1 << (8 + PAWN);
    attacks[17 + 119] |= 1 << (8 + PAWN);
    for (std::size_t d = 0; d < 240; ++d) {
        // Any joined difference gets the slider bits, adjacent squares included. A difference of
        // 34 is two steps of 17, so it gains the queen and bishop bits for both colours.
        const int step = LINES[d];
        if (step == 0) continue;
        const bool straight = step == 1 || step == -1 || step == 16 || step == -16;
        attacks[d] |= both(QUEEN) | both(straight ? ROOK : BISHOP);
    }
    return attacks;
}
constexpr std::array<std::uint16_t, 240> ATTACKS = make_attacks();

}  // namespace

// Returns false before touching any member, so a refused position leaves the previous board in
// place.
bool Search::_load(const chess::Rules& position)
{
    if (!_board_problem(position).empty()) return false;
    _b.fill(0);
    _king_sq = {-1, -1};
    _count = {0, 0};
    _pieces.fill(0);
    _pawn_files = {};
    _rook_files = {};
    _material = {0, 0};
    _mg = 0;
    _eg = 0;
    _phase = 0;
    // The sums above must be cleared along with the board, because _add only adds to them.
    _pawn_key = 0;
    position.board.for_each([this](chess::Cell c, chess::Piece p) {
        const int kind = kind_from_letter(p.kind);
        if (kind == 0) return;
        const int piece = kind | (p.color == chess::BLACK ? BLACK : 0);
        const int index = c.y * 16 + c.x;
        _add(piece, index);
        if (kind == KING) _king_sq[colour_of(piece)] = index;
    });
    _side = position.turn == chess::WHITE ? 0 : 1;
    _castle = 0;
    if (position.rights.find('K') != std::string::npos) _castle |= 1;
    if (position.rights.find('Q') != std::string::npos) _castle |= 2;
    if (position.rights.find('k') != std::string::npos) _castle |= 4;
    if (position.rights.find('q') != std::string::npos) _castle |= 8;
    // -1 stands for no en passant cell. It can never equal an index on the board, so the generator
    // can compare against it without a separate test.
    _ep = chess::Rules::inside(position.ep) ? position.ep.y * 16 + position.ep.x : -1;
    // An en passant cell without the enemy pawn behind it (a hand-written position) would
    // make the capture lift the wrong piece; it is dropped, as the rules never use it either.
    if (_ep >= 0) {
        // The pawn that just advanced two squares stands one row beyond the cell, seen from the
        // capturing side. With White to move and the cell at 36, a Black pawn must be on 52.
        const int behind = _side == 0 ? _ep + 16 : _ep - 16;
        if (_b[static_cast<std::size_t>(_ep)] != 0 || off_board(behind) ||
            _b[static_cast<std::size_t>(behind)] != (PAWN | (_side == 0 ? BLACK : 0))) {
            _ep = -1;
        }
    }
    _halfmove = position.halfmove;
    _sp = 0;
    // Only the root entry needs resetting here; _make and _make_null mark each deeper entry
    // unknown as they reach it.
    _check_cache[0] = -1;
    // Taken once side, rights and the en passant cell are final, since _make updates the hash by
    // XOR from those same fields.
    _hash = _fresh_hash();
    _game_hashes.clear();
    _game_hashes.reserve(position.repetitions.size());
    for (const auto& entry : position.repetitions) {
        const std::uint64_t h = _key_hash(entry.first);
        // A hash of 0 is taken as no usable key and is left out.
        if (h != 0) _game_hashes.push_back(h);
    }
    std::sort(_game_hashes.begin(), _game_hashes.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first: 7, 3, 7
    // becomes 3, 7, 7 and then 3, 7.
    _game_hashes.erase(std::unique(_game_hashes.begin(), _game_hashes.end()), _game_hashes.end());
    return true;
}

// The square must be empty and the side's list must have a free place among its 16; neither is
// checked. Callers therefore remove a captured or promoting piece before adding another.
[[gnu::always_inline]] inline void Search::_add(int piece, int index)
{
    const auto i = static_cast<std::size_t>(index);
    const auto p = static_cast<std::size_t>(piece);
    const int colour = colour_of(piece);
    const int kind = kind_of(piece);
    const auto c = static_cast<std::size_t>(colour);
    _b[i] = piece;
    // _slot records where the index sits in its side's list, which lets _remove and _shift find
    // the entry without searching.
    _slot[i] = static_cast<std::uint8_t>(_count[c]);
    _list[c][static_cast<std::size_t>(_count[c]++)] = static_cast<std::uint8_t>(index);
    ++_pieces[p];
    // The tables are indexed by the coloured piece, so the two sums come out as White minus Black
    // with no sign handled here. _phase pools both sides, while _material keeps them apart.
    _mg += piece_square::TERMS.mg[p][i];
    _eg += piece_square::TERMS.eg[p][i];
    _phase += piece_square::PHASE[kind];
    _material[c] += VALUE[kind];
    if (kind == PAWN) {
        ++_pawn_files[c][static_cast<std::size_t>(index & 7)];
        // XOR undoes itself, so the same key toggled in _remove takes the pawn out again. Only
        // pawns enter this key, which lets positions with equal pawns share a cached pawn score.
        _pawn_key ^= piece_key(piece, index);
    } else if (kind == ROOK) {
        ++_rook_files[c][static_cast<std::size_t>(index & 7)];
    }
}

// The exact inverse of _add for the sums, but not for the list order: removing slot 1 of 5 moves
// the entry of slot 4 there, and adding the piece back appends it at the end.
[[gnu::always_inline]] inline void Search::_remove(int index)
{
    const auto i = static_cast<std::size_t>(index);
    const int piece = _b[i];
    const auto p = static_cast<std::size_t>(piece);
    const int colour = colour_of(piece);
    const int kind = kind_of(piece);
    const auto c = static_cast<std::size_t>(colour);
    _b[i] = 0;
    // The list's last entry fills the hole.
    const std::uint8_t last = _list[c][static_cast<std::size_t>(--_count[c])];
    _list[c][_slot[i]] = last;
    // When the removed piece is itself the last entry, this and the line before write back what
    // was there. The stale _slot of the emptied square does no harm, as slots are read only for
    // occupied squares.
    _slot[last] = _slot[i];
    --_pieces[p];
    _mg -= piece_square::TERMS.mg[p][i];
    _eg -= piece_square::TERMS.eg[p][i];
    _phase -= piece_square::PHASE[kind];
    _material[c] -= VALUE[kind];
    if (kind == PAWN) {
        --_pawn_files[c][static_cast<std::size_t>(index & 7)];
        _pawn_key ^= piece_key(piece, index);
    } else if (kind == ROOK) {
        --_rook_files[c][static_cast<std::size_t>(index & 7)];
    }
}

// Moves a piece to an empty square and keeps its place in the list. Nothing on the target is taken
// out of the lists or sums, so a capture must be removed first. Piece counts, material and phase
// do not change and are left alone.
[[gnu::always_inline]] inline void Search::_shift(int from, int to)
{
    const auto f = static_cast<std::size_t>(from);
    const auto t = static_cast<std::size_t>(to);
    const int piece = _b[f];
    const auto p = static_cast<std::size_t>(piece);
    const auto c = static_cast<std::size_t>(colour_of(piece));
    _b[f] = 0;
    _b[t] = piece;
    _slot[t] = _slot[f];
    _list[c][_slot[t]] = static_cast<std::uint8_t>(to);
    _mg += piece_square::TERMS.mg[p][t] - piece_square::TERMS.mg[p][f];
    _eg += piece_square::TERMS.eg[p][t] - piece_square::TERMS.eg[p][f];
    const int kind = kind_of(piece);
    if (kind == PAWN) {
        --_pawn_files[c][static_cast<std::size_t>(from & 7)];
        ++_pawn_files[c][static_cast<std::size_t>(to & 7)];
        _pawn_key ^= piece_key(piece, from) ^ piece_key(piece, to);
    } else if (kind == ROOK) {
        --_rook_files[c][static_cast<std::size_t>(from & 7)];
        ++_rook_files[c][static_cast<std::size_t>(to & 7)];
    }
}

// Tells whether a pawn of the side to move stands beside the pawn that advanced two squares. Only
// then does the cell enter the hash, so positions where nobody could capture en passant hash
// alike. For White and cell 36 the squares looked at are 51 and 53. Pins are not considered.
bool Search::_ep_keyed(int ep, int side) const
{
    if (ep < 0) return false;
    const int row = side == 0 ? ep + 16 : ep - 16;
    const int pawn = PAWN | (side == 0 ? 0 : BLACK);
    const int left = row - 1;
    const int right = row + 1;
    return (!off_board(left) && _b[left] == pawn) || (!off_board(right) && _b[right] == pawn);
}

// The moves of the piece on `sq`, all of them or the captures only (see `GEN_ALL`).
[[gnu::always_inline]] inline int Search::_gen_piece(int sq, int mode, std::uint32_t* out) const
{
    int n = 0;
    const int us = _side;
    const int them = us ^ 1;
    const bool quiets = mode == GEN_ALL;
    // The enemy king is never offered as a target, so no generated move captures it.
    const auto enemy = [&](int piece) {
        return piece != 0 && colour_of(piece) == them && kind_of(piece) != KING;
    };
    const int p = _b[static_cast<std::size_t>(sq)];
    switch (kind_of(p)) {
        case PAWN: {
            const int fwd = us == 0 ? -16 : 16;
            const int start_row = us == 0 ? 6 : 1;
            const int promo_row = us == 0 ? 0 : 7;
            const auto promotions = [&](int to) {
                // Captures mode still yields the queen promotion, even for a plain push, since it
                // changes material like a capture. The three lesser promotions come only with all
                // moves.
                out[n++] = encode(sq, to, QUEEN);
                if (quiets) {
                    out[n++] = encode(sq, to, KNIGHT);
                    out[n++] = encode(sq, to, ROOK);
                    out[n++] = encode(sq, to, BISHOP);
                }
            };
            const int t = sq + fwd;
            if (!off_board(t) && _b[static_cast<std::size_t>(t)] == 0) {
                if ((t >> 4) == promo_row) {
                    promotions(t);
                } else if (quiets) {
                    out[n++] = encode(sq, t);
                    const int t2 = t + fwd;
                    // Nested under the empty first square, so a pawn cannot jump over a piece. No
                    // board test is needed for t2: two rows ahead of the start row is still on the
                    // board.
                    if ((sq >> 4) == start_row && _b[static_cast<std::size_t>(t2)] == 0)
                        out[n++] = encode(sq, t2, 0, F_DOUBLE);
                }
            }
            for (int dx = -1; dx <= 1; dx += 2) {
                const int c = sq + fwd + dx;
                if (off_board(c)) continue;
                const int q = _b[static_cast<std::size_t>(c)];
                if (enemy(q)) {
                    if ((c >> 4) == promo_row) {
                        promotions(c);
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
                const int q = _b[static_cast<std::size_t>(t)];
                if (q == 0) {
                    if (quiets) out[n++] = encode(sq, t);
                } else if (enemy(q)) {
                    out[n++] = encode(sq, t);
                }
            }
            if (kind_of(p) == KING && quiets) {
                const int home = us == 0 ? 116 : 4;
                const int ks = us == 0 ? 1 : 4;
                const int qs = us == 0 ? 2 : 8;
                const int rook = ROOK | (us << 3);
                // The king must stand on its home square and not be in check. The rights alone are
                // not relied on: each side also tests that its rook is really in the corner.
                if (sq == home && (_castle & (ks | qs)) && !_in_check()) {
                    if ((_castle & ks) && _b[home + 3] == rook && _b[home + 1] == 0 &&
                        _b[home + 2] == 0 && !_attacked(home + 1, them) &&
                        !_attacked(home + 2, them)) {
                        out[n++] = encode(home, home + 2, 0, F_CASTLE);
                    }
                    // The square at home - 3 only has to be empty, because the rook crosses it and
                    // the king does not. For White the king goes from 116 to 114, so 115 and 114
                    // must be unattacked while 113 may be attacked.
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
            // The queen uses all eight king steps as rays; rook and bishop have four each.
            const int count = kind == QUEEN ? 8 : 4;
            for (int i = 0; i < count; ++i) {
                const int step = steps[i];
                for (int t = sq + step; !off_board(t); t += step) {
                    const int q = _b[static_cast<std::size_t>(t)];
                    if (q == 0) {
                        if (quiets) out[n++] = encode(sq, t);
                        continue;
                    }
                    if (enemy(q)) out[n++] = encode(sq, t);
                    break;
                }
            }
            break;
        }
    }
    return n;
}

// The caller provides room for MAX_MOVES entries. Moves come in piece-list order, which captures
// and promotions can reshuffle even after being unmade, so the same position may list its moves
// differently later.
int Search::_gen(int mode, std::uint32_t* out) const
{
    int n = 0;
    const auto& list = _list[static_cast<std::size_t>(_side)];
    const int count = _count[static_cast<std::size_t>(_side)];
    for (int i = 0; i < count; ++i)
        n += _gen_piece(list[static_cast<std::size_t>(i)], mode, out + n);
    return n;
}

// Through the attacker's piece list: the difference table rules out almost every piece with
// one look-up, and only a slider on a line walks the squares between.
bool Search::_attacked(int index, int by) const
{
    const auto& list = _list[static_cast<std::size_t>(by)];
    const int count = _count[static_cast<std::size_t>(by)];
    for (int i = 0; i < count; ++i) {
        const int sq = list[static_cast<std::size_t>(i)];
        const int p = _b[static_cast<std::size_t>(sq)];
        const std::size_t d = static_cast<std::size_t>(index - sq + 119);
        // The piece integer is itself the bit number, 8 and up for Black, so one test covers both
        // kind and colour.
        if ((ATTACKS[d] & (1u << p)) == 0) continue;
        const int kind = kind_of(p);
        // Kinds numbered below BISHOP, and the king, strike without crossing squares, so the table
        // hit settles it.
        if (kind < BISHOP || kind == KING) return true;
        const int step = LINES[d];
        // The walk ends at the target without reading what stands on it, so empty and occupied
        // targets work alike. With a rook on 112 and target 116 the step is 1, and 113, 114 and
        // 115 must be empty.
        int t = sq + step;
        while (t != index && _b[static_cast<std::size_t>(t)] == 0) t += step;
        if (t == index) return true;
    }
    return false;
}

// Plays a pseudo-legal move and reports whether it was legal. On false the move has already been
// taken back, so _unmake may follow only a true result. The undo stack must have a free slot; this
// is not checked.
bool Search::_make(std::uint32_t move)
{
    const int from = from_of(move);
    const int to = to_of(move);
    const int promo = promo_of(move);
    const std::uint32_t flag = flag_of(move);
    const int us = _side;
    // Read before _sp moves and the board changes, as the cached answer belongs to the current
    // stack entry.
    const bool was_in_check = _in_check();

    Undo& u = _undo[static_cast<std::size_t>(_sp++)];
    _check_cache[static_cast<std::size_t>(_sp)] = -1;
    u.move = move;
    u.castle = _castle;
    u.ep = _ep;
    u.halfmove = _halfmove;
    u.hash = _hash;

    std::uint64_t h = _hash;
    // The old en passant key comes out while the pawns still stand as they did when it went in.
    // Once the move is on the board, _ep_keyed could answer differently and leave the hash wrong.
    if (_ep_keyed(_ep, us)) h ^= ZOBRIST.ep[_ep & 7];

    const int piece = _b[from];
    int captured;
    if (flag == F_EP) {
        // The pawn taken en passant stands beside the mover's starting square, one row behind the
        // target.
        const int cap = us == 0 ? to + 16 : to - 16;
        captured = _b[cap];
        _remove(cap);
        h ^= piece_key(captured, cap);
    } else {
        captured = _b[to];
        if (captured) {
            _remove(to);
            h ^= piece_key(captured, to);
        }
    }
    u.captured = captured;

    h ^= piece_key(piece, from);
    // Stays the moving piece unless the move promotes; the promotion code carries only a kind, so
    // the colour bit is added.
    const int placed = promo ? (promo | (us << 3)) : piece;
    if (promo) {
        _remove(from);
        _add(placed, to);
    } else {
        _shift(from, to);
    }
    h ^= piece_key(placed, to);

    if (flag == F_CASTLE) {
        // The king is already across, and only the rook remains. For White, 116 to 118 brings the
        // rook from 119 to 117, and 116 to 114 brings it from 112 to 115.
        const int rook_from = to > from ? from + 3 : from - 4;
        const int rook_to = to > from ? from + 1 : from - 1;
        const int rook = _b[rook_from];
        _shift(rook_from, rook_to);
        h ^= piece_key(rook, rook_from) ^ piece_key(rook, rook_to);
    }
    if (kind_of(piece) == KING) _king_sq[static_cast<std::size_t>(us)] = to;

    // Masking by the target as well as the origin drops the right when a rook is captured at home.
    // A rook going from 119 to 7 clears bits 1 and 4, so rights of 15 become 10.
    const int castle = _castle & CASTLE_MASK[static_cast<std::size_t>(from)] &
                       CASTLE_MASK[static_cast<std::size_t>(to)];
    if (castle != _castle) {
        h ^= ZOBRIST.castle[_castle] ^ ZOBRIST.castle[castle];
        _castle = castle;
    }

    // The cell is the square skipped by the double step: from 100 to 68 gives 84. Any other move
    // clears it, so the chance to capture lasts one move.
    _ep = flag == F_DOUBLE ? (from + to) / 2 : -1;
    _halfmove = (captured || kind_of(piece) == PAWN) ? 0 : _halfmove + 1;
    _side = us ^ 1;
    h ^= ZOBRIST.side;
    // Asked for the new side to move on the finished board, the same question the next _make asks
    // when it takes the key out again.
    if (_ep_keyed(_ep, _side)) h ^= ZOBRIST.ep[_ep & 7];
    _hash = h;

    // Legality: the mover's king must not be attacked now. Out of check, a move of another
    // piece (en passant aside) can only expose the king along the line through `from`.
    const int king = _king_sq[static_cast<std::size_t>(us)];
    // _side already names the opponent here, so it is the attacking side in both tests.
    const bool exposed = (was_in_check || kind_of(piece) == KING || flag == F_EP)
                             ? _attacked(king, _side)
                             : _discovered(king, from);
    if (exposed) {
        _unmake();
        return false;
    }
    return true;
}

// Expects the move to be on the board and the side switched, so _side is the opponent. It looks
// from the king towards the vacated square and judges the first piece met. With the king on 116,
// from 100 and a rook on 4, the step is -16 and an otherwise empty file exposes the king. A piece
// that moved along that line is met first and blocks it.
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

// Reverses the last _make. Placement and sums go back through the same three helpers, while
// rights, en passant cell, halfmove count and hash are copied from the record. The check cache
// entry of the restored position is still valid.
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
    if (promo_of(move)) {
        piece = PAWN | (us << 3);
        // The promoted piece leaves the sums and a pawn returns in its place, which is why a plain
        // shift will not do.
        _remove(to);
        _add(piece, from);
    } else {
        _shift(to, from);
    }
    // Comes after the mover has left the target, because _add needs an empty square.
    if (u.captured) _add(u.captured, flag == F_EP ? (us == 0 ? to + 16 : to - 16) : to);
    if (flag == F_CASTLE) {
        const int rook_from = to > from ? from + 3 : from - 4;
        const int rook_to = to > from ? from + 1 : from - 1;
        _shift(rook_to, rook_from);
    }
    if (kind_of(piece) == KING) _king_sq[static_cast<std::size_t>(us)] = from;
    _castle = u.castle;
    _ep = u.ep;
    _halfmove = u.halfmove;
    _hash = u.hash;
}

// Passes the turn without moving a piece. There is no legality test, so a caller must not pass
// while in check.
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
    // The right to capture en passant lapses with the pass, so its key leaves the hash before _ep
    // is cleared.
    if (_ep_keyed(_ep, _side)) _hash ^= ZOBRIST.ep[_ep & 7];
    _ep = -1;
    _side ^= 1;
    _hash ^= ZOBRIST.side;
    ++_halfmove;
}

// Castling rights need no restoring, since a pass never changes them.
void Search::_unmake_null()
{
    const Undo& u = _undo[static_cast<std::size_t>(--_sp)];
    _side ^= 1;
    _ep = u.ep;
    _halfmove = u.halfmove;
    _hash = u.hash;
}

// Gives the same number as generating every move and keeping those _make accepts, so its rules
// must stay in step with _gen_piece. The board is the same on return, though the enemy's list
// order may differ.
std::uint64_t Search::_count_legal()
{
    const int us = _side;
    const int them = us ^ 1;
    const int king = _king_sq[static_cast<std::size_t>(us)];
    if (_in_check()) {
        // Rare enough to play each move.
        std::uint32_t* moves = _moves_at(_sp);
        const int n = _gen(GEN_ALL, moves);
        std::uint64_t total = 0;
        for (int i = 0; i < n; ++i) {
            if (_make(moves[i])) {
                ++total;
                _unmake();
            }
        }
        return total;
    }

    // Pinned pieces: the first piece on a ray from the king is ours and the next is an enemy
    // slider moving along that ray. A pinned piece keeps only its moves along the ray.
    std::array<int, 8> pinned{};
    std::array<int, 8> pin_steps{};
    int pins = 0;
    const int enemy_base = them << 3;
    // The slider test below relies on KING_STEPS listing the four straight directions first. Each
    // direction yields at most one pin, so eight places suffice.
    for (int d = 0; d < 8; ++d) {
        const int step = KING_STEPS[static_cast<std::size_t>(d)];
        int t = king + step;
        while (!off_board(t) && _b[static_cast<std::size_t>(t)] == 0) t += step;
        if (off_board(t) || colour_of(_b[static_cast<std::size_t>(t)]) != us) continue;
        const int own = t;
        t += step;
        while (!off_board(t) && _b[static_cast<std::size_t>(t)] == 0) t += step;
        if (off_board(t)) continue;
        const int q = _b[static_cast<std::size_t>(t)];
        const int slider = (d < 4 ? ROOK : BISHOP) | enemy_base;
        if (q == slider || q == (QUEEN | enemy_base)) {
            // With the king on 116, its rook on 100 and an enemy rook on 4, square 100 is stored
            // with step -16.
            pinned[static_cast<std::size_t>(pins)] = own;
            pin_steps[static_cast<std::size_t>(pins++)] = step;
        }
    }
    const auto enemy = [&](int piece) {
        return piece != 0 && colour_of(piece) == them && kind_of(piece) != KING;
    };
    const auto on_pin = [&](int pin, int to) {
        // Compares the target's direction from the king with the pin. For king 116 and a pawn on
        // 100 pinned by -16, pushing to 84 keeps the line, while capturing on 83 lies on no line
        // and is refused.
        return pin == 0 || LINES[static_cast<std::size_t>(to - king + 119)] == pin;
    };

    const int fwd = us == 0 ? -16 : 16;
    const int start_row = us == 0 ? 6 : 1;
    const int promo_row = us == 0 ? 0 : 7;
    std::uint64_t total = 0;
    const auto& list = _list[static_cast<std::size_t>(us)];
    const int count = _count[static_cast<std::size_t>(us)];
    for (int i = 0; i < count; ++i) {
        const int sq = list[static_cast<std::size_t>(i)];
        const int p = _b[static_cast<std::size_t>(sq)];
        int pin = 0;
        for (int j = 0; j < pins; ++j) {
            if (pinned[static_cast<std::size_t>(j)] == sq)
                pin = pin_steps[static_cast<std::size_t>(j)];
        }
        switch (kind_of(p)) {
            case PAWN: {
                const int t = sq + fwd;
                if (!off_board(t) && _b[static_cast<std::size_t>(t)] == 0 && on_pin(pin, t)) {
                    if ((t >> 4) == promo_row) {
                        // A promotion counts as four moves, one for each piece it can become.
                        total += 4;
                    } else {
                        ++total;
                        // The pin needs no second test: if the single push stays on the ray, the
                        // ray is the file, and the double push stays on it too.
                        if ((sq >> 4) == start_row && _b[static_cast<std::size_t>(t + fwd)] == 0)
                            ++total;
                    }
                }
                for (int dx = -1; dx <= 1; dx += 2) {
                    const int c = sq + fwd + dx;
                    if (off_board(c)) continue;
                    const int q = _b[static_cast<std::size_t>(c)];
                    if (enemy(q)) {
                        if (on_pin(pin, c)) total += (c >> 4) == promo_row ? 4 : 1;
                    } else if (c == _ep && q == 0) {
                        // En passant empties two squares of a row: play it to know.
                        if (_make(encode(sq, c, 0, F_EP))) {
                            ++total;
                            _unmake();
                        }
                    }
                }
                break;
            }
            case KNIGHT: {
                // No knight step runs along a ray, so a pinned knight has no legal move at all.
                if (pin != 0) break;
                for (int step : KNIGHT_STEPS) {
                    const int t = sq + step;
                    if (off_board(t)) continue;
                    const int q = _b[static_cast<std::size_t>(t)];
                    if (q == 0 || enemy(q)) ++total;
                }
                break;
            }
            case KING: {
                // The king steps off its square, so it cannot shelter its own target.
                _b[static_cast<std::size_t>(sq)] = 0;
                for (int step : KING_STEPS) {
                    const int t = sq + step;
                    if (off_board(t)) continue;
                    const int q = _b[static_cast<std::size_t>(t)];
                    // An enemy piece on the target is still in its list but has no attack bit for
                    // difference 0, so it does not defend itself. Any other piece guarding the
                    // square does count, the enemy king included.
                    if ((q == 0 || enemy(q)) && !_attacked(t, them)) ++total;
                }
                // Put back before the castling tests, which again need the king on its home
                // square.
                _b[static_cast<std::size_t>(sq)] = p;
                // Castling is generated only through unattacked squares out of check.
                const int home = us == 0 ? 116 : 4;
                const int ks = us == 0 ? 1 : 4;
                const int qs = us == 0 ? 2 : 8;
                const int rook = ROOK | (us << 3);
                if (sq == home && (_castle & (ks | qs))) {
                    if ((_castle & ks) && _b[home + 3] == rook && _b[home + 1] == 0 &&
                        _b[home + 2] == 0 && !_attacked(home + 1, them) &&
                        !_attacked(home + 2, them)) {
                        ++total;
                    }
                    if ((_castle & qs) && _b[home - 4] == rook && _b[home - 1] == 0 &&
                        _b[home - 2] == 0 && _b[home - 3] == 0 && !_attacked(home - 1, them) &&
                        !_attacked(home - 2, them)) {
                        ++total;
                    }
                }
                break;
            }
            default: {
                const int kind = kind_of(p);
                const int* steps = kind == BISHOP ? BISHOP_STEPS
                                   : kind == ROOK ? ROOK_STEPS
                                                  : KING_STEPS;
                const int directions = kind == QUEEN ? 8 : 4;
                for (int d = 0; d < directions; ++d) {
                    const int step = steps[d];
                    // A pinned slider may move towards the king or towards the pinning piece. A
                    // bishop pinned along a file has no such step and adds nothing.
                    if (pin != 0 && step != pin && step != -pin) continue;
                    for (int t = sq + step; !off_board(t); t += step) {
                        const int q = _b[static_cast<std::size_t>(t)];
                        if (q == 0) {
                            ++total;
                            continue;
                        }
                        if (enemy(q)) ++total;
                        break;
                    }
                }
                break;
            }
        }
    }
    return total;
}

// Flattened: generation, make and unmake inline into the counting loop, which is benchmarked.
[[gnu::flatten]] std::uint64_t Search::_perft(int depth)
{
    // The recursion ends here, so depth must be at least 1 on entry.
    if (depth == 1) return _count_legal();
    // Each ply has its own stretch of the buffer, chosen by _sp, so deeper calls do not overwrite
    // the moves this loop still has to read.
    std::uint32_t* moves = _moves_at(_sp);
    const int n = _gen(GEN_ALL, moves);
    std::uint64_t total = 0;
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
    // Answered before the position is looked at, so depth 0 gives 1 even for a position the board
    // would refuse.
    if (depth <= 0) return 1;
    // A fixed seed avoids drawing one from the system; nothing in the count is random.
    auto search = std::make_unique<Search>(0);
    if (!search->_load(position)) return 0;
    // The undo stack bounds the depth.
    return search->_perft(std::min(depth, UNDO_SLOTS - 1));
}

}  // namespace search
