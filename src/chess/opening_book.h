#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace chess {

// A small fixed opening book: a game whose first moves follow one of these lines is still in
// theory, and the analysis marks those moves as book instead of judging them.
class OpeningBook {
public:
    // Lines of UCI moves from the standard start position.
    static const std::array<std::string_view, 47> LINES;
    // Moves past this many are never book.
    static inline constexpr std::size_t MAX_BOOK_MOVES = 16;

    // True when `moves` (UCI, from the start of the game) is a prefix of a line and holds at
    // most MAX_BOOK_MOVES moves. The empty list is not book.
    static bool is_book(const std::vector<std::string>& moves);
};

}  // namespace chess
