#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chess/result.h"
#include "chess/rules.h"

namespace chess {

// Text forms of positions and moves: square names, UCI move strings, FEN and short algebraic
// notation with the Portuguese piece letters (R king, D queen, T rook, B bishop, C knight).
// Stateless; bad input gives an empty result, never an exception.
//
// Nothing written here (square names, UCI strings, FEN) can contain CR or LF, so it may go to
// a UCI engine as it is. Text from elsewhere (stored records, files) must go through
// `strip_line_breaks` or `validate_fen` first.
class Notation {
public:
    // Kind letter (K Q R B N) -> Portuguese letter; pawns and unknown kinds give no letter.
    static std::string_view portuguese_letter(char kind);

    // "e4" for (4, 4); "" for a cell off the board.
    static std::string square_name(chess::Cell cell);
    // The cell of "e4" (further characters ignored), or EMPTY.
    static chess::Cell parse_square(std::string_view text);

    // "e7e8n" -> Move{e7, e8, 'N'}; a missing or unknown promotion letter gives 'Q'.
    static std::optional<chess::Move> uci_to_move(std::string_view text);
    // Both square names, plus the promotion letter only for a pawn reaching the last row.
    static std::string uci_of(const chess::Rules& position, const chess::Move& move);

    // Six-field FEN of a position.
    static std::string fen(const chess::Rules& position);
    // Lenient reader for our own records, which may hold partial FENs: needs only placement
    // and side; nothing is checked against the rules of chess.
    static std::optional<chess::Rules> from_fen(std::string_view text);
    // Strict reader for outside input (imported positions, anything sent to an engine):
    // refuses malformed or impossible FENs with a reason. Accepts 4 to 6 fields; missing move
    // counters read as 0 and 1.
    static chess::Result<chess::Rules> validate_fen(std::string_view text);

    // SAN of a move in the position before it is played; "?" when no piece stands on `from`.
    static std::string san(const chess::Rules& position, const chess::Move& move);

    // Removes every CR and LF, so outside text cannot smuggle extra commands into a
    // line-based protocol.
    static std::string strip_line_breaks(std::string text);
};

}  // namespace chess
