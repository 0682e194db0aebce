/*
 * Checks the analyser's static helpers and the data classes that carry a game through an analysis,
 * without starting an engine. The sacrifice and move tests parse their positions from FEN text,
 * while the summary tests build moves by hand with move() and read back plies. The last tests send
 * a report and a record through JSON text and compare what returns, then replay a record's moves
 * into positions.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <string>

#include "analysis/analysis_report.h"
#include "analysis/analyzer.h"
#include "analysis/match_record.h"
#include "chess/notation.h"

// The analyser's pure pieces: sacrifices, move identity, colour summaries and the record's
// dictionary form.
namespace analysis {
namespace {

struct SacrificeCase {
    const char* name;
    const char* fen;
    const char* move;
    int cp;
};

class Sacrifice : public ::testing::TestWithParam<SacrificeCase> {};

TEST_P(Sacrifice, MeasuresWhatIsLeftEnPrise)
{
    const SacrificeCase& c = GetParam();
    const auto position = chess::Notation::from_fen(c.fen);
    ASSERT_TRUE(position);
    const auto move = chess::Notation::uci_to_move(c.move);
    ASSERT_TRUE(move);
    EXPECT_EQ(Analyzer::sacrificed_cp(*position, *move), c.cp);
}

// The price is the moved piece minus what comes back for it, never below 0. A knight is 320: on
// e6, guarded by the d5 pawn, the pawn that takes it is lost in return, so 320 - 100 = 220. On c6
// without a guard the whole 320 counts, and 220 if the knight captured a pawn there. Taking the
// queen gains more than the rook costs, so that result is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sacrifice,
    ::testing::Values(
        // Defended, attacked by a pawn and the queen: the pawn is the cheapest attacker.
        SacrificeCase{"DefendedAgainstPawnAndQueen", "4q1k1/3p4/8/3P4/3N4/8/8/6K1 w - - 0 1", "d4e6", 220},
        // Only the queen attacks: nothing is taken off.
        SacrificeCase{"DefendedAgainstQueenOnly", "4q1k1/8/8/3P4/3N4/8/8/6K1 w - - 0 1", "d4e6", 320},
        SacrificeCase{"SafeCell", "4q1k1/8/8/3P4/3N4/8/8/6K1 w - - 0 1", "d4f3", 0},
        SacrificeCase{"Undefended", "4k3/3p4/8/8/3N4/8/8/4K3 w - - 0 1", "d4c6", 320},
        SacrificeCase{"CaptureCountsTheTakenPiece", "4k3/3p4/2p5/8/3N4/8/8/4K3 w - - 0 1", "d4c6", 220},
        SacrificeCase{"RookTakesQueenIsNoSacrifice", "3qk3/4p3/8/8/8/8/8/3RK3 w - - 0 1", "d1d8", 0},
        SacrificeCase{"NoPieceOnTheCell", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "d4d5", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SameMove, PromotionWithoutLetterMatchesOnlyItself)
{
    // A missing promotion letter is read as a queen, so e7e8 equals e7e8q, while a knight
    // promotion stays a different move.
    EXPECT_TRUE(Analyzer::same_move(QStringLiteral("e7e8q"), QStringLiteral("e7e8")));
    EXPECT_TRUE(Analyzer::same_move(QStringLiteral("e2e4"), QStringLiteral("e2e4")));
    EXPECT_FALSE(Analyzer::same_move(QStringLiteral("e7e8n"), QStringLiteral("e7e8q")));
    EXPECT_FALSE(Analyzer::same_move(QStringLiteral("e2e4"), QString()));
    EXPECT_FALSE(Analyzer::same_move(QStringLiteral("e2e3"), QStringLiteral("e2e4")));
}

TEST(OtherMoves, EveryLegalMoveButThePlayedOneWithPromotionLetters)
{
    // The pawn has four promotions and the king three moves, so with the queen promotion left out
    // exactly the six moves listed below remain.
    const auto position = chess::Notation::from_fen("8/4P3/8/8/8/8/8/k6K w - - 0 1");
    ASSERT_TRUE(position);
    QStringList moves = Analyzer::other_moves(*position, QStringLiteral("e7e8q"));
    EXPECT_EQ(moves.size(), position->legal_moves().size() - 1);
    EXPECT_FALSE(moves.contains(QStringLiteral("e7e8q")));
    for (const char* m : {"e7e8r", "e7e8b", "e7e8n", "h1g1", "h1g2", "h1h2"}) {
        EXPECT_TRUE(moves.contains(QString::fromLatin1(m))) << m;
    }
    EXPECT_EQ(moves.removeDuplicates(), 0);
    // A stored promotion without its letter is the queen's.
    EXPECT_FALSE(Analyzer::other_moves(*position, QStringLiteral("e7e8")).contains(QStringLiteral("e7e8q")));
}

// win_before and win_after are percentages for the player who moved, so a win_after of 60 against
// the default 50 is a gain of 10. Fields not set here keep their defaults.
AnalysedMove move(int ply, const char* color, const char* cls, double loss, double win_after,
                  double win_before = 50.0)
{
    AnalysedMove m;
    m.ply = ply;
    m.color = QString::fromLatin1(color);
    m.move_class = QString::fromLatin1(cls);
    m.loss = loss;
    m.win_after = win_after;
    m.win_before = win_before;
    return m;
}

TEST(Summary, AColourWithoutMoves)
{
    const PlayerSummary s = AnalysisReport::summarize({move(0, "w", "best", 0, 60)}, QStringLiteral("b"));
    EXPECT_EQ(s.accuracy, 100.0);
    // -1 marks a missing ply, since 0 is the valid ply of White's first move.
    EXPECT_EQ(s.best_moment, -1);
    EXPECT_EQ(s.critical, -1);
    EXPECT_EQ(s.moves, 0);
    EXPECT_EQ(s.counts.size(), 10);
    for (int n : s.counts) EXPECT_EQ(n, 0);
}

TEST(Summary, BestMomentPrefersFinerMovesAndTakesABestMoveOnlyFirst)
{
    // A best move opens; a finer move with a larger gain replaces it; a smaller one does not.
    const QList<AnalysedMove> a{move(0, "w", "best", 0, 60), move(2, "w", "excellent", 1, 55),
                                move(4, "w", "brilliant", 0, 70), move(6, "w", "best", 0, 99)};
    // The result is a ply, not a list index: the brilliant move is third in the list but has ply
    // 4. Its gain of 20 beats the opening gain of 10, which the excellent move's 5 did not.
    EXPECT_EQ(AnalysisReport::summarize(a, QStringLiteral("w")).best_moment, 4);
    // Once a moment is chosen, a best move never replaces it.
    const QList<AnalysedMove> b{move(0, "w", "excellent", 1, 55), move(2, "w", "best", 0, 80)};
    EXPECT_EQ(AnalysisReport::summarize(b, QStringLiteral("w")).best_moment, 0);
    // A best move with a loss is no moment; a move behind by a point or more never is.
    const QList<AnalysedMove> c{move(0, "w", "best", 0.5, 80), move(2, "w", "excellent", 1, 49)};
    EXPECT_EQ(AnalysisReport::summarize(c, QStringLiteral("w")).best_moment, -1);
    const QList<AnalysedMove> d{move(0, "w", "excellent", 1, 49.5)};
    EXPECT_EQ(AnalysisReport::summarize(d, QStringLiteral("w")).best_moment, 0);
}

TEST(Summary, AMatingBestMoveOutweighsAQuietBestMoveBeforeIt)
{
    // 1.f3 e5 2.g4 Qh4#: both of Black's moves are the engine's own; the mate is the moment.
    const QList<AnalysedMove> fools{move(0, "w", "inaccuracy", 9.6, 43.6), move(1, "b", "best", 0, 56.7),
                                    move(2, "w", "blunder", 43.3, 0), move(3, "b", "best", 0, 100)};
    // This is the exception to a best move being taken only as the first moment. move() sets no
    // mate_in, so in this data the mate shows as a win_after of 100.
    EXPECT_EQ(AnalysisReport::summarize(fools, QStringLiteral("b")).best_moment, 3);
    // A finer move already chosen still keeps its place against a later plain one.
    const QList<AnalysedMove> finer{move(1, "b", "brilliant", 0, 60), move(3, "b", "best", 0, 100)};
    EXPECT_EQ(AnalysisReport::summarize(finer, QStringLiteral("b")).best_moment, 1);
}

TEST(Summary, CriticalIsTheEarliestLargestLoss)
{
    const QList<AnalysedMove> moves{move(1, "b", "good", 0, 50), move(3, "b", "mistake", 5, 40),
                                    move(5, "b", "mistake", 5, 40), move(7, "b", "good", 3, 40),
                                    move(8, "w", "blunder", 50, 10)};
    const PlayerSummary s = AnalysisReport::summarize(moves, QStringLiteral("b"));
    // Plies 3 and 5 tie at a loss of 5 and the earlier one stays, so a later loss must be strictly
    // larger to replace it. White's loss of 50 at ply 8 must not leak into Black's summary.
    EXPECT_EQ(s.critical, 3);
    EXPECT_EQ(s.moves, 4);
    EXPECT_EQ(s.counts.value(QStringLiteral("mistake")), 2);
    EXPECT_EQ(s.counts.value(QStringLiteral("blunder")), 0);
    const QList<AnalysedMove> calm{move(1, "b", "best", 0, 50), move(3, "b", "book", 0, 50)};
    // When the colour has moves but lost nothing, its first move is still named instead of -1.
    EXPECT_EQ(AnalysisReport::summarize(calm, QStringLiteral("b")).critical, 1);
}

TEST(Report, SurvivesJsonWithWholeNumbersFromReals)
{
    AnalysisReport r;
    r.moves = {move(0, "w", "best", 0, 60), move(1, "b", "blunder", 40, 10)};
    r.moves[1].mate_in = -3;
    r.moves[1].pv = {QStringLiteral("e2e4"), QStringLiteral("e7e5")};
    r.white = AnalysisReport::summarize(r.moves, QStringLiteral("w"));
    r.black = AnalysisReport::summarize(r.moves, QStringLiteral("b"));
    r.mode = QStringLiteral("bot");
    r.depth = 14;
    r.total = 3;
    r.partial = true;
    const QByteArray text = QJsonDocument(r.to_dict()).toJson(QJsonDocument::Compact);
    // JSON has one number type and a whole real such as 60.0 is written as 60, so reading must
    // accept that form for real fields too.
    const AnalysisReport back = AnalysisReport::from_dict(QJsonDocument::fromJson(text).object());
    EXPECT_EQ(back.moves, r.moves);
    EXPECT_EQ(back.white, r.white);
    EXPECT_EQ(back.black, r.black);
    EXPECT_EQ(back.total, 3);
    EXPECT_TRUE(back.partial);
}

TEST(Record, DictionaryRoundTripAndDefaults)
{
    MatchRecord r;
    r.mode = QStringLiteral("ranked");
    r.human_color = QStringLiteral("b");
    r.player_name = QStringLiteral("Ana");
    r.opponent_name = QStringLiteral("Bia \"B\"");
    r.moves = {QStringLiteral("e2e4"), QStringLiteral("e7e5")};
    r.marked = {1, 0};
    r.result = QStringLiteral("win");
    r.result_reason = QStringLiteral("abandono");
    r.started_at = 1767000000;
    r.finished_at = 1767000600;
    r.match_id = QStringLiteral("m1");
    r.finished = true;
    r.start_fen = QStringLiteral("8/8/8/8/8/8/8/K6k w - - 0 1");
    r.start_fen_approx = true;
    const QJsonObject dict = r.to_dict();
    // One entry for each of the fourteen fields set above; adding a field to the dictionary means
    // updating this count.
    EXPECT_EQ(dict.size(), 14);
    const QByteArray text = QJsonDocument(dict).toJson();
    const MatchRecord back = MatchRecord::from_dict(QJsonDocument::fromJson(text).object());
    EXPECT_EQ(back.to_dict(), dict);

    // Missing keys fall back to defaults, such as w for human_color, and the reals 12.0 and 2.0
    // are read as integers.
    const MatchRecord bare = MatchRecord::from_dict(
        QJsonObject{{QStringLiteral("started_at"), 12.0}, {QStringLiteral("marked"), QJsonArray{2.0}}});
    EXPECT_EQ(bare.human_color, QStringLiteral("w"));
    EXPECT_EQ(bare.started_at, 12);
    EXPECT_EQ(bare.marked, QList<int>{2});
    EXPECT_FALSE(bare.finished);
}

TEST(Record, PositionsFromTheStartAndAfterMoves)
{
    MatchRecord r;
    r.moves = {QStringLiteral("e2e4"), QStringLiteral("e7e5"), QStringLiteral("e1e3")};
    ASSERT_TRUE(r.start_position());
    EXPECT_EQ(chess::Notation::fen(*r.start_position()),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    // The argument counts plies, so after 2 it is White's turn again.
    ASSERT_TRUE(r.position_after(2));
    EXPECT_EQ(r.position_after(2)->turn, chess::WHITE);
    EXPECT_FALSE(r.position_after(3));  // an illegal third move
    r.start_fen = QStringLiteral("x");
    // Text that cannot be parsed gives no position; it does not fall back to the standard start
    // used when start_fen is unset.
    EXPECT_FALSE(r.start_position());
}

}  // namespace
}  // namespace analysis
