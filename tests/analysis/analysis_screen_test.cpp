/*
 * Drives the analysis screen through its pages (asking, progress, report, quota, empty) with
 * scripted engines in place of real ones. The fixture places a quota file in a temporary folder
 * and a screen inside a host widget; tests call open_for and then check page names, labels and
 * signals. Results of the analyser are waited for, while the local quota's answer is expected as
 * soon as open_for returns. The script object is shared with the engine factories, so a hang_fen
 * set inside a test still takes effect.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDateTime>
#include <QTest>
#include <memory>

#include "account/account_service.h"
#include "online/session.h"
#include "analysis/analysis_access.h"
#include "chess/notation.h"
#include "monetization/premium_stamp.h"
#include "analysis/analysis_ui.h"
#include "analysis/analyzer.h"
#include "analysis/engine.h"
#include "analysis/engine_pool.h"
#include "platform/ini_settings.h"
#include "scripted_engine.h"
#include "render_dump.h"
#include "screen_support.h"

// The analysis screen's page graph: asking the quota, the refusal, the analysis in progress
// and the report, and each way it can fail on the way.
namespace analysis {
namespace {

// An upper limit only: qWaitFor returns as soon as its condition holds.
constexpr int WAIT_MS = 60000;

const QStringList GAME{"e2e4", "e7e5", "g1f3", "b8c6"};

class AnalysisScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The path points into the temporary folder before setup runs. With no account given, the
        // daily count lives in this file, which use_up_quota() relies on.
        access.set_file_path(dir.filePath(QStringLiteral("dev_analysis_quota.cfg")));
        access.setup(session, nullptr, nullptr);
        engine.set_transport_factory(test::scripted(script));
        // The lambda reads the member at the time of the call, so a test can set blocked after
        // SetUp.
        engine.setup([this] { return blocked; });
        host.resize(1280, 900);
        ui = new AnalysisUi(&engine, &access, nullptr, &host);
        ui->pool()->set_transport_factory(test::scripted(script));
        ui->pool()->set_size(1);
        ui->set_clock(&clock);
        host.show();
    }
    // ui goes while the engine, quota, clock and host it was given are still alive. If SetUp
    // stopped at the folder check, ui is still null and the delete does nothing.
    void TearDown() override { delete ui; }

    QString text_of(const char* name) const
    {
        auto* l = ui->findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Must run before open_for. The day is written in UTC so that the count belongs to today; a
    // used of 3 reaches the limit of 3.
    void use_up_quota(int used)
    {
        platform::IniSettings file(access.file_path());
        file.set_value(QStringLiteral("dev"), QStringLiteral("day"),
                       QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd")));
        file.set_value(QStringLiteral("dev"), QStringLiteral("used"), used);
    }

    QTemporaryDir dir;
    online::Session session;
    AnalysisAccess access;
    std::shared_ptr<test::Script> script = std::make_shared<test::Script>();
    bool blocked = false;
    Engine engine;
    platform::FrameClock clock;
    QWidget host;
    AnalysisUi* ui = nullptr;
};

TEST_F(AnalysisScreenTest, AGrantRunsTheAnalysisAndShowsTheReport)
{
    QSignalSpy finished(ui, &AnalysisUi::analysis_finished);
    QList<QPair<QString, QString>> seen;  // counter and percent as each move came
    // Reads the labels at the moment of the signal, so the screen must already have updated them.
    // With four plies the first reading is 25% and the last 100%.
    QObject::connect(ui->analyzer(), &Analyzer::progress, ui, [&] {
        seen << qMakePair(text_of("ProgressCounter"), text_of("ProgressPercent"));
    });
    ui->open_for(test::record_of({}, GAME));
    EXPECT_TRUE(ui->isVisible());
    // No wait is needed: the local quota answers during open_for, and the tag already counts this
    // analysis as 1 of 3.
    EXPECT_EQ(ui->page(), QStringLiteral("progress"));
    EXPECT_EQ(ui->quota_tag_label()->text, QStringLiteral("ANÁLISES GRATUITAS  1 / 3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui->page() == u"report"; }, WAIT_MS));
    ASSERT_EQ(finished.size(), 1);
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.last().first, QStringLiteral("LANCE 4 DE 4"));
    EXPECT_EQ(seen.last().second, QStringLiteral("100%"));
    EXPECT_EQ(seen.first().second, QStringLiteral("25%"));
    EXPECT_EQ(ui->report.moves.size(), 4);
    EXPECT_NE(ui->findChild<QWidget*>(QStringLiteral("SummaryPanel")), nullptr);
}

TEST_F(AnalysisScreenTest, TheFeedCountsMovesFromTheRecordsStart)
{
    // Black to move at move 12: "12… e5", then "13. Cf3".
    const QString start = QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 12");
    const QStringList moves{"e7e5", "g1f3", "b8c6"};
    MatchRecord rec = test::record_of(start, moves);
    // The last position never answers, so the page stays on progress.
    auto pos = rec.position_after(3);
    script->hang_fen = QString::fromStdString(chess::Notation::fen(*pos));
    ui->open_for(rec);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return ui->findChildren<QLabel*>(QStringLiteral("FeedLine")).size() >= 2;
    }, WAIT_MS));
    QStringList lines;
    for (QLabel* l : ui->findChildren<QLabel*>(QStringLiteral("FeedLine"))) lines << l->text();
    // Numbering starts from the 12 in the FEN: Black's ply carries the ellipsis and White's next
    // one is 13. Piece letters are Portuguese, with C for the knight.
    EXPECT_EQ(lines.value(0), QStringLiteral("12… e5"));
    EXPECT_EQ(lines.value(1), QStringLiteral("13. Cf3"));
    test_render::grab(&host, QStringLiteral("analysis_progress"));
    // Escape closes the screen and stops the engines: no report comes.
    QSignalSpy finished(ui, &AnalysisUi::analysis_finished);
    QSignalSpy closed(ui, &AnalysisUi::closed);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once, so the hidden state can be checked straight after it. The
    // analyser may stop later, hence the wait on running().
    QCoreApplication::sendEvent(ui, &esc);
    EXPECT_FALSE(ui->isVisible());
    EXPECT_EQ(closed.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui->analyzer()->running(); }, WAIT_MS));
    EXPECT_EQ(finished.size(), 0);
}

TEST_F(AnalysisScreenTest, TheDailyLimitShowsTheQuotaPage)
{
    use_up_quota(3);
    int club = 0;
    ui->open_club = [&] { ++club; };
    ui->open_for(test::record_of({}, GAME));
    ASSERT_EQ(ui->page(), QStringLiteral("quota"));
    QStringList lines;
    for (QLabel* l : ui->findChildren<QLabel*>(QStringLiteral("QuotaLine"))) lines << l->text();
    EXPECT_EQ(lines, (QStringList{"VOCÊ USOU SUAS", "3 ANÁLISES GRATUITAS DE HOJE"}));
    EXPECT_EQ(text_of("QuotaCounter"), QStringLiteral("ANÁLISES GRATUITAS  3 / 3"));
    test_render::grab(&host, QStringLiteral("analysis_quota"));
    EXPECT_FALSE(ui->analyzer()->running());
    ui->findChild<QPushButton*>(QStringLiteral("ClubButton"))->click();
    EXPECT_FALSE(ui->isVisible());
    EXPECT_EQ(club, 1);
}

// An account whose server link can be dropped while a quota request waits.
class LinkedAccount : public account::AccountService {
public:
    // Sets the account's state before emitting changed and delivering the quota, so listeners find
    // a ready server. One of three analyses is used, so the limit itself gives no reason to
    // refuse.
    void go_online()
    {
        _user_id = QStringLiteral("u1");
        _profile = QJsonObject{{"nickname", "Ana"}};
        _server_ready = true;
        _socket_open = true;
        emit changed();
        session().deliver({{"type", "analysis_state"}, {"used", 1}, {"limit", 3}});
    }
    // The flags fall before the loss is announced, so a listener that calls has_profile() from the
    // signal gets false.
    void drop_link()
    {
        _server_ready = false;
        _socket_open = false;
        session().announce_link_lost();
        emit changed();
    }
    bool has_profile() const override { return !_profile.isEmpty() && _server_ready; }
    // Reports success but sends nothing, so the quota request stays unanswered and the screen
    // remains on asking.
    bool send_server(const QJsonObject&) override { return true; }
};

TEST_F(AnalysisScreenTest, ALostConnectionWhileAskingShowsTheQuotaPageWithoutItsMessage)
{
    LinkedAccount account;
    AnalysisAccess linked;
    linked.set_file_path(dir.filePath(QStringLiteral("linked_quota.cfg")));
    linked.setup(account.session(), &account, nullptr);
    account.go_online();
    auto* screen = new AnalysisUi(&engine, &linked, nullptr, &host);
    screen->set_clock(&clock);
    screen->open_for(test::record_of({}, GAME));
    EXPECT_EQ(screen->page(), QStringLiteral("asking"));
    EXPECT_NE(screen->findChild<QLabel*>(QStringLiteral("AskingText")), nullptr);
    account.drop_link();
    ASSERT_EQ(screen->page(), QStringLiteral("quota"));
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("QuotaPanel")), nullptr);
    for (QLabel* l : screen->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("Sem conexão"))) << l->objectName().toStdString();
    EXPECT_FALSE(screen->analyzer()->running());
    // A late grant after the refusal starts nothing: the first answer holds.
    emit linked.granted(false);
    EXPECT_EQ(screen->page(), QStringLiteral("quota"));
    EXPECT_FALSE(screen->analyzer()->running());
    // The screen uses linked but has host as its parent, which lives longer. Deleting it here ends
    // it before linked goes out of scope.
    delete screen;
}

TEST_F(AnalysisScreenTest, AFairPlayBlockShowsAMessageAndAWayBack)
{
    blocked = true;
    ui->open_for(test::record_of({}, GAME));
    // A block is not a refused quota: the screen ends on the empty page, which may come after
    // open_for has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui->page() == u"empty"; }, WAIT_MS));
    EXPECT_EQ(text_of("EmptyResultText"), QString::fromUtf8(AnalysisUi::EMPTY_RESULT_TEXT));
    auto* back = ui->findChild<QPushButton*>(QStringLiteral("BackButton"));
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_FALSE(ui->isVisible());
}

TEST_F(AnalysisScreenTest, WithoutAnEngineTheBuiltInSearchAnalysesAndIsNamed)
{
    // A factory that returns null stands for having no engine to start; the analysis then falls
    // back to the built-in search and still reaches the report.
    ui->pool()->set_transport_factory([](int) { return std::unique_ptr<EngineTransport>(); });
    QStringList engine_lines;
    QObject::connect(ui->analyzer(), &Analyzer::progress, ui, [&] { engine_lines << text_of("EngineLine"); });
    ui->open_for(test::record_of({}, {"e2e4", "e7e5"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui->page() == u"report"; }, WAIT_MS));
    ASSERT_FALSE(engine_lines.isEmpty());
    // Depth 7 is the value engine_profile gives for builtin.
    EXPECT_EQ(engine_lines.first(), QStringLiteral("Motor VELDOR (interno) · profundidade 7"));
}

TEST_F(AnalysisScreenTest, NarrowScreensMoveTheTagAndStackTheBoard)
{
    // Hanging on the position after the first ply holds the progress page while its layout is
    // measured.
    script->hang_fen = QString::fromStdString(chess::Notation::fen(*test::record_of({}, GAME).position_after(1)));
    host.resize(700, 900);
    ui->open_for(test::record_of({}, GAME));
    test::settle();
    EXPECT_TRUE(ui->narrow());
    // Font sizes shrink on a narrow screen, here to three quarters: 20 becomes 15.
    EXPECT_EQ(ui->fs(20), 15);
    auto* tag = ui->quota_tag_label();
    auto* title = ui->findChild<QLabel*>(QStringLiteral("Title"));
    EXPECT_NE(tag->parentWidget(), title->parentWidget()) << "the tag has a row of its own";
    auto* board = ui->board();
    auto* percent = ui->findChild<QLabel*>(QStringLiteral("ProgressPercent"));
    ASSERT_NE(board, nullptr);
    ASSERT_NE(percent, nullptr);
    // Both points are mapped to the screen's coordinates, since the widgets may have different
    // parents. With the + 1 the board's lower edge may touch the top of the percent label but not
    // pass it.
    EXPECT_LT(board->mapTo(ui, QPoint(0, board->height())).y(), percent->mapTo(ui, QPoint(0, 0)).y() + 1);
    ui->close();
}

}  // namespace
}  // namespace analysis
