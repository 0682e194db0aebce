/*
 * Checks how theme and badge atlases are cut into sprites and how the catalog caches the results.
 * The cutting tests paint small synthetic atlases whose visible blocks are known, then compare the
 * regions found, the shared memory behind the sprites and the placement of badges. The later tests
 * write PNG files into a temporary folder and point the catalog at it, so ids are resolved through
 * its normal lookup. That locator and the piece cache are static state shared between tests; the
 * fixture puts the default locator back after each one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "cosmetics/theme_catalog.h"
#include "platform/asset_locator.h"

namespace {

using cosmetics::ThemeCatalog;

constexpr QRgb FILLER = qRgba(255, 0, 255, 60);  // alpha below a quarter: never visible

// A 6 × 2 atlas of `cell` cells. Each cell holds one opaque block at a known place, and a
// faint wash that the crop must ignore.
struct SyntheticAtlas {
    QImage image;
    // Filled for painted cells only; a cell left empty has no entry.
    QHash<QString, QRect> blocks;  // atlas coordinates
};

// Row 0 is white and row 1 black. The column follows the atlas order, from the pawn at 0 to the
// queen at 4 and the king at 5, and must stay within 0..5.
QString code_at(int row, int column)
{
    return QString(row == 0 ? "w" : "b") + ThemeCatalog::PIECE_ORDER[column].toString();
}

SyntheticAtlas make_atlas(QSize cell, const QSet<QString>& empty_cells = {})
{
    SyntheticAtlas atlas;
    atlas.image = QImage(cell.width() * 6, cell.height() * 2, QImage::Format_ARGB32);
    atlas.image.fill(Qt::transparent);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            const QString code = code_at(r, c);
            const QPoint origin(c * cell.width(), r * cell.height());
            // The wash runs down the first and last column of each cell, so counting it would
            // widen the box to the full cell.
            for (int y = 0; y < cell.height(); y += 3) {
                atlas.image.setPixel(origin + QPoint(0, y), FILLER);
                atlas.image.setPixel(origin + QPoint(cell.width() - 1, y), FILLER);
            }
            // Skipped after the wash is drawn, so an empty cell here means one with no visible
            // pixel, not one that is fully transparent.
            if (empty_cells.contains(code)) continue;
            // Blocks differ per cell so a mix-up of cells shows.
            const QRect block(origin + QPoint(2 + c, 26 + r * 2), QSize(5 + c, 8 + r));
            const QRgb colour = qRgba(20 * c + 10, 100 * r + 50, 200, 255);
            // QRect's bottom and right are the last row and column inside it, hence <=.
            for (int y = block.top(); y <= block.bottom(); ++y)
                for (int x = block.left(); x <= block.right(); ++x)
                    atlas.image.setPixel(x, y, colour);
            atlas.blocks.insert(code, block);
        }
    }
    return atlas;
}

TEST(PieceAtlas, EachSpriteIsTheBoundingBoxOfItsCell)
{
    const SyntheticAtlas atlas = make_atlas(QSize(40, 48));
    const auto regions = ThemeCatalog::piece_regions(atlas.image, false);
    ASSERT_EQ(regions.size(), 12);
    for (auto it = atlas.blocks.cbegin(); it != atlas.blocks.cend(); ++it) {
        EXPECT_EQ(regions.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST(PieceAtlas, AlphaThresholdIsAboveAQuarter)
{
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(3, 4, qRgba(0, 0, 0, 63));  // 0.247: hidden
    image.setPixel(5, 6, qRgba(0, 0, 0, 64));  // 0.251: visible
    image.setPixel(7, 8, qRgba(0, 0, 0, 64));
    // Cells are 10 × 10 here. The two visible pixels span (5, 6) to (7, 8), which is 3 × 3; had
    // the pixel at alpha 63 counted, the box would start at (3, 4).
    EXPECT_EQ(ThemeCatalog::piece_regions(image, false).value("wP"), QRect(5, 6, 3, 3));
}

TEST(PieceAtlas, EmptyCellKeepsItsWholeRectangle)
{
    const SyntheticAtlas atlas = make_atlas(QSize(40, 48), {"wQ", "bK"});
    const auto regions = ThemeCatalog::piece_regions(atlas.image, false);
    // The queen is in column 4, so x = 4 * 40 = 160; the king is in column 5 of the second row, at
    // (200, 48).
    EXPECT_EQ(regions.value("wQ"), QRect(160, 0, 40, 48));
    EXPECT_EQ(regions.value("bK"), QRect(200, 48, 40, 48));
}

TEST(PieceAtlas, CellSizeIsTruncated)
{
    // 245 × 97 gives cells of 40 × 48; the spare column and row belong to no cell.
    QImage image(245, 97, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const auto regions = ThemeCatalog::piece_regions(image, false);
    // 245 / 6 is 40.8; rounding it up to 41 would put the king at x = 205.
    EXPECT_EQ(regions.value("wK"), QRect(200, 0, 40, 48));
    EXPECT_EQ(regions.value("bB"), QRect(120, 48, 40, 48));
}

TEST(PieceAtlas, IronBlackPiecesSitLower)
{
    // Something painted at the very top of the black cells belongs to the white row above in
    // the iron art; the first five black cells skip it.
    SyntheticAtlas atlas = make_atlas(QSize(40, 48), {"bP", "bR", "bN", "bB", "bQ", "bK"});
    for (int c = 0; c < 6; ++c) atlas.image.setPixel(c * 40 + 10, 48 + 5, qRgba(0, 0, 0, 255));

    const auto regions = ThemeCatalog::piece_regions(atlas.image, true);
    // The cell starts at 48 and loses its first 24 rows, so it runs from 72 for another 24. The
    // mark at row 53 falls in the skipped part, and with nothing else visible the whole shortened
    // cell is returned.
    EXPECT_EQ(regions.value("bP"), QRect(0, 72, 40, 24));
    EXPECT_EQ(regions.value("bQ"), QRect(160, 72, 40, 24));
    EXPECT_EQ(regions.value("bK"), QRect(210, 53, 1, 1)) << "the king keeps its cell";
    EXPECT_EQ(regions.value("wP"), atlas.blocks.value("wP")) << "white is not shifted";

    const auto plain = ThemeCatalog::piece_regions(atlas.image, false);
    EXPECT_EQ(plain.value("bP"), QRect(10, 53, 1, 1)) << "other themes take the whole cell";
}

TEST(PieceAtlas, TooSmallToCut)
{
    // 5 / 6 and 1 / 2 both truncate to 0, so there is no cell to cut; a null image ends the same
    // way.
    EXPECT_TRUE(ThemeCatalog::piece_regions(QImage(5, 40, QImage::Format_ARGB32), false).isEmpty());
    EXPECT_TRUE(ThemeCatalog::piece_regions(QImage(60, 1, QImage::Format_ARGB32), false).isEmpty());
    EXPECT_TRUE(ThemeCatalog::piece_regions(QImage(), false).isEmpty());
    // Cells of 24 rows would be empty after the iron shift.
    EXPECT_TRUE(ThemeCatalog::piece_regions(QImage(60, 48, QImage::Format_ARGB32), true).isEmpty());
    // 50 / 2 gives cells of 25 rows, and one row is left after the shift, which is enough.
    EXPECT_EQ(ThemeCatalog::piece_regions(QImage(60, 50, QImage::Format_ARGB32), true).size(), 12);
}

TEST(PieceAtlas, SpritesLookIntoTheAtlasWithoutCopying)
{
    const SyntheticAtlas synthetic = make_atlas(QSize(40, 48));
    // Converted before cutting, so that the sprite and the atlas have the same 32-bit layout and
    // their pixels and addresses can be compared directly.
    auto atlas = std::make_shared<const QImage>(
        synthetic.image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const QHash<QString, QImage> sprites = ThemeCatalog::cut_pieces(atlas, false);
    ASSERT_EQ(sprites.size(), 12);
    const QRect block = synthetic.blocks.value("bN");
    const QImage knight = sprites.value("bN");
    EXPECT_EQ(knight.size(), block.size());
    EXPECT_EQ(knight.pixel(0, 0), atlas->pixel(block.topLeft()));
    // Equal addresses prove the sprite is a view into the atlas. The offset is whole scan lines
    // down to the block, then 4 bytes for each pixel across. constBits is used because bits()
    // could detach the image and give it a copy of its own.
    EXPECT_EQ(knight.constBits(),
              atlas->constBits() + block.y() * atlas->bytesPerLine() + block.x() * 4);
}

TEST(PieceAtlas, SmoothScalingNeverPullsInTheNeighbour)
{
    // Two full cells side by side: red pawn, blue rook.
    QImage image(6 * 10, 2 * 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The temporary painter ends with its statement, which frees the image for the next one; a
    // QImage takes a single active painter at a time.
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red);
    QPainter(&image).fillRect(10, 0, 10, 10, Qt::blue);
    const auto sprites =
        ThemeCatalog::cut_pieces(std::make_shared<const QImage>(std::move(image)), false);

    QImage canvas(80, 80, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaled up 8 times with smoothing, the last canvas column samples the sprite's right edge.
    // Drawing from a rectangle of the whole atlas could blend in the blue cell that begins one
    // pixel further on.
    painter.drawImage(QRectF(0, 0, 80, 80), sprites.value("wP"));
    painter.end();
    for (int y = 0; y < 80; ++y) EXPECT_EQ(qBlue(canvas.pixel(79, y)), 0) << y;
}

TEST(PieceAtlas, LastSpriteReleasesTheAtlas)
{
    auto atlas = std::make_shared<const QImage>(
        make_atlas(QSize(40, 48)).image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    const std::weak_ptr<const QImage> watch = atlas;
    auto sprites = ThemeCatalog::cut_pieces(atlas, false);
    // Drops the test's own reference, so from here the sprites alone keep the atlas alive.
    atlas.reset();
    // Copied before the hash is cleared: one remaining sprite must be enough to hold the atlas,
    // and releasing it must free the atlas.
    QImage kept = sprites.value("wK");
    sprites.clear();
    EXPECT_FALSE(watch.expired());
    kept = QImage();
    EXPECT_TRUE(watch.expired());
}

// ---- badges ----

QImage make_badge_atlas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The opaque background makes stray pixels visible: anything copied from around a region would
    // arrive with alpha 255 where the badge must be transparent.
    image.fill(qRgba(0, 0, 0, 255));
    for (int i = 0; i < league::Catalog::COUNT; ++i) {
        const QRect r = ThemeCatalog::BADGE_RECTS[i];
        // A region that does not fit is left unpainted, so the same helper can build an atlas too
        // small for some badges.
        if (!image.rect().contains(r)) continue;
        QPainter(&image).fillRect(r, QColor(20 * i + 10, 200, 100));
    }
    return image;
}

struct BadgeRow {
    const char* name;
    int index;
    QPoint at;  // where the badge starts inside its box
};

class BadgeCutTest : public ::testing::TestWithParam<BadgeRow> {};

TEST_P(BadgeCutTest, BadgeCentredInItsBox)
{
    // Static, so the large atlas is painted once and shared by the rows.
    static const QImage atlas = make_badge_atlas(QSize(1474, 1012));
    const BadgeRow& row = GetParam();
    const QRect region = ThemeCatalog::BADGE_RECTS[row.index];
    const QImage badge = ThemeCatalog::cut_badge(atlas, row.index);
    ASSERT_EQ(badge.size(), QSize(384, 356));

    const QRgb colour = QColor(20 * row.index + 10, 200, 100).rgba();
    // The badge keeps its size and is centred in the 384 × 356 box. Challenger starting at (7, 3)
    // means a region of about 370 × 350, nearly the whole box.
    const QRect placed(row.at, region.size());
    EXPECT_EQ(badge.pixel(placed.topLeft()), colour);
    // Checking both opposite corners shows that the region was neither scaled nor shifted.
    EXPECT_EQ(badge.pixel(placed.bottomRight()), colour);
    // Nothing of the atlas around the region comes along.
    const QRect box(QPoint(0, 0), ThemeCatalog::BADGE_BOX);
    for (const QPoint outside :
         {placed.topLeft() - QPoint(1, 0), placed.topLeft() - QPoint(0, 1),
          placed.bottomRight() + QPoint(1, 0), placed.bottomRight() + QPoint(0, 1)}) {
        // A neighbour outside the box has no pixel to read.
        if (box.contains(outside)) {
            EXPECT_EQ(qAlpha(badge.pixel(outside)), 0) << outside.x() << "," << outside.y();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Leagues, BadgeCutTest,
                         ::testing::Values(BadgeRow{"Madeira", 0, QPoint(65, 19)},
                                           BadgeRow{"Prata", 3, QPoint(64, 18)},
                                           BadgeRow{"GrandeMestre", 9, QPoint(41, 2)},
                                           BadgeRow{"Challenger", 10, QPoint(7, 3)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadgeCut, RegionOutsideTheAtlasGivesNothing)
{
    const QImage small = make_badge_atlas(QSize(1000, 700));
    EXPECT_FALSE(ThemeCatalog::cut_badge(small, 0).isNull()) << "madeira fits";
    EXPECT_TRUE(ThemeCatalog::cut_badge(small, 3).isNull()) << "prata does not";
    EXPECT_TRUE(ThemeCatalog::cut_badge(small, 11).isNull());
    EXPECT_TRUE(ThemeCatalog::cut_badge(small, -1).isNull());
}

// ---- packaged art through the caches ----

// Points the catalog at a temporary assets folder that only the test writes into.
class PackagedArtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder.
        ASSERT_TRUE(_dir.isValid());
        ThemeCatalog::use_asset_locator(platform::AssetLocator(QStringList{_dir.path()}));
    }
    // The locator outlives the fixture. It is reset here, before _dir is destroyed and its folder
    // removed, so later tests do not look in a deleted place.
    void TearDown() override { ThemeCatalog::use_asset_locator(platform::AssetLocator()); }

    // The assertions return from this helper only; the calling test is marked as failed but
    // carries on.
    void put(const QString& relative, const QImage& image)
    {
        const QString file = _dir.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(image.save(file, "PNG")) << file.toStdString();
    }

    void put_classic_pieces()
    {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 6; ++c) {
                // Width and colour encode the cell: wR (r = 0, c = 1) is 31 wide, and bK (r = 1, c
                // = 5) has red 50 and green 100.
                QImage piece(30 + c, 40, QImage::Format_ARGB32);
                piece.fill(qRgba(10 * c, 100 * r, 0, 255));
                put(ThemeCatalog::classic_piece_path(code_at(r, c)), piece);
            }
        }
    }

    QTemporaryDir _dir;
};

TEST_F(PackagedArtTest, TextureIsSharedWhileInUse)
{
    put("cosmetics/v025/gold_home.png", QImage(8, 8, QImage::Format_ARGB32));
    auto first = ThemeCatalog::texture("cosmetics/v025/gold_home.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(ThemeCatalog::texture("cosmetics/v025/gold_home.png"), first);

    const std::weak_ptr<const QImage> watch = first;
    first.reset();
    // The catalog hands out shared pointers but keeps no owning one, so dropping the last user
    // frees the texture and the next request loads it again.
    EXPECT_TRUE(watch.expired()) << "the cache holds no texture by itself";
    EXPECT_TRUE(ThemeCatalog::texture("cosmetics/v025/gold_home.png"));

    EXPECT_FALSE(ThemeCatalog::texture("cosmetics/v025/missing.png"));
    EXPECT_FALSE(ThemeCatalog::texture("../outside.png"));
}

TEST_F(PackagedArtTest, ThemePiecesAreCutAndCachedOneThemeAtATime)
{
    const SyntheticAtlas gold = make_atlas(QSize(40, 48));
    put("cosmetics/v025/gold_pieces.png", gold.image);
    put("cosmetics/assets/iron_pieces.png", make_atlas(QSize(40, 48)).image);

    const auto gold_set = ThemeCatalog::piece_textures(u"gold");
    ASSERT_EQ(gold_set.size(), 12);
    EXPECT_EQ(gold_set.value("wB").size(), gold.blocks.value("wB").size());
    EXPECT_EQ(ThemeCatalog::piece_cache_theme(), "gold");
    EXPECT_EQ(ThemeCatalog::piece_textures(u"gold").value("wB").cacheKey(),
              gold_set.value("wB").cacheKey())
        << "a cached set is handed out again, not cut again";

    const auto iron_set = ThemeCatalog::piece_textures(u"iron");
    ASSERT_EQ(iron_set.size(), 12);
    EXPECT_EQ(ThemeCatalog::piece_cache_theme(), "iron");

    const auto gold_again = ThemeCatalog::piece_textures(u"gold");
    EXPECT_EQ(ThemeCatalog::piece_cache_theme(), "gold");
    // gold_set is still held, so its key belongs to live data. A different key shows that loading
    // iron replaced the cached gold set.
    EXPECT_NE(gold_again.value("wB").cacheKey(), gold_set.value("wB").cacheKey()) << "cut anew";
}

TEST_F(PackagedArtTest, ClassicAndWoodGiveTheBoardPiecesAndEmptyTheCache)
{
    put_classic_pieces();
    put("cosmetics/v025/silver_pieces.png", make_atlas(QSize(40, 48)).image);
    // Fills the cache first; otherwise the check that it has been emptied would pass without
    // proving anything.
    ASSERT_EQ(ThemeCatalog::piece_textures(u"silver").size(), 12);

    for (const QStringView id : {QStringView(u"wood"), QStringView(u"classic")}) {
        const auto set = ThemeCatalog::piece_textures(id);
        ASSERT_EQ(set.size(), 12);
        EXPECT_EQ(set.value("wR").size(), QSize(31, 40));
        EXPECT_EQ(set.value("bK").pixel(0, 0), qRgba(50, 100, 0, 255));
        EXPECT_TRUE(ThemeCatalog::piece_cache_theme().isEmpty());
    }
}

TEST_F(PackagedArtTest, MissingUnknownOrUnusableAtlasGivesNoSet)
{
    put("cosmetics/v029/mestre_pieces.png", make_atlas(QSize(40, 48)).image);
    // Puts a good set in the cache, the one that has to survive the failures below.
    ASSERT_EQ(ThemeCatalog::piece_textures(u"mestre").size(), 12);

    EXPECT_TRUE(ThemeCatalog::piece_textures(u"diamante").isEmpty()) << "no atlas packaged";
    EXPECT_TRUE(ThemeCatalog::piece_textures(u"madeira").isEmpty()) << "a league, not a theme";
    put("cosmetics/v031/club_pieces.png", QImage(4, 1, QImage::Format_ARGB32));
    EXPECT_TRUE(ThemeCatalog::piece_textures(u"club").isEmpty()) << "too small to cut";
    put("cosmetics/assets/iron_pieces.png", make_atlas(QSize(40, 20)).image);
    EXPECT_TRUE(ThemeCatalog::piece_textures(u"iron").isEmpty()) << "no room for the shift";

    EXPECT_EQ(ThemeCatalog::piece_cache_theme(), "mestre") << "failures keep the cached set";
}

TEST_F(PackagedArtTest, BadgesFromThePackagedAtlas)
{
    // Asked before the file exists, then again after it is written: a failed lookup must not be
    // remembered.
    EXPECT_TRUE(ThemeCatalog::badge_texture(u"madeira").isNull()) << "no atlas yet";

    put("cosmetics/assets/badges.png", make_badge_atlas(QSize(1474, 1012)));
    const QImage madeira = ThemeCatalog::badge_texture(u"madeira");
    ASSERT_EQ(madeira.size(), QSize(384, 356));
    EXPECT_EQ(madeira.pixel(65, 19), QColor(10, 200, 100).rgba());
    // One pixel left of the badge's start at x = 65 the box is still transparent.
    EXPECT_EQ(qAlpha(madeira.pixel(64, 19)), 0);
    EXPECT_NE(ThemeCatalog::badge_texture(u"madeira").cacheKey(), madeira.cacheKey())
        << "a new badge each call";

    EXPECT_TRUE(ThemeCatalog::badge_texture(u"wood").isNull()) << "a theme id, not a league";
    EXPECT_TRUE(ThemeCatalog::badge_texture(u"").isNull());
    EXPECT_FALSE(ThemeCatalog::badge_texture(u"challenger").isNull());
}

}  // namespace
