/*
 * Checks the search's own board against independent references: the leaf counts and move lists of
 * the rules, keys and scores computed afresh, and expected results stated by hand. Tests reach the
 * private members through SearchProbe, and the usual path is a FEN read strictly into Rules,
 * loaded into a Search, then generate, make, compare and unmake. Generated moves are not yet known
 * to be legal: a make that returns false has refused the move and must not be followed by an
 * unmake, while each accepted one needs its own. Move codes hold the from square in bits 0-7, the
 * to square in bits 8-15, the promotion piece from bit 16 and a flag from bit 20.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "chess/notation.h"
#include "search/search.h"
#include "search_probe.h"

namespace search {
namespace {

using namespace search::testing;
using P = SearchProbe;

// ---- perft through the search board ---------------------------------------------------------

class SearchPerft : public ::testing::TestWithParam<PerftRow> {};

TEST_P(SearchPerft, CountsLeaves)
{
    const PerftRow& row = GetParam();
    EXPECT_EQ(Search::perft(fen(row.fen), row.depth), row.nodes);
}

// Leaves are the move sequences of exactly the given length, so the start position gives 20, 400,
// 8902 and then 197281 at depth 4. The lambda turns each row's name into the test's name, which
// GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Standard, SearchPerft,
                         ::testing::Values(PerftRow{"StartDepth4", START, 4, 197281},
                                           PerftRow{"KiwipeteDepth3", KIWIPETE, 3, 97862},
                                           PerftRow{"EndgameDepth4", POSITION_3, 4, 43238},
                                           PerftRow{"PromotionsDepth3", POSITION_4, 3, 9467},
                                           PerftRow{"DiscoveredDepth3", POSITION_5, 3, 62379},
                                           PerftRow{"MiddlegameDepth3", POSITION_6, 3, 81467}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last ply is counted without playing most moves: positions where a move's legality
// hangs on a pin, an en passant capture or an attacked square, checked against the rules'
// own move lists one and two plies deep.
std::uint64_t rules_perft(const chess::Rules& position, int depth)
{
    // Depth must be at least 1. The recursion stops only at 1, so a depth of 0 would step past it
    // and go on with negative depths.
    const auto moves = position.legal_moves();
    if (depth == 1) return moves.size();
    std::uint64_t total = 0;
    for (const chess::Move& m : moves) {
        // Each move is played on a copy, so the siblings all start from the same position. The
        // moves come from legal_moves(), which is why the unchecked apply is enough here.
        chess::Rules next = position;
        next.apply_unchecked(m, false);
        total += rules_perft(next, depth - 1);
    }
    return total;
}

class SearchLastPly : public ::testing::TestWithParam<std::pair<const char*, std::string_view>> {};

TEST_P(SearchLastPly, CountMatchesTheRules)
{
    const chess::Rules position = fen(GetParam().second);
    // Depth 1 counts the side to move's own replies; depth 2 repeats the count for the opponent
    // after each of them, on boards reached by making moves rather than by loading.
    for (int depth : {1, 2}) {
        EXPECT_EQ(Search::perft(position, depth), rules_perft(position, depth))
            << "depth " << depth;
    }
}

// Two rows show why pins need care. In EnPassantUncoversTheRank, bxc6 takes both b5 and c5 off the
// fifth rank, so the rook on h5 suddenly attacks the king on a5, though neither pawn was pinned
// alone. In PawnPinnedAcrossCannotTake, dxc3 leaves the second rank and opens the rook on a2 to
// the king on h2, so the capture must not be counted.
INSTANTIATE_TEST_SUITE_P(
    Legality, SearchLastPly,
    ::testing::Values(std::pair{"RookPinnedOnItsFile", "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1"},
                      std::pair{"BishopPinnedOnItsDiagonal", "4k3/8/8/b7/8/8/3B4/4K3 w - - 0 1"},
                      std::pair{"QueenPinnedTakesThePinner", "4k3/8/8/8/7b/8/5Q2/4K3 w - - 0 1"},
                      std::pair{"KnightPinned", "4k3/4q3/8/8/8/8/4N3/4K3 w - - 0 1"},
                      std::pair{"PawnPinnedPushesOnItsFile", "4k3/4r3/8/8/8/8/4P3/4K3 w - - 0 1"},
                      std::pair{"PawnPinnedTakesThePinner", "4k3/8/8/8/8/5b2/4P3/3K4 w - - 0 1"},
                      std::pair{"PawnPinnedAcrossCannotTake", "4k3/8/8/8/8/2n5/r2P3K/8 w - - 0 1"},
                      std::pair{"EnPassantUncoversTheRank", "8/8/8/KPp4r/8/8/8/4k3 w - c6 0 1"},
                      std::pair{"EnPassantPinnedPawn", "4k2b/8/8/3pP3/8/8/8/K7 w - d6 0 1"},
                      std::pair{"PromotionsWithCaptures", "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1"},
                      std::pair{"PinnedPawnOnThePromotionRow", "1r2k3/8/8/8/8/8/1p6/1K6 b - - 0 1"},
                      std::pair{"CastlingPastAnAttackedSquare",
                                "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1"},
                      std::pair{"CastlingOutOfCheck", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1"},
                      std::pair{"KingBesideAnEnemyKing", "8/8/8/3k4/8/3K4/8/8 w - - 0 1"},
                      std::pair{"KingInCheckOnARank", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1"},
                      std::pair{"DoubleCheck", "4k3/8/8/8/1b6/8/4r3/4K3 w - - 0 1"}),
    [](const auto& info) { return std::string(info.param.first); });

TEST(SearchPerftGuard, RefusesPositionsWithoutBothKings)
{
    // The FEN has both kings to get past the strict reader, and only then is the black one erased.
    // Perft must answer 0 for such a board instead of counting White's moves.
    const chess::Rules lone_king = impossible("4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                                              [](chess::Rules& r) { r.board.erase(cell("e8")); });
    EXPECT_EQ(Search::perft(lone_king, 2), 0u);
}

// ---- hashing ---------------------------------------------------------------------------------

// Random games: after every make and every unmake the incremental key equals a fresh one,
// and unmaking everything restores the board exactly.
class SearchHashWalk : public ::testing::TestWithParam<std::tuple<std::string_view, unsigned>> {};

TEST_P(SearchHashWalk, IncrementalKeyEqualsFreshKey)
{
    const auto [position, seed] = GetParam();
    Search s(0);
    ASSERT_TRUE(P::load(s, fen(position)));
    // The probe returns the board by value, so this snapshot stays as it was while the walk
    // changes the search.
    const auto board0 = P::board(s);
    const auto hash0 = P::hash(s);
    ASSERT_EQ(hash0, P::fresh_hash(s));
    // A fixed seed makes a failing game repeatable. The shuffled order still depends on the
    // standard library, so the same seed may give another game elsewhere.
    std::mt19937 rng(seed);
    int made = 0;
    for (int ply = 0; ply < 120; ++ply) {
        auto moves = P::gen(s, false);
        std::shuffle(moves.begin(), moves.end(), rng);
        bool any = false;
        for (std::uint32_t m : moves) {
            if (P::make(s, m)) {
                any = true;
                break;
            }
            // Reached only when make refused the move: the key must already be back to its value
            // before the attempt, since no unmake follows.
            ASSERT_EQ(P::hash(s), P::fresh_hash(s));
        }
        // No generated move was accepted, so the side to move is mated or stalemated and the game
        // ends before ply 120.
        if (!any) break;
        ++made;
        ASSERT_EQ(P::hash(s), P::fresh_hash(s)) << "ply " << ply;
        // Plies 3, 10, 17 and so on also pass the turn and take it back. The null move is undone
        // at once, so it does not add to `made` and the unwinding below stays balanced.
        if (ply % 7 == 3) {
            P::make_null(s);
            ASSERT_EQ(P::hash(s), P::fresh_hash(s));
            P::unmake_null(s);
            ASSERT_EQ(P::hash(s), P::fresh_hash(s));
        }
    }
    // Guards against an empty success: a game that stopped after a few moves would hardly test the
    // key.
    EXPECT_GT(made, 10);
    while (made-- > 0) {
        P::unmake(s);
        ASSERT_EQ(P::hash(s), P::fresh_hash(s));
    }
    EXPECT_EQ(P::board(s), board0);
    EXPECT_EQ(P::hash(s), hash0);
}

// These rows feed both TEST_P bodies of the suite, including the one that follows. START appears
// twice because its two seeds lead to different games.
INSTANTIATE_TEST_SUITE_P(Games, SearchHashWalk,
                         ::testing::Values(std::tuple{START, 1u}, std::tuple{START, 2u},
                                           std::tuple{KIWIPETE, 3u}, std::tuple{POSITION_3, 4u},
                                           std::tuple{POSITION_4, 5u}, std::tuple{POSITION_5, 6u}));

// Random games: after every make and every unmake the evaluation that make and unmake keep
// up equals the evaluation of the same board loaded afresh.
TEST_P(SearchHashWalk, RunningEvaluationEqualsFreshEvaluation)
{
    const auto [position, seed] = GetParam();
    Search s(0);
    ASSERT_TRUE(P::load(s, fen(position)));
    // ASSERT_EQ inside a lambda returns from the lambda only, so the walk goes on after a mismatch
    // and later plies are still compared.
    const auto check = [&s](int ply) {
        for (bool advanced : {false, true}) {
            // The fresh copy is given just the pieces and the side to move, with no castling
            // rights or en passant cell. Equality therefore also requires that the evaluation does
            // not depend on those. If the copy cannot be loaded, the probe answers SCORE_INFINITY
            // and the comparison fails.
            ASSERT_EQ(P::evaluate(s, advanced), P::fresh_evaluate(s, advanced))
                << "ply " << ply << (advanced ? " advanced" : "");
        }
    };
    check(0);
    // The offset gives other games than the key walk, which uses the bare seed.
    std::mt19937 rng(seed + 100);
    int made = 0;
    for (int ply = 1; ply <= 120; ++ply) {
        auto moves = P::gen(s, false);
        std::shuffle(moves.begin(), moves.end(), rng);
        // Captures and promotions first, so that the material changes along the way.
        std::stable_partition(moves.begin(), moves.end(), [&s](std::uint32_t m) {
            // A piece on the to square means a capture, and a nonzero promotion field a promotion.
            // En passant lands on an empty square and so stays in the second group. The partition
            // is stable, which keeps the shuffled order within both groups.
            return P::board(s)[static_cast<std::size_t>((m >> 8) & 0xff)] != 0 ||
                   ((m >> 16) & 0xf) != 0;
        });
        bool any = false;
        for (std::uint32_t m : moves) {
            if (P::make(s, m)) {
                any = true;
                break;
            }
        }
        if (!any) break;
        ++made;
        check(ply);
    }
    EXPECT_GT(made, 10);
    while (made-- > 0) {
        P::unmake(s);
        // The loop condition has already lowered `made`, so it equals the number of moves still on
        // the board: after the first unmake of a 120-move game this is check(119).
        check(made);
    }
}

// Gives the key after playing UCI moves on a loaded position. Each move is converted just before
// it is made, against the board as the earlier moves left it. EXPECT_ is used because the ASSERT_
// macros cannot appear in a function that returns a value.
std::uint64_t hash_after(std::string_view position, std::initializer_list<std::string_view> moves)
{
    Search s(0);
    chess::Rules r = fen(position);
    EXPECT_TRUE(P::load(s, r));
    for (auto m : moves) EXPECT_TRUE(P::make(s, P::from_rules(s, move(m))));
    return P::hash(s);
}

TEST(SearchHash, TranspositionsShareTheKey)
{
    EXPECT_EQ(hash_after(START, {"g1f3", "g8f6", "b1c3"}),
              hash_after(START, {"b1c3", "g8f6", "g1f3"}));
    // Same number of moves and same side to move, but a different white knight has moved, so equal
    // keys here would mean that the key misses piece placement.
    EXPECT_NE(hash_after(START, {"g1f3", "g8f6"}), hash_after(START, {"b1c3", "g8f6"}));
}

TEST(SearchHash, EnPassantKeyOnlyWithAPawnBeside)
{
    // Nobody can answer e4 en passant: same key as the position without a target.
    EXPECT_EQ(hash_after(START, {"e2e4"}),
              hash_after("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", {}));
    // A black pawn on d4 stands beside the target's capturing row: the key differs.
    const std::string_view beside = "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1";
    // The FEN on the right has the same pieces and mover but no target, so the en passant file is
    // the only possible difference.
    EXPECT_NE(hash_after(beside, {"e2e4"}), hash_after("4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1", {}));
    // Once Black answers with the king, the chance to capture is gone and the key must drop the
    // file again.
    EXPECT_EQ(hash_after(beside, {"e2e4", "e8d8"}),
              hash_after("3k4/8/8/8/3pP3/8/8/4K3 w - - 0 1", {}));
}

// ---- evaluation ------------------------------------------------------------------------------

// Rows mirrored, colours swapped, the other side to move; read and written as FEN.
std::string mirror(std::string_view text)
{
    // Row y becomes 7 - y, so e1 at y 7 turns into e8 at y 0, while the files stay. Castling sides
    // therefore keep their wing and only change colour.
    const chess::Rules r = fen(text);
    chess::Rules m;
    r.board.for_each([&m](chess::Cell c, chess::Piece p) {
        m.board.set({c.x, 7 - c.y}, chess::Piece{chess::Rules::other(p.color), p.kind});
    });
    m.turn = chess::Rules::other(r.turn);
    // The other side's rights, written in the usual KQkq order.
    m.rights.clear();
    // Each pair holds the right to write and the one to look for in the source. With "kq", the
    // search for k writes K and the search for q writes Q, giving "KQ".
    for (const auto& [right, mirrored] : {std::pair{'K', 'k'}, {'Q', 'q'}, {'k', 'K'}, {'q', 'Q'}})
        if (r.rights.find(mirrored) != std::string::npos) m.rights += right;
    m.ep = r.ep == chess::EMPTY ? chess::EMPTY : chess::Cell{r.ep.x, 7 - r.ep.y};
    m.halfmove = r.halfmove;
    // The full move number is kept and the ply rebuilt to suit the new mover: ply 14, White's
    // eighth move, becomes (8 - 1) * 2 + 1 = 15, Black's eighth.
    const int fullmove = r.ply / 2 + 1;
    m.ply = (fullmove - 1) * 2 + (m.turn == chess::BLACK ? 1 : 0);
    return chess::Notation::fen(m);
}

class SearchMirror : public ::testing::TestWithParam<std::string_view> {};

TEST_P(SearchMirror, MirroredPositionScoresTheSame)
{
    for (bool advanced : {false, true}) {
        Search a(0);
        Search b(0);
        ASSERT_TRUE(P::load(a, fen(GetParam())));
        ASSERT_TRUE(P::load(b, fen(mirror(GetParam()))));
        // Scores are from the mover's point of view and the mover is swapped too, so the two must
        // be equal, not opposite. A difference points to a term or table that treats the colours
        // unequally.
        EXPECT_EQ(P::evaluate(a, advanced), P::evaluate(b, advanced)) << mirror(GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, SearchMirror,
                         ::testing::Values(KIWIPETE, POSITION_3, POSITION_4, POSITION_5, POSITION_6,
                                           "8/8/3k4/8/8/8/1Q6/6K1 w - - 0 1",
                                           "8/P4pk1/8/3p4/8/2P5/1P3PP1/R5K1 b - - 0 1"));

TEST(SearchEvaluate, StartPositionIsLevel)
{
    Search s(0);
    ASSERT_TRUE(P::load(s, fen(START)));
    // White is to move, so a zero also shows that the mover gets no bonus for the turn here.
    EXPECT_EQ(P::evaluate(s, false), 0);
    EXPECT_EQ(P::evaluate(s, true), 0);
}

TEST(SearchEvaluate, KnownTermsAddUp)
{
    Search s(0);
    // Kings on e1/e8 and a white knight on d4: phase 1, knight table 20, king tables mg 0 and
    // eg -30 on both sides. White is 320 up with phase <= 8, so mop-up adds 10 x the black
    // king's centre distance (3) + 4 x (14 - the kings' distance 7).
    ASSERT_TRUE(P::load(s, fen("4k3/8/8/8/3N4/8/8/4K3 w - - 0 1")));
    const int mg = 320 + 20;
    const int eg = 300 + 20;
    // With numbers: mg is 340 and eg 320, so (340 + 7360) / 24 = 320 after integer division, then
    // 30 for the black king's distance from the centre and 28 for the kings' closeness, 378 in
    // all. The king tables cancel out. Changing a weight or table entry used here means working
    // this sum out again.
    const int expected = (mg * 1 + eg * 23) / 24 + 10 * 3 + 4 * (14 - 7);
    EXPECT_EQ(P::evaluate(s, false), expected);
    // Black to move sees the negation.
    ASSERT_TRUE(P::load(s, fen("4k3/8/8/8/3N4/8/8/4K3 b - - 0 1")));
    EXPECT_EQ(P::evaluate(s, false), -expected);
}

TEST(SearchEvaluate, PawnStructureOnlyWhenAdvanced)
{
    Search s(0);
    // Doubled, isolated white pawns on c-file against a passed black pawn.
    ASSERT_TRUE(P::load(s, fen("4k3/8/8/8/2P5/2P5/6p1/4K3 w - - 0 1")));
    // Only the presence of a difference is tested, not its size, so the pawn terms can be retuned
    // without touching this test.
    EXPECT_NE(P::evaluate(s, false), P::evaluate(s, true));
}

// ---- making moves ----------------------------------------------------------------------------

TEST(SearchMake, PinnedPieceIsRejectedAndBoardUnchanged)
{
    Search s(0);
    ASSERT_TRUE(P::load(s, fen("4k3/8/8/8/4r3/8/4N3/4K3 w - - 0 1")));
    const auto board = P::board(s);
    const auto hash = P::hash(s);
    int knight_moves = 0;
    for (std::uint32_t m : P::gen(s, false)) {
        // The low byte is the from square, so this keeps just the knight on e2, pinned to e1 by
        // the rook on e4.
        if ((m & 0xff) != static_cast<std::uint32_t>(sq("e2"))) continue;
        ++knight_moves;
        EXPECT_FALSE(P::make(s, m));
        EXPECT_EQ(P::board(s), board);
        EXPECT_EQ(P::hash(s), hash);
        EXPECT_EQ(P::side(s), 0);
    }
    // From e2 the knight reaches c1, c3, d4, f4, g1 and g3. The count proves that the generator
    // does offer pinned moves and that the refusals above were really exercised.
    EXPECT_EQ(knight_moves, 6);
}

TEST(SearchMake, RookCapturedInItsCornerClearsThatRight)
{
    Search s(0);
    ASSERT_TRUE(P::load(s, fen("r3k2r/8/8/8/8/8/6B1/R3K2R w KQkq - 0 1")));
    ASSERT_TRUE(P::make(s, code(sq("g2"), sq("a8"))));
    // Bxa8 takes the rook that Black's queen-side right needs. Out of 15, the bits 1, 2 and 4
    // remain, so 8 is that right; unmake must bring it back along with the rook.
    EXPECT_EQ(P::castle(s), 1 | 2 | 4);
    P::unmake(s);
    EXPECT_EQ(P::castle(s), 15);
}

TEST(SearchMake, EnPassantAndCastlingUndoExactly)
{
    Search s(0);
    ASSERT_TRUE(P::load(s, fen("4k3/8/8/3pP3/8/8/8/R3K2R w KQ d6 0 1")));
    const auto board = P::board(s);
    // Flag 2 marks en passant: the captured pawn stands on d5, not on the to square d6, so make
    // has to empty a third square and unmake has to refill it.
    ASSERT_TRUE(P::make(s, code(sq("e5"), sq("d6"), 0, 2)));
    EXPECT_EQ(P::board(s)[sq("d5")], 0);
    P::unmake(s);
    // Flag 3 marks castling. The code names only the king's squares, and make must also bring the
    // rook, piece code 4, from a1 to d1. The earlier unmake matters, since this move starts from
    // the loaded position again.
    ASSERT_TRUE(P::make(s, code(sq("e1"), sq("c1"), 0, 3)));
    EXPECT_EQ(P::board(s)[sq("d1")], 4);
    EXPECT_EQ(P::board(s)[sq("a1")], 0);
    P::unmake(s);
    EXPECT_EQ(P::board(s), board);
}

// ---- generation ------------------------------------------------------------------------------

struct CastleRow {
    const char* name;
    std::string_view fen;
    // Whether White's castling move on this wing is expected in the generated list. The test looks
    // for moves from e1 only, so a row must have White to move.
    bool king_side;
    bool queen_side;
    // Rights the board does not back, put in place after the strict read ("" keeps the FEN's).
    std::string_view rights = "";
};
// GoogleTest finds this overload through the row's namespace and prints the name on failure
// instead of the struct's raw bytes.
void PrintTo(const CastleRow& row, std::ostream* os)
{
    *os << row.name;
}

class SearchCastling : public ::testing::TestWithParam<CastleRow> {};

TEST_P(SearchCastling, GeneratedOnlyWhenAllowed)
{
    const CastleRow& row = GetParam();
    Search s(0);
    const chess::Rules position =
        row.rights.empty()
            ? fen(row.fen)
            : impossible(row.fen, [&row](chess::Rules& r) { r.rights = std::string(row.rights); });
    ASSERT_TRUE(P::load(s, position));
    const auto moves = P::gen(s, false);
    // Compares whole codes, flag included, so an ordinary king move to the same square would not
    // pass for castling. Make is not called: attacked squares on the king's path have to be ruled
    // out during generation.
    const auto has = [&](std::uint32_t m) {
        return std::find(moves.begin(), moves.end(), m) != moves.end();
    };
    EXPECT_EQ(has(code(sq("e1"), sq("g1"), 0, 3)), row.king_side);
    EXPECT_EQ(has(code(sq("e1"), sq("c1"), 0, 3)), row.queen_side);
}

// The b1 rows differ on purpose. Castling long, the king crosses d1 and stops on c1, while only
// the rook passes b1: an attack on b1 does no harm, but a knight standing there blocks the way. In
// RookMissingRightStillSet the right is forced to "KQ" with a1 empty, so the generator must look
// for the rook itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, SearchCastling,
    ::testing::Values(
        CastleRow{"BothFree", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
        CastleRow{"OutOfCheck", "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", false, false},
        CastleRow{"ThroughAttackedF1", "4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", false, true},
        CastleRow{"IntoAttackedC1", "4k3/8/8/8/8/8/2r5/R3K2R w KQ - 0 1", true, false},
        CastleRow{"B1AttackedIsFine", "4k3/8/8/8/8/8/1r6/R3K2R w KQ - 0 1", true, true},
        CastleRow{"RookMissingRightStillSet", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", true, false, "KQ"},
        CastleRow{"BlockedB1", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},
        CastleRow{"NoRights", "4k3/8/8/8/8/8/8/R3K2R w - - 0 1", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchGenerate, CapturesOnlyHoldsCapturesEnPassantAndQueenPromotions)
{
    Search s(0);
    ASSERT_TRUE(P::load(s, fen("4k3/1P6/8/3pP3/8/8/8/4Kn2 w - d6 0 1")));
    auto captures = P::gen(s, true);
    // Both lists are sorted since their order is not part of this check, yet equality still
    // catches extra or repeated moves.
    std::sort(captures.begin(), captures.end());
    // Piece code 5 is the queen. For b7b8, row 0 being rank 8, the squares are 17 and 1, so the
    // code is 17 | 1 << 8 | 5 << 16. The king's capture on f1 needs neither promotion nor flag.
    std::vector<std::uint32_t> expected{code(sq("b7"), sq("b8"), 5), code(sq("e5"), sq("d6"), 0, 2),
                                        code(sq("e1"), sq("f1"))};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captures, expected);
    // The full list has the under-promotions, in the order queen, knight, rook, bishop.
    const auto all = P::gen(s, false);
    std::vector<std::uint32_t> promos;
    for (auto m : all) {
        if ((m & 0xff) == static_cast<std::uint32_t>(sq("b7"))) promos.push_back(m);
    }
    // Not sorted, because the order itself is tested here: codes 5, 2, 4 and 3 stand for queen,
    // knight, rook and bishop.
    EXPECT_EQ(promos, (std::vector<std::uint32_t>{
                          code(sq("b7"), sq("b8"), 5), code(sq("b7"), sq("b8"), 2),
                          code(sq("b7"), sq("b8"), 4), code(sq("b7"), sq("b8"), 3)}));
}

TEST(SearchGenerate, NeverCapturesAKing)
{
    Search s(0);
    // White to move with the black king attacked.
    ASSERT_TRUE(P::load(s, impossible("8/8/8/3k4/4P3/8/8/4K3 b - - 0 1",
                                      [](chess::Rules& r) { r.turn = chess::WHITE; })));
    // The pawn on e4 attacks d5, so without a special rule exd5 would appear as an ordinary
    // capture of the king.
    for (auto m : P::gen(s, false))
        EXPECT_NE((m >> 8) & 0xff, static_cast<std::uint32_t>(sq("d5")));
}

// ---- draws -----------------------------------------------------------------------------------

struct MaterialRow {
    const char* name;
    std::string_view fen;
    bool insufficient;
};
void PrintTo(const MaterialRow& row, std::ostream* os)
{
    *os << row.name;
}

class SearchInsufficient : public ::testing::TestWithParam<MaterialRow> {};

TEST_P(SearchInsufficient, MatchesTheRule)
{
    Search s(0);
    ASSERT_TRUE(P::load(s, fen(GetParam().fen)));
    EXPECT_EQ(P::insufficient(s), GetParam().insufficient);
}

// Bishops count by square colour: c1 and f8 are both dark, so no mate can arise and the row is
// true, while c1 with c8 or f1 covers both colours and is false. Two knights are false as well,
// since a mate is possible even if it cannot be forced.
INSTANTIATE_TEST_SUITE_P(
    Rows, SearchInsufficient,
    ::testing::Values(MaterialRow{"BareKings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
                      MaterialRow{"KingBishop", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", true},
                      MaterialRow{"KingKnight", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", true},
                      MaterialRow{"TwoKnights", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", false},
                      MaterialRow{"BishopsBothColours", "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", false},
                      MaterialRow{"BishopsOppositeColours", "2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1",
                                  false},
                      MaterialRow{"BishopsLightSquares", "4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", true},
                      MaterialRow{"KnightAgainstBishop", "4kb2/8/8/8/8/8/8/1N2K3 w - - 0 1", false},
                      MaterialRow{"Pawn", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
                      MaterialRow{"Rook", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchRepetition, EarlierGamePositionCounts)
{
    // Knights out and back: the start position is in the game's repetition table.
    chess::Rules r = fen(START);
    // Played through the rules, not the search, so that these positions enter the game's
    // repetition table that load reads.
    for (auto m : {"g1f3", "g8f6", "f3g1"}) ASSERT_TRUE(r.play(move(m)));
    Search s(0);
    ASSERT_TRUE(P::load(s, r));
    EXPECT_TRUE(P::is_repetition(s));  // the root itself is in the table
    // Ng8 brings back the start position with White to move. It occurred once in the game, and one
    // earlier occurrence is enough for the search to report a repetition.
    ASSERT_TRUE(P::make(s, P::from_rules(s, move("f6g8"))));
    EXPECT_TRUE(P::is_repetition(s));
    P::unmake(s);
    ASSERT_TRUE(P::make(s, P::from_rules(s, move("b8c6"))));
    EXPECT_FALSE(P::is_repetition(s));
}

TEST(SearchRepetition, GameKeyWithAnEnPassantCellMatchesTheBoard)
{
    // The rules write the cell because exd6 is legal; the board keys the file for the pawn
    // beside it. Both name the same position.
    Search s(0);
    ASSERT_TRUE(P::load(s, fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1")));
    EXPECT_TRUE(P::is_repetition(s));
    chess::Rules without = fen("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1");
    // The board has no en passant cell here but gets the table of the position that has one. The
    // only recorded key then carries the d file, and the root must not match it.
    without.repetitions = fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1").repetitions;
    ASSERT_TRUE(P::load(s, without));
    EXPECT_FALSE(P::is_repetition(s));
}

TEST(SearchRepetition, WithinTheSearchTwoPliesBack)
{
    Search s(0);
    chess::Rules r = fen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    r.repetitions.clear();  // no game history at all
    ASSERT_TRUE(P::load(s, r));
    for (auto m : {"a1a2", "e8d8", "a2a1"}) ASSERT_TRUE(P::make(s, P::from_rules(s, move(m))));
    // The rook is back on a1, but the black king stands on d8 with Black to move, a position not
    // seen before.
    EXPECT_FALSE(P::is_repetition(s));
    // Kd8-e8 restores the root after four plies. With the game's table empty, the match can come
    // only from the positions the search itself has passed through.
    ASSERT_TRUE(P::make(s, P::from_rules(s, move("d8e8"))));
    EXPECT_TRUE(P::is_repetition(s));
}

TEST(SearchRepetition, MalformedKeysAreIgnored)
{
    chess::Rules r = fen(START);
    r.repetitions["nonsense"] = 1;
    r.repetitions["a|b|c"] = 2;
    Search s(0);
    EXPECT_TRUE(P::load(s, r));
    // The bad entries must be skipped one by one: the start position's own valid key is in the
    // same table and still has to be found.
    EXPECT_TRUE(P::is_repetition(s));
}

}  // namespace
}  // namespace search
