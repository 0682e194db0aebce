// The phone home under the mobile test flag: which form each page takes, back, the art home's
// scale and hotspots at several portrait sizes, the list page layout, the settings list and
// the hub's refresh hooks.
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <cmath>

#include "bot/bot_ladder.h"
#include "cosmetics/theme_catalog.h"
#include "monetization/club_frame.h"
#include "platform/asset_locator.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/picture_node.h"
#include "hub/menu_entry.h"
#include "hub/mobile_home_geometry.h"
#include "hub/mobile_home_ref.h"
#include "hub/mobile_hotspot.h"
#include "hub/mobile_ref_page.h"
#include "hub/side_chooser.h"
#include "mobile_fixture.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/outline_label.h"

namespace hub::testing {
namespace {

// What the player has on screen. Desk means that the phone home is hidden and the desk layout
// shows.
enum class Form { ArtHome, ArtPage, List, Side, Desk };

// The order of the checks matters. A hidden phone home settles the matter first, whatever its
// other flags say; then come the art home, an art page and the side chooser. List is what remains
// when none of them applies.
Form form_of(MainHub* hub, MobileHome* m)
{
    if (m->isHidden()) return Form::Desk;
    // The art home may not exist, hence the null check. It must also be on the "main" page, so a
    // leftover visible art home on another page is not reported as ArtHome.
    if (m->ref_home() && !m->ref_home()->isHidden() && m->current_page == "main")
        return Form::ArtHome;
    if (m->ref_page_on()) return Form::ArtPage;
    if (m->side_modal_on && hub->side_chooser() && hub->side_chooser()->isVisible())
        return Form::Side;
    return Form::List;
}

// One journey: the window size, the page to open, the form it must take, and the page where back
// must lead.
struct Route {
    const char* name;
    QSize screen;
    const char* page;
    Form form;
    const char* after_back;
};

class PhoneRouting : public PhoneHubTest, public ::testing::WithParamInterface<Route> {
protected:
    // GetParam() is already valid during SetUp, so the hub starts at the size of the case and is
    // not resized later.
    QSize start_size() const override { return GetParam().screen; }
};

TEST_P(PhoneRouting, EachPageTakesItsFormAndBackLeadsWhereItShould)
{
    const Route& r = GetParam();
    ASSERT_NE(mobile(), nullptr);
    // The side choice is reached by picking a difficulty, so that a bot is already chosen when it
    // opens; the first of the ladder will do.
    if (QString::fromLatin1(r.page) == "bot_side") hub->_choose_difficulty(bot::BotLadder::ids().first());
    else hub->show_page(QString::fromLatin1(r.page));
    settle();
    // The phone home and the hub each keep a current page. Both are checked, before and after
    // back, so that they can't drift apart unnoticed.
    EXPECT_EQ(mobile()->current_page, QString::fromLatin1(r.page));
    EXPECT_EQ(hub->page, QString::fromLatin1(r.page));
    EXPECT_EQ(form_of(hub, mobile()), r.form);
    // An art page hides the list form's heading and back button, and its id must follow the page
    // that was asked for.
    if (r.form == Form::ArtPage) {
        EXPECT_EQ(mobile()->ref_page()->page_id(), QString::fromLatin1(r.page));
        EXPECT_TRUE(mobile()->heading()->isHidden());
        EXPECT_TRUE(mobile()->back_button()->isHidden());
    }
    if (r.form == Form::Side) { EXPECT_TRUE(mobile()->back_button()->isHidden()); }
    // Goes through the hub, not a button, because several forms hide the phone's back button.
    hub->back();
    settle();
    EXPECT_EQ(hub->page, QString::fromLatin1(r.after_back));
    EXPECT_EQ(mobile()->current_page, QString::fromLatin1(r.after_back));
}

// The same 844 by 390 window gives the desk for "main" but still an art page for "bot", so
// landscape changes the form of the home and not of that page. From "main", back stays where it
// is; from the side choice it goes one step, to "bot".
INSTANTIATE_TEST_SUITE_P(
    Pages, PhoneRouting,
    ::testing::Values(
        Route{"MainTall", {390, 844}, "main", Form::ArtHome, "main"},
        Route{"MainWide", {844, 390}, "main", Form::Desk, "main"},
        Route{"Mais", {390, 844}, "mais", Form::ArtPage, "main"},
        Route{"About", {390, 844}, "about", Form::ArtPage, "main"},
        Route{"History", {390, 844}, "history", Form::ArtPage, "main"},
        Route{"Ranking", {390, 844}, "ranking", Form::ArtPage, "main"},
        Route{"Bot", {390, 844}, "bot", Form::ArtPage, "main"},
        Route{"Profile", {390, 844}, "profile", Form::ArtPage, "main"},
        Route{"BotLandscape", {844, 390}, "bot", Form::ArtPage, "main"},
        Route{"Settings", {390, 844}, "settings", Form::List, "main"},
        Route{"SideChoice", {390, 844}, "bot_side", Form::Side, "bot"}),
    [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

TEST_F(PhoneHubTest, ExactlyTallEnoughGetsTheArtHomeAndSlightlyWiderTheDesk)
{
    // 520 is exactly 1.3 times 400. One pixel more in width brings the ratio down to about 1.297,
    // and the desk home takes over.
    resize(400, 520);
    EXPECT_TRUE(mobile()->use_ref_home());
    EXPECT_EQ(form_of(hub, mobile()), Form::ArtHome);
    resize(401, 520);
    EXPECT_FALSE(mobile()->use_ref_home());
    EXPECT_TRUE(mobile()->desk_home_on());
    EXPECT_EQ(form_of(hub, mobile()), Form::Desk);
}

TEST_F(PhoneHubTest, RotatingOnTheMainPageKeepsTheArtHome)
{
    // Kept to compare pointers after two turns: the art home must be the same object, hidden and
    // shown again, not a new one. Widgets found in it earlier would otherwise dangle.
    MobileHomeRef* art = mobile()->ref_home();
    ASSERT_NE(art, nullptr);
    resize(844, 390);
    EXPECT_EQ(form_of(hub, mobile()), Form::Desk);
    resize(390, 844);
    EXPECT_EQ(mobile()->ref_home(), art);
    EXPECT_EQ(form_of(hub, mobile()), Form::ArtHome);
}

TEST_F(PhoneHubTest, MainClosesAnOpenArtPageAndMaisHidesTheArtHome)
{
    hub->show_page(QStringLiteral("mais"));
    settle();
    EXPECT_TRUE(mobile()->ref_home()->isHidden());
    hub->show_page(QStringLiteral("main"));
    settle();
    EXPECT_FALSE(mobile()->ref_page_on());
    // The page object outlives its closing, but its id is empty again and its scenery is no longer
    // loaded.
    EXPECT_EQ(mobile()->ref_page()->page_id(), QString());
    EXPECT_FALSE(mobile()->ref_page()->scenery_loaded());
    EXPECT_EQ(form_of(hub, mobile()), Form::ArtHome);
}

TEST_F(PhoneHubTest, AnArtPageOpenedFromMaisGoesBackHome)
{
    // The two pages follow each other with no settling between. Back then leads home and not to
    // "mais", so it does not retrace the pages visited.
    hub->show_page(QStringLiteral("mais"));
    hub->show_page(QStringLiteral("about"));
    hub->back();
    settle();
    EXPECT_EQ(hub->page, "main");
}

// One safe width and the arrangement it must lead to.
struct ListLayout {
    const char* name;
    int width;
    bool portrait;
};

class PhoneListLayout : public PhoneHubTest, public ::testing::WithParamInterface<ListLayout> {
protected:
    // The safe width is the window less 12 at each side.
    QSize start_size() const override { return {GetParam().width + 24, 1200}; }
};

TEST_P(PhoneListLayout, TheSafeWidthDecidesPortraitOrLandscape)
{
    hub->show_page(QStringLiteral("settings"));
    settle();
    const QRectF safe = mobile()->safe_rect();
    const int w = int(safe.width());
    // Stops at once if the margins are not the assumed 12, since the positions below are worked
    // out from this width.
    ASSERT_EQ(w, GetParam().width);
    // Positions are given from the safe area's corner, not the window's.
    const QPoint o = safe.topLeft().toPoint();
    QWidget* back = mobile()->back_button();
    if (GetParam().portrait) {
        // The back button takes a row of its own, 8 in from both sides: 543 wide at a safe width
        // of 559. It ends at 42 + 46 = 88, and the list begins 10 lower, at 98.
        EXPECT_EQ(back->geometry(), QRect(o + QPoint(8, 42), QSize(w - 16, 46)));
        EXPECT_EQ(mobile()->scroll()->y(), o.y() + 98);
    } else {
        // Here the button sits at the right with a fixed width: at 560 its left edge is 560 - 8 -
        // 158 = 394. It ends at 8 + 46 = 54, where the list begins.
        EXPECT_EQ(back->geometry(), QRect(o + QPoint(w - 8 - 158, 8), QSize(158, 46)));
        EXPECT_EQ(mobile()->scroll()->y(), o.y() + 54);
    }
    EXPECT_EQ(mobile()->heading()->text(), "CONFIGURAÇÕES");
}

// The two widths on either side of the change: 559 is still portrait, 560 is landscape.
INSTANTIATE_TEST_SUITE_P(Widths, PhoneListLayout,
                         ::testing::Values(ListLayout{"Narrow559", 559, true},
                                           ListLayout{"Wide560", 560, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box for the art home, the scale expected for it, and whether the ground strip is needed there.
struct ScaleCase {
    const char* name;
    QSizeF box;
    double k;
    bool ground;
};

// Needs no hub, since scale_for is a static function of the box alone.
class ArtHomeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ArtHomeScale, TheBoxDecidesTheScaleAndTheGroundStrip)
{
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(MobileHomeRef::scale_for(c.box), c.k, 1e-4);
    const double k = MobileHomeRef::scale_for(c.box);
    // The navigation begins 187 units above the bottom of the box.
    const double nav_y = c.box.height() - 187 * k;
    // The strip is needed when a point 34 units into the navigation lies more than half a pixel
    // below unit 1655 of the art. For 390 by 844 that is 773.9 against 758.8, so yes; for 390 by
    // 700 it is 637.4 against 677.2, so no.
    EXPECT_EQ(nav_y + 34 * k > 1655 * k + 0.5, c.ground);
}

// At 390 by 844 the height decides: 844 / 1842 = 0.458. The short box divides by 1712 instead,
// which gives 0.409 where 1842 would give 0.380. At 360 by 900 the height would give 0.489, but
// the scale is held at 1.06 times the width's own, 0.447. The last box is the design size, with
// scale 1.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ArtHomeScale,
    ::testing::Values(ScaleCase{"Phone390x844", {390, 844}, 844.0 / 1842.0, true},
                      ScaleCase{"Short390x700", {390, 700}, 700.0 / 1712.0, false},
                      ScaleCase{"Tall360x900", {360, 900}, 1.06 * 360 / 854.0, true},
                      ScaleCase{"Design854x1842", {854, 1842}, 1.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

class ArtHomeHotspots : public PhoneHubTest, public ::testing::WithParamInterface<QSize> {
protected:
    QSize start_size() const override { return GetParam(); }
};

TEST_P(ArtHomeHotspots, HotspotsLieOnTheirPaintedPlatesAndTheNavSitsAtTheBottom)
{
    MobileHomeRef* art = mobile()->ref_home();
    ASSERT_NE(art, nullptr);
    ASSERT_TRUE(art->isVisible());
    // Besides rendering the picture, grab settles the layout, so the positions read below are
    // final.
    grab(QStringLiteral("phone_home_%1x%2").arg(GetParam().width()).arg(GetParam().height()));
    const double k = art->scale();
    // Computed from the widget's real size, so a scale left over from an earlier size would be
    // caught.
    EXPECT_NEAR(k, MobileHomeRef::scale_for(art->size()), 1e-9);
    // Every menu entry of the desk has its hotspot, on its plate.
    for (int i = 0; i < MobileHomeRef::menu().size(); ++i) {
        const QString title = QString::fromUtf8(MobileHomeRef::menu().at(i).desk_title);
        // Buttons are kept under the desk's title, so a title changed on one side alone gives null
        // here.
        QWidget* hot = art->buttons.value(title);
        ASSERT_NE(hot, nullptr) << title.toStdString();
        const QRectF want = art->to_view(MobileHomeGeometry::MENU[std::size_t(i)]);
        // A hotspot can lie inside a layer, so its own position is not enough; mapTo brings it
        // into the art home's coordinates.
        const QRect got(hot->mapTo(art, QPoint()), hot->size());
        // Two roundings: the layer's edge and the hotspot's own.
        EXPECT_NEAR(got.x(), want.x(), 2.0);
        EXPECT_NEAR(got.y(), want.y(), 2.0);
        EXPECT_NEAR(got.width(), want.width(), 2.0);
    }
    // The navigation's bottom edge is the box's bottom edge.
    QWidget* tab = art->buttons.value(QStringLiteral("MAIS"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), "RefNav_mais");
    const QPoint tab_at = tab->mapTo(art, QPoint());
    // The tab begins at unit 1690 of 1842, which is 152 units above the bottom. At a scale of
    // 0.458 that is about 70 pixels, measured from the real bottom edge and not from the top.
    EXPECT_NEAR(tab_at.y(), art->height() - (1842 - 1690) * k, 1.5);
    // A press on the tab opens "mais" through the controller.
    static_cast<QPushButton*>(tab)->click();
    settle();
    EXPECT_EQ(mobile()->current_page, "mais");
}

// Two phone shapes and a much larger screen, so rounding is tried at small and large scales.
INSTANTIATE_TEST_SUITE_P(Portraits, ArtHomeHotspots,
                         ::testing::Values(QSize(390, 844), QSize(360, 900), QSize(1080, 1920)));

TEST_F(PhoneHubTest, MenuHotspotsDoWhatTheDeskEntriesDo)
{
    MobileHomeRef* art = mobile()->ref_home();
    static_cast<QPushButton*>(art->buttons.value(QStringLiteral("JOGAR CONTRA O COMPUTADOR")))->click();
    settle();
    EXPECT_EQ(hub->page, "bot");
    EXPECT_TRUE(mobile()->ref_page_on());
    hub->back();
    settle();
    // Ranked play is asked for by a signal of the hub, so a spy stands in for whoever would start
    // the match.
    QSignalSpy ranked(hub, &MainHub::ranked_requested);
    static_cast<QPushButton*>(art->buttons.value(QStringLiteral("JOGAR RANQUEADO")))->click();
    EXPECT_EQ(ranked.count(), 1);
    // The profile card is not a menu entry, so it is found by object name and not by title.
    static_cast<QPushButton*>(art->findChild<QPushButton*>(QStringLiteral("RefProfileCard")))->click();
    settle();
    EXPECT_EQ(hub->page, "profile");
}

TEST_F(PhoneHubTest, OnlineUnavailableDimsItsTitleAndSaysSo)
{
    mobile()->refresh_online(false);
    QWidget* hot = mobile()->ref_home()->buttons.value(QStringLiteral("JOGAR ONLINE"));
    auto* sub = hot->findChild<ui_kit::OutlineLabel*>(QStringLiteral("RefSubtitle"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->text(), "Temporariamente indisponível");
    EXPECT_EQ(sub->color(), QColor(0xff, 0xb0, 0x8f));
    // Dimming is a graphics effect on the title. It is taken off again when online returns, not
    // left in place at full strength, as the null check at the end shows.
    EXPECT_NE(hot->findChild<QWidget*>(QStringLiteral("RefTitle"))->graphicsEffect(), nullptr);
    mobile()->refresh_online(true);
    EXPECT_EQ(sub->text(), "Partida casual · fila automática");
    EXPECT_EQ(hot->findChild<QWidget*>(QStringLiteral("RefTitle"))->graphicsEffect(), nullptr);
}

TEST_F(PhoneHubTest, TheCardRepaintsOnTheNextFrameWhenTheNameChanges)
{
    // A plain field, so writing it tells nobody. The card notices on a clock tick, and that is why
    // one step must come before the check.
    hub->player_name = QStringLiteral("Capivara");
    step(0.02);
    auto* name = mobile()->ref_home()->findChild<ui_kit::OutlineLabel*>(QStringLiteral("RefName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Capivara");
}

TEST_F(PhoneHubTest, AMadeiraPlayerSeesNoShield)
{
    // The fresh player has no ranked result yet, so the shield starts hidden.
    EXPECT_TRUE(mobile()->ref_home()->shield()->isHidden());
    // A blitz result in league 3 is enough to bring the shield out, once the next tick has run.
    player->standing.apply_ranked({{QStringLiteral("blitz"),
                                 QVariantMap{{QStringLiteral("league"), 3}, {QStringLiteral("pl"), 150}}}});
    step(0.02);
    EXPECT_FALSE(mobile()->ref_home()->shield()->isHidden());
    auto* bar = mobile()->ref_home()->findChild<QWidget*>(QStringLiteral("RefBarFill"));
    const double k = mobile()->ref_home()->scale();
    // 150 PL is held at the bar's end.
    EXPECT_NEAR(bar->width(), MobileHomeGeometry::BAR.width() * k, 1.0);
}

TEST_F(PhoneHubTest, SoundButtonFollowsTheMute)
{
    ui_kit::HudButton* sound = mobile()->ref_home()->sound_button;
    ASSERT_NE(sound, nullptr);
    // The phone home and the art home must point to one and the same button; with two, the mute
    // could change a button that is not on screen.
    EXPECT_EQ(mobile()->sound_button, sound);
    hub->set_sound_muted(true);
    EXPECT_EQ(sound->glyph, "sound_off");
    EXPECT_EQ(sound->toolTip(), "Volume (música e efeitos)");
    hub->set_sound_muted(false);
    EXPECT_EQ(sound->glyph, "sound_on");
}

TEST_F(PhoneHubTest, TheSettingsListDrivesTheHub)
{
    hub->show_page(QStringLiteral("settings"));
    settle();
    QWidget* column = mobile()->column();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->objectName(), "SettingsContentMobile");
    // Looks for the names alone; the rows with behaviour are tried one by one below.
    for (const char* name : {"PremiumEntryMobile", "MusicVolumeLabelMobile", "MusicVolumeMobile",
                             "EffectsVolumeLabelMobile", "EffectsVolumeMobile", "PremoveToggleMobile",
                             "BoardColorsMobile", "EmotesToggleMobile", "LegalMobile", "PurchasesMobile",
                             "SettingsNoteMobile", "SettingsVersionMobile"})
        EXPECT_NE(column->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    auto* music = column->findChild<QSlider*>(QStringLiteral("MusicVolumeMobile"));
    // The slider counts in percent while the hub's volume runs in fractions, so 37 must become
    // 0.37. The label is written anew from the same move.
    music->setValue(37);
    EXPECT_NEAR(hub->music_volume(), 0.37, 1e-6);
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("MusicVolumeLabelMobile"))->text(),
              "MÚSICA  ·  37%");
    auto* premove = column->findChild<MenuEntry*>(QStringLiteral("PremoveToggleMobile"));
    // Remembered instead of assumed, so the test holds whichever way the pre-move setting starts.
    const bool before = hub->premove_enabled;
    EXPECT_EQ(premove->title(), before ? "PRÉ-MOVE: LIGADO" : "PRÉ-MOVE: DESLIGADO");
    premove->click();
    EXPECT_EQ(hub->premove_enabled, !before);
    EXPECT_EQ(premove->title(), !before ? "PRÉ-MOVE: LIGADO" : "PRÉ-MOVE: DESLIGADO");
    // The emote row switches the one emote preference and follows it when switched elsewhere.
    auto* emotes = column->findChild<MenuEntry*>(QStringLiteral("EmotesToggleMobile"));
    EXPECT_EQ(emotes->title(), "EMOTES: LIGADOS");
    emotes->click();
    EXPECT_EQ(emotes->title(), "EMOTES: DESLIGADOS");
    EXPECT_FALSE(emote::EmotePrefs::enabled());
    // Switched directly, past the list, so the row must learn of it by itself. This second switch
    // also leaves the shared preference on, as it was at the start.
    emote::EmotePrefs::toggle();
    EXPECT_EQ(emotes->title(), "EMOTES: LIGADOS");
    // Built from the hub's constant, so a new version number needs no change here.
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("SettingsVersionMobile"))->text(),
              QStringLiteral("VELDOR Rivoru · versão %1").arg(QLatin1String(MainHub::APP_VERSION)));
}

TEST_F(PhoneHubTest, TheLeafTileRepeatsWithoutSeams)
{
    const QImage& tile = mobile()->leaf_tile();
    ASSERT_EQ(tile.size(), QSize(320, 320));
    // Samples nine rows, from 0 to 296 in steps of 37.
    for (int y = 0; y < 320; y += 37) {
        // Columns 159 and 160 meet in the middle of the tile, and columns 319 and 0 meet where two
        // tiles stand side by side. Equal pixels on both sides of a join leave no visible line.
        EXPECT_EQ(tile.pixel(159, y), tile.pixel(160, y));
        EXPECT_EQ(tile.pixel(0, y), tile.pixel(319, y));
    }
}

TEST_F(PhoneHubTest, ADeskRunHasNoPhoneHome)
{
    // No mobile_layout is set on this hub, which is the one difference that matters: mobile_home()
    // must then stay null, and callers have to expect that.
    MainHub desk;
    audio::AudioBuses own;
    desk.start(&own, player->services(), dir.filePath(QStringLiteral("desk.cfg")));
    EXPECT_EQ(desk.mobile_home(), nullptr);
}

TEST_F(PhoneHubTest, TheShieldShowsTheInsigniaCutFromTheCutOutSheet)
{
    // League 3 is also the index into BADGE_RECTS used below, so the two numbers must change
    // together.
    player->standing.apply_ranked({{QStringLiteral("blitz"),
                                 QVariantMap{{QStringLiteral("league"), 3}, {QStringLiteral("pl"), 20}}}});
    step(0.02);
    auto* insignia = static_cast<ui_kit::PictureNode*>(mobile()->ref_home()->insignia());
    ASSERT_FALSE(insignia->isHidden());
    const QImage sheet(platform::AssetLocator().path(
        QString::fromLatin1(MobileHomeRef::INSIGNIA_CUT_PATH)));
    ASSERT_FALSE(sheet.isNull());
    const QRect region = cosmetics::ThemeCatalog::BADGE_RECTS[3];
    // The region itself, without the catalog's centring box around it.
    const QImage shown = insignia->image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), region.size());
    EXPECT_EQ(shown, sheet.copy(region).convertToFormat(QImage::Format_ARGB32));
    // The picture must have the size of the region, not that of the catalog's box, or the insignia
    // would carry an empty margin.
    EXPECT_NE(shown.size(), cosmetics::ThemeCatalog::BADGE_BOX);
    // An unknown league gives a null image.
    EXPECT_TRUE(MobileHomeRef::_badge_cut(QStringLiteral("no_league")).isNull());
}

TEST_F(PhoneHubTest, AWornFrameSurroundsThePortraitOnItsHolder)
{
    QWidget* holder = mobile()->ref_home()->frame_holder();
    ASSERT_NE(holder, nullptr);
    // Looked up on every call, because the frame widget may not exist until a frame is worn.
    const auto club = [holder] {
        return holder->findChild<monetization::ClubFrame*>(
            QString::fromLatin1(monetization::ClubFrame::NODE_NAME));
    };
    EXPECT_TRUE(!club() || club()->isHidden());
    // Taken before the frame is put on, to compare one pixel with later.
    const QImage plain = grab(QStringLiteral("phone_card_plain"));
    // The player must own the frame before choosing it, and the ASSERT on the choice stops the
    // test if it is refused.
    player->own({QStringLiteral("m_noite_estrelada")});
    ASSERT_TRUE(player->look.set_choice(QStringLiteral("frame"), QStringLiteral("m_noite_estrelada")));
    step(0.02);
    ASSERT_NE(club(), nullptr);
    EXPECT_FALSE(club()->isHidden());
    EXPECT_EQ(club()->style(), "m_noite_estrelada");
    EXPECT_TRUE(club()->compact);  // the phone home's frames are always the thin ones
    // The holder is the portrait window grown by 5 units on every side.
    const double k = mobile()->ref_home()->scale();
    auto* portrait = mobile()->ref_home()->findChild<QWidget*>(QStringLiteral("RefPortrait"));
    // Five units on both sides make ten. At the default window's scale of 0.458 that is about 4.6
    // pixels.
    EXPECT_NEAR(holder->width(), portrait->width() + 10 * k, 1.5);
    const QImage framed = grab(QStringLiteral("phone_card_framed"));
    // Two pixels in from the left at half height lies in the strip where the holder reaches past
    // the portrait, about 2.3 pixels wide. A change there comes from the frame and not from the
    // picture inside.
    const QPoint edge = holder->mapTo(window.get(), QPoint(2, holder->height() / 2));
    EXPECT_NE(framed.pixel(edge), plain.pixel(edge));
    player->own({});
    player->look.set_choice(QStringLiteral("frame"), QStringLiteral("auto"));
    step(0.02);
    // The widget stays in the tree and is hidden, so code that looks for a frame must check its
    // visibility and not just whether it exists.
    EXPECT_TRUE(club()->isHidden());
}

namespace {
// Plays the window's part for FullscreenControl: it reports the mode in on, and counts how often a
// change was asked for.
class FakeScreen : public ui_kit::FullscreenHost {
public:
    bool on = false;
    int toggles = 0;
    bool window_fullscreen() const override { return on; }
    void toggle_fullscreen() override
    {
        on = !on;
        ++toggles;
    }
};
}  // namespace

TEST_F(PhoneHubTest, TheScreenModeReachesThePhoneButtonAndTheSettingsList)
{
    FakeScreen screen;
    ui_kit::FullscreenControl control;
    control.setup(ui_kit::PlatformTags{}, nullptr, &screen);
    // Without support the control would have nothing to show, and the checks below would mean
    // little.
    ASSERT_TRUE(control.supported());
    // The test makes its own button and puts it in the phone home's place. It is hidden first, so
    // its appearing can only come from attaching the control.
    auto* own = ui_kit::HudButton::make(QStringLiteral("fullscreen"), QString(), QString(), mobile());
    own->hide();
    mobile()->fullscreen_button = own;
    hub->attach_screen_mode(&control);
    EXPECT_FALSE(own->isHidden());
    EXPECT_EQ(own->glyph, "fullscreen");
    // Changes the mode behind the control's back. The control asks its host on a tick and then
    // passes the change on, so the glyph can't follow before tick is called.
    screen.on = true;
    control.tick(0.3);
    EXPECT_EQ(own->glyph, "exit_fullscreen");
    EXPECT_EQ(own->toolTip(), "Sair da tela cheia");
    hub->show_page(QStringLiteral("settings"));
    settle();
    auto* toggle = mobile()->column()->findChild<QPushButton*>(QStringLiteral("FullscreenToggleMobile"));
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    // One press in the settings list must reach the host exactly once.
    EXPECT_EQ(screen.toggles, 1);
}

TEST_F(PhoneHubTest, InPortraitPictureButtonGridsTakeTwoColumnsAndOthersOne)
{
    // This page takes the list form, whose column the test can fill with its own widgets.
    hub->show_page(QStringLiteral("other"));
    settle();
    QWidget* column = mobile()->column();
    ASSERT_NE(column, nullptr);
    // Puts three widgets in one row of a new grid and adds it to the column. The widgets are
    // either menu entries, which carry pictures, or plain labels, so the two grids differ in
    // nothing but their kind.
    const auto grid_of = [column](bool pictures) {
        auto* box = new QWidget(column);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 3; ++i) {
            QWidget* w = pictures ? static_cast<QWidget*>(new MenuEntry(QStringLiteral("T"), {}, box))
                                  : new QLabel(QStringLiteral("x"), box);
            // Larger than the 84 by 84 expected later, so the shrinking can be seen.
            w->setMinimumSize(200, 120);
            grid->addWidget(w, 0, i);
        }
        column->layout()->addWidget(box);
        return grid;
    };
    QGridLayout* pictures = grid_of(true);
    QGridLayout* labels = grid_of(false);
    auto* plain = new QPushButton(QStringLiteral("UM TEXTO LONGO DEMAIS PARA ESTE BOTÃO"), column);
    // Too narrow for the text, so the text has to be shortened.
    plain->setFixedWidth(120);
    column->layout()->addWidget(plain);
    int row = -1, col = -1, span = 0;
    mobile()->_fit_width(false);
    // The third widget tells the arrangements apart. Both spans go into one variable because they
    // are not looked at.
    pictures->getItemPosition(2, &row, &col, &span, &span);
    // Outside portrait the row stays as it was built: the third widget is in column 2, row 0.
    EXPECT_EQ(QPoint(col, row), QPoint(2, 0));
    mobile()->_fit_width(true);
    pictures->getItemPosition(2, &row, &col, &span, &span);
    // With two columns, index 2 falls to column 2 % 2 = 0 and row 2 / 2 = 1.
    EXPECT_EQ(QPoint(col, row), QPoint(0, 1));
    labels->getItemPosition(2, &row, &col, &span, &span);
    // With one column, the third label stands in row 2.
    EXPECT_EQ(QPoint(col, row), QPoint(0, 2));
    auto* entry = static_cast<QWidget*>(pictures->itemAt(0)->widget());
    EXPECT_EQ(entry->minimumSize(), QSize(84, 84));
    EXPECT_TRUE(plain->text().endsWith(QStringLiteral("…")));
    // The whole text is kept in a property, so it is not lost when the visible one is cut.
    EXPECT_EQ(plain->property("full_text").toString(), "UM TEXTO LONGO DEMAIS PARA ESTE BOTÃO");
}

}  // namespace
}  // namespace hub::testing
