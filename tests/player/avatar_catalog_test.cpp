#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include "bot/bot_ladder.h"
#include "platform/asset_locator.h"
#include "player/avatar_catalog.h"

namespace {

using player::AvatarCatalog;
using player::AvatarEntry;

QJsonObject bot(const QString& id, const QString& name, const QJsonObject& reward,
                const QString& league = {})
{
    QJsonObject b{{"id", id}, {"name", name}, {"reward", reward}};
    if (!league.isEmpty()) b.insert("league", league);
    return b;
}

QJsonObject avatar_reward(const QString& id)
{
    return {{"type", "avatar"}, {"id", id}};
}

TEST(AvatarCatalog, WithoutLadderRewardsHoldsTheEightyTwoFixedIdsInListOrder)
{
    const QJsonArray others{bot("a", "BOT A", {{"type", "crowns"}, {"amount", 10}})};
    for (const QJsonArray& bots : {QJsonArray(), others}) {
        const QList<AvatarEntry> e = AvatarCatalog::entries(bots);
        ASSERT_EQ(e.size(), AvatarCatalog::FIXED_COUNT);
        EXPECT_EQ(e.front().id, "warrior");
        EXPECT_EQ(e.front().name, "Guerreiro");
        EXPECT_EQ(e[4].id, "av_peao_dourado");
        EXPECT_EQ(e[4].source, "initial");
        EXPECT_EQ(e[14].id, "av_cavalo_dourado");
        EXPECT_EQ(e[14].source, "shop");
        EXPECT_EQ(e[55].id, "club_avatar_a");
        EXPECT_EQ(e[55].source, "club");
        EXPECT_EQ(e[70].id, "fundador");
        EXPECT_EQ(e[70].source, "founder");
        EXPECT_EQ(e.back().id, "av_rei_rubi_coroa");
        EXPECT_EQ(e.back().source, "founder");
        QSet<QString> ids;
        for (const AvatarEntry& a : e) {
            ids.insert(a.id);
            EXPECT_TRUE(a.league.isEmpty()) << a.id.toStdString();
            EXPECT_FALSE(a.name.isEmpty());
            EXPECT_NE(a.name, a.id) << "missing name for " << a.id.toStdString();
        }
        EXPECT_EQ(ids.size(), AvatarCatalog::FIXED_COUNT) << "an id sits in two lists";
    }
}

TEST(AvatarCatalog, LadderRewardsFollowTheFreeAvatarsWithTheirBotAsSource)
{
    const QJsonArray bots{
        bot("madeira", "BOT MADEIRA", avatar_reward("madeira_reward"), "madeira"),
        bot("x", "BOT Rei Sombrio", avatar_reward("rei_sombrio")),
        bot("y", "BOT Y", {{"type", "crowns"}}),
    };
    const QList<AvatarEntry> e = AvatarCatalog::entries(bots);
    ASSERT_EQ(e.size(), AvatarCatalog::FIXED_COUNT + 2);
    EXPECT_EQ(e[13].id, "av_tab_oficina_pixel");
    EXPECT_EQ(e[14], (AvatarEntry{"madeira_reward", "Rei de Madeira", "madeira", "madeira"}));
    // No table name: "Avatar " and the bot's name without "BOT "; no league: the bot's id.
    EXPECT_EQ(e[15], (AvatarEntry{"rei_sombrio", "Avatar Rei Sombrio", "x", "x"}));
    EXPECT_EQ(e[16].id, "av_cavalo_dourado");
}

TEST(AvatarCatalog, PackagedLadderGivesElevenRewardsAndIdsStartWithTheDefault)
{
    const QStringList ids = AvatarCatalog::ids();
    EXPECT_EQ(ids.size(), AvatarCatalog::FIXED_COUNT + bot::BotLadder::bots().size());
    EXPECT_EQ(ids.front(), "warrior");
    EXPECT_TRUE(ids.contains("challenger_reward"));
    EXPECT_EQ(AvatarCatalog::entry("bronze_reward").source, "bronze");
    EXPECT_EQ(AvatarCatalog::entry("bronze_reward").league, "bronze");
    EXPECT_TRUE(AvatarCatalog::entry("nao_existe").is_empty());
}

struct NameCase {
    const char* id;
    const char* name;
};

class AvatarDisplayName : public testing::TestWithParam<NameCase> {};

TEST_P(AvatarDisplayName, ComesFromTheTableElseTheIdItself)
{
    EXPECT_EQ(AvatarCatalog::display_name(GetParam().id), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Names, AvatarDisplayName,
    testing::Values(NameCase{"mage", "Mago"}, NameCase{"paladin", "Paladino"},
                    NameCase{"av_cavaleiro_prata", "Cavaleiro de Prata"},
                    NameCase{"prata_reward", "Cavaleiro de Prata"},
                    NameCase{"av_rei_onix", "Rei de Ônix"},
                    NameCase{"av_grao_mestre", "Grão-Mestre Real"},
                    NameCase{"challenger_reward", "O Desafiante"},
                    NameCase{"ninguem", "ninguem"}));

TEST(AvatarCatalog, MageHasANameButNoEntryUnlessTheLadderRewardsIt)
{
    EXPECT_TRUE(AvatarCatalog::entry("mage").is_empty());
    EXPECT_EQ(AvatarCatalog::display_name("mage"), "Mago");
}

struct GroupCase {
    const char* id;
    bool founder, legend, owned, club;
};

class AvatarGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(AvatarGroups, PredicatesFollowTheLists)
{
    const GroupCase& c = GetParam();
    EXPECT_EQ(AvatarCatalog::is_founder_avatar(c.id), c.founder);
    EXPECT_EQ(AvatarCatalog::is_legend_avatar(c.id), c.legend);
    EXPECT_EQ(AvatarCatalog::is_owned_avatar(c.id), c.owned);
    EXPECT_EQ(AvatarCatalog::is_club_avatar(c.id), c.club);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AvatarGroups,
    testing::Values(GroupCase{"av_lenda_mistica", true, true, false, false},
                    GroupCase{"fundador", true, false, false, false},
                    GroupCase{"av_rainha_gelo", true, false, false, false},
                    GroupCase{"club_avatar_a", false, false, false, true},
                    GroupCase{"av_bispa_ruiva", false, false, false, true},
                    GroupCase{"av_rei_luz", false, false, true, false},
                    GroupCase{"av_rei_onix", false, false, true, false},
                    GroupCase{"av_principe_estelar", false, false, true, false},
                    GroupCase{"warrior", false, false, false, false},
                    GroupCase{"av_heroi", false, false, false, false},
                    GroupCase{"madeira_reward", false, false, false, false}));

TEST(AvatarCatalog, ArtPathsFollowTheNamingRules)
{
    EXPECT_EQ(AvatarCatalog::art_path("warrior"), "ui_v022/assets/profile_avatar.png");
    EXPECT_EQ(AvatarCatalog::art_path("paladin"), "profile/paladin.png");
    EXPECT_EQ(AvatarCatalog::art_path("av_rei_luz"), "profile/avatars/av_rei_luz.webp");
    EXPECT_EQ(AvatarCatalog::art_path("peao_negro"), "profile/avatars/peao_negro.png");
    EXPECT_EQ(AvatarCatalog::art_path("madeira_reward"), "profile/avatars/madeira_reward.png");
}

TEST(AvatarCatalog, HasArtLooksAtThePackageExceptForTheFourFixedFigures)
{
    QTemporaryDir empty;
    const platform::AssetLocator none(QStringList{empty.path()});
    for (const char* id : {"archer", "mage", "warrior", "paladin"})
        EXPECT_TRUE(AvatarCatalog::has_art(id, none)) << id;
    EXPECT_FALSE(AvatarCatalog::has_art("av_rei_luz", none));
    EXPECT_FALSE(AvatarCatalog::has_art("", none));
    EXPECT_FALSE(AvatarCatalog::has_art("../../etc/passwd", none));
    ASSERT_TRUE(QDir(empty.path()).mkpath("profile/avatars"));
    QFile f(empty.filePath("profile/avatars/av_rei_luz.webp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(AvatarCatalog::has_art("av_rei_luz", none));
}

// Every avatar a player can meet has finished art in the build: a square picture that
// decodes, is not one flat colour, and differs from every other avatar's.
TEST(AvatarArt, EveryAvatarIsPaintedAndNoTwoAreAlike)
{
    const platform::AssetLocator assets;
    QHash<QByteArray, QString> seen;
    QStringList ids = AvatarCatalog::ids();
    ids << "paladin";
    for (const QString& id : ids) {
        ASSERT_TRUE(AvatarCatalog::has_art(id)) << id.toStdString();
        if (id == "archer") continue;  // cut from the two-figure sheet
        const QString file = assets.path(AvatarCatalog::art_path(id));
        ASSERT_FALSE(file.isEmpty()) << id.toStdString();
        QImageReader reader(file);
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << id.toStdString() << ": " << reader.errorString().toStdString();
        EXPECT_EQ(img.width(), img.height());
        EXPECT_GE(img.width(), 192);
        const QImage small = img.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB888);
        QByteArray key;
        int lo = 255, hi = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const QColor c = small.pixelColor(x, y);
                key.append(char(c.red() / 8)).append(char(c.green() / 8)).append(char(c.blue() / 8));
                lo = std::min(lo, c.value());
                hi = std::max(hi, c.value());
            }
        EXPECT_GT(hi - lo, 40) << id.toStdString() << " is nearly flat";
        EXPECT_FALSE(seen.contains(key))
            << id.toStdString() << " looks like " << seen.value(key).toStdString();
        seen.insert(key, id);
    }
    const QImage sheet(assets.path("cosmetics/v025/avatars.png"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.width() % 2, 0);
}

}  // namespace
