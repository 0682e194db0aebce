/*
 * Judges moves from a bare board position, without history. moves() takes the pseudo-legal targets
 * from _pseudo(), plays each on a copy of the board and keeps those after which in_check(), by way
 * of attacked(), finds the mover's king unattacked. Castling and en passant need more than the
 * position and are not generated there. premove_targets() stands apart: it lists where a piece
 * might go once the position has changed, so it skips these tests.
 */
#include "world/simple_rules.h"

#include <algorithm>

namespace world {

namespace {

constexpr bool inside(chess::Cell c)
{
    return chess::Rules::inside(c);
}
constexpr chess::Cell step(chess::Cell c, chess::Cell d)
{
    return {c.x + d.x, c.y + d.y};
}
// Row 0 is at Black's end, so white pawns start on row 6 and move towards smaller y.
constexpr int pawn_dir(char color)
{
    return color == chess::WHITE ? -1 : 1;
}
constexpr int pawn_start_row(char color)
{
    return color == chess::WHITE ? 6 : 1;
}

// Callers may pass cells off the board or repeated ones; both are dropped here, as is the piece's
// own cell.
void add_unique(std::vector<chess::Cell>& out, chess::Cell c, chess::Cell origin)
{
    if (!inside(c) || c == origin) return;
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

}  // namespace

// Searches outwards from the square instead of generating the other side's moves. The square's own
// content is not looked at, so it may be empty or occupied.
bool SimpleRules::attacked(const chess::Board& board, chess::Cell square, char by)
{
    // Pawns of `by` stand one row behind the square, seen from their own direction.
    const int back = -pawn_dir(by);
    for (int dx : {-1, 1}) {
        // For white pawns attacking (4, 4), `back` is 1 and the cells read are (3, 5) and (5, 5).
        // No inside() test comes first, so board.at() has to accept cells off the board.
        const chess::Piece p = board.at({square.x + dx, square.y + back});
        if (p.color == by && p.kind == 'P') return true;
    }
    for (chess::Cell k : chess::KNIGHTS) {
        const chess::Piece p = board.at(step(square, k));
        if (p.color == by && p.kind == 'N') return true;
    }
    for (std::size_t i = 0; i < chess::DIRECTIONS.size(); ++i) {
        const chess::Cell d = chess::DIRECTIONS[i];
        // Relies on DIRECTIONS listing its four orthogonal steps before the diagonal ones;
        // _pseudo() and premove_targets() split it at the same index.
        const bool orthogonal = i < 4;
        chess::Cell c = step(square, d);
        for (int dist = 1; inside(c); ++dist, c = step(c, d)) {
            const chess::Piece p = board.at(c);
            if (p.empty()) continue;
            if (p.color == by) {
                // A king reaches one step, so it counts only at distance 1.
                if (p.kind == 'K' && dist == 1) return true;
                if (p.kind == 'Q') return true;
                if (p.kind == 'R' && orthogonal) return true;
                if (p.kind == 'B' && !orthogonal) return true;
            }
            // The first piece met blocks the ray, whichever colour it has.
            break;
        }
    }
    return false;
}

bool SimpleRules::in_check(const chess::Board& board, char color)
{
    const chess::Cell king = board.find({color, 'K'});
    // A side without a king counts as in check, so moves() returns nothing for it.
    if (king == chess::EMPTY) return true;
    return attacked(board, king, chess::Rules::other(color));
}

// Targets by movement and occupancy alone; they may leave the mover's own king attacked, which
// moves() filters out.
std::vector<chess::Cell> SimpleRules::_pseudo(const chess::Board& board, chess::Cell from)
{
    std::vector<chess::Cell> out;
    const chess::Piece me = board.at(from);
    if (me.empty()) return out;
    // A target may hold an opposing piece, but never a king.
    const auto takeable = [&](chess::Cell c) {
        const chess::Piece p = board.at(c);
        return p.empty() || (p.color != me.color && p.kind != 'K');
    };
    switch (me.kind) {
        case 'P': {
            const int dy = pawn_dir(me.color);
            const chess::Cell one{from.x, from.y + dy};
            if (inside(one) && board.at(one).empty()) {
                out.push_back(one);
                const chess::Cell two{from.x, from.y + 2 * dy};
                // Nested under the single step, so a pawn cannot jump over a piece in front of it.
                if (from.y == pawn_start_row(me.color) && inside(two) && board.at(two).empty())
                    out.push_back(two);
            }
            for (int dx : {-1, 1}) {
                const chess::Cell c{from.x + dx, from.y + dy};
                const chess::Piece p = board.at(c);
                // A diagonal step needs an opposing piece on the cell, so en passant does not
                // appear here.
                if (inside(c) && !p.empty() && p.color != me.color && p.kind != 'K')
                    out.push_back(c);
            }
            break;
        }
        case 'N':
            for (chess::Cell k : chess::KNIGHTS) {
                const chess::Cell c = step(from, k);
                if (inside(c) && takeable(c)) out.push_back(c);
            }
            break;
        case 'K':
            for (chess::Cell d : chess::DIRECTIONS) {
                const chess::Cell c = step(from, d);
                if (inside(c) && takeable(c)) out.push_back(c);
            }
            break;
        default: {
            // Selects the slice of DIRECTIONS: 4 to 7 for a bishop, 0 to 3 for a rook and all
            // eight for a queen.
            const std::size_t first = me.kind == 'B' ? 4 : 0;
            const std::size_t last = me.kind == 'R' ? 4 : 8;
            for (std::size_t i = first; i < last; ++i) {
                const chess::Cell d = chess::DIRECTIONS[i];
                for (chess::Cell c = step(from, d); inside(c); c = step(c, d)) {
                    if (board.at(c).empty()) {
                        out.push_back(c);
                        continue;
                    }
                    // The ray ends at the first piece, which is itself a target if it can be
                    // taken.
                    if (takeable(c)) out.push_back(c);
                    break;
                }
            }
            break;
        }
    }
    return out;
}

std::vector<chess::Cell> SimpleRules::moves(const chess::Board& board, chess::Cell from)
{
    std::vector<chess::Cell> out;
    const chess::Piece me = board.at(from);
    if (me.empty()) return out;
    for (chess::Cell to : _pseudo(board, from)) {
        chess::Board trial = board;
        trial.set(to, me);
        // The origin must be cleared before the check test. Otherwise a king stepping straight
        // back from a rook would seem shielded by its own old cell. A king move needs no special
        // case, since in_check() finds the king anew on the trial board.
        trial.erase(from);
        if (!in_check(trial, me.color)) out.push_back(to);
    }
    return out;
}

// False covers both mate and stalemate; in_check() tells them apart. Once a move is found, the
// flag spares the remaining pieces the costly moves() call.
bool SimpleRules::has_legal_move(const chess::Board& board, char color)
{
    bool found = false;
    board.for_each([&](chess::Cell c, chess::Piece p) {
        if (!found && p.color == color && !moves(board, c).empty()) found = true;
    });
    return found;
}

// Occupied cells are kept, even those holding the player's own pieces, because the board may
// differ when the premove is played. King safety is not tested either.
std::vector<chess::Cell> SimpleRules::premove_targets(const chess::Board& board, chess::Cell from)
{
    std::vector<chess::Cell> out;
    const chess::Piece me = board.at(from);
    if (me.empty()) return out;
    switch (me.kind) {
        case 'P': {
            const int dy = pawn_dir(me.color);
            add_unique(out, {from.x, from.y + dy}, from);
            if (from.y == pawn_start_row(me.color))
                add_unique(out, {from.x, from.y + 2 * dy}, from);
            // Both diagonals are offered without a piece to take: a white pawn on (4, 6) gets (4,
            // 5), (4, 4), (3, 5) and (5, 5).
            add_unique(out, {from.x - 1, from.y + dy}, from);
            add_unique(out, {from.x + 1, from.y + dy}, from);
            break;
        }
        case 'N':
            for (chess::Cell k : chess::KNIGHTS) add_unique(out, step(from, k), from);
            break;
        case 'K': {
            for (chess::Cell d : chess::DIRECTIONS) add_unique(out, step(from, d), from);
            // Castling cells: only the king's home cell and its own rook on the corner are looked
            // at; rights, path and attacks are the driver's business when the premove fires.
            if (from.x == 4 && (from.y == 7 || from.y == 0)) {
                const chess::Piece rook{me.color, 'R'};
                if (board.at({7, from.y}) == rook) add_unique(out, {6, from.y}, from);
                if (board.at({0, from.y}) == rook) add_unique(out, {2, from.y}, from);
            }
            break;
        }
        default: {
            const std::size_t first = me.kind == 'B' ? 4 : 0;
            const std::size_t last = me.kind == 'R' ? 4 : 8;
            for (std::size_t i = first; i < last; ++i) {
                const chess::Cell d = chess::DIRECTIONS[i];
                // Unlike in _pseudo(), the ray runs on through pieces to the edge, as a blocker
                // may have moved by then.
                for (chess::Cell c = step(from, d); inside(c); c = step(c, d))
                    add_unique(out, c, from);
            }
            break;
        }
    }
    return out;
}

}  // namespace world
