/*
 * Checks the cosmetic board and piece tables from id to painted pixel: which rows a hub's answers
 * open, how the wood art is tinted into a row's two colours, which images a piece set hands out,
 * and where a piece or the preview board is placed. Lock checks run through a fake hub filled from
 * a parameter table; tint checks compare pixel statistics and sampled tones within tolerances.
 * Materials and coloured piece sets are cached for the whole process, so the checks on sharing
 * have to hold whichever tests ran earlier.
 */
#include "cosmetics/board_colors.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "cosmetics/board_colors_preview.h"

namespace {

using cosmetics::BoardColors;
using cosmetics::BoardMaterial;
using cosmetics::BoardColorsPreview;

// What the hub would answer.
struct FakeHub : cosmetics::UnlockSource {
    bool founder = false;
    bool club = false;
    int reached = 0;  // highest league index
    bool is_founder() const override { return founder; }
    bool club_active() const override { return club; }
    // The id's position in the ladder is compared with reached, so reaching a league also opens
    // those below it: with reached = 1, madeira (0) and ferro (1) are open and bronze (2) is not.
    // The list must therefore stay in order from lowest to highest.
    bool league_unlocked(const QString& id) const override
    {
        static const QStringList ids = {"madeira", "ferro", "bronze", "prata", "ouro", "platina",
                                        "esmeralda", "diamante", "mestre", "grande_mestre",
                                        "challenger"};
        const int i = int(ids.indexOf(id));
        // indexOf gives -1 for an unknown id; without the first condition, -1 <= 0 would count it
        // as unlocked.
        return i >= 0 && i <= reached;
    }
};

// The board flag selects the table the id is looked up in, since ids such as fundador and club
// exist in both. The name becomes part of the test's name, so it must be unique among the rows.
struct LockCase {
    const char* name;
    bool board;
    QString id;
    bool founder, club;
    int reached;
    QString reason;  // expected lock text, empty when open
};

class LockTable : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockTable, ReasonAndUnlock)
{
    const LockCase& c = GetParam();
    FakeHub hub;
    hub.founder = c.founder;
    hub.club = c.club;
    hub.reached = c.reached;
    const auto& row = c.board ? BoardColors::board(c.id) : BoardColors::piece_set(c.id);
    EXPECT_EQ(BoardColors::lock_reason(row.unlock, &hub), c.reason);
    // The lock text comes from the row's unlock key and the open flag from the id, through
    // separate calls; the two must agree, with an empty text exactly when the item is open.
    const bool open = c.board ? BoardColors::board_unlocked(c.id, &hub)
                              : BoardColors::pieces_unlocked(c.id, &hub);
    EXPECT_EQ(open, c.reason.isEmpty());
}

// Several rows sit on a boundary or carry the wrong kind of unlock. grande_mestre has index 9, so
// reached = 8 leaves it one league short; the founder board stays locked with the club active and
// reached = 10, and the club board stays locked for a founder.
INSTANTIATE_TEST_SUITE_P(
    Rows, LockTable,
    ::testing::Values(
        LockCase{"FreeBoard", true, "verde", false, false, 0, ""},
        LockCase{"UnknownBoardIsMadeira", true, "nada", false, false, 0, ""},
        LockCase{"FerroLocked", true, "ferro", false, false, 0, "Conquiste a Liga Ferro no Ranked"},
        LockCase{"FerroReached", true, "ferro", false, false, 1, ""},
        LockCase{"GrandMasterName", true, "grande_mestre", false, false, 8,
                 "Conquiste a Liga Grande Mestre no Ranked"},
        LockCase{"FounderBoard", true, "fundador", false, true, 10, "Exclusivo do Pacote Fundador"},
        LockCase{"FounderBoardOpen", true, "fundador", true, false, 0, ""},
        LockCase{"ClubBoard", true, "club", true, false, 10, "Exclusivo do Club VELDOR"},
        LockCase{"FounderPieces", false, "fundador", false, false, 0,
                 "Exclusivo do Pacote Fundador"},
        LockCase{"ClubPiecesOpen", false, "club", false, true, 0, ""},
        LockCase{"ClassicPieces", false, "classicas", false, false, 0, ""},
        LockCase{"UnknownPiecesAreOriginal", false, "xyz", false, false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardColors, MissingHubAlwaysLocksAndTablesHoldTheirRows)
{
    // With no hub to ask, club and league keys count as locked, and the reason is still worded in
    // full, league name included.
    EXPECT_EQ(BoardColors::lock_reason(u"club", nullptr), "Exclusivo do Club VELDOR");
    EXPECT_EQ(BoardColors::lock_reason(u"ouro", nullptr), "Conquiste a Liga Ouro no Ranked");
    EXPECT_EQ(BoardColors::lock_reason(u"", nullptr), "");
    EXPECT_EQ(BoardColors::BOARDS.size(), 17u);
    EXPECT_EQ(BoardColors::PIECES.size(), 4u);
    EXPECT_EQ(BoardColors::board(u"nada").id, u"madeira");
    EXPECT_EQ(BoardColors::piece_set(u"nada").id, u"original");
    // madeira has no tint material, and an unknown id falls back to the madeira row, so both give
    // null. A caller has to expect null even for a valid id.
    EXPECT_EQ(BoardColors::board_material(u"madeira"), nullptr);
    EXPECT_EQ(BoardColors::board_material(u"nada"), nullptr);
}

// Mean and variance of the luminance of one 80-pixel square (inset from its edges).
struct Stats {
    double mean = 0, variance = 0;
};
// Coordinates are in a 640-unit board and k scales them to the image: at 1280 pixels wide, square
// (1, 0) covers x from 176 up to 304. One scale serves both axes, so the image must be square. A
// null image would leave n at 0 and divide by it, which is why the caller asserts on the art
// first.
Stats square_stats(const QImage& image, int i, int j)
{
    double sum = 0, sq = 0;
    int n = 0;
    const double k = image.width() / 640.0;
    for (int y = int((j * 80 + 8) * k); y < int((j * 80 + 72) * k); ++y) {
        for (int x = int((i * 80 + 8) * k); x < int((i * 80 + 72) * k); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double l = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
            sum += l;
            sq += l * l;
            ++n;
        }
    }
    Stats s;
    s.mean = sum / n;
    // Mean of the squares minus the square of the mean, so a single pass is enough.
    s.variance = sq / n - s.mean * s.mean;
    return s;
}

TEST(BoardMaterial, KeepsTheGrainInTheChosenHueAndLightStaysLighter)
{
    const QImage& art = BoardColors::casas();
    ASSERT_FALSE(art.isNull());
    for (const auto& row : BoardColors::BOARDS) {
        // Rows without a light colour have no material to tint. The rows that remain must also
        // have a dark colour, because both are dereferenced below.
        if (!row.light) continue;
        SCOPED_TRACE(row.id.toString().toStdString());
        const auto material = BoardColors::board_material(row.id);
        ASSERT_NE(material, nullptr);
        const QImage& tinted = material->tinted();
        ASSERT_EQ(tinted.size(), art.size());
        const Stats light = square_stats(tinted, 0, 0);
        const Stats dark = square_stats(tinted, 1, 0);
        // Grain: the tinted square still varies, at least a fifth as much as the wood does.
        EXPECT_GT(light.variance, 0.2 * square_stats(art, 0, 0).variance);
        EXPECT_GT(dark.variance, 0.2 * square_stats(art, 1, 0).variance);
        // The bound relative to the wood shrinks with the wood's own variance; this absolute floor
        // still rejects a flat fill if the art itself were nearly flat.
        EXPECT_GT(light.variance, 1.0);
        EXPECT_GT(dark.variance, 1.0);
        EXPECT_GT(light.mean, dark.mean + 20);
        // The hue is the row's: the middle of each square lies near its colour.
        for (const auto& [x, want] : {std::pair{40, QColor::fromRgb(*row.light)},
                                      std::pair{120, QColor::fromRgb(*row.dark)}}) {
            const QColor got = tinted.pixelColor(x, 40);
            // The tolerance is wide because a single pixel carries the grain on top of the row's
            // colour.
            EXPECT_NEAR(got.red(), want.red(), 48);
            EXPECT_NEAR(got.green(), want.green(), 48);
            EXPECT_NEAR(got.blue(), want.blue(), 48);
        }
    }
}

TEST(BoardMaterial, MadeOnceAndSharedForTheRun)
{
    const int before = BoardColors::materials_made();
    const auto a = BoardColors::board_material(u"azul");
    const auto b = BoardColors::board_material(u"azul");
    EXPECT_EQ(a.get(), b.get());
    // At most one more, not exactly one: an earlier test in the same process may already have made
    // azul, and then the count does not move.
    EXPECT_LE(BoardColors::materials_made(), before + 1);
    const auto fresh = BoardColors::board_material(u"prata");
    ASSERT_NE(fresh, nullptr);
    // fresh is still held here, so an equal address means the same object and not a new one placed
    // where a freed one had been.
    EXPECT_EQ(BoardColors::board_material(u"prata").get(), fresh.get());
}

TEST(BoardMaterial, TransferFollowsTheToneAroundTheColour)
{
    const QColor light(200, 100, 50), dark(40, 80, 160);
    // A pixel at the light squares' middle tone takes the colour itself.
    const int mid = int(std::lround(BoardColors::STATS_LIGHT[1] * 255));
    const QRgb at_mid = BoardMaterial::transfer(qRgb(mid, mid, mid), true, light, dark);
    EXPECT_NEAR(qRed(at_mid), 200, 3);
    EXPECT_NEAR(qGreen(at_mid), 100, 3);
    // Brighter wood gives a brighter pixel, darker wood a darker one, same kind of square.
    const QRgb bright = BoardMaterial::transfer(qRgb(230, 230, 230), true, light, dark);
    const QRgb dim = BoardMaterial::transfer(qRgb(120, 120, 120), true, light, dark);
    EXPECT_GT(qGray(bright), qGray(at_mid));
    EXPECT_LT(qGray(dim), qGray(at_mid));
    // A dark square takes the dark colour's hue.
    const QRgb on_dark = BoardMaterial::transfer(qRgb(90, 90, 90), false, light, dark);
    // The two colours order their channels differently, red highest in the light one and blue
    // highest in the dark one, so this comparison shows which of them was applied.
    EXPECT_GT(qBlue(on_dark), qRed(on_dark));
    // The whole-art tint gives each pixel what the transfer gives it (its square's kind
    // from its place: 2-pixel cells here).
    QImage art(16, 16, QImage::Format_ARGB32);
    // Red grows with x, green with y and blue with their product, so tones differ across the
    // cells. The largest product is 15 * 15 = 225, below the modulus.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) art.setPixel(x, y, qRgb(x * 15, y * 15, (x * y) % 256));
    const QImage tinted = BoardMaterial::tint(art, light, dark).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Eight cells across 16 pixels make each 2 wide, and an even sum of cell indices means
            // a light square. Pixel (5, 2) is in cell (2, 1), whose sum is 3, so it is dark.
            const QRgb want = BoardMaterial::transfer(art.pixel(x, y), ((x / 2) + (y / 2)) % 2 == 0,
                                                      light, dark);
            const QRgb got = tinted.pixel(x, y);
            EXPECT_NEAR(qRed(got), qRed(want), 2) << x << "," << y;
            EXPECT_NEAR(qBlue(got), qBlue(want), 2) << x << "," << y;
        }
    }
    // Alpha passes through.
    EXPECT_EQ(qAlpha(BoardMaterial::transfer(qRgba(90, 90, 90, 77), false, light, dark)), 77);
}

BoardColors::PieceMap base_map()
{
    BoardColors::PieceMap base;
    for (const auto& f : BoardColors::PIECE_FILES) {
        // A new image per code gives each piece its own cacheKey, so a matching key later also
        // proves that the piece came from the right entry.
        QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::red);
        base.insert(f.code.toString(), {img, f.region});
    }
    return base;
}

TEST(ColouredPieces, SetsWithoutColoursKeepTheBaseAndColouredSetsUseTheirImages)
{
    const BoardColors::PieceMap base = base_map();
    for (const char* id : {"original", "classicas", "nada"}) {
        const auto map = BoardColors::pieces(QString::fromLatin1(id), base);
        ASSERT_EQ(map.size(), 12);
        // Copies of a QImage keep the cacheKey until one is modified, so equal keys mean the base
        // image was passed on and not redrawn.
        EXPECT_EQ(map.value("wQ").texture.cacheKey(), base.value("wQ").texture.cacheKey()) << id;
    }
    const auto founder = BoardColors::pieces(u"fundador", base);
    ASSERT_EQ(founder.size(), 12);
    for (const auto& f : BoardColors::PIECE_FILES) {
        const QString code = f.code.toString();
        EXPECT_EQ(founder.value(code).region, f.region) << code.toStdString();
        // The packaged founder pictures are not the red stand-ins.
        EXPECT_NE(founder.value(code).texture.cacheKey(), base.value(code).texture.cacheKey());
    }
    // Cached by set id for the run.
    EXPECT_EQ(BoardColors::pieces(u"fundador", base).value("bK").texture.cacheKey(),
              founder.value("bK").texture.cacheKey());
    EXPECT_EQ(BoardColors::original_pieces().size(), 12);
}

TEST(DrawPiece, ClassicAndRegionMeasures)
{
    BoardColors::PieceMap map;
    QImage img(40, 50, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    // An entry with a null region gets the classic measures. They do not follow the picture's
    // shape: this one is 40 x 50, yet the pawn is expected at 39 x 46.
    map.insert("wP", {img, QRect()});
    map.insert("bQ", {QImage(96, 96, QImage::Format_ARGB32_Premultiplied), QRect(13, 7, 62, 75)});
    // A classic pawn in a 75-pixel cell: 39 x 46, its foot 27 below the centre.
    const QRectF pawn = BoardColors::piece_rect(map, "wP", QRectF(0, 0, 75, 75));
    EXPECT_NEAR(pawn.width(), 39, 1e-9);
    EXPECT_NEAR(pawn.height(), 46, 1e-9);
    EXPECT_NEAR(pawn.bottom(), 37.5 + 27, 1e-9);
    EXPECT_NEAR(pawn.center().x(), 37.5, 1e-9);
    // A queen with a 62 x 75 region in a 150-pixel cell: about 104 x 126, foot 56 below.
    const QRectF queen = BoardColors::piece_rect(map, "bQ", QRectF(0, 0, 150, 150));
    // The height is fixed by the cell and the width follows the region: 126 / 75 = 1.68, and 62 *
    // 1.68 = 104.16.
    EXPECT_NEAR(queen.width(), 104.16, 0.01);
    EXPECT_NEAR(queen.height(), 126.0, 0.01);
    EXPECT_NEAR(queen.bottom(), 75 + 56, 1e-9);
    EXPECT_TRUE(BoardColors::piece_rect(map, "wK", QRectF(0, 0, 75, 75)).isEmpty());
}

TEST(Preview, BoardRectLeavesTheStripAndPaintsTheChosenColours)
{
    const QRectF r = BoardColorsPreview::board_rect(QSizeF(100, 100));
    // The strip above the board is 4% of the board's side, so side * 1.04 fills the height: 96.15
    // + 3.85 = 100.
    EXPECT_NEAR(r.width(), 100 / 1.04, 1e-6);
    EXPECT_NEAR(r.top(), 100 / 1.04 * 0.04, 1e-6);
    EXPECT_NEAR(r.bottom(), 100.0, 1e-6);

    BoardColorsPreview preview(QStringLiteral("azul"), QStringLiteral("fundador"));
    // 320 * 1.04 = 332.8, so a height of 333 just holds a board of the full width, with cells of
    // about 40 pixels.
    preview.resize(320, 333);
    QImage image(preview.size(), QImage::Format_ARGB32_Premultiplied);
    // Black makes an unpainted square fail the check on red below.
    image.fill(Qt::black);
    preview.render(&image);
    const QRectF board = BoardColorsPreview::board_rect(QSizeF(preview.size()));
    const double cell = board.width() / 8;
    // An empty light square (a4's row 4, column 0) is the blue-grey of "azul".
    const QColor a4 = image.pixelColor(QPointF(board.left() + cell * 0.5, board.top() + cell * 4.5).toPoint());
    EXPECT_NEAR(a4.red(), 0xde, 40);
    EXPECT_GT(a4.blue(), a4.red() - 10);
    const QColor b4 = image.pixelColor(QPointF(board.left() + cell * 1.5, board.top() + cell * 4.5).toPoint());
    EXPECT_LT(b4.lightness(), a4.lightness());
    // The arguments are column, then row, with row 0 at the top, on Black's side.
    EXPECT_EQ(BoardColorsPreview::start_piece(3, 0), "bQ");
    EXPECT_EQ(BoardColorsPreview::start_piece(4, 7), "wK");
    EXPECT_EQ(BoardColorsPreview::start_piece(4, 4), "");
}

}  // namespace
