/*
 * Pins the theme catalogue to known values. Parameterised rows compare records fetched by id field
 * by field, while the plain tests check catalogue order, art folders, badge regions and the links
 * to the league catalogue. Lookups go through get_theme, which hands back wood for an id it does
 * not know, so the league test asks has_theme before it trusts a record. The tests share no
 * fixture state and read the catalogue through its static members.
 */
#include "cosmetics/theme_catalog.h"

#include <gtest/gtest.h>

#include <QSet>

#include "league/catalog.h"

namespace {

using cosmetics::ThemeCatalog;

// One expected record. Colours are written as six hex digits without the leading #, which the test
// adds, and an empty string stands for an optional that must hold no value.
struct ThemeRow {
    // Becomes the suffix of the generated test name, so it has to be unique among the rows and
    // free of spaces and punctuation.
    const char* name;
    QString id;
    QString expected_id;  // what get_theme gives back
    QString display_name;
    QString music;
    QString exclusive;
    QString unlock_league;
    bool free_arena;
    QString light;  // empty when the board keeps its own pair
    // Read only when light is set, so a row gives both colours or neither.
    QString dark;
    QString rim;
};

class ThemeRowTest : public ::testing::TestWithParam<ThemeRow> {};

TEST_P(ThemeRowTest, RecordAsHandedOut)
{
    const ThemeRow& row = GetParam();
    const ThemeCatalog::Theme theme = ThemeCatalog::get_theme(row.id);
    EXPECT_EQ(theme.id, row.expected_id);
    EXPECT_EQ(theme.name, row.display_name);
    EXPECT_EQ(theme.music_path, row.music);
    EXPECT_EQ(theme.exclusive, row.exclusive);
    // exclusive_of gets the raw id. An id that get_theme replaced with wood must yield an empty
    // string here.
    EXPECT_EQ(ThemeCatalog::exclusive_of(row.id), row.id == row.expected_id ? row.exclusive : "");
    EXPECT_EQ(theme.unlock_league, row.unlock_league);
    EXPECT_EQ(theme.free_arena, row.free_arena);
    if (row.light.isEmpty()) {
        EXPECT_FALSE(theme.board_palette.has_value());
    } else {
        // ASSERT leaves the body at once, which keeps the next two lines from dereferencing an
        // empty optional. The rim checks are skipped in that case.
        ASSERT_TRUE(theme.board_palette.has_value());
        EXPECT_EQ(theme.board_palette->first, QColor("#" + row.light));
        EXPECT_EQ(theme.board_palette->second, QColor("#" + row.dark));
    }
    if (row.rim.isEmpty()) {
        EXPECT_FALSE(theme.rim.has_value());
    } else {
        ASSERT_TRUE(theme.rim.has_value());
        EXPECT_EQ(*theme.rim, QColor("#" + row.rim));
    }
}

// The last two rows cover the fallback: "ouro" is the league that unlocks gold, not a theme id, so
// it gives the wood record just as the empty id does.
INSTANTIATE_TEST_SUITE_P(
    Themes, ThemeRowTest,
    ::testing::Values(
        ThemeRow{"Wood", "wood", "wood", "Madeira", "music_v026/wood.mp3", "", "wood", false, "",
                 "", ""},
        ThemeRow{"Iron", "iron", "iron", "Ferro", "music_v026/iron.mp3", "", "ferro", false, "", "",
                 ""},
        ThemeRow{"BronzeDefaultMusic", "bronze", "bronze", "Bronze", "music_v026/bronze.mp3", "",
                 "bronze", false, "d9b580", "704532", ""},
        ThemeRow{"Gold", "gold", "gold", "Ouro", "music_v026/gold.mp3", "", "ouro", false, "efcd75",
                 "45403a", ""},
        ThemeRow{"PlatinaStoredMusic", "platina", "platina", "Platina", "music_v026/silver.mp3", "",
                 "platina", true, "d4e4e8", "465d70", "a5dbe7"},
        ThemeRow{"GrandeMestreName", "grande_mestre", "grande_mestre", "Grão-Mestre",
                 "music_v026/gold.mp3", "", "grande_mestre", true, "e3c99b", "542b37", "efbd67"},
        ThemeRow{"Challenger", "challenger", "challenger", "Challenger", "music_v026/gold.mp3", "",
                 "challenger", true, "d8eafa", "243751", "ffd476"},
        ThemeRow{"Fundador", "fundador", "fundador", "Universo Fundador", "music_v026/gold.mp3",
                 "founder", "", true, "ead6a4", "2a2118", "ffd36b"},
        ThemeRow{"Club", "club", "club", "Academia Club", "music_v026/wood.mp3", "club", "", true,
                 "e7dcc0", "1f5a43", "7fe0b0"},
        ThemeRow{"UnknownIsWood", "ouro", "wood", "Madeira", "music_v026/wood.mp3", "", "wood",
                 false, "", "", ""},
        ThemeRow{"EmptyIsWood", "", "wood", "Madeira", "music_v026/wood.mp3", "", "wood", false, "",
                 "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The list comparison covers both order and length, so adding, removing or moving a theme in
// THEME_DATA means changing this list too.
TEST(ThemeCatalog, ThirteenThemesInCatalogOrder)
{
    const QStringList expected{"wood",       "iron",      "bronze",   "silver", "gold",
                               "platina",    "esmeralda", "diamante", "mestre", "grande_mestre",
                               "challenger", "fundador",  "club"};
    QStringList ids;
    for (const auto& record : ThemeCatalog::THEME_DATA) ids.append(record.id.toString());
    EXPECT_EQ(ids, expected);
    for (const QString& id : expected) EXPECT_TRUE(ThemeCatalog::has_theme(id)) << id.toStdString();
    // Neither a piece set name nor a display name counts as an id: "madeira" is close to what wood
    // shows to the player, yet it is not found.
    EXPECT_FALSE(ThemeCatalog::has_theme(u"classic"));
    EXPECT_FALSE(ThemeCatalog::has_theme(u"madeira"));
}

// Every league rewards the theme whose unlock league it is; the exclusive themes belong to
// no league.
TEST(ThemeCatalog, LeaguesAndThemesPointAtEachOther)
{
    QSet<QString> rewarded;
    for (const QStringView league_id : league::Catalog::IDS) {
        const QString theme_id = league::Catalog::theme_for(league_id);
        // Without this stop a wrong id would pass through get_theme as wood, and the next check
        // would compare the wrong record.
        ASSERT_TRUE(ThemeCatalog::has_theme(theme_id)) << theme_id.toStdString();
        const QString unlock = ThemeCatalog::get_theme(theme_id).unlock_league;
        // A league that rewards wood is excused from pointing back, because wood names a single
        // unlock league. Others must match: "ouro" rewards gold, and gold's unlock league is
        // "ouro".
        EXPECT_EQ(unlock, theme_id == u"wood" ? QString("wood") : league_id.toString());
        rewarded.insert(theme_id);
    }
    for (const auto& record : ThemeCatalog::THEME_DATA) {
        const bool exclusive = !record.exclusive.isEmpty();
        // Checks both directions at once: a theme with no exclusive mark must be some league's
        // reward, and a marked one must be nobody's.
        EXPECT_EQ(rewarded.contains(record.id.toString()), !exclusive)
            << record.id.toString().toStdString();
        EXPECT_EQ(record.unlock_league.isEmpty(), exclusive);
        // The board frame takes its accent from the rim, so they come together.
        EXPECT_EQ(record.rim.has_value(), record.free_arena);
    }
}

// Samples one or two paths per folder. Esmeralda shows that folders can mix within one theme: its
// home is the forest picture wood uses, while its pieces come from its own folder.
TEST(ThemeCatalog, ArtPathsFollowTheirFolders)
{
    const auto wood = ThemeCatalog::get_theme(u"wood");
    EXPECT_EQ(wood.home_path, "ui_v022/assets/home_forest.png");
    EXPECT_EQ(wood.arena_path, "presentation_v019/forest_wide.png");
    const auto iron = ThemeCatalog::get_theme(u"iron");
    EXPECT_EQ(iron.home_path, "cosmetics/assets/iron_home.png");
    EXPECT_EQ(iron.pieces_path, "cosmetics/assets/iron_pieces.png");
    const auto silver = ThemeCatalog::get_theme(u"silver");
    EXPECT_EQ(silver.arena_path, "cosmetics/v025/silver_arena.png");
    const auto esmeralda = ThemeCatalog::get_theme(u"esmeralda");
    EXPECT_EQ(esmeralda.home_path, "ui_v022/assets/home_forest.png");
    EXPECT_EQ(esmeralda.pieces_path, "cosmetics/v029/esmeralda_pieces.png");
    const auto club = ThemeCatalog::get_theme(u"club");
    EXPECT_EQ(club.arena_path, "cosmetics/v031/club_arena.png");
}

// get_theme must hand out an independent record. The copy is changed in a string, a cleared path
// and a reset optional, and a second lookup still has to give the original three.
TEST(ThemeCatalog, ChangingACopyLeavesTheCatalog)
{
    ThemeCatalog::Theme copy = ThemeCatalog::get_theme(u"gold");
    copy.name = "Latão";
    copy.music_path.clear();
    copy.board_palette.reset();
    const ThemeCatalog::Theme again = ThemeCatalog::get_theme(u"gold");
    EXPECT_EQ(again.name, "Ouro");
    EXPECT_EQ(again.music_path, "music_v026/gold.mp3");
    EXPECT_TRUE(again.board_palette.has_value());
}

TEST(ThemeCatalog, BadgeRegionsFitTheirBox)
{
    // The loop is bounded by the league count, so BADGE_RECTS needs an entry for each league
    // index.
    for (int i = 0; i < league::Catalog::COUNT; ++i) {
        const QRect r = ThemeCatalog::BADGE_RECTS[i];
        EXPECT_LE(r.width(), ThemeCatalog::BADGE_BOX.width()) << i;
        EXPECT_LE(r.height(), ThemeCatalog::BADGE_BOX.height()) << i;
    }
    // The first and last leagues are pinned exactly, since a region could fit the box and still
    // cut out the wrong badge.
    EXPECT_EQ(ThemeCatalog::BADGE_RECTS[0], QRect(68, 6, 253, 318));
    EXPECT_EQ(ThemeCatalog::BADGE_RECTS[10], QRect(776, 662, 369, 350));
}

}  // namespace
