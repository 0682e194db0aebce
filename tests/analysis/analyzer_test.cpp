/*
 * Runs the analyser over short games while a scripted engine answers from tables keyed by FEN,
 * then checks the report and the commands the engine logged. A test fills the script first, starts
 * the run, waits on the analyser's signals and reads report, counters and log afterwards. Scores
 * are written for the side to move, so the answer for the position after a move has the opposite
 * sign to the mover's score in the report. The pool's engines share one script, so its log and its
 * count of searches cover them together.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "analysis/analyzer.h"
#include "analysis/engine_pool.h"
#include "analysis/fair_play.h"
#include "chess/notation.h"
#include "engine_test_support.h"
#include "scripted_engine.h"

// The analyser against the scripted engine: each class, mates and finished positions, the
// queries it sends, faults of the engine, cancel and the fair-play guard, and the pool's order.
namespace analysis {
namespace {

using test::Script;

// An upper limit for waits: qWaitFor returns as soon as its condition holds, so a passing test
// does not spend it.
constexpr int WAIT_MS = 30000;

// Key for the script's tables: the FEN after the first n moves, with 0 giving the start itself. A
// position that can't be reached gives an empty string, not a failure.
QString fen_after(const QString& start, const QStringList& moves, int n)
{
    MatchRecord r;
    r.start_fen = start;
    r.moves = moves;
    const auto position = r.position_after(n);
    return position ? QString::fromStdString(chess::Notation::fen(*position)) : QString();
}

// An empty start means the standard one. A FEN, even of that same position, makes the report
// partial and keeps the book out.
MatchRecord record_of(const QString& start, const QStringList& moves)
{
    MatchRecord r;
    r.mode = QStringLiteral("bot");
    r.start_fen = start;
    r.moves = moves;
    r.finished = true;
    return r;
}

class AnalyzerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pool.set_transport_factory(test::scripted(script));
        // One engine keeps the order of the searches predictable; tests that need more call
        // make_pool() before the run.
        pool.set_size(1);
        // The check reads the member at call time, so a test can raise the block in the middle of
        // a run by setting blocked.
        pool.setup([this] { return blocked; });
        // Both limits show up in the engine's commands, as "go depth 14 movetime 200", which the
        // tests count in the log.
        analyzer.depth = 14;
        analyzer.max_ms_per_pos = 200;
    }

    void make_pool(int size)
    {
        pool.set_size(size);
    }

    // Runs one analysis to its end; the report, or nothing when it was cancelled.
    std::optional<AnalysisReport> run(const MatchRecord& record)
    {
        // Both spies must exist before analyze(): a signal sent from inside that call would
        // otherwise go unseen and the wait would run to its limit.
        QSignalSpy finished(&analyzer, &Analyzer::finished);
        QSignalSpy cancelled(&analyzer, &Analyzer::cancelled);
        // True even for a run that the fair-play check stops at once: that shows up as
        // cancelled(), not as a refusal.
        EXPECT_TRUE(analyzer.analyze(record));
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() + cancelled.count() > 0; }, WAIT_MS));
        // A time-out lands here too, after the failed expectation above.
        if (finished.count() != 1) return std::nullopt;
        return finished.first().first().value<AnalysisReport>();
    }

    std::shared_ptr<Script> script = std::make_shared<Script>();
    // Declared before the pool, whose check reads it, so it is destroyed after the pool.
    bool blocked = false;
    EnginePool pool;
    // Holds a pointer to the pool, so it must come after it here and be destroyed before it.
    Analyzer analyzer{&pool};
    test::Console console;
};

// ---- one move per class ------------------------------------------------------------------

const QString KNIGHT = QStringLiteral("4k3/3p4/8/8/3N4/8/8/4K3 w - - 0 1");

// Each score is for the side to move, so the mover's drop is before + after: 300 and -280 is a
// fall from 300 to 280, a drop of 20, while 300 and 300 is a fall from 300 to -300.
struct ClassRow {
    const char* name;
    const char* move;
    int before;  // cp for White, best move d4c6
    int after;   // cp for Black after the move
    int second;  // cp of the second-best search; no entry when 9999
    const char* expected;
};

class Classes : public AnalyzerTest, public ::testing::WithParamInterface<ClassRow> {};

// Plays one move in a position where d4c6 is the scripted best. The d7 pawn can take that knight,
// so the move is a sacrifice, and with equal scores before and after it the second-best answer
// separates legendary (-300) from brilliant (100).
TEST_P(Classes, ScriptedScoresGiveTheClass)
{
    const ClassRow& row = GetParam();
    const QStringList moves{QString::fromLatin1(row.move)};
    script->evaluate[fen_after(KNIGHT, moves, 0)] = {row.before, 0, {QStringLiteral("d4c6"), QStringLiteral("d7c6")}};
    script->evaluate[fen_after(KNIGHT, moves, 1)] = {row.after, 0, {QStringLiteral("d7c6")}};
    // With 9999 the table gets no entry: the second-best search is still sent for d4c6 but has no
    // scripted answer, and the row expects plain best.
    if (row.second != 9999) script->searchmoves[fen_after(KNIGHT, moves, 0)] = {row.second, 0, {QStringLiteral("e1d1")}};

    const auto report = run(record_of(KNIGHT, moves));
    ASSERT_TRUE(report);
    ASSERT_EQ(report->moves.size(), 1);
    const AnalysedMove& m = report->moves.first();
    EXPECT_EQ(m.move_class, QString::fromLatin1(row.expected));
    EXPECT_EQ(m.best, QStringLiteral("d4c6"));
    EXPECT_EQ(m.best_san, QStringLiteral("Cc6"));
    // The engine spoke for Black; the report turns the score to the mover's side, so -280 becomes
    // 280.
    EXPECT_EQ(m.eval_after.cp, -row.after);
    const bool best = QString::fromLatin1(row.move) == u"d4c6";
    // Playing the engine's best counts as losing nothing. In the row with after = -200 the mover's
    // score falls from 300 to 200, yet the loss is 0 and win_after is lifted to at least
    // win_before.
    if (best) {
        EXPECT_EQ(m.loss, 0.0);
        EXPECT_GE(m.win_after, m.win_before);
        // Second-best: every other legal move, at most depth 12 and 900 ms, searchmoves last.
        EXPECT_EQ(script->count(QStringLiteral("go depth 12 movetime 900 searchmoves ")), 1);
        for (const QString& line : script->log) {
            if (line.contains(u"searchmoves")) {
                EXPECT_FALSE(line.contains(u"d4c6")) << line.toStdString();
            }
        }
    } else {
        // Another move than the best needs no comparison with the second-best, so no such search
        // may be sent.
        EXPECT_EQ(script->count(QStringLiteral("go depth 12")), 0);
    }
    // Two positions, before and after the move, asked once each with the full limits.
    EXPECT_EQ(script->count(QStringLiteral("go depth 14 movetime 200")), 2);
    EXPECT_EQ(report->white.counts.value(QString::fromLatin1(row.expected)), 1);
    EXPECT_EQ(report->white.moves, 1);
    EXPECT_EQ(report->black.moves, 0);
}

// The e1d1 rows step down from the same 300: 280 is excellent, 240 good, 180 an inaccuracy, 120 a
// mistake and -300 a blunder. Missed starts from 500 and ends at 50, a clear advantage let go
// without the game being lost.
INSTANTIATE_TEST_SUITE_P(
    Rows, Classes,
    ::testing::Values(ClassRow{"Legendary", "d4c6", 300, -300, -300, "legendary"},
                      ClassRow{"Brilliant", "d4c6", 300, -300, 100, "brilliant"},
                      ClassRow{"BestRaisedToTheBestChance", "d4c6", 300, -200, 250, "best"},
                      ClassRow{"BestWithoutASecondAnswer", "d4c6", 300, -300, 9999, "best"},
                      ClassRow{"Excellent", "e1d1", 300, -280, 9999, "excellent"},
                      ClassRow{"Good", "e1d1", 300, -240, 9999, "good"},
                      ClassRow{"Inaccuracy", "e1d1", 300, -180, 9999, "inaccuracy"},
                      ClassRow{"Mistake", "e1d1", 300, -120, 9999, "mistake"},
                      ClassRow{"Missed", "e1d1", 500, -50, 9999, "missed"},
                      ClassRow{"Blunder", "e1d1", 300, 300, 9999, "blunder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyzerTest, BookMovesFromTheStartButNeverFromAFen)
{
    // The same two moves are judged twice: from the default start they are book, from a FEN of the
    // very same position they are not.
    const QStringList moves{QStringLiteral("e2e4"), QStringLiteral("e7e5")};
    auto report = run(record_of({}, moves));
    ASSERT_TRUE(report);
    ASSERT_EQ(report->moves.size(), 2);
    EXPECT_EQ(report->moves[0].move_class, QStringLiteral("book"));
    EXPECT_TRUE(report->moves[0].in_book);
    EXPECT_EQ(report->moves[0].loss, 0.0);
    EXPECT_FALSE(report->partial);

    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    report = run(record_of(start, moves));
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->partial);
    for (const AnalysedMove& m : report->moves) {
        EXPECT_FALSE(m.in_book);
        EXPECT_NE(m.move_class, QStringLiteral("book"));
    }
}

// ---- finished positions ------------------------------------------------------------------

TEST_F(AnalyzerTest, MatingMoveIsJudgedWithoutAskingTheEngine)
{
    // Ra8 ends the game, so the outcome comes from the board and position 1 needs no script entry.
    // The delivered mate is still reported as mate in 1, not 0.
    const QString start = QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    const QStringList moves{QStringLiteral("a1a8")};
    script->evaluate[fen_after(start, moves, 0)] = {0, 1, {QStringLiteral("a1a8")}};
    script->searchmoves[fen_after(start, moves, 0)] = {-50, 0, {QStringLiteral("g1f1")}};
    const auto report = run(record_of(start, moves));
    ASSERT_TRUE(report);
    const AnalysedMove& m = report->moves.value(0);
    EXPECT_EQ(m.mate_in, 1);
    EXPECT_EQ(m.win_after, 100.0);
    EXPECT_EQ(m.move_class, QStringLiteral("best"));  // unique, but the best chance is 100
    EXPECT_EQ(m.text_before, QStringLiteral("M1"));
    EXPECT_EQ(m.text_after, QStringLiteral("M1"));
    EXPECT_EQ(m.san, QStringLiteral("Ta8#"));
    EXPECT_EQ(script->gos, 2);  // the start and its second-best search only
}

TEST_F(AnalyzerTest, StalemateCountsAsEvenWithoutAQuery)
{
    // Qc7 covers a7, b7 and b8 without giving check, so Black has no legal move.
    const QString start = QStringLiteral("k7/8/1Q6/8/8/8/8/K7 w - - 0 1");
    const QStringList moves{QStringLiteral("b6c7")};
    script->evaluate[fen_after(start, moves, 0)] = {900, 0, {QStringLiteral("b6b7")}};
    const auto report = run(record_of(start, moves));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->moves.value(0).eval_after, (AnalysedMove::Score{0, 0}));
    EXPECT_EQ(report->moves.value(0).win_after, 50.0);
    // Best chance 99, still even after it: a won game let go.
    EXPECT_EQ(report->moves.value(0).move_class, QStringLiteral("missed"));
    // Just the start is searched: the stalemate is read off the board, and the played move is not
    // the scripted best, so no second-best search follows.
    EXPECT_EQ(script->gos, 1);
}

TEST_F(AnalyzerTest, MoveIntoMateIsABlunder)
{
    const QString start = QStringLiteral("6k1/5ppp/8/8/8/8/r4PPP/6K1 w - - 0 1");
    const QStringList moves{QStringLiteral("g1f1")};
    script->evaluate[fen_after(start, moves, 0)] = {0, 0, {QStringLiteral("h2h3")}};
    // Mate in 2 for Black, who is to move here. Seen from the mover it becomes -2 and is shown as
    // -M2.
    script->evaluate[fen_after(start, moves, 1)] = {0, 2, {QStringLiteral("a2a1")}};
    const auto report = run(record_of(start, moves));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->moves.value(0).mate_in, -2);
    EXPECT_EQ(report->moves.value(0).move_class, QStringLiteral("blunder"));
    EXPECT_EQ(report->moves.value(0).text_after, QStringLiteral("-M2"));
}

// ---- the run as a whole ------------------------------------------------------------------

TEST_F(AnalyzerTest, StopsAtTheFirstBadMoveAndKeepsTheTotal)
{
    // The white king can't reach e5, so the third move is illegal. Two moves are kept and their
    // three positions searched; total still gives the four moves of the record, and g1f3 behind
    // the bad move is not picked up.
    const QStringList moves{QStringLiteral("e2e4"), QStringLiteral("e7e5"), QStringLiteral("e1e5"),
                            QStringLiteral("g1f3")};
    const auto report = run(record_of({}, moves));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->moves.size(), 2);
    EXPECT_EQ(report->total, 4);
    EXPECT_EQ(script->gos, 3);
    // A bad first move does not make the run fail: it finishes with an empty report, and the
    // valid-looking second move is ignored.
    MatchRecord junk = record_of({}, {QStringLiteral("e2"), QStringLiteral("e7e5")});
    const auto none = run(junk);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->moves.isEmpty());
}

TEST_F(AnalyzerTest, RefusesABadStartAndASecondRun)
{
    // An unreadable start is refused before a run begins, so running() stays false.
    EXPECT_FALSE(analyzer.analyze(record_of(QStringLiteral("nonsense"), {QStringLiteral("e2e4")})));
    EXPECT_FALSE(analyzer.running());
    // The hanging position keeps the first run alive, so the second call meets a busy analyser.
    script->hang_fen = fen_after({}, {QStringLiteral("e2e4")}, 1);
    ASSERT_TRUE(analyzer.analyze(record_of({}, {QStringLiteral("e2e4")})));
    EXPECT_FALSE(analyzer.analyze(record_of({}, {QStringLiteral("d2d4")})));
    // Ends the run that still waits on the hanging position.
    analyzer.cancel();
}

TEST_F(AnalyzerTest, UnknownPositionsCountAsEvenWithNoBestMove)
{
    // Nothing is scripted, so the positions come back without a best move and count as 0, which is
    // a win chance of 50.
    const auto report = run(record_of(KNIGHT, {QStringLiteral("e1d1")}));
    ASSERT_TRUE(report);
    const AnalysedMove& m = report->moves.value(0);
    EXPECT_TRUE(m.best.isEmpty());
    EXPECT_TRUE(m.best_san.isEmpty());
    EXPECT_EQ(m.win_before, 50.0);
    EXPECT_EQ(m.move_class, QStringLiteral("best"));  // no loss counts as the best move
    EXPECT_EQ(script->count(QStringLiteral("go depth 12")), 0);  // but no second-best search
}

TEST_F(AnalyzerTest, GarbageAroundTheAnswersChangesNothing)
{
    const QStringList moves{QStringLiteral("d4c6"), QStringLiteral("d7c6"), QStringLiteral("e1d2")};
    for (int i = 0; i <= 3; ++i) {
        // The scores are -60, -20, 20 and 60, and each played move is the scripted best. The last
        // position has no next move, so value() falls back to e8d7.
        script->evaluate[fen_after(KNIGHT, moves, i)] = {40 * i - 60, 0, {moves.value(i, QStringLiteral("e8d7"))}};
    }
    const auto clean = run(record_of(KNIGHT, moves));
    // Analyser, pool and script entries stay the same for the second run; the noise is what
    // changes.
    script->garbage = true;
    const auto noisy = run(record_of(KNIGHT, moves));
    ASSERT_TRUE(clean && noisy);
    EXPECT_EQ(noisy->moves, clean->moves);
}

TEST_F(AnalyzerTest, TimedOutPositionKeepsTheLastReading)
{
    const QStringList moves{QStringLiteral("e1d1"), QStringLiteral("e8d8")};
    // Position 1 lies after the first move and before the second. Its reading is therefore
    // eval_before of moves[1], with the sign kept, since that mover is the side to move.
    script->hang_fen = fen_after(KNIGHT, moves, 1);
    analyzer.max_ms_per_pos = 50;
    const auto report = run(record_of(KNIGHT, moves));
    ASSERT_TRUE(report);
    ASSERT_EQ(report->moves.size(), 2);
    EXPECT_EQ(report->moves[1].eval_before.cp, 7);  // the info line before the time-out
    EXPECT_EQ(report->moves[1].best, QStringLiteral("a2a3"));
    // The hanging search has to be ended with a stop; the answered ones need none.
    EXPECT_EQ(script->count(QStringLiteral("stop")), 1);
}

TEST_F(AnalyzerTest, CrashOfTheOnlyEngineCarriesOnWithTheBuiltInSearch)
{
    const QStringList moves{QStringLiteral("e1d1"), QStringLiteral("e8d8"), QStringLiteral("d1e1")};
    // A single engine takes the positions in order, so the second search is the position after
    // e1d1. Its answer is lost and counts as 0; the two positions left go to the built-in search.
    script->die_at_go = 2;
    const auto report = run(record_of(KNIGHT, moves));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->moves.size(), 3);
    // The report keeps the name of the engine it began with, although another one finished the
    // work.
    EXPECT_EQ(report->engine, QStringLiteral("Scripted 1"));
    EXPECT_EQ(report->moves[0].eval_after, (AnalysedMove::Score{0, 0}));  // the lost answer
    EXPECT_EQ(script->gos, 2);  // nothing more went to the dead engine
    EXPECT_EQ(pool.transport(), QStringLiteral("builtin"));
}

TEST_F(AnalyzerTest, CrashInThePoolRetiresTheEngineAndTheOthersFinish)
{
    make_pool(3);
    const QStringList moves = QStringLiteral("e1d1 e8f8 d1c1 f8g8 c1b1 g8h8 b1a1 h8g8 a1b1 g8f8").split(u' ');
    for (int i = 0; i <= moves.size(); ++i) {
        // h1h2 is not among the played moves, so no second-best searches are added and the count
        // stays at one per position: ten moves, eleven positions.
        script->evaluate[fen_after(KNIGHT, moves, i)] = {10 * i, 0, {QStringLiteral("h1h2")}};
    }
    // It doesn't matter which engine gets the second search: the script counts over the whole
    // pool.
    script->die_at_go = 2;
    QSignalSpy retired(&pool, &EnginePool::retired);
    const auto report = run(record_of(KNIGHT, moves));
    ASSERT_TRUE(report) << script->log.join(u'\n').toStdString();
    EXPECT_EQ(report->moves.size(), 10);
    EXPECT_EQ(retired.count(), 1);
    EXPECT_EQ(pool.engines().size(), 2);
    EXPECT_EQ(script->gos, 11);  // each position once, the lost one included
}

TEST_F(AnalyzerTest, CancelStopsEveryEngineAndSaysSoOnce)
{
    make_pool(2);
    const QStringList moves{QStringLiteral("e1d1"), QStringLiteral("e8d8"), QStringLiteral("d1e1")};
    // One engine hangs on position 1 while the other works through the rest.
    script->hang_fen = fen_after(KNIGHT, moves, 1);
    QSignalSpy finished(&analyzer, &Analyzer::finished);
    QSignalSpy cancelled(&analyzer, &Analyzer::cancelled);
    QSignalSpy progress(&analyzer, &Analyzer::progress);
    ASSERT_TRUE(analyzer.analyze(record_of(KNIGHT, moves)));
    // Three moves make four positions, so four searches begun means that each position has been
    // handed out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->gos >= 4; }, WAIT_MS));
    analyzer.cancel();
    // The second call must stay silent. The count is read without returning to the event loop, so
    // the one signal came from inside cancel().
    analyzer.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(analyzer.running());
    // running() is already false, but the stop may need some turns of the event loop to reach the
    // log.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->count(QStringLiteral("stop")) >= 1; }, WAIT_MS));
    // Gives late answers time to arrive; they must not finish the cancelled run or report progress
    // for it.
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(progress.count(), 0);  // ply 0 waits on the hanging position
    EXPECT_EQ(cancelled.count(), 1);

    // The analyser is free again.
    script->hang_fen.clear();
    EXPECT_TRUE(run(record_of(KNIGHT, moves)).has_value());
}

TEST_F(AnalyzerTest, FairPlayBlockMidGameCancels)
{
    const QStringList moves{QStringLiteral("e1d1"), QStringLiteral("e8d8"), QStringLiteral("d1e1")};
    // Positions 0 and 1 answer, which completes ply 0 and brings one progress signal. Position 2
    // then holds the run open while the block goes up.
    script->hang_fen = fen_after(KNIGHT, moves, 2);
    QSignalSpy finished(&analyzer, &Analyzer::finished);
    QSignalSpy cancelled(&analyzer, &Analyzer::cancelled);
    QSignalSpy progress(&analyzer, &Analyzer::progress);
    ASSERT_TRUE(analyzer.analyze(record_of(KNIGHT, moves)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.count() == 1; }, WAIT_MS));
    // Nobody calls cancel() here: the run has to notice the check turning true while it waits for
    // the engine.
    blocked = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled.count() == 1; }, WAIT_MS));
    QTest::qWait(50);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_GE(test::Console::count(FairPlay::blocked_line(u"analysis")), 1);
}

TEST_F(AnalyzerTest, BlockedFromTheStartCancelsAtOnce)
{
    blocked = true;
    EXPECT_FALSE(run(record_of(KNIGHT, {QStringLiteral("e1d1")})).has_value());
    // The block is checked before the first query, so the engine gets no search at all.
    EXPECT_EQ(script->gos, 0);
}

TEST_F(AnalyzerTest, PoolReportsInPlyOrderAndSecondBestStaysWithItsEngine)
{
    make_pool(3);
    // Knights dancing: the played move is always the scripted best, so every ply has a
    // second-best search.
    const QStringList moves{QStringLiteral("d4f3"), QStringLiteral("e8f8"), QStringLiteral("f3d4"),
                            QStringLiteral("f8e8"), QStringLiteral("d4f3"), QStringLiteral("e8f8"),
                            QStringLiteral("f3d4"), QStringLiteral("f8e8")};
    for (int i = 0; i <= moves.size(); ++i) {
        const QString fen = fen_after(KNIGHT, moves, i);
        script->evaluate[fen] = {20 - i, 0, {moves.value(i, QStringLiteral("e1d1"))}};
        script->searchmoves[fen] = {-100, 0, {QStringLiteral("e1d1")}};
    }
    QList<int> done;
    QList<int> plies;
    // Three engines may finish in any order, but progress has to come ply by ply with a running
    // count.
    QObject::connect(&analyzer, &Analyzer::progress, &analyzer, [&](int d, int, const AnalysedMove& m) {
        done << d;
        plies << m.ply;
    });
    const auto report = run(record_of(KNIGHT, moves));
    ASSERT_TRUE(report);
    EXPECT_EQ(done, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(plies, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Who evaluated each position, and who searched its second best.
    QHash<QString, QString> evaluated_by;
    QHash<QString, QString> position_of;
    // A log line holds the engine, a colon and the command, and a go line does not name its
    // position. The loop therefore remembers the last position sent to each engine and ties the
    // search to it. The prefix "position fen " has 13 characters, hence mid(13).
    for (const QString& line : std::as_const(script->log)) {
        const QString who = line.section(u':', 0, 0);
        const QString command = line.section(u' ', 1);
        if (command.startsWith(u"position fen ")) position_of[who] = command.mid(13);
        if (command.startsWith(u"go ")) {
            const QString fen = position_of.value(who);
            if (command.contains(u"searchmoves")) {
                // A position's full search stands earlier in the log than its second-best search,
                // so the engine is already known here.
                EXPECT_EQ(who, evaluated_by.value(fen)) << fen.toStdString();
            } else {
                evaluated_by[fen] = who;
            }
        }
    }
    // With a single engine doing all the work, the checks on order and on the engine would prove
    // nothing.
    EXPECT_GE(QSet<QString>(evaluated_by.begin(), evaluated_by.end()).size(), 2);
    // One for each of the eight plies. The ninth and last position has no played move to compare,
    // so it gets none.
    EXPECT_EQ(script->count(QStringLiteral("go depth 12 movetime 900 searchmoves")), 8);
}

TEST_F(AnalyzerTest, DeterministicModeStartsEveryQueryAfresh)
{
    // This mode searches to a fixed depth without movetime: a time limit would let the speed of
    // the machine decide the result.
    pool.set_deterministic(true);
    const auto report = run(record_of(KNIGHT, {QStringLiteral("e1d1")}));
    ASSERT_TRUE(report);
    EXPECT_EQ(script->count(QStringLiteral("ucinewgame")), 2);
    EXPECT_EQ(script->count(QStringLiteral("go depth 14")), 2);
    EXPECT_EQ(script->count(QStringLiteral("go depth 14 movetime")), 0);
    // Each search follows a fresh game and a confirmation.
    const QStringList log = script->log;
    // The three commands before a go must be ucinewgame, isready and position fen, in that order.
    // The assert on i also keeps log[i - 3] inside the list.
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (!log[i].section(u' ', 1).startsWith(u"go ")) continue;
        ASSERT_GE(i, 3);
        EXPECT_TRUE(log[i - 1].section(u' ', 1).startsWith(u"position fen "));
        EXPECT_EQ(log[i - 2].section(u' ', 1), QStringLiteral("isready"));
        EXPECT_EQ(log[i - 3].section(u' ', 1), QStringLiteral("ucinewgame"));
    }
}

}  // namespace
}  // namespace analysis
