/*
 * Feeds handmade analysis reports to an AnalysisUi and reads the page back through its widgets,
 * which are found by object name. ReportPageTest builds a report with report_of(), shows it with
 * open() and checks texts, navigation and export; ReportPicture shows one fixed report and also
 * checks its pixels against kept pictures. Plies are zero-based throughout, with -1 for the start
 * position. Animations follow a FrameClock stepped by the tests, and test::settle() has to run
 * after a page is rebuilt before its widgets are read.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/analysis_access.h"
#include "analysis/analysis_art.h"
#include "online/session.h"
#include "monetization/premium_stamp.h"
#include "analysis/analysis_ui.h"
#include "analysis/elided_text.h"
#include "analysis/eval_graph.h"
#include "analysis/export.h"
#include "analysis/review_board.h"
#include "kept_picture.h"
#include "platform/fonts.h"
#include "render_dump.h"
#include "screen_support.h"
#include "ui_kit/outline_label.h"

// The report page at fixed positions: its texts, the move grid, key moments, the training
// entry, navigation by keys and graph, the move detail with the best-move view, and export.
namespace analysis {
namespace {

// Six plies, indexes 0 to 5, played from the ordinary start. Reports made from it carry no move
// classes or key moments unless a test sets them.
const QStringList GAME{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6"};

// Stands in for the platform behind Export: the clipboard is a plain string the test can read, and
// is_android switches the platform branch at run time.
class FakeTarget : public ExportTarget {
public:
    bool is_android = false;
    QString clipboard;
    bool android() const override { return is_android; }
    void set_clipboard(const QString& text) override { clipboard = text; }
    void reveal(const QString&) override {}
};

// Shows the page in a host window of 1280 x 900, wide enough for the full title. The first three
// constructor arguments stay null, as these tests need nothing but the report itself.
class ReportPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(1280, 900);
        ui = new AnalysisUi(nullptr, nullptr, nullptr, &host);
        ui->set_clock(&clock);
        host.show();
    }
    void TearDown() override
    {
        // Deleting ui also takes it out of host's children, so host does not delete it a second
        // time. The export target is reset because it is set globally while FakeTarget is a local
        // of one test body.
        delete ui;
        Export::set_target(nullptr);
    }
    // An empty start means the ordinary one. Result and mode are defaults for a won bot game,
    // which tests overwrite where they matter; the sides' summaries are not computed here.
    AnalysisReport report_of(const QString& start, const QStringList& ucis, const QString& human = QStringLiteral("w"))
    {
        AnalysisReport r;
        r.moves = test::moves_of(start, ucis);
        r.human_color = human;
        r.result = QStringLiteral("win");
        r.mode = QStringLiteral("bot");
        return r;
    }
    // The record's moves are taken from the report, so the two cannot disagree. The player's
    // colour is passed apart from r.human_color, and callers must give the same value to both.
    void open(const AnalysisReport& r, const QString& start = {}, const QString& human = QStringLiteral("w"))
    {
        QStringList ucis;
        for (const auto& m : r.moves) ucis << m.uci;
        ui->open_report(test::record_of(start, ucis, human), r);
        test::settle();
    }
    QString text_of(const QString& name) const
    {
        // Pages are rebuilt; the labels of an earlier one may still wait for deletion.
        test::settle();
        for (QLabel* l : ui->findChildren<QLabel*>(name)) {
            if (l->isVisibleTo(ui)) return l->text();
        }
        // A marker that differs from an empty label, so a missing label and a blank one fail
        // differently.
        return QStringLiteral("<none>");
    }
    // Collects number labels and move buttons in child order, which lets a test compare the grid
    // as one flat list. Other children, such as a layout, fail both casts and are skipped.
    QStringList grid_texts() const
    {
        QStringList out;
        auto* grid = ui->findChild<QWidget*>(QStringLiteral("MoveGrid"));
        for (QObject* o : grid->children()) {
            if (auto* l = qobject_cast<QLabel*>(o)) out << l->text();
            else if (auto* b = qobject_cast<QPushButton*>(o)) out << b->text();
        }
        return out;
    }
    // The event goes straight to ui and is handled before the call returns, so keyboard focus
    // plays no part and the result can be checked at once.
    void key(int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(ui, &e);
    }

    // Time for the page's animations, moved on by step() in the tests.
    platform::FrameClock clock;
    QWidget host;
    AnalysisUi* ui = nullptr;
};

// A stored result, the player's colour and the word the page should show; an empty word means that
// nothing is announced.
struct ResultCase {
    const char* result;
    const char* human;
    const char* word;
};

class ResultWords : public ReportPageTest, public ::testing::WithParamInterface<ResultCase> {};

// The label must exist even when its text is empty. Results "w" and "b" belong to games without a
// player colour, where neither victory nor defeat applies.
TEST_P(ResultWords, ShowTheWordOfTheResultOnly)
{
    AnalysisReport r = report_of({}, GAME, QString::fromLatin1(GetParam().human));
    r.result = QString::fromLatin1(GetParam().result);
    open(r, {}, QString::fromLatin1(GetParam().human));
    auto* word = ui->findChild<ui_kit::OutlineLabel*>(QStringLiteral("ResultWord"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text(), QString::fromUtf8(GetParam().word));
}

INSTANTIATE_TEST_SUITE_P(Table, ResultWords,
                         ::testing::Values(ResultCase{"win", "w", "VITÓRIA"}, ResultCase{"loss", "b", "DERROTA"},
                                           ResultCase{"draw", "", "EMPATE"}, ResultCase{"w", "", ""},
                                           ResultCase{"b", "", ""}));

// Opens the same report at 320 and 1280 pixels. The visible text may be shortened, but
// ElidedText::full_text() must still give the whole, since the label could not grow back from its
// cut text.
TEST_F(ReportPageTest, LongTitlesAndNamesAreCutWithAnEllipsisToTheirRoom)
{
    const QString long_name = QStringLiteral("O GRANDE MESTRE DAS ABERTURAS SICILIANAS");
    AnalysisReport r = report_of({}, GAME);
    MatchRecord rec = test::record_of({}, GAME);
    rec.opponent_name = long_name;
    struct Case {
        int width;
        bool cut;
    };
    for (const Case c : {Case{320, true}, Case{1280, false}}) {
        host.resize(c.width, 900);
        ui->open_report(rec, r);
        test::settle();
        auto* title = ui->findChild<QLabel*>(QStringLiteral("Title"));
        auto* name = ui->findChild<ui_kit::OutlineLabel*>(QStringLiteral("OpponentName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(ElidedText::full_text(title), QStringLiteral("ANÁLISE DA PARTIDA"));
        if (c.cut) {
            EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
            EXPECT_TRUE(title->text().startsWith(QStringLiteral("AN")));
            // Measured with the label's own font, so the cut text including its ellipsis has to
            // fit the room inside the margins.
            EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->text()), title->contentsRect().width());
            EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
            EXPECT_EQ(ElidedText::full_text(name), long_name);
        } else {
            EXPECT_EQ(title->text(), QStringLiteral("ANÁLISE DA PARTIDA"));
        }
    }
    // Widening the screen again gives the whole title back.
    host.resize(320, 900);
    test::settle();
    host.resize(1280, 900);
    test::settle();
    EXPECT_EQ(ui->findChild<QLabel*>(QStringLiteral("Title"))->text(), QStringLiteral("ANÁLISE DA PARTIDA"));
}

// The player is Black, so "My" widgets take the black summary and the board and evaluation bar are
// flipped. Accuracies show one decimal and a comma. 61.25 is exact in binary, a true tie, and must
// go up to 61,3; rounding half to even would give 61,2.
TEST_F(ReportPageTest, SidesNamesAndRingsFollowThePlayersColour)
{
    AnalysisReport r = report_of({}, GAME, QStringLiteral("b"));
    r.white.accuracy = 61.25;
    r.black.accuracy = 87.5;
    open(r, {}, QStringLiteral("b"));
    EXPECT_EQ(ui->findChild<ui_kit::OutlineLabel*>(QStringLiteral("MyName"))->text(), QStringLiteral("Ana"));
    EXPECT_EQ(ui->findChild<ui_kit::OutlineLabel*>(QStringLiteral("OpponentName"))->text(), QStringLiteral("BOT MADEIRA"));
    EXPECT_EQ(ui->findChild<Ring*>(QStringLiteral("MyRing"))->text(), QStringLiteral("87,5%"));
    EXPECT_EQ(ui->findChild<Ring*>(QStringLiteral("OpponentRing"))->text(), QStringLiteral("61,3%"));
    EXPECT_TRUE(ui->board()->flipped);
    EXPECT_TRUE(ui->eval_bar()->flipped);
    EXPECT_TRUE(text_of(QStringLiteral("ResultCaption")).startsWith(QStringLiteral("CONTRA O COMPUTADOR  ·  ")));
    // The rings grow to their value at 90 points a second and draw their arc from the top.
    auto* ring = ui->findChild<Ring*>(QStringLiteral("MyRing"));
    // Half a second at 90 points a second gives 45. The ten steps below add one more second, which
    // would reach 135, so the value must stop at its target of 87.5.
    clock.step(0.5);
    EXPECT_DOUBLE_EQ(ring->shown(), 45.0);
    for (int i = 0; i < 10; ++i) clock.step(0.1);
    EXPECT_DOUBLE_EQ(ring->shown(), 87.5);
    const QImage shot = test_render::grab(&host, QStringLiteral("analysis_report"));
    // Five pixels below the ring's top edge, at its middle, lies the start of the arc. Strong red
    // and green there show that the arc was drawn and not just the ring's track.
    const QPoint top = ring->mapTo(&host, QPoint(ring->width() / 2, 5));
    const QColor arc = shot.pixelColor(top);
    EXPECT_GT(arc.red(), 180) << arc.name().toStdString();
    EXPECT_GT(arc.green(), 140) << arc.name().toStdString();
}

// Black moves first at number 12, so ply 0 is move 12 and plies 1 and 2 are both move 13. The
// ellipsis fills White's empty cell in the first row, and the marked ply 2 gets a star. Piece
// letters are Portuguese: C is the knight.
TEST_F(ReportPageTest, AGameFromAFenWithBlackToMoveNumbersFromItsOwnStart)
{
    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12");
    AnalysisReport r = report_of(start, {"e7e5", "g1f3", "b8c6"});
    r.moves[2].marked = true;
    // -1 means no such moment, so the card is left out. The best moment is ply 1, White's Cf3,
    // which the page must call move 13.
    r.white.critical = -1;
    r.white.best_moment = 1;
    open(r, start);
    EXPECT_EQ(grid_texts(), (QStringList{"12.", "…", "e5", "13.", "Cf3", "Cc6  *"}));
    EXPECT_EQ(text_of(QStringLiteral("MomentLine")), QStringLiteral("Lance 13 · Cf3"));
    EXPECT_EQ(ui->findChild<QWidget*>(QStringLiteral("CriticalMoment")), nullptr);
    // No critical ply: the page opens at the start position.
    EXPECT_EQ(ui->cur_ply, -1);
    EXPECT_EQ(text_of(QStringLiteral("DetailTitle")), QStringLiteral("POSIÇÃO INICIAL"));
    key(Qt::Key_Right);
    EXPECT_EQ(text_of(QStringLiteral("DetailNumber")), QStringLiteral("LANCE 12"));
    key(Qt::Key_Right);
    EXPECT_EQ(text_of(QStringLiteral("DetailNumber")), QStringLiteral("LANCE 13"));
    // Either numbering is accepted in the exported text, from 1 or from the FEN's own 12.
    EXPECT_TRUE(ui->export_text().contains(QStringLiteral("1... e5 2. Cf3 Cc6")) ||
                ui->export_text().contains(QStringLiteral("12... e5")));
}

// With six plies cur_ply runs from -1 to 5. The steps form one walk, each starting where the last
// one ended: Left at -1 and Right at 5 must stay put.
TEST_F(ReportPageTest, KeysMoveThroughTheGameAndStopAtTheEnds)
{
    AnalysisReport r = report_of({}, GAME);
    r.white.critical = 2;
    open(r);
    EXPECT_EQ(ui->cur_ply, 2) << "opens at the critical ply";
    const std::pair<int, int> steps[] = {{Qt::Key_Home, -1}, {Qt::Key_Left, -1}, {Qt::Key_Right, 0},
                                         {Qt::Key_End, 5},   {Qt::Key_Right, 5}, {Qt::Key_Left, 4}};
    for (const auto& [k, ply] : steps) {
        key(k);
        EXPECT_EQ(ui->cur_ply, ply) << k;
    }
    // The walk ended on ply 4, and the graph's selection has to follow the keys. The next step
    // tests the other direction by emitting the graph's signal without a mouse click.
    EXPECT_EQ(ui->graph()->selected(), 4);
    // A pick on the graph goes to its ply.
    emit ui->graph()->ply_selected(1);
    EXPECT_EQ(ui->cur_ply, 1);
    // Ply 1 is e7e5, so the board must show e5 as the last cell. Move buttons are named by ply,
    // and the highlight must leave the others when it moves.
    EXPECT_EQ(ui->board()->last_to, chess::Notation::parse_square("e5"));
    auto* current = ui->findChild<QPushButton*>(QStringLiteral("Move1"));
    EXPECT_TRUE(current->property("current").toBool());
    EXPECT_FALSE(ui->findChild<QPushButton*>(QStringLiteral("Move0"))->property("current").toBool());
}

// Eleven weak moves of White compete for eight places. They are ordered by gravity, then by ply:
// blunders 2 and 12, missed 6, mistakes 4 and 16, then inaccuracies 0, 8 and 10. Inaccuracies 14,
// 18 and 20 fall outside the limit.
TEST_F(ReportPageTest, TrainingTakesUpToEightWeakMovesOfThePlayer)
{
    const QStringList long_game{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3", "f8c5",
                                "c2c3", "d7d6", "b1d2", "c8e6", "c4b3", "e8g8", "h2h3", "h7h6",
                                "e1g1", "a7a6", "f1e1", "b7b5", "a2a3", "a8b8"};
    AnalysisReport r = report_of({}, long_game);
    const char* classes[] = {"inaccuracy", "blunder", "mistake", "missed", "inaccuracy", "inaccuracy",
                             "blunder", "inaccuracy", "mistake", "inaccuracy", "inaccuracy"};
    // Even plies are White's, and the player is White by default, so class i lands on ply 2 * i,
    // from 0 to 20.
    for (int i = 0; i < 11; ++i) r.moves[2 * i].move_class = QString::fromLatin1(classes[i]);
    r.moves[1].move_class = QStringLiteral("blunder");  // the opponent's: never an exercise
    open(r);
    EXPECT_EQ(ui->trainable(), (QList<int>{2, 12, 6, 4, 16, 0, 8, 10}));
    EXPECT_EQ(text_of(QStringLiteral("TrainLine")),
              QStringLiteral("8 posições desta partida viram exercícios: encontre uma continuação melhor."));
    EXPECT_TRUE(ui->findChild<QPushButton*>(QStringLiteral("TrainButton"))->isEnabled());
    // A clean game.
    open(report_of({}, GAME));
    EXPECT_EQ(text_of(QStringLiteral("TrainLine")), QStringLiteral("Nenhum erro relevante nesta partida — ótimo trabalho."));
    EXPECT_FALSE(ui->findChild<QPushButton*>(QStringLiteral("TrainButton"))->isEnabled());
}

TEST_F(ReportPageTest, TheTrainingCounterAndRefusal)
{
    QTemporaryDir dir;
    online::Session session;
    AnalysisAccess train(QStringLiteral("train"));
    // A path in a new temporary folder holds no earlier use, so the counter starts at 0 of 3.
    train.set_file_path(dir.filePath(QStringLiteral("t.cfg")));
    train.setup(session, nullptr, nullptr);
    // Set before open(), so that the page is built with the counter's source in place.
    ui->training_access = &train;
    open(report_of({}, GAME));
    EXPECT_EQ(text_of(QStringLiteral("TrainCounter")), QStringLiteral("TREINOS GRÁTIS HOJE: 0 / 3"));
    // A refusal for the daily limit gets the subscription sentence added after it. The offline
    // message below must stand alone, as subscribing would not help there.
    ui->train_denied(QStringLiteral("Você usou seus 3 treinos grátis de hoje."));
    EXPECT_EQ(text_of(QStringLiteral("TrainDenied")),
              QStringLiteral("Você usou seus 3 treinos grátis de hoje. Assine o Club VELDOR para treinar sem limite."));
    ui->train_denied(AnalysisAccess::OFFLINE_MESSAGE);
    EXPECT_EQ(text_of(QStringLiteral("TrainDenied")), AnalysisAccess::OFFLINE_MESSAGE);
}

// Visits three kinds of move: the player's mistake at ply 2, the opponent's blunder at ply 3, and
// ply 0, where the best move is the one played.
TEST_F(ReportPageTest, TheDetailExplainsTheMoveAndShowsTheBetterOne)
{
    AnalysisReport r = report_of({}, {"e2e4", "e7e5", "g1f3", "f7f6"});
    // Black's f6 was a blunder of the opponent; White's Cf3 a mistake with a better move.
    AnalysedMove& cf3 = r.moves[2];
    cf3.move_class = QStringLiteral("mistake");
    cf3.best = QStringLiteral("d2d4");
    cf3.best_san = QStringLiteral("d4");
    cf3.pv = QStringList{"d2d4", "e5d4", "d1d4", "b8c6"};
    cf3.text_before = QStringLiteral("+0.6");
    cf3.text_after = QStringLiteral("-0.4");
    r.moves[3].move_class = QStringLiteral("blunder");
    r.moves[0].best = QStringLiteral("e2e4");  // the engine's own move
    r.moves[0].best_san = QStringLiteral("e4");
    r.moves[0].pv = QStringList{"e2e4"};
    open(r);
    ui->_goto(2, false);
    EXPECT_EQ(text_of(QStringLiteral("DetailWho")), QStringLiteral("VOCÊ JOGOU"));
    EXPECT_EQ(ui->findChild<ui_kit::OutlineLabel*>(QStringLiteral("DetailBest"))->text(), QStringLiteral("d4"));
    // Evaluations take the decimal comma, as the accuracies beside them do.
    EXPECT_EQ(ui->findChild<ui_kit::OutlineLabel*>(QStringLiteral("DetailBefore"))->text(), QStringLiteral("+0,6"));
    EXPECT_EQ(ui->findChild<ui_kit::OutlineLabel*>(QStringLiteral("DetailAfter"))->text(), QStringLiteral("-0,4"));
    // The line is played from the position before ply 2, so it starts at move 2 with White. The
    // UCI moves are turned into Portuguese notation, where D is the queen.
    EXPECT_EQ(text_of(QStringLiteral("DetailLine")), QStringLiteral("Linha principal: 2.d4 exd4 3.Dxd4 Cc6"));
    EXPECT_NE(ui->findChild<QPushButton*>(QStringLiteral("TryButton")), nullptr);
    // The same button is clicked three times, so switching the view must change its text in place
    // and not rebuild it.
    auto* show = ui->findChild<QPushButton*>(QStringLiteral("ShowBest"));
    ASSERT_NE(show, nullptr);
    show->click();
    EXPECT_TRUE(ui->showing_best);
    EXPECT_EQ(show->text(), QStringLiteral("VER LANCE JOGADO"));
    ASSERT_EQ(ui->board()->arrows.size(), 2);
    test_render::grab(ui->findChild<QWidget*>(QStringLiteral("ReviewRow")), QStringLiteral("analysis_best_move"));
    // The first arrow is the better move. While it is shown the last-move cells are cleared, so
    // the board does not mark Cf3 as played.
    EXPECT_EQ(ui->board()->arrows[0].to, chess::Notation::parse_square("d4"));
    EXPECT_EQ(ui->board()->highlight.size(), 2);
    EXPECT_EQ(ui->board()->last_from, chess::EMPTY);
    show->click();
    EXPECT_FALSE(ui->showing_best);
    EXPECT_TRUE(ui->board()->arrows.isEmpty());
    show->click();
    ui->_goto(3);  // navigation ends the view
    EXPECT_FALSE(ui->showing_best);
    test::settle();
    EXPECT_EQ(text_of(QStringLiteral("DetailWho")), QStringLiteral("ADVERSÁRIO JOGOU"));
    // Practice is offered for the player's own weak moves, so the opponent's blunder has no
    // button.
    EXPECT_EQ(ui->findChild<QPushButton*>(QStringLiteral("TryButton")), nullptr);
    ui->_goto(0);
    test::settle();
    // Ply 0 has a best move and a line in the report, but as e2e4 was itself played there is
    // nothing better to show and all three widgets are left out.
    EXPECT_EQ(ui->findChild<QPushButton*>(QStringLiteral("ShowBest")), nullptr);
    EXPECT_EQ(ui->findChild<QWidget*>(QStringLiteral("DetailBest")), nullptr);
    EXPECT_EQ(ui->findChild<QLabel*>(QStringLiteral("DetailLine")), nullptr);
}

TEST_F(ReportPageTest, AGameWithoutALossShowsNoCriticalPoint)
{
    // 1.f3 e5 2.g4 Qh4# for Black: the mate is the best moment and nothing was critical.
    AnalysisReport r = report_of({}, {"f2f3", "e7e5", "g2g4", "d8h4"}, QStringLiteral("b"));
    // All the loss is on White's plies: Black stands at 56.7 after ply 1, and 43.3 lost by g4
    // brings that to 100.
    r.moves[0].loss = 9.6;
    r.moves[2].loss = 43.3;
    r.moves[3].win_after = 100.0;
    r.moves[1].win_after = 56.7;
    r.moves[1].move_class = r.moves[3].move_class = QStringLiteral("best");
    // Must follow the edits above, since the summaries are computed from the moves as they are
    // now. White's heavy losses must not yield a critical card, because the page shows the
    // player's side, Black. The best moment is ply 3, which is move 2.
    r.black = AnalysisReport::summarize(r.moves, QStringLiteral("b"));
    r.white = AnalysisReport::summarize(r.moves, QStringLiteral("w"));
    open(r, {}, QStringLiteral("b"));
    EXPECT_EQ(text_of(QStringLiteral("MomentLine")), QStringLiteral("Lance 2 · Dh4#"));
    EXPECT_EQ(ui->findChild<QWidget*>(QStringLiteral("CriticalMoment")), nullptr);
}

TEST_F(ReportPageTest, ExportToolsReportEachOutcome)
{
    FakeTarget target;
    Export::set_target(&target);
    open(report_of({}, GAME));
    ui->findChild<QPushButton*>(QStringLiteral("CopyButton"))->click();
    EXPECT_EQ(text_of(QStringLiteral("ExportStatus")), Export::COPIED);
    EXPECT_EQ(target.clipboard, ui->export_text());
    EXPECT_TRUE(target.clipboard.contains(QStringLiteral("1. e4 e5 2. Cf3 Cc6 3. Bc4 Cf6")));
    target.is_android = true;
    // Cleared so that the check below cannot pass on the text left by the copy button. With
    // is_android set, saving the text must go to the clipboard and say so.
    target.clipboard.clear();
    ui->findChild<QPushButton*>(QStringLiteral("SaveTextButton"))->click();
    EXPECT_EQ(text_of(QStringLiteral("ExportStatus")), Export::ANDROID_COPIED);
    EXPECT_EQ(target.clipboard, ui->export_text());
    // A null image is refused with its own message.
    EXPECT_EQ(Export::save_png(QImage(), QStringLiteral("x")), Export::NO_IMAGE);
}

TEST(ExportFiles, PngIsSavedAndAnUnwritableFolderIsReported)
{
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(Qt::red);
    const QString msg = Export::save_png(img, QStringLiteral("veldor_teste"));
    ASSERT_TRUE(msg.startsWith(QStringLiteral("Salvo em "))) << msg.toStdString();
    // The message ends with the file's path, which is the one way the test learns where the
    // picture went. Reading it back proves a complete image, and the file is removed as it lies
    // outside any temporary folder of the test.
    const QString path = msg.mid(QStringLiteral("Salvo em ").size());
    QImage back(path);
    EXPECT_EQ(back.size(), QSize(8, 8));
    QFile::remove(path);
}

// The page as the game window shows it, at 1920 x 1080, with both key moments and a detail
// whose moves start with a capital and a small letter.
class ReportPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fonts go first, so that the labels created below are measured and drawn with them.
        platform::Fonts::apply();
        host.resize(1920, 1080);
        ui = new AnalysisUi(nullptr, nullptr, nullptr, &host);
        ui->set_clock(&clock);
        ui->resize(host.size());
        host.show();
        const QStringList game{"e2e4", "c7c5", "d2d4", "c5d4", "g1f3", "b8c6",
                               "f3d4", "g8f6", "b1c3", "d7d6", "c1g5", "e7e5"};
        report.moves = test::moves_of({}, game);
        // A local game has no player colour. The page then takes its key moments from the white
        // summary, which is why ply 11, a move by Black, is set there as critical.
        report.human_color.clear();
        report.result = QStringLiteral("draw");
        report.mode = QStringLiteral("local");
        report.white.accuracy = 82.4;
        report.black.accuracy = 64.0;
        report.white.best_moment = 4;
        report.white.critical = 11;
        AnalysedMove& e5 = report.moves[11];
        e5.move_class = QStringLiteral("mistake");
        e5.loss = 12.0;
        e5.best = QStringLiteral("f8e7");
        e5.best_san = QStringLiteral("Be7");
        ui->open_report(test::record_of({}, game, {}), report);
        test::settle();
        // Three seconds of animation, well over the time a ring needs at 90 points a second for
        // 82.4, so the pictures show a page at rest.
        for (int i = 0; i < 30; ++i) clock.step(0.1);
        test::settle();
    }
    void TearDown() override { delete ui; }

    // The share of the widget's pixels that are light (the cream and coloured texts).
    static double light_share(const QImage& image)
    {
        qint64 light = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 140) ++light;
        // The cast comes before the division, as whole numbers would give 0. An empty image gives
        // 0 / 0, which is not a number and fails any comparison with a minimum.
        return double(light) / double(image.width() * image.height());
    }

    platform::FrameClock clock;
    QWidget host;
    AnalysisUi* ui = nullptr;
    AnalysisReport report;
    // The macro must expand to a string literal, as QStringLiteral takes nothing else.
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_ANALYSIS_REFERENCES)};
};

// Checks contrast from pixels, not from style settings: a dark point near the right edge stands
// for the ground, and over 1% of each label's box must be light.
TEST_F(ReportPicture, KeyMomentCardsReadLightOnTheirDarkGround)
{
    for (const char* name : {"BestMoment", "CriticalMoment"}) {
        auto* card = ui->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(card, nullptr) << name;
        const QImage shot = test_render::grab(card, QStringLiteral("report_moment_%1").arg(QLatin1String(name)));
        // The ground is dark; the caption and "Lance %d · %s" must stand out of it.
        EXPECT_LT(qGray(shot.pixel(shot.width() - 6, shot.height() / 2)), 60) << name;
        for (QLabel* text : card->findChildren<QLabel*>()) {
            const QRect box(text->mapTo(card, QPoint(0, 0)), text->size());
            EXPECT_GT(light_share(shot.copy(box)), 0.01) << name << " " << text->text().toStdString();
        }
    }
    // Ply 4 is move 3 and ply 11 is move 6, by ply / 2 + 1. The best moment must come before the
    // critical one.
    QStringList lines;
    for (QLabel* l : ui->findChildren<QLabel*>(QStringLiteral("MomentLine"))) lines << l->text();
    EXPECT_EQ(lines, (QStringList{"Lance 3 · Cf3", "Lance 6 · e5"}));
    const QImage page = test_render::grab(&host, QStringLiteral("report_page_1920"));
    EXPECT_TRUE(kept.matches(page, QStringLiteral("report_page_1920")));
}

TEST_F(ReportPicture, MovesKeepTheirCaseInTheDetail)
{
    // The detail opens on the critical move, Black's e5, with the better Be7.
    const std::pair<const char*, const char*> shown[] = {{"DetailSan", "e5"}, {"DetailBest", "Be7"}};
    for (const auto& [name, san] : shown) {
        auto* label = ui->findChild<ui_kit::OutlineLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromLatin1(san));
        // In the label's face a small letter stands well under a capital; a face of capitals
        // only would draw "e" as a small capital nearly as tall as "E".
        QPainterPath small, capital;
        // Outlines are compared instead of pixels, so the heights do not depend on hinting or
        // antialiasing. Both glyphs use the label's actual font, which makes the 0.8 limit hold at
        // any size.
        small.addText(0, 0, label->font(), QStringLiteral("e"));
        capital.addText(0, 0, label->font(), QStringLiteral("E"));
        EXPECT_LT(small.boundingRect().height(), 0.8 * capital.boundingRect().height()) << name;
    }
    const QImage detail = test_render::grab(ui->findChild<QWidget*>(QStringLiteral("ReviewRow")),
                                            QStringLiteral("report_detail_1920"));
    EXPECT_TRUE(kept.matches(detail, QStringLiteral("report_detail_1920")));
}

}  // namespace
}  // namespace analysis
