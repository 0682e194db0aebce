// The desk home: pages and the back rule, the menu's actions and keyboard order, the fit of
// the design into windows, the hotspots over the painted entries and their glow.
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "bot/bot_ladder.h"
#include "hub/account_card.h"
#include "hub/art_page.h"
#include "hub/bot_ladder_page.h"
#include "hub/cached_picture.h"
#include "hub/desk_geometry.h"
#include "hub/menu_entry.h"
#include "hub/notice_modal.h"
#include "hub/presentation_frame.h"
#include "hub/side_chooser.h"
#include "hub_fixture.h"
#include "../support/kept_picture.h"
#include "window_tap.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/home_modal.h"
#include "ui_kit/hud_button.h"

namespace hub::testing {
namespace {

using G = DeskGeometry;

// One step of the back rule: the page shown first and the page expected after a single back().
struct BackCase {
    const char* name;
    const char* from;
    const char* to;
};

class BackRule : public HubTest, public ::testing::WithParamInterface<BackCase> {};

// Calls back() directly; no key event is sent, so the binding of the Escape key is not covered
// here.
TEST_P(BackRule, EscapeGoesBackOnePage)
{
    const BackCase c = GetParam();
    hub->show_page(QString::fromLatin1(c.from));
    // show_page() ignores an id it does not know. Without this check a misspelt from would leave
    // the hub on "main", and every row that expects "main" would pass without testing anything.
    ASSERT_EQ(hub->page, QString::fromLatin1(c.from));
    hub->back();
    EXPECT_EQ(hub->page, QString::fromLatin1(c.to));
    // Exactly the page shown is visible (the side page shows as its overlay).
    for (const char* id : {"main", "bot", "settings"})
        EXPECT_EQ(hub->page_widget(QString::fromLatin1(id))->isVisible(), QLatin1String(id) == c.to)
            << id;
    // The chooser is looked at apart from the three pages. No row ends on "bot_side", so it is
    // expected hidden in each of them, and SideToLadder is the row where it has to go away.
    EXPECT_EQ(hub->side_chooser()->isVisible(), QLatin1String(c.to) == QLatin1String("bot_side"));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. MainStaysMain covers the end of the chain, where back() has nowhere to go.
INSTANTIATE_TEST_SUITE_P(Pages, BackRule,
                         ::testing::Values(BackCase{"SideToLadder", "bot_side", "bot"},
                                           BackCase{"LadderToMain", "bot", "main"},
                                           BackCase{"SettingsToMain", "settings", "main"},
                                           BackCase{"MainStaysMain", "main", "main"},
                                           BackCase{"HistoryToMain", "history", "main"},
                                           BackCase{"AboutToMain", "about", "main"},
                                           BackCase{"LeaguesToMain", "ranking", "main"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, AnUnknownPageChangesNothing)
{
    // Starts away from "main", so that a fallback to the home page would be noticed as well.
    hub->show_page(QStringLiteral("settings"));
    // Created after the first show_page(), whose own change must not be counted.
    QSignalSpy changed(hub, &MainHub::page_changed);
    for (const char* id : {"mais", "nenhuma", ""}) hub->show_page(QString::fromLatin1(id));
    EXPECT_EQ(hub->page, "settings");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(HubTest, AFullArtPageFadesInOnEveryShowing)
{
    hub->show_page(QStringLiteral("settings"));
    EXPECT_DOUBLE_EQ(hub->page_fade(), 0.0);
    // The bounds are loose on purpose: 0.09 s in, the fade must be well under way but not
    // finished. With the 0.2 s below, 0.29 s have passed and it must stand at exactly 1.
    step(0.09);
    EXPECT_GT(hub->page_fade(), 0.3);
    EXPECT_LT(hub->page_fade(), 1.0);
    step(0.2);
    EXPECT_DOUBLE_EQ(hub->page_fade(), 1.0);
    // Showing the page that is already shown is not skipped: the fade starts again from 0.
    hub->show_page(QStringLiteral("settings"));
    EXPECT_DOUBLE_EQ(hub->page_fade(), 0.0);
}

// A full art page lies over the home's art, which is left undrawn under the page's solid
// middle, and the page's dim goes around that middle. Drawn over two different grounds, the
// window shows the same pixels while the page fades in and once it stands, so nothing is
// missing where the art was not drawn.
TEST_F(HubTest, AFullArtPageOverTheHomeLeavesNoHoleWhereTheArtIsSpared)
{
    resize(1920, 1080);
    // Renders the window over a ground of the given colour. A pixel that nothing covers, or that
    // is covered only in part, takes on some of that colour, so equal shots over black and magenta
    // mean that the whole window is covered.
    const auto shot = [&](QColor ground) {
        QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        window->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return image;
    };
    for (const char* id : {"settings", "about"}) {
        SCOPED_TRACE(id);
        hub->show_page(QString::fromLatin1(id));
        ArtPage* page = nullptr;
        // Picks the art page now on show; the hub may hold others that are hidden.
        for (ArtPage* p : hub->findChildren<ArtPage*>())
            if (p->isVisible()) page = p;
        ASSERT_NE(page, nullptr);
        shot(Qt::black);  // the page keeps its picture for this size
        step(0.05);
        // Only step() moves the fade on here, so both shots show the same moment of it.
        EXPECT_EQ(shot(Qt::black), shot(Qt::magenta)) << "mid-fade";
        step(0.5);
        // With an empty solid rectangle no art would be left out, and the comparison would pass
        // without testing the sparing.
        ASSERT_FALSE(page->picture()->solid_rect().isEmpty());
        const QImage on_black = shot(Qt::black);
        EXPECT_EQ(on_black, shot(Qt::magenta)) << "standing";
        // The spared art is the page's middle, in the page's own pixels.
        const QPoint middle = page->picture()->mapTo(window.get(), page->picture()->solid_rect().center());
        EXPECT_EQ(on_black.pixel(middle),
                  page->picture()->grab().toImage().pixel(page->picture()->solid_rect().center()));
    }
}

// A picture is spared only under a cover drawn after it, shown, and without an effect.
TEST(CachedPictureCovers, OnlyAPictureDrawnAfterItAndShownPlainlySparesIt)
{
    // RGB32 carries no alpha, so a picture made here is opaque all over; the art is converted to
    // ARGB32 below to get its one clear corner.
    const auto solid = [](QColor colour, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    struct Case {
        const char* name;
        bool cover_on_top;
        bool cover_shown;
        bool cover_faded;
    };
    // Only the first case meets all three conditions for sparing the art; each of the others
    // breaks exactly one.
    const Case cases[] = {
        {"on top", true, true, false},
        {"under the picture", false, true, false},
        {"hidden", true, false, false},
        {"fading", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the stack, so each case starts afresh; the pictures and the effect belong to this
        // tree and go with it.
        QWidget root;
        root.resize(100, 80);
        auto* art = new CachedPicture(&root);
        art->setGeometry(root.rect());
        // One see-through corner: the art is not opaque, so the window still draws under it.
        QImage corner = solid(QColor(20, 90, 40), QSize(100, 80)).convertToFormat(QImage::Format_ARGB32);
        corner.setPixel(0, 0, qRgba(0, 0, 0, 0));
        art->set_image(corner);
        auto* page = new CachedPicture(&root);
        // Covers x 30 to 69 and y 20 to 49, so the pixel probed at (50, 35) lies well inside it.
        page->setGeometry(30, 20, 40, 30);
        page->set_image(solid(QColor(200, 160, 60), QSize(40, 30)));
        // A child made later is stacked above its siblings, so the cover starts on top and has to
        // be lowered for this case.
        if (!c.cover_on_top) page->lower();
        // Hidden explicitly before root.show(), which shows only those children that were not
        // hidden by hand.
        page->setVisible(c.cover_shown);
        if (c.cover_faded) {
            auto* fade = new QGraphicsOpacityEffect(page);
            fade->setOpacity(0.5);
            page->setGraphicsEffect(fade);
        }
        // Registered in every case, even where it must not count: the art has to judge for itself,
        // when it draws, whether the cover really hides it.
        art->add_cover(page);
        root.show();
        const auto shot = [&](QColor ground) {
            QImage image(root.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(ground);
            root.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            image.setPixel(0, 0, 0);  // the corner meant to show the ground
            return image;
        };
        shot(Qt::black);  // both keep their pictures for their sizes
        // If the art were left out under a hidden, lowered or half-faded cover, the ground would
        // show through there and the two shots would differ.
        EXPECT_EQ(shot(Qt::black), shot(Qt::magenta));
        const QRgb middle = shot(Qt::black).pixel(50, 35);
        // A hidden or lowered cover leaves the art's colour, a plain one on top shows its own. The
        // faded case gets no exact colour, as it is a blend of both, about (110, 125, 50) at half
        // opacity; the comparison of grounds above is its test.
        if (!c.cover_shown || !c.cover_on_top) EXPECT_EQ(middle, qRgb(20, 90, 40));
        else if (!c.cover_faded) EXPECT_EQ(middle, qRgb(200, 160, 60));
    }
}

TEST_F(HubTest, HidingThenOpeningTheHomeEndsOnTheMainPage)
{
    hub->show_page(QStringLiteral("settings"));
    hub->hide_hub();
    EXPECT_FALSE(hub->is_home_visible());
    // Hiding leaves the page as it was; it is open_home() that goes back to "main".
    EXPECT_EQ(hub->page, "settings");
    hub->open_home();
    EXPECT_TRUE(hub->is_home_visible());
    EXPECT_EQ(hub->page, "main");
}

// What each of the eleven entries does when pressed.
struct EntryCase {
    int index;
    const char* title;
    const char* page;    // the page it shows, or empty
    const char* signal;  // the signal it raises, or empty
    const char* notice;  // the notice title it opens, or empty
};

class MenuEntries : public HubTest, public ::testing::WithParamInterface<EntryCase> {};

// Clicks one entry and checks every possible effect, the expected one and the absence of the
// others. Title and object name are checked both ways, so the lookup by title and the order of
// menu_buttons() cannot drift apart.
TEST_P(MenuEntries, EveryEntryLeadsSomewhere)
{
    const EntryCase c = GetParam();
    MenuEntry* entry = hub->menu_buttons().at(c.index);
    EXPECT_EQ(entry->objectName(), QStringLiteral("MainAction%1").arg(c.index));
    EXPECT_EQ(MainHub::title_of(entry), QString::fromUtf8(c.title));
    EXPECT_EQ(hub->menu_entry(QString::fromUtf8(c.title)), entry);
    // All four signals are watched for every entry, so one that raises a second signal, or the
    // same one twice, fails too.
    QSignalSpy online(hub, &MainHub::play_online_requested);
    QSignalSpy ranked(hub, &MainHub::ranked_requested);
    QSignalSpy friends(hub, &MainHub::friends_requested);
    QSignalSpy quit(hub, &MainHub::quit_requested);
    entry->click();
    const QString signal = QString::fromLatin1(c.signal);
    EXPECT_EQ(online.count(), signal == "online" ? 1 : 0);
    EXPECT_EQ(ranked.count(), signal == "ranked" ? 1 : 0);
    EXPECT_EQ(friends.count(), signal == "friends" ? 1 : 0);
    EXPECT_EQ(quit.count(), signal == "quit" ? 1 : 0);
    // The fixture starts on "main", so an empty page in the table means that the click did not
    // leave it.
    EXPECT_EQ(hub->page, *c.page ? QString::fromLatin1(c.page) : QStringLiteral("main"));
    EXPECT_EQ(hub->notice_title(), QString::fromUtf8(c.notice));
}

// No row names a notice, so each entry is also required to open none. For entries 4 and 5 that is
// all that is checked: the page stays, and neither a signal nor a notice comes.
INSTANTIATE_TEST_SUITE_P(
    Desk, MenuEntries,
    ::testing::Values(EntryCase{0, "JOGAR CONTRA O COMPUTADOR", "bot", "", ""},
                      EntryCase{1, "JOGAR ONLINE", "", "online", ""},
                      EntryCase{2, "JOGAR RANQUEADO", "", "ranked", ""},
                      EntryCase{3, "LIGAS E RANKING", "ranking", "", ""},
                      EntryCase{4, "MARCHA REAL", "", "", ""},  // the table screen, over a stage
                      EntryCase{5, "XEQUE", "", "", ""},  // the table screen, over a stage
                      EntryCase{6, "AMIGOS", "", "friends", ""},
                      EntryCase{7, "CONFIGURAÇÕES", "settings", "", ""},
                      EntryCase{8, "CONHEÇA O VELDOR", "about", "", ""},
                      EntryCase{9, "HISTÓRICO DE PARTIDAS", "history", "", ""},
                      EntryCase{10, "SAIR", "", "quit", ""}),
    [](const auto& info) { return "Entry" + std::to_string(info.param.index); });

TEST_F(HubTest, TitleOfFallsBackToTheTooltip)
{
    // A plain button has no title of its own, so title_of() has only the tooltip to go by: empty
    // at first, then "Ranking".
    QPushButton plain;
    EXPECT_EQ(MainHub::title_of(&plain), "");
    plain.setToolTip(QStringLiteral("Ranking"));
    EXPECT_EQ(MainHub::title_of(&plain), "Ranking");
}

TEST_F(HubTest, OnlyInABrowserTheQuitEntryNamesTheSiteItLeavesFor)
{
    MenuEntry* quit = hub->menu_entry(QStringLiteral("SAIR"));
    ASSERT_NE(quit, nullptr);
    ASSERT_EQ(hub->menu_buttons().last(), quit);

    ui_kit::FullscreenControl app;
    // Default tags stand for a run outside the browser: the site's name is passed in all the same
    // and must not be used.
    app.setup(ui_kit::PlatformTags{}, nullptr, nullptr);
    hub->attach_screen_mode(&app, QStringLiteral("veldor.com.br"));
    EXPECT_EQ(quit->toolTip(), "");

    ui_kit::PlatformTags web_tags;
    web_tags.web = true;
    ui_kit::FullscreenControl web;
    web.setup(web_tags, nullptr, nullptr);
    // Replaces the control attached before, so the tooltip has to follow the newly attached one.
    hub->attach_screen_mode(&web, QStringLiteral("veldor.com.br"));
    EXPECT_EQ(quit->toolTip(), "Voltar para o site veldor.com.br");
    // The entry now has both a title and a tooltip, and the title wins; were it the other way
    // round, the lookup by "SAIR" would break in a browser.
    EXPECT_EQ(MainHub::title_of(quit), "SAIR");
    // app and web are locals that die when this test returns, while the hub lives on until
    // TearDown(), so it must not keep pointing at them.
    hub->attach_screen_mode(nullptr);
}

TEST_F(HubTest, TabWalksTheMenuInMenuOrderNotPaintedOrder)
{
    hub->menu_buttons().first()->setFocus();
    QStringList order;
    // Each round notes the focused entry and then presses Tab. The eleventh Tab moves on from the
    // last entry, and where it lands is not checked.
    for (int i = 0; i < 11; ++i) {
        QWidget* focus = QApplication::focusWidget();
        order << MainHub::title_of(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QStringList expected;
    for (const char* t : G::TITLES) expected << QString::fromUtf8(t);
    EXPECT_EQ(order, expected);
}

TEST_F(HubTest, EnterOnAFocusedEntryPressesIt)
{
    MenuEntry* settings = hub->menu_entry(QStringLiteral("CONFIGURAÇÕES"));
    settings->setFocus();
    QTest::keyClick(settings, Qt::Key_Return);
    EXPECT_EQ(hub->page, "settings");
}

// A window size with the scale expected for it and the place of the design's top left corner in
// the window. A negative offset means that this edge is cropped.
struct FitCase {
    const char* name;
    int w, h;
    double scale;
    double x, y;
};

class DeskFitTable : public ::testing::TestWithParam<FitCase> {};

// The scale has the tighter tolerance because it is multiplied by the design's size: an error of
// 1e-5 over 1672 units is already about 0.017 pixels.
TEST_P(DeskFitTable, ContainFitWithTheEdgeCrop)
{
    const FitCase c = GetParam();
    const DeskFit fit = DeskFit::of(QSizeF(c.w, c.h));
    EXPECT_NEAR(fit.scale, c.scale, 1e-5);
    EXPECT_NEAR(fit.offset.x(), c.x, 0.01);
    EXPECT_NEAR(fit.offset.y(), c.y, 0.01);
}

// The rows agree with the scale that fills the window, held back by the crop limits. FullHd: width
// asks for 1.14833, height for 1.14772; the larger wins and about 0.29 pixels go at the top and at
// the bottom. Square: filling would need 1.088, but 640 / 832 = 0.769 is the limit, so x is about
// -3.1 and 150 pixels stay free above. TwiceAsWide: 500 / 466.5 = 1.072 holds, so x is about 104
// and y about -4.3.
INSTANTIATE_TEST_SUITE_P(
    Windows, DeskFitTable,
    ::testing::Values(FitCase{"Design", 1672, 941, 1.0, 0.0, 0.0},
                      FitCase{"FullHd", 1920, 1080, 1920.0 / 1672.0, 0.0, (1080 - 941 * 1920.0 / 1672.0) / 2},
                      // The edge crop stops where the plaques and controls along the art's
                      // edges would be cut: 832 units right of the centre, 466.5 above it.
                      FitCase{"Square", 1280, 1024, 640.0 / 832.0, (1280 - 1672 * 640.0 / 832.0) / 2,
                              (1024 - 941 * 640.0 / 832.0) / 2},
                      FitCase{"TwiceAsWide", 2000, 1000, 500.0 / 466.5,
                              (2000 - 1672 * 500.0 / 466.5) / 2,
                              (1000 - 941 * 500.0 / 466.5) / 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    int w, h;
};

class Hotspots : public HubTest, public ::testing::WithParamInterface<WindowCase> {};

// Takes points of the painted entries from design units into the window and asks which widget lies
// there. The window is resized first, as scale and offset depend on its size.
TEST_P(Hotspots, EveryPaintedEntryHitsItsOwnHotspot)
{
    resize(GetParam().w, GetParam().h);
    const double k = hub->desk_scale();
    const QPointF o = hub->desk_offset();
    for (int i = 0; i < 11; ++i) {
        const QRectF r = G::PC_MENU[std::size_t(i)];
        // The centre alone would pass with a hotspot far too small. The two opposite corners, 6
        // design units inside, show that it fills its painted entry, and since the hit must be
        // this very entry, no neighbour may reach over it.
        for (QPointF at : {r.center(), r.topLeft() + QPointF(6, 6), r.bottomRight() - QPointF(6, 6)}) {
            const QPoint p = (o + at * k).toPoint();
            // childAt() gives the topmost visible child, so this also fails if something else lies
            // over an entry.
            QWidget* hit = hub->childAt(p);
            EXPECT_EQ(hit, hub->menu_buttons().at(i)) << "entry " << i << " at " << p.x() << "," << p.y();
        }
    }
    // Between the grid's columns lies no entry.
    const QRectF left = G::PC_MENU[4], right = G::PC_MENU[5];
    const QPointF gap((left.right() + right.left()) / 2, left.center().y());
    // The cast gives null both for no widget and for one that is not an entry, so the art itself
    // may be hit here.
    EXPECT_EQ(qobject_cast<MenuEntry*>(hub->childAt((o + gap * k).toPoint())), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, Hotspots,
                         ::testing::Values(WindowCase{"FullHd", 1920, 1080},
                                           WindowCase{"Hd", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, HoveringAnEntryLightsItsPaintedButtonAndFocusKeepsTheGlow)
{
    resize(1920, 1080);
    MenuEntry* quit = hub->menu_entry(QStringLiteral("SAIR"));
    MenuEntry* online = hub->menu_entry(QStringLiteral("JOGAR ONLINE"));
    const double k = hub->desk_scale();
    // A point inside the painted quit entry, 40 by 12 design units from its corner, which at this
    // size is about 46 by 14 pixels.
    const QPoint probe = (hub->desk_offset() + (G::PC_MENU[10].topLeft() + QPointF(40, 12)) * k).toPoint();
    const QColor before = grab().pixelColor(probe);
    // Sent straight to the entries instead of moving a pointer, so the result does not depend on
    // where the real one rests.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(quit, &enter);
    EXPECT_TRUE(quit->glow_visible());
    const QImage shot = grab();
    const QColor lit = shot.pixelColor(probe);
    // Lightness runs from 0 to 255; the margin of 12 asks for a glow that can be seen, not a
    // rounding difference.
    EXPECT_GT(lit.lightness(), before.lightness() + 12) << before.name().toStdString() << " "
                                                        << lit.name().toStdString();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(quit, &leave);
    EXPECT_FALSE(quit->glow_visible());
    // Compared exactly: once the glow is out, not a trace of it may stay in the pixel.
    EXPECT_EQ(grab().pixelColor(probe), before);
    // Focus lights an entry, keeps it lit when the pointer passes and leaves, and moving focus on
    // puts it out.
    online->setFocus();
    EXPECT_TRUE(online->glow_visible());
    QApplication::sendEvent(online, &enter);
    QApplication::sendEvent(online, &leave);
    EXPECT_TRUE(online->glow_visible());
    // In menu order the entry after JOGAR ONLINE is JOGAR RANQUEADO, so one Tab must put out the
    // first and light the second.
    QTest::keyClick(online, Qt::Key_Tab);
    EXPECT_FALSE(online->glow_visible());
    EXPECT_TRUE(hub->menu_entry(QStringLiteral("JOGAR RANQUEADO"))->glow_visible());
}

// The main page has no cover and keeps the account card; any other page turns both round, and
// going back must restore them. The settings page serves as the example.
TEST_F(HubTest, TheMenuCoverAndTheAccountCornerFollowThePage)
{
    EXPECT_FALSE(hub->menu_cover()->isVisible());
    EXPECT_TRUE(hub->account_card()->kept());
    hub->show_page(QStringLiteral("settings"));
    EXPECT_TRUE(hub->menu_cover()->isVisible());
    EXPECT_FALSE(hub->account_card()->kept());
    // A card that is not kept must also let the mouse through, or it would catch clicks meant for
    // what lies under it in that corner.
    EXPECT_TRUE(hub->account_card()->testAttribute(Qt::WA_TransparentForMouseEvents));
    hub->back();
    EXPECT_FALSE(hub->menu_cover()->isVisible());
    EXPECT_TRUE(hub->account_card()->kept());
    EXPECT_FALSE(hub->account_card()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(HubTest, TheAccountCardFollowsTheSignInState)
{
    // Made before any state is set, so the single click at the end must account for the only
    // request.
    QSignalSpy asked(hub, &MainHub::account_requested);
    EXPECT_EQ(hub->account_card_title(), "CONVIDADO");
    EXPECT_EQ(hub->account_card_subtitle(), "ENTRAR / CRIAR CONTA");
    EXPECT_FALSE(hub->account_card()->avatar_shown());
    hub->set_account_card(QStringLiteral("Um nome de jogador bem comprido demais"),
                          QStringLiteral("MINHA CONTA"), true);
    EXPECT_TRUE(hub->account_card_logged());
    EXPECT_TRUE(hub->account_card()->avatar_shown());
    // The card shortens a name that does not fit and ends it in an ellipsis; the name given is far
    // longer than the card's room.
    EXPECT_TRUE(hub->account_card()->shown_title().endsWith(QStringLiteral("…")));
    hub->set_account_card(QStringLiteral("CONVIDADO"), QStringLiteral("ENTRAR / CRIAR CONTA"), false);
    EXPECT_FALSE(hub->account_card()->avatar_shown());
    hub->account_card()->click();
    EXPECT_EQ(asked.count(), 1);
}

// The count with the tooltip and the badge expected for it. The rows cover none, one, several and
// more than the badge can show.
struct UnreadCase {
    int n;
    const char* tip;
    const char* badge;
};

class Unread : public HubTest, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(Unread, TheMessagesButtonCountsUnreadMessages)
{
    const UnreadCase c = GetParam();
    hub->set_unread(c.n);
    auto* mail = qobject_cast<ui_kit::HudButton*>(hub->button(QStringLiteral("MailTopButton")));
    ASSERT_NE(mail, nullptr);
    // The wording has three forms: no number for 0, the singular for 1, the plural from there on.
    // The tooltip gives the full count, even for 150.
    EXPECT_EQ(mail->toolTip(), QString::fromUtf8(c.tip));
    // Only the text is cut short: badge() holds the number itself, and badge_text() turns 0 into
    // nothing and 150 into "99+".
    EXPECT_EQ(ui_kit::HudButton::badge_text(mail->badge()), QString::fromUtf8(c.badge));
    // A button made later starts with the current count.
    EXPECT_EQ(hub->make_mail_button(54)->badge(), c.n);
}

INSTANTIATE_TEST_SUITE_P(Counts, Unread,
                         ::testing::Values(UnreadCase{0, "Mensagens", ""},
                                           UnreadCase{1, "1 mensagem nova", "1"},
                                           UnreadCase{3, "3 mensagens novas", "3"},
                                           UnreadCase{150, "150 mensagens novas", "99+"}),
                         [](const auto& info) {
                             // Appended, not prefixed: GCC 12 at -O3 warns falsely of an overlap.
                             return std::string("N").append(std::to_string(info.param.n));
                         });

TEST_F(HubTest, TopButtonsTakeTheDeskFrameOnlyAtTheDeskSize)
{
    // The hub finds its buttons by object name, so renaming one breaks the lookup here and in the
    // tests below.
    for (const char* name : {"SoundButton", "TrophyTopButton", "ChatTopButton", "CrownsTopButton",
                             "MailTopButton", "SupportTopButton", "CommunityButton", "ClubHomeEntry"})
        EXPECT_NE(hub->button(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(hub->make_top_button(QStringLiteral("trophy"), {}, {}, 62)->framed);
    // The object name is made from the icon's key: "chat" gives "ChatTopButton", the name the
    // lookups use.
    EXPECT_EQ(hub->make_top_button(QStringLiteral("chat"), {}, {}, 62)->objectName(), "ChatTopButton");
}

TEST_F(HubTest, AKeptCaptionDrawsTheSamePixelsAsTheButtonItself)
{
    QWidget* community = hub->button(QStringLiteral("CommunityButton"));
    ASSERT_NE(community, nullptr);
    const QImage first = community->grab().toImage();  // drawn the usual way
    QApplication::processEvents();                       // the drawing is kept
    const QImage kept = community->grab().toImage();    // copied from the kept drawing
    // Brought to one format first, because QImage's comparison also counts a difference in format.
    EXPECT_EQ(first.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              kept.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The desk art has an alpha channel it never uses: it is copied over the window, not
// blended, and nothing under it is painted. The top row's buttons keep their drawing per
// state, and the kept drawing follows the pointer in and out.
TEST_F(HubTest, TheDeskArtIsCopiedAndTheTopButtonsFollowThePointer)
{
    resize(1920, 1080);
    auto* art = hub->findChild<CachedPicture*>(QStringLiteral("ForestArtwork"));
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(art->image().hasAlphaChannel());
    // This attribute promises Qt that the widget paints all of its area, so Qt draws nothing
    // beneath it. The art has an alpha channel and still gets it, so the choice rests on the
    // pixels and not on the format.
    EXPECT_TRUE(art->testAttribute(Qt::WA_OpaquePaintEvent));
    CachedPicture seen;
    QImage holes(8, 8, QImage::Format_ARGB32);
    holes.fill(QColor(10, 20, 30));
    // One clear pixel among 64 is enough to take the attribute away; with it, whatever lies under
    // that pixel would be left undrawn.
    holes.setPixel(3, 3, qRgba(0, 0, 0, 0));
    seen.set_image(holes);
    EXPECT_FALSE(seen.testAttribute(Qt::WA_OpaquePaintEvent));

    QWidget* trophy = hub->button(QStringLiteral("TrophyTopButton"));
    ASSERT_NE(trophy, nullptr);
    const auto shot = [&] {
        QImage image(trophy->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        // With no render flags neither the window's background nor the children are drawn, so the
        // shot holds just the button's own painting over black.
        trophy->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    const QImage idle = shot();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(trophy, &enter);
    const QImage lit = shot();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(trophy, &leave);
    EXPECT_NE(lit, idle);
    // Back to the very pixels of the first shot, so the lit drawing must not stay in use after the
    // pointer has left.
    EXPECT_EQ(shot(), idle);
}

TEST_F(HubTest, TopButtonsLeadToTheirOwnScreens)
{
    // The crowns chip opens the crowns panel, titled as its own.
    tap(window.get(), hub->button(QStringLiteral("CrownsTopButton")));
    // Searched from the window by object name, so it does not matter which widget is its parent.
    auto* crowns = window->findChild<ui_kit::HomeModal*>(QStringLiteral("CrownsUI"));
    ASSERT_NE(crowns, nullptr);
    EXPECT_TRUE(crowns->is_open());
    EXPECT_EQ(crowns->title_label()->text(), QStringLiteral("COROAS"));
    // Closed before the next buttons are used, so it is not left open over the home.
    crowns->close();
    QSignalSpy messages(hub, &MainHub::messages_requested);
    hub->button(QStringLiteral("MailTopButton"))->click();
    EXPECT_EQ(messages.count(), 1);
    hub->button(QStringLiteral("CommunityButton"))->click();
    EXPECT_EQ(hub->notice_title(), "COMUNIDADE");
    // isVisibleTo() asks whether the button would show whenever the modal does, which tests the
    // notice's content and not the state of the window.
    EXPECT_TRUE(hub->notice_modal()->alt_button()->isVisibleTo(hub->notice_modal()));
}

TEST_F(HubTest, TheTrophyAndSupportButtonsOpenTheirModalsMadeOnce)
{
    const std::pair<const char*, const char*> cases[] = {
        {"TrophyTopButton", "LeaderboardUI"},
        {"SupportTopButton", "SupportUI"},
        {"ChatTopButton", "GlobalChatUI"},
    };
    for (const auto& [button, modal] : cases) {
        // The second round is the point: after opening, closing and opening again there must still
        // be one modal of that name, reused and not made anew.
        for (int i = 0; i < 2; ++i) {
            tap(window.get(), hub->button(QString::fromLatin1(button)));
            const auto made = window->findChildren<ui_kit::HomeModal*>(QString::fromLatin1(modal));
            ASSERT_EQ(made.size(), 1) << button;
            EXPECT_TRUE(made[0]->is_open()) << button;
            // None of these buttons may fall back to a notice. The notice modal may not exist at
            // all here, hence the null check first.
            EXPECT_FALSE(hub->notice_modal() && hub->notice_modal()->isVisible()) << button;
            // Closed so that the second tap can reach the button, and so that is_open() is earned
            // again in that round.
            made[0]->close();
        }
    }
}

TEST_F(HubTest, TheRankingAndTheGlobalChatCloseEachOther)
{
    // Looked up anew on every call, since a modal may be made only when it is first opened; until
    // then findChild() gives null, which is why its existence is asserted before use.
    const auto modal = [&](const char* name) {
        return window->findChild<ui_kit::HomeModal*>(QString::fromLatin1(name));
    };
    tap(window.get(), hub->button(QStringLiteral("ChatTopButton")));
    ASSERT_TRUE(modal("GlobalChatUI") && modal("GlobalChatUI")->is_open());
    hub->open_leaderboard();  // as a news item's action does, over the chat
    ASSERT_TRUE(modal("LeaderboardUI"));
    EXPECT_TRUE(modal("LeaderboardUI")->is_open());
    EXPECT_FALSE(modal("GlobalChatUI")->is_open());
    // The other way round: the ranking is open now, and opening the chat has to close it.
    hub->open_global_chat();
    EXPECT_TRUE(modal("GlobalChatUI")->is_open());
    EXPECT_FALSE(modal("LeaderboardUI")->is_open());
}

}  // namespace
}  // namespace hub::testing

namespace hub::testing {
namespace {

TEST_F(HubTest, EveryDeskPageRendersOverTheArt)
{
    resize(1920, 1080);
    const QImage home = grab(QStringLiteral("hub_main"));
    hub->show_page(QStringLiteral("bot"));
    // Longer than the 0.29 s after which the fade is known to stand at 1, so the picture is taken
    // of the finished page and not of a blend with the home.
    step(0.3);
    const QImage bot = grab(QStringLiteral("hub_bot"));
    // The side chooser is reached as a player would reach it, by challenging a bot on the ladder,
    // so it opens with an opponent chosen.
    hub->bot_ladder_page()->challenge_button(bot::BotLadder::ids().first())->click();
    step(0.3);
    const QImage side = grab(QStringLiteral("hub_side"));
    // Two steps are needed: the side chooser goes back to the ladder, and the ladder to the home.
    hub->back();
    hub->back();
    hub->show_page(QStringLiteral("settings"));
    step(0.3);
    const QImage settings = grab(QStringLiteral("hub_settings"));
    // Each page matches its own kept picture, and none of them is the bare home.
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES)};
    EXPECT_TRUE(kept.matches(home, QStringLiteral("desk_home")));
    const std::pair<const QImage*, const char*> pages[] = {
        {&bot, "desk_bot_ladder"}, {&side, "desk_side_chooser"}, {&settings, "desk_settings"}};
    for (const auto& [page, name] : pages) {
        EXPECT_TRUE(kept.matches(*page, QString::fromLatin1(name)));
        // Matching the kept picture is not enough: were that picture itself one of the bare home,
        // a page that fails to show would match it. The distance from the home, taken between
        // reduced pictures, rules that out.
        EXPECT_GT(kept.difference(kept.reduce(*page), kept.reduce(home)), 0.05) << name;
    }
}

}  // namespace
}  // namespace hub::testing
