/*
 * Generates and plays chess moves on a board, and tells when a game has ended. Candidate targets
 * are built per piece, then each is tried on a copy of the board and dropped if the mover's king
 * would be attacked. `play` accepts a move only from that filtered list and hands it to
 * `apply_unchecked`, which updates the cells, castling rights, en passant cell, counters and side
 * to move, and then counts the new position. That count is keyed by a text of the position, which
 * `outcome` looks up again to find repetitions. Row 0 is Black's back row and row 7 is White's.
 */
#include "chess/rules.h"

#include <algorithm>
#include <cstdlib>

namespace chess {

namespace {

inline constexpr std::array<char, 8> BACK_RANK{'R', 'N', 'B', 'Q', 'K', 'B', 'N', 'R'};
// The order here is also the order in which `legal_moves` lists the promotions of a pawn.
inline constexpr std::string_view PROMOTIONS = "QRBN";
inline constexpr std::string_view KINDS = "PNBRQK";

constexpr Cell step(Cell c, Cell d)
{
    return Cell{c.x + d.x, c.y + d.y};
}

bool is_promotion_letter(char letter)
{
    // Upper case only: 'q' is refused.
    return letter != 0 && PROMOTIONS.find(letter) != std::string_view::npos;
}

bool is_last_row(Cell c)
{
    // Both ends count whatever the colour; this is enough for pawns, which move one way only.
    return c.y == 0 || c.y == 7;
}

void remove_right(std::string& rights, char letter)
{
    // Erasing keeps the order of the remaining letters, which matters because the rights text goes
    // into `position_key` as it is. A letter already gone changes nothing.
    std::erase(rights, letter);
}

bool has_right(const std::string& rights, char letter)
{
    return rights.find(letter) != std::string::npos;
}

// The attack test works on a bare board so that the legality filter can run it on a cheap
// copy of the cells instead of a whole position (which carries the repetition table).
bool attacked_on(const Board& board, Cell square, char by)
{
    // 1. Pawns: a White pawn attacks upwards (towards y - 1), so it stands one row below.
    const int pawn_row = by == WHITE ? square.y + 1 : square.y - 1;
    const Piece pawn{by, 'P'};
    // For White attacking e4 (4, 4) the pawns looked for stand on d3 (3, 5) and f3 (5, 5). On edge
    // files this asks `at` about cells off the board, so `at` must cope with them.
    if (board.at({square.x - 1, pawn_row}) == pawn || board.at({square.x + 1, pawn_row}) == pawn) {
        return true;
    }
    // 2. Knights.
    const Piece knight{by, 'N'};
    for (Cell d : KNIGHTS) {
        if (board.at(step(square, d)) == knight) return true;
    }
    // 3. Rays: the first piece on each ray decides; the first four rays are orthogonal.
    for (int i = 0; i < 8; ++i) {
        const Cell d = DIRECTIONS[i];
        Cell c = step(square, d);
        int distance = 1;
        while (Rules::inside(c)) {
            const Piece p = board.at(c);
            if (!p.empty()) {
                if (p.color == by) {
                    if (p.kind == 'Q') return true;
                    // A king reaches one step, so it counts only when it is the first cell of the
                    // ray.
                    if (p.kind == 'K' && distance == 1) return true;
                    if (p.kind == 'R' && i < 4) return true;
                    if (p.kind == 'B' && i >= 4) return true;
                }
                // Any piece closes the ray, including one of `by` that does not attack along it.
                break;
            }
            c = step(c, d);
            ++distance;
        }
    }
    return false;
}

bool king_attacked_on(const Board& board, char color)
{
    const Cell king = board.find(Piece{color, 'K'});
    // A missing king counts as attacked. The legality filter then rejects every move of that
    // colour, and `outcome` reports "mate" for it when it is to move.
    if (king == EMPTY) return true;
    return attacked_on(board, king, Rules::other(color));
}

// Moves the pieces of a move on a board (en passant removal, the castling rook, promotion)
// and tells whether it captured. Shared by the legality filter and `apply_unchecked`, so both
// see exactly the same resulting cells.
bool move_pieces(Board& board, Cell ep, const Move& move)
{
    const Piece mover = board.at(move.from);
    bool capture = !board.at(move.to).empty();
    // En passant is a diagonal pawn move onto the empty `ep` cell. With e5 (4, 3) taking on d6 (3,
    // 2), the captured pawn stands on d5 (3, 3): the target's column and the mover's row.
    if (mover.kind == 'P' && move.to == ep && move.to.x != move.from.x && !capture) {
        board.erase({move.to.x, move.from.y});
        capture = true;
    }
    // A king moving two columns is what marks castling. From e1 (4, 7) to g1 (6, 7) the rook goes
    // from (7, 7) to (5, 7); to c1 (2, 7) it goes from (0, 7) to (3, 7).
    if (mover.kind == 'K' && std::abs(move.to.x - move.from.x) == 2) {
        const bool right = move.to.x > move.from.x;
        const Cell corner{right ? 7 : 0, move.from.y};
        const Piece rook = board.at(corner);
        if (!rook.empty()) {
            board.erase(corner);
            board.set({right ? 5 : 3, move.from.y}, rook);
        }
    }
    Piece placed = mover;
    if (mover.kind == 'P' && is_last_row(move.to)) {
        // A pawn never stays a pawn on the last row: an unknown letter becomes a queen.
        placed.kind = is_promotion_letter(move.promotion) ? move.promotion : 'Q';
    }
    board.erase(move.from);
    board.set(move.to, placed);
    return capture;
}

bool leaves_king_safe(const Board& board, Cell ep, Cell from, Cell to, char color)
{
    Board copy = board;
    // The fixed 'Q' covers all promotion letters, since the kind of the new piece does not change
    // which lines to its own king are blocked.
    move_pieces(copy, ep, Move{from, to, 'Q'});
    return !king_attacked_on(copy, color);
}

// A target that a piece of `color` may land on: empty, or an opposing piece that is not a king
// (kings are never captured).
bool open_for(Piece target, char color)
{
    return target.empty() || (target.color != color && target.kind != 'K');
}

void pawn_targets(const Rules& rules, Cell from, Piece pawn, std::vector<Cell>& out)
{
    const int dy = pawn.color == WHITE ? -1 : 1;
    const int start_row = pawn.color == WHITE ? 6 : 1;
    const Cell one{from.x, from.y + dy};
    if (Rules::inside(one) && rules.board.at(one).empty()) {
        // The double step is tested inside this branch, so a piece directly in front blocks both
        // steps.
        out.push_back(one);
        const Cell two{from.x, from.y + 2 * dy};
        if (from.y == start_row && rules.board.at(two).empty()) out.push_back(two);
    }
    for (int dx : {-1, 1}) {
        const Cell diagonal{from.x + dx, from.y + dy};
        if (!Rules::inside(diagonal)) continue;
        const Piece target = rules.board.at(diagonal);
        if (!target.empty()) {
            if (target.color != pawn.color && target.kind != 'K') out.push_back(diagonal);
        } else if (diagonal == rules.ep) {
            // The pawn to be taken must really be there. This keeps a stale or loaded `ep` from
            // yielding a capture of nothing, and stops the side that made the double step from
            // using its own `ep` cell.
            const Piece beside = rules.board.at({diagonal.x, from.y});
            if (beside.kind == 'P' && beside.color != pawn.color) out.push_back(diagonal);
        }
    }
}

void castling_targets(const Rules& rules, Cell from, char color, std::vector<Cell>& out)
{
    const int row = color == WHITE ? 7 : 0;
    // Castling out of check is refused here, because the later filter sees only the board after
    // the move.
    if (from != Cell{4, row} || rules.in_check(color)) return;
    const char enemy = Rules::other(color);
    // The rights letter alone is not enough: a position read by the lenient FEN reader may claim a
    // right with no rook in the corner.
    const Piece rook{color, 'R'};
    const auto empty = [&](int x) { return rules.board.at({x, row}).empty(); };
    const auto safe = [&](int x) { return !attacked_on(rules.board, {x, row}, enemy); };
    // King side first, then queen side. The b-file square must be empty but may be attacked.
    if (has_right(rules.rights, color == WHITE ? 'K' : 'k') && rules.board.at({7, row}) == rook &&
        empty(5) && empty(6) && safe(5) && safe(6)) {
        out.push_back({6, row});
    }
    if (has_right(rules.rights, color == WHITE ? 'Q' : 'q') && rules.board.at({0, row}) == rook &&
        empty(1) && empty(2) && empty(3) && safe(3) && safe(2)) {
        out.push_back({2, row});
    }
}

// Ignores whose turn it is and whether the own king ends up attacked; `legal_into` adds both
// tests.
void pseudo_into(const Rules& rules, Cell from, std::vector<Cell>& out)
{
    const Piece piece = rules.board.at(from);
    if (piece.empty()) return;
    switch (piece.kind) {
        case 'P':
            pawn_targets(rules, from, piece, out);
            return;
        case 'N':
            for (Cell d : KNIGHTS) {
                const Cell c = step(from, d);
                if (Rules::inside(c) && open_for(rules.board.at(c), piece.color)) out.push_back(c);
            }
            return;
        case 'K':
            for (Cell d : DIRECTIONS) {
                const Cell c = step(from, d);
                if (Rules::inside(c) && open_for(rules.board.at(c), piece.color)) out.push_back(c);
            }
            castling_targets(rules, from, piece.color, out);
            return;
        default:
            break;
    }
    // Rooks use directions 0 to 3, bishops 4 to 7 and queens all eight, so this depends on the
    // orthogonal ones coming first in `DIRECTIONS`, as `attacked_on` does.
    int first = 0;
    int last = 8;
    if (piece.kind == 'R') {
        last = 4;
    } else if (piece.kind == 'B') {
        first = 4;
    } else if (piece.kind != 'Q') {
        return;
    }
    for (int i = first; i < last; ++i) {
        const Cell d = DIRECTIONS[i];
        for (Cell c = step(from, d); Rules::inside(c); c = step(c, d)) {
            const Piece target = rules.board.at(c);
            if (target.empty()) {
                out.push_back(c);
                continue;
            }
            if (target.color != piece.color && target.kind != 'K') out.push_back(c);
            break;
        }
    }
}

// Appends the legal targets of `from` to `out` (for a piece of the side to move).
void legal_into(const Rules& rules, Cell from, std::vector<Cell>& out)
{
    const Piece piece = rules.board.at(from);
    if (piece.empty() || piece.color != rules.turn) return;
    // `out` may already hold targets from earlier calls, so only the part added from here on is
    // filtered.
    const auto begin = out.size();
    pseudo_into(rules, from, out);
    const auto kept = std::remove_if(
        out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(),
        [&](Cell to) { return !leaves_king_safe(rules.board, rules.ep, from, to, piece.color); });
    out.erase(kept, out.end());
}

bool any_legal_move(const Rules& rules)
{
    // One vector serves all cells without clearing: it is still empty whenever the loop goes on,
    // because the first legal target ends the search.
    std::vector<Cell> targets;
    for (int i = 0; i < 64; ++i) {
        const Cell from{i % 8, i / 8};
        legal_into(rules, from, targets);
        if (!targets.empty()) return true;
    }
    return false;
}

// The en passant cell as it counts for repetition: only when a pawn of the side to move can
// really take there.
Cell effective_ep(const Rules& rules)
{
    if (!Rules::inside(rules.ep)) return EMPTY;
    // The capturing pawn stands beside the pawn that made the double step. After e7e5 `ep` is (4,
    // 2) and White's candidates are on row 3, at (3, 3) and (5, 3).
    const int row = rules.turn == WHITE ? rules.ep.y + 1 : rules.ep.y - 1;
    const Piece own_pawn{rules.turn, 'P'};
    for (int dx : {-1, 1}) {
        const Cell beside{rules.ep.x + dx, row};
        if (rules.board.at(beside) != own_pawn) continue;
        // Uses legal targets, so a pawn that would expose its king by taking does not count and
        // the position compares equal to one without `ep`.
        const auto targets = rules.legal_from(beside);
        if (std::find(targets.begin(), targets.end(), rules.ep) != targets.end()) return rules.ep;
    }
    return EMPTY;
}

}  // namespace

std::string Piece::code() const
{
    if (empty()) return {};
    return std::string{color, kind};
}

// Reverses `code`. Malformed text gives an empty piece, the same result as the empty code of an
// empty cell, so callers cannot tell the two apart.
Piece Piece::from_code(std::string_view code)
{
    if (code.size() != 2) return {};
    if (code[0] != WHITE && code[0] != BLACK) return {};
    if (KINDS.find(code[1]) == std::string_view::npos) return {};
    return Piece{code[0], code[1]};
}

void Board::clear()
{
    _cells.fill(Piece{});
}

int Board::size() const
{
    return static_cast<int>(
        std::count_if(_cells.begin(), _cells.end(), [](Piece p) { return !p.empty(); }));
}

std::vector<Cell> Board::cells() const
{
    std::vector<Cell> out;
    for_each([&](Cell c, Piece) { out.push_back(c); });
    return out;
}

Cell Board::find(Piece p) const
{
    // Cells are stored row by row from (0, 0), index y * 8 + x; with several equal pieces the
    // lowest index wins.
    for (int i = 0; i < 64; ++i) {
        if (_cells[i] == p) return Cell{i % 8, i / 8};
    }
    return EMPTY;
}

void Rules::reset()
{
    board.clear();
    for (int x = 0; x < 8; ++x) {
        board.set({x, 0}, Piece{BLACK, BACK_RANK[x]});
        board.set({x, 1}, Piece{BLACK, 'P'});
        board.set({x, 6}, Piece{WHITE, 'P'});
        board.set({x, 7}, Piece{WHITE, BACK_RANK[x]});
    }
    turn = WHITE;
    rights = "KQkq";
    ep = EMPTY;
    halfmove = 0;
    ply = 0;
    repetitions.clear();
    // Must come last, since the key reads the board, turn, rights and `ep`. Starting at 1 counts
    // the initial position as its own first occurrence.
    repetitions[position_key()] = 1;
}

bool Rules::attacked(Cell square, char by) const
{
    return attacked_on(board, square, by);
}

bool Rules::in_check(char color) const
{
    return king_attacked_on(board, color);
}

std::vector<Cell> Rules::pseudo(Cell from) const
{
    std::vector<Cell> out;
    pseudo_into(*this, from, out);
    return out;
}

// Empty for an empty cell and for a piece of the side not to move.
std::vector<Cell> Rules::legal_from(Cell from) const
{
    std::vector<Cell> out;
    legal_into(*this, from, out);
    return out;
}

std::vector<Move> Rules::legal_moves() const
{
    std::vector<Move> moves;
    std::vector<Cell> targets;
    board.for_each([&](Cell from, Piece piece) {
        if (piece.color != turn) return;
        targets.clear();
        legal_into(*this, from, targets);
        for (Cell to : targets) {
            if (piece.kind == 'P' && is_last_row(to)) {
                // A promoting pawn yields four moves per target. Other moves carry 'Q' as a
                // filler, which `play` needs because it checks the letter on every move.
                for (char letter : PROMOTIONS) moves.push_back(Move{from, to, letter});
            } else {
                moves.push_back(Move{from, to, 'Q'});
            }
        }
    });
    return moves;
}

bool Rules::play(const Move& move)
{
    // All refusals happen before anything is changed, so a false return leaves the position as it
    // was.
    if (move.from == EMPTY || move.to == EMPTY) return false;
    if (!is_promotion_letter(move.promotion)) return false;
    const auto targets = legal_from(move.from);
    if (std::find(targets.begin(), targets.end(), move.to) == targets.end()) return false;
    apply_unchecked(move, true);
    return true;
}

void Rules::apply_unchecked(const Move& move, bool record)
{
    // Read before `move_pieces` empties the cell; the rights, `ep` and clock steps below still
    // need the piece as it was, a pawn even when it promotes.
    const Piece mover = board.at(move.from);
    // 1, 2 and 5: the pieces move (captures, en passant, the castling rook, promotion).
    const bool capture = move_pieces(board, ep, move);
    // 3. A move from or to a corner loses that corner's right for good.
    constexpr std::array<std::pair<Cell, char>, 4> CORNERS{
        {{{7, 7}, 'K'}, {{0, 7}, 'Q'}, {{7, 0}, 'k'}, {{0, 0}, 'q'}}};
    // The target is tested too, because capturing a rook at home ends that right: h1 takes h8
    // removes both 'K' and 'k'.
    for (const auto& [corner, letter] : CORNERS) {
        if (move.from == corner || move.to == corner) remove_right(rights, letter);
    }
    // 4. Any king move loses both of its colour's rights.
    if (mover.kind == 'K') {
        remove_right(rights, mover.color == WHITE ? 'K' : 'k');
        remove_right(rights, mover.color == WHITE ? 'Q' : 'q');
    }
    // 6. The passed-over cell after a double step, whether or not anyone can take there.
    if (mover.kind == 'P' && std::abs(move.to.y - move.from.y) == 2) {
        // For e2e4 the rows are 6 and 4, so `ep` becomes (4, 5), which is e3.
        ep = Cell{move.from.x, (move.from.y + move.to.y) / 2};
    } else {
        ep = EMPTY;
    }
    // 7 and 8.
    halfmove = (capture || mover.kind == 'P') ? 0 : halfmove + 1;
    ++ply;
    // The turn must change before the key is built: it is part of the key, and `effective_ep`
    // looks for pawns of the side to move.
    turn = other(turn);
    // 9.
    if (record) ++repetitions[position_key()];
}

std::string Rules::position_key() const
{
    // The text is 64 comma-separated cells, the turn, the rights and the en passant cell.
    // `halfmove` and `ply` stay out, as they would make every occurrence look different.
    std::string key;
    key.reserve(256);
    for (int i = 0; i < 64; ++i) {
        if (i > 0) key += ',';
        const Piece p = board.at({i % 8, i / 8});
        if (!p.empty()) {
            key += p.color;
            key += p.kind;
        }
    }
    key += '|';
    key += turn;
    key += '|';
    key += rights;
    key += '|';
    const Cell e = effective_ep(*this);
    key += '(' + std::to_string(e.x) + ", " + std::to_string(e.y) + ')';
    return key;
}

bool Rules::insufficient_material() const
{
    bool heavy = false;
    int minors = 0;
    bool only_bishops = true;
    bool light = false;
    bool dark = false;
    board.for_each([&](Cell c, Piece p) {
        if (p.kind == 'P' || p.kind == 'R' || p.kind == 'Q') heavy = true;
        if (p.kind != 'N' && p.kind != 'B') return;
        ++minors;
        if (p.kind == 'N') only_bishops = false;
        ((c.x + c.y) % 2 == 0 ? light : dark) = true;
    });
    if (heavy) return false;
    // Covers bare kings and a single knight or bishop against a bare king.
    if (minors <= 1) return true;
    // Bishops of either side count together: c1 (2, 7) and f8 (5, 0) both have odd sums, so that
    // is a draw, while c1 and c8 (2, 0) differ. Two or more minors including a knight never count
    // as insufficient.
    return only_bishops && !(light && dark);
}

std::string Rules::outcome() const
{
    // Tested first, so a mating move that also brings `halfmove` to 100 still counts as mate.
    if (!any_legal_move(*this)) return in_check(turn) ? "mate" : "stalemate";
    if (insufficient_material()) return "material";
    // Counts single moves of either side, so 100 means fifty by each.
    if (halfmove >= 100) return "fifty_moves";
    // `find` avoids inserting an entry for a position that was never recorded, as after
    // `apply_unchecked` with `record` false.
    const auto found = repetitions.find(position_key());
    if (found != repetitions.end() && found->second >= 3) return "repetition";
    return "";
}

}  // namespace chess
