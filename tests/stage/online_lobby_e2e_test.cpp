// The program's stage against a real stand-in: from the home's online entry through the
// casual lobby, the search, a match against the computer played by clicks on the window,
// resignation through the confirmation card, the result card and its rematch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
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
#include "standin_account.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/outline_label.h"
#include "world/world.h"

namespace {


class OnlineLobbyE2E : public ::testing::Test {
protected:
    QTemporaryDir data;
    QTemporaryDir home;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<stage::Stage> stage;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        qputenv("VELDOR_END_PAUSE", "0");
        server = std::make_unique<standin::StandinServer>(test_support::quick_standin_config(data.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        auto& e = server->game().matches();
        e.settings.ai_wait_ms = 200;
        e.settings.start_ms = 0;
        e.settings.ai_level = "easy";
        stage::StageOptions options;
        options.run_clock = false;
        options.threads = false;
        options.home_ambience = false;
        options.quit = [] {};
        options.make_account = [this] {
            auto* a = new account::AccountService;
            a->setup(test_support::standin_account_options(*server), &stage->clock);
            return a;
        };
        stage = std::make_unique<stage::Stage>(options);
        stage->resize(1280, 720);
        stage->show();
        stage->start();
        frames_until([] { return false; }, 50);
    }
    void TearDown() override
    {
        stage.reset();
        server.reset();
        qunsetenv("VELDOR_END_PAUSE");
    }

    bool frames_until(const std::function<bool()>& done, int timeout_ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        qint64 last = 0;
        while (t.elapsed() < timeout_ms) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
            const qint64 now = t.elapsed();
            stage->clock.step(double(std::max<qint64>(1, now - last)) / 1000.0);
            last = now;
        }
        return done();
    }
    // A click on the window at a widget's centre, so every layer above decides who takes it.
    void click(QWidget* w)
    {
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QPoint at = w->mapTo(stage.get(), w->rect().center());
        QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // Clicks far enough apart in time never count as a double click.
    void click_cell(chess::Cell cell)
    {
        world::World* w = stage->game;
        const QPoint at = w->mapTo(stage.get(), w->to_widget(w->model().square_center(cell)).toPoint());
        QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at, 600);
        QCoreApplication::processEvents();
    }
    // One legal move of the player's, made by clicking its two cells.
    bool play_a_move(ranked::RankedController* c)
    {
        if (!frames_until([c] { return c->can_interact(); })) {
            ADD_FAILURE() << "never our turn: status " << c->status.toStdString();
            return false;
        }
        world::BoardModel& b = stage->game->model();
        const int ply = c->rules.ply;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const auto targets = c->legal_from({x, y});
                if (targets.empty()) continue;
                const chess::Cell from{x, y};
                click_cell(from);
                if (!frames_until([&] { return b.selected == from; }, 3000)) {
                    ADD_FAILURE() << "the piece was not picked up";
                    return false;
                }
                click_cell(targets.front());
                return frames_until([c, ply] { return c->rules.ply > ply; });
            }
        return false;
    }
};

TEST_F(OnlineLobbyE2E, CasualAgainstTheComputerFromTheHomeToARematch)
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
    // Two moves by clicks on the board, through the HUD's layer.
    ASSERT_TRUE(play_a_move(c));
    ASSERT_TRUE(play_a_move(c));
    // Resign through the button and the card.
    click(ui->resign_button);
    ASSERT_EQ(ui->screen, "confirm_resign");
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskResign")));
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    EXPECT_EQ(c->last_result.value(QStringLiteral("outcome")).toString(), "loss");
    // The stage's own outcome moment comes first; a press ends it.
    ASSERT_TRUE(frames_until([&] { return stage->result_overlay->is_showing(); }));
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, QPoint(640, 360));
    ASSERT_TRUE(frames_until([&] { return !stage->result_overlay->isVisible(); }));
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
}

}  // namespace
