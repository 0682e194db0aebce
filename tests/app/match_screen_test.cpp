/*
 * Plays matches on the match screen and checks what it shows and what it saves: status, result,
 * clocks, move log and ladder progress. The fixture joins a hand-stepped clock, a progress file,
 * the bot controller and the screen, and frame() moves them on together. Moves enter through the
 * controller in the full ladder games and through board clicks in the local game. The leave test
 * also checks that the bot's clock stands still while the question is open.
 */
#include "app/match_screen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "../bot/scripted_engine.h"
#include "chess/notation.h"
#include "analysis/uci_process_transport.h"
#include "app/game_launcher.h"
#include "bot/bot_progress.h"
#include "bot/controller.h"
#include "search/search.h"
#include "platform/frame_clock.h"
#include "world/world.h"

namespace app {
namespace {

// Seconds per frame, so twenty frames make one second of match time.
constexpr double DT = 0.05;

QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

class MatchScreenTest : public ::testing::Test {
protected:
    // The order follows the dependencies: the controller is given the progress, and the screen is
    // built on the controller. The fixed seed keeps the bot's random choices from changing between
    // runs.
    void SetUp() override
    {
        configure(progress);
        progress.setup(nullptr);
        controller.setup(clock, {}, &progress);
        controller.set_threads_available(false);
        controller.set_seed(5);
        screen = std::make_unique<MatchScreen>(controller);
        screen->setup(clock);
        screen->set_progress(&progress);
    }
    // The screen refers to the controller, so it is destroyed while the controller is still whole.
    void TearDown() override { screen.reset(); }

    // Shared with the restart test, so that a second progress object reads the file the first one
    // wrote.
    void configure(bot::BotProgress& p)
    {
        p.set_file_path(dir.filePath(QStringLiteral("bot_progress.cfg")));
        p.set_clock([] { return qint64(1700000000); });
    }
    // One frame, then whatever the controller awaits from outside the frame.
    void frame()
    {
        clock.step(DT);
        QElapsedTimer t;
        t.start();
        QCoreApplication::processEvents();
        // Work outside the frame finishes in real time while the match clock stands still. Short
        // event loops of 1 ms let its result arrive; after 20 s the wait gives up and the caller's
        // own checks decide.
        while (controller.job_running() && t.elapsed() < 20000) {
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QCoreApplication::processEvents();
    }
    // Selects the piece and then its target, as a player would. A promotion would still need its
    // piece chosen, so this suits moves without one.
    void click(const char* uci)
    {
        const chess::Move m = *chess::Notation::uci_to_move(uci);
        world::BoardModel& board = screen->board().model();
        board.click_cell(m.from);
        board.click_cell(m.to);
    }

    QTemporaryDir dir;
    platform::FrameClock clock;
    bot::BotProgress progress;
    bot::Controller controller;
    std::unique_ptr<MatchScreen> screen;
};

TEST_F(MatchScreenTest, LadderMateOpensTheNextBotAndTheProgressSurvivesARestart)
{
    controller.set_engine_factory(bot_test::scripted_engine());
    screen->start_bot(QStringLiteral("madeira"), QStringLiteral("w"));
    EXPECT_EQ(screen->mode(), QStringLiteral("bot"));
    EXPECT_TRUE(screen->title_text().startsWith(QStringLiteral("BOT MADEIRA")));
    EXPECT_EQ(screen->clock_text('w'), QStringLiteral("BRANCAS  10:00"));
    frame();
    world::BoardModel& board = screen->board().model();
    // The ply limit ends a game that does not reach mate, and the ASSERT after the loop then fails
    // instead of the test hanging.
    while (!board.game_over && controller.rules.ply < 300) {
        search::Search search(3);
        const chess::Move m = *search.choose(controller.rules, "hard", 1000000, 3);
        ASSERT_TRUE(controller.request_move(m.from, m.to));
        // A pawn reaching the last rank leaves the move waiting for a piece; it must be settled
        // before the ply is read below.
        if (!controller.promotion_choices.empty()) {
            ASSERT_TRUE(controller.promote('Q'));
        }
        // Read once White's move is complete, so a change means the bot has replied. 200 frames
        // allow it 200 * 0.05 = 10 s of match time, and a mate ends the wait because no reply
        // follows.
        const int ply = controller.rules.ply;
        for (int i = 0; i < 200 && controller.rules.ply == ply && !board.game_over; ++i) frame();
    }
    ASSERT_TRUE(board.game_over);
    EXPECT_EQ(board.status, utf8("XEQUE-MATE! BRANCAS VENCEM"));
    EXPECT_EQ(screen->result_text(), utf8("VITÓRIA"));
    EXPECT_TRUE(screen->ladder_text().contains(QStringLiteral("BOT FERRO")))
        << screen->ladder_text().toStdString();
    EXPECT_TRUE(screen->move_log_text().startsWith(QStringLiteral("1. ")));
    EXPECT_TRUE(screen->move_log_text().endsWith(u'#'));
    EXPECT_FALSE(screen->findChild<QPushButton*>(QStringLiteral("MatchResign"))->isEnabled());

    // A new run reads the same file: the next bot is open on the launcher.
    bot::BotProgress again;
    configure(again);
    again.setup(nullptr);
    GameLauncher launcher;
    launcher.set_progress(&again);
    EXPECT_TRUE(again.is_defeated(QStringLiteral("madeira")));
    EXPECT_TRUE(launcher.button(QStringLiteral("ferro"))->isEnabled());
    EXPECT_FALSE(launcher.button(QStringLiteral("bronze"))->isEnabled());
}

TEST_F(MatchScreenTest, TheInstalledEngineLosesAsTheFirstLadderBot)
{
    // The environment variable comes first. If it names nothing runnable, the two folders are
    // searched, and an empty result skips the test because it needs a real engine.
    QString path = qEnvironmentVariable("VELDOR_STOCKFISH");
    if (!analysis::UciProcessTransport::is_runnable(path))
        path = QStandardPaths::findExecutable(
            QStringLiteral("stockfish"),
            {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
    if (path.isEmpty()) GTEST_SKIP() << "no Stockfish installed";
    // The path is captured by value because the controller keeps the factory, and the controller
    // outlives this local variable.
    controller.set_engine_factory([path](int) -> std::unique_ptr<analysis::EngineTransport> {
        return std::make_unique<analysis::UciProcessTransport>(path);
    });
    screen->start_bot(QStringLiteral("madeira"), QStringLiteral("w"));
    frame();
    ASSERT_EQ(controller.engine_mode(), QStringLiteral("STOCKFISH"));
    world::BoardModel& board = screen->board().model();
    while (!board.game_over && controller.rules.ply < 400) {
        search::Search search(3);
        const chess::Move m = *search.choose(controller.rules, "hard", 1000000, 3);
        ASSERT_TRUE(controller.request_move(m.from, m.to));
        if (!controller.promotion_choices.empty()) {
            ASSERT_TRUE(controller.promote('Q'));
        }
        const int ply = controller.rules.ply;
        for (int i = 0; i < 200 && controller.rules.ply == ply && !board.game_over; ++i) frame();
        // Stops here when no reply came; otherwise the loop would go round and request a White
        // move on the bot's turn.
        ASSERT_TRUE(controller.rules.ply != ply || board.game_over) << "the bot did not answer";
    }
    EXPECT_EQ(board.status, utf8("XEQUE-MATE! BRANCAS VENCEM"));
    EXPECT_EQ(controller.engine_mode(), QStringLiteral("STOCKFISH")) << "no fallback on the way";
    EXPECT_TRUE(progress.is_defeated(QStringLiteral("madeira")));
    EXPECT_TRUE(progress.is_unlocked(QStringLiteral("ferro")));
}

TEST_F(MatchScreenTest, LocalGameLogsItsMovesAndNamesTheWinner)
{
    screen->start_local();
    EXPECT_EQ(screen->mode(), QStringLiteral("local"));
    EXPECT_EQ(screen->title_text(), QStringLiteral("PARTIDA LOCAL"));
    // The shortest possible mate, won by Black. In a local game the clicks move both sides with no
    // frame in between.
    for (const char* m : {"f2f3", "e7e5", "g2g4", "d8h4"}) click(m);
    frame();
    EXPECT_EQ(screen->board().model().status, utf8("XEQUE-MATE! PRETAS VENCEM"));
    EXPECT_EQ(screen->move_log_text(), QStringLiteral("1. f3 e5\n2. g4 Dh4#"));
    EXPECT_EQ(screen->result_text(), QStringLiteral("PRETAS VENCEM"));
    // isHidden() tells whether the widget itself was hidden. The screen is not shown in this test,
    // so isVisible() would be false for its other widgets as well.
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("ClockTop"))->isHidden());
    EXPECT_TRUE(screen->findChild<QPushButton*>(QStringLiteral("MatchResign"))->isHidden());
}

TEST_F(MatchScreenTest, LeavingARunningMatchAsksWithTheBotsClockStill)
{
    QSignalSpy left(screen.get(), &MatchScreen::left);
    // The human has Black, so white_ms() below is the bot's clock.
    screen->start_bot(QStringLiteral("easy"), QStringLiteral("b"));  // the bot is to move
    frame();
    bool answer = false;
    int asked = 0;
    // The question runs inside request_leave(), so it can look at the paused match. It captures by
    // reference, which lets the test change the answer between the two requests.
    screen->set_leave_question([&] {
        ++asked;
        EXPECT_TRUE(controller.paused());
        const qint64 before = controller.clock().white_ms();
        clock.step(5.0);
        EXPECT_EQ(controller.clock().white_ms(), before) << "the barred bot loses no time";
        return answer;
    });
    screen->request_leave();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(left.count(), 0);
    // Staying must undo the pause, or the bot would remain barred from moving.
    EXPECT_FALSE(controller.paused());
    EXPECT_TRUE(controller.active);

    answer = true;
    screen->request_leave();
    EXPECT_EQ(left.count(), 1);
    EXPECT_FALSE(controller.active);
    EXPECT_EQ(screen->mode(), QStringLiteral("home"));
    // The board model points to the bot, so leaving has to clear that pointer as well as stop the
    // match.
    EXPECT_EQ(screen->board().model().bot, nullptr);

    // A finished game is left without a question.
    screen->start_bot(QStringLiteral("easy"), QStringLiteral("w"));
    controller.resign();
    EXPECT_EQ(screen->result_text(), QStringLiteral("DERROTA"));
    screen->request_leave();
    // The count stays at 2 from the running match, while the left signal comes a second time.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(left.count(), 2);
}

TEST(MatchClock, Format)
{
    // Times are rounded up to the next full second: 59001 ms shows as 1:00, 59000 as 0:59 and 999
    // as 0:01. The clock therefore reads 0:00 only when no time is left.
    const std::pair<qint64, const char*> cases[] = {
        {600000, "10:00"}, {59001, "1:00"}, {59000, "0:59"}, {999, "0:01"}, {0, "0:00"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(MatchScreen::format_clock(ms), QString::fromLatin1(text)) << ms;
}

}  // namespace
}  // namespace app
