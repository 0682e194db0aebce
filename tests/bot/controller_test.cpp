/*
 * Plays whole matches through the controller and checks the board, clocks, logs and signals after
 * each step. A step of the frame clock advances the game, and settle() then runs the event loop
 * until no outside answer is pending, so a test can count frames exactly. Tests that must catch a
 * search in flight step the clock directly and skip settle(). Many tests swap a position into the
 * controller's rules after start, which resets the game and therefore has to come first. Engines
 * are scripted or absent, and their choice is read back from the captured console lines.
 */
#include "bot/controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "chess/notation.h"
#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "bot/local_clock.h"
#include "bot/search_runner.h"
#include "search/search.h"
#include "platform/frame_clock.h"
#include "scripted_engine.h"
#include "world/board_model.h"

// The bot controller driving a real board model: frames are stepped by hand with a fixed
// delta, searches are seeded, and between frames the test waits only for answers that come
// from outside the frame (a search slice, a worker thread, the engine), so clocks and move
// timing are exact.
namespace bot {
namespace {

// In seconds: one frame takes 50 ms off a running clock, and the bot's 0.25 s delay lasts five
// frames.
constexpr double DT = 0.05;
constexpr qint64 FULL = LocalClock::BOT_MS;

// Collects the console lines printed while it lives.
class Console {
public:
    // While a Console lives, messages go into its list and are not passed on to the previous
    // handler.
    Console() { _previous = qInstallMessageHandler(&Console::_handle); }
    ~Console()
    {
        // The handler is restored before the list is cleared, and clearing keeps one test's lines
        // out of the next test's checks.
        qInstallMessageHandler(_previous);
        _lines().clear();
    }
    static QStringList lines() { return _lines(); }
    static bool has_prefix(const QString& prefix)
    {
        for (const QString& l : _lines())
            if (l.startsWith(prefix)) return true;
        return false;
    }

private:
    static QStringList& _lines()
    {
        // The list is static because Qt takes a plain function as handler, which has no object to
        // store lines in. All Console objects therefore share it, and the end of one empties it
        // for all.
        static QStringList lines;
        return lines;
    }
    static void _handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        _lines().append(message);
    }
    QtMessageHandler _previous = nullptr;
};

chess::Move uci(const char* text)
{
    // The result is dereferenced unchecked, so the text must be a well-formed move.
    return *chess::Notation::uci_to_move(text);
}

chess::Cell sq(const char* name)
{
    return chess::Notation::parse_square(name);
}

chess::Rules from_fen(const char* fen)
{
    return *chess::Notation::from_fen(fen);
}

QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The guard is a callback that reads guard_on at each call, so a test can switch it in the
        // middle of a match.
        ctl.setup(
            clock, [this] { return guard_on; }, &progress);
        // Searches run on the event loop by default. StaleSearch turns threads on again for half
        // of its runs.
        ctl.set_threads_available(false);
        ctl.set_seed(11);
        // The path is set before setup, so that the ladder progress belongs to this test's
        // temporary directory.
        progress.set_file_path(dir.filePath(QStringLiteral("bot_progress.cfg")));
        progress.setup(nullptr);
    }

    // Waits (without frames) for whatever the controller awaits from outside the frame.
    void settle(int limit_ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        // Events already queued are delivered first, since they may finish the job without any
        // waiting.
        QCoreApplication::processEvents();
        // Each round runs a local event loop for about 1 ms, which lets timers, worker signals and
        // search slices through, and then asks again. The limit is real time and does not touch
        // the game clock.
        while (ctl.job_running() && t.elapsed() < limit_ms) {
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QCoreApplication::processEvents();
        // A fatal assertion leaves only this function. The calling test goes on, with the failure
        // recorded.
        ASSERT_FALSE(ctl.job_running()) << "no answer in time";
    }
    void frame(double dt = DT)
    {
        // Because settle() follows the step, a search started in this frame has its answer ready
        // before the next one.
        clock.step(dt);
        settle();
    }
    // Frames until the bot has moved (the ply grew) or the game ended; false after `limit`.
    bool until_bot_moved(int limit = 400)
    {
        // Progress is measured against the ply at the call, so the person's move must be made
        // before this is called.
        const int ply = ctl.rules.ply;
        for (int i = 0; i < limit; ++i) {
            frame();
            if (ctl.rules.ply != ply || board.game_over) return true;
        }
        return false;
    }
    // The person's move through the board's own input, as a click on each cell.
    void click(const char* move)
    {
        const chess::Move m = uci(move);
        board.click_cell(m.from);
        board.click_cell(m.to);
    }
    // A deterministic, stronger player for the person's side.
    chess::Move person_choice()
    {
        search::Search search(3);
        // A new search for each call carries nothing over from earlier moves. The result is
        // dereferenced, so the side to move needs a legal move; callers check game_over first.
        return *search.choose(ctl.rules, "hard", 1000000, 3);
    }

    // The controller is declared last and so destroyed first, while the clock, board and progress
    // it was given still exist.
    bool guard_on = false;
    platform::FrameClock clock;
    world::BoardModel board;
    QTemporaryDir dir;
    BotProgress progress;
    Controller ctl;
};

// ---------------------------------------------------------------- whole games

TEST_F(ControllerTest, FullGameAgainstTheEasyBotEndsInMateWithExactClocks)
{
    QSignalSpy finished(&ctl, &Controller::finished);
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    EXPECT_EQ(board.bot, &ctl);
    EXPECT_EQ(board.status, utf8("SUA VEZ · BRANCAS"));
    int frames = 0;
    // The ply limit stops a game that makes no headway, and the assertion on game_over after the
    // loop then fails.
    while (!board.game_over && ctl.rules.ply < 300) {
        const chess::Move m = person_choice();
        // A pawn reaching the last rank opens a choice instead of completing the move, so either
        // outcome is accepted here.
        ASSERT_TRUE(ctl.request_move(m.from, m.to) || !ctl.promotion_choices.empty());
        if (!ctl.promotion_choices.empty()) {
            // The choice is closed with a queen, whatever piece the search had in mind.
            ASSERT_TRUE(ctl.promote('Q'));
        }
        // After the person's mating move no reply follows, so the checks for a thinking bot must
        // be skipped.
        if (board.game_over) break;
        EXPECT_EQ(board.status, utf8("BOT FÁCIL PENSANDO…"));
        const int ply = ctl.rules.ply;
        int waited = 0;
        while (ctl.rules.ply == ply && !board.game_over && waited < 100) {
            frame();
            ++waited;
        }
        frames += waited;
        // The fifth frame starts the search and settle() collects its answer, so the sixth is the
        // first that can play it.
        ASSERT_GE(waited, 6) << "the bot waits 0.25 s before it acts";
        ASSERT_LT(waited, 100);
    }
    ASSERT_TRUE(board.game_over);
    EXPECT_EQ(board.status, utf8("XEQUE-MATE! BRANCAS VENCEM"));
    EXPECT_EQ(ctl.status, QStringLiteral("finished"));
    EXPECT_EQ(ctl.clock().active(), 0);
    // The person moved between frames, so only the bot's time ran.
    EXPECT_EQ(ctl.clock().white_ms(), FULL);
    // Each waited frame costs the bot 50 ms: 60 frames over the whole game would leave FULL -
    // 3000.
    EXPECT_EQ(ctl.clock().black_ms(), FULL - qint64(frames) * 50);
    ASSERT_EQ(ctl.san_log().size(), ctl.rules.ply);
    EXPECT_TRUE(ctl.san_log().back().endsWith(u'#'));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("win"));
    EXPECT_EQ(board.move_count, ctl.rules.ply);
}

TEST_F(ControllerTest, BotWithWhiteThinksAtOnceWithItsClockRunning)
{
    ctl.start(board, QStringLiteral("medium"), QStringLiteral("b"));
    EXPECT_TRUE(board.board_flipped());
    EXPECT_TRUE(ctl.thinking());
    EXPECT_EQ(board.status, utf8("BOT MÉDIO PENSANDO…"));
    EXPECT_EQ(ctl.clock().active(), chess::WHITE);
    // Four frames make 0.2 s, one frame short of the delay, yet White's clock has already lost
    // those 200 ms.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(ctl.rules.ply, 0) << "no move before 0.25 s";
    EXPECT_EQ(ctl.clock().white_ms(), FULL - 200);
    ASSERT_TRUE(until_bot_moved());
    EXPECT_EQ(ctl.rules.ply, 1);
    EXPECT_EQ(ctl.clock().active(), chess::BLACK);
    EXPECT_EQ(board.status, utf8("SUA VEZ · PRETAS"));
    // The bot's move is emphasised; the board shows it.
    EXPECT_TRUE(board.animation.last_move_emph);
    // The board keeps its own copy of the pieces, so it is compared with the rules after the move.
    EXPECT_EQ(board.pieces, ctl.rules.board);
}

// ---------------------------------------------------------------- flags, resignation

struct FlagCase {
    const char* name;
    const char* fen;  // the person plays White
    const char* status;
    const char* result;
};

class Flag : public ControllerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(Flag, FallsOnTheSideToMoveWithTheRightOutcome)
{
    const FlagCase& c = GetParam();
    QSignalSpy finished(&ctl, &Controller::finished);
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    // Only the rules are replaced, after the start. Their side to move decides whose clock the
    // next step drains: "w" the person's, "b" the bot's.
    ctl.rules = from_fen(c.fen);
    // A single step of 601 s uses up a full clock at once.
    frame(601.0);
    EXPECT_TRUE(board.game_over);
    EXPECT_EQ(board.status, utf8(c.status));
    EXPECT_EQ(ctl.status, QStringLiteral("finished"));
    EXPECT_FALSE(ctl.thinking());
    EXPECT_EQ(ctl.clock().active(), 0);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QString::fromUtf8(c.result));
    // Nothing moves after the flag.
    for (int i = 0; i < 10; ++i) frame();
    // Ten more frames would cover the bot's delay, so a move after the flag would show as a
    // changed position.
    EXPECT_EQ(ctl.rules.board, from_fen(c.fen).board);
}

// The outcome depends on what the side with time left still has. When the bot flags, a bare king
// or a king with one knight gives the person a draw, while a pawn or two knights give the win.
// When the person flags, the person's own queen does not help, because the bot has one too.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Flag,
    ::testing::Values(FlagCase{"PersonFlagsEvenWithAQueen", "3qk3/8/8/8/8/8/8/3QK3 w - - 0 1",
                               "DERROTA — SEU TEMPO ESGOTOU", "loss"},
                      FlagCase{"BotFlagsAgainstKingAndKnight", "3qk3/8/8/8/8/8/8/3NK3 b - - 0 1",
                               "EMPATE — TEMPO ESGOTADO SEM MATERIAL", "draw"},
                      FlagCase{"BotFlagsAgainstBareKing", "3qk3/8/8/8/8/8/8/4K3 b - - 0 1",
                               "EMPATE — TEMPO ESGOTADO SEM MATERIAL", "draw"},
                      FlagCase{"BotFlagsAgainstKingAndPawn", "3qk3/8/8/8/8/8/4P3/4K3 b - - 0 1",
                               "VITÓRIA — TEMPO DO BOT ESGOTOU", "win"},
                      FlagCase{"BotFlagsAgainstTwoKnights", "3qk3/8/8/8/8/8/8/2NNK3 b - - 0 1",
                               "VITÓRIA — TEMPO DO BOT ESGOTOU", "win"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, ResignEndsTheMatchOnceAndOnlyInAMatch)
{
    QSignalSpy finished(&ctl, &Controller::finished);
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    click("e2e4");
    ASSERT_EQ(ctl.rules.ply, 1);
    const int epoch = ctl.epoch();
    ctl.resign();
    EXPECT_TRUE(ctl.resigned());
    // The epoch moves on with the resignation, which sets the ended match apart from what was
    // started under the old number.
    EXPECT_GT(ctl.epoch(), epoch);
    EXPECT_TRUE(board.game_over);
    EXPECT_EQ(board.status, utf8("DERROTA — VOCÊ DESISTIU"));
    EXPECT_EQ(ctl.clock().active(), 0);
    // The second call must change nothing, so the signal count stays at one.
    ctl.resign();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("loss"));
    // Twenty frames are a full second, four times the delay after which the bot would otherwise
    // act.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(ctl.rules.ply, 1) << "the bot does not move after a resignation";

    // Starting a local game clears the resigned flag, and resigning there has no effect on it.
    ctl.start_local(board);
    ctl.resign();
    EXPECT_FALSE(ctl.resigned());
    EXPECT_FALSE(board.game_over);
}

// ---------------------------------------------------------------- stale results

class StaleSearch : public ControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StaleSearch, RestartDropsTheRunningSearchAndTheBotSearchesAgain)
{
    ctl.set_threads_available(GetParam());
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("b"));
    // Five frames use up the think delay; the fifth starts the search.
    for (int i = 0; i < 5; ++i) clock.step(DT);
    // The clock was stepped directly because frame() would settle and let the search finish before
    // the restart.
    ASSERT_TRUE(ctl.job_running());
    ctl.restart();
    settle();  // the old search ends (or is dropped) without frames
    EXPECT_EQ(ctl.rules.ply, 0);
    EXPECT_TRUE(ctl.thinking());
    // Had the old answer been kept, these frames would play it; instead the bot waits its
    // delay again and searches anew in the new game.
    for (int i = 0; i < 4; ++i) {
        // The bot's delay starts from zero in the new game, so four frames must pass without a
        // move.
        frame();
        EXPECT_EQ(ctl.rules.ply, 0);
    }
    ASSERT_TRUE(until_bot_moved());
    EXPECT_EQ(ctl.rules.ply, 1);
    // A single log entry shows that the dropped answer was not played or logged beside the new
    // one.
    EXPECT_EQ(ctl.san_log().size(), 1);
}

// Every bot move of a game and of the next game, a dropped search between them, runs on the
// controller's one search: making a search costs its whole table, far more than an easy move.
TEST_P(StaleSearch, EveryBotMoveOfEveryGameRunsOnOneSearch)
{
    ctl.set_threads_available(GetParam());
    ctl.start(board, QStringLiteral("medium"), QStringLiteral("b"));
    ASSERT_TRUE(until_bot_moved());
    // The runner is looked up among the controller's children, so it must be parented to the
    // controller, and it exists once the bot has moved.
    const QList<SearchRunner*> runners = ctl.findChildren<SearchRunner*>();
    ASSERT_EQ(runners.size(), 1);
    // QPointer turns null if the runner is deleted, so the later check proves that the same object
    // survived the restart, not just that one runner exists.
    QPointer<SearchRunner> runner = runners.first();
    // The spy is attached after the opening move, so the list of calls begins at 2.
    QSignalSpy answers(runner.data(), &SearchRunner::finished);
    for (const char* move : {"e7e6", "d7d6"}) {
        click(move);
        ASSERT_TRUE(until_bot_moved()) << move;
    }
    // A new game while the bot thinks drops that search.
    click("g8f6");
    for (int i = 0; i < 5; ++i) clock.step(DT);
    ASSERT_TRUE(ctl.job_running());
    ctl.restart();
    settle();
    ASSERT_TRUE(until_bot_moved());
    ASSERT_TRUE(runner);
    EXPECT_EQ(ctl.findChildren<SearchRunner*>().size(), 1);
    QList<quint64> calls;
    for (const auto& a : answers) calls << a.at(1).value<search::Search::Metrics>().call;
    // The first move was call 1; a dropped call reports nothing but counts.
    const QList<quint64> expected = GetParam() ? QList<quint64>{2, 3, 4, 5} : QList<quint64>{2, 3, 5};
    // Calls 2 and 3 answer the two clicks, 4 is the search abandoned by the restart and 5 opens
    // the new game. On a worker thread call 4 still signals its end although its move is not used;
    // on the event loop it leaves a gap.
    EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, StaleSearch, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "WorkerThread" : "Cooperative");
});

TEST_F(ControllerTest, StopLetsGoOfTheBoardAndAbandonsWork)
{
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("b"));
    for (int i = 0; i < 5; ++i) clock.step(DT);
    // Five direct steps have left a search running, so stop() has work to abandon.
    ctl.stop();
    settle();
    EXPECT_FALSE(ctl.active);
    EXPECT_EQ(board.bot, nullptr);
    EXPECT_EQ(ctl.status, QStringLiteral("playing")) << "status is left as it was";
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(ctl.rules.ply, 0);
    // The five steps before the stop cost 250 ms. The twenty frames after it take nothing more.
    EXPECT_EQ(ctl.clock().white_ms(), FULL - 250);
}

// ---------------------------------------------------------------- the person's moves

TEST_F(ControllerTest, PromotionGoesThroughTheBoardAndTheDriver)
{
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    ctl.rules = from_fen("7k/4P3/8/8/8/8/8/K7 w - - 0 1");
    // Clicks go through the board, which looks at its own pieces, so the swapped position has to
    // be copied there as well.
    board.pieces = ctl.rules.board;
    click("e7e8");
    ASSERT_EQ(ctl.promotion_choices.size(), 4u);
    EXPECT_TRUE(board.promotion_pending);
    EXPECT_EQ(board.promotion_cell, sq("e8"));
    EXPECT_EQ(board.promotion_color, chess::WHITE);
    EXPECT_FALSE(ctl.request_move(sq("a1"), sq("a2"))) << "the choice is open";
    // The clock keeps running while the person chooses.
    frame();
    EXPECT_EQ(ctl.clock().white_ms(), FULL - 50);
    // A king is not among the four choices, and the refusal leaves the choice open for the next
    // call.
    EXPECT_FALSE(ctl.promote('K'));
    // The board's own finishing step hands the piece to the controller, which makes the move and
    // clears the pending state on both sides.
    board._finish_promotion('N');
    EXPECT_TRUE(ctl.promotion_choices.empty());
    EXPECT_FALSE(board.promotion_pending);
    EXPECT_EQ(board.pieces.at(sq("e8")), (chess::Piece{chess::WHITE, 'N'}));
    ASSERT_EQ(ctl.san_log().size(), 1);
    // The move log uses Portuguese piece letters, where the knight is C, while the UCI log keeps
    // the standard lower-case n.
    EXPECT_EQ(ctl.san_log().front(), QStringLiteral("e8=C"));
    EXPECT_EQ(ctl.uci_log().front(), QStringLiteral("e7e8n"));
    EXPECT_FALSE(ctl.promote('Q')) << "nothing is open any more";
}

TEST_F(ControllerTest, RefusesMovesWhileThePersonMayNotMove)
{
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    EXPECT_FALSE(ctl.request_move(sq("e2"), sq("e5"))) << "not a legal move";
    EXPECT_FALSE(ctl.request_move(sq("e7"), sq("e5"))) << "not the person's piece";
    board.settings_open = true;
    EXPECT_FALSE(ctl.can_interact());
    // While interaction is barred, the list of legal targets is empty too, so the board has
    // nothing to offer for a selected piece.
    EXPECT_TRUE(ctl.legal_from(sq("e2")).empty());
    board.settings_open = false;
    ctl.set_paused(true);
    EXPECT_FALSE(ctl.request_move(sq("e2"), sq("e4")));
    ctl.set_paused(false);
    // The pawn on e2 can go to e3 or e4, which shows that lifting both bars restores the moves.
    EXPECT_EQ(ctl.legal_from(sq("e2")).size(), 2u);
    ASSERT_TRUE(ctl.request_move(sq("e2"), sq("e4")));
    EXPECT_FALSE(ctl.can_interact()) << "the bot is to move";
    EXPECT_FALSE(ctl.request_move(sq("d2"), sq("d4")));
    EXPECT_EQ(ctl.rules.ply, 1);
}

TEST_F(ControllerTest, LocalGameForTwoAlternatesWithoutClockOrLog)
{
    QSignalSpy finished(&ctl, &Controller::finished);
    ctl.start_local(board);
    EXPECT_TRUE(ctl.local_mode);
    EXPECT_FALSE(ctl.in_match());
    EXPECT_FALSE(board.board_flipped());
    EXPECT_EQ(board.status, utf8("BRANCAS JOGAM"));
    EXPECT_EQ(board._premove_color(), 0) << "no premoves in a local game";
    click("e2e4");
    EXPECT_EQ(board.status, utf8("PRETAS JOGAM"));
    EXPECT_TRUE(board.animation.last_move_emph) << "every local move is emphasised";
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(ctl.rules.ply, 1) << "no bot in a local game";
    // Both sides move from this device, through the fool's mate.
    click("f7f6");
    click("d2d4");
    click("g7g5");
    EXPECT_EQ(ctl.rules.ply, 4);
    click("d1h5");
    EXPECT_EQ(board.status, utf8("XEQUE-MATE! BRANCAS VENCEM"));
    // Twenty frames passed during this game, so full clocks prove that time does not run in local
    // play.
    EXPECT_EQ(ctl.clock().white_ms(), FULL);
    EXPECT_EQ(ctl.clock().black_ms(), FULL);
    EXPECT_EQ(ctl.clock().active(), 0);
    EXPECT_TRUE(ctl.san_log().isEmpty());
    ASSERT_EQ(finished.count(), 1);
    // With two people at one device, the result names the winning colour instead of a win or a
    // loss.
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("w"));
}

TEST_F(ControllerTest, LocalGameShowsCheckAndRepetition)
{
    ctl.start_local(board);
    // The starting position counts as its own first occurrence. Four of these moves bring it back
    // a second time, and after the seventh the current position has occurred just twice.
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1"}) click(m);
    EXPECT_EQ(board.status, utf8("PRETAS JOGAM"));
    // The eighth move restores the starting position for the third time, after plies 0, 4 and 8,
    // and the game is drawn.
    click("f6g8");
    EXPECT_EQ(board.status, utf8("EMPATE — REPETIÇÃO"));
    EXPECT_TRUE(board.game_over);

    // restart() keeps the local mode, and the repetition count from the drawn game must not carry
    // over.
    ctl.restart();
    for (const char* m : {"e2e4", "f7f5", "d1h5"}) click(m);
    EXPECT_EQ(board.status, utf8("XEQUE! PRETAS JOGAM"));
}

// ---------------------------------------------------------------- the barred bot's clock

struct BarCase {
    const char* name;
    bool by_pause;
};

class Barred : public ControllerTest, public ::testing::WithParamInterface<BarCase> {
protected:
    // Both ways of barring share one test: the parameter picks the controller's pause or the
    // board's open settings panel.
    void bar(bool on)
    {
        if (GetParam().by_pause)
            ctl.set_paused(on);
        else
            board.settings_open = on;
    }
};

TEST_P(Barred, BotNeitherMovesNorLosesTimeWhileBarred)
{
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    click("e2e4");
    frame();
    bar(true);
    // Read after the bar goes up but before any further frame, as the value that must not change.
    const qint64 black = ctl.clock().black_ms();
    // Long enough that the bot would flag if its clock ran.
    for (int i = 0; i < 20; ++i) frame(40.0);
    EXPECT_EQ(ctl.rules.ply, 1) << "the bot makes no move while barred";
    EXPECT_EQ(ctl.clock().black_ms(), black);
    EXPECT_EQ(ctl.clock().active(), 0);
    EXPECT_FALSE(board.game_over);
    bar(false);
    frame();
    // The first frame after the bar costs exactly its own 50 ms, so the 800 s that passed while
    // barred are not charged later.
    EXPECT_EQ(ctl.clock().black_ms(), black - 50);
    ASSERT_TRUE(until_bot_moved());
    EXPECT_EQ(ctl.rules.ply, 2);
    // The settings panel leaves the person's own clock running; the leave question stops it
    // too, so nobody loses on time while deciding whether to leave.
    bar(true);
    const qint64 white = ctl.clock().white_ms();
    for (int i = 0; i < 20; ++i) frame(40.0);
    // The ways differ on the person's turn. Pausing freezes the clock, while the open panel lets
    // the 800 s run against the person.
    if (GetParam().by_pause) {
        EXPECT_EQ(ctl.clock().white_ms(), white);
        EXPECT_EQ(ctl.clock().active(), 0);
        EXPECT_FALSE(board.game_over) << "no flag falls while the question is open";
    } else {
        EXPECT_LT(ctl.clock().white_ms(), white);
    }
    bar(false);
    const qint64 resumed = ctl.clock().white_ms();
    frame();
    // With the settings panel the person's time has already run out, so the expected value is held
    // at zero instead of falling to -50.
    EXPECT_EQ(ctl.clock().white_ms(), std::max<qint64>(0, resumed - 50));
}

INSTANTIATE_TEST_SUITE_P(Ways, Barred,
                         ::testing::Values(BarCase{"LeaveQuestion", true},
                                           BarCase{"SettingsPanel", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- status texts

struct StatusCase {
    const char* name;
    const char* level;
    char human;
    const char* fen;
    const char* move;
    // Expected notation of the person's move, in Portuguese letters: T is the rook, D the queen
    // and R the king.
    const char* san;
    const char* status;
    bool bot_replies;  // the status is read after the bot's answer
};

class StatusText : public ControllerTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusText, FollowsTheGame)
{
    const StatusCase& c = GetParam();
    // Without an engine the ladder level in the table plays through the built-in search, and its
    // status text still carries the bot's name.
    ctl.set_engine_factory(bot_test::no_engine());
    ctl.start(board, QString::fromUtf8(c.level), QString(QChar::fromLatin1(c.human)));
    // The choice between engine and built-in search may still be pending after start, so it is
    // awaited first.
    settle();
    // With the person on Black the bot opens; the position is swapped in on the person's
    // turn, when the controller is not thinking.
    if (c.human == 'b') {
        ASSERT_TRUE(until_bot_moved());
    }
    ctl.rules = from_fen(c.fen);
    board.pieces = ctl.rules.board;
    board.turn = ctl.rules.turn;
    const chess::Move m = uci(c.move);
    // When the person plays Black, the bot's opening move is already in the log, so the check
    // counts from the present size.
    const qsizetype logged = ctl.san_log().size();
    ASSERT_TRUE(ctl.request_move(m.from, m.to));
    ASSERT_EQ(ctl.san_log().size(), logged + 1);
    EXPECT_EQ(ctl.san_log().back(), QString::fromUtf8(c.san));
    if (c.bot_replies) {
        ASSERT_TRUE(until_bot_moved());
    }
    EXPECT_EQ(board.status, QString::fromUtf8(c.status));
}

// Each position is one move away from its status. In PersonInCheck the queen on b6 takes every
// square from the king on a8, so the pawn's advance to d2, with check, is Black's sole legal move
// and the text does not depend on the search. In InsufficientMaterial the king takes the queen and
// leaves a lone knight. FiftyMoves starts at 99 half-moves, and the quiet rook move makes 100.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusText,
    ::testing::Values(
        StatusCase{"FreeBotThinking", "easy", 'w', "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a2", "Ta2",
                   "BOT FÁCIL PENSANDO…", false},
        StatusCase{"ExpertLabel", "especialista", 'w', "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a2",
                   "Ta2", "BOT EXPERT PENSANDO…", false},
        StatusCase{"LadderBotThinkingByName", "madeira", 'w', "4k3/8/8/8/8/8/8/R3K3 w - - 0 1",
                   "a1a2", "Ta2", "BOT MADEIRA PENSANDO…", false},
        StatusCase{"PersonInCheck", "easy", 'w', "k7/8/8/2Q5/8/3p4/8/4K3 w - - 0 1", "c5b6", "Db6",
                   "XEQUE! SUA VEZ · BRANCAS", true},
        StatusCase{"MateByWhite", "easy", 'w', "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ta8#",
                   "XEQUE-MATE! BRANCAS VENCEM", false},
        StatusCase{"MateByBlack", "easy", 'b', "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "a8a1", "Ta1#",
                   "XEQUE-MATE! PRETAS VENCEM", false},
        StatusCase{"Stalemate", "easy", 'w', "7k/8/5K2/8/8/8/8/6Q1 w - - 0 1", "g1g6", "Dg6",
                   "EMPATE — AFOGAMENTO", false},
        StatusCase{"InsufficientMaterial", "easy", 'w', "7k/8/8/8/8/8/6q1/6NK w - - 0 1", "h1g2",
                   "Rxg2", "EMPATE — MATERIAL INSUFICIENTE", false},
        StatusCase{"FiftyMoves", "easy", 'w', "7k/8/8/8/8/8/8/R6K w - - 99 80", "a1a2", "Ta2",
                   "EMPATE — REGRA DOS 50 LANCES", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, CapturesFillTheBoardsListsEnPassantIncluded)
{
    ctl.start_local(board);
    for (const char* m : {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"}) click(m);
    // The pawn taken in passing stood on d5, not on the target square d6. It must be listed under
    // its own colour and also vanish from d5.
    ASSERT_EQ(board.captured_black.size(), 1u);
    EXPECT_EQ(board.captured_black.front(), (chess::Piece{chess::BLACK, 'P'}));
    EXPECT_TRUE(board.captured_white.empty());
    EXPECT_FALSE(board.pieces.contains(sq("d5")));
}

// ---------------------------------------------------------------- the ladder's engine

TEST_F(ControllerTest, LadderBotPlaysThroughTheEngineAfterItsThinkingTime)
{
    Console console;
    QStringList sent;
    // The engine's command lines are collected in sent, so the list must outlive the play that
    // follows.
    ctl.set_engine_factory(bot_test::scripted_engine(false, &sent));
    ctl.start(board, QStringLiteral("madeira"), QStringLiteral("w"));
    EXPECT_EQ(ctl.difficulty(), QStringLiteral("easy"));
    // Restarting while the engine still starts keeps the decision for this match.
    ctl.restart();
    settle();
    EXPECT_EQ(ctl.engine_mode(), QStringLiteral("STOCKFISH"));
    ASSERT_NE(ctl.engine(), nullptr);
    EXPECT_EQ(ctl.engine()->objectName(), QStringLiteral("BotEngine"));
    EXPECT_TRUE(Console::has_prefix(QStringLiteral("BOT ENGINE = STOCKFISH · madeira · {")))
        << Console::lines().join(u'\n').toStdString();
    // The options in the order they are sent, then the go line.
    EXPECT_TRUE(Console::has_prefix(
        QStringLiteral("BOT ENGINE = STOCKFISH · madeira · {\"Hash\":16,\"MultiPV\":")));
    // value(0) gives an empty string when no line matches, so a missing log line fails the check
    // without an out-of-range access.
    EXPECT_TRUE(
        Console::lines()
            .filter(QStringLiteral("BOT ENGINE = STOCKFISH · madeira"))
            .value(0)
            .endsWith(QStringLiteral("} ") + BotLadder::go_command(QStringLiteral("madeira"))));
    EXPECT_TRUE(sent.contains(QStringLiteral("setoption name Skill Level value 0")))
        << sent.join(u'\n').toStdString();

    click("e2e4");
    int frames = 0;
    while (ctl.rules.ply == 1 && frames < 100) {
        // Frames are counted by hand because the lower limit matters: 700 ms at 50 ms each is 14
        // frames, on top of the 5 of the delay.
        frame();
        ++frames;
    }
    ASSERT_EQ(ctl.rules.ply, 2);
    // 0.25 s of delay, then at least the bot's 700 ms of thinking on frame time.
    EXPECT_GE(frames, 5 + 14);
    EXPECT_TRUE(Console::has_prefix(QStringLiteral("BOT MOVE · madeira · ")));
    EXPECT_EQ(ctl.engine_mode(), QStringLiteral("STOCKFISH"));
    EXPECT_EQ(board.status, utf8("SUA VEZ · BRANCAS"));
}

TEST_F(ControllerTest, LadderBotFallsBackToTheBuiltInSearchWithoutAnEngine)
{
    Console console;
    ctl.set_engine_factory(bot_test::no_engine());
    ctl.start(board, QStringLiteral("ferro"), QStringLiteral("w"));
    settle();
    EXPECT_EQ(ctl.engine_mode(), QStringLiteral("FALLBACK"));
    EXPECT_TRUE(Console::lines().contains(
        QStringLiteral("BOT ENGINE = FALLBACK · ferro · motor interno (easy)")))
        << Console::lines().join(u'\n').toStdString();
    click("e2e4");
    ASSERT_TRUE(until_bot_moved());
    EXPECT_EQ(ctl.rules.ply, 2);
    // A ladder bot on the fallback plays its move without the line that an engine move prints.
    EXPECT_FALSE(Console::has_prefix(QStringLiteral("BOT MOVE")));
}

// The free difficulties log each move of the built-in search, as the ladder bots log theirs.
TEST_F(ControllerTest, AFreeDifficultyLogsItsMoves)
{
    Console console;
    // The second pass starts a new match over the unfinished first one, with the same controller
    // and board.
    for (const char* level : {"easy", "hard"}) {
        ctl.start(board, QString::fromLatin1(level), QStringLiteral("w"));
        click("e2e4");
        ASSERT_TRUE(until_bot_moved());
        // Entry 0 of the log is the person's e2e4, so entry 1 is the bot's reply, which the
        // console line has to name.
        const QString prefix = QStringLiteral("BOT MOVE · ") + QString::fromLatin1(level) +
                               QStringLiteral(" · ") + ctl.uci_log().at(1) +
                               QStringLiteral(" · busca interna · profundidade ");
        EXPECT_TRUE(Console::has_prefix(prefix)) << Console::lines().join(u'\n').toStdString();
    }
}

TEST_F(ControllerTest, AMuteEngineHandsTheMatchToTheBuiltInSearch)
{
    Console console;
    ctl.set_engine_factory(bot_test::scripted_engine(true));
    ctl.start(board, QStringLiteral("madeira"), QStringLiteral("w"));
    settle();
    // The mute engine still gets through its start, so the match begins in engine mode and the
    // silence shows up only when a move is wanted.
    ASSERT_EQ(ctl.engine_mode(), QStringLiteral("STOCKFISH"));
    click("e2e4");
    ASSERT_TRUE(until_bot_moved());
    // The built-in search takes over within the same turn, so the person still gets a reply to
    // this move.
    EXPECT_EQ(ctl.rules.ply, 2);
    EXPECT_EQ(ctl.engine_mode(), QStringLiteral("FALLBACK"));
    EXPECT_TRUE(Console::lines().contains(
        QStringLiteral("BOT ENGINE = FALLBACK · madeira · Stockfish não respondeu")));
}

TEST_F(ControllerTest, LadderMateIsReportedAsAVictoryButAWinOnTimeIsNot)
{
    ctl.set_engine_factory(bot_test::scripted_engine());
    ctl.start(board, QStringLiteral("madeira"), QStringLiteral("w"));
    settle();
    while (!board.game_over && ctl.rules.ply < 300) {
        const chess::Move m = person_choice();
        ASSERT_TRUE(ctl.request_move(m.from, m.to));
        if (!ctl.promotion_choices.empty()) {
            ASSERT_TRUE(ctl.promote('Q'));
        }
        if (board.game_over) break;
        ASSERT_TRUE(until_bot_moved());
    }
    // The text would match a mate by either side. The recorded defeat checked next is what shows
    // that the person won.
    ASSERT_TRUE(board.status.contains(QLatin1String("MATE"))) << board.status.toStdString();
    EXPECT_TRUE(progress.is_defeated(QStringLiteral("madeira")));

    // The next bot, won on time: no ladder victory.
    ctl.start(board, QStringLiteral("ferro"), QStringLiteral("w"));
    settle();
    // Black is to move, so the bot's clock is the one that runs out, and White's pawn makes it a
    // win. The ladder still records no defeat.
    ctl.rules = from_fen("3qk3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    frame(601.0);
    EXPECT_EQ(board.status, utf8("VITÓRIA — TEMPO DO BOT ESGOTOU"));
    EXPECT_FALSE(progress.is_defeated(QStringLiteral("ferro")));
}

TEST_F(ControllerTest, GuardStopsTheMatchAndNoMoveIsAppliedWhileItHolds)
{
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    click("e2e4");
    guard_on = true;
    EXPECT_FALSE(ctl.request_move(sq("d2"), sq("d4")));
    // The match is taken down by the frame that finds the guard on. It lets go of the board, and
    // the ply stays at the person's one move.
    frame();
    EXPECT_FALSE(ctl.active);
    EXPECT_EQ(board.bot, nullptr);
    EXPECT_EQ(ctl.rules.ply, 1);
    // A local game has no guard.
    ctl.start_local(board);
    click("e2e4");
    EXPECT_EQ(ctl.rules.ply, 1);
    // guard_on is still true here, so staying active after a frame proves that a local game
    // ignores it.
    frame();
    EXPECT_TRUE(ctl.active);
}

}  // namespace
}  // namespace bot
