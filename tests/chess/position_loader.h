#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "chess/rules.h"

namespace chess::testing {

// A tiny FEN reader for the rules tests, so they do not depend on the notation library.
// It trusts its input: only well-formed test positions are passed.
inline Rules load(std::string_view fen)
{
    Rules r;
    std::istringstream in{std::string(fen)};
    std::string placement, side, castling, ep;
    int halfmove = 0;
    int fullmove = 1;
    in >> placement >> side >> castling >> ep >> halfmove >> fullmove;
    int x = 0;
    int y = 0;
    for (char ch : placement) {
        if (ch == '/') {
            ++y;
            x = 0;
        } else if (ch >= '1' && ch <= '8') {
            x += ch - '0';
        } else {
            const char color = (ch >= 'A' && ch <= 'Z') ? WHITE : BLACK;
            const char kind = static_cast<char>(color == WHITE ? ch : ch - 'a' + 'A');
            r.board.set({x, y}, Piece{color, kind});
            ++x;
        }
    }
    r.turn = side == "b" ? BLACK : WHITE;
    r.rights = castling == "-" ? "" : castling;
    r.ep = ep.size() == 2 ? Cell{ep[0] - 'a', 8 - (ep[1] - '0')} : EMPTY;
    r.halfmove = halfmove;
    r.ply = (fullmove - 1) * 2 + (r.turn == BLACK ? 1 : 0);
    r.repetitions[r.position_key()] = 1;
    return r;
}

// "e2e4" or "e7e8n" as a Move (the tests only pass well-formed texts).
inline Cell cell(std::string_view name)
{
    return Cell{name[0] - 'a', 8 - (name[1] - '0')};
}
inline Move move(std::string_view uci)
{
    Move m{cell(uci.substr(0, 2)), cell(uci.substr(2, 2)), 'Q'};
    if (uci.size() > 4) m.promotion = static_cast<char>(uci[4] - 'a' + 'A');
    return m;
}

}  // namespace chess::testing
