/*
 * Checks a move generator that sees only a position and no game history, so its legal moves leave
 * out castling and en passant, and a companion function that lists the cells a piece might reach
 * as a premove. Cells are written as {column, row}, with row 0 for Black's back rank and row 7 for
 * White's. Tests of legal moves place both kings unless a missing king is the point, while premove
 * targets can be asked for without any king.
 */
#include "world/simple_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using chess::Board;
using chess::Cell;
using chess::Piece;
using world::SimpleRules;

// Cells that are not listed stay empty.
Board board_of(std::initializer_list<std::pair<Cell, const char*>> entries)
{
    Board b;
    for (const auto& [cell, code] : entries) b.set(cell, Piece::from_code(code));
    return b;
}

bool has(const std::vector<Cell>& cells, Cell c)
{
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

TEST(SimpleRules, KingBesideItsRooksCannotCastle)
{
    // The cells between king and rooks are empty, so nothing but the missing castling rule keeps
    // {6, 7} and {2, 7} out. The single step to {5, 7} remains.
    const Board b = board_of({{{4, 7}, "wK"}, {{7, 7}, "wR"}, {{0, 7}, "wR"}, {{4, 0}, "bK"}});
    const auto moves = SimpleRules::moves(b, {4, 7});
    EXPECT_FALSE(has(moves, {6, 7}));
    EXPECT_FALSE(has(moves, {2, 7}));
    EXPECT_TRUE(has(moves, {5, 7}));
}

TEST(SimpleRules, PawnCannotTakeEnPassant)
{
    // White pawn on e5, Black pawn just arrived on d5 beside it.
    const Board b = board_of({{{4, 3}, "wP"}, {{3, 3}, "bP"}, {{4, 7}, "wK"}, {{4, 0}, "bK"}});
    const auto moves = SimpleRules::moves(b, {4, 3});
    // The whole list is compared: only the step forward is left, and {3, 2}, behind the Black
    // pawn, is not in it.
    EXPECT_EQ(moves, (std::vector<Cell>{{4, 2}}));
}

TEST(SimpleRules, KingIsNeverATarget)
{
    const Board b = board_of({{{0, 7}, "wR"}, {{0, 0}, "bK"}, {{7, 7}, "wK"}});
    // The rook has an open file to a8, but the king's cell is left out of its moves. The same line
    // still counts as check.
    EXPECT_FALSE(has(SimpleRules::moves(b, {0, 7}), {0, 0}));
    EXPECT_TRUE(SimpleRules::in_check(b, chess::BLACK));
}

TEST(SimpleRules, MoveThatLeavesOwnKingAttackedIsRefused)
{
    // A bishop on e2 pinned by the rook on e8 has no move.
    const Board b = board_of({{{4, 7}, "wK"}, {{4, 6}, "wB"}, {{4, 0}, "bR"}, {{0, 0}, "bK"}});
    // Any bishop move leaves the e file and opens it from e8 to the king on e1.
    EXPECT_TRUE(SimpleRules::moves(b, {4, 6}).empty());
}

TEST(SimpleRules, ColourWithoutKingCountsAsInCheckAndHasNoMove)
{
    const Board b = board_of({{{4, 0}, "bK"}, {{0, 7}, "wR"}});
    // The rook could move freely, but with no White king the position counts as check after any
    // move too, so every move is refused.
    EXPECT_TRUE(SimpleRules::in_check(b, chess::WHITE));
    EXPECT_FALSE(SimpleRules::has_legal_move(b, chess::WHITE));
}

TEST(SimpleRules, PawnDoubleStepNeedsBothCellsEmpty)
{
    // Kings present: a colour without one counts as in check and has no move.
    const Board blocked =
        board_of({{{4, 6}, "wP"}, {{4, 4}, "bN"}, {{7, 7}, "wK"}, {{7, 0}, "bK"}});
    // The knight on {4, 4} stops the double step only; the cell before it is free.
    EXPECT_EQ(SimpleRules::moves(blocked, {4, 6}), (std::vector<Cell>{{4, 5}}));
    const Board black = board_of({{{2, 1}, "bP"}, {{7, 7}, "wK"}, {{7, 0}, "bK"}});
    // Order matters in this comparison: the single step comes before the double one.
    EXPECT_EQ(SimpleRules::moves(black, {2, 1}), (std::vector<Cell>{{2, 2}, {2, 3}}));
}

TEST(SimpleRules, BareKingsGoOn)
{
    const Board b = board_of({{{4, 7}, "wK"}, {{4, 0}, "bK"}});
    // Too little material to mate does not end the game here.
    EXPECT_TRUE(SimpleRules::has_legal_move(b, chess::WHITE));
    EXPECT_FALSE(SimpleRules::in_check(b, chess::WHITE));
}

// The count must match exactly; the two lists then name the cells that tell a right set from a
// wrong one of equal size.
struct PremoveCase {
    const char* name;
    std::vector<std::pair<Cell, const char*>> pieces;
    Cell from;
    std::size_t count;
    std::vector<Cell> includes;
    std::vector<Cell> excludes;
};

class PremoveTargets : public ::testing::TestWithParam<PremoveCase> {};

TEST_P(PremoveTargets, ReachOnAnEmptyBoard)
{
    const PremoveCase& c = GetParam();
    Board b;
    for (const auto& [cell, code] : c.pieces) b.set(cell, Piece::from_code(code));
    const auto targets = SimpleRules::premove_targets(b, c.from);
    EXPECT_EQ(targets.size(), c.count);
    for (Cell in : c.includes) EXPECT_TRUE(has(targets, in)) << in.x << "," << in.y;
    for (Cell out : c.excludes) EXPECT_FALSE(has(targets, out)) << out.x << "," << out.y;
    EXPECT_FALSE(has(targets, c.from));
}

// Pieces in the way are ignored: the rook keeps 7 + 7 = 14 cells past its own pawn, and the queen
// has 14 straight plus 13 diagonal. A pawn gets both diagonals as well as its steps. The king has
// 5 neighbours plus 2 castling cells even with a bishop on {5, 7}, but castling needs a rook of
// its own colour in the corner.
INSTANTIATE_TEST_SUITE_P(
    Pieces, PremoveTargets,
    ::testing::Values(
        PremoveCase{
            "PawnOnStartRow", {{{4, 6}, "wP"}}, {4, 6}, 4, {{4, 5}, {4, 4}, {3, 5}, {5, 5}}, {}},
        PremoveCase{"PawnOnEdgeFile", {{{0, 5}, "wP"}}, {0, 5}, 2, {{0, 4}, {1, 4}}, {{0, 3}}},
        PremoveCase{
            "BlackPawnStart", {{{3, 1}, "bP"}}, {3, 1}, 4, {{3, 2}, {3, 3}, {2, 2}, {4, 2}}, {}},
        PremoveCase{"KnightInCorner", {{{0, 7}, "wN"}}, {0, 7}, 2, {{1, 5}, {2, 6}}, {}},
        PremoveCase{"KingHomeWithRooks",
                    {{{4, 7}, "wK"}, {{7, 7}, "wR"}, {{0, 7}, "wR"}, {{5, 7}, "wB"}},
                    {4, 7},
                    7,
                    {{6, 7}, {2, 7}, {5, 7}},
                    {}},
        PremoveCase{
            "KingHomeWithoutRook", {{{4, 0}, "bK"}, {{7, 0}, "wR"}}, {4, 0}, 5, {}, {{6, 0}}},
        PremoveCase{"RookThroughPieces",
                    {{{0, 7}, "wR"}, {{0, 6}, "wP"}, {{1, 7}, "bN"}},
                    {0, 7},
                    14,
                    {{0, 0}, {7, 7}},
                    {}},
        PremoveCase{"QueenInCentre", {{{3, 4}, "wQ"}}, {3, 4}, 27, {{0, 1}, {7, 0}, {3, 0}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
