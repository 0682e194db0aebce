/*
 * Checks the exported text of a game, in which a Portuguese move list is followed by a PGN block
 * with English piece letters. Portuguese SAN goes in, from sans_of or as literals; Export numbers
 * it, changes its letters for the PGN part, and derives names, result tag and dates from the
 * MatchRecord. The tests pass the current time as an argument, so the expected dates are fixed.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/export.h"
#include "chess/notation.h"

// The text and PGN export.
namespace analysis {
namespace {

// The Portuguese SAN of a move list from a start, as the analyser writes it.
QStringList sans_of(const QString& fen, const QStringList& moves)
{
    MatchRecord r;
    r.start_fen = fen;
    auto position = r.start_position();
    QStringList out;
    for (const QString& m : moves) {
        const auto move = chess::Notation::uci_to_move(m.toStdString());
        // SAN depends on the position before the move, for captures and for telling two knights
        // apart, so it is written before play advances the board.
        out << QString::fromStdString(chess::Notation::san(*position, *move));
        EXPECT_TRUE(position->play(*move)) << m.toStdString();
    }
    return out;
}

struct MoveCase {
    // Becomes the suffix of the test's name through the generator below, so it must be unique and
    // hold only letters, digits or underscores.
    const char* name;
    const char* fen;
    const char* uci;
    const char* portuguese;
    const char* pgn;
};

class EveryKindOfMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EveryKindOfMove, InBothLetterSets)
{
    const MoveCase& c = GetParam();
    const QStringList sans = sans_of(QString::fromLatin1(c.fen), {QString::fromLatin1(c.uci)});
    EXPECT_EQ(sans.value(0), QString::fromUtf8(c.portuguese));
    // R is the king in Portuguese and the rook in English, so the letters can't be swapped by
    // chained replacements: T to R and then R to K would turn Ta8+ into Ka8+ instead of Ra8+.
    EXPECT_EQ(Export::pgn_san(sans.value(0)), QString::fromUtf8(c.pgn));
}

const char* CASTLES = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// The black king on h8 shares the eighth rank with e8, so a queen or rook made there gives check
// and a bishop doesn't. The rook on d8 allows the promotion that captures.
const char* PROMOTE = "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1";

INSTANTIATE_TEST_SUITE_P(
    Moves, EveryKindOfMove,
    ::testing::Values(MoveCase{"CastleShort", CASTLES, "e1g1", "O-O", "O-O"},
                      MoveCase{"CastleLong", CASTLES, "e1c1", "O-O-O", "O-O-O"},
                      MoveCase{"BlackCastlesLong", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O", "O-O-O"},
                      MoveCase{"EnPassant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5d6", "exd6", "exd6"},
                      MoveCase{"PromoteQueen", PROMOTE, "e7e8q", "e8=D+", "e8=Q+"},
                      MoveCase{"PromoteRook", PROMOTE, "e7e8r", "e8=T+", "e8=R+"},
                      MoveCase{"PromoteBishop", PROMOTE, "e7e8b", "e8=B", "e8=B"},
                      MoveCase{"PromoteKnightTaking", PROMOTE, "e7d8n", "exd8=C", "exd8=N"},
                      MoveCase{"RookCheck", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ta8+", "Ra8+"},
                      MoveCase{"QueenMates", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4",
                               "h5f7", "Dxf7#", "Qxf7#"},
                      MoveCase{"KingTakes", "4k3/8/8/8/8/8/5p2/4K3 w - - 0 1", "e1f2", "Rxf2", "Kxf2"},
                      MoveCase{"KnightsApart", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "b1d2", "Cbd2", "Nbd2"}),
    [](const auto& info) { return std::string(info.param.name); });

// color is the human player's side, empty for a local game. finished_at is exactly midnight UTC,
// so a date formatted in a zone west of UTC would fall on 31/12/2025 and fail the tests.
MatchRecord record(const QString& color, const QString& result)
{
    MatchRecord r;
    r.mode = QStringLiteral("ranked");
    r.human_color = color;
    r.player_name = QStringLiteral("Ana");
    r.opponent_name = QStringLiteral("Bia");
    r.result = result;
    r.finished_at = 1767225600;  // 2026-01-01 00:00 UTC
    return r;
}

TEST(ExportText, BlackPlayerWinsAndTheHeading)
{
    MatchRecord r = record(QStringLiteral("b"), QStringLiteral("win"));
    r.result_reason = QStringLiteral("abandono");
    const QString text = Export::text_of(r, {QStringLiteral("e4"), QStringLiteral("e5")}, 0);
    const QStringList lines = text.split(u'\n');
    EXPECT_EQ(lines[0], QStringLiteral("VELDOR RIVORU — PARTIDA DE 01/01/2026"));
    EXPECT_EQ(lines[1], QStringLiteral("Brancas: Bia   Pretas: Ana"));
    EXPECT_EQ(lines[2], QStringLiteral("Modo: Ranqueada   Resultado: Vitória (abandono)"));
    EXPECT_TRUE(text.contains(QStringLiteral("[Date \"2026.01.01\"]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Result \"0-1\"]")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("1. e4 e5 0-1\n")));
    EXPECT_EQ(Export::file_stem(r, 0), QStringLiteral("veldor_partida_2026-01-01_0000"));
}

TEST(ExportText, ResultTags)
{
    // With a human colour the result is told from that player's side, so a loss as White and a win
    // as Black both give 0-1. Without one, the result names the winning colour itself.
    EXPECT_EQ(Export::result_tag(record(QStringLiteral("w"), QStringLiteral("win"))), QStringLiteral("1-0"));
    EXPECT_EQ(Export::result_tag(record(QStringLiteral("w"), QStringLiteral("loss"))), QStringLiteral("0-1"));
    EXPECT_EQ(Export::result_tag(record(QStringLiteral("b"), QStringLiteral("loss"))), QStringLiteral("1-0"));
    EXPECT_EQ(Export::result_tag(record(QStringLiteral("b"), QStringLiteral("draw"))), QStringLiteral("1/2-1/2"));
    EXPECT_EQ(Export::result_tag(record(QStringLiteral("w"), QString())), QStringLiteral("*"));
    // A decided local game keeps its result.
    EXPECT_EQ(Export::result_tag(record(QString(), QStringLiteral("w"))), QStringLiteral("1-0"));
    EXPECT_EQ(Export::result_tag(record(QString(), QStringLiteral("b"))), QStringLiteral("0-1"));
    EXPECT_EQ(Export::result_tag(record(QString(), QStringLiteral("draw"))), QStringLiteral("1/2-1/2"));
    MatchRecord local = record(QString(), QStringLiteral("w"));
    local.mode = QStringLiteral("local");
    EXPECT_TRUE(Export::text_of(local, {}, 0).contains(QStringLiteral("Modo: Local   Resultado: —")));
}

TEST(ExportText, NamesWithQuotesAndBackslashesStayInsideTheirTags)
{
    MatchRecord r = record(QStringLiteral("w"), QStringLiteral("draw"));
    r.opponent_name = QStringLiteral("O \"Rei\" \\ da\nnoite");
    r.player_name.clear();
    const QString text = Export::text_of(r, {}, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("[White \"Jogador\"]")));
    // Each quote and each backslash gains a backslash of its own, and the newline becomes a space
    // so that the tag stays on one line.
    EXPECT_TRUE(text.contains(QStringLiteral("[Black \"O \\\"Rei\\\" \\\\ da noite\"]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LANCES (0):\n\n")));
    // With no moves, the space before the result token remains.
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n 1/2-1/2\n")));
}

TEST(ExportText, GameFromAFenWithBlackToMoveIsNumberedFromIt)
{
    MatchRecord r = record(QStringLiteral("w"), QStringLiteral("loss"));
    r.start_fen = QStringLiteral("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12");
    const QStringList sans = sans_of(r.start_fen, {QStringLiteral("g8f6"), QStringLiteral("g1f3"),
                                                   QStringLiteral("b8c6")});
    // Plies count from 0 at White's first move, so Black's move 12 is (12 - 1) * 2 + 1 = 23.
    EXPECT_EQ(Export::start_ply(r), 23);
    const QString text = Export::text_of(r, sans, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("\n12... Cf6 13. Cf3 Cc6\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[SetUp \"1\"]\n[FEN \"") + r.start_fen + u'"'));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n12... Nf6 13. Nf3 Nc6 0-1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Posição inicial (FEN): ") + r.start_fen));
}

TEST(ExportText, DatesFallBackToTheStartThenNow)
{
    MatchRecord r = record(QStringLiteral("w"), QStringLiteral("win"));
    r.finished_at = 0;
    r.started_at = 1767225600 + 86400;
    EXPECT_EQ(Export::date_text(r, 5), QStringLiteral("02/01/2026"));
    // file_stem passes over started_at: with finished_at at 0 it takes the given time, 01:02 on 1
    // January, while date_text above prefers the start on 2 January.
    EXPECT_EQ(Export::file_stem(r, 1767225600 + 3600 + 120), QStringLiteral("veldor_partida_2026-01-01_0102"));
    r.started_at = 0;
    EXPECT_EQ(Export::pgn_date(r, 1767225600), QStringLiteral("2026.01.01"));
}

}  // namespace
}  // namespace analysis
