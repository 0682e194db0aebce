/*
 * Checks how a finished match becomes a results sheet: who is shown and in what words, where sheet
 * pixels land in the window, how the side margins are filled, how texts are sized, and which
 * picture copies are made ahead of time. SheetMap links the layout tests: without blocks it scales
 * the 1672x941 desktop sheet to the design height, with blocks it maps a point through the block
 * that holds it, and the side fill and text tests both start from the desktop mapping. The
 * expected scales are worked out again here from 1080/941, while slot positions are taken from
 * SheetSlots. The pre-warm tests feed in blank images of chosen sizes, so they judge the job list
 * and not any pixels.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSet>

#include "platform/fonts.h"
#include "xeque/xeque_sheet.h"
#include "xeque/xeque_warmup.h"

namespace xeque {
namespace {

// One finished match and the sheet it must give. Seats run from 0 to 3 with the player at 0,
// finish lists the mated seats in the order they fell, and -1 stands for no seat in winner, hero
// and last_mated.
struct OutcomeCase {
    const char* name;
    int winner;
    std::vector<int> finish;
    bool win;
    int hero;
    int placing;
    std::vector<int> rows;
    int last_mated;
};

TEST(SheetOutcome, HeroPlacingAndRowsFollowTheFinish)
{
    // The rows are the hero followed by finish read backwards. The placing is 4 less the number of
    // seats mated before the player: with finish {3, 0, 1} one seat fell earlier, so 4 - 1 = 3. A
    // player who is neither mated nor the hero counts all the mated seats, so two standing after
    // {3, 1} gives 2. Without a winner, a seat left alone becomes the hero. Seats off the table
    // and repeats are dropped first, so {9, -1, 3, 3} counts as {3} and the placing is 3.
    const OutcomeCase cases[] = {
        {"player wins", 0, {3, 1, 2}, true, 0, 1, {0, 2, 1, 3}, 2},
        {"player third", 2, {3, 0, 1}, false, 2, 3, {2, 1, 0, 3}, 1},
        {"player mated last", 1, {3, 2, 0}, false, 1, 2, {1, 0, 2, 3}, 0},
        {"nobody mated", 1, {}, false, 1, 4, {1}, -1},
        // Ends without a winner: the sheet of the player's place, no seat past the lists.
        {"no winner, player alone left", -1, {3, 1, 2}, true, 0, 1, {0, 2, 1, 3}, 2},
        {"no winner, two standing", -1, {3, 1}, false, -1, 2, {1, 3}, 1},
        {"no winner, player out", -1, {0, 3, 1}, false, 2, 4, {2, 1, 3, 0}, 1},
        {"no winner, nothing known", -1, {}, false, -1, 4, {}, -1},
        {"seats outside the table", 7, {9, -1, 3, 3}, false, -1, 3, {3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetOutcome o = SheetOutcome::of(c.winner, c.finish);
        EXPECT_EQ(o.win, c.win);
        // The key follows win and not hero: with two seats still standing there is no hero, yet
        // the sheet is still the one for a defeat.
        EXPECT_EQ(o.key(), c.win ? QStringLiteral("vitoria") : QStringLiteral("derrota"));
        EXPECT_EQ(o.hero, c.hero);
        EXPECT_EQ(o.placing, c.placing);
        EXPECT_EQ(o.rows, c.rows);
        EXPECT_EQ(o.last_mated, c.last_mated);
        for (int s : o.rows) EXPECT_TRUE(s >= 0 && s < 4);
    }
}

TEST(SheetOutcome, LinesOfTheRowsAndTheBanner)
{
    // The arguments are the row's position, the seat and the round. Position 0 is the survivor,
    // whose round is not shown, position 1 fell to the final mate, and later positions were
    // eliminated earlier.
    EXPECT_EQ(SheetOutcome::row_line(0, 2, 0), QStringLiteral("Último de pé"));
    EXPECT_EQ(SheetOutcome::row_line(1, 1, 7), QStringLiteral("Xeque-mate final na rodada 7"));
    // Seat 1 takes the feminine form and the other seats the masculine, unless the last argument
    // marks a person.
    EXPECT_EQ(SheetOutcome::row_line(2, 1, 4), QStringLiteral("Eliminada na rodada 4"));
    for (int seat : {0, 2, 3})
        EXPECT_EQ(SheetOutcome::row_line(3, seat, 2), QStringLiteral("Eliminado na rodada 2"));
    // A person, whatever the seat, reads without a gender.
    for (int seat : {0, 1, 2, 3})
        EXPECT_EQ(SheetOutcome::row_line(2, seat, 5, true), QStringLiteral("Fora na rodada 5"));
    EXPECT_EQ(SheetOutcome::row_line(0, 1, 0, true), QStringLiteral("Último de pé"));
    EXPECT_EQ(SheetOutcome::row_line(1, 1, 7, true), QStringLiteral("Xeque-mate final na rodada 7"));
    // Upper-casing must carry the accent along, ê to Ê. An empty name gives the plain end-of-match
    // text instead of a sentence with a hole in it.
    EXPECT_EQ(SheetOutcome::banner(QStringLiteral("Você")), QStringLiteral("XEQUE-MATE FINAL EM VOCÊ"));
    EXPECT_EQ(SheetOutcome::banner({}), QStringLiteral("FIM DE PARTIDA"));
    EXPECT_EQ(SheetOutcome::placing_line(3), QStringLiteral("VOCÊ FICOU EM 3º LUGAR"));
}

constexpr QSizeF DESIGN{1920, 1080};

TEST(SheetMap, DesktopSheetFitsTheHeightCentredAcross)
{
    // No blocks are set, so the whole sheet takes one scale, 1080/941 or about 1.1477. The sheet
    // is then about 1918.98 wide, which leaves about 0.51 on the left; this is why left is
    // computed and not taken as 0.
    const SheetMap map;
    const double sc = 1080.0 / 941.0;
    EXPECT_DOUBLE_EQ(SheetMap::scale(DESIGN), sc);
    const double left = (1920 - 1672 * sc) / 2;
    EXPECT_NEAR(map.p(DESIGN, {0, 0}).x(), left, 1e-9);
    EXPECT_NEAR(map.p(DESIGN, {1672, 941}).y(), 1080, 1e-9);
    const QRectF again = map.r(DESIGN, SheetSlots::R57_BUTTONS[0].rect);
    // The first button starts at 230 and is 422 wide in sheet pixels. Only its position takes the
    // left margin, its width is merely scaled.
    EXPECT_NEAR(again.x(), left + 230 * sc, 1e-9);
    EXPECT_NEAR(again.width(), 422 * sc, 1e-9);
}

struct PortraitCase {
    const char* name;
    QRectF visible;  // design units
    double expected_s;
};

TEST(SheetMap, PortraitBlockAtThreeWindowShapes)
{
    // The block's scale is the smaller of width/893 and height/1672. For the tall phone that is
    // 1080/893 = 1.209 against 2400/1672 = 1.435, so the width decides; for the square-ish window
    // 1200/1672 = 0.718 is below 1160/893 = 1.299, so the height does.
    const PortraitCase cases[] = {
        // Narrower than 893:1672: all but 24 art pixels a side across.
        {"tall phone", {0, 0, 1080, 2400}, 1080.0 / 893.0},
        {"exactly 893:1672", {0, 0, 893, 1672}, 1.0},
        // Relatively wider: the core fits the height, the blur shows at the sides.
        {"square-ish", {-40, 0, 1160, 1200}, 1200.0 / 1672.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetMap map;
        // Once a block is set, its own scale and target place the points, so the 1080x1920 passed
        // below does not enter into the expected values.
        map.blocks = {SheetMap::portrait_block(c.visible)};
        const SheetBlock& b = map.blocks.front();
        EXPECT_NEAR(b.s, c.expected_s, 1e-9);
        // The core is centred in the window.
        const QPointF a = map.p({1080, 1920}, {0, 0});
        const QPointF z = map.p({1080, 1920}, {941, 1672});
        EXPECT_NEAR((a.x() + z.x()) / 2, c.visible.center().x(), 1e-6);
        EXPECT_NEAR((a.y() + z.y()) / 2, c.visible.center().y(), 1e-6);
        // Points above the core (the extension) map through the same block.
        EXPECT_NEAR(map.p({1080, 1920}, {0, -260}).y(), a.y() - 260 * b.s, 1e-6);
        EXPECT_NEAR(map.sc_at({1080, 1920}, {470, 800}), b.s, 1e-12);
    }
    SheetMap narrow;
    narrow.blocks = {SheetMap::portrait_block({0, 0, 1080, 2400})};
    // 893 is 941 less 24 on either side, so art column 24 must land exactly on the window's left
    // edge: 540 - (470.5 - 24) * 1080/893 = 0.
    EXPECT_NEAR(narrow.p({1080, 1920}, {24, 0}).x(), 0, 1e-6);
}

TEST(SheetMap, BlocksAreFoundExactlyThenWithTwoPixelsOfSlack)
{
    SheetMap map;
    // Each block gives its source rectangle on the sheet, its target rectangle, its scale and the
    // name of its piece. The gap from 100 to 200 between the two sources leaves room for points
    // that belong to neither.
    map.blocks = {{QRectF(0, 0, 100, 100), QRectF(500, 500, 50, 50), 0.5, QStringLiteral("a")},
                  {QRectF(200, 0, 100, 100), QRectF(0, 0, 200, 200), 2, QStringLiteral("b")}};
    EXPECT_EQ(map.block({50, 50})->piece, QStringLiteral("a"));
    // 101.5 lies 1.5 pixels past the first block and still counts as its own, as 199 does for the
    // second. 150 is 50 pixels from both and finds nothing.
    EXPECT_EQ(map.block({101.5, 50})->piece, QStringLiteral("a"));
    EXPECT_EQ(map.block({199, 50})->piece, QStringLiteral("b"));
    EXPECT_EQ(map.block({150, 50}), nullptr);
    // The offset into the source is scaled and then added to the target's corner: (210 - 200) * 2
    // = 20 across and 10 * 2 = 20 down.
    EXPECT_EQ(map.p(DESIGN, {210, 10}), QPointF(20, 20));
    // A point outside all blocks falls back to the scale of the desktop sheet.
    EXPECT_DOUBLE_EQ(map.sc_at(DESIGN, {150, 50}), SheetMap::scale(DESIGN));
}

struct SideCase {
    const char* name;
    QRectF visible;
    int pieces;
};

TEST(SideFill, MirroredEdgesThenAStretchedColumnAtThreeShapes)
{
    const SheetMap map;
    const QRectF sheet = map.r(DESIGN, QRectF(0, 0, 1672, 941));
    const double sc = sheet.width() / 1672;
    // The number of pieces depends on the margin measured in sheet pixels. At 2:1 a side has about
    // 120.5 / 1.1477 = 105, under the 200 a mirrored strip may take, so one piece a side is
    // enough. At 21:9 it is about 262, so a stretched column covers what the strip leaves.
    const SideCase cases[] = {
        // The sheet is a hair narrower than 16:9: two slivers.
        {"16:9", QRectF(0, 0, 1920, 1080), 2},
        {"2:1", QRectF(-120, 0, 2160, 1080), 2},
        {"21:9", QRectF(-300, 0, 2520, 1080), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fill = SideFill::of(sheet, c.visible);
        ASSERT_EQ(int(fill.size()), c.pieces);
        double covered = 0;
        for (const SideFill& f : fill) {
            covered += f.dst.width();
            EXPECT_NEAR(f.dst.height(), sheet.height(), 1e-9);
            if (f.mirrored) {
                EXPECT_LE(f.src.width(), 200 + 1e-9);
                // A mirrored strip keeps the sheet's own scale, so the picture runs on across the
                // seam at the same size; only the 3-pixel column is stretched.
                EXPECT_NEAR(f.dst.width(), f.src.width() * sc, 1e-9);
                EXPECT_DOUBLE_EQ(f.r, 0.93);
            } else {
                EXPECT_DOUBLE_EQ(f.src.width(), 3);
                EXPECT_NEAR(f.r, 0.93 * 0.7, 1e-12);
            }
        }
        // The pieces' widths must add up to the whole margin on both sides.
        EXPECT_NEAR(covered, c.visible.width() - sheet.width(), 1e-6);
    }
    const auto wide = SideFill::of(sheet, QRectF(-300, 0, 2520, 1080));
    // Left: the 3-pixel column 197..200 from the left edge; right: 197..200 from the right.
    EXPECT_DOUBLE_EQ(wide[1].src.x(), 197);
    // The pieces come in the order left strip, left column, right strip, right column, so indexes
    // 1 and 3 are the columns that reach the window's outer edges.
    EXPECT_DOUBLE_EQ(wide[3].src.right(), 1672 - 197);
    EXPECT_NEAR(wide[1].dst.left(), -300, 1e-6);
    EXPECT_NEAR(wide[3].dst.right(), 2220, 1e-6);
}

TEST(CoverSource, CutsTheCentreToTheWantedProportions)
{
    // The largest cut of the wanted shape is kept and centred. A square from 400x200 is 200x200
    // and starts at (400 - 200) / 2 = 100.
    EXPECT_EQ(cover_source({400, 200}, {100, 100}), QRectF(100, 0, 200, 200));
    EXPECT_EQ(cover_source({200, 400}, {100, 50}), QRectF(0, 150, 200, 100));
    EXPECT_EQ(cover_source({300, 300}, {294, 269}).center(), QPointF(150, 150));
    // An empty source gives a null rectangle, with no division by its zero or negative size
    // showing in the result.
    EXPECT_TRUE(cover_source({}, {10, 10}).isNull());
}

struct TextCase {
    const char* name;
    double k;
    QPointF origin;
};

// Each test gets a fresh map without blocks and a fresh SheetFonts, so the count of faces made
// starts anew.
class SheetTextTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the fonts are applied before any text is
    // measured.
    static void SetUpTestSuite() { platform::Fonts::apply(); }
    SheetMap map;
    SheetFonts fonts;
};

TEST_F(SheetTextTest, PixelSizesAndPlacesAtThreeScales)
{
    const double sc = 1080.0 / 941.0;
    const TextCase cases[] = {
        {"1920x1080", 1.0, {0, 0}},
        {"1280x720", 2.0 / 3.0, {0, 0}},
        {"2560x1080 centred", 1.0, {320, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetText::Style st;
        st.fkey = QStringLiteral("mono");
        st.fs = 38;
        st.outline = 2;
        st.bold = true;
        const auto l = SheetText::layout(map, fonts, DESIGN, c.k, c.origin,
                                         QStringLiteral("VOCÊ FICOU EM 1º LUGAR"),
                                         SheetSlots::R57_PLACE, st);
        EXPECT_EQ(l.design_px, int(std::lround(38 * sc)));
        // The screen size is rounded from the full product, not from the rounded design size, and
        // never goes below 6. At 1280x720, 38 * 1.1477 * 2/3 = 29.08 gives 29, while the design
        // size stays 44.
        EXPECT_EQ(l.screen_px, std::max(6, int(std::lround(38 * sc * c.k))));
        const QPointF at = c.origin + map.p(DESIGN, SheetSlots::R57_PLACE) * c.k;
        // The text starts on a whole screen pixel, rounded only after the window's origin has been
        // added.
        EXPECT_EQ(l.origin, QPointF(std::round(at.x()), std::round(at.y())));
        // The outline stops shrinking at half scale and is at least one pixel: at 2/3 it is 2 *
        // 0.667 = 1.33, rounded to 1.
        EXPECT_EQ(l.outline_px, std::max(1.0, std::round(2 * std::max(c.k, 0.5))));
        EXPECT_DOUBLE_EQ(l.bold_px, std::max(0.5, 0.9 * c.k));
    }
}

TEST_F(SheetTextTest, RoomShrinksTheSizeAndCentringUsesThePixelWidth)
{
    SheetText::Style st;
    st.fkey = QStringLiteral("name");
    st.fs = 52;
    st.room = 252;
    st.align = SheetText::Centre;
    st.width = SheetSlots::R57_NAME_W;
    const QString longest = QStringLiteral("Dona Filomena Bragança Albuquerque");
    const auto l = SheetText::layout(map, fonts, DESIGN, 1.0, {}, longest, SheetSlots::R57_NAME, st);
    const double sc = 1080.0 / 941.0;
    EXPECT_LT(l.design_px, int(std::lround(52 * sc)));
    // Shrinking stops at size 10 even if the text is still too wide, so either end is accepted.
    EXPECT_TRUE(l.width <= 252 + 1e-6 || l.design_px == 10) << l.width;
    // Lowered by the room: the screen size follows the lowered size.
    EXPECT_EQ(l.screen_px, std::max(6, int(std::lround(l.design_px * 1.0))));
    const auto s = SheetText::layout(map, fonts, DESIGN, 1.0, {}, QStringLiteral("Você"),
                                     SheetSlots::R57_NAME, st);
    EXPECT_EQ(s.design_px, int(std::lround(52 * sc)));
    QFont f = fonts.face(QStringLiteral("name"), 0);
    f.setPixelSize(s.screen_px);
    const double px_w = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Você"));
    const double left = map.p(DESIGN, SheetSlots::R57_NAME).x();
    // The left edge and the centring offset are rounded separately, which can differ by a pixel
    // from rounding their sum: 10.4 and 5.4 give 15, not 16. The width is measured at the screen
    // size, since glyph widths need not scale evenly with the font.
    EXPECT_DOUBLE_EQ(s.origin.x(), std::round(left) + std::round((264 * sc - px_w) / 2));
    // One face per key and spacing, made once.
    const int made = fonts.made();
    SheetText::layout(map, fonts, DESIGN, 1.0, {}, longest, SheetSlots::R57_NAME, st);
    EXPECT_EQ(fonts.made(), made);
}

// The art the warm-up is made from, at its packaged sizes.
WarmInputs inputs(bool desktop, bool portrait, bool clean)
{
    WarmInputs in;
    in.desktop = desktop;
    in.portrait = portrait;
    in.k = 0.75;
    in.pile_scale = 0.32;
    in.back = QImage(360, 504, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 4; ++i) {
        in.full[i] = QImage(360, 504, QImage::Format_ARGB32_Premultiplied);
        // Without clean faces these stay null images, which is how missing art is passed in.
        if (clean) in.clean[i] = QImage(720, 1008, QImage::Format_ARGB32_Premultiplied);
    }
    in.slam = QImage(1180, 420, QImage::Format_ARGB32_Premultiplied);
    in.slam_size = {1180, 420};
    in.logo = QImage(684, 422, QImage::Format_ARGB32_Premultiplied);
    in.button_off = QImage(864, 520, QImage::Format_ARGB32_Premultiplied);
    in.button_normal = QImage(864, 520, QImage::Format_ARGB32_Premultiplied);
    in.xeque_size = {362, 218};
    return in;
}

int count(const std::vector<WarmJob>& jobs, const QString& prefix)
{
    return int(std::count_if(jobs.begin(), jobs.end(),
                             [&](const WarmJob& j) { return j.what.startsWith(prefix); }));
}

TEST(PrewarmJobs, ListPerLayoutInTheOrderTheTableNeedsThem)
{
    // On the desktop the intro copies depend on the clean faces and drop from 4 to 0 without them,
    // while the 16 face copies stay.
    const struct {
        const char* name;
        bool desktop, portrait, clean;
        int vinheta, limpa, intro, logo, faces;
    } cases[] = {
        {"desktop", true, false, true, 1, 0, 4, 1, 16},
        {"desktop without clean faces", true, false, false, 1, 0, 0, 1, 16},
        {"portrait", false, true, true, 0, 4, 4, 0, 0},
        {"landscape", false, false, true, 0, 4, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto jobs = prewarm_jobs(inputs(c.desktop, c.portrait, c.clean));
        EXPECT_EQ(count(jobs, QStringLiteral("vinheta")), c.vinheta);
        EXPECT_EQ(count(jobs, QStringLiteral("limpa:")), c.limpa);
        EXPECT_EQ(count(jobs, QStringLiteral("intro:")), c.intro);
        EXPECT_EQ(count(jobs, QStringLiteral("logo")), c.logo);
        EXPECT_EQ(count(jobs, QStringLiteral("face:")), c.faces);
        EXPECT_EQ(count(jobs, QStringLiteral("anuncio")), 1);
        // Vignette first on the desktop, the card back next, the desktop faces last.
        if (c.desktop) EXPECT_TRUE(jobs.front().vignette);
        // The expected number of vignettes, 1 or 0, doubles as the index of the first card back.
        EXPECT_EQ(jobs[c.vinheta].what, QStringLiteral("verso"));
        if (c.faces) EXPECT_TRUE(jobs.back().what.startsWith(QLatin1String("face:peao")));
        // One card back per width bucket of 4 pixels.
        QSet<long> buckets;
        for (const WarmJob& j : jobs)
            if (j.what == QLatin1String("verso")) {
                // Widths 100 and 101 both fall in bucket 25, so listing both would be making
                // nearly the same copy twice.
                EXPECT_TRUE(!buckets.contains(std::lround(j.px.width() / 4)));
                buckets.insert(std::lround(j.px.width() / 4));
            }
        // Keeps the check above from passing on an empty or very short list of backs.
        EXPECT_GT(buckets.size(), 5);
        for (const WarmJob& j : jobs) EXPECT_EQ(j.pad, j.what.startsWith(QLatin1String("intro:")) ? 3 : 0);
    }
}

TEST(PrewarmJobs, SizesAreScreenPixelsAndBuiltCopiesAreLeftOut)
{
    WarmInputs in = inputs(true, false, true);
    auto jobs = prewarm_jobs(in);
    // Takes jobs by reference, so it searches the new list after each reassignment. A name that is
    // not listed gives an invalid size, which matches none of the expected ones.
    const auto find = [&](const QString& what) {
        for (const WarmJob& j : jobs)
            if (j.what == what) return j.px;
        return QSizeF();
    };
    // The expected sizes carry the 0.75 set in inputs(). The logo is listed at half its 684x422
    // art, so 342 * 0.75 = 256.5 across.
    EXPECT_EQ(find(QStringLiteral("logo")), QSizeF(342 * 0.75, 211 * 0.75));
    EXPECT_EQ(find(QStringLiteral("face:rei:104")), QSizeF(104 * 0.75, 1.4 * 104 * 0.75));
    EXPECT_EQ(find(QStringLiteral("intro:peao")), QSizeF(300 * 0.75, 420 * 0.75));
    EXPECT_EQ(find(QStringLiteral("xeque:normal")), QSizeF(362 * 0.75, 218 * 0.75));
    WarmInputs portrait = inputs(false, true, true);
    jobs = prewarm_jobs(portrait);
    EXPECT_EQ(find(QStringLiteral("intro:rei")), QSizeF(230 * 0.75, 322 * 0.75));
    EXPECT_EQ(find(QStringLiteral("limpa:rei")), QSizeF(230 * 0.75, 322 * 0.75));

    const int all = int(prewarm_jobs(in).size());
    // Answers whether a copy already exists, so its job can be left out. The logo is recognised by
    // its art width of 684.
    in.has = [](const QImage& image, QSizeF px, int) {
        return image.width() == 684 || px.width() < 100;  // the logo and small backs exist
    };
    jobs = prewarm_jobs(in);
    EXPECT_EQ(count(jobs, QStringLiteral("logo")), 0);
    // More than one job must go: the logo and at least one small back.
    EXPECT_LT(int(jobs.size()), all - 1);
    for (const WarmJob& j : jobs) EXPECT_TRUE(j.vignette || j.px.width() >= 100);
    // Missing art is not listed.
    in = inputs(true, false, true);
    in.slam = QImage();
    EXPECT_EQ(count(prewarm_jobs(in), QStringLiteral("anuncio")), 0);
}

}  // namespace
}  // namespace xeque
