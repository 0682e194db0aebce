// The end of an online match through the whole program against a real stand-in: what the
// record, the history and the analysis keep of the game, the one end screen, the way back
// out of the analysis, and a ranked result the server failed to store.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "stage/analysis_entry.h"
#include "analysis/analysis_ui.h"
#include "analysis/training_ui.h"
#include "analysis/match_history.h"
#include "analysis/match_recorder.h"
#include "hub/main_hub.h"
#include "online_match_fixture.h"
#include "render_dump.h"
#include "ranked/ranked_controller.h"
#include "ranked/online_art_panel.h"
#include "ranked/online_texts.h"
#include "ranked/ranked_ui.h"
#include "stage/game_result_overlay.h"
#include "stage/match_end.h"
#include "ui_kit/desk_art_modal.h"

namespace stage::testing {
namespace {

class OnlineEndE2E : public OnlineMatchTest {
protected:
    // A guest's casual game against the computer, from the home's online entry to mate.
    void casual_to_mate()
    {
        start_casual();
        ranked::RankedUi* ui = client->casual_ui;
        ranked::RankedController* c = client->casual;
        line = mate_line(c);
        for (const char* uci : line) ASSERT_TRUE(play(c, uci)) << uci;
        ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
        ASSERT_EQ(c->last_result.value(QStringLiteral("reason")).toString(), "mate");
    }
    // From the home's online entry into a guest's casual game against the computer.
    void start_casual()
    {
        ranked::RankedUi* ui = client->casual_ui;
        ranked::RankedController* c = client->casual;
        close_sign_in();
        click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction1")));
        ASSERT_TRUE(frames_until([&] {
            QPushButton* q = ui->button(QStringLiteral("Queue_casual_5min"));
            return q && q->isEnabled() && ui->art_panel()->hit("queue_1")->isEnabled();
        }));
        click(ui->art_panel()->hit("queue_1"));
        ASSERT_TRUE(frames_until([&] { return c->in_match() && c->status == QLatin1String("playing"); }));
        ASSERT_TRUE(frames_until([&] { return ui->screen.isEmpty(); }));
    }
    // Our moves and the computer's, as the server accepted them.
    QStringList expected_moves() const
    {
        const bool white = line.size() == 3;
        return white ? QStringList{"e2e4", "f7f6", "d2d4", "g7g5", "d1h5"}
                     : QStringList{"f2f3", "e7e5", "g2g4", "d8h4"};
    }
    std::vector<const char*> line;
};

TEST_F(OnlineEndE2E, TheMatingMoveIsInTheRecordTheHistoryAndTheAnalysis)
{
    casual_to_mate();
    const auto record = client->recorder->current();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->finished);
    EXPECT_EQ(record->moves, expected_moves());
    EXPECT_EQ(record->start_fen.toStdString(), "");
    ASSERT_EQ(client->match_history->entries().size(), 1);
    const QJsonObject entry = client->match_history->entries().first().toObject();
    EXPECT_EQ(entry.value(QStringLiteral("plies")).toInt(), expected_moves().size());
    EXPECT_EQ(analysis::MatchHistory::record_of(entry)->moves, expected_moves());

    // The result card is the one end screen: the stage's outcome moment never comes over it.
    frames_until([] { return false; }, 600);
    EXPECT_FALSE(stage->match_end()->result_overlay()->is_showing());
    EXPECT_FALSE(stage->match_end()->result_overlay()->isVisible());

    // ANALISAR PARTIDA on the result card goes through every move, the mate included.
    QPushButton* analyse = client->casual_ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskAnalyze"));
    ASSERT_TRUE(analyse);
    ASSERT_TRUE(analyse->isEnabled());
    click(analyse);
    analysis::AnalysisUi* a = stage->analysis_entry().analysis_ui();
    ASSERT_TRUE(a && a->isVisible());
    ASSERT_TRUE(frames_until([&] { return a->page() == u"report"; }, 120000)) << a->page().toStdString();
    EXPECT_EQ(a->record.moves, expected_moves());
    EXPECT_EQ(int(a->report.moves.size()), expected_moves().size());
}

// Out of the training and the analysis the player is back on the result card the analysis
// was opened from, and goes on from there.
TEST_F(OnlineEndE2E, ClosingTheAnalysisReturnsToTheResultCard)
{
    // A bishop given away, then the game given up: a mistake to train.
    start_casual();
    ranked::RankedUi* ui = client->casual_ui;
    ranked::RankedController* c = client->casual;
    const bool white = c->human_color == 'w';
    for (const char* uci : white ? std::vector<const char*>{"e2e4", "f1a6"} : std::vector<const char*>{"e7e5", "f8a3"})
        ASSERT_TRUE(play(c, uci)) << uci;
    ASSERT_TRUE(frames_until([&] { return c->can_interact() && ui->resign_button->isVisible(); }));
    click(ui->resign_button);
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskResign")));
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskAnalyze")));
    analysis::AnalysisUi* a = stage->analysis_entry().analysis_ui();
    ASSERT_TRUE(a && a->isVisible());
    ASSERT_TRUE(frames_until([&] { return a->page() == u"report"; }, 120000)) << a->page().toStdString();
    auto* train = a->findChild<QPushButton*>(QStringLiteral("TrainButton"));
    ASSERT_TRUE(train && train->isEnabled());
    {
        // The player scrolls down to it.
        auto* scroll = a->findChild<QScrollArea*>(QStringLiteral("AnalysisScroll"));
        frames_until([] { return false; }, 300);
        scroll->ensureWidgetVisible(train);
        frames_until([] { return false; }, 300);
        click(train);
        const auto training = [&] { return stage->analysis_entry().training_ui(); };
        ASSERT_TRUE(frames_until([&] { return training() && training()->isVisible(); }, 10000));
        click(training()->findChild<QPushButton*>(QStringLiteral("BackButton")));
        ASSERT_TRUE(frames_until([&] { return !training()->isVisible(); }, 3000));
    }
    click(a->findChild<QPushButton*>(QStringLiteral("CloseButton")));
    ASSERT_TRUE(frames_until([&] { return !a->isVisible(); }, 3000));
    EXPECT_EQ(ui->screen, "result");
    ASSERT_TRUE(ui->desk_modal()->is_open());
    EXPECT_TRUE(ui->desk_modal()->isVisible());
    // The card's own way on still works: after a resignation, back to the home.
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskBack")));
    ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == QLatin1String("home"); }, 3000));
    EXPECT_TRUE(stage->hub->is_home_visible());
}

// A ranked win the server fails to store: the card says so, keeps the league from before and
// moves no bar, and no other end screen comes over it.
TEST_F(OnlineEndE2E, ARankedWinTheServerFailsToStoreIsShownAsUnsaved)
{
    ranked::RankedUi* ui = client->ranked_ui;
    ranked::RankedController* c = client->ranked;
    close_sign_in();
    client->account->sign_up(QStringLiteral("nao.salvo@veldor.test"), QStringLiteral("segredo123"),
                            QStringLiteral("Nao_Salvo"));
    ASSERT_TRUE(frames_until([&] { return client->account->has_profile(); }));
    if (client->account_ui->isVisible()) client->account_ui->hide_ui();
    click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction2")));
    ASSERT_EQ(stage->modes().mode(), "ranked_lobby");
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = ui->button(QStringLiteral("Queue_ranked_5min"));
        return q && q->isEnabled() && ui->art_panel()->hit("queue_1")->isEnabled();
    }));
    click(ui->art_panel()->hit("queue_1"));
    ASSERT_TRUE(frames_until([&] { return c->in_match() && c->status == QLatin1String("playing"); }));
    ASSERT_TRUE(frames_until([&] { return ui->screen.isEmpty(); }));
    // From here on every standings write fails.
    server->game().matches().standings().close();
    for (const char* uci : mate_line(c)) ASSERT_TRUE(play(c, uci)) << uci;
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    ASSERT_EQ(c->last_result.value(QStringLiteral("outcome")).toString(), "win");
    ASSERT_FALSE(c->last_result.value(QStringLiteral("saved")).toBool(true));
    ui_kit::DeskArtModal* m = ui->desk_modal();
    ASSERT_TRUE(m->is_open());
    EXPECT_EQ(m->findChild<QLabel*>(QStringLiteral("ResultPl"))->text(), "PL não salvos");
    EXPECT_EQ(m->findChild<QLabel*>(QStringLiteral("ResultLeague"))->text(), ranked::OnlineTexts::league_name(0).toUpper());
    frames_until([] { return false; }, 1500);
    EXPECT_DOUBLE_EQ(m->bar_value(), 0.0);
    test_render::grab(stage, QStringLiteral("ranked_unsaved_result"));
    EXPECT_FALSE(stage->match_end()->result_overlay()->is_showing());
    EXPECT_FALSE(stage->match_end()->result_overlay()->isVisible());
}

}  // namespace
}  // namespace stage::testing
