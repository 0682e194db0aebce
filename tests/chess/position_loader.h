#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "chess/notation.h"
#include "chess/rules.h"

namespace chess::testing {

// A test position through the strict FEN reader; a FEN it refuses fails the test that
// passed it, with the reason, and gives an empty board.
inline Rules load(std::string_view fen)
{
    Result<Rules> read = Notation::validate_fen(fen);
    if (!read) {
        ADD_FAILURE() << "test FEN \"" << fen << "\" refused: " << read.error();
        return {};
    }
    return std::move(read).value();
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

// A position the strict reader refuses on purpose, for the rules' guards against such
// positions: `legal` is read strictly, then `edit` states what makes it impossible (a missing
// king, rights the board does not back); the repetition count restarts from the result.
template <class Edit>
Rules impossible(std::string_view legal, Edit&& edit)
{
    Rules r = load(legal);
    edit(r);
    r.repetitions.clear();
    r.repetitions[r.position_key()] = 1;
    return r;
}

}  // namespace chess::testing
