#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>
#include <set>

#include "marcha/marcha_view_effects.h"

// The timed effects as their clock steps: the crown celebration, a card's flight, the result
// panel's pop, crown, rays and confetti.
namespace {

namespace fx = marcha::effects;

const QPointF CENTRE(800, 697);
const QPointF PAWN(830, 1100);

TEST(Celebration, ComesUpHoldsFliesToThePawnAndGoes)
{
    EXPECT_FALSE(fx::celebration(0, PAWN, CENTRE, 0, 1).drawn);  // age 0: nothing yet
    EXPECT_FALSE(fx::celebration(2.2, PAWN, CENTRE, 0, 1).drawn);
    EXPECT_FALSE(fx::celebration(3.0, PAWN, CENTRE, 0, 1).drawn);

    // While it appears it stays at the board's centre, grows and spins, and darkens the board.
    const auto early = fx::celebration(0.2, PAWN, CENTRE, 0.2, 1);
    ASSERT_TRUE(early.drawn);
    EXPECT_LT(QLineF(early.centre, CENTRE).length(), 1e-9);
    EXPECT_GE(early.spin, 0.04);
    EXPECT_GT(early.hold, 0);
    EXPECT_FALSE(early.title);
    const auto full = fx::celebration(0.3 * 2.2, PAWN, CENTRE, 0, 1);
    EXPECT_NEAR(full.width, 600 * 1.8, 1e-6);
    EXPECT_NEAR(full.spin, 1, 1e-9);
    EXPECT_FALSE(full.back);
    EXPECT_NEAR(full.hold, 1, 1e-9);

    // Somewhere in the spin its back shows.
    bool back = false;
    for (double a = 0.01; a < 0.66; a += 0.01) back |= fx::celebration(a, PAWN, CENTRE, 0, 1).back;
    EXPECT_TRUE(back);

    // The title: slammed in large, shaking, then still, then gone.
    const auto slam = fx::celebration(0.225 * 2.2, PAWN, CENTRE, 0, 0.5);
    ASSERT_TRUE(slam.title);
    EXPECT_GT(slam.title_width, 800 * 1.5);
    EXPECT_LT(slam.title_alpha, 0.2);
    const auto still = fx::celebration(0.5 * 2.2, PAWN, CENTRE, 0, 0.5);
    ASSERT_TRUE(still.title);
    EXPECT_DOUBLE_EQ(still.title_alpha, 1);
    EXPECT_NEAR(still.title_width, 800, 1e-9);  // the bob is 0 at t 0
    EXPECT_NEAR(still.title_centre.x(), still.centre.x(), 1e-9);  // no shake left
    EXPECT_NEAR(still.title_centre.y() - still.centre.y(), 0.47 * still.width * 0.5 + 0.09 * 800, 1e-9);
    EXPECT_FALSE(fx::celebration(0.8 * 2.2, PAWN, CENTRE, 0, 0.5).title);

    // It lands above the pawn, small, with the board lit again, and rings widen there.
    const auto land = fx::celebration(0.95 * 2.2, PAWN, CENTRE, 0, 1);
    ASSERT_TRUE(land.drawn);
    EXPECT_LT(QLineF(land.centre, PAWN - QPointF(0, 60)).length(), 1e-6);
    EXPECT_NEAR(land.width, 600 * 0.16, 1e-6);
    EXPECT_NEAR(land.hold, 0, 1e-9);
    ASSERT_EQ(land.rings.size(), 3u);
    EXPECT_NEAR(land.rings[0].r, 65, 1e-6);
    EXPECT_NEAR(land.rings[2].alpha, 0.5, 1e-6);
    EXPECT_EQ(land.ring_centre, PAWN - QPointF(0, 20));
    EXPECT_TRUE(fx::celebration(0.85 * 2.2, PAWN, CENTRE, 0, 1).rings.empty());

    // Halfway through the flight it is lifted above the straight line.
    const auto mid = fx::celebration((0.7 + 0.11) * 2.2, PAWN, CENTRE, 0, 1);
    const QPointF line = CENTRE + (PAWN - QPointF(0, 60) - CENTRE) * 0.5;
    EXPECT_NEAR(mid.centre.y(), line.y() - 260, 1e-6);
}

TEST(Flight, StartsLateArcsAndLandsOnThePile)
{
    const QRectF from(600, 900, 114, 162), pile(780, 400, 120, 168);
    EXPECT_FALSE(fx::flight(-0.01, from, pile).drawn);
    const auto start = fx::flight(0, from, pile);
    ASSERT_TRUE(start.drawn);
    EXPECT_EQ(start.centre, from.center());
    EXPECT_EQ(start.size, from.size());
    EXPECT_DOUBLE_EQ(start.angle, 0);
    const auto mid = fx::flight(0.225, from, pile);
    const double e = 1 - std::pow(0.5, 3);
    EXPECT_NEAR(mid.centre.y(), from.center().y() + (pile.center().y() - from.center().y()) * e - 120, 1e-9);
    EXPECT_NEAR(mid.angle, 0.13 * e + 0.35, 1e-9);
    const auto end = fx::flight(0.45, from, pile);
    EXPECT_LT(QLineF(end.centre, pile.center()).length(), 1e-9);
    EXPECT_NEAR(end.size.width(), pile.width(), 1e-9);
    EXPECT_NEAR(end.angle, 0.13, 1e-9);
}

TEST(ResultPanel, PopsInWithOvershootAndTheCrownDropsThenBreathes)
{
    EXPECT_DOUBLE_EQ(fx::panel_scale(0), 0.05);
    double peak = 0;
    for (double e = 0; e <= 0.55; e += 0.01) peak = std::max(peak, fx::panel_scale(e));
    EXPECT_GT(peak, 1.05);
    EXPECT_DOUBLE_EQ(fx::panel_scale(0.55), 1);
    EXPECT_DOUBLE_EQ(fx::panel_scale(4), 1);

    struct Row {
        double e, lift, alpha, scale;
    };
    for (const Row& r : {Row{0, 120, 0, 1}, Row{0.25, 120 * (1 - 0.3125 * 0.3125), 0.5, 1},
                         Row{0.8, 0, 1, 1}, Row{2.9, 0, 1, 1},
                         Row{3.5, 0, 1, 1 + 0.04 * std::sin(10.5)}}) {
        SCOPED_TRACE(r.e);
        const auto c = fx::crown(r.e);
        EXPECT_NEAR(c.lift, r.lift, 1e-9);
        EXPECT_NEAR(c.alpha, r.alpha, 1e-9);
        EXPECT_NEAR(c.scale, r.scale, 1e-9);
    }
}

TEST(ResultPanel, RaysTurnAndGrowInThreeLengths)
{
    const auto at0 = fx::rays(0);
    for (const auto& r : at0) EXPECT_EQ(r.length, 0);
    const auto rays = fx::rays(2);
    EXPECT_EQ(rays[0].length, 420);
    EXPECT_EQ(rays[1].length, 540);
    EXPECT_EQ(rays[2].length, 660);
    EXPECT_EQ(rays[3].length, 420);
    EXPECT_TRUE(rays[0].bright);
    EXPECT_FALSE(rays[1].bright);
    EXPECT_NEAR(rays[0].angle, 0.7, 1e-9);
    EXPECT_NEAR(rays[1].angle - rays[0].angle, 2 * M_PI / 18, 1e-9);
    EXPECT_NEAR(fx::glow_radius(0.4), 150, 1e-9);
}

TEST(ResultPanel, NinetyConfettiFallInSixColoursAndKeepTheBottomClearAtFirst)
{
    const double w = 1920, h = 1080;
    const auto first = fx::confetti(0, w, h);
    ASSERT_EQ(first.size(), 90u);
    std::set<QRgb> colours;
    for (std::size_t i = 0; i < first.size(); ++i) {
        colours.insert(first[i].colour.rgb());
        EXPECT_EQ(first[i].colour, first[i % 6].colour);
        // At first no drawn piece lies in the lowest tenth.
        if (first[i].drawn) EXPECT_LE(first[i].p.y(), 0.9 * h) << i;
        EXPECT_GE(first[i].p.y(), -40);
        EXPECT_LE(first[i].p.y(), h + 40);
    }
    EXPECT_EQ(colours.size(), 6u);
    // The same clock gives the same pieces; a later clock moves them down (or wraps them).
    const auto again = fx::confetti(0, w, h);
    const auto later = fx::confetti(0.1, w, h);
    int fell = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].p, again[i].p);
        fell += later[i].p.y() > first[i].p.y();
    }
    EXPECT_GT(fell, 80);
    // Long after, every piece has wrapped once and may fall through the bottom band.
    int low = 0;
    for (const auto& c : fx::confetti(30, w, h)) {
        EXPECT_TRUE(c.drawn);
        low += c.p.y() > 0.9 * h;
    }
    EXPECT_GT(low, 0);
}

}  // namespace
