/*
 * Drives the training page through its public calls, on reports built from one fixed 24-ply game
 * whose move classes each test chooses. The fixture's page has no engine, so answers are judged
 * without a search; the last test builds its own page with a scripted engine to hold one answer
 * back. Label texts are read after the event loop has settled, because the page replaces its
 * widgets as it goes from exercise to exercise.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "analysis/club_insights.h"
#include "analysis/engine.h"
#include "analysis/review_board.h"
#include "analysis/training_ui.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_sparkles.h"
#include "scripted_engine.h"
#include "render_dump.h"
#include "screen_support.h"

// The training screen: which moves become exercises, the stars and the solved count, and
// late answers that belong to an earlier exercise.
namespace analysis {
namespace {

// An upper limit in milliseconds, not a delay: qWaitFor returns as soon as its condition holds.
constexpr int WAIT_MS = 30000;

// White's moves sit at the even indices 0 to 22, which leaves room for twelve classes in
// report_with().
const QStringList LONG_GAME{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3", "f8c5",
                            "c2c3", "d7d6", "b1d2", "c8e6", "c4b3", "e8g8", "h2h3", "h7h6",
                            "e1g1", "a7a6", "f1e1", "b7b5", "a2a3", "a8b8", "d2f1", "f8e8"};

// White's moves get the given classes; every weak move's best is a legal other move.
QJsonObject report_with(const QStringList& white_classes, const QString& human = QStringLiteral("w"))
{
    AnalysisReport r;
    r.moves = test::moves_of({}, LONG_GAME);
    r.human_color = human;
    for (int i = 0; i < white_classes.size(); ++i) {
        AnalysedMove& m = r.moves[2 * i];
        m.move_class = white_classes[i];
        auto pos = chess::Notation::from_fen(m.fen_before.toStdString());
        // Takes the first legal move that differs from the one played, so playing the game's own
        // move again counts as a wrong try.
        for (const chess::Move& other : pos->legal_moves()) {
            const QString uci = QString::fromStdString(chess::Notation::uci_of(*pos, other));
            if (uci != m.uci) {
                m.best = uci;
                break;
            }
        }
        m.win_before = 95;  // an even answer is never good by its score
        m.win_after = 49;
    }
    r.moves[1].move_class = QStringLiteral("blunder");
    return r.to_dict();
}

// Needs a move in m.best, as the parsed result is dereferenced directly; a report whose best was
// emptied must not come here.
chess::Move best_of(const AnalysedMove& m)
{
    return *chess::Notation::uci_to_move(m.best.toStdString());
}

// Gives each test a new page, clock and temporary folder, so stars and the weekly count start from
// nothing.
class TrainingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(1280, 900);
        ui = new TrainingUi(nullptr, &host);  // no engine: every try counts as even
        ui->set_clock(&clock);
        ui->progress_path = dir.filePath(QStringLiteral("club_progress.cfg"));
        host.show();
    }
    // Deleting the page also takes it out of the host's children, so the host does not free it a
    // second time.
    void TearDown() override { delete ui; }
    QString text_of(const char* name) const
    {
        // Pages are rebuilt; the labels of an earlier one may still wait for deletion.
        test::settle();
        // Returns the first label of that name not hidden within the page. If there is none the
        // result is empty, and a comparison with the expected text fails.
        for (QLabel* l : ui->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (l->isVisibleTo(ui)) return l->text();
        }
        return QString();
    }

    QTemporaryDir dir;
    platform::FrameClock clock;
    QWidget host;
    TrainingUi* ui = nullptr;
};

TEST_F(TrainingTest, ExercisesAreTheWorstFirstThenInGameOrder)
{
    // 3 blunders, 2 misses, 6 inaccuracies: the blunders, the misses and the 3 earliest
    // inaccuracies, shown in game order; the opponent's blunder is left out.
    ui->open_for(report_with({"inaccuracy", "blunder", "inaccuracy", "missed", "blunder", "inaccuracy",
                              "inaccuracy", "blunder", "missed", "inaccuracy", "inaccuracy"}));
    // Class i is move 2i. The blunders give 2, 8 and 14, the misses 6 and 16, and the first three
    // inaccuracies 0, 4 and 10. Sorted, these are the eight expected; the later inaccuracies at
    // 12, 18 and 20 find no place.
    EXPECT_EQ(ui->exercises, (QList<int>{0, 2, 4, 6, 8, 10, 14, 16}));
    EXPECT_EQ(ui->title_text(), QStringLiteral("EXERCÍCIO 1 DE 8"));
    EXPECT_EQ(text_of("ExerciseLine"), QStringLiteral("Lance 1 · Brancas jogam"));
    ASSERT_EQ(ui->board()->arrows.size(), 1);
    EXPECT_EQ(ui->board()->arrows[0].to, chess::Notation::parse_square("e4"));
    // A local game's report trains both sides.
    ui->open_for(report_with({"blunder"}, QString()));
    EXPECT_EQ(ui->exercises, (QList<int>{0, 1}));
    // Twelve moves from the Club page give ten exercises, numbered as they came.
    QJsonArray list;
    // The same move is repeated twelve times, so the count of ten also shows that duplicates are
    // not merged. The inserted move_no of 7 must win over the number 1 that the move has in its
    // game.
    const QJsonArray moves = report_with({"blunder"}).value(QStringLiteral("moves")).toArray();
    for (int i = 0; i < 12; ++i) {
        QJsonObject m = moves[0].toObject();
        m.insert(QStringLiteral("move_no"), 7);
        list.append(m);
    }
    ui->open_exercises(list);
    EXPECT_EQ(ui->exercises.size(), 10);
    EXPECT_EQ(text_of("ExerciseLine"), QStringLiteral("Lance 7 · Brancas jogam"));
}

TEST_F(TrainingTest, StarsAndSolvedPositionsAddUp)
{
    // The expected totals work out as three exercises solved alone at 3 stars, one with the hint
    // at 2, one shown at 1 and one skipped at 0: 9 + 2 + 1 = 12 of 6 * 3 = 18. Solved counts the
    // first four and leaves out the shown and the skipped one.
    ui->open_for(report_with({"blunder", "blunder", "blunder", "blunder", "blunder", "blunder"}));
    ASSERT_EQ(ui->exercises.size(), 6);
    for (int i = 0; i < 3; ++i) {  // three solved alone
        ui->try_move(best_of(*ui->current()));
        EXPECT_EQ(text_of("TrainMessage").left(18), QStringLiteral("Você achou sozinho"));
        ui->skip();
    }
    ui->hint();  // one with the hint, after a wrong try
    EXPECT_FALSE(ui->board()->highlight.isEmpty());
    // Repeats the weak move from the game as the wrong try. The board may not take moves straight
    // afterwards, so the test waits for interactive before it answers again.
    ui->try_move(*chess::Notation::uci_to_move(ui->current()->uci.toStdString()));
    EXPECT_TRUE(text_of("TrainInfo").contains(QStringLiteral("não serve.")));
    EXPECT_EQ(ui->status_text(), QStringLiteral("Tente outro lance."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui->board()->interactive; }, WAIT_MS));
    ui->try_move(best_of(*ui->current()));
    EXPECT_TRUE(text_of("TrainMessage").startsWith(QStringLiteral("Você achou com a dica! Agora: ")));
    test_render::grab(&host, QStringLiteral("training_exercise"));
    EXPECT_EQ(ui->stars, 11);
    ui->skip();
    ui->show_best();  // one shown
    EXPECT_FALSE(ui->board()->interactive);
    // show_best() locks the board at once but the award can come later, so the message is read
    // after awarded is set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui->awarded; }, WAIT_MS));
    EXPECT_TRUE(text_of("TrainMessage").startsWith(QStringLiteral("Agora você viu: ")));
    ui->skip();
    // The skip before this one leaves the fifth exercise, already shown; this one passes the sixth
    // untried and reaches the end page.
    ui->skip();  // one skipped
    ASSERT_TRUE(ui->at_end());
    EXPECT_EQ(text_of("EndStars"), QStringLiteral("12 de 18 estrelas"));
    test_render::grab(&host, QStringLiteral("training_end"));
    EXPECT_EQ(text_of("EndSolved"), QStringLiteral("Você acertou 4 de 6 posições (sozinho ou com dica)."));
    // The progress file is new for this test, so the 4 comes from this session alone.
    EXPECT_EQ(ClubInsights::trained_this_week(QDateTime::currentSecsSinceEpoch(), ui->progress_path), 4);
    ui->findChild<QPushButton*>(QStringLiteral("EndBack"))->click();
    EXPECT_FALSE(ui->isVisible());
}

TEST_F(TrainingTest, NoWeakMoveOpensOnTheEndPageAndNoBestMeansNoShow)
{
    // The report still holds Black's blunder at index 1. With White as the human it makes no
    // exercise, so the page opens at its end.
    ui->open_for(report_with({}));
    EXPECT_TRUE(ui->at_end());
    EXPECT_EQ(text_of("EndStars"), QStringLiteral("0 de 0 estrelas"));
    QJsonObject r = report_with({"mistake"});
    // Qt's JSON values are copied out, so the edited move has to be put back into the array and
    // the array back into the report.
    QJsonArray moves = r.value(QStringLiteral("moves")).toArray();
    QJsonObject m = moves[0].toObject();
    m.insert(QStringLiteral("best"), QString());
    moves[0] = m;
    r.insert(QStringLiteral("moves"), moves);
    ui->open_for(r);
    ui->show_best();
    EXPECT_FALSE(ui->best_shown);
    EXPECT_TRUE(ui->board()->interactive);
}

TEST_F(TrainingTest, TheBoardFitsPhoneScreensAndFollowsResizes)
{
    struct Case {
        int w, h, side;
    };
    // Side margins of 24 and the scroll bar's 12 leave the width less 60 for the page.
    for (const Case c : {Case{1280, 900, 540}, Case{1920, 1080, 560}, Case{360, 740, 300}, Case{740, 360, 240},
                         Case{280, 600, 220}}) {
        // The width decides the two narrow cases: 360 - 60 = 300 and 280 - 60 = 220. In the others
        // it does not: 740x360 would leave 680 across, yet the side is 240.
        EXPECT_EQ(TrainingUi::board_side(QSize(c.w, c.h)), c.side) << c.w << "x" << c.h;
    }
    ui->open_for(report_with({"blunder"}));
    EXPECT_EQ(ui->board()->width(), 540);
    host.resize(360, 740);
    test::settle();
    ASSERT_EQ(ui->size(), QSize(360, 740));
    EXPECT_EQ(ui->board()->width(), 300);
    EXPECT_EQ(ui->board()->height(), 300);
    const QRect on_screen(ui->board()->mapTo(ui, QPoint(0, 0)), ui->board()->size());
    EXPECT_TRUE(ui->rect().contains(on_screen)) << "the whole board shows on the phone";
    // The help buttons stack so each keeps room for its caption, and the header title is cut.
    const auto top_of = [&](const char* name) {
        auto* b = ui->findChild<monetization::Cta*>(QString::fromLatin1(name));
        return b ? b->mapTo(ui, QPoint(0, 0)).y() : -1;
    };
    EXPECT_LT(top_of("HintButton"), top_of("ShowButton"));
    EXPECT_LT(top_of("ShowButton"), top_of("SkipButton"));
    auto* show = ui->findChild<monetization::Cta*>(QStringLiteral("ShowButton"));
    EXPECT_EQ(show->text_size(), 16) << "MOSTRAR LANCE keeps its full size";
    // This pointer is read again after the window grows, so a resize has to keep the label and
    // restore its full text, not just cut what it shows.
    auto* title = ui->findChild<QLabel*>(QStringLiteral("TrainingTitle"));
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    host.resize(1280, 900);
    test::settle();
    EXPECT_EQ(top_of("HintButton"), top_of("ShowButton"));
    EXPECT_EQ(title->text(), QStringLiteral("TREINE MEUS ERROS"));
    test_render::grab(&host, QStringLiteral("training_phone"));
}

TEST_F(TrainingTest, AGoodTryBurstsGreenSparklesOverTheBoard)
{
    ui->open_for(report_with({"blunder"}));
    test::settle();  // a page's new widgets show on the next turn of the event loop
    auto* sparkles = ui->board()->findChild<monetization::Sparkles*>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FALSE(sparkles->isVisible());
    ui->try_move(best_of(*ui->current()));
    ASSERT_TRUE(sparkles->isVisible());
    // A child's geometry is in its parent's coordinates, so equality with the board's rect means
    // the sparkles cover the whole board.
    EXPECT_EQ(sparkles->geometry(), ui->board()->rect());
    EXPECT_EQ(sparkles->tint, QColor(0x7dff9a));
    ASSERT_FALSE(sparkles->motes.empty());
    // Checked before the clock is stepped, while the motes are still where the burst put them.
    for (const auto& m : sparkles->motes) EXPECT_TRUE(QRectF(ui->board()->rect()).contains(m.pos));
    clock.step(0.1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sparkles->isVisible(); }, WAIT_MS));
}

TEST(TrainingLate, AnAnswerForAnEarlierExerciseIsDropped)
{
    auto script = std::make_shared<test::Script>();
    Engine engine;
    engine.set_transport_factory(test::scripted(script));
    QWidget host;
    host.resize(1280, 900);
    // Declared after the engine and the host, so it is destroyed before both. On the stack this
    // order matters, because a host that went first would delete its child.
    TrainingUi ui(&engine, &host);
    QTemporaryDir dir;
    ui.progress_path = dir.filePath(QStringLiteral("p.cfg"));
    host.show();
    ui.open_for(report_with({"blunder", "blunder"}));
    // A copy, because current() moves on to the second exercise after the skip.
    const AnalysedMove first = *ui.current();
    auto pos = chess::Notation::from_fen(first.fen_before.toStdString());
    // The try is judged on the position after the move, so that position's FEN is the one the
    // script must hang on.
    pos->play(best_of(first));
    script->hang_fen = QString::fromStdString(chess::Notation::fen(*pos));
    ui.try_move(best_of(first));
    // The skip must come after the search has started, or there would be no outstanding answer to
    // arrive late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script->count(QStringLiteral("go")) >= 1; }, WAIT_MS));
    ui.skip();
    engine.cancel();  // the hanging answer comes back now, for the first exercise
    // The expected result is that nothing changes, which gives no condition to wait for; the fixed
    // wait lets a late answer be delivered.
    QTest::qWait(200);
    EXPECT_EQ(ui.index, 1);
    EXPECT_EQ(ui.stars, 0);
    EXPECT_FALSE(ui.awarded);
}

}  // namespace
}  // namespace analysis
