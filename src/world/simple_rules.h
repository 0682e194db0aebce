#pragma once

#include <vector>

#include "chess/rules.h"

namespace world {

// The board's own light rules, for games it runs itself (standalone and private rooms):
// the moves of the six pieces, the pawn's double step and captures, check, mate and
// stalemate. No castling, no en passant and no automatic draws, so a room game ends only
// by mate, stalemate, resignation or leaving. Premove targets (reach on an empty board)
// live here too, since they are rules of the board and not of chess.
class SimpleRules {
public:
    // Whether a piece of colour `by` attacks the square.
    static bool attacked(const chess::Board& board, chess::Cell square, char by);
    // A colour without a king counts as in check.
    static bool in_check(const chess::Board& board, char color);
    // Legal targets of the piece on `from` (whatever its colour); never a king's cell.
    static std::vector<chess::Cell> moves(const chess::Board& board, chess::Cell from);
    static bool has_legal_move(const chess::Board& board, char color);
    // Every cell the piece could reach on an empty board, plus castling cells for a king on
    // its home cell beside its own rook. No cell twice, never the origin.
    static std::vector<chess::Cell> premove_targets(const chess::Board& board, chess::Cell from);

private:
    static std::vector<chess::Cell> _pseudo(const chess::Board& board, chess::Cell from);
};

}  // namespace world
