// What a signed-in player meets over the home, through the whole program against a real
// stand-in: the home's modals hide the home under their bodies, the pages and the side choice the
// home fades in show on screen what they draw after the fade, and the friends open above the
// home even after an online match has sent the player back to it. Every picture is the whole
// window as the screen shows it, with the home and every layer behind.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "hub/account_card.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "hub/side_chooser.h"
#include "kept_picture.h"
#include "platform/data_dir.h"
#include "online_match_fixture.h"
#include "ranked/online_art_panel.h"
#include "ranked/ranked_ui.h"
#include "social/social_ui.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/home_modal.h"

namespace stage::testing {
namespace {

const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_STAGE_REFERENCES)};

class OverlaysOverHome : public OnlineMatchTest {
protected:
    void SetUp() override
    {
        window = {1920, 1080};
        // Nothing of an earlier test's device (its stored session above all) reaches this one.
        QDir(platform::DataDir::path()).removeRecursively();
        OnlineMatchTest::SetUp();
        close_sign_in();
        stage->account->sign_up(QStringLiteral("ana.sobre@veldor.test"), QStringLiteral("segredo123"),
                                QStringLiteral("Ana_Sobre"));
        ASSERT_TRUE(frames_until([&] { return stage->account->has_profile(); }));
        if (stage->account_ui->isVisible()) stage->account_ui->hide_ui();
        // A new player is asked about a first rival over the home; she passes.
        const QString skip = QStringLiteral("PULAR, IR PARA O MENU");
        frames_until([&] { return shown_button(skip) != nullptr; }, 10000);
        if (QAbstractButton* b = shown_button(skip)) click(b);
        ASSERT_TRUE(frames_until([&] { return !shown_button(skip); }, 3000));
    }
    QAbstractButton* shown_button(const QString& text) const
    {
        for (QAbstractButton* b : stage->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text) return b;
        return nullptr;
    }
    // The whole window as the screen shows it, every layer as it was last drawn there.
    QImage screen(const QString& name = {})
    {
        QCoreApplication::processEvents();
        const QImage shown = stage->screen()->grabWindow(stage->winId()).toImage();
        const QString dir = qEnvironmentVariable("VELDOR_RENDER_DIR");
        if (!name.isEmpty() && !dir.isEmpty()) shown.save(QDir(dir).filePath(name + ".png"));
        return shown;
    }
    // The share of the window's pixels where the screen differs from the window drawn anew:
    // 0 when every layer's last drawing reached the screen.
    double screen_misses(const QString& name = {})
    {
        const QImage shown = screen(name);
        const QImage drawn = stage->grab().toImage();
        const test_render::KeptPicture exact{{}, shown.size(), 8, 0};
        return exact.difference(exact.reduce(shown), exact.reduce(drawn));
    }
    // The pointer rests on each button shown inside `w`, one after another, and leaves.
    void hover_buttons_of(QWidget* w)
    {
        ASSERT_TRUE(w);
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            QTest::mouseMove(stage->windowHandle(), b->mapTo(stage.get(), b->rect().center()));
            frames_until([] { return false; }, 20);
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            QTest::mouseMove(stage->windowHandle(), b->mapTo(stage.get(), b->rect().center()));
            frames_until([] { return false; }, 20);
        }
        QTest::mouseMove(stage->windowHandle(), QPoint(2, 2));
        frames_until([] { return false; }, 200);
    }
    // The share of the pixels inside `area` that change when the home under them goes: 0 for
    // a body that hides the home, more where it shows through.
    double home_showing_through(const QRect& area)
    {
        const QImage with = screen().copy(area);
        stage->hub->hide();
        frames_until([] { return false; }, 100);
        const QImage without = screen().copy(area);
        stage->hub->show();
        frames_until([] { return false; }, 100);
        const test_render::KeptPicture exact{{}, area.size(), 6, 0};
        return exact.difference(exact.reduce(with), exact.reduce(without));
    }
};

struct ModalCase {
    const char* name;
    const char* entry;  // what the player presses on the home
    const char* node;   // the modal's node
};

const ModalCase MODAL_CASES[] = {
    {"News", "NewsTicker", "NewsUI"},
    {"Support", "SupportTopButton", "SupportUI"},
    {"Ranking", "TrophyTopButton", "LeaderboardUI"},
    {"GlobalChat", "ChatTopButton", "GlobalChatUI"},
};

TEST_F(OverlaysOverHome, EveryHomeModalHidesTheHomeUnderItsBody)
{
    for (const ModalCase& c : MODAL_CASES) {
        SCOPED_TRACE(c.name);
        QWidget* entry = nullptr;
        for (QWidget* w : stage->hub->findChildren<QWidget*>(QString::fromLatin1(c.entry)))
            if (w->isVisible()) entry = w;
        ASSERT_NO_FATAL_FAILURE(click(entry));
        ui_kit::HomeModal* modal = nullptr;
        ASSERT_TRUE(frames_until(
            [&] {
                modal = stage->findChild<ui_kit::HomeModal*>(QString::fromLatin1(c.node));
                return modal && modal->is_open();
            },
            3000));
        // Past the fade, with what the server sends in (the news' cards above all).
        frames_until([] { return false; }, 1500);
        if (QLatin1String(c.node) == QLatin1String("NewsUI"))
            ASSERT_FALSE(modal->findChildren<QWidget*>(QRegularExpression("^NewsCard_")).isEmpty());
        const QRect body = modal->body_rect().toAlignedRect();
        ASSERT_FALSE(body.isEmpty());
        const QImage shot = screen(QStringLiteral("over_home_") + c.name);
        EXPECT_LT(home_showing_through(body), 0.002);
        EXPECT_TRUE(KEPT.matches(shot, QStringLiteral("over_home_") + c.name));
        ASSERT_NO_FATAL_FAILURE(click(modal->findChild<QWidget*>(QString::fromUtf8(ui_kit::HomeModal::BACK_NAME))));
        ASSERT_TRUE(frames_until([&] { return !modal->is_open(); }, 3000));
    }
}

struct PageCase {
    const char* name;
    const char* entry;  // what the player presses on the home
    const char* page;   // the page it opens
    const char* back;   // its way back home
};

const PageCase PAGE_CASES[] = {
    {"Bots", "MainAction0", "bot", "BotBack"},
    {"Leagues", "MainAction3", "ranking", "RankingBack"},
    {"Settings", "MainAction7", "settings", "SettingsBack"},
    {"About", "MainAction8", "about", "AboutBack"},
    {"History", "MainAction9", "history", "HistoryBack"},
    {"Profile", "RefProfileButton", "profile", "ProfileBack"},
};

// Each page the home fades in keeps showing on screen what it draws after the fade, the
// server's answers and the pointer's hovers included; back home, so does the account card.
TEST_F(OverlaysOverHome, EveryHomePageShowsOnScreenWhatItDrawsAfterItsFade)
{
    // The card took the new account's name and picture after it was made.
    hover_buttons_of(stage->hub->account_card());
    EXPECT_LT(screen_misses(QStringLiteral("home_signed_up")), 0.001);
    for (const PageCase& c : PAGE_CASES) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(click(stage->hub->findChild<QWidget*>(QString::fromLatin1(c.entry))));
        ASSERT_TRUE(frames_until([&] { return stage->hub->page == QLatin1String(c.page); }, 3000));
        QWidget* page = stage->hub->page_widget(QString::fromLatin1(c.page));
        ASSERT_TRUE(page && page->isVisible());
        frames_until([] { return false; }, 800);  // past the fade, with the server's answers
        hover_buttons_of(page);
        const QImage shot = screen(QStringLiteral("page_") + c.name);
        EXPECT_LT(screen_misses(), 0.001);
        if (QLatin1String(c.name) == QLatin1String("Leagues"))
            EXPECT_TRUE(KEPT.matches(shot, QStringLiteral("page_") + c.name));
        ASSERT_NO_FATAL_FAILURE(click(page->findChild<QWidget*>(QString::fromLatin1(c.back))));
        ASSERT_TRUE(frames_until([&] { return stage->hub->page == QLatin1String("main"); }, 3000));
        frames_until([] { return false; }, 300);
        hover_buttons_of(stage->hub->account_card());
        EXPECT_LT(screen_misses(QStringLiteral("home_after_") + c.name), 0.001);
    }
}

// The side choice fades in over the bots each time the player challenges one, and shows on
// screen all it draws after its fade, in a window made smaller while it shows too.
TEST_F(OverlaysOverHome, TheSideChoiceShowsOnScreenAfterItsFade)
{
    ASSERT_NO_FATAL_FAILURE(click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction0"))));
    ASSERT_TRUE(frames_until([&] { return stage->hub->page == QLatin1String("bot"); }, 3000));
    frames_until([] { return false; }, 500);
    QWidget* side = stage->hub->side_chooser();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QWidget* challenge = nullptr;
        for (QWidget* b : stage->hub->findChildren<QWidget*>(QRegularExpression("^Challenge_")))
            if (!challenge && b->isVisible() && b->isEnabled()) challenge = b;
        ASSERT_NO_FATAL_FAILURE(click(challenge));
        ASSERT_TRUE(frames_until([&] { return side->isVisible(); }, 3000));
        frames_until([] { return false; }, 500);  // past the fade
        if (round == 2) {
            stage->resize(1600, 900);
            frames_until([] { return false; }, 300);
        }
        hover_buttons_of(side);
        const QImage shot = screen(QStringLiteral("side_choice_%1").arg(round));
        EXPECT_LT(screen_misses(), 0.001);
        if (round == 0) EXPECT_TRUE(KEPT.matches(shot, QStringLiteral("side_choice")));
        ASSERT_NO_FATAL_FAILURE(click(side->findChild<QWidget*>(QStringLiteral("SideBack"))));
        ASSERT_TRUE(frames_until([&] { return !side->isVisible(); }, 3000));
        frames_until([] { return false; }, 300);
    }
}

// Back home from a casual game, AMIGOS opens the friends above the home, not under it.
TEST_F(OverlaysOverHome, AfterAnOnlineMatchTheFriendsOpenAboveTheHome)
{
    ranked::RankedUi* ui = stage->casual_ui;
    ranked::RankedController* c = stage->casual;
    click(stage->hub->findChild<QWidget*>(QStringLiteral("MainAction1")));
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = ui->button(QStringLiteral("Queue_casual_5min"));
        return q && q->isEnabled() && ui->art_panel()->hit("queue_1")->isEnabled();
    }));
    click(ui->art_panel()->hit("queue_1"));
    ASSERT_TRUE(frames_until([&] { return c->in_match() && c->status == QLatin1String("playing"); }));
    ASSERT_TRUE(frames_until([&] { return ui->screen.isEmpty(); }));
    for (const char* uci : mate_line(c)) ASSERT_TRUE(play(c, uci)) << uci;
    ASSERT_TRUE(frames_until([&] { return ui->screen == QLatin1String("result"); }));
    // Back to the lobby from the result card, and from the lobby home.
    click(ui->desk_modal()->findChild<QPushButton*>(QStringLiteral("DeskBack")));
    ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == QLatin1String("casual_lobby"); }, 3000));
    ASSERT_TRUE(frames_until([&] { return ui->art_panel()->hit("back") && ui->art_panel()->hit("back")->isVisible(); }, 3000));
    click(ui->art_panel()->hit("back"));
    ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == QLatin1String("home"); }, 3000));
    frames_until([] { return false; }, 300);

    ASSERT_NO_FATAL_FAILURE(click(stage->hub->menu_entry(QStringLiteral("AMIGOS"))));
    social::SocialUi* friends = stage->social_ui;
    ASSERT_TRUE(frames_until([&] { return friends->is_open(); }, 3000));
    frames_until([] { return false; }, 500);  // past the fade
    // Whatever the pointer finds over the panel belongs to the friends.
    QWidget* panel = friends->panel();
    ASSERT_TRUE(panel && panel->isVisible());
    for (const QPoint& at : {panel->rect().center(), QPoint(panel->width() / 4, panel->height() / 3),
                             QPoint(panel->width() * 3 / 4, panel->height() * 2 / 3)}) {
        QWidget* under = stage->childAt(panel->mapTo(stage.get(), at));
        EXPECT_TRUE(under == panel || panel->isAncestorOf(under))
            << "covered by " << (under ? under->metaObject()->className() : "nothing") << " "
            << (under ? under->objectName().toStdString() : "");
    }
    const QImage shot = screen(QStringLiteral("friends_after_match"));
    const QRect area(panel->mapTo(stage.get(), QPoint()), panel->size());
    EXPECT_LT(home_showing_through(area.adjusted(area.width() / 8, area.height() / 8,
                                                 -area.width() / 8, -area.height() / 8)),
              0.002);
    EXPECT_TRUE(KEPT.matches(shot, QStringLiteral("friends_after_match")));
}

}  // namespace
}  // namespace stage::testing
