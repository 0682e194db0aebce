/*
 * Runs the Engine against a real Stockfish process and compares exact values only where the
 * position or the settings force them, since ordinary scores differ between builds. The fixture
 * finds the program, skips the test if there is none, and builds engines whose factory starts that
 * path with the transport's default time limits. As in the scripted cases, answers come through
 * futures while the event loop runs. The last test puts two roles behind one shared stage to show
 * that the guard judges them separately.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "analysis/engine.h"
#include "analysis/fair_play.h"
#include "engine_test_support.h"

// The driver against the installed Stockfish. Skipped where none is installed.
namespace analysis {
namespace {

using test::Console;
using test::wait_for;

const QString START = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
// The rook goes from a1 to a8 and mates, because the king on g8 is shut in by its own pawns. Both
// the move and the mate count are thus forced.
const QString MATE_IN_ONE = QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");

class Stockfish : public ::testing::Test {
protected:
    void SetUp() override
    {
        _path = test::stockfish_path();
        // Skipping in SetUp() also keeps the test body from running, so the tests may rely on a
        // usable path.
        if (_path.isEmpty()) GTEST_SKIP() << "no Stockfish installed";
    }

    std::unique_ptr<Engine> make(const QString& role = QStringLiteral("analysis"))
    {
        auto engine = std::make_unique<Engine>(role);
        // The lambda takes its own copy of the path, so the factory does not depend on the fixture
        // object.
        const QString path = _path;
        engine->set_transport_factory([path](int) -> std::unique_ptr<EngineTransport> {
            return std::make_unique<UciProcessTransport>(path);
        });
        return engine;
    }

    QString _path;
    Console _console;
};

TEST_F(Stockfish, Handshake)
{
    auto engine = make();
    QSignalSpy ready(engine.get(), &Engine::ready_changed);
    const QString name = wait_for(engine->start());
    // Only the start of the name is compared, because the rest varies with the installed build.
    EXPECT_TRUE(name.startsWith(QStringLiteral("Stockfish"))) << name.toStdString();
    EXPECT_EQ(engine->transport(), QStringLiteral("process"));
    EXPECT_EQ(engine->engine_kind(), QStringLiteral("STOCKFISH"));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(Console::count(QStringLiteral("ANALYSIS ENGINE = STOCKFISH (%1)").arg(name)), 1);
}

TEST_F(Stockfish, EvaluateFindsMateInOne)
{
    auto engine = make();
    const auto eval = wait_for(engine->evaluate(MATE_IN_ONE, 8, 2000));
    ASSERT_TRUE(eval);
    // Mate is counted in moves for the side to move, and cp stays at 0 when the score is a mate.
    EXPECT_EQ(eval->mate, 1);
    EXPECT_EQ(eval->cp, 0);
    EXPECT_EQ(eval->bestmove, QStringLiteral("a1a8"));
    EXPECT_EQ(eval->pv.value(0), QStringLiteral("a1a8"));
    EXPECT_GE(eval->depth, 1);
}

TEST_F(Stockfish, EvaluateAMatedPositionGivesNoMove)
{
    auto engine = make();
    const auto eval =
        wait_for(engine->evaluate(QStringLiteral("R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 1 1"), 8, 500));
    ASSERT_TRUE(eval);
    EXPECT_TRUE(eval->bestmove.isEmpty());
    EXPECT_TRUE(eval->pv.isEmpty());
}

TEST_F(Stockfish, SearchMoveWithThreeLines)
{
    auto engine = make(QStringLiteral("bot"));
    ASSERT_TRUE(wait_for(engine->configure({{QStringLiteral("Hash"), 16},
                                            {QStringLiteral("MultiPV"), 3},
                                            {QStringLiteral("UCI_LimitStrength"), false},
                                            {QStringLiteral("Skill Level"), 20}})));
    const auto result = wait_for(engine->search_move(START, QStringLiteral("go depth 8")));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->lines.keys(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(result->lines[1].move, result->bestmove);
    EXPECT_NE(result->lines[2].move, result->lines[1].move);
    EXPECT_NE(result->lines[3].move, result->lines[2].move);
    for (const EngineLine& line : result->lines) EXPECT_GE(line.depth, 1);
    EXPECT_GE(result->ms, 0);
}

TEST_F(Stockfish, CancelMidSearch)
{
    auto engine = make();
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());
    // Depth 60 within 60000 ms keeps the engine searching long enough for the cancel to arrive in
    // the middle.
    auto running = engine->evaluate(START, 60, 60000);
    ASSERT_TRUE(test::wait_until([&] { return engine->busy(); }));
    QElapsedTimer clock;
    clock.start();
    engine->cancel();
    EXPECT_FALSE(wait_for(running, 10000).has_value());
    // The bound is the driver's own limit for a stop plus 2000 ms of slack for a busy machine.
    EXPECT_LT(clock.elapsed(), Engine::STOP_WAIT_MS + 2000);
    EXPECT_TRUE(engine->cancelled());

    // The engine must be usable after a cancel: the new query gets its own result and clears the
    // cancelled flag.
    const auto next = wait_for(engine->evaluate(MATE_IN_ONE, 6, 1000));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->mate, 1);
    EXPECT_FALSE(engine->cancelled());
}

TEST_F(Stockfish, FairPlayRefusesDuringAHumanGame)
{
    std::optional<FairPlay::StageView> stage =
        FairPlay::StageView{QStringLiteral("ranked"), true, false, true, false};
    auto analysis = make();
    auto bot = make(QStringLiteral("bot"));
    analysis->setup(FairPlay::guard([&] { return stage; }, analysis->role()));
    bot->setup(FairPlay::guard([&] { return stage; }, bot->role()));
    // The guard refuses queries but not the handshake, so the bot engine starts even during the
    // ranked stage.
    ASSERT_FALSE(wait_for(bot->start()).isEmpty());

    EXPECT_FALSE(wait_for(analysis->evaluate(MATE_IN_ONE, 6, 500)).has_value());
    EXPECT_FALSE(wait_for(bot->search_move(MATE_IN_ONE, QStringLiteral("go depth 4"))).has_value());
    // One refused query for each role has been made so far, so each role's line is printed once.
    // The counts are taken before the bot is refused again below.
    EXPECT_EQ(Console::count(FairPlay::blocked_line(u"analysis")), 1);
    EXPECT_EQ(Console::count(FairPlay::blocked_line(u"bot")), 1);

    // Back at home the analysis may run, while the bot engine still may not.
    stage = FairPlay::StageView{QStringLiteral("home")};
    EXPECT_TRUE(wait_for(analysis->evaluate(MATE_IN_ONE, 6, 500)).has_value());
    EXPECT_FALSE(wait_for(bot->search_move(MATE_IN_ONE, QStringLiteral("go depth 4"))).has_value());
    // Both guards read the same variable, so this one assignment lets the waiting bot engine
    // search without a new setup or start.
    stage = FairPlay::StageView{QStringLiteral("bot")};
    const auto move = wait_for(bot->search_move(MATE_IN_ONE, QStringLiteral("go depth 4")));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->bestmove, QStringLiteral("a1a8"));
}

}  // namespace
}  // namespace analysis
