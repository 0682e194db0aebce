/*
 * Checks the league catalog against tables of expected rows. The first suite looks up one league
 * by id and by index and wants every answer to agree, while the plain tests cover input outside
 * the table and the order of the entries. The last suite passes a player profile as JSON and
 * compares the set of unlocked indexes. League ids and theme ids are separate vocabularies here:
 * the league ouro has the theme gold, and unlock lists hold theme ids.
 */
#include "league/catalog.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <set>

namespace {

using league::Catalog;

struct LeagueRow {
    const char* name;
    int index;
    QString id;
    QString display_name;
    QString theme;
};

class LeagueRowTest : public ::testing::TestWithParam<LeagueRow> {};

TEST_P(LeagueRowTest, IdIndexNameAndThemeAgree)
{
    const LeagueRow& row = GetParam();
    EXPECT_EQ(Catalog::index_of(row.id), row.index);
    EXPECT_EQ(Catalog::id_at(row.index), row.id);
    EXPECT_EQ(Catalog::name_at(row.index), row.display_name);
    EXPECT_EQ(Catalog::theme_for(row.id), row.theme);

    // No profile is passed, so only the fixed part of the entry is compared. The badge follows the
    // league id and the three themes follow the theme: ouro gives badge ouro but board gold.
    const Catalog::Entry entry = Catalog::entry(row.id);
    EXPECT_EQ(entry.league_id, row.id);
    EXPECT_EQ(entry.display_name, row.display_name);
    EXPECT_EQ(entry.badge, row.id);
    EXPECT_EQ(entry.piece_theme, row.theme);
    EXPECT_EQ(entry.board_theme, row.theme);
    EXPECT_EQ(entry.environment_theme, row.theme);
    EXPECT_EQ(entry.min_lp, 0);
    EXPECT_EQ(entry.max_lp, 100);
}

INSTANTIATE_TEST_SUITE_P(Leagues, LeagueRowTest,
                         ::testing::Values(LeagueRow{"Madeira", 0, "madeira", "Madeira", "wood"},
                                           LeagueRow{"Ferro", 1, "ferro", "Ferro", "iron"},
                                           LeagueRow{"Bronze", 2, "bronze", "Bronze", "bronze"},
                                           LeagueRow{"Prata", 3, "prata", "Prata", "silver"},
                                           LeagueRow{"Ouro", 4, "ouro", "Ouro", "gold"},
                                           LeagueRow{"Platina", 5, "platina", "Platina", "platina"},
                                           LeagueRow{"GrandeMestre", 9, "grande_mestre",
                                                     "Grande Mestre", "grande_mestre"},
                                           LeagueRow{"Challenger", 10, "challenger", "Challenger",
                                                     "challenger"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeagueCatalog, IdsOutsideTheTable)
{
    // Matching is exact in case and spacing. An unknown id falls back differently per call: index
    // -1, the first league's entry, and the id itself as theme, so wood stays wood.
    for (const QString id : {"wood", "Madeira", "", "madeira ", "grande mestre"}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(Catalog::index_of(id), -1);
        EXPECT_EQ(Catalog::entry(id).league_id, "madeira");
        EXPECT_EQ(Catalog::theme_for(id), id);
    }
    // Index 11 is the first one past challenger, which sits at 10.
    for (int index : {-1, 11, 1000}) {
        EXPECT_TRUE(Catalog::id_at(index).isEmpty()) << index;
        EXPECT_TRUE(Catalog::name_at(index).isEmpty()) << index;
    }
}

TEST(LeagueCatalog, EntriesComeInLeagueOrder)
{
    const auto entries = Catalog::entries();
    ASSERT_EQ(entries.size(), Catalog::COUNT);
    for (int i = 0; i < Catalog::COUNT; ++i) EXPECT_EQ(entries[i].league_id, Catalog::IDS[i]);
}

struct UnlockRow {
    const char* name;
    const char* profile_json;
    std::set<int> unlocked;
};

class UnlockTest : public ::testing::TestWithParam<UnlockRow> {};

TEST_P(UnlockTest, UnlockedLeagues)
{
    const UnlockRow& row = GetParam();
    const QJsonObject profile = QJsonDocument::fromJson(row.profile_json).object();
    const auto entries = Catalog::entries(profile);
    std::set<int> unlocked;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].unlocked) unlocked.insert(i);
        // The single lookup and the full list must agree on the unlock flag for the same profile.
        EXPECT_EQ(Catalog::entry(Catalog::IDS[i], profile).unlocked, entries[i].unlocked);
    }
    EXPECT_EQ(unlocked, row.unlocked);
}

// A league is unlocked when its index is at most that of the highest league, or when its theme id
// is listed. With prata at 3 and platina at 5, the third row gives 0 to 3 plus 5 and leaves 4
// locked. Index 0 is open even without a profile.
INSTANTIATE_TEST_SUITE_P(
    Profiles, UnlockTest,
    ::testing::Values(
        UnlockRow{"NoProfile", "{}", {0}},
        UnlockRow{"UpToHighest", R"({"highest_league":"prata"})", {0, 1, 2, 3}},
        UnlockRow{"ThemeGrantedBeyondHighest",
                  R"({"highest_league":"prata","unlocked_cosmetics":["classic","wood","platina"]})",
                  {0, 1, 2, 3, 5}},
        UnlockRow{
            "ListHoldsThemeIds", R"({"unlocked_cosmetics":["classic","wood","gold"]})", {0, 4}},
        UnlockRow{"LeagueIdOfARenamedThemeDoesNotCount",
                  R"({"unlocked_cosmetics":["classic","wood","ouro","ferro"]})",
                  {0}},
        UnlockRow{"UnknownHighestCountsAsFirst", R"({"highest_league":"lenda"})", {0}},
        UnlockRow{"HighestOfWrongType", R"({"highest_league":7})", {0}},
        UnlockRow{"Top", R"({"highest_league":"challenger"})", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
