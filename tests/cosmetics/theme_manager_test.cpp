/*
 * Drives ThemeManager against a fake stage and a settings file in a temporary folder. Each fixture
 * test calls setup first, which ties the manager to the target and the file, then moves the unlock
 * index with sync_unlocks and tries to choose or apply themes and piece sets. Results are read in
 * three places: the manager's own fields, what the fake target recorded, and what a new settings
 * object finds in the file. The last test needs none of this, because backdrop placement is a
 * static calculation.
 */
#include "cosmetics/theme_manager.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "cosmetics/board_colors.h"
#include "cosmetics/theme_catalog.h"
#include "platform/ini_settings.h"

namespace {

using cosmetics::ThemeManager;

// Grants for the exclusive themes, switched by the tests. league_unlocked answers false
// throughout, so a league theme that opens here opened through the index given to sync_unlocks or
// through review mode.
struct Unlocks : cosmetics::UnlockSource {
    bool founder = false;
    bool club = false;
    bool is_founder() const override { return founder; }
    bool club_active() const override { return club; }
    bool league_unlocked(const QString&) const override { return false; }
};

// The stage's side, recorded.
struct FakeTarget : cosmetics::ThemeTarget {
    QString board_theme = "wood";
    QHash<QString, QImage> pieces;
    bool forest = true;
    QString home_art;
    QString hub_theme;
    int relayouts = 0;
    std::shared_ptr<const QImage> backdrop;
    Unlocks grants;
    // Fills in a full set of twelve textures, one per colour and piece, so that setup has board
    // pieces to keep as the classic set.
    FakeTarget()
    {
        for (const char* code : {"wP", "wR", "wN", "wB", "wQ", "wK", "bP", "bR", "bN", "bB", "bQ",
                                 "bK"}) {
            QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            pieces.insert(QString::fromLatin1(code), img);
        }
    }
    void set_board_theme(const QString& id) override { board_theme = id; }
    QHash<QString, QImage> board_piece_textures() const override { return pieces; }
    // Replaces what board_piece_textures hands out, so the fake holds the latest set and not the
    // one it started with.
    void set_board_piece_textures(const QHash<QString, QImage>& t) override { pieces = t; }
    void show_forest(bool shown) override { forest = shown; }
    void set_home_art(const QString& path) override { home_art = path; }
    // Writes home_art just as set_home_art does. hub_theme is the field that tells this call
    // apart.
    void hub_apply_theme(const QString& art, const QString& id) override
    {
        home_art = art;
        hub_theme = id;
    }
    void relayout() override { ++relayouts; }
    const cosmetics::UnlockSource* unlocks() const override { return &grants; }
    void set_backdrop(const std::shared_ptr<const QImage>& art) override { backdrop = art; }
};

class ThemeManagerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the manager goes first, then the target it was given
    // a pointer to, then the folder holding its file.
    QTemporaryDir dir;
    FakeTarget target;
    ThemeManager tm;
    QString path() const { return dir.filePath("visual_theme.cfg"); }
    // Puts an earlier session's choice in the file. The settings object is gone before setup opens
    // the same path.
    void write(const QString& theme, const QString& pieces)
    {
        platform::IniSettings f(path());
        f.set_value("visual", "theme", theme);
        f.set_value("visual", "pieces", pieces);
    }
    // Reads through a new settings object instead of the manager's fields. The "?" default tells a
    // missing key from one stored as an empty string.
    QString stored(const char* key) const
    {
        return platform::IniSettings(path()).string_value("visual", key, "?");
    }
};

TEST_F(ThemeManagerTest, EveryStartIsWoodAndTheFileIsRewritten)
{
    // Both stored values are valid ids and differ from the defaults, so finding wood and an empty
    // piece set afterwards shows that setup rewrote them.
    write("gold", "iron");
    tm.setup(&target, path());
    EXPECT_EQ(tm.active_theme, "wood");
    EXPECT_EQ(target.board_theme, "wood");
    EXPECT_TRUE(target.forest);
    EXPECT_EQ(stored("theme"), "wood");
    EXPECT_EQ(stored("pieces"), "");
    EXPECT_FALSE(tm.migrated_classic);
    EXPECT_EQ(tm.classic_pieces.size(), 12);
}

TEST_F(ThemeManagerTest, AnOldClassicPieceChoiceIsMigratedOnce)
{
    write("wood", "classic");
    tm.setup(&target, path());
    // The stored set ends up empty here as it does for "iron", so this flag is what distinguishes
    // a migrated classic choice.
    EXPECT_TRUE(tm.migrated_classic);
    EXPECT_EQ(stored("pieces"), "");
}

TEST_F(ThemeManagerTest, UnlockRuleTable)
{
    tm.setup(&target, path());
    // index is the unlock index; open is what is_unlocked should say and truly what truly_unlocked
    // should say. They part in review mode: mestre at index 0 is open for viewing but not truly
    // unlocked.
    struct Case {
        QString id;
        int index;
        bool review, founder, club;
        bool open, truly;
    };
    // A league theme opens once the index reaches its own: gold is 4, so 3 keeps it shut and 4
    // opens it. Exclusive themes ignore both index and review mode and follow their own grant, so
    // fundador stays shut with index 10, review on and the club grant set. An unknown id stays
    // shut with everything on.
    const Case cases[] = {
        {"wood", 0, false, false, false, true, true},
        {"classic", 0, false, false, false, true, true},
        {"iron", 0, false, false, false, false, false},
        {"iron", 1, false, false, false, true, true},
        {"gold", 3, false, false, false, false, false},
        {"gold", 4, false, false, false, true, true},
        {"challenger", 10, false, false, false, true, true},
        {"mestre", 0, true, false, false, true, false},
        {"fundador", 10, true, false, true, false, false},
        {"fundador", 0, false, true, false, true, true},
        {"club", 0, false, false, true, true, true},
        {"club", 10, true, true, false, false, false},
        {"nada", 10, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // One manager serves all rows, so review mode may still be on from the row before. It is
        // lowered for the sync and set to the row's value just for the two queries.
        tm.review_all = false;
        tm.sync_unlocks(c.index, false);
        tm.review_all = c.review;
        target.grants.founder = c.founder;
        target.grants.club = c.club;
        EXPECT_EQ(tm.is_unlocked(c.id), c.open) << c.id.toStdString() << " " << c.index;
        EXPECT_EQ(tm.truly_unlocked(c.id), c.truly) << c.id.toStdString() << " " << c.index;
    }
    EXPECT_EQ(ThemeManager::league_index_for_theme("gold"), 4);
    // An exclusive theme belongs to no league, which callers must tell apart from index 0, the
    // place of wood.
    EXPECT_EQ(ThemeManager::league_index_for_theme("fundador"), ThemeManager::NO_LEAGUE);
}

TEST_F(ThemeManagerTest, SyncClampsFallsBackToWoodAndKeepsAnUnconfirmedActiveTheme)
{
    tm.setup(&target, path());
    // 15 lies past the last league, challenger at 10, so the index is clamped.
    tm.sync_unlocks(15, true);
    EXPECT_EQ(tm.unlock_index(), 10);
    ASSERT_TRUE(tm.choose_theme("gold"));
    EXPECT_EQ(tm.saved_theme, "gold");
    EXPECT_EQ(stored("theme"), "gold");
    EXPECT_EQ(target.board_theme, "gold");
    // A theme other than wood replaces the forest with its own backdrop. The fall back to wood
    // further down must clear that backdrop again.
    EXPECT_FALSE(target.forest);
    ASSERT_NE(target.backdrop, nullptr);
    // Gold (index 4) is lost: saved and active are locked, so even unconfirmed it goes.
    tm.sync_unlocks(3, false);
    EXPECT_EQ(tm.active_theme, "wood");
    EXPECT_EQ(tm.saved_theme, "wood");
    EXPECT_EQ(stored("theme"), "wood");
    EXPECT_EQ(target.backdrop, nullptr);

    // Saved locked but active open: only a confirmed call switches.
    tm.sync_unlocks(10, true);
    ASSERT_TRUE(tm.choose_theme("gold"));
    // choose_theme saves and applies, while apply_theme with false only shows. That leaves gold
    // saved and iron active, the split state the next two syncs need.
    ASSERT_TRUE(tm.apply_theme("iron", false));
    // At index 2 gold (4) is locked and iron (1) is open. An unconfirmed index must not take away
    // a theme the player can still use.
    tm.sync_unlocks(2, false);
    EXPECT_EQ(tm.active_theme, "iron");
    // The same index, now confirmed, acts on the locked saved theme: both fields go to wood, even
    // though iron itself is open.
    tm.sync_unlocks(2, true);
    EXPECT_EQ(tm.active_theme, "wood");
    EXPECT_EQ(tm.saved_theme, "wood");
}

TEST_F(ThemeManagerTest, ReviewModeShowsButNeverSaves)
{
    tm.setup(&target, path());
    // The unlock index has not been raised, so mestre and diamante open through review mode alone.
    // The choice succeeds and is shown, but field and file keep the earlier values.
    tm.review_all = true;
    ASSERT_TRUE(tm.choose_theme("mestre"));
    EXPECT_EQ(tm.active_theme, "mestre");
    EXPECT_EQ(tm.saved_theme, "wood");
    EXPECT_EQ(stored("theme"), "wood");
    // Review mode does not cover exclusive themes, and the founder grant is off.
    EXPECT_FALSE(tm.choose_theme("fundador"));
    ASSERT_TRUE(tm.choose_piece_set("diamante"));
    EXPECT_EQ(tm.active_piece_set, "diamante");
    EXPECT_EQ(tm.saved_piece_set, "");
    EXPECT_EQ(stored("pieces"), "");
}

TEST_F(ThemeManagerTest, ASavedPieceSetSurvivesAThemeChange)
{
    tm.setup(&target, path());
    // Index 1 is just enough for iron. It is raised to 4 later so that gold can be chosen while
    // the iron pieces stay saved.
    tm.sync_unlocks(1, true);
    ASSERT_TRUE(tm.choose_piece_set("iron"));
    EXPECT_EQ(tm.saved_piece_set, "iron");
    EXPECT_EQ(stored("pieces"), "iron");
    EXPECT_EQ(target.pieces.size(), 12);
    tm.sync_unlocks(4, true);
    ASSERT_TRUE(tm.choose_theme("gold"));
    // A saved piece set wins over the pieces of the new theme.
    EXPECT_EQ(tm.active_piece_set, "iron");
    // Following the theme again.
    ASSERT_TRUE(tm.choose_piece_set(""));
    // The empty set means following the theme: the active set resolves to gold while the file
    // stores the empty string, not "gold".
    EXPECT_EQ(tm.active_piece_set, "gold");
    EXPECT_EQ(stored("pieces"), "");
    EXPECT_FALSE(tm.choose_piece_set("mestre"));  // locked
    EXPECT_FALSE(tm.choose_piece_set("nada"));
}

TEST_F(ThemeManagerTest, ReapplyingTheActiveThemeSendsNothingAndSignalsComeTwicePerTheme)
{
    tm.setup(&target, path());
    tm.sync_unlocks(10, true);
    // Attached after setup and sync, so signals from those calls are not counted.
    QSignalSpy spy(&tm, &ThemeManager::theme_changed);
    // Reapplying counts as success although nothing is emitted, so the return value does not tell
    // whether anything changed.
    EXPECT_TRUE(tm.apply_theme("wood", false));
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(tm.apply_theme("silver", false));
    // One application emits twice. A listener has to cope with being told of the same theme again.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.last().at(0).toString(), "silver");
    EXPECT_EQ(target.hub_theme, "silver");
    EXPECT_FALSE(tm.apply_theme("nada", false));
    EXPECT_FALSE(tm.apply_theme("fundador", false));
}

TEST_F(ThemeManagerTest, ThemeWithoutArtIsNotApplied)
{
    QTemporaryDir empty;
    // Set before setup and kept by the catalogue, not by this fixture, so it would reach later
    // tests if left in place.
    cosmetics::ThemeCatalog::use_asset_locator(platform::AssetLocator({empty.path()}));
    tm.setup(&target, path());
    tm.sync_unlocks(10, true);
    // Index 10 unlocks gold, so the refusal comes from the art not being found. Neither the active
    // nor the saved theme may move.
    EXPECT_FALSE(tm.choose_theme("gold"));
    EXPECT_EQ(tm.active_theme, "wood");
    EXPECT_EQ(tm.saved_theme, "wood");
    // Puts a default locator back for the tests that follow. The checks above are EXPECT and not
    // ASSERT, so a failing one does not skip this line.
    cosmetics::ThemeCatalog::use_asset_locator(platform::AssetLocator());
}

TEST(ThemeBackdrop, CoverMatchesThePaintedBoardAndTheBronzeDesktopRule)
{
    cosmetics::ThemeTarget::BoardView view;
    view.visible = QSizeF(1672, 941);
    view.board_scale = 0.5;
    view.mobile = false;
    // Iron: the painted board is 548 wide, the board on screen 300: cover wins.
    auto iron = ThemeManager::backdrop_placement("iron", QSizeF(1672, 941), view);
    // Iron's reference point is (836, 491) in a 1672 x 941 picture. Each term divides the half
    // screen by the distance from that point to one edge: left, right, top, bottom. The shortest
    // side decides: 941 - 491 = 450, so 470.5 / 450 is about 1.046. The board would need just 0.5
    // x 600 / 548, about 0.547.
    const double cover = std::max({836.0 / 836, 836.0 / 836, 470.5 / 491, 470.5 / 450});
    EXPECT_NEAR(iron.scale, cover, 1e-9);
    EXPECT_FALSE(iron.board_scale.has_value());
    // A large board needs the art larger than cover.
    view.board_scale = 2.0;
    iron = ThemeManager::backdrop_placement("iron", QSizeF(1672, 941), view);
    // The board is 600 wide at scale 1, so 1200 here. Stretching the painted 548 to that takes
    // about 2.19, which now beats the cover of 1.046.
    EXPECT_NEAR(iron.scale, 2.0 * 600 / 548, 1e-9);
    // The reference point lands on the screen's centre.
    EXPECT_NEAR(iron.centre.x() - (836 - 836) * iron.scale, 836, 1e-9);
    // The reference point lies 20.5 below the picture's middle, so the picture's centre moves up
    // by 20.5 x 2.19, to about 425.6. Horizontally the point is already in the middle and nothing
    // moves.
    EXPECT_NEAR(iron.centre.y(), 470.5 + (470.5 - 491) * iron.scale, 1e-9);
    // Bronze on the desktop: cover, and the board measures 620 x cover.
    const auto bronze = ThemeManager::backdrop_placement("bronze", QSizeF(1672, 941), view);
    ASSERT_TRUE(bronze.board_scale.has_value());
    // Here the art sets the size of the board instead of the reverse: 620 picture units at the
    // art's scale, divided by the board's 600, give the scale the board should take.
    EXPECT_NEAR(*bronze.board_scale, 620 * bronze.scale / 600, 1e-9);
    // On mobile the same theme leaves the board's own scale alone, so no value comes back.
    view.mobile = true;
    EXPECT_FALSE(ThemeManager::backdrop_placement("bronze", QSizeF(1672, 941), view)
                     .board_scale.has_value());
    // Free arena themes fit by cover alone.
    EXPECT_NEAR(ThemeManager::backdrop_placement("platina", QSizeF(1672, 941), view).scale,
                std::max(836.0 / 836, 470.5 / 470.5), 1e-9);
}

}  // namespace
