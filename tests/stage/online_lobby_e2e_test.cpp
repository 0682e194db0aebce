// The program's stage against a real stand-in: from the home's online entry through the
// casual lobby, the search, a match against the computer played to mate by clicks on the
// window, the result card and its rematch, and the rematch given up through the confirmation
// card back to the home. The result card is the match's one end screen.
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
#include "stage/match_end.h"
#include "stage/stage.h"
#include "standin/standin_server.h"
#include "online_match_fixture.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/outline_label.h"
#include "world/world.h"

namespace {

class OnlineLobbyE2E : public stage::testing::OnlineMatchTest {
protected:
    // The result card is the one end screen: the stage's outcome moment never comes over it.
    void no_outcome_over_the_card()
    {
        frames_until([] { return false; }, 600);
        EXPECT_FALSE(stage->match_end()->result_overlay()->is_showing());
        EXPECT_FALSE(stage->match_end()->result_overlay()->isVisible());
    }
};

TEST_F(OnlineLobbyE2E, CasualAgainstTheComputerFromTheHomeToMatePlayAgainAndBackHome)
{
    ranked::RankedUi* ui = client->casual_ui;
    ranked::RankedController* c = client->casual;
    // Nobody is signed in: the sign-in overlay greets the player, who closes it to play as a guest.
    close_sign_in();
    // The home's online entry opens the casual lobby; its queue buttons wait for the link.
    click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction1")));
    ASSERT_EQ(stage->modes().mode(), "casual_lobby");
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
    EXPECT_EQ(stage->modes().mode(), "casual");
    ASSERT_TRUE(frames_until([&] { ui->tick(0); return ui->match_strips()->top.name->text().endsWith(" · IA"); }));
    EXPECT_EQ(ui->match_strips()->bottom.name->text(), "Você");
    // The shortest mate there is for our colour, by clicks on the board through the HUD's layer.
    for (const char* uci : mate_line(c)) ASSERT_TRUE(play(c, uci)) << uci;
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    EXPECT_EQ(c->last_result.value(QStringLiteral("outcome")).toString(), "win");
    EXPECT_EQ(c->last_result.value(QStringLiteral("reason")).toString(), "mate");
    EXPECT_EQ(ui->desk_modal()->findChild<QLabel*>(QStringLiteral("DeskBackCaption"))->text(), "VOLTAR AO CASUAL");
    no_outcome_over_the_card();
    // The server's computer is asked no rematch; JOGAR NOVAMENTE finds a new match.
    EXPECT_EQ(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskRematch")), nullptr);
    QPushButton* again_button = ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskPlayAgain"));
    ASSERT_TRUE(again_button);
    const QString first = c->match_id;
    click(again_button);
    const bool again = frames_until([&] { return c->in_match() && c->match_id != first; }, 8000);
    ASSERT_TRUE(again) << " screen " << ui->screen.toStdString() << " status " << c->status.toStdString();
    EXPECT_EQ(stage->modes().mode(), "casual");
    // The new match is given up through the button and the card; back from it leads home.
    ASSERT_TRUE(frames_until([&] { return c->status == QLatin1String("playing") && ui->resign_button->isVisible(); }));
    click(ui->resign_button);
    ASSERT_EQ(ui->screen, "confirm_resign");
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskResign")));
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    EXPECT_EQ(c->last_result.value(QStringLiteral("outcome")).toString(), "loss");
    EXPECT_EQ(c->last_result.value(QStringLiteral("reason")).toString(), "resign");
    EXPECT_EQ(ui->desk_modal()->findChild<QLabel*>(QStringLiteral("DeskBackCaption"))->text(), "VOLTAR AO INÍCIO");
    no_outcome_over_the_card();
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskBack")));
    ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == QLatin1String("home"); }, 3000));
    EXPECT_FALSE(ui->panel_open());
}

}  // namespace
