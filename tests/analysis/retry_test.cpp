/*
 * Drives the retry exercise of the analysis screen from a ready-made report to a verdict, with a
 * scripted engine standing in for the real one. The fixture opens a report on White's mistake, a
 * test starts a try, plays a move by board clicks or by a direct call, and then lets the event
 * loop run until the verdict stamp appears. Answers arrive as queued events, so anything that
 * depends on one has to be waited for. The last test skips the screen and checks the verdict rules
 * on plain numbers.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QTest>
#include <memory>

#include "monetization/premium_stamp.h"
#include "analysis/analysis_ui.h"
#include "analysis/analyzer.h"
#include "analysis/engine.h"
#include "analysis/review_board.h"
#include "analysis/review_texts.h"
#include "scripted_engine.h"
#include "screen_support.h"

// "TENTAR NOVAMENTE": another move on the report's board, judged by a scripted engine that
// answers an even position (50 %) unless told otherwise.
namespace analysis {
namespace {

// An upper bound and not a delay: qWaitFor returns as soon as its condition holds, so only a
// failing test spends the full 30 s.
constexpr int WAIT_MS = 30000;

// Sets 'Q' as the promotion on each move; none of the moves built here reaches the last rank.
chess::Move mv(const char* from, const char* to)
{
    return {chess::Notation::parse_square(from), chess::Notation::parse_square(to), 'Q'};
}

// Members are destroyed in reverse order, so the script, the engine and the clock outlive the host
// widget and whatever still hangs under it.
class RetryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script holds no answers, so a "go" gets "bestmove (none)" without a score, which the
        // verdict cases below count as 50 %.
        engine.set_transport_factory(test::scripted(script));
        host.resize(1280, 900);
        ui = new AnalysisUi(&engine, nullptr, nullptr, &host);
        ui->set_clock(&clock);
        ui->analyzer()->max_ms_per_pos = 300;
        host.show();
    }
    // Deleting the screen also takes it out of the host's children, so the host does not delete it
    // a second time.
    void TearDown() override { delete ui; }

    // White's third move, Cf3, was a mistake; the engine preferred d4.
    void open(double win_before, double win_after)
    {
        AnalysisReport r;
        r.moves = test::moves_of({}, {"e2e4", "e7e5", "g1f3", "b8c6"});
        r.human_color = QStringLiteral("w");
        AnalysedMove& m = r.moves[2];
        m.move_class = QStringLiteral("mistake");
        m.best = QStringLiteral("d2d4");
        m.best_san = QStringLiteral("d4");
        m.win_before = win_before;
        m.win_after = win_after;
        // The same index as the mistake in moves; the tests rely on the report opening there, with
        // cur_ply at 2.
        r.white.critical = 2;
        ui->open_report(test::record_of({}, {"e2e4", "e7e5", "g1f3", "b8c6"}), r);
        test::settle();
    }
    QString verdict() const
    {
        // An empty result means "no verdict yet", whether the stamp is absent or hidden, and the
        // waits below use it as their condition. isVisibleTo looks at hiding below the screen
        // only, so it does not depend on the window being on display.
        auto* s = ui->findChild<monetization::Stamp*>(QStringLiteral("TryVerdict"));
        return s && s->isVisibleTo(ui) ? s->text : QString();
    }
    QString status() const
    {
        auto* l = ui->findChild<QLabel*>(QStringLiteral("TryStatus"));
        return l ? l->text() : QString();
    }

    std::shared_ptr<test::Script> script = std::make_shared<test::Script>();
    Engine engine;
    platform::FrameClock clock;
    QWidget host;
    AnalysisUi* ui = nullptr;
};

// Both win figures are percentages for the mover: the chances before the mistake and the ones the
// mistake left.
struct VerdictCase {
    const char* from;
    const char* to;
    double win_before;
    double win_after;
    const char* verdict;
};

class RetryVerdicts : public RetryTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(RetryVerdicts, TheEngineJudgesTheNewMove)
{
    const VerdictCase& c = GetParam();
    open(c.win_before, c.win_after);
    ASSERT_EQ(ui->cur_ply, 2);
    ui->findChild<QPushButton*>(QStringLiteral("TryButton"))->click();
    ASSERT_TRUE(ui->trying);
    EXPECT_TRUE(ui->board()->interactive);
    EXPECT_EQ(status(), QStringLiteral("Sua vez. Escolha uma peça."));
    // The first click selects the piece and the second, on a legal target, makes the board report
    // the move.
    ui->board()->click_cell(chess::Notation::parse_square(c.from));
    ui->board()->click_cell(chess::Notation::parse_square(c.to));
    // Checked before the event loop runs again: the board must lock on the move itself, not on the
    // engine's answer.
    EXPECT_FALSE(ui->board()->interactive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !verdict().isEmpty(); }, WAIT_MS));
    EXPECT_EQ(verdict(), QString::fromUtf8(c.verdict));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Você jogou ")));
    EXPECT_NE(ui->findChild<QPushButton*>(QStringLiteral("TryAgainBtn")), nullptr);
}

// Every answer is 50 % for the mover.
INSTANTIATE_TEST_SUITE_P(
    Table, RetryVerdicts,
    ::testing::Values(VerdictCase{"d2", "d4", 95, 20, "EXCELENTE!"},   // the best move, whatever the score
                      VerdictCase{"b1", "c3", 51.5, 20, "EXCELENTE!"},  // within 2 of the best
                      VerdictCase{"b1", "c3", 80, 38, "MUITO MELHOR!"},
                      VerdictCase{"b1", "c3", 80, 45, "BOA IDEIA, MAS EXISTIA UMA OPÇÃO MAIS FORTE."},
                      VerdictCase{"b1", "c3", 80, 49, "TENTE NOVAMENTE."}));

TEST_F(RetryTest, AnAnswerForAnEndedExerciseIsDropped)
{
    open(80, 49);
    // The first try is never answered until the engine is stopped.
    auto pos = chess::Notation::from_fen(ui->report.moves[2].fen_before.toStdString());
    pos->play(mv("b1", "c3"));
    // The engine is asked about the position after the tried move, so that FEN is the key. It has
    // to be in place before the "go", which is when the script compares it.
    script->hang_fen = QString::fromStdString(chess::Notation::fen(*pos));
    ui->_start_try();
    ui->_try_move(mv("b1", "c3"));
    // Leaving before the "go" has gone out would test nothing, since no search would be pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->count(QStringLiteral("go")) >= 1; }, WAIT_MS));
    ui->findChild<QPushButton*>(QStringLiteral("TryBack"))->click();
    EXPECT_FALSE(ui->trying);
    EXPECT_FALSE(ui->board()->interactive);
    // A new exercise and the best move: only its own answer counts.
    ui->_start_try();
    ui->_try_move(mv("d2", "d4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !verdict().isEmpty(); }, WAIT_MS));
    // The two tries have different outcomes: Cc3 at 50 % gains one point on 49 and would give
    // "TENTE NOVAMENTE.", so a late first answer taken for the second would show here.
    EXPECT_EQ(verdict(), QStringLiteral("EXCELENTE!"));
    EXPECT_EQ(status(), QStringLiteral("Você jogou d4."));
}

TEST_F(RetryTest, AnIllegalMoveIsIgnoredAndEscapeLeavesStepByStep)
{
    open(80, 49);
    ui->_start_try();
    ui->_try_move(mv("e1", "e3"));
    EXPECT_TRUE(ui->board()->interactive) << "a move the position refuses changes nothing";
    EXPECT_EQ(status(), QStringLiteral("Sua vez. Escolha uma peça."));
    // Navigation is ignored while the exercise runs.
    ui->_goto(0);
    EXPECT_EQ(ui->cur_ply, 2);
    // sendEvent delivers at once and does not take ownership, so one event on the stack can serve
    // for both presses. The first ends the exercise, the second hides the screen.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(ui, &esc);
    EXPECT_FALSE(ui->trying);
    EXPECT_TRUE(ui->isVisible());
    EXPECT_EQ(ui->cur_ply, 2);
    QCoreApplication::sendEvent(ui, &esc);
    EXPECT_FALSE(ui->isVisible());
}

// Watches every step of the board's reaction as its tweens set it.
struct Reaction {
    // Starts at the neutral state, factor 1.0 and offset 0, so a value that still equals it at the
    // end means the board never left it in that direction.
    double peak_red = 1.0, peak_green = 1.0, lowest_blue = 1.0, highest_blue = 1.0;
    int right = 0, left = 0;
    bool done = false;
};

Reaction watch(ReviewBoard* board, const QString& name, QPoint base)
{
    // Shared with the handlers, which stay connected to the board after this function returns, for
    // instance when the wait times out.
    auto out = std::make_shared<Reaction>();
    auto* group = board->findChild<QAbstractAnimation*>(name);
    // The default result has done == false, so a missing group fails the caller's assertion.
    if (!group) return {};
    for (auto* a : group->findChildren<QVariantAnimation*>()) {
        // Reads the board and not the animation's value, so the record shows what the board really
        // took on.
        QObject::connect(a, &QVariantAnimation::valueChanged, board, [out, board, base] {
            out->peak_red = std::max(out->peak_red, board->modulate[0]);
            out->peak_green = std::max(out->peak_green, board->modulate[1]);
            out->lowest_blue = std::min(out->lowest_blue, board->modulate[2]);
            out->highest_blue = std::max(out->highest_blue, board->modulate[2]);
            out->right = std::max(out->right, board->x() - base.x());
            out->left = std::min(out->left, board->x() - base.x());
        });
    }
    QObject::connect(group, &QAbstractAnimation::finished, board, [out] { out->done = true; });
    // The result can be dropped because done already tells a finished group from a timeout.
    static_cast<void>(QTest::qWaitFor([&] { return out->done; }, WAIT_MS));
    return *out;
}

TEST_F(RetryTest, AGoodTryFlashesTheBoardAndABadOneShakesIt)
{
    struct Case {
        const char* from;
        const char* to;
        double win_after;
        const char* group;
    };
    for (const Case c : {Case{"d2", "d4", 20, "TryFlash"}, Case{"b1", "c3", 49, "TryShake"}}) {
        open(80, c.win_after);
        ui->_start_try();
        auto* board = ui->board();
        // Taken before the try, because the shake moves the board and the offsets are measured
        // from its resting place.
        const QPoint base = board->geometry().topLeft();
        ui->_try_move(mv(c.from, c.to));
        // The group exists only once the verdict is in, so it has to be waited for before it can
        // be watched.
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->findChild<QAbstractAnimation*>(QString::fromLatin1(c.group)); },
                                    WAIT_MS))
            << c.group;
        const Reaction r = watch(board, QString::fromLatin1(c.group), base);
        ASSERT_TRUE(r.done) << c.group;
        if (QLatin1String(c.group) == QLatin1String("TryFlash")) {
            // The flash brightens red and green and leaves blue alone, which gives a warm light
            // without any movement.
            EXPECT_DOUBLE_EQ(r.peak_red, 1.15);
            EXPECT_DOUBLE_EQ(r.peak_green, 1.12);
            EXPECT_DOUBLE_EQ(r.lowest_blue, 1.0);
            EXPECT_DOUBLE_EQ(r.highest_blue, 1.0);
            EXPECT_EQ(r.right, 0);
        } else {
            EXPECT_EQ(r.right, 4);
            EXPECT_EQ(r.left, -4);
            EXPECT_DOUBLE_EQ(r.peak_red, 1.0);
        }
        // Both reactions must end where they began, or the offset and tint would add up over
        // several tries.
        EXPECT_EQ(board->geometry().topLeft(), base) << c.group;
        EXPECT_EQ(board->modulate, (std::array<double, 3>{1.0, 1.0, 1.0})) << c.group;
        ui->_end_try();
    }
}

TEST(RetryRules, VerdictThresholds)
{
    AnalysedMove m;
    m.best = QStringLiteral("d2d4");
    m.win_before = 70;
    m.win_after = 30;
    using V = ReviewTexts::Verdict;
    EXPECT_EQ(ReviewTexts::retry_verdict(m, QStringLiteral("d2d4"), 0), V::excellent);
    EXPECT_EQ(ReviewTexts::retry_verdict(m, QStringLiteral("a2a3"), 68), V::excellent);
    EXPECT_EQ(ReviewTexts::retry_verdict(m, QStringLiteral("a2a3"), 40), V::much_better);
    // With 30 % left by the mistake, 33 is a gain of exactly 3 and still a good idea, while 32.9
    // falls just short. A gain of 10, as in the line above, is enough for much_better.
    EXPECT_EQ(ReviewTexts::retry_verdict(m, QStringLiteral("a2a3"), 33), V::good_idea);
    EXPECT_EQ(ReviewTexts::retry_verdict(m, QStringLiteral("a2a3"), 32.9), V::try_again);
    // A mate against the mover from the engine's side (mate > 0 for the side to move).
    EXPECT_LT(ReviewTexts::mover_win(0, 2), 1.0);
    // The engine speaks for the side to move after the try, the opponent, so its mate in 3 is
    // shown with a minus for White, who made the move.
    EXPECT_EQ(ReviewTexts::mover_text(0, 3, QStringLiteral("w")), QStringLiteral("-M3"));
}

}  // namespace
}  // namespace analysis
