// The look rules: what each badge, title and frame needs, the worn look for a stored choice
// against what the player holds, and the drawn part of another player's received look.
#include "player/look_rules.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace {

using player::LookRules;

struct Rule {
    const char* kind;
    const char* id;
    const char* requirement;
    const char* hint;
};

TEST(LookRules, RequirementAndLockHintTable)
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
        EXPECT_EQ(LookRules::requirement(QString::fromLatin1(r.kind), QString::fromLatin1(r.id)),
                  QString::fromLatin1(r.requirement));
        EXPECT_EQ(LookRules::lock_hint(QString::fromLatin1(r.kind), QString::fromLatin1(r.id)),
                  QString::fromUtf8(r.hint));
    }
}

TEST(LookRules, AllowedFollowsEntitlementsOwnershipAndLeague)
{
    const auto held = [](bool founder, bool club, bool legend = false, QStringList owned = {},
                         int highest = 0) {
        return player::Holdings{founder, club, legend, std::move(owned), highest};
    };
    EXPECT_TRUE(LookRules::allowed(u"frame", u"elo_madeira", held(false, false)));
    EXPECT_FALSE(LookRules::allowed(u"frame", u"elo_ferro", held(false, false)));
    EXPECT_TRUE(LookRules::allowed(u"frame", u"elo_ferro", held(false, false, false, {}, 1)));
    EXPECT_FALSE(LookRules::allowed(u"title", u"lendario", held(false, true, true)));
    EXPECT_FALSE(LookRules::allowed(u"title", u"lendario", held(true, true, false)));
    EXPECT_TRUE(LookRules::allowed(u"title", u"lendario", held(true, false, true)));
    EXPECT_FALSE(LookRules::allowed(u"title", u"gambito", held(true, true, true)));
    const QStringList owned{"gambito", "pt_escudeiro"};
    EXPECT_TRUE(LookRules::allowed(u"title", u"gambito", held(false, false, false, owned)));
    EXPECT_TRUE(LookRules::allowed(u"title", u"pt_escudeiro", held(false, false, false, owned)));
    EXPECT_TRUE(LookRules::allowed(u"badge", u"xyz", held(false, false)));
}

struct EffectiveCase {
    const char* kind;
    const char* pref;
    bool founder, club, legend;
    const char* worn;
};

TEST(LookRules, EffectiveAndAutoChoices)
{
    player::Holdings held;
    held.highest_league = 2;
    held.owned = {"estrategista"};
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
        held.founder = c.founder;
        held.club = c.club;
        held.legend = c.legend;
        EXPECT_EQ(LookRules::effective(QString::fromLatin1(c.kind), QString::fromLatin1(c.pref), held),
                  QString::fromLatin1(c.worn));
    }
    // After sign-out the bought title is worn as none.
    EXPECT_EQ(LookRules::effective(u"title", u"estrategista", player::Holdings{}), "");
}

TEST(LookRules, PublicReadersNeverTrustAPeerLook)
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
        EXPECT_EQ(LookRules::public_badge(l.look), l.badge);
        EXPECT_EQ(LookRules::public_title(l.look), l.title);
        EXPECT_EQ(LookRules::public_frame(l.look), l.frame);
        const QVariantMap map = l.look.toVariantMap();
        EXPECT_EQ(LookRules::public_badge(map), l.badge);
        EXPECT_EQ(LookRules::public_title(map), l.title);
        EXPECT_EQ(LookRules::public_frame(map), l.frame);
    }
}

TEST(LookRules, Lookups)
{
    EXPECT_EQ(LookRules::title_text(u"rei_do_blitz"), "Rei do Blitz");
    EXPECT_EQ(LookRules::title_text(u"nada"), "");
    EXPECT_EQ(LookRules::elo_index(u"elo_challenger"), 10);
    EXPECT_EQ(LookRules::elo_index(u"liga"), -1);
    EXPECT_EQ(LookRules::frame_name(u"m_brasa"), "Brasa de Lava");
    EXPECT_EQ(LookRules::TITLES.size(), 22u);
    EXPECT_EQ(LookRules::FRAMES.size(), 16u);
}

}  // namespace
