/*
 * Checks the stored opening lines and the query that tells whether a game is still in the book.
 * Each line is split at spaces into move texts and replayed through the rules from the start
 * position, so an unreadable or illegal move fails with its line number. The query cases then take
 * whole lines, prefixes and overlong games, partly built from the same stored lines.
 */
#include "chess/opening_book.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/notation.h"
#include "chess/rules.h"

namespace chess {
namespace {

std::vector<std::string> words(std::string_view line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // The `<=` still takes a last word when `start` equals the size, so a trailing space or an
    // empty line yields an empty text instead of vanishing. For "e2e4 e7e5" `start` goes 0, 5, 10
    // and the loop ends.
    while (start <= line.size()) {
        const auto end = std::min(line.find(' ', start), line.size());
        out.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> line(int number)
{
    return words(OpeningBook::LINES.at(number - 1));
}

TEST(OpeningBookTest, EveryLineIsPlayableFromTheStart)
{
    for (std::size_t i = 0; i < OpeningBook::LINES.size(); ++i) {
        chess::Rules r;
        r.reset();
        for (const std::string& text : words(OpeningBook::LINES[i])) {
            const auto move = Notation::uci_to_move(text);
            // Must stop here on failure, because the next line dereferences `move`.
            ASSERT_TRUE(move.has_value()) << "line " << i + 1 << ": " << text;
            ASSERT_TRUE(r.play(*move)) << "line " << i + 1 << ": " << text;
        }
    }
}

TEST(OpeningBookTest, LinesHaveTheirLengths)
{
    EXPECT_EQ(line(1).size(), 12u);
    EXPECT_EQ(line(4).size(), 16u);
    EXPECT_EQ(line(15).size(), 9u);
    EXPECT_EQ(line(37).size(), 15u);
    EXPECT_EQ(line(45).size(), 8u);
    EXPECT_EQ(line(47).size(), 11u);
    EXPECT_EQ(OpeningBook::LINES[46].substr(0, 14), "g1f3 d7d5 c2c4");
}

struct BookCase {
    const char* name;
    std::vector<std::string> moves;
    bool book;
};

void PrintTo(const BookCase& c, std::ostream* os)
{
    *os << c.name;
}

class IsBookTest : public ::testing::TestWithParam<BookCase> {};

TEST_P(IsBookTest, Answers)
{
    EXPECT_EQ(OpeningBook::is_book(GetParam().moves), GetParam().book);
}

std::vector<std::string> with(std::vector<std::string> moves, const std::string& extra)
{
    moves.push_back(extra);
    return moves;
}

// A game is in the book when its moves, compared as whole texts, begin some line; no moves at all
// is not.
INSTANTIATE_TEST_SUITE_P(
    OpeningBook, IsBookTest,
    ::testing::Values(BookCase{"Empty", {}, false}, BookCase{"FirstMove", {"e2e4"}, true},
                      BookCase{"OpenGame", {"e2e4", "e7e5"}, true},
                      BookCase{"OffBook", {"e2e4", "a7a6"}, false},
                      BookCase{"UnknownFirstMove", {"a2a3"}, false},
                      BookCase{"WholeLineFour", line(4), true},
                      BookCase{"SeventeenMoves", with(line(4), "g1h1"), false},
                      BookCase{"WholeLineThirtySeven", line(37), true},
                      BookCase{"PastTheEndOfALine", with(line(45), "d2d3"), false},
                      BookCase{"PrefixOfLastLine", {"g1f3", "d7d5", "c2c4"}, true},
                      BookCase{"PartialMoveText", {"e2e"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chess
