/*
 * Steps the forest scenery by a fixed frame time and checks its randomly drawn parts against
 * ranges rather than exact values. The water table is checked on its own; the other tests share a
 * fixture that puts the scenery on a picture node, seeds it and shows the window. They then move
 * time forward with advance, directly or through run, and read back the glints, flies, birds and
 * halos.
 */
#include "stage/ambient_life.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>

#include "platform/asset_locator.h"
#include "stage/water_spots.h"
#include "render_dump.h"
#include "ui_kit/picture_node.h"

namespace {

using stage::AmbientLife;
using stage::WaterSpots;

constexpr double FRAME = 1.0 / 60.0;

TEST(WaterSpotsTable, PairsOnTheGridInsideTheStreamBounds)
{
    const std::vector<int>& s = WaterSpots::SPOTS;
    // The table is flat, x then y, so 2165 spots make 4330 numbers. The loop reads s[i + 1] and
    // relies on this even size.
    ASSERT_EQ(s.size(), 2u * 2165u);
    int min_x = 1 << 20, max_x = -1, min_y = 1 << 20, max_y = -1;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        EXPECT_EQ(s[i] % 4, 0);
        EXPECT_EQ(s[i + 1] % 4, 0);
        min_x = std::min(min_x, s[i]);
        max_x = std::max(max_x, s[i]);
        min_y = std::min(min_y, s[i + 1]);
        max_y = std::max(max_y, s[i + 1]);
        // The first pair has nothing before it; later, s[i - 2] and s[i - 1] are the previous x
        // and y. (0, 436) may follow (548, 432), but a repeated (4, 432) fails.
        if (i > 0) {
            // Ordered by row, then by column, each spot once.
            const bool after = s[i + 1] > s[i - 1] || (s[i + 1] == s[i - 1] && s[i] > s[i - 2]);
            EXPECT_TRUE(after) << i;
        }
    }
    EXPECT_EQ(min_x, 0);
    EXPECT_EQ(max_x, 548);
    EXPECT_EQ(min_y, 432);
    EXPECT_EQ(max_y, 924);
}

// The forest sprite: a picture node that says it shows the forest art.
struct ForestFixture : ::testing::Test {
    QWidget window;
    ui_kit::PictureNode* forest = nullptr;
    AmbientLife* life = nullptr;
    QString forest_path;

    void SetUp() override
    {
        window.resize(1672, 941);
        forest = new ui_kit::PictureNode(&window);
        forest->setObjectName("ForestExtensions");
        forest->set_fit(ui_kit::PictureNode::Fit::Stretch);
        forest_path = platform::AssetLocator().path("presentation_v019/forest_wide.png");
        QImage art(forest_path);
        if (art.isNull()) {
            art = QImage(1672, 941, QImage::Format_RGB32);
            art.fill(QColor(0x1b, 0x2a, 0x22));
            forest_path = "/nowhere/presentation_v019/forest_wide.png";
        }
        forest->set_image_from(art, forest_path);
        forest->setGeometry(0, 0, 1672, 941);
        life = new AmbientLife(forest);
        life->seed(20261231);
        window.show();
    }

    void run(double seconds)
    {
        // Rounded, not cut off: 5.9 s must give 354 frames even if the division lands just below
        // that.
        const int frames = int(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) life->advance(FRAME);
    }
};

TEST_F(ForestFixture, SpawnLimitsHoldOverAMinute)
{
    ASSERT_FALSE(life->water_spots().isEmpty());
    int most_glints = 0;
    for (int i = 0; i < 3600; ++i) {
        life->advance(FRAME);
        most_glints = std::max(most_glints, int(life->glints().size()));
        ASSERT_EQ(life->flies().size(), AmbientLife::FLY_COUNT);
        for (const auto& f : life->flies()) ASSERT_FALSE(AmbientLife::in_board(f.home));
    }
    EXPECT_LE(most_glints, AmbientLife::GLINT_COUNT);
    // The lower bound makes the test fail if glints hardly appear, which the upper limit alone
    // would accept.
    EXPECT_GE(most_glints, AmbientLife::GLINT_COUNT - 1);
    // Glints start on water spots and only drift right.
    for (const auto& g : life->glints()) {
        // A glint aged 0.8 may lie up to 4 px right of a spot in its own row, never left of it.
        const bool near_spot = std::any_of(
            life->water_spots().begin(), life->water_spots().end(), [&](const QPointF& s) {
                return std::abs(s.y() - g.pos.y()) < 1e-9 && g.pos.x() >= s.x() &&
                       g.pos.x() - s.x() <= 5 * g.age + 1e-6;
            });
        EXPECT_TRUE(near_spot);
    }
    // Embers rise from the torches and live at most 2.2 s.
    for (const auto& e : life->embers()) {
        EXPECT_LE(e.life, 2.2);
        // Widget y grows downwards, so a negative speed means rising.
        EXPECT_LT(e.vel.y(), 0);
    }
}

TEST_F(ForestFixture, FlocksWaitTheirTurn)
{
    // The first flock may start 6 s after the scenery first runs.
    run(5.9);
    EXPECT_TRUE(life->birds().isEmpty());
    run(0.2);
    ASSERT_FALSE(life->birds().isEmpty());
    EXPECT_GE(life->birds().size(), 2);
    EXPECT_LE(life->birds().size(), 4);
    // The flock started somewhere in the last 0.2 s, so the countdown to the next may already have
    // lost that much.
    EXPECT_GE(life->next_flock(), 14 - 0.2);
    EXPECT_LE(life->next_flock(), 26);
    // No flock starts while one flies, and the next waits for its own time.
    double flying_since = life->time();
    while (!life->birds().isEmpty()) life->advance(FRAME);
    const double crossing = life->time() - flying_since;
    EXPECT_GT(crossing, 15.0);  // about 2000 px at 80..105 px/s
    const double left_at = life->time();
    // A crossing of roughly 19 to 25 s can outlast the countdown, which then leaves no wait at
    // all.
    const double wait = std::max(0.0, life->next_flock());
    while (life->birds().isEmpty() && life->time() < left_at + 40) life->advance(FRAME);
    EXPECT_NEAR(life->time() - left_at, wait, 0.05);
}

TEST_F(ForestFixture, FireflyHomesAvoidTheBoard)
{
    for (int i = 0; i < 2000; ++i) EXPECT_FALSE(AmbientLife::in_board(life->new_fly().home));
    const AmbientLife::Fly f = life->new_fly();
    EXPECT_GE(f.life, 5);
    EXPECT_LE(f.life, 11);
    EXPECT_GE(f.speed, 0.35);
    EXPECT_LE(f.speed, 0.7);
}

TEST_F(ForestFixture, IdleUnderAnotherPictureOrWhileHidden)
{
    run(1.0);
    const double t = life->time();
    forest->set_image_from(QImage(10, 10, QImage::Format_RGB32), "/x/cosmetics/iron_hall.png");
    run(2.0);
    EXPECT_DOUBLE_EQ(life->time(), t);
    // Asked relative to the forest, so this tests the scenery's own hiding, whatever the window's
    // state.
    EXPECT_FALSE(life->isVisibleTo(forest));
    forest->set_image_from(QImage(1672, 941, QImage::Format_RGB32), forest_path);
    forest->hide();
    run(2.0);
    EXPECT_DOUBLE_EQ(life->time(), t);
    forest->show();
    run(1.0);
    EXPECT_NEAR(life->time(), t + 1.0, 1e-6);  // resumes where it stopped
    EXPECT_TRUE(life->isVisible());
}

TEST_F(ForestFixture, AnEmptyWaterTableMeansNoGlints)
{
    life->set_water_spots({});
    run(2.0);
    EXPECT_TRUE(life->glints().isEmpty());
}

TEST_F(ForestFixture, TorchHalosFlickerWithinTheirRange)
{
    for (int i = 0; i < 600; ++i) {
        life->advance(FRAME);
        for (int k = 0; k < 4; ++k) {
            const double f = life->flicker(k);
            ASSERT_GE(f, 0.0 - 1e-9);
            ASSERT_LE(f, 1.0 + 1e-9);
            // Torch k owns halos 2k and 2k + 1. A flicker of 0.5 gives the first an alpha of 0.10
            // and the second a scale of 15.5 / 14.
            EXPECT_NEAR(life->halos()[2 * k].alpha, 0.07 + 0.06 * f, 1e-9);
            EXPECT_NEAR(life->halos()[2 * k + 1].scale, (14 + 3 * f) / 14, 1e-9);
        }
    }
    run(7.0);  // birds in the sky for the picture
    const QImage shot = test_render::grab(&window, "forest_scenery");
    EXPECT_FALSE(shot.isNull());
}

}  // namespace
