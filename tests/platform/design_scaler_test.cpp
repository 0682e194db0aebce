/*
 * Checks the mapping between a fixed design size and a target rectangle on a widget. Each case
 * gives a design, a target and a mode with the scale and offset they must produce. One test body
 * then sends points both ways, compares them with the painter's transform and checks how the
 * placed design lies in the target. A separate test covers a target with no area that gets its
 * size later.
 */
#include "platform/design_scaler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::DesignScaler;

// The first three values go into the scaler, and scale and offset are what must come out. The
// offset is where the design's top left corner lands in widget coordinates.
struct ScaleCase {
    const char* name;
    QSizeF design;
    QRectF target;
    DesignScaler::Mode mode;
    double scale;
    QPointF offset;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class DesignScalerTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesignScalerTest, ScaleOffsetAndRoundTripAtTheEdges)
{
    const ScaleCase& c = GetParam();
    const DesignScaler s(c.design, c.target, c.mode);
    EXPECT_DOUBLE_EQ(s.scale(), c.scale);
    EXPECT_NEAR(s.offset().x(), c.offset.x(), 1e-9);
    EXPECT_NEAR(s.offset().y(), c.offset.y(), 1e-9);

    const double w = c.design.width();
    const double h = c.design.height();
    // Corners, centre and one fixed point. In the Upscale case the fixed point lies outside the
    // 100 by 50 design, and the mapping must still invert there.
    for (const QPointF p : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h),
                            QPointF(w / 2, h / 2), QPointF(210, 186)}) {
        const QPointF back = s.to_design(s.to_widget(p));
        EXPECT_NEAR(back.x(), p.x(), 1e-9);
        EXPECT_NEAR(back.y(), p.y(), 1e-9);
        // The painter's transform agrees with the point mapping.
        const QPointF via_transform = s.transform().map(p);
        EXPECT_NEAR(via_transform.x(), s.to_widget(p).x(), 1e-9);
        EXPECT_NEAR(via_transform.y(), s.to_widget(p).y(), 1e-9);
    }
    // The design stays centred in the target.
    const QRectF placed = s.to_widget(QRectF(QPointF(0, 0), c.design));
    EXPECT_NEAR(placed.center().x(), c.target.center().x(), 1e-9);
    EXPECT_NEAR(placed.center().y(), c.target.center().y(), 1e-9);
    // Fit must keep the whole design inside the target, and Cover must leave no part of the target
    // bare. The margin of 1e-9 absorbs rounding at edges that coincide.
    if (c.mode == DesignScaler::Mode::Fit) {
        EXPECT_TRUE(c.target.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(placed));
    } else {
        EXPECT_TRUE(placed.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(c.target));
    }
}

// In SquareIntoWide the smaller ratio, 1080 / 1024, gives a 1080 pixel square, and half of the 840
// left over is the offset 420. Covering uses 1920 / 1024 instead, so the square is 840 too tall
// and starts at -420. In PictureIntoOffsetRect the picture becomes 800 by 450, and 50 + (900 -
// 450) / 2 gives 275.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DesignScalerTest,
    ::testing::Values(
        ScaleCase{"SquareIntoSquare",
                  {1024, 1024},
                  {0, 0, 512, 512},
                  DesignScaler::Mode::Fit,
                  0.5,
                  {0, 0}},
        ScaleCase{"SquareIntoWide",
                  {1024, 1024},
                  {0, 0, 1920, 1080},
                  DesignScaler::Mode::Fit,
                  1080.0 / 1024.0,
                  {420, 0}},
        ScaleCase{"SquareIntoTall",
                  {1024, 1024},
                  {0, 0, 390, 844},
                  DesignScaler::Mode::Fit,
                  390.0 / 1024.0,
                  {0, 227}},
        ScaleCase{"SquareCoversWide",
                  {1024, 1024},
                  {0, 0, 1920, 1080},
                  DesignScaler::Mode::Cover,
                  1920.0 / 1024.0,
                  {0, -420}},
        ScaleCase{"PictureIntoOffsetRect",
                  {1600, 900},
                  {100, 50, 800, 900},
                  DesignScaler::Mode::Fit,
                  0.5,
                  {100, 275}},
        ScaleCase{
            "Upscale", {100, 50}, {0, 0, 1000, 1000}, DesignScaler::Mode::Fit, 10.0, {0, 250}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST(DesignScalerEmptyTest, EmptyTargetGivesZeroScaleAndNoNonsense)
{
    DesignScaler s({1024, 1024}, QRectF(10, 10, 0, 0));
    EXPECT_EQ(s.scale(), 0.0);
    // With a scale of zero the mapping has no inverse, so any division by it would give infinity
    // or NaN. The middle of the design is expected instead.
    const QPointF p = s.to_design(QPointF(10, 10));
    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    EXPECT_EQ(p, QPointF(512, 512));

    s.set_target(QRectF(0, 0, 2048, 2048));  // laid out later
    EXPECT_EQ(s.scale(), 2.0);
    // At scale 2 and offset zero, (420, 372) halves to (210, 186).
    EXPECT_EQ(s.to_design(QPointF(420, 372)), QPointF(210, 186));
}

}  // namespace
