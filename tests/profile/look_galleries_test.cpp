/*
 * Checks the badge, frame, title and emote galleries against a FakeLookHub whose fields say what
 * the player holds and prefers. A typical test fills the hub, calls setup(), then reads states,
 * hints and card texts, or renders cards and compares pixels. When a test changes the hub after
 * setup(), it calls update_states() before reading the cards again. Two tables carry the state
 * rules, one for badges, frames and titles and one for emotes, and the drawing tests share shot()
 * and brightness().
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "emote/emote_fx.h"
#include "look_gallery_fixtures.h"
#include "monetization/club_frame.h"
#include "profile/avatar_gallery.h"
#include "profile/badge_gallery.h"
#include "profile/emote_gallery.h"
#include "profile/frame_gallery.h"
#include "profile/frame_preview.h"
#include "profile/league_frame.h"
#include "profile/premium_cosmetics.h"
#include "profile/title_gallery.h"
#include "profile/title_tag.h"
#include "render_dump.h"

namespace {

using look_fixtures::FakeLookHub;
using profile::BadgeGallery;
using profile::EmoteGallery;
using profile::FrameGallery;
using profile::PremiumCosmetics;
using profile::TitleGallery;

// The tables hold their texts as UTF-8 const char*, accents included; this decodes them for
// comparison with what the cards show.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// --- Options, in the order the page shows them.

TEST(LookGalleries, CardsFollowTheOptionOrder)
{
    FakeLookHub hub;
    BadgeGallery badges;
    badges.setup(&hub, 4);
    EXPECT_EQ(badges.card_ids(),
              (QStringList{"auto", "", "fundador", "club_a", "club_b", "club_c"}));
    FrameGallery frames;
    frames.setup(&hub, 4);
    ASSERT_EQ(frames.card_ids().size(), 16);
    EXPECT_EQ(frames.card_ids().mid(0, 4),
              (QStringList{"auto", "club", "fundador", "elo_madeira"}));
    EXPECT_EQ(frames.card_ids().last(), "m_chama_eterna");
    // "liga" is still accepted as a stored preference, where it counts as "auto", but it gets no
    // card of its own.
    EXPECT_FALSE(frames.card_ids().contains("liga"));
    TitleGallery titles;
    titles.setup(&hub, 3, {208, 150});
    ASSERT_EQ(titles.card_ids().size(), 23);
    EXPECT_EQ(titles.card_ids().mid(0, 3), (QStringList{"auto", "", "fundador"}));
    EmoteGallery emotes;
    emotes.setup(&hub, 4);
    const QStringList ids = emotes.card_ids();
    // Positions 0 to 6 are the seven free emotes, 7 to 11 the pass and 12 onward the store, so
    // adding an emote to an earlier group shifts the positions checked below.
    ASSERT_EQ(ids.size(), 25);
    EXPECT_EQ(ids.first(), "emote_ola");  // free first
    EXPECT_EQ(ids.at(7), "emote_quase");  // then the season pass
    EXPECT_EQ(ids.at(12), "emote_uau") << "store emotes start after the pass";
}

TEST(LookGalleries, PhoneCardsShareTheColumnWidth)
{
    // The widths fit three cards with two gaps of 10: 3 * 232 + 20 = 716, and for the narrow page
    // 3 * 110 + 20 = 350. Title cards go two across: 2 * 353 + 10 = 716. The height of a look card
    // is its width plus 48 in both cases (280 and 158), while an avatar card adds 77.
    EXPECT_EQ(profile::LookGallery::phone_card(716), QSize(232, 280));
    EXPECT_EQ(profile::LookGallery::phone_title_card(716), QSize(353, 120));
    EXPECT_EQ(profile::AvatarGallery::phone_card(716), QSize(232, 309));
    EXPECT_EQ(profile::LookGallery::phone_card(350), QSize(110, 158));
}

// --- Badge, frame and title states as a table.

struct StateCase {
    const char* name;
    // Also the key under which pref is stored in the hub, so the spelling has to match what the
    // galleries look up.
    const char* gallery;  // "badge", "frame" or "title"
    bool founder;
    bool club;
    const char* pref;
    // Index of the best league reached, counted from 0. Every league up to and including it is
    // open: at 0 one league frame is unlocked, at 3 four are.
    int highest;
    const char* owned;
    const char* id;
    const char* state;
    const char* status;
    // Compared only when the state is "locked"; the other rows leave it empty.
    const char* hint;
};

class LookState : public testing::TestWithParam<StateCase> {};

TEST_P(LookState, FollowsTheHubAndTheRules)
{
    const StateCase& c = GetParam();
    FakeLookHub hub;
    hub.founder = c.founder;
    hub.club = c.club;
    hub.highest = c.highest;
    // The hub is filled before setup(), because the cards are read right after it with no
    // update_states() between.
    hub.prefs.insert(c.gallery, u8(c.pref));
    // Without the test for an empty text the player would own an item whose id is "", which is
    // also the id of the "none" card in badges and titles.
    if (*c.owned) hub.owned = QStringList{c.owned};
    const QString id = u8(c.id);
    QString state, status, hint;
    if (QLatin1String(c.gallery) == "badge") {
        BadgeGallery g;
        g.setup(&hub, 4);
        state = g.state_of(id);
        hint = g.hint(id);
        // card() hands back the common card type, and the status text is read through the
        // gallery's own card class, so each branch needs its own cast.
        status = static_cast<profile::BadgeCard*>(g.card(id))->status_text();
    } else if (QLatin1String(c.gallery) == "frame") {
        FrameGallery g;
        g.setup(&hub, 4);
        state = g.state_of(id);
        hint = g.hint(id);
        status = static_cast<profile::FrameCard*>(g.card(id))->status_text();
    } else {
        TitleGallery g;
        g.setup(&hub, 3, {208, 150});
        state = g.state_of(id);
        hint = g.hint(id);
        status = static_cast<profile::TitleCard*>(g.card(id))->status_text();
    }
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(status, u8(c.status));
    if (state == "locked") {
        EXPECT_EQ(hint, u8(c.hint));
    }
}

// Holding an item outranks preferring it: club_b stays stored after the Club ends, yet reads as
// locked. An empty preference is a choice in itself and selects the "" badge, leaving "auto"
// merely unlocked. Store frames open by purchase alone, so founder, Club and league 10 together do
// not unlock m_chama_eterna. The founder flag is likewise not enough for "lendario". A locked
// store title shows its price as status, where a locked pass title shows "Bloqueado".
INSTANTIATE_TEST_SUITE_P(
    Table, LookState,
    testing::Values(StateCase{"BadgeAutoNeedsNothing", "badge", false, false, "", 0, "", "auto",
                              "unlocked", "Disponível", ""},
                    StateCase{"BadgeNoneStored", "badge", false, false, "", 0, "", "", "selected",
                              "EM USO", ""},
                    StateCase{"BadgeFounderLocked", "badge", false, true, "auto", 0, "", "fundador",
                              "locked", "BLOQUEADO", "Exclusivo do Pacote Fundador"},
                    StateCase{"BadgeClubForMember", "badge", false, true, "club_b", 0, "", "club_b",
                              "selected", "EM USO", ""},
                    StateCase{"BadgeClubLockedAfterTheClub", "badge", true, false, "club_b", 0, "",
                              "club_b", "locked", "BLOQUEADO", "Exclusivo do Club VELDOR"},
                    StateCase{"FrameLigaCountsAsAuto", "frame", false, false, "liga", 0, "", "auto",
                              "selected", "EM USO", ""},
                    StateCase{"FrameLeagueAboveReached", "frame", false, false, "auto", 2, "",
                              "elo_ouro", "locked", "BLOQUEADO", "Alcance a liga Ouro no Ranked"},
                    StateCase{"FrameLeagueReached", "frame", false, false, "auto", 4, "",
                              "elo_ouro", "unlocked", "Disponível", ""},
                    StateCase{"FrameStoreNotBought", "frame", true, true, "auto", 10, "",
                              "m_chama_eterna", "locked", "BLOQUEADO",
                              "Loja de Coroas · 10000 Coroas"},
                    StateCase{"FrameStoreBought", "frame", false, false, "m_chama_eterna", 0,
                              "m_chama_eterna", "m_chama_eterna", "selected", "EM USO", ""},
                    StateCase{"TitleAutoForEveryone", "title", false, false, "auto", 0, "", "auto",
                              "selected", "EM USO", ""},
                    StateCase{"TitleStoreShowsItsPrice", "title", false, false, "", 0, "",
                              "estrategista", "locked", "300 coroas",
                              "Loja de Coroas · 300 Coroas"},
                    StateCase{"TitlePassNotWon", "title", false, false, "", 0, "", "pt_escudeiro",
                              "locked", "Bloqueado", "Prêmio do Passe da Temporada"},
                    StateCase{"TitlePassWon", "title", false, false, "", 0, "pt_escudeiro",
                              "pt_escudeiro", "unlocked", "Liberado", ""},
                    StateCase{"TitleLegendNeedsFounderAndLegend", "title", true, false, "", 0, "",
                              "lendario", "locked", "Bloqueado", "Exclusivo do Fundador Lendário"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookGalleries, StoreItemsShowTheirPriceAndHowToBuy)
{
    FakeLookHub hub;
    TitleGallery titles;
    titles.setup(&hub, 3, {208, 150});
    const int price = TitleGallery::price_of("estrategista");
    // A price of 0 would let the texts below agree with each other while showing nothing worth
    // buying, so the test stops here first.
    ASSERT_GT(price, 0);
    auto* card = static_cast<profile::TitleCard*>(titles.card("estrategista"));
    EXPECT_EQ(card->status_text(), QStringLiteral("%1 coroas").arg(price));
    EXPECT_EQ(titles.hint("estrategista"), QStringLiteral("Loja de Coroas · %1 Coroas").arg(price));
    // A title's tooltip is its name and then the hint; the frame tooltip further down also puts
    // BLOQUEADO between the two.
    EXPECT_EQ(card->toolTip(), u8("Estrategista  ·  Loja de Coroas · %1 Coroas").arg(price));
    EXPECT_EQ(titles.card("pt_escudeiro")->toolTip(),
              u8("Escudeiro do Reino  ·  Prêmio do Passe da Temporada"));
    FrameGallery frames;
    frames.setup(&hub, 4);
    EXPECT_TRUE(frames.hint("m_chama_eterna").startsWith(u8("Loja de Coroas · ")));
    EXPECT_EQ(frames.card("elo_ouro")->toolTip(),
              u8("ELO OURO  ·  BLOQUEADO · Alcance a liga Ouro no Ranked"));
}

TEST(LookGalleries, WithoutAHubEveryItemReadsLocked)
{
    BadgeGallery badges;
    badges.setup(nullptr, 4);
    FrameGallery frames;
    frames.setup(nullptr, 4);
    TitleGallery titles;
    titles.setup(nullptr, 3);
    // Even "auto" and the empty choice, which need nothing from the player, read as locked when
    // there is no hub to judge by.
    EXPECT_EQ(badges.state_of("auto"), "locked");
    EXPECT_EQ(frames.state_of("auto"), "locked");
    EXPECT_EQ(titles.state_of(""), "locked");
    EXPECT_EQ(frames.count_unlocked(), 0);
    // With no hub "auto" is not resolved to a real frame and comes back as it went in.
    EXPECT_EQ(frames.shown("auto"), "auto");
}

// A player with nothing: only the first league's frame, no title, the free emotes.
TEST(LookGalleries, CountsOfANewPlayer)
{
    FakeLookHub hub;
    FrameGallery frames;
    frames.setup(&hub, 4);
    TitleGallery titles;
    titles.setup(&hub, 3);
    EmoteGallery emotes;
    emotes.setup(&hub, 4);
    EXPECT_EQ(frames.count_unlocked(), 1);
    EXPECT_TRUE(frames.unlocked("elo_madeira"));
    // The table shows "auto" selected for a player who holds nothing, yet the count is 0: the
    // automatic option does not add to it.
    EXPECT_EQ(titles.count_unlocked(), 0);
    EXPECT_EQ(emotes.count_unlocked(), 7);
    EXPECT_GT(hub.asked, 0) << "the states are judged against what the player holds";
}

TEST(LookGalleries, LeagueFrameUnlocksOnceTheLeagueIsReached)
{
    FakeLookHub hub;
    FrameGallery frames;
    frames.setup(&hub, 4);
    EXPECT_EQ(frames.state_of("elo_prata"), "locked");
    EXPECT_TRUE(frames.card("elo_prata")->padlock_shown());
    // Setting the field does not tell the gallery anything; the padlock and state on the card are
    // read again only after update_states().
    hub.highest = 3;
    frames.update_states();
    EXPECT_EQ(frames.state_of("elo_prata"), "unlocked");
    EXPECT_FALSE(frames.card("elo_prata")->padlock_shown());
    // League indexes 0, 1, 2 and 3 make four frames.
    EXPECT_EQ(frames.count_unlocked(), 4);
}

// --- Previews of what "auto" gives.

TEST(LookGalleries, AutoFramePreviewFollowsTheClub)
{
    FakeLookHub hub;
    // Both are held at the start so that taking them away one by one uncovers the whole order of
    // preference: Club, then founder, then the league frame.
    hub.club = true;
    hub.founder = true;
    FrameGallery frames;
    frames.setup(&hub, 4, {152, 190});
    auto* card = static_cast<profile::FrameCard*>(frames.card("auto"));
    EXPECT_EQ(card->preview_id(), "club");
    // qobject_cast gives null when the preview holds another kind of frame, and the assert stops
    // the test before style() is called on it.
    auto* club = qobject_cast<monetization::ClubFrame*>(card->preview()->frame_widget());
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->style(), "club");

    hub.club = false;  // the Club ended
    frames.update_states();
    EXPECT_EQ(card->preview_id(), "fundador");
    hub.founder = false;
    frames.update_states();
    EXPECT_EQ(card->preview_id(), "liga");
    // findChild searches the whole subtree, so comparing the parent is what proves that the
    // picture sits directly in the preview and not inside the frame widget.
    EXPECT_EQ(card->preview()->findChild<QWidget*>("FramePic")->parent(), card->preview());
}

TEST(LookGalleries, FramePreviewSizesThePictureForTheFrameKind)
{
    FakeLookHub hub;
    hub.league = "ouro";
    // preview() returns a widget that nobody else deletes in this test, so each one is held in a
    // unique_ptr.
    std::unique_ptr<profile::FramePreview> drawn(FrameGallery::preview(&hub, "club", 100));
    // A drawn frame leaves an even margin of 11 on a side of 100: 100 - 2 * 11 = 78.
    EXPECT_EQ(drawn->picture_rect(), QRect(11, 11, 78, 78));
    EXPECT_TRUE(drawn->art_id().isEmpty());
    EXPECT_FALSE(drawn->picture().isNull());
    std::unique_ptr<profile::FramePreview> art(FrameGallery::preview(&hub, "elo_prata", 100));
    // Art frames leave a smaller picture that is centred across (20 + 60 + 20) but sits low, with
    // 24 above it and 16 below.
    EXPECT_EQ(art->picture_rect(), QRect(20, 24, 60, 60));
    EXPECT_EQ(art->art_id(), "elo_prata");
    std::unique_ptr<profile::FramePreview> liga(FrameGallery::preview(&hub, "liga", 100));
    EXPECT_EQ(liga->picture_rect(), QRect(20, 24, 60, 60));
    // The league frame may come as art or as a drawn LeagueFrame. Either is accepted as long as it
    // names the hub's league, "ouro".
    if (liga->art_id().isEmpty()) {
        auto* frame = qobject_cast<profile::LeagueFrame*>(liga->frame_widget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->league_id, "ouro");
    } else {
        EXPECT_EQ(liga->art_id(), "elo_ouro");
    }
    std::unique_ptr<profile::FramePreview> none(FrameGallery::preview(nullptr, "club", 100));
    EXPECT_TRUE(none->picture().isNull());
}

TEST(LookGalleries, AutoTitleOfAPlayerWithoutPremiumIsADash)
{
    FakeLookHub hub;
    TitleGallery titles;
    titles.setup(&hub, 3, {208, 150});
    auto* card = static_cast<profile::TitleCard*>(titles.card("auto"));
    EXPECT_EQ(titles.shown("auto"), "");
    EXPECT_EQ(card->name_line().text, u8("AUTOMÁTICO"));
    // isHidden() is used because the gallery is not shown here: isVisible() would be false for the
    // tag whether or not the card had hidden it.
    EXPECT_TRUE(card->tag()->isHidden());
    EXPECT_EQ(static_cast<profile::TitleCard*>(titles.card("club"))->name_line().text,
              u8("TÍTULO"));
    hub.founder = true;
    // The legend title needs both flags; with them "auto" resolves to "lendario" and the tag comes
    // back.
    hub.legend = true;
    titles.update_states();
    EXPECT_EQ(titles.shown("auto"), "lendario");
    EXPECT_EQ(card->tag()->text, u8("FUNDADOR LENDÁRIO"));
    EXPECT_FALSE(card->tag()->isHidden());
}

// --- Emotes.

struct EmoteCase {
    const char* name;
    const char* id;
    const char* owned;
    const char* state;
    const char* status;
    // Matched against the end of the tooltip only, so a row can leave out the emote's name, as
    // "ClubPassNotWon" does.
    const char* tooltip_tail;
};

class EmoteState : public testing::TestWithParam<EmoteCase> {};

TEST_P(EmoteState, FollowsOwnedItems)
{
    const EmoteCase& c = GetParam();
    FakeLookHub hub;
    if (*c.owned) hub.owned = QStringList{c.owned};
    EmoteGallery g;
    g.setup(&hub, 4);
    auto* card = static_cast<profile::EmoteCard*>(g.card(c.id));
    EXPECT_EQ(g.state_of(c.id), c.state);
    EXPECT_EQ(card->status_text(), u8(c.status));
    EXPECT_TRUE(card->toolTip().endsWith(u8(c.tooltip_tail))) << card->toolTip().toStdString();
    // The padlock is checked against locked_look() and not against the state text, since an emote
    // can be held back as "pass" as well as "locked".
    EXPECT_EQ(card->padlock_shown(), g.locked_look(c.id));
}

// An emote has four states. One from the pass that is not won reads "pass", never "locked", and
// its status tells the free track from the Club track. Once owned, store and pass emotes alike
// read "owned" and lose the hint from their tooltip.
INSTANTIATE_TEST_SUITE_P(
    Table, EmoteState,
    testing::Values(
        EmoteCase{"Free", "emote_ola", "", "free", "Grátis", "OLÁ!"},
        EmoteCase{"StoreNotBought", "emote_uau", "", "locked", "300 coroas",
                  "UAU!  ·  Na Loja de Coroas"},
        EmoteCase{"StoreBought", "emote_uau", "emote_uau", "owned", "Liberado", "UAU!"},
        EmoteCase{"PassNotWon", "emote_quase", "", "pass", "Passe",
                  "QUASE!  ·  Passe da Temporada"},
        EmoteCase{"ClubPassNotWon", "emote_eu_vi", "", "pass", "Passe Club", "Passe da Temporada"},
        EmoteCase{"ClubPassWon", "emote_eu_vi", "emote_eu_vi", "owned", "Liberado", "EU VI ESSA!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookGalleries, EmoteTablesAnswerForEveryKindOfId)
{
    EXPECT_EQ(EmoteGallery::pass_track("emote_que_jogada"), "club");
    // "free" here names a track of the season pass. It does not make the emote free to use;
    // is_free() is false for emote_quase, which also comes from the pass.
    EXPECT_EQ(EmoteGallery::pass_track("emote_ops"), "free");
    EXPECT_EQ(EmoteGallery::pass_track("emote_ola"), "");
    EXPECT_EQ(EmoteGallery::text_of("emote_pensando"), u8("Hmm… pensando"));
    // An unknown id comes back as its own text, so a card or message is not left blank.
    EXPECT_EQ(EmoteGallery::text_of("nao_existe"), "nao_existe");
    EXPECT_EQ(EmoteGallery::price_of("emote_ola"), 0);
    EXPECT_TRUE(EmoteGallery::is_free("emote_revanche"));
    EXPECT_FALSE(EmoteGallery::is_free("emote_quase"));
}

// Only the focused or hovered card moves; the rest stay frozen.
TEST(LookGalleries, OnlyTheFocusedEmotePlays)
{
    FakeLookHub hub;
    platform::FrameClock clock;
    EmoteGallery g;
    g.setup(&hub, 5);
    g.bind_clock(&clock);
    g.resize(800, 1400);
    // The gallery has to be visible for its icons to move, as the last step of this test shows.
    g.show();
    auto fx = [&](const char* id) { return static_cast<profile::EmoteCard*>(g.card(id))->fx(); };
    // Nothing is focused or hovered yet, so this step must leave every icon at 0.
    clock.step(0.2);
    for (const QString& id : g.card_ids())
        EXPECT_EQ(fx(id.toUtf8())->elapsed, 0.0) << id.toStdString();

    QSignalSpy inspected(&g, &EmoteGallery::inspected);
    // A click does two things: it moves the focus, which starts the icon, and it emits inspected
    // once, even for a locked emote.
    g.card("emote_uau")->click();
    ASSERT_EQ(inspected.count(), 1);
    EXPECT_TRUE(fx("emote_uau")->playing);
    clock.step(0.25);
    clock.step(0.25);
    EXPECT_DOUBLE_EQ(fx("emote_uau")->elapsed, 0.5);
    EXPECT_EQ(fx("emote_ola")->elapsed, 0.0);
    // The horizontal scale follows cos(4 * elapsed), so at 0.5 seconds it is cos(2), about -0.42:
    // the icon is seen mirrored.
    EXPECT_NEAR(fx("emote_uau")->current_pose().sx, std::cos(4 * 0.5), 1e-9);

    g.card("emote_ola")->click();  // the focus moves: the old icon freezes where it was
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(fx("emote_uau")->elapsed, 0.5);
    EXPECT_DOUBLE_EQ(fx("emote_ola")->elapsed, 0.1);
    EXPECT_DOUBLE_EQ(fx("emote_uau")->shade, 0.45);  // locked look
    EXPECT_DOUBLE_EQ(fx("emote_ola")->shade, 1.0);

    // emote_ola keeps the focus, so hiding the gallery is the only thing that stops it here.
    g.hide();
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(fx("emote_ola")->elapsed, 0.1) << "a hidden gallery stays still";
}

// --- Drawing.

QImage shot(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(Qt::black);
    w->render(&img);
    return img;
}

// Mean grey level from 0 to 255 over r. right() and bottom() of a QRect are inside it, hence the
// <=. An empty rectangle gives 0 instead of dividing by zero, and r has to lie within the image.
double brightness(const QImage& img, const QRect& r)
{
    double sum = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++n) sum += qGray(img.pixel(x, y));
    return n ? sum / n : 0;
}

TEST(LookGalleries, LockedCardsAreDrawnDimmerWithAPadlock)
{
    FakeLookHub hub;
    hub.club = true;
    BadgeGallery badges;
    badges.setup(&hub, 6, {152, 190});
    badges.resize(1000, 200);
    badges.show();
    auto* open = static_cast<profile::BadgeCard*>(badges.card("club_a"));
    auto* locked = static_cast<profile::BadgeCard*>(badges.card("fundador"));
    // Taken from the open card and used for both, which works because the cards share one size.
    // The inset of 20 keeps border and edges out of the average.
    const QRect art = open->picture_rect().toRect().adjusted(20, 20, -20, -20);
    const double lit = brightness(shot(open), art);
    const double dark = brightness(shot(locked), art);
    EXPECT_GT(lit, 25.0) << "the badge art is drawn";
    // The limit is relative, so it survives a change of artwork: if the open card averages 100,
    // the locked one has to stay below 75.
    EXPECT_LT(dark, lit * 0.75);
    EXPECT_TRUE(locked->padlock_shown());
    EXPECT_FALSE(open->padlock_shown());

    FrameGallery frames;
    frames.setup(&hub, 4, {152, 190});
    frames.resize(700, 900);
    frames.show();
    auto* frame_open = static_cast<profile::FrameCard*>(frames.card("club"));
    auto* frame_locked = static_cast<profile::FrameCard*>(frames.card("elo_challenger"));
    const QRect pic = frame_open->preview()->geometry().adjusted(40, 40, -40, -40);
    const QImage a = shot(frame_open), b = shot(frame_locked);
    // The picture's centre must be strongly blue in the open card, which shows that the player's
    // picture is drawn there and not just the frame around it.
    EXPECT_GT(qBlue(a.pixel(pic.center())), 150) << "the player's picture shows";
    EXPECT_LT(brightness(b, pic), brightness(a, pic) * 0.7);
}

TEST(LookGalleries, SelectedAndFocusedBordersTellTheStateApart)
{
    FakeLookHub hub;
    hub.prefs.insert("badge", "auto");
    BadgeGallery badges;
    badges.setup(&hub, 6, {152, 190});
    badges.resize(1000, 200);
    badges.show();
    // "" is the id of a real card here, the one for no badge, so this focuses that card and does
    // not clear the focus.
    badges.set_focus("");
    badges.update_states();
    // Samples one pixel at the middle of the top edge, three rows down, where the border is drawn.
    // A thinner or shifted border would make this read the background.
    const auto edge = [&](const QString& id) {
        const QImage img = shot(badges.card(id));
        return img.pixelColor(img.width() / 2, 3);
    };
    const QColor selected = edge("auto"), focused = edge(""), locked = edge("club_a");
    EXPECT_GT(selected.green(), selected.red() + 60) << "emerald";
    EXPECT_GT(focused.red(), 220) << "pale gold";
    EXPECT_GT(focused.blue(), 140);
    // value() is the largest of the three colour channels, so below 90 means that all of them are
    // dark.
    EXPECT_LT(locked.value(), 90) << "dark grey";
}

// Every card draws its own item: no two cards of a gallery come out the same picture.
TEST(LookGalleries, EveryCardOfEveryGalleryLooksItsOwn)
{
    FakeLookHub hub;
    // The mix of holdings puts open and locked cards side by side, so cards have to differ by
    // their item even when they share a state.
    hub.club = true;
    hub.highest = 5;
    hub.owned = {"emote_uau", "estrategista"};
    BadgeGallery badges;
    FrameGallery frames;
    TitleGallery titles;
    EmoteGallery emotes;
    badges.setup(&hub, 6, {152, 190});
    frames.setup(&hub, 4, {152, 190});
    titles.setup(&hub, 3, {208, 150});
    emotes.setup(&hub, 5, {152, 190});
    const std::pair<profile::LookGallery*, const char*> all[] = {{&badges, "badge_gallery"},
                                                                 {&frames, "frame_gallery"},
                                                                 {&titles, "title_gallery"},
                                                                 {&emotes, "emote_gallery"}};
    for (const auto& [gallery, name] : all) {
        // Sizes the gallery to its content before it is shown, so that the cards are grabbed at
        // their laid-out size.
        gallery->adjustSize();
        gallery->show();
        test_render::grab(gallery, name);
        QList<QImage> cards;
        for (const QString& id : gallery->card_ids())
            cards.push_back(gallery->card(id)->grab().toImage());
        // Starting j after i compares each pair once and no card with itself. For the 25 emotes
        // that is 25 * 24 / 2 = 300 comparisons of whole images.
        for (int i = 0; i < cards.size(); ++i)
            for (int j = i + 1; j < cards.size(); ++j)
                EXPECT_NE(cards[i], cards[j])
                    << name << ": " << gallery->card_ids()[i].toStdString() << " and "
                    << gallery->card_ids()[j].toStdString();
    }
}

}  // namespace
