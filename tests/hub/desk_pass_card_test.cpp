// The season pass card on the desk home: in the upper-left column under the Club entry and
// its squares, over the help column, clear of every other control at the usual desktop sizes
// and on very wide screens (the wide home moves it by its name); its "XP 2x" badge whole above
// the plate; a click at its centre opens "PASSE DA TEMPORADA"; against the stand-in it asks
// for the pass only while the home shows.
#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <cmath>

#include "../support/kept_picture.h"
#include "../support/render_dump.h"
#include "hub/crowns_entry.h"
#include "hub/desk_geometry.h"
#include "premium/crowns_doors.h"
#include "premium/pass_home_card.h"
#include "premium/season_pass_ui.h"
#include "standin_wallet_fixture.h"
#include "ui_kit/app_download_button.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/platform_tags.h"
#include "ui_kit/scaled_page.h"
#include "ui_kit/whatsapp_button.h"
#include "window_tap.h"

namespace hub::testing {
namespace {

// A hub with the app button on (the longest help column), on a desktop or, for the wide
// home, on the phone layout held in landscape.
struct PassDesk {
    PassDesk(QSize size, bool phone)
    {
        static const bool fonts = platform::Fonts::apply();
        Q_UNUSED(fonts);
        if (phone) layout.setup({QStringLiteral("--mobile-test")}, ui_kit::PlatformTags{}, nullptr);
        window.resize(size);
        player = std::make_unique<test_support::PlayerServices>(dir.filePath(QStringLiteral("sync.cfg")),
                                                                &clock);
        hub = new MainHub(&window);
        if (phone) hub->mobile_layout = &layout;
        hub->user_args = QStringList{QString::fromLatin1(ui_kit::AppDownloadButton::BANNER_TEST_ARG)};
        hub->setGeometry(window.rect());
        hub->start(&buses, player->services(), dir.filePath(QStringLiteral("prefs.cfg")), &clock);
        window.show();
        hub->show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QWidget* named(const char* name) const { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
    QRect on_window(const QWidget* w) const { return QRect(w->mapTo(&window, QPoint()), w->size()); }

    QTemporaryDir dir;
    platform::FrameClock clock;
    audio::AudioBuses buses;
    ui_kit::MobileLayout layout;
    std::unique_ptr<test_support::PlayerServices> player;
    QWidget window;
    MainHub* hub = nullptr;
};

struct Shape {
    const char* name;
    QSize size;
    bool phone;
};

class DeskPassCard : public ::testing::TestWithParam<Shape> {};

TEST_P(DeskPassCard, SitsUnderTheClubEntryOverTheHelpColumnAndNothingCoversIt)
{
    const Shape s = GetParam();
    PassDesk desk(s.size, s.phone);
    ASSERT_EQ(desk.hub->wide_home_on(), s.phone) << "the wide home is what a wide phone shows";
    auto* card = qobject_cast<premium::PassHomeCard*>(desk.named("PassHomeCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parentWidget(), desk.hub->canvas_widget());
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->toolTip(), QString::fromUtf8(premium::PassHomeCard::TOOLTIP));
    EXPECT_EQ(card->focusPolicy(), Qt::NoFocus);

    const QRect at = desk.on_window(card);
    EXPECT_TRUE(desk.window.rect().contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x"
                                                 << at.height();
    // The plate in its own shape, about as wide as the Club entry's plaque, with the badge's
    // room inside the card's box; on the desk the plate keeps its height under the squares.
    const QRectF plate = card->plate_rect();
    EXPECT_NEAR(plate.width() / plate.height(), 2036.0 / 502.0, 0.1);
    EXPECT_TRUE(QRectF(card->rect()).contains(card->badge_rect()))
        << card->width() << "x" << card->height() << " badge top " << card->badge_rect().top()
        << " plate top " << plate.top();
    if (!s.phone) {
        auto* canvas = static_cast<ui_kit::ScaledPage*>(desk.hub->canvas_widget());
        const QRectF want = canvas->to_screen(DeskGeometry::PASS_CARD);
        const QRectF got = plate.translated(card->pos());
        EXPECT_NEAR(got.top(), want.top(), 1.5);
        EXPECT_NEAR(got.bottom(), want.bottom(), 1.5);
    }
    const QRect club = desk.on_window(desk.named("ClubHomeEntry"));
    EXPECT_NEAR(at.center().x(), club.center().x(), 0.1 * club.width());

    // Under the Club entry and the squares, over the help column.
    for (const char* above : {"ClubHomeEntry", "SoundButton", "CrownsTopButton", "SupportTopButton"}) {
        QWidget* w = desk.named(above);
        ASSERT_NE(w, nullptr) << above;
        EXPECT_LE(desk.on_window(w).bottom(), at.top()) << above;
    }
    for (const char* below : {ui_kit::WhatsAppButton::NODE_NAME, ui_kit::AppDownloadButton::NODE_NAME}) {
        QWidget* w = desk.named(below);
        ASSERT_NE(w, nullptr) << below;
        ASSERT_TRUE(w->isVisible()) << below;
        EXPECT_GE(desk.on_window(w).top(), at.bottom()) << below;
    }

    // No other control of the home overlaps it, and a press anywhere on it reaches it.
    for (auto* b : desk.hub->canvas_widget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (b == card || !b->isVisible()) continue;
        EXPECT_FALSE(desk.on_window(b).intersects(at)) << b->objectName().toStdString();
    }
    for (const QPoint p : {at.center(), at.topLeft() + QPoint(4, 4), at.bottomRight() - QPoint(4, 4)}) {
        QWidget* under = desk.window.childAt(p);
        EXPECT_TRUE(under == card || card->isAncestorOf(under))
            << p.x() << "," << p.y() << " " << (under ? under->objectName().toStdString() : "nothing");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DeskPassCard,
                         ::testing::Values(Shape{"full_hd", {1920, 1080}, false},
                                           Shape{"laptop", {1366, 768}, false},
                                           Shape{"hd_plus", {1600, 900}, false},
                                           Shape{"ultrawide", {2560, 1080}, false},
                                           Shape{"tall", {1360, 1105}, false},
                                           Shape{"wide_phone", {844, 390}, true},
                                           Shape{"very_wide_phone", {2400, 1000}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With double XP on, the badge stands above the plate's top edge, whole, at 1080p.
TEST(DeskPassCardBoost, TheBadgeShowsWholeAboveThePlate)
{
    PassDesk desk({1920, 1080}, false);
    auto* card = qobject_cast<premium::PassHomeCard*>(desk.named("PassHomeCard"));
    ASSERT_NE(card, nullptr);
    desk.player->pass.receive({{"type", "pass_state"},
                               {"available", true},
                               {"name", "Temporada das Torres"},
                               {"level", 7},
                               {"levels", 30},
                               {"xp", 7 * 150 + 100},
                               {"xp_per_level", 150},
                               {"ends_in_s", 3 * 86400},
                               {"xp_boost", QJsonObject{{"ends_in_s", 5400}}}});
    desk.clock.step(0.02);
    QApplication::processEvents();
    const QRect at = desk.on_window(card);
    const QRectF badge = card->badge_rect().translated(at.topLeft());
    const QRectF plate = card->plate_rect().translated(at.topLeft());
    ASSERT_TRUE(QRectF(at).contains(badge));
    ASSERT_LT(badge.top(), plate.top());

    const QImage shot =
        test_render::grab(&desk.window, QStringLiteral("desk_pass_card_boost_full"));
    // The badge's red in the row just above the plate, across its middle half.
    const int y = int(std::floor(plate.top())) - 1;
    int red = 0, span = 0;
    for (int x = int(badge.left() + badge.width() / 4); x < int(badge.right() - badge.width() / 4);
         ++x, ++span) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 120 && c.red() > 2 * c.green() && c.red() > 2 * c.blue()) ++red;
    }
    EXPECT_GE(red, span * 3 / 4) << "row " << y;
    // Its top border: the badge's first rows are drawn, not cut by the card's edge.
    const int top = int(std::ceil(badge.top() + 0.5));
    int drawn = 0;
    for (int x = int(badge.left() + badge.width() / 4); x < int(badge.right() - badge.width() / 4);
         ++x)
        if (shot.pixelColor(x, top) != shot.pixelColor(x, at.top() - 2)) ++drawn;
    EXPECT_GE(drawn, span * 3 / 4) << "row " << top;

    const QRect around = at.adjusted(-6, -6, 6, 6);
    const QImage piece = shot.copy(around);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES), piece.size()};
    EXPECT_TRUE(kept.matches(piece, QStringLiteral("desk_pass_card_boost")));
}

TEST(DeskPassCardPress, AClickAtItsCentreOpensTheSeasonPass)
{
    PassDesk desk({1920, 1080}, false);
    QWidget* card = desk.named("PassHomeCard");
    tap(&desk.window, card);
    premium::SeasonPassUi* panel = crowns_doors(*desk.hub).pass_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(panel->window(), &desk.window);
    EXPECT_EQ(panel->title_label()->text(), QString::fromUtf8(premium::SeasonPassUi::TITLE));
}

class DeskPassCardPolls : public StandinWalletTest {
protected:
    void setup_services() override { player->pass.setup(account->session(), account.get()); }
    // `seconds` of frames of a quarter second, the link answering between them.
    void frames(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.25) {
            clock.step(0.25);
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    // Lets the stand-in's answers to what was sent arrive, without a frame.
    void settle()
    {
        for (int i = 0; i < 50; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
    }
};

TEST_F(DeskPassCardPolls, TheCardAsksOnlyWhileTheHomeShows)
{
    resize(1920, 1080);
    auto* card = window->findChild<premium::PassHomeCard*>(QStringLiteral("PassHomeCard"));
    ASSERT_NE(card, nullptr);
    sign_up_as(QStringLiteral("passe@veldor.com"), QStringLiteral("Passe_1"));
    // The card's own first question brings the season; the next, 4 s on, sets the minute.
    ASSERT_TRUE(frames_until([&] { return player->pass.held(); }));
    QSignalSpy second(&player->pass, &player::SeasonPass::changed);
    ASSERT_TRUE(frames_until([&] { return card->next_poll_in() > premium::PassHomeCard::FIRST_POLL_S; }));
    EXPECT_FALSE(card->subtitle().isEmpty());

    // The home hidden (a match in front): once that answer is in, no question for minutes,
    // and the count stands still.
    hub->hide_hub();
    ASSERT_FALSE(card->isVisible());
    ASSERT_TRUE(frames_until([&] { return second.count() > 0; }));
    QSignalSpy answers(&player->pass, &player::SeasonPass::changed);
    const double left = card->next_poll_in();
    frames(150);
    settle();
    EXPECT_EQ(answers.count(), 0);
    EXPECT_DOUBLE_EQ(card->next_poll_in(), left);

    // Back home, the count goes on from where it stood: one question within what was left.
    hub->open_home();
    ASSERT_TRUE(card->isVisible());
    frames(left - 1);
    settle();
    EXPECT_EQ(answers.count(), 0);
    frames(1.5);
    ASSERT_TRUE(frames_until([&] { return answers.count() > 0; }, 200));
    settle();
    EXPECT_EQ(answers.count(), 1);
    EXPECT_NEAR(card->next_poll_in(), premium::PassHomeCard::POLL_S, 1.0);
}

}  // namespace
}  // namespace hub::testing
