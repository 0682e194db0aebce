// Online play as the console and the home tell it, against a real stand-in: a line for the
// link opening, the queue and the match found; the server going away is printed once, the
// home's online entry reads "Temporariamente indisponível" and the online entries say why
// instead of opening an empty lobby.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "console_lines.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "hub/notice_modal.h"
#include "ranked/online_art_panel.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "render_dump.h"
#include "standin_stage_fixture.h"

namespace {

// Drives a whole stage as a guest from the home to the casual lobby, then compares what the
// console printed with what the home shows. Both tests first put the sign-in screen away and then
// open the lobby, waiting there until the guest account is ready, since the queue and the console
// checks build on that link. The captured lines are picked out by prefix and compared as whole
// lists, so a repeated line fails as surely as a missing one.
class OnlineReach : public stage::testing::StandinStageTest {
protected:
    // Escape is tried first, as a player would; if the screen is still up after 3 seconds it is
    // hidden directly, so a slow close does not fail the test.
    void stay_guest()
    {
        if (stage->account_ui->isVisible()) QTest::keyClick(stage->windowHandle(), Qt::Key_Escape);
        frames_until([&] { return !stage->account_ui->isVisible(); }, 3000);
        if (stage->account_ui->isVisible()) stage->account_ui->hide_ui();
    }
    // Returns void because the ASSERT macros need it.
    void open_lobby_and_link()
    {
        click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction1")));
        ASSERT_EQ(stage->modes().mode(), "casual_lobby");
        ASSERT_TRUE(frames_until([&] { return stage->account->guest_ready(); }));
    }
    QString online_subtitle() const
    {
        hub::MenuEntry* e = stage->hub->menu_entry(QStringLiteral("JOGAR ONLINE"));
        // A missing entry gives a text that matches no expected subtitle, so the comparison fails
        // readably instead of dereferencing null.
        return e ? e->shown_subtitle() : QStringLiteral("<missing>");
    }
    test_support::ConsoleLines console;
};

TEST_F(OnlineReach, TheLinkTheQueueAndTheMatchFoundEachPrintOneLine)
{
    stay_guest();
    open_lobby_and_link();
    EXPECT_EQ(console.starting(QStringLiteral("ONLINE = ")),
              QStringList{QStringLiteral("ONLINE = conectado ao servidor")});
    ranked::RankedUi* ui = stage->casual_ui;
    // The queue button and the art area clicked below must both be enabled; the button is looked
    // up again on each pass because it may not exist yet.
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = ui->button(QStringLiteral("Queue_casual_5min"));
        return q && q->isEnabled() && ui->art_panel()->hit("queue_1")->isEnabled();
    }));
    click(ui->art_panel()->hit("queue_1"));
    ASSERT_TRUE(frames_until([&] { return stage->casual->in_match(); }));
    EXPECT_EQ(console.starting(QStringLiteral("FILA = ")),
              QStringList{QStringLiteral("FILA = casual_5min")});
    const QStringList found = console.starting(QStringLiteral("PARTIDA = "));
    // Fatal, because the checks below index found[0].
    ASSERT_EQ(found.size(), 1);
    // With 'b' the line must end in ", de pretas"; the opponent's name in the middle is left
    // unchecked.
    const QString side = stage->casual->human_color == 'b' ? QStringLiteral("pretas")
                                                           : QStringLiteral("brancas");
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("PARTIDA = casual_5min contra ")))
        << found[0].toStdString();
    EXPECT_TRUE(found[0].endsWith(QStringLiteral(", de ") + side)) << found[0].toStdString();
}

TEST_F(OnlineReach, WithTheServerGoneTheHomeSaysSoAndTheEntriesSayWhy)
{
    stay_guest();
    open_lobby_and_link();
    click(stage->casual_ui->art_panel()->hit(QStringLiteral("back")));
    ASSERT_TRUE(frames_until([&] { return stage->hub->is_home_visible(); }));
    EXPECT_EQ(online_subtitle().toStdString(), "Partida casual · fila automática");
    QWidget* entry = stage->hub->menu_entry(QStringLiteral("JOGAR ONLINE"));
    // The entry's place in stage coordinates, kept so both crops cover the same pixels.
    const QRect bar(entry->mapTo(stage.get(), QPoint(0, 0)), entry->size());
    const QImage linked = test_render::grab(stage.get(), "home_linked").copy(bar);

    server.reset();
    ASSERT_TRUE(frames_until([&] { return !stage->hub->servers_reachable(); }));
    // The retries that follow print nothing more.
    frames_until([] { return false; }, 1500);
    EXPECT_EQ(console.starting(QStringLiteral("ONLINE = ")),
              (QStringList{QStringLiteral("ONLINE = conectado ao servidor"),
                           QStringLiteral("ONLINE = conexão com o servidor perdida")}));
    EXPECT_EQ(online_subtitle().toStdString(), "Temporariamente indisponível");
    // The painted bar shows it too.
    EXPECT_NE(test_render::grab(stage.get(), "home_offline").copy(bar), linked);

    for (const char* entry : {"MainAction1", "MainAction2"}) {
        SCOPED_TRACE(entry);
        click(stage->hub->findChild<QWidget*>(QString::fromLatin1(entry)));
        EXPECT_EQ(stage->modes().mode(), "home");
        EXPECT_EQ(stage->hub->notice_title().toStdString(), "SEM CONEXÃO");
        ASSERT_TRUE(stage->hub->notice_modal());
        stage->hub->notice_modal()->close();
        // The condition is never true, so frames run for the full 100 ms before the next entry is
        // pressed.
        frames_until([] { return false; }, 100);
    }
}

}  // namespace
