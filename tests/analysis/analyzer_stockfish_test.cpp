/*
 * Runs whole games through a real Stockfish process and checks the resulting report. analyse()
 * owns the pool, analyser and signal spies of one run and hands back the report, or nothing when
 * the run does not start, is cancelled or times out. One test checks known facts of a short mate,
 * the other compares two runs with each other.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "analysis/analyzer.h"
#include "analysis/engine_pool.h"
#include "engine_test_support.h"

// The analyser against the installed Stockfish at a low depth. Skipped where none is installed.
namespace analysis {
namespace {

constexpr int WAIT_MS = 120000;

std::optional<AnalysisReport> analyse(const MatchRecord& record, int engines, bool deterministic,
                                      int depth)
{
    const QString path = test::stockfish_path();
    EnginePool pool;
    pool.set_size(engines);
    pool.set_deterministic(deterministic);
    pool.set_transport_factory([path](int) -> std::unique_ptr<EngineTransport> {
        auto t = std::make_unique<UciProcessTransport>(path);
        // One thread per engine, because a Stockfish search on several threads is not repeatable,
        // and a small hash so that several engines fit side by side.
        t->set_threads_hash(1, 16);
        return t;
    });
    // Declared after the pool it uses, so it is destroyed first.
    Analyzer analyzer(&pool);
    analyzer.depth = depth;
    analyzer.max_ms_per_pos = 1600;
    QSignalSpy finished(&analyzer, &Analyzer::finished);
    QSignalSpy cancelled(&analyzer, &Analyzer::cancelled);
    if (!analyzer.analyze(record)) return std::nullopt;
    // Waits for either ending, so a cancelled run returns at once instead of using up the time
    // limit.
    if (!QTest::qWaitFor([&] { return finished.count() + cancelled.count() > 0; }, WAIT_MS)) {
        return std::nullopt;
    }
    if (finished.count() != 1) return std::nullopt;
    return finished.first().first().value<AnalysisReport>();
}

MatchRecord game(const char* moves)
{
    MatchRecord r;
    r.mode = QStringLiteral("bot");
    r.human_color = QStringLiteral("b");
    // Splits at single spaces, so a doubled space would add an empty move.
    r.moves = QString::fromLatin1(moves).split(u' ');
    r.finished = true;
    return r;
}

class AnalyzerStockfish : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::stockfish_path().isEmpty()) GTEST_SKIP() << "no Stockfish installed";
    }
    test::Console console;
};

TEST_F(AnalyzerStockfish, ScholarsMate)
{
    // White mates; Black's f6 and Nf6 blunders let it happen.
    const auto report = analyse(game("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7"), 1, false, 8);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->moves.size(), 7);
    EXPECT_TRUE(report->engine.startsWith(QStringLiteral("Stockfish"))) << report->engine.toStdString();
    const AnalysedMove& mate = report->moves.last();
    EXPECT_EQ(mate.san, QStringLiteral("Dxf7#"));
    // Positive because the player who moved gives the mate.
    EXPECT_EQ(mate.mate_in, 1);
    EXPECT_EQ(mate.best, QStringLiteral("h5f7"));
    EXPECT_EQ(mate.loss, 0.0);
    EXPECT_EQ(report->moves[5].move_class, QStringLiteral("blunder"));  // Cf6??
    EXPECT_EQ(report->moves[5].best_san.isEmpty(), false);
    EXPECT_GT(report->white.accuracy, report->black.accuracy);
    // critical is a ply: 5 is Black's third move, the same one as moves[5] above.
    EXPECT_EQ(report->black.critical, 5);
}

TEST_F(AnalyzerStockfish, PoolEqualsOneEngineInTheDeterministicMode)
{
    const MatchRecord record = game(
        "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4 e2e3 e8g8 f1d3 d7d5 g1f3 c7c5 e1g1 b8c6 a2a3 b4c3 b2c3 d8c7");
    const auto serial = analyse(record, 1, true, 8);
    const auto pooled = analyse(record, 3, true, 8);
    ASSERT_TRUE(serial && pooled);
    ASSERT_EQ(serial->moves.size(), record.moves.size());
    // The comparison is exact, so a position's result must not depend on which of the three
    // engines took it or on what that engine searched before.
    EXPECT_EQ(pooled->moves, serial->moves);
    EXPECT_EQ(pooled->white, serial->white);
    EXPECT_EQ(pooled->black, serial->black);
}

}  // namespace
}  // namespace analysis
