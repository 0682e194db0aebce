// Checks the pictures the generator wrote, as the game reads them: each file at its path
// with its exact size, and the places where the game cuts or draws into them.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"

namespace {

QString asset(const QString& rel)
{
    return QStringLiteral(VELDOR_GENERATED_ASSETS) + QLatin1Char('/') + rel;
}

QImage load(const QString& rel)
{
    QImage img(asset(rel));
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Smallest rectangle of pixels with alpha above 0.25 inside `cell` (the game's crop rule).
QRect visible(const QImage& img, const QRect& cell)
{
    int x0 = cell.right() + 1, y0 = cell.bottom() + 1, x1 = -1, y1 = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (qAlpha(img.pixel(x, y)) > 64) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

double luminance(QRgb c)
{
    return 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
}

struct AtlasCase {
    std::string name;
    QString path;
};

std::vector<AtlasCase> atlas_cases()
{
    return {{"Wood", "cosmetics/assets/wood_pieces.png"},
            {"Iron", "cosmetics/assets/iron_pieces.png"},
            {"Bronze", "cosmetics/v025/bronze_pieces.png"},
            {"Silver", "cosmetics/v025/silver_pieces.png"},
            {"Gold", "cosmetics/v025/gold_pieces.png"},
            {"Platina", "cosmetics/v029/platina_pieces.png"},
            {"Esmeralda", "cosmetics/v029/esmeralda_pieces.png"},
            {"Diamante", "cosmetics/v029/diamante_pieces.png"},
            {"Mestre", "cosmetics/v029/mestre_pieces.png"},
            {"GrandeMestre", "cosmetics/v029/grande_mestre_pieces.png"},
            {"Challenger", "cosmetics/v029/challenger_pieces.png"},
            {"Fundador", "cosmetics/v031/fundador_pieces.png"},
            {"Club", "cosmetics/v031/club_pieces.png"}};
}

void PrintTo(const AtlasCase& c, std::ostream* os)
{
    *os << c.path.toStdString();
}

// The board's drawing box of each kind, in atlas column order P R N B Q K.
constexpr double BOX_ASPECT[6] = {39.0 / 46, 47.0 / 54, 47.0 / 57, 47.0 / 60, 47.0 / 64, 47.0 / 66};

struct SizeCase {
    std::string name;
    QString path;
    int width;
    int height;
};

std::vector<SizeCase> size_cases()
{
    std::vector<SizeCase> rows = {
        {"CasasMadeira", "visual_v018/casas_madeira.png", 640, 640},
        {"PromotionPanel", "visual_v018/promocao.png", 1842, 854},
        {"ForestWide", "presentation_v019/forest_wide.png", 1672, 941},
        {"HomeForest", "ui_v022/assets/home_forest.png", 1672, 941},
        {"DeskBoard", "presentation_v019/environment/tabuleiro_madeira.png", 1328, 1328},
        {"DeskBoardShadow", "presentation_v019/environment/tabuleiro_sombra.png", 1424, 1424},
        {"AnalysisBoard", "analysis/art/tabuleiro_madeira.png", 1024, 1024},
        {"Badges", "cosmetics/assets/badges.png", 1536, 1024},
        {"IronArena", "cosmetics/assets/iron_arena.png", 1672, 941},
        {"IronHome", "cosmetics/assets/iron_home.png", 1672, 941},
        {"GoldArena", "cosmetics/v025/gold_arena.png", 1672, 941},
        {"BronzeHome", "cosmetics/v025/bronze_home.png", 1672, 941},
        {"DiamanteArena", "cosmetics/v029/diamante_arena.png", 1672, 941},
        {"ClubArena", "cosmetics/v031/club_arena.png", 1672, 941},
    };
    // The board's twelve classic pieces: three pixels per board unit of their drawing box.
    const struct {
        char kind;
        int w, h;
    } kinds[] = {{'P', 117, 138}, {'R', 141, 162}, {'N', 141, 171},
                 {'B', 141, 180}, {'Q', 141, 192}, {'K', 141, 198}};
    for (const char colour : {'w', 'b'})
        for (const auto& k : kinds)
            rows.push_back({std::string("Piece") + colour + k.kind,
                            QStringLiteral("visual_v018/pieces/%1%2.png").arg(colour).arg(k.kind),
                            k.w, k.h});
    for (const AtlasCase& a : atlas_cases()) rows.push_back({"Atlas" + a.name, a.path, 960, 464});
    for (const char* file : {"peao_branco", "torre_preta", "cavalo_branco", "rei_preto"}) {
        std::string name = std::string("Original") + file;
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        rows.push_back({name, QStringLiteral("ranked/pecas/%1.png").arg(file), 96, 96});
    }
    rows.push_back({"FundadorColourSet", "cosmetics/cores_pecas/fundador/dama_branca.png", 96, 96});
    rows.push_back({"ClubColourSet", "cosmetics/cores_pecas/club/cavalo_preto.png", 96, 96});
    return rows;
}

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.path.toStdString();
}

class AssetSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AssetSizeTest, ExistsWithExactSize)
{
    const SizeCase& c = GetParam();
    const QImage img(asset(c.path));
    ASSERT_FALSE(img.isNull()) << c.path.toStdString();
    EXPECT_EQ(img.width(), c.width) << c.path.toStdString();
    EXPECT_EQ(img.height(), c.height) << c.path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Generated, AssetSizeTest, ::testing::ValuesIn(size_cases()),
                         [](const auto& info) { return info.param.name; });

// The board draws each choice area's piece over the panel: the four wells must be painted,
// opaque and dark, framed by bright gold just outside them.
TEST(PromotionPanelTest, ChoiceAreasArePaintedWellsInGoldFrames)
{
    const QImage img = load("visual_v018/promocao.png");
    ASSERT_FALSE(img.isNull());
    const QRect areas[4] = {
        QRect(QPoint(267, 438), QPoint(567, 710)), QRect(QPoint(614, 438), QPoint(900, 710)),
        QRect(QPoint(950, 438), QPoint(1234, 710)), QRect(QPoint(1284, 438), QPoint(1578, 710))};
    for (const QRect& a : areas) {
        SCOPED_TRACE(a.left());
        for (const QPoint q :
             {a.center(), a.topLeft() + QPoint(14, 40), a.bottomRight() - QPoint(14, 14)})
            EXPECT_EQ(qAlpha(img.pixel(q)), 255);
        const double inside = luminance(img.pixel(a.center()));
        const double frame_left = luminance(img.pixel(a.left() - 7, a.center().y()));
        const double frame_right = luminance(img.pixel(a.right() + 7, a.center().y()));
        EXPECT_LT(inside, 120.0);
        EXPECT_GT(frame_left - inside, 60.0);
        EXPECT_GT(frame_right - inside, 60.0);
    }
    // Outside the plaque the panel is see-through, so the dimmed board shows around it.
    EXPECT_EQ(qAlpha(img.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(img.pixel(1839, 851)), 0);
}

// Light squares where column + row is even, dark ones between, each exactly where the game
// expects it (the board draws pieces and marks over these pictures, and the board-colour
// recolouring keys on the two tones): every square is clearly lighter or darker than each of
// its neighbours.
struct SquaresCase {
    std::string name;
    QString path;
    double origin;  // px from the picture's corner to the squares' corner
    double square;  // px per square
};

void PrintTo(const SquaresCase& c, std::ostream* os)
{
    *os << c.path.toStdString();
}

class BoardSquaresTest : public ::testing::TestWithParam<SquaresCase> {};

TEST_P(BoardSquaresTest, SquaresAlternateLightAndDarkInPlace)
{
    const SquaresCase& c = GetParam();
    const QImage img = load(c.path);
    ASSERT_FALSE(img.isNull());
    double mean[8][8];
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            // Sample the inner 70 % of the square, so a square off by a few pixels shows.
            double sum = 0;
            int n = 0;
            for (double y = 0.15; y < 0.85; y += 0.05)
                for (double x = 0.15; x < 0.85; x += 0.05, ++n)
                    sum += luminance(img.pixel(static_cast<int>(c.origin + (i + x) * c.square),
                                               static_cast<int>(c.origin + (j + y) * c.square)));
            mean[j][i] = sum / n;
        }
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const double sign = (i + j) % 2 == 0 ? 1.0 : -1.0;
            if (i + 1 < 8) {
                EXPECT_GT(sign * (mean[j][i] - mean[j][i + 1]), 35.0) << i << "," << j;
            }
            if (j + 1 < 8) {
                EXPECT_GT(sign * (mean[j][i] - mean[j + 1][i]), 35.0) << i << "," << j;
            }
        }
    // The frame (when there is one) is darker than any light square.
    if (c.origin > 0) {
        const QRgb frame = img.pixel(static_cast<int>(c.origin / 2), img.height() / 2);
        EXPECT_LT(luminance(frame), mean[0][0] - 35.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardSquaresTest,
    ::testing::Values(SquaresCase{"CasasMadeira", "visual_v018/casas_madeira.png", 0, 80},
                      SquaresCase{"DeskBoard",
                                  "presentation_v019/environment/tabuleiro_madeira.png", 64, 150},
                      SquaresCase{"AnalysisBoard", "analysis/art/tabuleiro_madeira.png",
                                  1024.0 * 0.55328 / 9.10656, 1024.0 / 9.10656}),
    [](const auto& info) { return info.param.name; });

// The game cuts each atlas cell to its pixels above alpha 0.25 and draws the cut at the
// kind's fixed box, so a cut of another shape would squeeze the piece. The iron atlas's
// black pawn..queen cells are cut 24 px lower.
class PieceAtlasCropTest : public ::testing::TestWithParam<AtlasCase> {};

TEST_P(PieceAtlasCropTest, CellsCropToTheBoardBoxShape)
{
    const QImage img = load(GetParam().path);
    ASSERT_FALSE(img.isNull());
    const bool iron = GetParam().name == "Iron";
    const int cw = img.width() / 6, ch = img.height() / 2;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 6; ++col) {
            const int shift = iron && row == 1 && col < 5 ? 24 : 0;
            const QRect v = visible(img, QRect(col * cw, row * ch + shift, cw, ch - shift));
            ASSERT_TRUE(v.isValid()) << col << "," << row;
            EXPECT_NEAR(static_cast<double>(v.width()) / v.height(), BOX_ASPECT[col], 0.03)
                << col << "," << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, PieceAtlasCropTest, ::testing::ValuesIn(atlas_cases()),
                         [](const auto& info) { return info.param.name; });

// The board draws a classic piece picture whole into the kind's box: the piece must fill
// its picture, or it would stand smaller and float above its square.
class ClassicPieceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ClassicPieceTest, PieceFillsItsPicture)
{
    const QImage img =
        load(QStringLiteral("visual_v018/pieces/%1.png").arg(QString::fromStdString(GetParam())));
    ASSERT_FALSE(img.isNull());
    const QRect v = visible(img, img.rect());
    ASSERT_TRUE(v.isValid());
    EXPECT_GE(v.width(), img.width() - 3);
    EXPECT_GE(v.height(), img.height() - 3);
    // The foot stands on the picture's bottom edge.
    EXPECT_GE(v.bottom(), img.height() - 2);
}

INSTANTIATE_TEST_SUITE_P(Codes, ClassicPieceTest,
                         ::testing::Values("wP", "wR", "wN", "wB", "wQ", "wK", "bP", "bR", "bN",
                                           "bB", "bQ", "bK"),
                         [](const auto& info) { return info.param; });

// The iron atlas's black pawn..queen cells are read from 24 px below the cell's top.
TEST(PieceAtlasTest, IronBlackCellsLeaveTheirTopBandEmpty)
{
    const QImage img = load("cosmetics/assets/iron_pieces.png");
    ASSERT_FALSE(img.isNull());
    const int cw = img.width() / 6, ch = img.height() / 2;
    for (int col = 0; col < 5; ++col) {
        EXPECT_FALSE(visible(img, QRect(col * cw, ch, cw, 24)).isValid()) << col;
        EXPECT_TRUE(visible(img, QRect(col * cw, ch + 24, cw, ch - 24)).isValid()) << col;
    }
}

// Every badge fills its own region and nothing is painted between regions, so a cut never
// takes a piece of a neighbour.
TEST(BadgeAtlasTest, BadgesStayInsideTheirRegions)
{
    const QImage img = load("cosmetics/assets/badges.png");
    ASSERT_FALSE(img.isNull());
    const QRect regions[11] = {{68, 6, 253, 318},    {450, 6, 254, 317},    {834, 6, 252, 318},
                               {1218, 5, 256, 319},  {38, 333, 312, 323},   {428, 334, 297, 322},
                               {810, 334, 302, 322}, {1198, 333, 295, 325}, {47, 662, 293, 341},
                               {425, 661, 302, 351}, {776, 662, 369, 350}};
    for (const QRect& r : regions) {
        const QRect v = visible(img, r);
        ASSERT_TRUE(v.isValid());
        // The badge spans most of its region both ways.
        EXPECT_GT(v.width(), r.width() * 0.8);
        EXPECT_GT(v.height(), r.height() * 0.85);
    }
    int stray = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const QPoint q(x, y);
            const bool inside = std::any_of(std::begin(regions), std::end(regions),
                                            [&](const QRect& r) { return r.contains(q); });
            if (!inside && qAlpha(img.pixel(q)) > 0) ++stray;
        }
    EXPECT_EQ(stray, 0);
}

// The scenery's glints: whole-number pairs on a 4 px grid in the stream's bounds.
TEST(WaterSpotsTest, PairsOnTheGridInsideTheStreamBounds)
{
    QFile f(asset("presentation_v019/water_spots.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> parts = f.readAll().trimmed().split(',');
    ASSERT_EQ(parts.size(), 2 * 2165);
    int min_x = 10000, max_x = -1, min_y = 10000, max_y = -1;
    for (int i = 0; i < parts.size(); i += 2) {
        bool ok_x = false, ok_y = false;
        const int x = parts[i].toInt(&ok_x);
        const int y = parts[i + 1].toInt(&ok_y);
        ASSERT_TRUE(ok_x && ok_y);
        EXPECT_EQ(x % 4, 0);
        EXPECT_EQ(y % 4, 0);
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    EXPECT_EQ(min_x, 0);
    EXPECT_EQ(max_x, 548);
    EXPECT_EQ(min_y, 432);
    EXPECT_EQ(max_y, 924);
}

// Torches burn where the scenery puts its glow: bright warm flame at each torch point.
TEST(ForestArtTest, TorchFlamesBurnAtTheirPoints)
{
    const QImage img = load("presentation_v019/forest_wide.png");
    ASSERT_FALSE(img.isNull());
    const double torches[4][2] = {{0.288, 0.042}, {0.276, 0.551}, {0.693, 0.426}, {0.697, 0.835}};
    for (const auto& t : torches) {
        const QRgb c = img.pixel(static_cast<int>(t[0] * 1672), static_cast<int>(t[1] * 941));
        EXPECT_GT(qRed(c), 220) << t[0];
        EXPECT_GT(qRed(c), qBlue(c) + 20) << t[0];
    }
}

// Every picture the theme catalog names is painted at its path: the home and arena art at the
// forest's size, the piece atlases as 6 x 2 cells.
struct CatalogArtCase {
    std::string name;
    QString path;
    QSize size;
};

void PrintTo(const CatalogArtCase& c, std::ostream* os)
{
    *os << c.path.toStdString();
}

std::vector<CatalogArtCase> catalog_art_cases()
{
    std::vector<CatalogArtCase> rows;
    std::set<QString> seen;
    const auto add = [&](const std::string& what, QStringView id, QStringView path, QSize size) {
        if (!seen.insert(path.toString()).second) return;
        std::string name = id.toString().toStdString() + what;
        std::erase(name, '_');
        name[0] = char(std::toupper(name[0]));
        rows.push_back({name, path.toString(), size});
    };
    for (const cosmetics::ThemeCatalog::Record& r : cosmetics::ThemeCatalog::THEME_DATA) {
        add("Home", r.id, r.home_path, QSize(1672, 941));
        add("Arena", r.id, r.arena_path, QSize(1672, 941));
        add("Pieces", r.id, r.pieces_path, QSize(960, 464));
    }
    add("Badges", u"league", cosmetics::ThemeCatalog::BADGE_ATLAS, QSize(1536, 1024));
    return rows;
}

class CatalogArtTest : public ::testing::TestWithParam<CatalogArtCase> {};

TEST_P(CatalogArtTest, IsPaintedAtItsPathAndSize)
{
    const QImage img(asset(GetParam().path));
    ASSERT_FALSE(img.isNull()) << GetParam().path.toStdString() << " was not painted";
    EXPECT_EQ(img.size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Themes, CatalogArtTest, ::testing::ValuesIn(catalog_art_cases()),
                         [](const auto& info) { return info.param.name; });

// Each theme's atlas cut by the game's own cutter: twelve sprites, each inside its cell, and
// every white piece clearly lighter than its black counterpart, so the sides read at a glance.
double mean_luminance(const QImage& sprite)
{
    const QImage img = sprite.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 200) {
                sum += luminance(img.pixel(x, y));
                ++n;
            }
    return n ? sum / n : 0.0;
}

class GameCutAtlasTest : public ::testing::TestWithParam<AtlasCase> {};

TEST_P(GameCutAtlasTest, GivesTwelveSpritesWithLightAndDarkSides)
{
    auto atlas = std::make_shared<const QImage>(load(GetParam().path));
    ASSERT_FALSE(atlas->isNull());
    const bool iron = GetParam().name == "Iron";
    const QHash<QString, QRect> regions = cosmetics::ThemeCatalog::piece_regions(*atlas, iron);
    const QHash<QString, QImage> sprites = cosmetics::ThemeCatalog::cut_pieces(atlas, iron);
    ASSERT_EQ(sprites.size(), 12);
    const int cw = atlas->width() / 6, ch = atlas->height() / 2;
    for (int col = 0; col < 6; ++col) {
        const QString kind = cosmetics::ThemeCatalog::PIECE_ORDER[size_t(col)].toString();
        for (int row = 0; row < 2; ++row) {
            const QString code = QLatin1String(row == 0 ? "w" : "b") + kind;
            ASSERT_TRUE(regions.contains(code)) << code.toStdString();
            const QRect cell(col * cw, row * ch, cw, ch);
            EXPECT_TRUE(cell.contains(regions[code])) << code.toStdString();
            // A region the size of the whole cell means the cell had no piece in it.
            EXPECT_LT(regions[code].width(), cw) << code.toStdString();
            EXPECT_EQ(sprites[code].size(), regions[code].size()) << code.toStdString();
        }
        EXPECT_GT(mean_luminance(sprites[QLatin1String("w") + kind]),
                  mean_luminance(sprites[QLatin1String("b") + kind]) + 40.0)
            << kind.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, GameCutAtlasTest, ::testing::ValuesIn(atlas_cases()),
                         [](const auto& info) { return info.param.name; });

// The badges as the game cuts them: a box of 384 x 356 with the badge standing solid in the
// middle and its box's corners clear.
class GameCutBadgeTest : public ::testing::TestWithParam<int> {};

TEST_P(GameCutBadgeTest, IsCentredAndSolid)
{
    const QImage atlas = load(cosmetics::ThemeCatalog::BADGE_ATLAS.toString());
    ASSERT_FALSE(atlas.isNull());
    const QImage badge = cosmetics::ThemeCatalog::cut_badge(atlas, GetParam())
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(badge.size(), cosmetics::ThemeCatalog::BADGE_BOX);
    EXPECT_EQ(qAlpha(badge.pixel(192, 178)), 255);
    for (const QPoint c : {QPoint(0, 0), QPoint(383, 0), QPoint(0, 355), QPoint(383, 355)})
        EXPECT_EQ(qAlpha(badge.pixel(c)), 0);
    const QRect v = visible(badge, badge.rect());
    ASSERT_TRUE(v.isValid());
    EXPECT_NEAR(v.center().x(), 191.5, 20.0);
    EXPECT_NEAR(v.center().y(), 177.5, 20.0);
}

INSTANTIATE_TEST_SUITE_P(Leagues, GameCutBadgeTest, ::testing::Range(0, league::Catalog::COUNT),
                         [](const auto& info) {
                             std::string name =
                                 league::Catalog::IDS[size_t(info.param)].toString().toStdString();
                             std::erase(name, '_');
                             return name;
                         });

// The scenery sparkles its glints on the stream: the spots lie on painted water, not on the
// stones, reeds or leaves along its banks. Water is bluer than red, except where a torch
// lights the ripples.
TEST(WaterSpotsTest, SpotsLieOnPaintedWater)
{
    const QImage img = load("presentation_v019/forest_wide.png");
    ASSERT_FALSE(img.isNull());
    QFile f(asset("presentation_v019/water_spots.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> parts = f.readAll().trimmed().split(',');
    int warm = 0;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QPoint q(parts[i].toInt(), parts[i + 1].toInt());
        const QRgb c = img.pixel(q);
        EXPECT_FALSE(qGreen(c) > qRed(c) && qGreen(c) > qBlue(c))
            << "leaves at " << q.x() << "," << q.y();
        if (qBlue(c) <= qRed(c)) ++warm;
    }
    EXPECT_LT(warm, parts.size() / 2 / 100) << "too many glints off the water";
}

}  // namespace
