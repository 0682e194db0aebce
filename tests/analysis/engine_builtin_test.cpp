/*
 * Drives the engine with a transport factory that yields nothing, so its queries fall to the
 * built-in search, and then drives that search directly. A query can start the engine itself or
 * follow start(); the tests wait for the answer and compare it with known positions. An empty
 * answer stands for a blocked, cancelled, unreadable or unsupported request. The direct tests keep
 * to one order: begin(), poll() until it returns true, then take(), after which the object accepts
 * a new call.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "analysis/engine.h"
#include "analysis/fair_play.h"
#include "chess/notation.h"
#include "analysis/search_transport.h"
#include "engine_test_support.h"

// The built-in search standing in for an outside engine.
namespace analysis {
namespace {

using test::Console;
using test::wait_for;

const QString START = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");

class BuiltinEngine : public ::testing::Test {
protected:
    BuiltinEngine()
    {
        _engine.set_transport_factory([](int) { return nullptr; });  // no outside engine
    }
    Engine _engine;
    Console _console;
};

TEST_F(BuiltinEngine, StartsWhenNoOutsideEngineAnswers)
{
    // Must be in place before start(), or the one ready signal would be missed.
    QSignalSpy ready(&_engine, &Engine::ready_changed);
    EXPECT_EQ(wait_for(_engine.start()), QStringLiteral("Motor VELDOR (interno)"));
    EXPECT_EQ(_engine.transport(), QStringLiteral("builtin"));
    EXPECT_EQ(_engine.engine_kind(), QStringLiteral("FALLBACK"));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(Console::count(QStringLiteral("ANALYSIS ENGINE = FALLBACK (Motor VELDOR (interno))")),
              1);
}

// The mate value is for the side to move, so a king already mated gives -1. Being mated in one
// move gives -1 too; the terminal text tells the two apart.
struct TerminalCase {
    const char* name;
    const char* fen;
    const char* terminal;
    int mate;
};

class BuiltinTerminal : public BuiltinEngine, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(BuiltinTerminal, FinishedPositionAnswersAtOnce)
{
    const TerminalCase& c = GetParam();
    const auto eval = wait_for(_engine.evaluate(QString::fromUtf8(c.fen), 12, 1000));
    ASSERT_TRUE(eval);
    EXPECT_EQ(eval->terminal, QString::fromUtf8(c.terminal));
    EXPECT_EQ(eval->mate, c.mate);
    EXPECT_EQ(eval->cp, 0);
    // Depth 0 and an empty line show that the answer came from the rules, without a search.
    EXPECT_EQ(eval->depth, 0);
    EXPECT_TRUE(eval->pv.isEmpty());
    EXPECT_TRUE(eval->bestmove.isEmpty());
}

// The rook in FiftyMoves keeps the material rule out of play, so the half-move clock of 100 is
// what ends that game.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BuiltinTerminal,
    ::testing::Values(TerminalCase{"Mated", "R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 1 1", "mate", -1},
                      TerminalCase{"Stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "stalemate", 0},
                      TerminalCase{"BareKings", "8/8/4k3/8/8/3K4/8/8 w - - 0 1", "material", 0},
                      TerminalCase{"FiftyMoves", "8/8/4k3/8/8/3K4/8/R7 w - - 100 80", "fifty_moves",
                                   0}),
    [](const auto& info) { return std::string(info.param.name); });

struct MateCase {
    const char* name;
    const char* fen;
    int mate;
};

class BuiltinMate : public BuiltinEngine, public ::testing::WithParamInterface<MateCase> {};

TEST_P(BuiltinMate, MateScoreBecomesMateDistance)
{
    const auto eval = wait_for(_engine.evaluate(QString::fromUtf8(GetParam().fen), 6, 5000));
    ASSERT_TRUE(eval);
    // Counted in moves, not plies, and negative when the side to move gets mated; cp stays 0
    // beside it.
    EXPECT_EQ(eval->mate, GetParam().mate);
    EXPECT_EQ(eval->cp, 0);
    EXPECT_TRUE(eval->terminal.isEmpty());
    // The built-in search hands over just its best move, so the line has one entry even for a mate
    // in two.
    ASSERT_EQ(eval->pv.size(), 1);
    EXPECT_EQ(eval->pv.first(), eval->bestmove);
    EXPECT_GE(eval->depth, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Mates, BuiltinMate,
    ::testing::Values(MateCase{"MateInOne", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 1},
                      MateCase{"MateInTwo", "7k/8/5K2/8/8/8/8/1R6 w - - 0 1", 2},
                      // Black to move, mated after any reply: the engine says so from its side.
                      MateCase{"MatedInOne", "k7/8/1K6/8/8/8/8/6R1 b - - 0 1", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuiltinEngine, OutsideOnlyRequestsAnswerEmpty)
{
    // Starting first makes sure an engine is there, so the empty answers below come from the
    // built-in search not offering these requests.
    ASSERT_FALSE(wait_for(_engine.start()).isEmpty());
    EXPECT_FALSE(wait_for(_engine.evaluate_searchmoves(START, 4, 300, {"e2e4"})).has_value());
    EXPECT_FALSE(wait_for(_engine.search_move(START, QStringLiteral("go depth 2"))).has_value());
    EXPECT_FALSE(wait_for(_engine.configure({{QStringLiteral("Hash"), 16}})));
}

TEST_F(BuiltinEngine, UnreadableFenAnswersEmpty)
{
    EXPECT_FALSE(wait_for(_engine.evaluate(QStringLiteral("not a position"), 4, 300)).has_value());
}

TEST_F(BuiltinEngine, CancelAbortsTheSearchAndTheNextQueryRuns)
{
    const QString middle =
        QStringLiteral("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8");
    auto running = _engine.evaluate(middle, 10, 20000);
    // cancel() has to meet a search in progress; called too early it would test nothing.
    ASSERT_TRUE(test::wait_until([&] { return _engine.busy(); }));
    _engine.cancel();
    // The wait of 10 s is half the search's own limit of 20 s, so an empty answer in time comes
    // from the cancel and not from the clock.
    EXPECT_FALSE(wait_for(running, 10000).has_value());
    EXPECT_TRUE(_engine.cancelled());
    // A new query clears the cancelled mark, so one cancel does not spoil the searches after it.
    const auto next = wait_for(_engine.evaluate(middle, 2, 2000));
    ASSERT_TRUE(next);
    EXPECT_FALSE(_engine.cancelled());
    EXPECT_FALSE(next->bestmove.isEmpty());
}

TEST_F(BuiltinEngine, LocalGameBlocksUntilItIsOver)
{
    FairPlay::StageView stage{QStringLiteral("local"), false, false, true, false};
    // The guard reads stage through a reference, so setting game_over below lifts the block
    // without a second setup().
    _engine.setup(FairPlay::guard([&] { return std::optional(stage); }, _engine.role()));
    const QString fen = QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    EXPECT_FALSE(wait_for(_engine.evaluate(fen, 4, 500)).has_value());
    EXPECT_EQ(Console::count(QStringLiteral(
                  "FAIR PLAY: consulta de engine (analysis) bloqueada — partida humana ativa")),
              1);
    stage.game_over = true;
    const auto eval = wait_for(_engine.evaluate(fen, 4, 500));
    ASSERT_TRUE(eval);
    EXPECT_EQ(eval->mate, 1);
}

TEST_F(BuiltinEngine, GuardTurningTrueCancelsTheRunningSearch)
{
    bool human_game = false;
    _engine.setup([&] { return human_game; });
    auto running = _engine.evaluate(START, 10, 20000);
    ASSERT_TRUE(test::wait_until([&] { return _engine.busy(); }));
    // Nothing else is done to stop the search: the engine has to ask the guard again while it
    // runs.
    human_game = true;
    EXPECT_FALSE(wait_for(running, 10000).has_value());
    EXPECT_TRUE(_engine.cancelled());
}

// Both ways of running the built-in search give the same answer.
class SearchModes : public ::testing::TestWithParam<bool> {};

// The flag picks a search on a thread (true) or a cooperative one (false). The caller's steps are
// the same for both, and poll() has to be repeated until it returns true.
TEST_P(SearchModes, FindsTheMateAndHandsItOver)
{
    SearchTransport search(GetParam());
    const auto position = chess::Notation::validate_fen("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    ASSERT_TRUE(position);
    ASSERT_TRUE(search.begin(*position, 6, 2000));
    EXPECT_EQ(search.cooperative(), !GetParam());
    EXPECT_FALSE(search.begin(*position, 6, 2000));  // one call at a time
    ASSERT_TRUE(test::wait_until([&] { return search.poll(); }));
    // Taking the answer ends the call, so running() is false afterwards.
    const SearchTransport::Answer answer = search.take();
    ASSERT_TRUE(answer.move);
    EXPECT_EQ(chess::Notation::uci_of(*position, *answer.move), "a1a8");
    // The mate falls one ply from the root, so the score lies one below MATE_SCORE.
    EXPECT_EQ(answer.score, search::Search::MATE_SCORE - 1);
    EXPECT_FALSE(search.running());
}

TEST_P(SearchModes, AbortEndsTheCallAndANewObjectServesTheNext)
{
    SearchTransport search(GetParam());
    const auto position = chess::Notation::validate_fen(START.toStdString());
    // Depth 30 with a minute of time is far more than the 5 s wait below allows, so an end within
    // that wait comes from the abort.
    ASSERT_TRUE(search.begin(*position, 30, 60000));
    search.poll();
    search.abort();
    // An aborted call is still polled to its end and taken before the next begin(), since the
    // object serves one call at a time.
    ASSERT_TRUE(test::wait_until([&] { return search.poll(); }, 5000));
    search.take();
    ASSERT_TRUE(search.begin(*position, 2, 1000));
    ASSERT_TRUE(test::wait_until([&] { return search.poll(); }));
    const SearchTransport::Answer answer = search.take();
    EXPECT_TRUE(answer.move);
    EXPECT_EQ(answer.depth, 2);  // a real search, not the aborted object's shortcut
}

INSTANTIATE_TEST_SUITE_P(Modes, SearchModes, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "Thread" : "Cooperative");
});

}  // namespace
}  // namespace analysis
