/*
 * Tests the chess rules through their public interface: move generation, playing moves, castling
 * and en passant, promotion, attack detection and the verdict on a game. Most tests load a FEN or
 * reset to the start position, play moves written as text, then read fields or the position key.
 * The parameterised suites keep castling targets, remaining rights and outcomes as tables of rows.
 * Positions the strict reader would refuse are built by editing a legal one after loading.
 */
#include "chess/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "position_loader.h"

namespace chess::testing {
namespace {

bool contains(const std::vector<Cell>& cells, Cell c)
{
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// Plays a list of moves that must all be legal.
void play_all(Rules& r, std::initializer_list<std::string_view> moves)
{
    // ASSERT_TRUE returns from this helper only, so after a refused move the calling test goes on
    // with the position reached so far.
    for (auto m : moves) ASSERT_TRUE(r.play(move(m))) << m;
}

// The key has four fields split by '|': board, side to move, rights and en passant cell. Taking
// what follows the last '|' turns "...|w|KQkq|(-1, -1)" into "(-1, -1)".
std::string ep_field(const Rules& r)
{
    const std::string key = r.position_key();
    return key.substr(key.rfind('|') + 1);
}

TEST(RulesTest, ResetGivesTheStartPosition)
{
    Rules r;
    r.reset();
    EXPECT_EQ(r.legal_moves().size(), 20u);
    EXPECT_EQ(r.outcome(), "");
    EXPECT_EQ(r.piece(cell("e1")), "wK");
    EXPECT_EQ(r.piece(cell("d8")), "bQ");
    EXPECT_EQ(r.piece({-1, 3}), "");
    ASSERT_EQ(r.repetitions.size(), 1u);
    // The starting position is already counted once, so two returns to it make the third
    // occurrence.
    EXPECT_EQ(r.repetitions.at(r.position_key()), 1);

    // Cells run row by row from a8 to h1 with a comma between neighbours, and an empty cell adds
    // no text. The 16 + 32 + 15 commas separate 64 cells, so h1 has none after it.
    std::string expected = "bR,bN,bB,bQ,bK,bB,bN,bR,bP,bP,bP,bP,bP,bP,bP,bP,";
    for (int i = 0; i < 32; ++i) expected += ",";
    expected += "wP,wP,wP,wP,wP,wP,wP,wP,wR,wN,wB,wQ,wK,wB,wN,wR|w|KQkq|(-1, -1)";
    EXPECT_EQ(r.position_key(), expected);
}

TEST(RulesTest, MoveUpdatesCountersAndPassedOverCell)
{
    Rules r;
    r.reset();
    ASSERT_TRUE(r.play(move("e2e4")));
    EXPECT_EQ(r.turn, BLACK);
    EXPECT_EQ(r.ep, cell("e3"));  // set even though no Black pawn can take there
    // A pawn move resets `halfmove`, while the knight move below raises it to 1; `ply` grows with
    // both.
    EXPECT_EQ(r.halfmove, 0);
    EXPECT_EQ(r.ply, 1);
    ASSERT_TRUE(r.play(move("g8f6")));
    EXPECT_EQ(r.ep, EMPTY);
    EXPECT_EQ(r.halfmove, 1);
    EXPECT_EQ(r.ply, 2);
}

TEST(RulesTest, LegalFromIsEmptyForTheSideNotToMoveAndEmptyCells)
{
    Rules r;
    r.reset();
    EXPECT_TRUE(r.legal_from(cell("e7")).empty());
    EXPECT_TRUE(r.legal_from(cell("e4")).empty());
    EXPECT_TRUE(r.legal_from({9, 9}).empty());
    EXPECT_TRUE(r.pseudo(cell("e4")).empty());
    EXPECT_FALSE(r.play(move("e7e5")));
}

TEST(RulesTest, PlayRefusesMissingCellsAndLeavesThePositionUnchanged)
{
    Rules r;
    r.reset();
    const Rules before = r;
    EXPECT_FALSE(r.play(Move{EMPTY, cell("e4"), 'Q'}));
    EXPECT_FALSE(r.play(Move{cell("e2"), EMPTY, 'Q'}));
    EXPECT_FALSE(r.play(move("e2e5")));
    // A refused move must not leave traces: the board, the turn and the repetition counts are
    // compared with the copy taken before the attempts.
    EXPECT_EQ(r.board, before.board);
    EXPECT_EQ(r.turn, before.turn);
    EXPECT_EQ(r.repetitions, before.repetitions);
}

TEST(RulesTest, CopyIsIndependent)
{
    Rules r;
    r.reset();
    Rules copy = r.copy_position();
    ASSERT_TRUE(copy.play(move("e2e4")));
    EXPECT_EQ(r.piece(cell("e2")), "wP");
    EXPECT_EQ(r.repetitions.size(), 1u);
    // The copy holds the start position and the one after e2e4, while the original still holds
    // only the first.
    EXPECT_EQ(copy.repetitions.size(), 2u);
}

TEST(RulesTest, ColourWithoutKingCountsAsInCheck)
{
    Rules r;  // a fresh object has an empty board
    EXPECT_TRUE(r.in_check(WHITE));
    // The king is erased after the strict read. The a7 pawn could still step forward, but a side
    // without a king counts as in check after any move, so no move is legal and the outcome is
    // mate rather than stalemate.
    Rules pawn_only =
        impossible("k7/p7/8/8/8/8/8/4K3 b - - 0 1", [](Rules& r) { r.board.erase(cell("a8")); });
    EXPECT_TRUE(pawn_only.legal_moves().empty());
    EXPECT_EQ(pawn_only.outcome(), "mate");
}

TEST(RulesTest, PieceCodes)
{
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Piece::from_code("wK"), (Piece{WHITE, 'K'}));
    EXPECT_EQ(Piece::from_code("bP").code(), "bP");
    EXPECT_TRUE(Piece::from_code("xK").empty());
    EXPECT_TRUE(Piece::from_code("wX").empty());
    EXPECT_TRUE(Piece::from_code("wKK").empty());
    EXPECT_EQ(Piece{}.code(), "");
}

// Castling: which of the two castling targets the king on its home cell gets.
struct CastlingCase {
    const char* name;
    const char* fen;
    bool king_side;
    bool queen_side;
    // Rights the board does not back, put in place after the strict read ("" keeps the FEN's).
    const char* rights = "";
};

void PrintTo(const CastlingCase& c, std::ostream* os)
{
    *os << c.name;
}

class CastlingTest : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingTest, Targets)
{
    const CastlingCase& c = GetParam();
    // A non-empty `rights` replaces the FEN's rights through `impossible`, which also restarts the
    // repetition count, since the rights are part of the key.
    const Rules r = *c.rights ? impossible(c.fen, [&c](Rules& p) { p.rights = c.rights; })
                              : load(c.fen);
    // Rows count down from rank 8, so White's home rank is row 7 and Black's is row 0. Columns 4,
    // 6 and 2 are the e, g and c files.
    const int row = r.turn == WHITE ? 7 : 0;
    const auto targets = r.legal_from({4, row});
    EXPECT_EQ(contains(targets, {6, row}), c.king_side);
    EXPECT_EQ(contains(targets, {2, row}), c.queen_side);
}

// The king may not start on, cross or land on an attacked cell. On the queen side only the rook
// crosses b1, so an attack there is harmless but a piece there blocks. A right alone is not
// enough: the rook must stand on its corner. KingOffHome asks about e1, which is empty there.
INSTANTIATE_TEST_SUITE_P(
    Rules, CastlingTest,
    ::testing::Values(
        CastlingCase{"BothSides", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
        CastlingCase{"BlackBothSides", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", true, true},
        CastlingCase{"OutOfCheck", "4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", false, false},
        CastlingCase{"ThroughAttackedF1", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
        CastlingCase{"IntoAttackedG1", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
        CastlingCase{"ThroughAttackedD1", "3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
        CastlingCase{"AttackedEmptyB1IsAllowed", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
        CastlingCase{"OccupiedB1Blocks", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", true, false},
        CastlingCase{"MissingRookWithRightSet", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", true, false,
                     "KQ"},
        CastlingCase{"KnightOnRookCorner", "4k3/8/8/8/8/8/8/N3K2R w K - 0 1", true, false, "KQ"},
        CastlingCase{"RightGone", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", true, false},
        CastlingCase{"KingOffHome", "4k3/8/8/8/8/8/8/R4K1R w - - 0 1", false, false, "KQ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RulesTest, CastlingMovesTheRook)
{
    Rules r = load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    ASSERT_TRUE(r.play(move("e1g1")));
    EXPECT_EQ(r.piece(cell("g1")), "wK");
    EXPECT_EQ(r.piece(cell("f1")), "wR");
    EXPECT_EQ(r.piece(cell("h1")), "");
    EXPECT_EQ(r.rights, "kq");
    // White's rook on f1 now attacks f8 down the open file, so Black can castle only to the queen
    // side, over d8.
    ASSERT_TRUE(r.play(move("e8c8")));
    EXPECT_EQ(r.piece(cell("c8")), "bK");
    EXPECT_EQ(r.piece(cell("d8")), "bR");
    EXPECT_EQ(r.piece(cell("a8")), "");
    EXPECT_EQ(r.rights, "");
}

// Castling rights after a few moves.
struct RightsCase {
    const char* name;
    const char* fen;
    // The views point into the string literals of the rows, which live as long as the program.
    std::vector<std::string_view> moves;
    const char* rights;
};

void PrintTo(const RightsCase& c, std::ostream* os)
{
    *os << c.name;
}

class RightsTest : public ::testing::TestWithParam<RightsCase> {};

TEST_P(RightsTest, Remaining)
{
    const RightsCase& c = GetParam();
    Rules r = load(c.fen);
    for (auto m : c.moves) ASSERT_TRUE(r.play(move(m))) << m;
    EXPECT_EQ(r.rights, c.rights);
}

// The bishop on b2 has an open diagonal to h8, so a single move can capture a rook on its corner.
inline constexpr const char* ALL_RIGHTS = "r3k2r/8/8/8/8/8/1B6/R3K2R w KQkq - 0 1";

// A right is lost when its king or rook moves or its rook is captured, and coming back does not
// restore it. With a1a8 White's rook leaves its corner and takes the one on a8, so Q and q go
// together and "Kk" remains.
INSTANTIATE_TEST_SUITE_P(
    Rules, RightsTest,
    ::testing::Values(
        RightsCase{"CaptureOnCornerClearsOwnersRight", ALL_RIGHTS, {"b2h8"}, "KQq"},
        RightsCase{"RookTakesRookClearsBoth", ALL_RIGHTS, {"a1a8"}, "Kk"},
        RightsCase{"KingMoveClearsBothEvenWhenBack", ALL_RIGHTS, {"e1e2", "a8b8", "e2e1"}, "k"},
        RightsCase{"RookBackDoesNotRestore", ALL_RIGHTS, {"h1h2", "h8h7", "h2h1", "h7h8"}, "Qq"},
        RightsCase{"OtherMovesKeepRights", ALL_RIGHTS, {"b2c3", "a8a7"}, "KQk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RulesTest, DoubleStepWithoutAnswerLeavesNoEnPassantInKey)
{
    Rules r;
    r.reset();
    ASSERT_TRUE(r.play(move("e2e4")));
    // `ep` itself is set after e2e4, but the key leaves it out when no capture is possible;
    // otherwise the same position reached without the double step would count as a different one
    // for repetition.
    EXPECT_EQ(ep_field(r), "(-1, -1)");
}

TEST(RulesTest, AnswerableDoubleStepPutsCellInKeyUntilTheNextMove)
{
    Rules r;
    r.reset();
    play_all(r, {"e2e4", "a7a6", "e4e5", "d7d5"});
    // Column 3 is the d file and row 2 is rank 6, so this is d6, the cell the pawn passed over.
    EXPECT_EQ(ep_field(r), "(3, 2)");
    EXPECT_TRUE(contains(r.legal_from(cell("e5")), cell("d6")));
    ASSERT_TRUE(r.play(move("g1f3")));
    EXPECT_EQ(ep_field(r), "(-1, -1)");
}

TEST(RulesTest, EnPassantCaptureRemovesThePawn)
{
    Rules r;
    r.reset();
    play_all(r, {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"});
    // The captured pawn stands on d5, not on the destination d6, so it has to be removed
    // separately.
    EXPECT_EQ(r.piece(cell("d5")), "");
    EXPECT_EQ(r.piece(cell("d6")), "wP");
    EXPECT_EQ(r.halfmove, 0);
}

TEST(RulesTest, EnPassantExposingOwnKingIsNotLegalNorInKey)
{
    // After ...d7d5 the e5 pawn could take on d6 only by opening the fifth rank to the rook.
    Rules r = load("4k3/3p4/8/K3P2r/8/8/8/8 b - - 0 1");
    ASSERT_TRUE(r.play(move("d7d5")));
    // The levels differ on purpose: `ep` records any double step, `pseudo` ignores the safety of
    // the own king, and only `legal_from` and the key drop the capture.
    EXPECT_EQ(r.ep, cell("d6"));
    EXPECT_FALSE(contains(r.legal_from(cell("e5")), cell("d6")));
    EXPECT_TRUE(contains(r.pseudo(cell("e5")), cell("d6")));
    EXPECT_EQ(ep_field(r), "(-1, -1)");
}

TEST(RulesTest, PromotionGivesFourMovesInOrder)
{
    const Rules r = load("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    std::string letters;
    for (const Move& m : r.legal_moves()) {
        if (m.from == cell("e7")) {
            EXPECT_EQ(m.to, cell("e8"));
            letters += m.promotion;
        }
    }
    // One step to the last rank counts as four separate moves, which the perft totals also depend
    // on.
    EXPECT_EQ(letters, "QRBN");
}

TEST(RulesTest, PlayChecksThePromotionLetter)
{
    Rules r = load("8/4P3/8/8/8/8/k7/4K3 w - - 0 1");
    // Only the upper-case letters Q, R, B and N are accepted, and a refusal leaves the pawn where
    // it was.
    EXPECT_FALSE(r.play(Move{cell("e7"), cell("e8"), 'K'}));
    EXPECT_FALSE(r.play(Move{cell("e7"), cell("e8"), 'P'}));
    EXPECT_FALSE(r.play(Move{cell("e7"), cell("e8"), 'n'}));
    EXPECT_EQ(r.piece(cell("e7")), "wP");
    ASSERT_TRUE(r.play(Move{cell("e7"), cell("e8"), 'N'}));
    EXPECT_EQ(r.piece(cell("e8")), "wN");
    // A letter on a move that does not promote is ignored.
    EXPECT_TRUE(r.play(Move{cell("a2"), cell("a3"), 'R'}));
    EXPECT_EQ(r.piece(cell("a3")), "bK");
}

TEST(RulesTest, ThirdOccurrenceIsRepetition)
{
    Rules r;
    r.reset();
    const std::string start = r.position_key();
    // Four knight moves bring back the same board, turn and rights, so the start count goes from 1
    // to 2, and the second round makes it 3. The positions in between have occurred only twice by
    // then.
    play_all(r, {"g1f3", "g8f6", "f3g1", "f6g8"});
    EXPECT_EQ(r.repetitions.at(start), 2);
    EXPECT_EQ(r.outcome(), "");
    play_all(r, {"g1f3", "g8f6", "f3g1", "f6g8"});
    EXPECT_EQ(r.repetitions.at(start), 3);
    EXPECT_EQ(r.outcome(), "repetition");
}

TEST(RulesTest, ApplyWithoutRecordingLeavesRepetitionsAlone)
{
    Rules r;
    r.reset();
    // With false the move changes the position but is not counted, so the position after e2e4
    // never enters the map. The next call records by default and adds the second key.
    r.apply_unchecked(move("e2e4"), false);
    EXPECT_EQ(r.repetitions.size(), 1u);
    r.apply_unchecked(move("e7e5"));
    EXPECT_EQ(r.repetitions.size(), 2u);
}

struct OutcomeCase {
    const char* name;
    const char* fen;
    const char* outcome;
};

void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeTest, Judges)
{
    EXPECT_EQ(load(GetParam().fen).outcome(), GetParam().outcome);
}

// An empty outcome means the game goes on. Two rows fix the order of the verdicts: stalemate is
// reported although king and knight could not win anyway, and mate wins over the fifty-move rule
// at 100 half-moves. Bishops count as dead material only while all stand on one colour: c1 and f8
// are both dark, c8 is light.
INSTANTIATE_TEST_SUITE_P(
    Rules, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"FoolsMate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
                    "mate"},
        OutcomeCase{"QueenStalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "stalemate"},
        OutcomeCase{"StalemateBeforeMaterial", "k7/2K5/2N5/8/8/8/8/8 b - - 0 1", "stalemate"},
        OutcomeCase{"BareKings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "material"},
        OutcomeCase{"KingAndKnight", "4k3/8/8/8/8/8/8/4KN2 w - - 0 1", "material"},
        OutcomeCase{"BishopsSameColour", "4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", "material"},
        OutcomeCase{"ThreeBishopsSameColour", "4kb2/8/8/8/8/8/8/B1B1K3 w - - 0 1", "material"},
        OutcomeCase{"BishopsOppositeColours", "2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", ""},
        OutcomeCase{"KnightAgainstKnight", "4kn2/8/8/8/8/8/8/4KN2 w - - 0 1", ""},
        OutcomeCase{"BishopAgainstKnight", "4kn2/8/8/8/8/8/8/2B1K3 w - - 0 1", ""},
        OutcomeCase{"TwoKnights", "4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", ""},
        OutcomeCase{"OnePawnIsEnough", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", ""},
        OutcomeCase{"FiftyMoves", "4k3/8/8/8/8/8/8/R3K3 w - - 100 80", "fifty_moves"},
        OutcomeCase{"NinetyNineHalfMoves", "4k3/8/8/8/8/8/8/R3K3 w - - 99 80", ""},
        OutcomeCase{"MateOnTheHundredthHalfMove", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 100 80", "mate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RulesTest, AttackTestRespectsBlockersAndPawnDirection)
{
    const Rules r = load("4k3/8/8/3p4/8/8/8/R3K3 w - - 0 1");
    EXPECT_TRUE(r.attacked(cell("a8"), WHITE));
    EXPECT_TRUE(r.attacked(cell("c4"), BLACK));  // the d5 pawn attacks downwards
    // A black pawn does not attack backwards, towards rank 6.
    EXPECT_FALSE(r.attacked(cell("c6"), BLACK));
    EXPECT_TRUE(r.attacked(cell("d1"), WHITE));  // king at distance 1
    EXPECT_FALSE(r.attacked(cell("e3"), WHITE));
}

}  // namespace
}  // namespace chess::testing
