// The program's stage against a real stand-in: from the home's online entry through the
// casual lobby, the search, a match against the computer played to mate by clicks on the
// window, the result card and its rematch, and the rematch given up through the confirmation
// card back to the home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "chess/notation.h"
#include "hub/main_hub.h"
#include "platform/data_dir.h"
#include "ranked/match_strips.h"
#include "ranked/online_art_panel.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ranked/search_art.h"
#include "stage/game_result_overlay.h"
#include "stage/stage.h"
#include "standin/standin_server.h"
#include "standin_stage_fixture.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/outline_label.h"
#include "world/world.h"

namespace {

class OnlineLobbyE2E : public stage::testing::StandinStageTest {
protected:
    void SetUp() override
    {
        end_pause = "0";
        // The computer opens with its f and g pawns, whichever side it plays, so either
        // colour of ours has a mate within three moves.
        tune_matches = [](standin::MatchEngine::Settings& e) {
            e.ai_pick = [](const chess::Rules& r) -> std::optional<chess::Move> {
                const bool white = r.turn == chess::WHITE;
                for (const char* uci : {white ? "f2f3" : "f7f6", white ? "g2g4" : "g7g5"}) {
                    const auto m = chess::Notation::uci_to_move(uci);
                    if (m && r.copy_position().play(*m)) return m;
                }
                const auto all = r.legal_moves();
                if (all.empty()) return std::nullopt;
                return all.front();
            };
        };
        StandinStageTest::SetUp();
    }

    // Clicks far enough apart in time never count as a double click.
    void click_cell(chess::Cell cell)
    {
        world::World* w = stage->game;
        const QPoint at = w->mapTo(stage.get(), w->to_widget(w->model().square_center(cell)).toPoint());
        QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at, 600);
        QCoreApplication::processEvents();
    }
    // One move of the player's, given as UCI text, made by clicking its two cells; true once
    // the server's next state holds it.
    bool play(ranked::RankedController* c, const char* uci)
    {
        if (!frames_until([c] { return c->can_interact(); })) {
            ADD_FAILURE() << "never our turn before " << uci << ": status " << c->status.toStdString();
            return false;
        }
        const auto move = chess::Notation::uci_to_move(uci);
        if (!move) return false;
        const auto targets = c->legal_from(move->from);
        if (std::find(targets.begin(), targets.end(), move->to) == targets.end()) {
            ADD_FAILURE() << uci << " is not legal here";
            return false;
        }
        world::BoardModel& b = stage->game->model();
        const int ply = c->rules.ply;
        click_cell(move->from);
        if (!frames_until([&] { return b.selected == move->from; }, 3000)) {
            ADD_FAILURE() << "the piece on " << uci << " was not picked up";
            return false;
        }
        click_cell(move->to);
        return frames_until([c, ply] { return c->rules.ply > ply; });
    }
    // The stage's own outcome moment comes over the result card; a press ends it.
    void dismiss_outcome()
    {
        ASSERT_TRUE(frames_until([&] { return stage->result_overlay->is_showing(); }));
        QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, QPoint(640, 360));
        ASSERT_TRUE(frames_until([&] { return !stage->result_overlay->isVisible(); }));
    }
};

TEST_F(OnlineLobbyE2E, CasualAgainstTheComputerFromTheHomeToMateARematchAndBackHome)
{
    ranked::RankedUi* ui = stage->casual_ui;
    ranked::RankedController* c = stage->casual;
    // Nobody is signed in: the sign-in overlay greets the player, who closes it to play as a guest.
    if (stage->account_ui->isVisible()) QTest::keyClick(stage->windowHandle(), Qt::Key_Escape);
    frames_until([&] { return !stage->account_ui->isVisible(); }, 3000);
    if (stage->account_ui->isVisible()) stage->account_ui->hide_ui();
    // The home's online entry opens the casual lobby; its queue buttons wait for the link.
    click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction1")));
    ASSERT_EQ(stage->mode, "casual_lobby");
    ASSERT_TRUE(ui->art_panel()->isVisible());
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = ui->button(QStringLiteral("Queue_casual_5min"));
        return q && q->isEnabled() && ui->art_panel()->hit("queue_1")->isEnabled();
    }));
    click(ui->art_panel()->hit("queue_1"));
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("searching"); }));
    EXPECT_EQ(ui->search_art()->mode_text, "CASUAL · RÁPIDA · 5 min");
    // The computer comes; the match runs behind the found card, which closes at the start.
    ASSERT_TRUE(frames_until([&] { return c->in_match() && c->status == QLatin1String("playing"); }));
    ASSERT_TRUE(frames_until([&] { return ui->screen.isEmpty(); }));
    EXPECT_EQ(stage->mode, "casual");
    ASSERT_TRUE(frames_until([&] { ui->tick(0); return ui->match_strips()->top.name->text().endsWith(" · IA"); }));
    EXPECT_EQ(ui->match_strips()->bottom.name->text(), "Você");
    // The shortest mate there is for our colour, by clicks on the board through the HUD's layer.
    const bool white = c->human_color == 'w';
    const std::vector<const char*> line = white ? std::vector<const char*>{"e2e4", "d2d4", "d1h5"}
                                                : std::vector<const char*>{"e7e5", "d8h4"};
    for (const char* uci : line) ASSERT_TRUE(play(c, uci)) << uci;
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    EXPECT_EQ(c->last_result.value(QStringLiteral("outcome")).toString(), "win");
    EXPECT_EQ(c->last_result.value(QStringLiteral("reason")).toString(), "mate");
    EXPECT_EQ(ui->desk_modal()->findChild<QLabel*>(QStringLiteral("DeskBackCaption"))->text(), "VOLTAR AO CASUAL");
    dismiss_outcome();
    QPushButton* rematch = ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskRematch"));
    ASSERT_TRUE(rematch);
    EXPECT_TRUE(rematch->isEnabled());
    const QString first = c->match_id;
    QSignalSpy pressed(rematch, &QPushButton::clicked);
    click(rematch);
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_TRUE(c->rematch.mine || c->rematch.closed);
    // The computer takes the rematch at once: a new match begins.
    const bool again = frames_until([&] { return c->in_match() && c->match_id != first; }, 8000);
    if (!again) {
        QWidget* under = stage->childAt(rematch->mapTo(stage.get(), rematch->rect().center()));
        ADD_FAILURE() << "mine " << c->rematch.mine << " theirs " << c->rematch.theirs << " closed "
                      << c->rematch.closed << " msg " << c->rematch.message.toStdString() << " overlay "
                      << stage->result_overlay->is_showing() << " under "
                      << qPrintable(under ? under->objectName() + QLatin1Char('/') + under->metaObject()->className() : QString())
                      << " screen " << ui->screen.toStdString() << " status " << c->status.toStdString();
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(stage->mode, "casual");
    // The rematch is given up through the button and the card; back from it leads home.
    ASSERT_TRUE(frames_until([&] { return c->status == QLatin1String("playing") && ui->resign_button->isVisible(); }));
    click(ui->resign_button);
    ASSERT_EQ(ui->screen, "confirm_resign");
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskResign")));
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    EXPECT_EQ(c->last_result.value(QStringLiteral("outcome")).toString(), "loss");
    EXPECT_EQ(c->last_result.value(QStringLiteral("reason")).toString(), "resign");
    EXPECT_EQ(ui->desk_modal()->findChild<QLabel*>(QStringLiteral("DeskBackCaption"))->text(), "VOLTAR AO INÍCIO");
    dismiss_outcome();
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskBack")));
    ASSERT_TRUE(frames_until([&] { return stage->mode == QLatin1String("home"); }, 3000));
    EXPECT_FALSE(ui->panel_open());
}

}  // namespace
