// The profile page: tabs and what they inspect, the detail panel for every kind and state,
// the buttons that lead elsewhere, the local name, the ranked cells, and the drawn page.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "hub/look_detail.h"
#include "hub/profile_page.h"
#include "hub_fixture.h"
#include "monetization/entitlements.h"
#include "profile/avatar_catalog.h"
#include "profile/avatar_store.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/confirm_box.h"

namespace hub::testing {
namespace {

using profile::PremiumCosmetics;

class ProfilePageTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        PremiumCosmetics::shop_owned.clear();
        page = hub->profile_page();
        ASSERT_NE(page, nullptr);
        hub->open_profile();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        PremiumCosmetics::shop_owned.clear();
        hub->avatar_store()->clear_local(hub->avatar_key());
        HubTest::TearDown();
    }
    LookDetail* d() const { return page->detail(); }
    void expect_panel(const char* title, const char* origin, const char* status,
                      const char* button, bool enabled, const char* where)
    {
        if (title) EXPECT_EQ(d()->title->text(), QString::fromUtf8(title)) << where;
        if (origin) EXPECT_EQ(d()->origin->text(), QString::fromUtf8(origin)) << where;
        EXPECT_EQ(d()->status->text(), QString::fromUtf8(status)) << where;
        if (button) {
            EXPECT_EQ(d()->apply->text(), QString::fromUtf8(button)) << where;
            EXPECT_EQ(d()->apply->isEnabled(), enabled) << where;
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
    EXPECT_EQ(page->avatar_gallery()->focus_id, "");
    expect_panel("GUERREIRO", "Avatar inicial do VELDOR", "EM USO no seu perfil", "EM USO", false,
                 "chosen avatar");
    EXPECT_EQ(d()->status_colour(), "#49d17a");
    EXPECT_TRUE(d()->frame_slot->isVisibleTo(d()));  // the avatar sits in the current frame
    // A tap on a locked card inspects it and changes nothing.
    page->avatar_gallery()->findChild<QPushButton*>("AvatarCard_fundador")->click();
    expect_panel(nullptr, "Exclusivo do Pacote Fundador", "BLOQUEADO", "BLOQUEADO", false, "locked");
    EXPECT_EQ(hub->avatar_id, "warrior");
    // Reopening shows the current look again, on the same tab.
    hub->show_page(QString::fromLatin1(MainHub::PAGE_MAIN));
    hub->open_profile();
    expect_panel(nullptr, nullptr, "EM USO no seu perfil", "EM USO", false, "reopened");
}

TEST_F(ProfilePageTest, AnOwnPhotoIsWhatIsInUse)
{
    hub->avatar_store()->save_local(hub->avatar_key(), QImage(64, 64, QImage::Format_RGBA8888));
    expect_panel("SUA FOTO", "Foto enviada por você", "EM USO no seu perfil", "EM USO", false, "photo");
    page->inspect("avatars", "warrior");
    expect_panel(nullptr, nullptr, "CONQUISTADO", "APLICAR AVATAR", true, "chosen under a photo");
    // An owned shop avatar names its shop hint as its origin.
    PremiumCosmetics::shop_owned = {QStringLiteral("av_rei_rubi")};
    page->inspect("avatars", "av_rei_rubi");
    EXPECT_TRUE(d()->origin->text().startsWith("Compre na Loja de Coroas ("));
    EXPECT_EQ(d()->status->text(), "CONQUISTADO");
}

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
    EXPECT_EQ(page->inspected_emote, "emote_eu_vi");
}

TEST_F(ProfilePageTest, ALockedTitleLeadsOnAndChangesNothing)
{
    page->set_profile_tab("titles");
    page->inspect("titles", "estrategista");
    d()->apply->click();
    EXPECT_EQ(hub->title_pref, "auto");
    EXPECT_EQ(window->findChild<ui_kit::ConfirmBox*>(), nullptr);
    EXPECT_FALSE(hub->notice_title().isEmpty());  // the store opens (a notice until it exists)
}

TEST_F(ProfilePageTest, TheLocalNameNeverStaysEmpty)
{
    ASSERT_TRUE(page->local_name_box()->isVisibleTo(page));
    page->local_name_field()->setText(QStringLiteral("   "));
    EXPECT_EQ(hub->local_name(), "Jogador");
    page->local_name_field()->setText(QStringLiteral("  Ana Lu "));
    EXPECT_EQ(hub->local_name(), "Ana Lu");
}

TEST_F(ProfilePageTest, RankedCellsFollowTheAccountsStandings)
{
    EXPECT_EQ(page->stats_cell("blitz")->text(),
              "3 min — Madeira · 0 / 100 PL\n0 vitórias · 0 derrotas · 0 empates\n0 partidas\n"
              "Maior liga: Madeira");
    page->set_ranked({{"ranked_5min",
                       QVariantMap{{"league", 2}, {"pl", 40}, {"highest_league", 3}, {"wins", 5},
                                   {"losses", 2}, {"draws", 1}, {"matches", 8}}}});
    EXPECT_EQ(page->stats_cell("rapid")->text(),
              "5 min — Bronze · 40 / 100 PL\n5 vitórias · 2 derrotas · 1 empates\n8 partidas\n"
              "Maior liga: Prata");
    EXPECT_TRUE(page->stats_cell("blitz")->text().startsWith("3 min — Madeira · 0 / 100 PL"));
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
    const QRect gallery = page->scroll("avatars")->rect().translated(
        page->scroll("avatars")->mapTo(window.get(), QPoint()));
    const QRect detail = d()->rect().translated(d()->mapTo(window.get(), QPoint()));
    EXPECT_GT(varied(gallery), 40);
    EXPECT_GT(varied(detail), 20);
}

}  // namespace
}  // namespace hub::testing
