/*
 * Starts a scripted UCI program as a separate process and judges the Engine by its answers, its
 * reported state and the log of lines the program read. Nearly every case gets its Engine from the
 * fixture's make(), whose mode argument picks how the program behaves, so a case and its mode
 * belong together. Queries return futures, and wait_for() or wait_until() runs the event loop
 * until an answer or a state arrives. The log and the captured console lines belong to one test,
 * which is why exact counts can be compared.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "analysis/engine.h"
#include "analysis/fair_play.h"
#include "engine_test_support.h"

// The driver against the scripted engine: handshakes, broken engines, noise on the pipe,
// finished positions, cancelling, time limits and text that tries to carry a second command.
namespace analysis {
namespace {

using test::Console;
using test::wait_for;

const QString START = QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
// The rook on a8 checks along the back rank and Black's own pawns on f7, g7 and h7 block the way
// out, so Black is to move and has no legal move.
const QString MATED = QStringLiteral("R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 1 1");

class FakeEngine : public ::testing::Test {
protected:
    // An engine of that role talking to the scripted engine in that mode.
    std::unique_ptr<Engine> make(const QString& mode, QStringList extra = {},
                                 const QString& role = QStringLiteral("analysis"),
                                 int uciok_ms = 4000, int readyok_ms = 4000)
    {
        auto engine = std::make_unique<Engine>(role);
        // The extra words are appended after the mode and the log path, so a case can add options
        // without losing its log.
        QStringList args{QStringLiteral("--mode"), mode, QStringLiteral("--log"), log_path()};
        args += extra;
        // The factory is set before the engine is handed out, so a test may begin with start() or
        // go straight to a query and still reach the scripted program.
        engine->set_transport_factory(test::fake_engine(args, uciok_ms, readyok_ms));
        return engine;
    }
    // GoogleTest builds a new fixture for each test, so the folder and its log start empty and a
    // count of one "uci" means one handshake in this test.
    QString log_path() const { return _dir.filePath(QStringLiteral("engine.log")); }
    QStringList log() const { return test::read_log(log_path()); }

    // Engines are locals of the test bodies, so they are destroyed before this folder is removed
    // and before the console handler is put back.
    QTemporaryDir _dir;
    Console _console;
};

TEST_F(FakeEngine, HandshakeNamesTheEngineAndAnnouncesIt)
{
    auto engine =
        make(QStringLiteral("slow"), {QStringLiteral("--delay-ms"), QStringLiteral("150")});
    QSignalSpy ready(engine.get(), &Engine::ready_changed);
    // A second start while the first is under way shares it.
    QFuture<QString> first = engine->start();
    // Both starts are made before the event loop runs again, so the second finds the first
    // unfinished. The single "uci" counted below shows that one handshake served both.
    QFuture<QString> second = engine->start();
    EXPECT_EQ(wait_for(first), QStringLiteral("Fake Engine 0.1"));
    EXPECT_EQ(wait_for(second), QStringLiteral("Fake Engine 0.1"));
    EXPECT_EQ(engine->transport(), QStringLiteral("process"));
    EXPECT_EQ(engine->engine_kind(), QStringLiteral("STOCKFISH"));
    ASSERT_EQ(ready.count(), 1);
    EXPECT_TRUE(ready.at(0).at(0).toBool());
    EXPECT_EQ(log().count(QStringLiteral("uci")), 1);
    // No configure() is called here, so this option comes from the start itself.
    EXPECT_TRUE(log().contains(QStringLiteral("setoption name Hash value 64")));
    // The count compares whole lines, so the announcement must match exactly and appear once, even
    // though start() was called twice.
    EXPECT_EQ(Console::count(QStringLiteral("ANALYSIS ENGINE = STOCKFISH (Fake Engine 0.1)")), 1);

    // The checks below follow without running the event loop, so stop() must have cleared the
    // state and emitted its signal by the time it returns.
    engine->stop();
    EXPECT_FALSE(engine->engine_ready());
    EXPECT_TRUE(engine->transport().isEmpty());
    ASSERT_EQ(ready.count(), 2);
    EXPECT_FALSE(ready.at(1).at(0).toBool());
}

// One row for each role: what is expected after an engine that never completes its handshake.
struct SilentCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* role;
    // Empty when the role is left with no transport at all.
    const char* transport;
    // The answer of start(); empty when nothing took the engine's place.
    const char* name_after;
    const char* console;
};

class HandshakeTimeOut : public FakeEngine, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(HandshakeTimeOut, GivesUpTheEngineAndFallsBackByRole)
{
    const SilentCase& c = GetParam();
    // The limit for uciok is cut from 4000 to 300 ms, so the case waits only that long for the
    // silent engine.
    auto engine = make(QStringLiteral("silent"), {}, QString::fromUtf8(c.role), 300);
    EXPECT_EQ(wait_for(engine->start()), QString::fromUtf8(c.name_after));
    EXPECT_EQ(engine->transport(), QString::fromUtf8(c.transport));
    // Both roles report FALLBACK, though only analysis has something to search with. To tell them
    // apart, look at the transport or the name.
    EXPECT_EQ(engine->engine_kind(), QStringLiteral("FALLBACK"));
    EXPECT_EQ(Console::count(QString::fromUtf8(c.console)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, HandshakeTimeOut,
    ::testing::Values(
        SilentCase{"AnalysisUsesBuiltin", "analysis", "builtin", "Motor VELDOR (interno)",
                   "ANALYSIS ENGINE = FALLBACK (Motor VELDOR (interno))"},
        SilentCase{"BotStaysWithout", "bot", "", "", "BOT ENGINE = FALLBACK (sem motor)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeEngine, BotWithoutEngineRefusesItsQueries)
{
    auto engine = make(QStringLiteral("silent"), {}, QStringLiteral("bot"), 200);
    // With no start() before it, configure() itself brings on the handshake, which runs out after
    // 200 ms, and the failure comes back as false.
    EXPECT_FALSE(wait_for(engine->configure({{QStringLiteral("Hash"), 16}})));
    EXPECT_FALSE(engine->engine_ready());
    EXPECT_EQ(wait_for(engine->search_move(START, QStringLiteral("go depth 3"))),
              std::optional<EngineMove>());
}

TEST_F(FakeEngine, MissingReadyokAfterHandshakeIsNotFatal)
{
    // The uciok limit stays at 4000 ms and only the readyok limit drops to 200 ms, so the start
    // passes the first step, waits out the second and still counts as a success.
    auto engine = make(QStringLiteral("noready"), {}, QStringLiteral("analysis"), 4000, 200);
    EXPECT_EQ(wait_for(engine->start()), QStringLiteral("Fake Engine 0.1"));
    EXPECT_EQ(engine->transport(), QStringLiteral("process"));
    EXPECT_TRUE(engine->engine_ready());
}

TEST_F(FakeEngine, CrashMidQueryAnswersEmptyAndAnalysisCarriesOnBuiltin)
{
    auto engine = make(QStringLiteral("crash"));
    QSignalSpy ready(engine.get(), &Engine::ready_changed);
    ASSERT_EQ(wait_for(engine->start()), QStringLiteral("Fake Engine 0.1"));

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(wait_for(engine->evaluate(START, 10, 4000)), std::optional<EngineEval>());
    EXPECT_LT(clock.elapsed(), 4000);  // the death ends the query, not the time limit
    EXPECT_FALSE(engine->busy());
    // The query's answer and the loss of the engine need not come in the same turn of the event
    // loop, so the state is polled and not checked once.
    ASSERT_TRUE(test::wait_until([&] { return !engine->engine_ready(); }));
    EXPECT_FALSE(ready.last().at(0).toBool());

    // The dead engine is not started again: the next query is served by the built-in search.
    const auto eval = wait_for(engine->evaluate(MATED, 4, 300));
    ASSERT_TRUE(eval);
    EXPECT_EQ(eval->terminal, QStringLiteral("mate"));
    EXPECT_EQ(engine->transport(), QStringLiteral("builtin"));
    // The log still holds one "uci" after two queries; a restart would have added another.
    EXPECT_EQ(log().count(QStringLiteral("uci")), 1);
}

TEST_F(FakeEngine, CrashMidQueryLeavesTheBotEngineDown)
{
    // The same crash as above under the other role. The bot has no built-in search to move to, so
    // after the crash configure() answers false, and no new handshake is tried.
    auto engine = make(QStringLiteral("crash"), {}, QStringLiteral("bot"));
    ASSERT_EQ(wait_for(engine->start()), QStringLiteral("Fake Engine 0.1"));
    EXPECT_EQ(wait_for(engine->search_move(START, QStringLiteral("go movetime 100"))),
              std::optional<EngineMove>());
    ASSERT_TRUE(test::wait_until([&] { return !engine->engine_ready(); }));
    EXPECT_FALSE(wait_for(engine->configure({{QStringLiteral("Hash"), 16}})));
    EXPECT_EQ(log().count(QStringLiteral("uci")), 1);
}

TEST_F(FakeEngine, GarbageLinesAreIgnored)
{
    auto engine = make(QStringLiteral("garbage"));
    ASSERT_EQ(wait_for(engine->start()), QStringLiteral("Fake Engine 0.1"));
    const auto eval = wait_for(engine->evaluate(START, 2, 2000));
    ASSERT_TRUE(eval);
    // The last qualifying line of depth 2 wins; noise such as "bestmovez" ends nothing.
    EXPECT_EQ(eval->depth, 2);
    EXPECT_EQ(eval->cp, 32);
    EXPECT_EQ(eval->pv, (QStringList{"e2e4", "e7e5"}));
    EXPECT_EQ(eval->bestmove, QStringLiteral("e2e4"));
    // Zero means that there is no mate score, so cp carries the evaluation.
    EXPECT_EQ(eval->mate, 0);
}

TEST_F(FakeEngine, SearchMoveKeepsOneEntryPerLine)
{
    auto engine = make(QStringLiteral("normal"));
    // This starts the engine as well as setting the option, so no separate start() is needed.
    ASSERT_TRUE(wait_for(engine->configure({{QStringLiteral("MultiPV"), 3}})));
    const auto result = wait_for(engine->search_move(START, QStringLiteral("go depth 2")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->bestmove, QStringLiteral("e2e4"));
    ASSERT_EQ(result->lines.keys(), (QList<int>{1, 2, 3}));
    // The values are the score in centipawns, the mate count, the line's first move and the depth.
    // Both lines read 0 for mate because the script gives ordinary scores.
    EXPECT_EQ(result->lines[1], (EngineLine{32, 0, "e2e4", 2}));
    EXPECT_EQ(result->lines[3], (EngineLine{12, 0, "g1f3", 2}));
    EXPECT_GE(result->ms, 0);
}

TEST_F(FakeEngine, SearchmovesAnswerHasNoBestMove)
{
    auto engine = make(QStringLiteral("normal"));
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());
    const auto eval = wait_for(engine->evaluate_searchmoves(START, 12, 900, {"d2d4", "g1f3"}));
    ASSERT_TRUE(eval);
    EXPECT_TRUE(eval->bestmove.isEmpty());
    // The script answers e2e4 although only d2d4 and g1f3 were allowed. The pv is passed on as
    // received and is not checked against the list.
    EXPECT_EQ(eval->pv.value(0), QStringLiteral("e2e4"));
    EXPECT_TRUE(log().contains(QStringLiteral("go depth 12 movetime 900 searchmoves d2d4 g1f3")));
    // An empty move list gives an empty answer, not an unrestricted search.
    EXPECT_EQ(wait_for(engine->evaluate_searchmoves(START, 12, 900, {})),
              std::optional<EngineEval>());
}

TEST_F(FakeEngine, BestmoveNoneForAFinishedPosition)
{
    auto engine = make(QStringLiteral("none"));
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());
    // A search that ends without a move counts as no answer here, because search_move() exists to
    // return one.
    EXPECT_EQ(wait_for(engine->search_move(MATED, QStringLiteral("go depth 5"))),
              std::optional<EngineMove>());
    // An evaluation still answers, with no move in it.
    const auto eval = wait_for(engine->evaluate(MATED, 5, 500));
    // A filled optional therefore does not promise a move; callers have to check bestmove before
    // using it.
    ASSERT_TRUE(eval);
    EXPECT_TRUE(eval->bestmove.isEmpty());
    EXPECT_TRUE(eval->pv.isEmpty());
}

TEST_F(FakeEngine, CancelAnswersEmptyUntilTheNextQuery)
{
    auto engine = make(QStringLiteral("hang"));
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());
    QFuture<std::optional<EngineEval>> running = engine->evaluate(START, 30, 20000);
    // Seeing the go line in the log proves that the search has reached the other process, so the
    // cancel below has a running search to stop.
    ASSERT_TRUE(test::wait_until(
        [&] { return log().contains(QStringLiteral("go depth 30 movetime 20000")); }));
    engine->cancel();
    // The search was given 20000 ms and the wait only 5000 ms, so an answer in time must come from
    // the cancel.
    EXPECT_EQ(wait_for(running, 5000), std::optional<EngineEval>());
    // The flag outlives the cancelled query, so a caller can still tell a cancel from a failure
    // after the empty answer.
    EXPECT_TRUE(engine->cancelled());
    EXPECT_FALSE(engine->busy());
    EXPECT_EQ(log().count(QStringLiteral("stop")), 1);

    // The next query clears the flag and is not ended by the cancelled search's answer.
    QFuture<std::optional<EngineEval>> next = engine->evaluate(START, 30, 20000);
    // A query does not have to begin inside the call, so the flag is read only once the engine is
    // busy with it.
    ASSERT_TRUE(test::wait_until([&] { return engine->busy(); }));
    EXPECT_FALSE(engine->cancelled());
    engine->cancel();
    EXPECT_EQ(wait_for(next, 5000), std::optional<EngineEval>());
}

TEST_F(FakeEngine, QueriesWaitTheirTurn)
{
    auto engine =
        make(QStringLiteral("hang"), {QStringLiteral("--delay-ms"), QStringLiteral("100")});
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());
    auto first = engine->search_move(START, QStringLiteral("go infinite"), 5000);
    auto second = engine->search_move(START, QStringLiteral("go infinite"), 5000);
    // The script answers its first search with a2a3 and its second with b2b3, so the moves show
    // which search ended which query. The value_or() turns a missing answer into a plain mismatch.
    EXPECT_EQ(wait_for(first).value_or(EngineMove{}).bestmove, QStringLiteral("a2a3"));
    EXPECT_EQ(wait_for(second).value_or(EngineMove{}).bestmove, QStringLiteral("b2b3"));
}

TEST_F(FakeEngine, TimedOutSearchIsStoppedSoItsAnswerCannotEndTheNextOne)
{
    // Each search answers after 600 ms (or at once on "stop"); the first is given 200 ms.
    auto engine =
        make(QStringLiteral("hang"), {QStringLiteral("--delay-ms"), QStringLiteral("600")},
             QStringLiteral("bot"));
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());
    EXPECT_EQ(wait_for(engine->search_move(START, QStringLiteral("go infinite"), 200)),
              std::optional<EngineMove>());
    // Left running, the first search would have answered 400 ms into this one (600 less the 200 it
    // was given), and its a2a3 would have been taken for this query's move.
    const auto next = wait_for(engine->search_move(START, QStringLiteral("go infinite"), 10000));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->bestmove, QStringLiteral("b2b3"));  // its own answer, not "a2a3"
}

TEST_F(FakeEngine, LineBreaksCannotSmuggleASecondCommand)
{
    auto engine = make(QStringLiteral("normal"), {}, QStringLiteral("bot"));
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());
    // The position is a legal one, so each refusal below is due to the text added to it or to the
    // other arguments.
    const QString fen = QStringLiteral("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");

    EXPECT_EQ(wait_for(engine->evaluate(fen + QStringLiteral("\nquit"), 3, 500)),
              std::optional<EngineEval>());
    EXPECT_EQ(wait_for(engine->search_move(fen, QStringLiteral("go depth 3\nquit"))),
              std::optional<EngineMove>());
    // MultiPV is an accepted option and its value is at fault here; in the next call the value is
    // harmless and the option's name is refused.
    EXPECT_FALSE(wait_for(engine->configure({{QStringLiteral("MultiPV"), "1\nquit"}})));
    EXPECT_FALSE(wait_for(engine->configure({{QStringLiteral("Debug Log File"), "x"}})));
    EXPECT_FALSE(wait_for(engine->evaluate_searchmoves(fen, 3, 500, {"a1a8\nquit"})).has_value());

    // The engine is alive and still answers: none of it reached the pipe.
    EXPECT_TRUE(wait_for(engine->search_move(fen, QStringLiteral("go depth 2"))).has_value());
    const QStringList received = log();
    // This looks for a line that is exactly "quit", while filter() below finds its word anywhere
    // in a line.
    EXPECT_FALSE(received.contains(QStringLiteral("quit")));
    // Three refused queries carried a position and one accepted query did, so a single line shows
    // that the refusals came before anything was sent.
    EXPECT_EQ(received.filter(QStringLiteral("position")).size(), 1);
    EXPECT_TRUE(received.filter(QStringLiteral("Debug")).isEmpty());
}

TEST_F(FakeEngine, TransportSendsEachCommandAsOneLine)
{
    // The transport is used without an Engine, so nothing has judged the text beforehand and the
    // replacement of line breaks is tested alone.
    UciProcessTransport transport(
        test::fake_engine_path(),
        {QStringLiteral("--mode"), QStringLiteral("normal"), QStringLiteral("--log"), log_path()});
    QStringList lines;
    QObject::connect(&transport, &EngineTransport::line_received,
                     [&](const QString& line) { lines.append(line); });
    ASSERT_TRUE(transport.open());
    transport.send(QStringLiteral("position startpos\nquit"));
    transport.send(QStringLiteral("isready\r\nquit\r\n"));
    // The readyok answers the second command, so by then the program has read both lines.
    ASSERT_TRUE(test::wait_until([&] { return lines.contains(QStringLiteral("readyok")); }));
    // Each break character becomes one space and nothing is trimmed: "\n" gives one space, "\r\n"
    // gives two, also at the end.
    EXPECT_EQ(log(), (QStringList{"position startpos quit", "isready  quit  "}));
    transport.close();
}

TEST_F(FakeEngine, GuardRefusesAndCancelsWithinAFrame)
{
    auto engine = make(QStringLiteral("hang"));
    std::optional<FairPlay::StageView> stage = FairPlay::StageView{QStringLiteral("bot")};
    // The lambda holds the stage by reference, so a later assignment to the variable changes what
    // the guard sees.
    engine->setup(FairPlay::guard([&] { return stage; }, engine->role()));
    ASSERT_FALSE(wait_for(engine->start()).isEmpty());

    QFuture<std::optional<EngineEval>> running = engine->evaluate(START, 30, 20000);
    ASSERT_TRUE(test::wait_until([&] { return engine->busy(); }));
    // No cancel() follows. The engine has to ask the guard again while the search runs, and end
    // the search itself.
    stage = FairPlay::StageView{QStringLiteral("local"), false, false, true, false};
    EXPECT_EQ(wait_for(running, 5000), std::optional<EngineEval>());
    EXPECT_TRUE(log().contains(QStringLiteral("stop")));
    EXPECT_GE(Console::count(FairPlay::blocked_line(u"analysis")), 1);
}

}  // namespace
}  // namespace analysis
