/*
 * Checks the reward effect through its spark list, its rendered pixels and its time-driven values.
 * Time moves only through advance, which also creates the sparks, so an area set afterwards needs
 * another advance before sparks can appear.
 */
#include "ui_kit/reward_fx.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>

namespace {

using ui_kit::RewardFx;

// The widget's background is left out, so every lit pixel was painted by the effect.
QImage shot(RewardFx& fx)
{
    QImage image(fx.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    fx.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Both bounds are included, matching QRect, whose bottom is top + height - 1.
int lit(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(RewardFxTest, SparksStartAllOverTheAreaAndAreRebornAtItsBottom)
{
    RewardFx fx;
    fx.seed(7);
    fx.resize(400, 400);
    fx.sparkle_area = QRectF(50, 100, 300, 200);
    // A step of zero creates the sparks without ageing them.
    fx.advance(0.0);
    ASSERT_EQ(fx.sparks().size(), 26);
    bool high = false;
    for (const auto& s : fx.sparks()) {
        EXPECT_TRUE(fx.sparkle_area.contains(s.pos));
        EXPECT_GE(s.vel.x(), -14);
        EXPECT_LE(s.vel.x(), 14);
        EXPECT_GE(s.vel.y(), -70);
        EXPECT_LE(s.vel.y(), -30);
        EXPECT_GE(s.full_life, 1.6);
        EXPECT_LE(s.full_life, 3.4);
        EXPECT_GE(s.radius, 1.6);
        EXPECT_LE(s.radius, 3.6);
        // One spark in the upper half is enough to show that the first ones do not all start at
        // the bottom edge.
        high = high || s.pos.y() < 200;
    }
    EXPECT_TRUE(high);
    // After every first life has run out, each spark was reborn on the bottom edge and has
    // risen by at most its speed since.
    for (int i = 0; i < 36; ++i) fx.advance(0.1);
    for (const auto& s : fx.sparks()) {
        // The spark's age. With a speed of -40 and an age of 0.5 s it stands at 300 - 20 = 280.
        const double since = s.full_life - s.life;
        EXPECT_NEAR(s.pos.y(), 300 + s.vel.y() * since, 1e-6);
    }
    // 36 steps of 0.1 s exceed the longest life of 3.4 s.
    EXPECT_NEAR(fx.t, 3.6, 1e-9);
}

TEST(RewardFxTest, DrawsRaysAndGlowOnlyWithARadiusAndRays)
{
    RewardFx fx;
    fx.resize(400, 400);
    fx.center = QPointF(200, 200);
    fx.radius = 150;
    fx.advance(0.0);
    const QImage full = shot(fx);
    EXPECT_GT(qAlpha(full.pixel(200, 200)), 0);  // the glow's core
    EXPECT_EQ(qAlpha(full.pixel(5, 5)), 0);      // past the rays' length
    EXPECT_EQ(fx.sparks().size(), 0);            // no area, no sparks
    fx.radius = 0;
    // The glow depends on the ray settings too: a zero radius or a zero ray count leaves the
    // picture empty.
    EXPECT_EQ(lit(shot(fx), QRect(0, 0, 400, 400)), 0);
    fx.radius = 150;
    fx.rays = 0;
    EXPECT_EQ(lit(shot(fx), QRect(0, 0, 400, 400)), 0);
    // Only sparks with radius 0.
    fx.rays = 14;
    fx.radius = 0;
    fx.sparkle_area = QRectF(0, 0, 400, 400);
    fx.advance(0.5);
    EXPECT_GT(lit(shot(fx), QRect(0, 0, 400, 400)), 0);
}

TEST(RewardFxTest, TurnAndPulseFollowTime)
{
    RewardFx fx;
    fx.advance(1.0);
    EXPECT_NEAR(fx.turn(), 0.35, 1e-12);
    // The pulse swings between 0.5 and 1.0; at 1 s it is about 0.92.
    EXPECT_NEAR(fx.glow_pulse(), 0.75 + 0.25 * std::sin(2.4), 1e-12);
    EXPECT_TRUE(fx.testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
