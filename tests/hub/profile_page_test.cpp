// The profile page: tabs and what they inspect, the detail panel for every kind and state,
// the buttons that lead elsewhere, the local name, the ranked cells, and the drawn page.
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "account/account_service.h"
#include "account/nickname_editor.h"
#include "hub/art_scrollbar.h"
#include "hub/look_detail.h"
#include "hub/news_ticker.h"
#include "hub/profile_geometry.h"
#include "hub/profile_page.h"
#include "hub_fixture.h"
#include "kept_picture.h"
#include "monetization/entitlements.h"
#include "player/avatar_catalog.h"
#include "profile/avatar_store.h"
#include "profile/emote_gallery.h"
#include "profile/premium_cosmetics.h"
#include "telemetry/screen_tracker.h"
#include "ui_kit/art_button.h"
#include "ui_kit/confirm_box.h"

namespace hub::testing {
namespace {

using profile::PremiumCosmetics;

// Every test body starts with the profile page already open on the hub, and reads most results
// from the detail panel through d(). The page is borrowed from the hub: the fixture never deletes
// it, and the pointer means nothing after the base tear-down.
class ProfilePageTest : public HubTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already asks the hub for its
        // page.
        HubTest::SetUp();
        page = hub->profile_page();
        ASSERT_NE(page, nullptr);
        hub->open_profile();
        // Lets the queued show and layout events run, so visibility and sizes are settled before
        // the body reads them.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // A photo saved by a test is kept in the store under the player's key. It is cleared while
        // the hub can still be asked for both, so that the next test starts from the chosen avatar
        // again.
        hub->avatar_store()->clear_local(hub->avatar_key());
        HubTest::TearDown();
    }
    LookDetail* d() const { return page->detail(); }
    // Compares the whole panel in one call. A null title or origin skips that comparison, while an
    // empty string demands an empty text. The status is compared every time. A null button means
    // the apply button must be hidden, and `enabled` is then not read. `where` names the case in a
    // failure.
    void expect_panel(const char* title, const char* origin, const char* status,
                      const char* button, bool enabled, const char* where)
    {
        if (title) { EXPECT_EQ(d()->title->text(), QString::fromUtf8(title)) << where; }
        if (origin) { EXPECT_EQ(d()->origin->text(), QString::fromUtf8(origin)) << where; }
        EXPECT_EQ(d()->status->text(), QString::fromUtf8(status)) << where;
        if (button) {
            EXPECT_EQ(d()->apply->text(), QString::fromUtf8(button)) << where;
            EXPECT_EQ(d()->apply->isEnabled(), enabled) << where;
            // isVisibleTo asks whether the button would show if the panel did, so the answer
            // depends on the panel's own choice and not on the state of the window around it.
            EXPECT_TRUE(d()->apply->isVisibleTo(d())) << where;
        } else {
            EXPECT_FALSE(d()->apply->isVisibleTo(d())) << where;
        }
    }
    ProfilePage* page = nullptr;
};

TEST_F(ProfilePageTest, FirstOpeningShowsTheAvatarsAndTheLookInForce)
{
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->profile_tab(), "avatars");
    EXPECT_TRUE(page->scroll("avatars")->isVisible());
    EXPECT_FALSE(page->scroll("icons")->isVisible());
    // No card has the focus yet, so what the panel shows next comes from the look in force and not
    // from a tap.
    EXPECT_EQ(page->avatar_gallery()->focus_id, "");
    expect_panel("GUERREIRO", "Avatar inicial do VELDOR", "EM USO no seu perfil", "EM USO", false,
                 "chosen avatar");
    EXPECT_EQ(d()->status_colour(), "#49d17a");
    EXPECT_TRUE(d()->frame_slot->isVisibleTo(d()));  // the avatar sits in the current frame
    // A tap on a locked card inspects it and changes nothing.
    page->avatar_gallery()->findChild<QPushButton*>("AvatarCard_fundador")->click();
    expect_panel(nullptr, "Exclusivo do Pacote Fundador", "BLOQUEADO", "BLOQUEADO", false, "locked");
    EXPECT_EQ(player->look.avatar(), "warrior");
    // Reopening shows the current look again, on the same tab.
    hub->show_page(QString::fromLatin1(MainHub::PAGE_MAIN));
    // The panel was left on the locked card above. Opening the page again has to replace that
    // inspection with the avatar in use.
    hub->open_profile();
    expect_panel(nullptr, nullptr, "EM USO no seu perfil", "EM USO", false, "reopened");
}

TEST_F(ProfilePageTest, AnOwnPhotoIsWhatIsInUse)
{
    // The content of the picture plays no part; that one is stored under this key is enough. No
    // events are run before the next check, so the panel has to follow the store at once.
    hub->avatar_store()->save_local(hub->avatar_key(), QImage(64, 64, QImage::Format_RGBA8888));
    expect_panel("SUA FOTO", "Foto enviada por você", "EM USO no seu perfil", "EM USO", false, "photo");
    // "warrior" is still the chosen avatar, but the photo stands in front of it. It therefore
    // reads as owned with a button to apply it, where without a photo it reads as in use.
    page->inspect("avatars", "warrior");
    expect_panel(nullptr, nullptr, "CONQUISTADO", "APLICAR AVATAR", true, "chosen under a photo");
    // An owned shop avatar names its shop hint as its origin.
    player->own({QStringLiteral("av_rei_rubi")});
    page->inspect("avatars", "av_rei_rubi");
    // Only the beginning is compared, up to the bracket, so what the hint says inside the brackets
    // can change without touching this test.
    EXPECT_TRUE(d()->origin->text().startsWith("Compre na Loja de Coroas ("));
    EXPECT_EQ(d()->status->text(), "CONQUISTADO");
}

// One row of the table below. Null and empty differ here: a null id only enters the tab, while an
// empty id inspects the card that stands for "none". In the same way a null title is not compared,
// but an empty origin must really be empty.
struct TabCase {
    const char* tab;
    const char* id;  // inspected after entering; nullptr: what the tab inspects by itself
    const char* title;
    const char* origin;
    const char* status;
    const char* button;  // nullptr: no button
    bool enabled;
};

TEST_F(ProfilePageTest, EveryKindAndStateInTheDetailPanel)
{
    // The order of the rows matters. The row with a null id comes first for its tab, so it sees
    // what the tab inspects by itself before another row inspects something else. The last row
    // leaves "emote_eu_vi" inspected, which the end of the test relies on.
    const TabCase cases[] = {
        {"icons", nullptr, "AUTOMÁTICO", "Selo ao lado do seu nome", "EM USO", "EM USO", false},
        {"icons", "", "NENHUM", "Selo ao lado do seu nome", "DISPONÍVEL", "APLICAR ÍCONE", true},
        {"icons", "club_b", "CLUB · BISPO", "Exclusivo do Club VELDOR", "BLOQUEADO", "BLOQUEADO",
         false},
        {"frames", nullptr, "AUTOMÁTICA", "Moldura em volta do seu retrato", "EM USO", "EM USO",
         false},
        {"frames", "elo_madeira", "ELO MADEIRA", "Alcance a liga Madeira no Ranked", "DISPONÍVEL",
         "APLICAR MOLDURA", true},
        {"frames", "elo_ouro", "ELO OURO", "Alcance a liga Ouro no Ranked", "BLOQUEADO",
         "BLOQUEADO", false},
        {"titles", nullptr, nullptr, "", "EM USO", "EM USO", false},
        {"titles", "", nullptr, "", "LIBERADO", "USAR TÍTULO", true},
        {"titles", "estrategista", nullptr, "", "BLOQUEADO", "VER NA LOJA", true},
        {"titles", "pt_escudeiro", nullptr, "", "BLOQUEADO", "VER O PASSE", true},
        {"titles", "fundador", nullptr, "", "BLOQUEADO", "CONHECER", true},
        {"emotes", nullptr, "OLÁ!", "Grátis para todos", "LIBERADO", nullptr, false},
        {"emotes", "emote_quase", "QUASE!", "Passe da Temporada · nível 10 (faixa grátis)",
         "BLOQUEADO", "VER O PASSE", true},
        {"emotes", "emote_eu_vi", nullptr, "Passe da Temporada · nível 10 (faixa Club)",
         "BLOQUEADO", "VER O PASSE", true},
    };
    for (const TabCase& c : cases) {
        page->set_profile_tab(QString::fromLatin1(c.tab));
        // The test is on the pointer, not on the text, so an empty id still calls inspect. The row
        // {"icons", ""} thus inspects the empty choice and expects "NENHUM", while {"icons",
        // nullptr} expects "AUTOMÁTICO".
        if (c.id) page->inspect(QString::fromLatin1(c.tab), QString::fromLatin1(c.id));
        const std::string where = std::string(c.tab) + " " + (c.id ? c.id : "(own)");
        expect_panel(c.title, c.origin, c.status, c.button, c.enabled, where.c_str());
    }
    // The emote tab shows its animation, the titles tab its tag, and neither stays behind.
    EXPECT_NE(d()->findChild<QWidget*>("DetailEmoteFx"), nullptr);
    page->set_profile_tab("titles");
    EXPECT_EQ(d()->findChild<QWidget*>("DetailEmoteFx"), nullptr);
    EXPECT_NE(d()->findChild<QWidget*>("DetailTitleTag"), nullptr);
    page->set_profile_tab("avatars");
    EXPECT_EQ(d()->findChild<QWidget*>("DetailTitleTag"), nullptr);
    // A later entry into the emotes tab keeps the last inspected emote.
    page->set_profile_tab("emotes");
    // The last row of the table inspected this emote, and the titles and avatars tabs were entered
    // since, so the id must have outlived both changes of tab.
    EXPECT_EQ(page->inspected_emote, "emote_eu_vi");
}

TEST_F(ProfilePageTest, ALockedTitleLeadsOnAndChangesNothing)
{
    page->set_profile_tab("titles");
    page->inspect("titles", "estrategista");
    // The button of this locked title is enabled, as the table above expects, so the click really
    // fires. On a disabled button click() does nothing and the checks below would prove little.
    d()->apply->click();
    EXPECT_EQ(player->look.choices().title, "auto");
    EXPECT_EQ(window->findChild<ui_kit::ConfirmBox*>(), nullptr);
    EXPECT_FALSE(hub->notice_title().isEmpty());  // the store opens (a notice until it exists)
}

TEST_F(ProfilePageTest, TheLocalNameNeverStaysEmpty)
{
    ASSERT_TRUE(page->local_name_box()->isVisibleTo(page));
    // setText works without Enter or a loss of focus, so the name has to follow the text itself.
    // Three spaces trim down to nothing, and the default name takes their place.
    page->local_name_field()->setText(QStringLiteral("   "));
    EXPECT_EQ(hub->local_name(), "Jogador");
    page->local_name_field()->setText(QStringLiteral("  Ana Lu "));
    // Only the outer spaces go; the one between the two words is part of the name.
    EXPECT_EQ(hub->local_name(), "Ana Lu");
}

TEST_F(ProfilePageTest, RankedCellsFollowTheAccountsStandings)
{
    // Each cell is the rhythm's summary under its name.
    const auto title = [&](const char* id) {
        // This is the label with the rhythm's name. The summary under it is a separate label,
        // reached through stats_cell.
        return page->findChild<QLabel*>(QStringLiteral("Stats_") + QLatin1String(id))->text();
    };
    EXPECT_EQ(title("blitz"), "RELÂMPAGO");
    EXPECT_EQ(title("classical"), "CONVENCIONAL");
    EXPECT_EQ(page->stats_cell("blitz")->text(),
              "3 min — Madeira · 0 / 100 PL\n0 vitórias · 0 derrotas · 0 empates\n0 partidas\n"
              "Maior liga: Madeira");
    // The key "ranked_5min" lands in the "rapid" cell. League 2 reads as Bronze and highest_league
    // 3 as Prata, with 40 points out of 100. The words keep their plural even for a count of one,
    // as in "1 empates".
    page->set_ranked({{"ranked_5min",
                       QVariantMap{{"league", 2}, {"pl", 40}, {"highest_league", 3}, {"wins", 5},
                                   {"losses", 2}, {"draws", 1}, {"matches", 8}}}});
    EXPECT_EQ(page->stats_cell("rapid")->text(),
              "5 min — Bronze · 40 / 100 PL\n5 vitórias · 2 derrotas · 1 empates\n8 partidas\n"
              "Maior liga: Prata");
    // The map has no entry for this rhythm, so its cell must stay at the values of one never
    // played and take nothing from its neighbour.
    EXPECT_TRUE(page->stats_cell("blitz")->text().startsWith("3 min — Madeira · 0 / 100 PL"));
    // A sign-out empties the map: every rhythm reads as never played again.
    page->set_ranked({});
    EXPECT_TRUE(page->stats_cell("rapid")->text().startsWith("5 min — Madeira · 0 / 100 PL"));
}

TEST_F(ProfilePageTest, ThePageIsDrawnWithItsCollectionAndPanel)
{
    resize(1920, 1080);
    step(0.5);  // past the page's fade
    EXPECT_DOUBLE_EQ(hub->page_fade(), 1.0);
    const QImage shot = grab(QStringLiteral("profile_page"));
    // The collection area and the detail panel are not flat.
    const auto varied = [&](const QRect& r) {
        QSet<QRgb> colours;
        for (int y = r.top(); y < r.bottom(); y += 7)
            for (int x = r.left(); x < r.right(); x += 7) colours.insert(shot.pixel(x, y));
        return colours.size();
    };
    // The picture is read in window coordinates, so both rectangles are moved from their own
    // widget's origin to the window's before they are sampled.
    const QRect gallery = page->scroll("avatars")->rect().translated(
        page->scroll("avatars")->mapTo(window.get(), QPoint()));
    const QRect detail = d()->rect().translated(d()->mapTo(window.get(), QPoint()));
    EXPECT_GT(varied(gallery), 40);
    EXPECT_GT(varied(detail), 20);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("profile_page_1920")));
}

// At every window size the four columns of each collection lie inside its scroll area, the
// texts are in the game's faces, and the note under the tabs shows no box while it is empty.
TEST_F(ProfilePageTest, EveryColumnFitsAndTheTextsWearTheGamesFaces)
{
    const QSize sizes[] = {{1920, 1080}, {1360, 1105}, {1280, 720}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        resize(size.width(), size.height());
        step(0.5);
        for (const char* tab : {"avatars", "frames", "titles"}) {
            page->set_profile_tab(QString::fromLatin1(tab));
            // The tab has just been shown; its cards get their final places only once the pending
            // layout events have run.
            QApplication::processEvents();
            QScrollArea* area = page->scroll(QString::fromLatin1(tab));
            // Titles are laid out in three columns, the other two collections in four.
            const int columns = QLatin1String(tab) == QLatin1String("titles") ? 3 : 4;
            QList<QPushButton*> cards;
            // Only direct children count as cards, which leaves out buttons nested inside a card.
            // Cards hidden within the collection are left out too, since they take no place in the
            // first row.
            for (QPushButton* b : area->widget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
                if (b->isVisibleTo(area->widget())) cards << b;
            // Stops the test here when there are too few cards, so the indexing below stays within
            // the list.
            ASSERT_GE(cards.size(), columns) << tab;
            for (int i = 0; i < columns; ++i) {
                // The place is taken relative to the viewport, the part of the area that is really
                // seen. A column that is too wide sticks out of that rectangle even though it lies
                // inside the scrolled widget. The collection must be at its top, as the height is
                // checked as well.
                const QRect in_view(cards[i]->mapTo(area->viewport(), QPoint(0, 0)), cards[i]->size());
                EXPECT_TRUE(area->viewport()->rect().contains(in_view))
                    << tab << " column " << i + 1 << " at " << in_view.x() << "+" << in_view.width()
                    << " of " << area->viewport()->width();
            }
        }
        page->set_profile_tab(QStringLiteral("avatars"));
        // Buttons are expected in the title face and labels in the body face. This is asked again
        // at each size, so a restyling on resize that drops the font is caught.
        const QString title = platform::Fonts::title_family(), body = platform::Fonts::body_family();
        for (const char* name : {"ProfileBack", "ChangePhoto", "RemovePhoto", "OpenPersonalize"})
            EXPECT_EQ(page->findChild<QPushButton*>(QString::fromLatin1(name))->font().family(), title) << name;
        for (const char* name : {"Stats_blitz", "StatsBody_blitz", "GalleryCount", "DetailOrigin", "DetailStatus"})
            EXPECT_EQ(page->findChild<QLabel*>(QString::fromLatin1(name))->font().family(), body) << name;
    }
    // The loop ended at 1280x720, so the size for the kept picture has to be set again and the
    // page given time to settle.
    resize(1360, 1105);
    step(0.5);
    const QImage shot = grab(QStringLiteral("profile_page_1360"));
    // The note's place is the page's plain ground while the note is empty, and a framed well
    // once it holds a message.
    QLabel* note = page->note();
    const QRect place(note->mapTo(window.get(), QPoint(0, 0)), note->size());
    // Gives the distance between the darkest and the lightest grey inside the note's place,
    // leaving out its outermost pixels. Starting from 255 and 0 lets the first sample set both
    // ends. An even ground stays near 0; a frame or light letters on a dark well push the distance
    // up.
    const auto spread = [&](const QImage& img) {
        int lo = 255, hi = 0;
        for (int y = place.top() + 2; y < place.bottom() - 2; y += 3)
            for (int x = place.left() + 2; x < place.right() - 2; x += 3) {
                const int g = qGray(img.pixel(x, y));
                lo = std::min(lo, g);
                hi = std::max(hi, g);
            }
        return hi - lo;
    };
    EXPECT_LT(spread(shot), 40) << "an empty note draws no box";
    page->show_note(QStringLiteral("Foto salva."), false);
    EXPECT_GT(spread(grab(QStringLiteral("profile_page_1360_note"))), 60);
    // The note is emptied again; the kept picture below is compared with the shot taken before the
    // message was shown.
    page->show_note({}, false);
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_HUB_REFERENCES)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("profile_page_1360")));
}

// A signed-in account whose membership the test grants, as the server's state would.
class MemberAccount : public account::AccountService {
public:
    // One switch for all three answers below. Flipping it tells nobody, so a test must call
    // change() afterwards for the page to ask again.
    bool profile = true;
    bool has_profile() const override { return profile; }
    bool signed_in() const override { return profile; }
    QString nickname() const override { return profile ? QStringLiteral("Ana") : QString(); }
    // Sends the given object as the complete state, not as an addition: a key that is absent
    // counts as not granted.
    void grant(const QJsonObject& e) { emit entitlements_changed(e); }
    void change() { emit changed(); }
};

TEST_F(ProfilePageTest, TheIdentityRowShowsTheMembershipInEffect)
{
    MemberAccount acc;
    bind_account(&acc);
    EXPECT_TRUE(page->founder_row()->isHidden());  // no grant: nothing to show
    // The title takes the first line of the row and the badge gives the seal. For a founder
    // without a title the badge's name moves up to the first line; without a badge the seal goes
    // and the second line shrinks to the pack's name. With both set to none, nothing is left to
    // show and the row hides.
    const struct {
        const char* name;
        QJsonObject grant;
        const char* badge_pref;  // nullptr: automatic
        const char* title_pref;
        const char* first;       // nullptr: the row is hidden
        const char* second;
        bool seal;
    } cases[] = {
        {"club only", {{"club_active", true}}, nullptr, nullptr, "MEMBRO DO CLUB VELDOR",
         "Club · Rainha · Club VELDOR", true},
        {"founder", {{"is_founder", true}}, nullptr, nullptr, "FUNDADOR DO REINO",
         "Selo Fundador · Pacote Fundador", true},
        {"legend tier", {{"is_founder", true}, {"founder_tier", "legend"}}, nullptr, nullptr,
         "FUNDADOR LENDÁRIO", "Selo Fundador · Pacote Fundador", true},
        {"founder, no title", {{"is_founder", true}}, nullptr, "", "SELO FUNDADOR",
         "Selo Fundador · Pacote Fundador", true},
        {"founder, no badge", {{"is_founder", true}}, "", nullptr, "FUNDADOR DO REINO",
         "Pacote Fundador", false},
        {"founder, neither", {{"is_founder", true}}, "", "", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both choices are written for every case, so none inherits the previous one's. A null
        // preference becomes "auto", while an empty one stays empty and means none.
        player->look.set_choice(QStringLiteral("badge"), c.badge_pref ? QString::fromUtf8(c.badge_pref) : QStringLiteral("auto"));
        player->look.set_choice(QStringLiteral("title"), c.title_pref ? QString::fromUtf8(c.title_pref) : QStringLiteral("auto"));
        // The choices are already in place when the grant arrives, so the row is judged with both
        // in effect.
        acc.grant(c.grant);
        if (!c.first) {
            EXPECT_TRUE(page->founder_row()->isHidden());
            continue;
        }
        ASSERT_FALSE(page->founder_row()->isHidden());
        EXPECT_EQ(page->founder_title_label()->text(), QString::fromUtf8(c.first));
        EXPECT_EQ(page->founder_sub_label()->text(), QString::fromUtf8(c.second));
        EXPECT_EQ(page->founder_seal()->isHidden(), !c.seal);
    }
    // The Club frame goes on the portraits with the membership, without a look change.
    player->look.set_choice(QStringLiteral("frame"), QStringLiteral("auto"));
    acc.grant({{"club_active", true}});
    // With the choice on "auto" the frame is worked out from the membership, so the grant alone is
    // enough to change it.
    EXPECT_EQ(hub->current_frame(), "club");
    EXPECT_EQ(page->frame_state(QStringLiteral("club")), "unlocked");
    // Signing out takes the grant and the row away.
    acc.profile = false;
    // The switch is turned off before the signal goes out, because the page asks the account again
    // when it hears of the change.
    acc.change();
    EXPECT_TRUE(page->founder_row()->isHidden());
    // The account is a local object and the hub outlives it, so it has to be unbound before this
    // scope ends.
    bind_account(nullptr);
}

TEST_F(ProfilePageTest, TheNicknameEditorWearsThePageArtOnceBound)
{
    EXPECT_EQ(page->nickname_editor(), nullptr);  // no account yet: only the local name
    MemberAccount acc;
    bind_account(&acc);
    account::NicknameEditor* ed = page->nickname_editor();
    ASSERT_NE(ed, nullptr);
    EXPECT_TRUE(ed->isVisibleTo(page));
    EXPECT_EQ(ed->title_label()->text(), "✦  SEU NOME PÚBLICO");
    EXPECT_EQ(ed->input()->height(), 50);
    // The cast succeeds only if the editor's save button is now the art button, and not the plain
    // one an unstyled editor may carry.
    auto* save = qobject_cast<ui_kit::ArtButton*>(ed->save_button());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->objectName(), "NicknameSave");
    EXPECT_EQ(save->size(), QSize(178, 50));
    EXPECT_TRUE(save->isEnabled());  // always pressable; it explains what is wrong
    // The search goes through all descendants by name, so an older button left behind under the
    // same name would make this 2.
    EXPECT_EQ(ed->findChildren<QAbstractButton*>("NicknameSave").size(), 1);
    // Restyling twice keeps one button.
    ProfilePage::style_name_editor(ed);
    QApplication::processEvents();
    EXPECT_EQ(ed->findChildren<QAbstractButton*>("NicknameSave").size(), 1);
    EXPECT_TRUE(page->local_name_box()->isHidden());
    resize(1920, 1080);
    step(0.5);
    EXPECT_FALSE(grab(QStringLiteral("profile_signed_in")).isNull());
    // The field is drawn on its art: a gold edge around a dark inside.
    QLineEdit* field = ed->input();
    // A fixed size makes the sample points below meaningful: column 150 is the middle, and row 25
    // is halfway down.
    field->resize(300, 50);
    QImage shot(field->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the field is drawn over it.
    shot.fill(Qt::transparent);
    field->render(&shot);
    // Looks through the top six rows of the middle column and keeps the pixel where red exceeds
    // blue the most. The gold line may therefore lie a few pixels in, with a darker rim above it.
    QColor edge = shot.pixelColor(150, 0);
    for (int y = 1; y < 6; ++y)
        if (shot.pixelColor(150, y).red() - shot.pixelColor(150, y).blue() > edge.red() - edge.blue())
            edge = shot.pixelColor(150, y);
    const QColor inside = shot.pixelColor(150, 25);
    // A grey has equal red and blue and fails. A colour such as (200, 160, 60) passes, as 200 is
    // more than 60 + 40.
    EXPECT_GT(edge.red(), edge.blue() + 40);  // gold
    EXPECT_LT(inside.lightness(), 60);
    // Signed out, the local name is edited again.
    acc.profile = false;
    acc.change();
    EXPECT_FALSE(page->local_name_box()->isHidden());
    bind_account(nullptr);
}

TEST_F(ProfilePageTest, EachCollectionHasItsOwnArtBar)
{
    resize(1920, 1080);
    for (const char* tab : ProfilePage::TABS) {
        page->set_profile_tab(QString::fromLatin1(tab));
        // All the bars are looked at after each change of tab, so one left standing from the
        // previous tab is caught as well as one that is missing.
        for (const char* other : ProfilePage::TABS) {
            const bool shown = QLatin1String(other) == QLatin1String(tab);
            EXPECT_EQ(page->scroll_bar(QString::fromLatin1(other))->isVisibleTo(page), shown)
                << tab << " " << other;
        }
    }
    page->set_profile_tab("avatars");
    QApplication::processEvents();
    ArtScrollbar* bar = page->scroll_bar("avatars");
    EXPECT_TRUE(bar->has_art());
    QScrollBar* inner = page->scroll("avatars")->verticalScrollBar();
    // One press of an arrow moves by 204. The range has to be longer than that, or the click below
    // would stop at the end and the exact value would not hold.
    ASSERT_GT(inner->maximum(), 204);  // 93 cards never fit
    EXPECT_FALSE(bar->resting());
    EXPECT_FALSE(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
    page->findChild<QAbstractButton*>("AvatarGalleryScrollBarDown")->click();
    EXPECT_EQ(inner->value(), 204);
    // The art bar and the area's own bar must agree in both directions: here the cards moved and
    // the bar follows, next the bar moves and the cards follow.
    EXPECT_EQ(bar->value(), 204);
    bar->setValue(400);  // dragging the grabber moves the cards
    EXPECT_EQ(inner->value(), 400);
    page->findChild<QAbstractButton*>("AvatarGalleryScrollBarUp")->click();
    // 400 less one step of 204.
    EXPECT_EQ(inner->value(), 196);
    // Six icon cards fit: the bar rests with its grabber at the top at its painted size.
    page->set_profile_tab("icons");
    QApplication::processEvents();
    ArtScrollbar* rest = page->scroll_bar("icons");
    EXPECT_TRUE(rest->resting());
    EXPECT_TRUE(rest->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_DOUBLE_EQ(rest->grab_rect().top(), 0.0);
    // The bar widget covers only the track between the two arrows, so its painted height is that
    // of the whole bar less both arrows. k is the scale from paint to screen: a track painted 400
    // high and shown at 200 would give 0.5, and a grabber painted 80 high would be expected at 40.
    // One pixel is allowed for rounding.
    const double k = rest->height() / (ProfileGeometry::BAR.height() - ProfileGeometry::UP.height() -
                                       ProfileGeometry::DOWN.height());
    EXPECT_NEAR(rest->grab_rect().height(), ProfileGeometry::GRAB.height() * k, 1.0);
    // With nothing to scroll, even a value set from code must leave the cards where they are.
    rest->setValue(50);
    EXPECT_EQ(page->scroll("icons")->verticalScrollBar()->value(), 0);
}

TEST_F(ProfilePageTest, EveryControlReportsItsCaptionAndNodeName)
{
    // The node name finds the control, and the label is what the screen tracker reports for it.
    // The arrows show no caption, yet must still report a word. A null label stands for a caption
    // that depends on the inspected item, so only its presence is required.
    const struct {
        const char* node;
        const char* label;
    } cases[] = {
        {"ProfileBack", "VOLTAR"},
        {"ProfileTabAvatars", "AVATARES"},
        {"ProfileTabIcons", "ÍCONES"},
        {"ProfileTabFrames", "MOLDURAS"},
        {"ProfileTabEmotes", "EMOTES"},
        {"ProfileTabTitles", "TÍTULOS"},
        {"ChangePhoto", "ALTERAR FOTO"},
        {"RemovePhoto", "REMOVER FOTO"},
        {"OpenPersonalize", "PERSONALIZAR"},
        {"AvatarGalleryScrollBarUp", "Subir"},
        {"TitleGalleryScrollBarDown", "Descer"},
        {"ApplyInspected", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        auto* b = page->findChild<QAbstractButton*>(QString::fromLatin1(c.node));
        ASSERT_NE(b, nullptr);
        const QString label = telemetry::ScreenTracker::button_label(b);
        if (c.label) EXPECT_EQ(label, QString::fromUtf8(c.label));
        else EXPECT_FALSE(label.isEmpty());
    }
    // The cards report their avatar by node name, and a readable tip.
    auto* card = page->findChild<QAbstractButton*>("AvatarCard_warrior");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(telemetry::ScreenTracker::button_label(card).isEmpty());
}

TEST_F(ProfilePageTest, TheFocusedEmotePlaysOnTheHomesClock)
{
    page->set_profile_tab("emotes");
    QApplication::processEvents();
    // No card is clicked here: entering the tab is enough to put this emote in focus and set its
    // animation going.
    auto* card = qobject_cast<profile::EmoteCard*>(page->gallery("emotes")->card("emote_ola"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->fx(), nullptr);
    // The animation may have advanced while the tab opened, so only the difference from this point
    // is measured.
    const double before = card->fx()->elapsed;
    // Ten steps of 0.05 make 0.5 seconds. An animation connected to the clock twice would show
    // 1.0, and one that ran on a timer of its own would not match exactly.
    for (int i = 0; i < 10; ++i) clock.step(0.05);
    EXPECT_NEAR(card->fx()->elapsed - before, 0.5, 1e-6);  // every step once, nothing more
}

TEST_F(ProfilePageTest, TheDeskTickerRestsUnderThePage)
{
    ASSERT_NE(hub->desk_ticker(), nullptr);
    EXPECT_TRUE(hub->desk_ticker()->isHidden());  // under the page's picture
    // Leaving for the main page takes the cover away, and the ticker must come back without
    // anything else being asked for.
    hub->show_page(QString::fromLatin1(MainHub::PAGE_MAIN));
    EXPECT_FALSE(hub->desk_ticker()->isHidden());
}

TEST_F(ProfilePageTest, EveryLookRefreshIsAnnounced)
{
    // The spy starts after the set-up, so the refreshes made while the page was opening are not
    // counted.
    QSignalSpy refreshed(hub, &MainHub::looks_refreshed);
    // This avatar is the one already worn; choosing it again must still be announced. One
    // announcement or more is accepted, as a single choice may refresh the looks several times.
    hub->choose_avatar(QStringLiteral("warrior"));
    EXPECT_GE(refreshed.size(), 1);
    // Emptied so that the next check can be met only by the change of membership.
    refreshed.clear();
    player->entitlements.set_test_membership(false, true);
    EXPECT_GE(refreshed.size(), 1);
    // Puts the membership back to none on both counts before the test ends.
    player->entitlements.set_test_membership(false, false);
}

}  // namespace
}  // namespace hub::testing
