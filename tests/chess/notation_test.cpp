/*
 * Checks the text forms of chess data: square names, UCI moves, FEN records and SAN. FEN has two
 * readers, a lenient one that repairs or ignores what it can and a strict one that refuses with a
 * reason; accepted records must read the same in both. Most groups are tables of named cases run
 * through one parameterised test. Cells are written as file and row, with row 0 at the top of the
 * board, so rank 8 is row 0.
 */
#include "chess/notation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "chess/rules.h"

namespace chess {
namespace {

using chess::Cell;
using chess::EMPTY;
using chess::Move;
using chess::Rules;

inline constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Reads through the lenient reader. A failed read is reported and yields empty Rules, so the
// calling test goes on instead of reading an empty optional.
Rules position(const char* fen)
{
    auto r = Notation::from_fen(fen);
    EXPECT_TRUE(r.has_value()) << fen;
    return r.value_or(Rules{});
}

// For text known to be well formed: value() throws if the move cannot be read.
Move uci(std::string_view text)
{
    return Notation::uci_to_move(text).value();
}

TEST(NotationTest, SquareNames)
{
    EXPECT_EQ(Notation::square_name({0, 7}), "a1");
    EXPECT_EQ(Notation::square_name({7, 0}), "h8");
    // Row = 8 - rank, so e4 is file 4, row 4, and a1 above is row 7.
    EXPECT_EQ(Notation::square_name({4, 4}), "e4");
    EXPECT_EQ(Notation::square_name(EMPTY), "");
    EXPECT_EQ(Notation::parse_square("a1"), (Cell{0, 7}));
    EXPECT_EQ(Notation::parse_square("h8"), (Cell{7, 0}));
    // The first two characters are read and the rest ignored, which lets a longer text be parsed
    // from its start.
    EXPECT_EQ(Notation::parse_square("e4xyz"), (Cell{4, 4}));
    // File letters must be lower case, a to h, and ranks 1 to 8; anything else gives EMPTY.
    for (const char* bad : {"", "a", "A1", "i1", "a0", "a9", "1a"}) {
        EXPECT_EQ(Notation::parse_square(bad), EMPTY) << bad;
    }
}

struct UciCase {
    const char* name;
    const char* text;
    std::optional<Move> move;
};

// GoogleTest finds this by argument lookup and prints the case name in place of raw bytes.
void PrintTo(const UciCase& c, std::ostream* os)
{
    *os << c.name;
}

class UciToMoveTest : public ::testing::TestWithParam<UciCase> {};

// A move read from text carries a promotion piece even when it is no promotion: "e2e4" gives 'Q'.
// Comparing it with a move built elsewhere therefore has to allow for that letter.
TEST_P(UciToMoveTest, Reads)
{
    EXPECT_EQ(Notation::uci_to_move(GetParam().text), GetParam().move);
}

INSTANTIATE_TEST_SUITE_P(
    Notation, UciToMoveTest,
    ::testing::Values(UciCase{"PlainMoveCarriesQueen", "e2e4", Move{{4, 6}, {4, 4}, 'Q'}},
                      UciCase{"NoLetterGivesQueen", "e7e8", Move{{4, 1}, {4, 0}, 'Q'}},
                      UciCase{"KnightLetter", "e7e8n", Move{{4, 1}, {4, 0}, 'N'}},
                      UciCase{"UpperCaseLetter", "e7e8R", Move{{4, 1}, {4, 0}, 'R'}},
                      UciCase{"UnknownLetterGivesQueen", "e7e8x", Move{{4, 1}, {4, 0}, 'Q'}},
                      UciCase{"TooShort", "e7e", std::nullopt}, UciCase{"Empty", "", std::nullopt},
                      UciCase{"BadFromSquare", "i2e4", std::nullopt},
                      UciCase{"BadToSquare", "e2e9", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotationTest, UciOfWritesPromotionOnlyForPawnsOnTheLastRow)
{
    const Rules r = position("4k3/R7/8/8/8/8/p7/4K3 w - - 0 1");
    EXPECT_EQ(Notation::uci_of(r, Move{{0, 1}, {0, 0}, 'R'}), "a7a8");  // a rook, not a pawn
    // White is to move here, yet Black's pawn is written with its promotion: the piece on the
    // starting cell decides, not the turn.
    EXPECT_EQ(Notation::uci_of(r, Move{{0, 6}, {0, 7}, 'N'}), "a2a1n");
    // An unknown promotion piece is written as a queen, matching how the reader treats one.
    EXPECT_EQ(Notation::uci_of(r, Move{{0, 6}, {0, 7}, 'X'}), "a2a1q");
    const Rules promote = position("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(Notation::uci_of(promote, Move{{0, 1}, {0, 0}, 'R'}), "a7a8r");
    // The 'Q' carried by a king move is dropped, so castling stays a plain four-character move.
    EXPECT_EQ(Notation::uci_of(promote, Move{{4, 7}, {6, 7}, 'Q'}), "e1g1");
}

TEST(NotationTest, FenOfTheStartAndAfterADoubleStep)
{
    Rules r;
    r.reset();
    EXPECT_EQ(Notation::fen(r), START);
    ASSERT_TRUE(r.play(uci("e2e4")));
    // The passed-over cell is written even though no pawn can take there.
    EXPECT_EQ(Notation::fen(r), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    // A knight move clears the en passant cell and raises the halfmove count to 1; the fullmove
    // number becomes 2 because Black has moved.
    ASSERT_TRUE(r.play(uci("g8f6")));
    EXPECT_EQ(Notation::fen(r), "rnbqkb1r/pppppppp/5n2/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 1 2");
}

class FenRoundTripTest : public ::testing::TestWithParam<const char*> {};

// The text must come back character for character, so the cases are in the writer's own form.
// Reading the written text again must also give the same board, ply and en passant cell.
TEST_P(FenRoundTripTest, ReadsBackWhatItWrote)
{
    const Rules r = position(GetParam());
    EXPECT_EQ(Notation::fen(r), GetParam());
    // A position just read counts as seen once, under its own key. The size is asserted first
    // because begin() is dereferenced next.
    ASSERT_EQ(r.repetitions.size(), 1u);
    EXPECT_EQ(r.repetitions.begin()->first, r.position_key());
    const Rules again = position(Notation::fen(r).c_str());
    EXPECT_EQ(again.board, r.board);
    EXPECT_EQ(again.ply, r.ply);
    EXPECT_EQ(again.ep, r.ep);
}

INSTANTIATE_TEST_SUITE_P(
    Notation, FenRoundTripTest,
    ::testing::Values(START, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
                      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
                      "4k3/8/8/8/8/8/8/4K3 b - - 73 120", "r3k3/8/8/8/8/8/8/4K2R w Kq - 12 31"));

// Missing fields take defaults: no castling rights, no en passant cell, halfmove 0 and fullmove 1.
// Ply counts from 0 for White's first move, so the same record with Black to move gives 1.
TEST(NotationTest, FenWithPlacementAndSideOnly)
{
    const Rules r = position("4k3/8/8/8/8/8/8/4K3 w");
    EXPECT_EQ(r.rights, "");
    EXPECT_EQ(r.ep, EMPTY);
    EXPECT_EQ(r.halfmove, 0);
    EXPECT_EQ(r.ply, 0);
    EXPECT_EQ(r.piece({4, 7}), "wK");
    EXPECT_EQ(position("4k3/8/8/8/8/8/8/4K3 b").ply, 1);
    EXPECT_EQ(Notation::fen(r), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
}

TEST(NotationTest, FenReaderIsLenient)
{
    EXPECT_FALSE(Notation::from_fen("").has_value());
    EXPECT_FALSE(Notation::from_fen("   \r\n").has_value());
    // The side to move is the least the lenient reader needs beyond the placement.
    EXPECT_FALSE(Notation::from_fen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR").has_value());

    // Unknown characters take a file; two kings and pawns on the last row are accepted.
    const Rules odd = position("x3k2P/8/8/8/8/8/8/K3K3 x Kq junk xyz 9");
    // The leading x fills file 0 and the 3 fills files 1 to 3, which leaves the king on file 4.
    EXPECT_EQ(odd.piece({4, 0}), "bK");
    EXPECT_EQ(odd.piece({7, 0}), "wP");
    EXPECT_EQ(odd.piece({4, 7}), "wK");
    EXPECT_EQ(odd.turn, chess::BLACK);  // anything but a white side letter
    // The rights are kept as written, with no check that a rook stands on its corner.
    EXPECT_EQ(odd.rights, "Kq");
    EXPECT_EQ(odd.ep, EMPTY);
    EXPECT_EQ(odd.halfmove, 0);
    // Fullmove 9 with Black to move gives 2 * (9 - 1) + 1 = 17.
    EXPECT_EQ(odd.ply, 17);

    // Rows and files past the board are dropped without harm.
    const Rules long_rows = position("rnbqkbnrRRRR99999/8/8/8/8/8/8/8/8/8/8 w - - 0 1");
    EXPECT_EQ(long_rows.board.size(), 8);
}

// Hand-written records: the side letter in either case, fields apart by any run of blanks.
struct LenientSideCase {
    const char* name;
    const char* fen;
    char turn;
    // Derived from the fullmove number and the side: move 5 is ply 8 for White and 9 for Black.
    int ply;
};

class FenSideAndBlanks : public ::testing::TestWithParam<LenientSideCase> {};

// The kings are checked along with side and ply, since a blank counted as an extra field would
// shift everything after it. The strict reader refuses both the upper-case side letter and the
// double spaces accepted here.
TEST_P(FenSideAndBlanks, ReadsTheSideAndEveryField)
{
    const LenientSideCase& c = GetParam();
    const Rules r = position(c.fen);
    EXPECT_EQ(r.turn, c.turn);
    EXPECT_EQ(r.ply, c.ply);
    EXPECT_EQ(r.piece({4, 7}), "wK");
    EXPECT_EQ(r.piece({4, 0}), "bK");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FenSideAndBlanks,
    ::testing::Values(
        LenientSideCase{"LowerW", "4k3/8/8/8/8/8/8/4K3 w - - 0 5", chess::WHITE, 8},
        LenientSideCase{"UpperW", "4k3/8/8/8/8/8/8/4K3 W - - 0 5", chess::WHITE, 8},
        LenientSideCase{"UpperB", "4k3/8/8/8/8/8/8/4K3 B - - 0 5", chess::BLACK, 9},
        LenientSideCase{"DoubleSpace", "4k3/8/8/8/8/8/8/4K3  w  -  -  0  5", chess::WHITE, 8},
        LenientSideCase{"Tabs", "4k3/8/8/8/8/8/8/4K3\tw\t- -\t0 5", chess::WHITE, 8},
        LenientSideCase{"LeadingBlanks", "   4k3/8/8/8/8/8/8/4K3 b", chess::BLACK, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotationTest, FenCountersStaySane)
{
    // A zero or negative fullmove would give a negative ply; huge ones would overflow.
    EXPECT_EQ(position("4k3/8/8/8/8/8/8/4K3 w - - 0 0").ply, 0);
    // Negative counters are raised to 0 instead of making the record unreadable.
    EXPECT_EQ(position("4k3/8/8/8/8/8/8/4K3 w - - -5 -3").halfmove, 0);
    // 99999999999 does not fit in 32 bits. The exact value stored is left open; it must not come
    // out negative.
    const Rules huge = position("4k3/8/8/8/8/8/8/4K3 b - - 99999999999 99999999999");
    EXPECT_GE(huge.ply, 0);
    EXPECT_GE(huge.halfmove, 0);
}

TEST(NotationTest, FenNeverCarriesLineBreaks)
{
    // The record holds a line break inside. UCI commands end at a line break, so one that survived
    // into the written FEN would split the command sent to an engine.
    Rules r = position("4k3/8/8/8/8/8/8/4K3 w K\nquit - 0 1");
    EXPECT_EQ(Notation::fen(r).find_first_of("\r\n"), std::string::npos);
    // Breaks are removed, not replaced by a space, so the words on either side join.
    EXPECT_EQ(Notation::strip_line_breaks("position fen x\r\nquit\n"), "position fen xquit");
    EXPECT_EQ(Notation::strip_line_breaks("go depth 5"), "go depth 5");
}

struct FenErrorCase {
    const char* name;
    const char* fen;
    const char* reason;  // a piece of the expected message
};

void PrintTo(const FenErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValidateFenErrorTest : public ::testing::TestWithParam<FenErrorCase> {};

// Looks for a fragment of the message, so the wording may change around it. The reader must have
// failed before error() is read.
TEST_P(ValidateFenErrorTest, Refuses)
{
    const auto result = Notation::validate_fen(GetParam().fen);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find(GetParam().reason), std::string::npos) << result.error();
}

// Each record is meant to break one rule, so the reason shows which check answered. Ranks are
// named from the board, not by position in the text: the short fourth group is rank 5 and the long
// seventh is rank 2. With White to move, an en passant square must be on rank 6 and have a black
// pawn that could just have made a double step. In the last case the rook on e1 attacks the king
// on e8 although it is White's turn.
INSTANTIATE_TEST_SUITE_P(
    Notation, ValidateFenErrorTest,
    ::testing::Values(
        FenErrorCase{"Empty", " ", "empty"},
        FenErrorCase{"TwoFields", "4k3/8/8/8/8/8/8/4K3 w", "4 to 6 fields"},
        FenErrorCase{"SevenFields", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 x", "4 to 6 fields"},
        FenErrorCase{"DoubleSpace", "4k3/8/8/8/8/8/8/4K3 w  - - 0 1", "single spaces"},
        FenErrorCase{"SevenRanks", "4k3/8/8/8/8/8/4K3 w - - 0 1", "8 ranks"},
        FenErrorCase{"NineRanks", "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1", "8 ranks"},
        FenErrorCase{"ShortRank", "4k3/8/8/7/8/8/8/4K3 w - - 0 1", "rank 5"},
        FenErrorCase{"LongRank", "4k3/8/8/8/8/8/ppppppppp/4K3 w - - 0 1", "rank 2"},
        FenErrorCase{"BadPieceLetter", "4k3/8/8/8/8/8/8/4K2X w - - 0 1", "bad character"},
        FenErrorCase{"DigitNine", "4k3/9/8/8/8/8/8/4K3 w - - 0 1", "bad character"},
        FenErrorCase{"CarriageReturnInside", "4k3/8/8/8/8/8/8/4K3\r w - - 0 1",
                     "bad character '\\x0d'"},
        FenErrorCase{"BadSide", "4k3/8/8/8/8/8/8/4K3 W - - 0 1", "side to move"},
        FenErrorCase{"NoWhiteKing", "4k3/8/8/8/8/8/8/8 w - - 0 1", "one white king"},
        FenErrorCase{"TwoBlackKings", "k3k3/8/8/8/8/8/8/4K3 w - - 0 1", "one black king"},
        FenErrorCase{"PawnOnEighthRank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "pawn on a8"},
        FenErrorCase{"PawnOnFirstRank", "4k3/8/8/8/8/8/8/p3K3 w - - 0 1", "pawn on a1"},
        FenErrorCase{"NinePawns", "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", "8 white pawns"},
        FenErrorCase{"CastlingBadLetter", "r3k2r/8/8/8/8/8/8/R3K2R w KQkx - 0 1", "castling"},
        FenErrorCase{"CastlingOutOfOrder", "r3k2r/8/8/8/8/8/8/R3K2R w kK - 0 1", "castling"},
        FenErrorCase{"CastlingRepeated", "r3k2r/8/8/8/8/8/8/R3K2R w KK - 0 1", "castling"},
        FenErrorCase{"CastlingWithoutRook", "r3k2r/8/8/8/8/8/8/R3K3 w KQkq - 0 1", "rook on h1"},
        FenErrorCase{"CastlingKingAway", "r3k2r/8/8/8/8/8/8/R4K1R w Q - 0 1", "king on e1"},
        FenErrorCase{"EnPassantNotASquare",
                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1", "en passant"},
        FenErrorCase{"EnPassantWrongRank",
                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1", "rank 6"},
        FenErrorCase{"EnPassantWithoutDoubleStep",
                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1", "double step"},
        FenErrorCase{"NegativeHalfmove", "4k3/8/8/8/8/8/8/4K3 w - - -1 1", "halfmove"},
        FenErrorCase{"FullmoveZero", "4k3/8/8/8/8/8/8/4K3 w - - 0 0", "fullmove"},
        FenErrorCase{"FullmoveText", "4k3/8/8/8/8/8/8/4K3 w - - 0 x", "fullmove"},
        FenErrorCase{"HugeFullmove", "4k3/8/8/8/8/8/8/4K3 w - - 0 99999999999", "too large"},
        FenErrorCase{"SideNotToMoveInCheck", "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "in check"}),
    [](const auto& info) { return std::string(info.param.name); });

class ValidateFenAcceptTest : public ::testing::TestWithParam<const char*> {};

// Strictness may change what is accepted but not how it is read, so the fields, including the
// repetition counts, are compared with the lenient result.
TEST_P(ValidateFenAcceptTest, AcceptsAndReadsLikeTheLenientReader)
{
    const auto result = Notation::validate_fen(GetParam());
    ASSERT_TRUE(result.ok()) << result.error();
    const Rules lenient = position(GetParam());
    EXPECT_EQ(result->board, lenient.board);
    EXPECT_EQ(result->turn, lenient.turn);
    EXPECT_EQ(result->rights, lenient.rights);
    EXPECT_EQ(result->ep, lenient.ep);
    EXPECT_EQ(result->ply, lenient.ply);
    EXPECT_EQ(result->repetitions, lenient.repetitions);
}

// The two counters may be left out, or the last one alone. Blanks and line breaks around the
// record are accepted, while a carriage return inside it is refused above.
INSTANTIATE_TEST_SUITE_P(
    Notation, ValidateFenAcceptTest,
    ::testing::Values(START, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                      "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
                      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
                      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                      "4k3/8/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/4K3 b - - 7",
                      "  4k3/8/8/8/8/8/8/4K3 w - - 0 1\r\n"));

TEST(NotationTest, ValidateFenDefaultsTheMissingCounters)
{
    const auto r = Notation::validate_fen("4k3/8/8/8/8/8/8/4K3 b - -");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->halfmove, 0);
    // The missing fullmove counts as 1, and with Black to move that is ply 1.
    EXPECT_EQ(r->ply, 1);
}

struct SanCase {
    const char* name;
    const char* fen;
    const char* uci;
    const char* san;
};

void PrintTo(const SanCase& c, std::ostream* os)
{
    *os << c.name;
}

class SanTest : public ::testing::TestWithParam<SanCase> {};

// Piece letters are the Portuguese ones: R king, D queen, T rook, B bishop and C knight. R is thus
// the king here, not the rook as in English notation.
TEST_P(SanTest, Writes)
{
    const SanCase& c = GetParam();
    const Rules r = position(c.fen);
    EXPECT_EQ(Notation::san(r, uci(c.uci)), c.san);
}

// A second piece that could reach the same cell adds the file if that tells them apart, else the
// rank, else both. Rooks on a1 and f1 give "Tad1"; knights on b3 and b5 share a file and give
// "C3d4"; the queen on a1 shares its file with a3 and its rank with c1, so it needs "Da1b2". A
// pinned twin cannot move and adds nothing. An empty starting cell gives "?". Castling can give
// check too, as the rook arrives on the king's open file.
INSTANTIATE_TEST_SUITE_P(
    Notation, SanTest,
    ::testing::Values(
        SanCase{"KnightMove", START, "g1f3", "Cf3"}, SanCase{"PawnStep", START, "e2e4", "e4"},
        SanCase{"NoPieceOnFrom", START, "e4e5", "?"},
        SanCase{"EnPassant", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
                "e5d6", "exd6"},
        SanCase{"QueenMatesWithCapture",
                "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "f3f7",
                "Dxf7#"},
        SanCase{"BishopCheck", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
                "f1b5", "Bb5+"},
        SanCase{"KingMove", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1e2", "Re2"},
        SanCase{"RooksByFile", "4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "a1d1", "Tad1"},
        SanCase{"RooksByFileOther", "4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "f1d1", "Tfd1"},
        SanCase{"KnightsByRankLow", "4k3/8/8/1N6/8/1N6/8/4K3 w - - 0 1", "b3d4", "C3d4"},
        SanCase{"KnightsByRankHigh", "4k3/8/8/1N6/8/1N6/8/4K3 w - - 0 1", "b5d4", "C5d4"},
        SanCase{"QueensByFullSquare", "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a1b2", "Da1b2"},
        SanCase{"PinnedTwinDoesNotCount", "4r2k/8/8/8/8/8/2N1N3/4K3 w - - 0 1", "c2d4", "Cd4"},
        SanCase{"PromotionToKnight", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8n", "e8=C"},
        SanCase{"PromotionToQueen", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7e8", "e8=D"},
        SanCase{"CapturePromotionWithCheck", "3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8r",
                "exd8=T+"},
        SanCase{"ShortCastlingWithCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
        SanCase{"LongCastling", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", "O-O-O"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chess
