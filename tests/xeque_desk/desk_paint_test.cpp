/*
 * Checks the painting of the desk in three ways. Whole pictures are compared with kept PNG files,
 * single operations are checked by pixel arithmetic on tiny canvases, and DeskPaint is asked for
 * panels to see when it builds a texture and when it reuses one. DeskCanvas takes logical
 * coordinates and a scale k, and its image is in real pixels. The cache tests pass the frame
 * number themselves, so the limit on builds per frame does not depend on time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <functional>

#include "xeque/desk_paint.h"

namespace xeque {
namespace {

// Pictures small enough to compare pixel by pixel; with VELDOR_UPDATE_REFERENCES=1 the
// painted one is kept instead (look at it before committing).
::testing::AssertionResult same_as_kept(const QImage& painted, const QString& name)
{
    const QString path = QDir(QStringLiteral(VELDOR_DESK_REFERENCES)).filePath(name + ".png");
    // Both pictures are brought to one format before comparing, since a loaded PNG may come back
    // in another format than the painted image.
    const QImage img = painted.convertToFormat(QImage::Format_RGBA8888);
    if (qEnvironmentVariable("VELDOR_UPDATE_REFERENCES") == QLatin1String("1")) {
        QDir().mkpath(QStringLiteral(VELDOR_DESK_REFERENCES));
        return img.save(path) ? ::testing::AssertionSuccess()
                              : ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    }
    const QImage kept = QImage(path).convertToFormat(QImage::Format_RGBA8888);
    // A missing picture is a failure, so a new case cannot pass before its reference has been
    // written in update mode.
    if (kept.isNull()) return ::testing::AssertionFailure() << "no reference " << path.toStdString();
    // Checked before the loops, because pixel() may only be asked for points inside the image.
    if (kept.size() != img.size()) return ::testing::AssertionFailure() << "size differs";
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (kept.pixel(x, y) != img.pixel(x, y))
                return ::testing::AssertionFailure()
                       << name.toStdString() << " differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

QColor rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

// The panel look the view asks for, in its palette.
DeskPanelLook navy_look()
{
    // Header, glow and wine_full keep their defaults, and each test sets the ones it needs.
    DeskPanelLook l;
    l.border = rgba(0xd6, 0xa2, 0x3c);
    l.fill_top = rgba(0x13, 0x26, 0x4d);
    l.fill_bottom = rgba(0x0a, 0x16, 0x31);
    l.wine_top = rgba(0x7c, 0x13, 0x22);
    l.wine_bottom = rgba(0x4a, 0x09, 0x11);
    l.highlight = rgba(0xff, 0xe3, 0x9a);
    return l;
}

struct PaintCase {
    const char* name;
    QSizeF size;
    double k;
    std::function<void(DeskCanvas&)> paint;
};

TEST(DeskCanvas, OperationsMatchTheirKeptPictures)
{
    // The size is logical and the image is size × k, so "fill" at 1.5 is 18 × 15 pixels. The odd
    // offsets and scales make the rounding of edges part of the picture.
    const PaintCase cases[] = {
        {"fill", {12, 10}, 1.5,
         [](DeskCanvas& c) {
             c.fill({1, 1, 6, 5}, rgba(200, 40, 30));
             c.fill({4, 3, 6, 5}, rgba(20, 60, 220, 128));
         }},
        {"outline", {14, 12}, 1,
         [](DeskCanvas& c) { c.outline({3, 3, 8, 6}, 2, rgba(240, 200, 60, 140)); }},
        {"gradient", {6, 9}, 1, [](DeskCanvas& c) { c.grad({1, 1, 4, 7}, rgba(0, 0, 0), rgba(240, 120, 0, 80)); }},
        {"diamond", {15, 13}, 1, [](DeskCanvas& c) { c.diamond({7.5, 6.5}, 6, 5, rgba(255, 230, 150)); }},
        {"corners", {40, 32}, 1,
         [](DeskCanvas& c) {
             DeskPaint::corners(c, {4, 4, 32, 24}, rgba(0xd6, 0xa2, 0x3c), rgba(0xff, 0xe3, 0x9a));
         }},
        {"panel_header_glow", {110, 80}, 1.25,
         [](DeskCanvas& c) {
             DeskPanelLook l = navy_look();
             l.glow = true;
             l.header = 14;
             // The glow reaches 19 units beyond the panel, so the panel is set in by 19 and loses
             // 38 in each direction. With less room the glow would be cut off.
             DeskPaint::paint_panel(c, {19, 19, 110 - 38, 80 - 38}, l);
         }},
        {"panel_wine_full", {80, 60}, 1,
         [](DeskCanvas& c) {
             DeskPanelLook l = navy_look();
             l.wine_full = true;
             // Without glow the margin is 4: 72 + 8 and 52 + 8 fill the 80 × 60 canvas exactly.
             DeskPaint::paint_panel(c, {4, 4, 72, 52}, l);
         }},
    };
    for (const auto& pc : cases) {
        SCOPED_TRACE(pc.name);
        DeskCanvas c(pc.size, pc.k);
        pc.paint(c);
        EXPECT_TRUE(same_as_kept(c.image(), QString::fromLatin1(pc.name)));
    }
}

TEST(DeskCanvas, SizesRoundUpAndRectanglesRoundToNearestPixel)
{
    EXPECT_EQ(DeskCanvas({10.1, 3}, 1).image().size(), QSize(11, 3));
    // An empty size still gives one pixel, so the canvas never holds a null image.
    EXPECT_EQ(DeskCanvas({0, 0}, 2).image().size(), QSize(1, 1));
    const DeskCanvas c({20, 20}, 1.5);
    // 1.2 × 1.5 = 1.8 → 2; (1.2 + 3) × 1.5 = 6.3 → 6.
    EXPECT_EQ(c.to_pixels({1.2, 1.2, 3, 3}), QRect(2, 2, 4, 4));
    // Clipped to the image, and empty when nothing is left.
    EXPECT_EQ(c.to_pixels({-5, -5, 10, 10}), QRect(0, 0, 8, 8));
    // Both sides land on the same pixel, 2 × 1.5 = 3 and 2.2 × 1.5 = 3.3 → 3, so no width is left.
    EXPECT_TRUE(c.to_pixels({2, 2, 0.2, 5}).isEmpty());
    EXPECT_TRUE(c.to_pixels({30, 30, 5, 5}).isEmpty());
}

TEST(DeskCanvas, TranslucentFillBlendsAndOpaqueOverwrites)
{
    DeskCanvas c({4, 1}, 1);
    c.fill({0, 0, 4, 1}, rgba(255, 0, 0));
    c.fill({1, 0, 1, 1}, rgba(0, 0, 255, 128));
    c.fill({2, 0, 1, 1}, rgba(0, 255, 0, 255));
    const QImage& img = c.image();
    EXPECT_EQ(img.pixelColor(0, 0), rgba(255, 0, 0));
    // An alpha of 128 is 128/255, about 0.502, which leaves 255 × 0.498 ≈ 127 of the red below.
    // The tolerance of 1 allows for rounding either way.
    EXPECT_NEAR(img.pixelColor(1, 0).red(), 127, 1);
    EXPECT_NEAR(img.pixelColor(1, 0).blue(), 128, 1);
    EXPECT_EQ(img.pixelColor(1, 0).alpha(), 255);
    EXPECT_EQ(img.pixelColor(2, 0), rgba(0, 255, 0));
    // Over transparent pixels a translucent colour keeps its own colour and opacity.
    DeskCanvas clear({1, 1}, 1);
    clear.fill({0, 0, 1, 1}, rgba(10, 20, 30, 100));
    EXPECT_EQ(clear.image().pixelColor(0, 0), rgba(10, 20, 30, 100));
}

TEST(DeskCanvas, OutlineCoversEveryPixelOnce)
{
    // Painted twice, a translucent pixel would be more opaque than its neighbours.
    DeskCanvas c({20, 20}, 1);
    // The corners are where the sides of the ring could overlap, and a translucent colour shows
    // it.
    c.outline({4, 4, 12, 10}, 2, rgba(255, 255, 255, 100));
    int painted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int a = c.image().pixelColor(x, y).alpha();
            if (a == 0) continue;
            ++painted;
            EXPECT_EQ(a, 100) << x << "," << y;
        }
    // A ring 2 wide around 12 × 10 from (3, 3) to (17, 15): 14 × 12 − 10 × 8.
    EXPECT_EQ(painted, 14 * 12 - 10 * 8);
}

TEST(DeskCanvas, GradientRowsTakeTheirMiddleAndEmptyRectsPaintNothing)
{
    DeskCanvas c({1, 4}, 1);
    c.grad({0, 0, 1, 4}, rgba(0, 0, 0), rgba(200, 100, 0));
    // Row y takes its colour at (y + 0.5) / 4, so the first row is 200 × 0.125 = 25 and neither
    // end colour appears unmixed.
    const int expected[] = {25, 75, 125, 175};  // t = 0.125, 0.375, 0.625, 0.875
    for (int y = 0; y < 4; ++y) EXPECT_EQ(c.image().pixelColor(0, y).red(), expected[y]) << y;

    DeskCanvas e({4, 4}, 1);
    // From 1 to 1.3 both edges round to pixel 1, so the rectangle has no width, and the picture
    // must equal an untouched one.
    e.grad({1, 1, 0.3, 3}, rgba(255, 0, 0), rgba(255, 0, 0));
    e.fill({1, 1, 3, 0.2}, rgba(255, 0, 0));
    EXPECT_EQ(e.image(), DeskCanvas({4, 4}, 1).image());
}

TEST(DeskCanvas, DiamondIsSymmetricAndClipped)
{
    DeskCanvas c({10, 10}, 1);
    // Widths off the half pixel, where rounding would tilt the shape.
    c.diamond({5, 5}, 4.1, 4, rgba(255, 255, 255));
    const QImage& img = c.image();
    // The centre lies between pixels 4 and 5, so turning the shape by half a turn maps x to 9 − x
    // and y to 9 − y.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(img.pixelColor(x, y).alpha(), img.pixelColor(9 - x, 9 - y).alpha());
    EXPECT_EQ(img.pixelColor(5, 5).alpha(), 255);
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
    // Half outside the image: no crash, the inside half painted.
    DeskCanvas edge({6, 6}, 1);
    edge.diamond({0, 0}, 3, 3, rgba(255, 255, 255));
    EXPECT_EQ(edge.image().pixelColor(0, 0).alpha(), 255);
}

// The panel painter's cache and budget, as the desktop table meets them.
class DeskPaintCache : public ::testing::Test {
protected:
    DeskPanelTex ask(QRectF r, std::uint64_t frame, double k = 1.0, DeskPanelLook l = navy_look())
    {
        return painter.panel(r, k, l, frame);
    }
    // GoogleTest makes a new fixture for each test, so each one starts with an empty cache and no
    // builds.
    DeskPaint painter;
};

TEST_F(DeskPaintCache, TwoBuildsPerFrameAndTheThirdWaitsForTheNext)
{
    // The three widths give three different keys, so each call needs a build of its own. The third
    // gets an empty result, and the caller has to ask again in a later frame.
    EXPECT_FALSE(ask({0, 0, 100, 40}, 1).empty());
    EXPECT_FALSE(ask({0, 0, 101, 40}, 1).empty());
    EXPECT_TRUE(ask({0, 0, 102, 40}, 1).empty());
    // What is cached still answers in a spent frame.
    EXPECT_FALSE(ask({50, 50, 100, 40}, 1).empty());
    EXPECT_FALSE(ask({0, 0, 102, 40}, 2).empty());
    EXPECT_EQ(painter.cached(), 3);
    // The refused call is not counted as a build.
    EXPECT_EQ(painter.builds(), 3);
}

TEST_F(DeskPaintCache, EqualPanelsShareOneTextureAndFollowTheirOwnPlace)
{
    const DeskPanelTex a = ask({10, 20, 120, 60}, 1);
    const DeskPanelTex b = ask({400, 300, 120, 60}, 1);
    // Qt gives copies that share their pixels the same cacheKey, so equal keys mean one texture.
    // Only the rectangle differs, set by where each panel was asked for.
    EXPECT_EQ(a.tex.cacheKey(), b.tex.cacheKey());
    EXPECT_EQ(a.rect, QRectF(6, 16, 128, 68));
    EXPECT_EQ(b.rect, QRectF(396, 296, 128, 68));
    // The wine colours and the highlight are not part of the look's key.
    DeskPanelLook other = navy_look();
    other.wine_top = Qt::green;
    other.wine_bottom = Qt::blue;
    other.highlight = Qt::red;
    // The other colours do not lead to a new build, so the answer is the texture painted with the
    // first look.
    EXPECT_EQ(ask({0, 0, 120, 60}, 1, 1.0, other).tex.cacheKey(), a.tex.cacheKey());
    EXPECT_EQ(painter.builds(), 1);
}

TEST_F(DeskPaintCache, MarginIsNineteenWithGlowAndFourWithout)
{
    DeskPanelLook glow = navy_look();
    glow.glow = true;
    const struct {
        bool glow;
        double k;
        QRectF expected;
    } cases[] = {
        {false, 1.0, {96, 46, 208, 108}},
        {true, 1.0, {81, 31, 238, 138}},
        {true, 2.0, {81, 31, 238, 138}},
        {false, 0.75, {96, 46, 208, 108}},
    };
    for (const auto& c : cases) {
        // All cases ask in frame 1, so a shared painter would run out of its two builds on the
        // way.
        DeskPaint fresh;
        const DeskPanelTex t = fresh.panel({100, 50, 200, 100}, c.k, c.glow ? glow : navy_look(), 1);
        EXPECT_EQ(t.rect, c.expected) << c.glow << " " << c.k;
        // One texture pixel per screen pixel.
        EXPECT_EQ(t.tex.width(), int(std::ceil(c.expected.width() * c.k)));
    }
}

TEST_F(DeskPaintCache, ScaleChangesBeyondTheToleranceEmptyTheCache)
{
    ask({0, 0, 100, 40}, 1);
    ask({0, 0, 80, 40}, 1);
    // The scale differs by 0.0004 and is taken as unchanged. The painter keeps 1.0 as its scale,
    // so small steps add up against that value and not against the last one asked for.
    ask({0, 0, 100, 40}, 2, 1.0004);
    EXPECT_EQ(painter.cached(), 2);  // kept, and the same key at three decimals
    EXPECT_DOUBLE_EQ(painter.scale(), 1.0);
    ask({0, 0, 100, 40}, 3, 1.0006);
    // At a difference of 0.0006 both old textures go, and only the one just built is left.
    EXPECT_EQ(painter.cached(), 1);
    EXPECT_DOUBLE_EQ(painter.scale(), 1.0006);
}

TEST_F(DeskPaintCache, TheFiftiethBuildEmptiesTheCacheFirst)
{
    // Each build has its own frame, so the limit of two per frame never stops the filling. The 49
    // widths from 50 to 98 are all different keys.
    for (int i = 0; i < 49; ++i) ASSERT_FALSE(ask({0, 0, 50.0 + i, 30}, std::uint64_t(i)).empty());
    EXPECT_EQ(painter.cached(), 49);
    EXPECT_FALSE(ask({0, 0, 200, 30}, 100).empty());
    // The new panel is built after the emptying, so it survives and its texture is returned as
    // usual.
    EXPECT_EQ(painter.cached(), 1);
}

TEST(DeskPaintKey, WritesColoursNumbersSizesAndFlags)
{
    DeskPanelLook l = navy_look();
    l.header = 46;
    l.glow = true;
    // The scale is rounded to three places, 0.5626 → 0.563, which lets nearly equal scales share a
    // key. Colours are written as red, green, blue and alpha.
    EXPECT_EQ(DeskPaint::key({342.5, 211}, 0.5626, l),
              QStringLiteral("p|342.50x211.00|0.563|46.000|d6a23cff|true|false|13264dff|0a1631ff"));
}

TEST(DeskPaintKey, SpanSortsItsSides)
{
    // The signs turn the offsets round: x runs from 100 + 2 to 100 − 12 and y from 50 + 2 to 50 −
    // 2. Sorted, that is 88 to 102 and 48 to 52, so the width and height stay positive.
    EXPECT_EQ(DeskPaint::span({100, 50}, -1, -1, -2, 12, -2, 2), QRectF(88, 48, 14, 4));
    EXPECT_EQ(DeskPaint::span({0, 0}, 1, 1, -0.5, 1.2, -0.5, 11), QRectF(-0.5, -0.5, 1.7, 11.5));
}

}  // namespace
}  // namespace xeque
