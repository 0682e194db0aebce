#include "ui_kit/plate_patch.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>

namespace {

using ui_kit::PlatePatch;

const QColor WOOD(0x6b, 0x3d, 0x1f);
const QColor NIGHT(0x10, 0x18, 0x30);
const QColor GOLD(0xf2, 0xc6, 0x6d);
const QColor NAVY(0x1c, 0x2a, 0x4a);
const QColor CREAM(0xf1, 0xe6, 0xc8);

// A 60 x 24 painted plate: a ground, a gold frame 3 pixels wide at (2, 2) - (57, 21), a navy
// plate inside it and two cream "letters" on the plate. A gap can be cut into the frame's left
// side.
QImage fixture(const QColor& ground, bool gap = false)
{
    QImage image(60, 24, QImage::Format_ARGB32);
    image.fill(ground);
    QPainter p(&image);
    p.fillRect(QRect(2, 2, 56, 20), GOLD);
    p.fillRect(QRect(5, 5, 50, 14), NAVY);
    p.fillRect(QRect(20, 9, 4, 6), CREAM);
    p.fillRect(QRect(30, 9, 6, 6), CREAM);
    if (gap) p.fillRect(QRect(2, 10, 3, 4), NAVY);
    p.end();
    return image;
}

TEST(PlatePatchColourTest, ColourTestsFollowTheirBounds)
{
    EXPECT_TRUE(PlatePatch::is_gold(GOLD.rgba()));
    EXPECT_TRUE(PlatePatch::is_strong_gold(GOLD.rgba()));
    EXPECT_FALSE(PlatePatch::is_gold(NAVY.rgba()));
    EXPECT_FALSE(PlatePatch::is_gold(CREAM.rgba()));  // too pale to count as gold
    // Wood is a wall only below the first threshold.
    EXPECT_FALSE(PlatePatch::is_frame_wall(WOOD.rgba(), 0.5));
    EXPECT_TRUE(PlatePatch::is_frame_wall(WOOD.rgba(), 0.3));
    EXPECT_TRUE(PlatePatch::is_frame_wall(qRgba(0, 0, 255, 100), 0.5));  // see-through
    EXPECT_TRUE(PlatePatch::is_frame_colour(WOOD.rgba()));
    EXPECT_FALSE(PlatePatch::is_frame_colour(NAVY.rgba()));
    EXPECT_TRUE(PlatePatch::is_mask_wall(GOLD.rgba()));
    EXPECT_TRUE(PlatePatch::is_mask_wall(qRgb(240, 240, 240)));  // light and grey
    EXPECT_FALSE(PlatePatch::is_mask_wall(qRgba(240, 200, 100, 60)));
}

TEST(PlatePatchTest, ClosedFrameGivesACleanWinePlate)
{
    const auto patch = PlatePatch::make(fixture(WOOD), QRectF(0, 0, 60, 24));
    ASSERT_TRUE(patch.has_value());
    EXPECT_EQ(patch->size, QSize(60, 24));
    EXPECT_EQ(patch->inner, QRect(5, 5, 50, 14));
    // The letters are gone: their pixels are wine plate like their neighbours.
    const QColor letter = QColor::fromRgba(patch->plate.pixel(22, 12));
    const QColor beside = QColor::fromRgba(patch->plate.pixel(26, 12));
    EXPECT_EQ(letter.alpha(), 255);
    EXPECT_EQ(letter, beside);
    EXPECT_GT(letter.red(), letter.green() * 3);
    // Rows darken downwards; the edge is darker than the middle.
    const QColor top_middle = QColor::fromRgba(patch->plate.pixel(30, 10));
    const QColor low_middle = QColor::fromRgba(patch->plate.pixel(30, 13));
    EXPECT_GT(top_middle.red(), low_middle.red());
    const QColor edge = QColor::fromRgba(patch->plate.pixel(5, 12));
    const QColor deep = QColor::fromRgba(patch->plate.pixel(12, 12));
    EXPECT_LT(edge.red(), deep.red());
    // Off the plate nothing is painted; the gold layer keeps the frame.
    EXPECT_EQ(qAlpha(patch->plate.pixel(3, 3)), 0);
    EXPECT_EQ(QColor::fromRgba(patch->gold.pixel(3, 3)), GOLD);
    EXPECT_EQ(qAlpha(patch->gold.pixel(30, 12)), 0);
    // A warm brown this bright passes the gold test and catches the glint too; a night-blue
    // ground does not.
    EXPECT_EQ(QColor::fromRgba(patch->gold.pixel(0, 0)), WOOD);
    const auto on_night = PlatePatch::make(fixture(NIGHT), QRectF(0, 0, 60, 24));
    ASSERT_TRUE(on_night.has_value());
    EXPECT_EQ(qAlpha(on_night->gold.pixel(0, 0)), 0);
    EXPECT_EQ(on_night->inner, QRect(5, 5, 50, 14));
}

TEST(PlatePatchTest, PlateColoursRunFromTheFirstToTheLastRow)
{
    // Cut just around the gold: the cut-out is 56 x 20 and the plate its rows 3 to 16. The base
    // colour runs by the cut-out's row, (0.58, 0.10, 0.12) on row 0 to (0.33, 0.05, 0.07) on row
    // 19, times 0.72 on the plate's edge rising to 1.0 five pixels in.
    const auto patch = PlatePatch::make(fixture(WOOD), QRectF(2, 2, 56, 20));
    ASSERT_TRUE(patch.has_value());
    EXPECT_EQ(patch->inner, QRect(3, 3, 50, 14));
    auto red = [](int row, double edge) { return (0.58 + (0.33 - 0.58) * row / 19.0) * edge; };
    EXPECT_NEAR(QColor::fromRgba(patch->plate.pixel(25, 3)).redF(), red(3, 0.72), 0.005);
    EXPECT_NEAR(QColor::fromRgba(patch->plate.pixel(25, 16)).redF(), red(16, 0.72), 0.005);
    EXPECT_NEAR(QColor::fromRgba(patch->plate.pixel(25, 4)).redF(), red(4, 0.79), 0.005);
    EXPECT_NEAR(QColor::fromRgba(patch->plate.pixel(25, 9)).redF(), red(9, 1.0), 0.005);
    EXPECT_NEAR(QColor::fromRgba(patch->plate.pixel(25, 9)).greenF(),
                0.10 + (0.05 - 0.10) * 9 / 19.0, 0.005);
    EXPECT_EQ(qAlpha(patch->plate.pixel(25, 2)), 0);  // the gold line above stays off the plate
}

TEST(PlatePatchTest, AFillThatCoversTheWholeCutOutLeaked)
{
    // Cut inside the gold, the plate reaches every border pixel: that reads as a leak at every
    // threshold, so there is no patch.
    EXPECT_FALSE(PlatePatch::make(fixture(WOOD), QRectF(5, 5, 50, 14)).has_value());
}

TEST(PlatePatchTest, GapOnWoodClosesAtTheDarkerThreshold)
{
    // Through the gap the first fill runs over the wood and out of the cut-out; with wood as a
    // wall the second threshold holds.
    const auto patch = PlatePatch::make(fixture(WOOD, true), QRectF(0, 0, 60, 24));
    ASSERT_TRUE(patch.has_value());
    EXPECT_EQ(qAlpha(patch->plate.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(patch->plate.pixel(30, 12)), 255);
}

TEST(PlatePatchTest, GapOnANavyGroundLeaksAtEveryThreshold)
{
    EXPECT_TRUE(PlatePatch::plate_fill(fixture(NIGHT, true)).isNull());
    EXPECT_FALSE(PlatePatch::make(fixture(NIGHT, true), QRectF(0, 0, 60, 24)).has_value());
    // Closed, the same ground is fine.
    EXPECT_TRUE(PlatePatch::make(fixture(NIGHT, false), QRectF(0, 0, 60, 24)).has_value());
}

TEST(PlatePatchTest, HoleFillTakesInTheLetters)
{
    const QImage fill = PlatePatch::plate_fill(fixture(WOOD));
    ASSERT_FALSE(fill.isNull());
    EXPECT_EQ(fill.pixelIndex(22, 12), 1);  // a letter
    EXPECT_EQ(fill.pixelIndex(10, 10), 1);  // the plate
    EXPECT_EQ(fill.pixelIndex(3, 3), 0);    // the frame
    EXPECT_EQ(fill.pixelIndex(0, 0), 0);    // the ground
}

TEST(PlatePatchTest, TinyOrOutsideRegionsGiveNoPatch)
{
    const QImage image = fixture(WOOD);
    EXPECT_FALSE(PlatePatch::make(image, QRectF(10, 10, 5, 20)).has_value());
    EXPECT_FALSE(
        PlatePatch::make(image, QRectF(57, 0, 20, 24)).has_value());  // 3 wide after cutting
    EXPECT_FALSE(PlatePatch::make(QImage(), QRectF(0, 0, 20, 20)).has_value());
    // A region reaching past the picture is cut to it.
    const auto cut = PlatePatch::make(image, QRectF(-10, -4, 80, 40));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->size, QSize(60, 24));
    // Corners go to whole pixels.
    const auto rounded = PlatePatch::make(image, QRectF(0.4, 0.4, 59.2, 23.2));
    ASSERT_TRUE(rounded.has_value());
    EXPECT_EQ(rounded->size, QSize(60, 24));
}

// A button plate picture: see-through outside, a gold ring, navy inside.
QImage button_picture(int w, int h, bool open)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(2, 2, w - 4, h - 4), GOLD);
    p.fillRect(QRect(5, 5, w - 10, h - 10), NAVY);
    if (open) {
        // Cut the ring: painting transparent needs Source, SourceOver would leave it as it was.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(QRect(2, h / 2 - 2, 3, 4), Qt::transparent);
    }
    p.end();
    return image;
}

TEST(PlatePatchMaskTest, ClosedFrameMasksFrameAndInside)
{
    const QImage mask = PlatePatch::mask(button_picture(40, 20, false));
    ASSERT_FALSE(mask.isNull());
    EXPECT_EQ(qAlpha(mask.pixel(20, 10)), 255);
    EXPECT_EQ(qAlpha(mask.pixel(3, 3)), 255);
    EXPECT_EQ(qAlpha(mask.pixel(0, 0)), 0);
}

TEST(PlatePatchMaskTest, OpenOversizedOrTinyPicturesHaveNoMask)
{
    EXPECT_TRUE(PlatePatch::mask(button_picture(40, 20, true)).isNull());
    EXPECT_TRUE(PlatePatch::mask(button_picture(600, 500, false)).isNull());   // 300,000 pixels
    EXPECT_FALSE(PlatePatch::mask(button_picture(520, 500, false)).isNull());  // 260,000
    EXPECT_TRUE(PlatePatch::mask(button_picture(5, 20, false)).isNull());
}

}  // namespace
