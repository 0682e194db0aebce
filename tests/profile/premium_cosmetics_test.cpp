#include "profile/premium_cosmetics.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "economy/crown_store_catalog.h"

namespace {

using profile::PremiumCosmetics;

class PremiumRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        PremiumCosmetics::shop_owned.clear();
        PremiumCosmetics::highest_league = 0;
    }
    void TearDown() override { SetUp(); }
};

struct Rule {
    const char* kind;
    const char* id;
    const char* requirement;
    const char* hint;
};

TEST_F(PremiumRules, RequirementAndLockHintTable)
{
    const Rule rules[] = {
        {"badge", "", "", ""},
        {"frame", "liga", "", ""},
        {"badge", "fundador", "founder", "Exclusivo do Pacote Fundador"},
        {"badge", "club_b", "club", "Exclusivo do Club VELDOR"},
        {"badge", "club", "club", "Exclusivo do Club VELDOR"},
        {"title", "lendario", "legend", "Exclusivo do Fundador Lendário"},
        {"title", "club", "club", "Exclusivo do Club VELDOR"},
        {"title", "estrategista", "shop", "Loja de Coroas · 300 Coroas"},
        {"title", "imperador", "shop", "Loja de Coroas · 1500 Coroas"},
        {"title", "pt_lenda_temporada", "pass", "Prêmio do Passe da Temporada"},
        {"frame", "m_chama_eterna", "shop", "Loja de Coroas · 10000 Coroas"},
        {"frame", "elo_madeira", "league", "Alcance a liga Madeira no Ranked"},
        {"frame", "elo_grande_mestre", "league", "Alcance a liga Grande Mestre no Ranked"},
        {"frame", "fundador", "founder", "Exclusivo do Pacote Fundador"},
        {"frame", "m_brasa", "", ""},
        {"title", "estrategista_x", "", ""},
        // A store title id asked as a frame is not a store frame.
        {"frame", "estrategista", "", ""},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::string(r.kind) + "/" + r.id);
        EXPECT_EQ(PremiumCosmetics::requirement(QString::fromLatin1(r.kind), QString::fromLatin1(r.id)),
                  QString::fromLatin1(r.requirement));
        EXPECT_EQ(PremiumCosmetics::lock_hint(QString::fromLatin1(r.kind), QString::fromLatin1(r.id)),
                  QString::fromUtf8(r.hint));
    }
}

TEST_F(PremiumRules, AllowedFollowsEntitlementsOwnershipAndLeague)
{
    EXPECT_TRUE(PremiumCosmetics::allowed(u"frame", u"elo_madeira", false, false));
    EXPECT_FALSE(PremiumCosmetics::allowed(u"frame", u"elo_ferro", false, false));
    PremiumCosmetics::highest_league = 1;
    EXPECT_TRUE(PremiumCosmetics::allowed(u"frame", u"elo_ferro", false, false));
    EXPECT_FALSE(PremiumCosmetics::allowed(u"title", u"lendario", false, true, true));
    EXPECT_FALSE(PremiumCosmetics::allowed(u"title", u"lendario", true, true, false));
    EXPECT_TRUE(PremiumCosmetics::allowed(u"title", u"lendario", true, false, true));
    EXPECT_FALSE(PremiumCosmetics::allowed(u"title", u"gambito", true, true, true));
    PremiumCosmetics::shop_owned = {"gambito", "pt_escudeiro"};
    EXPECT_TRUE(PremiumCosmetics::allowed(u"title", u"gambito", false, false));
    EXPECT_TRUE(PremiumCosmetics::allowed(u"title", u"pt_escudeiro", false, false));
    EXPECT_TRUE(PremiumCosmetics::allowed(u"badge", u"xyz", false, false));
}

struct EffectiveCase {
    const char* kind;
    const char* pref;
    bool founder, club, legend;
    const char* worn;
};

TEST_F(PremiumRules, EffectiveAndAutoChoices)
{
    PremiumCosmetics::highest_league = 2;
    PremiumCosmetics::shop_owned = {"estrategista"};
    const EffectiveCase cases[] = {
        {"badge", "auto", true, true, false, "fundador"},
        {"title", "auto", true, true, false, "fundador"},
        {"title", "auto", true, true, true, "lendario"},
        {"frame", "auto", true, true, false, "club"},
        {"frame", "auto", true, false, false, "fundador"},
        {"frame", "", false, false, false, "liga"},
        {"badge", "auto", false, true, false, "club_a"},
        {"title", "auto", false, true, true, "club"},
        {"title", "auto", false, false, true, ""},
        {"frame", "elo_ouro", false, false, false, "liga"},
        {"frame", "elo_bronze", false, false, false, "elo_bronze"},
        {"frame", "m_brasa", false, true, false, "club"},
        {"frame", "m_noite_estrelada", false, false, false, "liga"},
        {"title", "estrategista", false, false, false, "estrategista"},
        {"title", "gambito", false, false, false, ""},
        {"badge", "club_c", false, false, false, ""},
        {"badge", "nao_existe", false, false, false, "nao_existe"},
        {"cor", "club", false, true, false, "club"},
    };
    for (const EffectiveCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.pref);
        EXPECT_EQ(PremiumCosmetics::effective(QString::fromLatin1(c.kind), QString::fromLatin1(c.pref),
                                              c.founder, c.club, c.legend),
                  QString::fromLatin1(c.worn));
    }
    // After sign-out the bought title is worn as none.
    PremiumCosmetics::shop_owned.clear();
    EXPECT_EQ(PremiumCosmetics::effective(u"title", u"estrategista", false, false), "");
}

TEST_F(PremiumRules, PublicReadersNeverTrustAPeerLook)
{
    struct Look {
        QJsonObject look;
        const char* badge;
        const char* title;
        const char* frame;
    };
    const Look looks[] = {
        {QJsonObject{}, "", "", "liga"},
        {QJsonObject{{"badge", "club"}, {"title", "club"}, {"frame", "club"}}, "", "club", "club"},
        {QJsonObject{{"badge", 7}, {"title", QJsonArray{1}}, {"frame", QJsonValue::Null}}, "", "",
         "liga"},
        {QJsonObject{{"badge", "fundador"}, {"title", "nope"}, {"frame", "m_brasa"}}, "fundador", "",
         "liga"},
        {QJsonObject{{"frame", "auto"}, {"badge", "auto"}}, "", "", "liga"},
        {QJsonObject{{"frame", "elo_mestre"}, {"title", "pt_nobre_corte"}}, "", "pt_nobre_corte",
         "elo_mestre"},
        {QJsonObject{{"frame", QJsonObject{{"x", 1}}}}, "", "", "liga"},
    };
    for (const Look& l : looks) {
        EXPECT_EQ(PremiumCosmetics::public_badge(l.look), l.badge);
        EXPECT_EQ(PremiumCosmetics::public_title(l.look), l.title);
        EXPECT_EQ(PremiumCosmetics::public_frame(l.look), l.frame);
        const QVariantMap map = l.look.toVariantMap();
        EXPECT_EQ(PremiumCosmetics::public_badge(map), l.badge);
        EXPECT_EQ(PremiumCosmetics::public_title(map), l.title);
        EXPECT_EQ(PremiumCosmetics::public_frame(map), l.frame);
    }
}

TEST_F(PremiumRules, LookupsAndArt)
{
    EXPECT_EQ(PremiumCosmetics::title_text(u"rei_do_blitz"), "Rei do Blitz");
    EXPECT_EQ(PremiumCosmetics::title_text(u"nada"), "");
    EXPECT_EQ(PremiumCosmetics::title_color(u"club"), QColor(0x5fe39a));
    EXPECT_EQ(PremiumCosmetics::title_color(u""), QColor(0xf6d27a));
    EXPECT_EQ(PremiumCosmetics::elo_index(u"elo_challenger"), 10);
    EXPECT_EQ(PremiumCosmetics::elo_index(u"liga"), -1);
    EXPECT_TRUE(PremiumCosmetics::badge_texture(u"").isNull());
    EXPECT_TRUE(PremiumCosmetics::badge_texture(u"nada").isNull());
    const QImage small = PremiumCosmetics::badge_texture(u"club_a");
    const QImage large = PremiumCosmetics::badge_texture(u"club_a", false);
    ASSERT_FALSE(small.isNull());
    EXPECT_GT(large.width(), small.width());
    EXPECT_EQ(PremiumCosmetics::frame_name(u"m_brasa"), "Brasa de Lava");
    EXPECT_EQ(PremiumCosmetics::TITLES.size(), 22u);
    EXPECT_EQ(PremiumCosmetics::FRAMES.size(), 16u);
}

TEST(CrownStoreCatalog, KindsItemsAndEmotes)
{
    using economy::CrownStoreCatalog;
    EXPECT_TRUE(CrownStoreCatalog::of_kind(u"badge").isEmpty());
    const auto avatars = CrownStoreCatalog::of_kind(u"avatar");
    ASSERT_EQ(avatars.size(), 24);
    EXPECT_EQ(avatars.first().id, u"av_cavalo_dourado");
    EXPECT_EQ(CrownStoreCatalog::of_kind(u"title").size(), 10);
    EXPECT_EQ(CrownStoreCatalog::of_kind(u"emote").size(), 13);
    EXPECT_FALSE(CrownStoreCatalog::item(u"emote_quase").valid());
    EXPECT_FALSE(CrownStoreCatalog::item(u"emote_ola").valid());
    EXPECT_EQ(CrownStoreCatalog::item(u"m_noite_estrelada").price, 10000);
    EXPECT_EQ(CrownStoreCatalog::my_emotes({}).size(), 7);
    QStringList all;
    for (const auto& i : CrownStoreCatalog::of_kind(u"emote")) all << i.id.toString();
    for (const auto& e : CrownStoreCatalog::PASS_EMOTES) all << e.id.toString();
    const auto mine = CrownStoreCatalog::my_emotes(all);
    ASSERT_EQ(mine.size(), 25);
    EXPECT_EQ(mine.at(7).id, "emote_uau");
    EXPECT_EQ(mine.at(8).text, QString::fromUtf8("Hmm… pensando"));
    EXPECT_EQ(mine.last().id, "emote_eu_vi");
}

}  // namespace
