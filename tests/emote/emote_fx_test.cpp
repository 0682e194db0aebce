/*
 * Checks animated emotes as arithmetic, as a catalog and as live widgets. The pose cases need no
 * widget: motion name, time and side go in, and offsets, turn and scales come out. The widget
 * cases read and set the public state (elapsed, playing, shade), step a clock by hand or call
 * advance, and find the result in pixels rendered to an image. The last case draws a premium icon
 * alone and probes its middle row.
 */
#include "emote/emote_fx.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <numbers>

#include "monetization/premium_icons.h"
#include "platform/frame_clock.h"

namespace {

using emote::EmoteFx;
using emote::Pose;

constexpr double PI = std::numbers::pi;

// One row of the pose table. Offsets scale with the side, so -32 here means 0.32 of it, upwards.
struct PoseCase {
    const char* name;
    const char* motion;
    double t;
    Pose want;  // for a side of 100
};

class Motion : public testing::TestWithParam<PoseCase> {};

TEST_P(Motion, PoseAtTime)
{
    const PoseCase& c = GetParam();
    const Pose p = EmoteFx::pose(QString::fromLatin1(c.motion), c.t, 100.0);
    EXPECT_NEAR(p.dx, c.want.dx, 1e-6);
    EXPECT_NEAR(p.dy, c.want.dy, 1e-6);
    EXPECT_NEAR(p.turn, c.want.turn, 1e-6);
    EXPECT_NEAR(p.sx, c.want.sx, 1e-6);
    EXPECT_NEAR(p.sy, c.want.sy, 1e-6);
}

// The expected values follow simple curves. A jump lasts 0.9: at 0.225 it is a quarter through, so
// the rise is sin(PI / 4) * 32, about 22.6. Spin fits cos(4t): at PI / 8 that is 0, yet the width
// is held at 0.06, and at PI / 4 it is -1, a mirror image. Flip rests until 0.9 and then turns by
// PI within 0.5, so 1.15 gives PI / 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Motion,
    testing::Values(
        PoseCase{"JumpTop", "jump", 0.45, {0, -32, 0, 1, 1}},
        PoseCase{"JumpRisingTurns", "jump", 0.225, {0, -std::sin(PI * 0.25) * 32, 0.25, 1, 1}},
        PoseCase{"JumpLandsSquashed",
                 "jump",
                 0.9 * 0.95,
                 {0, -std::sin(PI * 0.95) * 32, std::sin(2 * PI * 0.95) * 0.25, 1.08, 0.9}},
        PoseCase{"JumpRepeats", "jump", 0.9 + 0.45, {0, -32, 0, 1, 1}},
        PoseCase{"SpinFullWidthAtStart", "spin", 0.0, {0, 0, 0, 1, 1}},
        PoseCase{"SpinNeverVanishes", "spin", PI / 8, {0, 0, 0, 0.06, 1}},
        PoseCase{"SpinMirrored", "spin", PI / 4, {0, 0, 0, -1, 1}},
        PoseCase{"FlipStillAtFirst", "flip", 0.5, {0, 0, 0, 1, 1}},
        PoseCase{"FlipHalfway", "flip", 1.15, {0, 0, PI / 2, 1, 1}},
        PoseCase{"FlipDone", "flip", 1.39, {0, 0, 0.98 * PI, 1, 1}},
        PoseCase{"FlipUprightAgain", "flip", 1.45, {0, 0, 0, 1, 1}},
        PoseCase{"BounceTop", "bounce", PI / 10, {0, -18, 0, 1, 1}},
        PoseCase{"BounceBelowStaysUp", "bounce", 3 * PI / 10, {0, -18, 0, 1, 1}},
        PoseCase{"Shake",
                 "shake",
                 0.05,
                 {0, 0, std::sin(1.5) * 0.12 * (0.6 + 0.4 * std::sin(0.15)), 1, 1}},
        PoseCase{"Wave", "wave", PI / 14, {0, 0, 0.32, 1, 1}},
        PoseCase{"BowDeepest", "bow", 0.8, {0, 0, 0.45, 1, 1}},
        PoseCase{"Pulse", "pulse", PI / 14, {0, 0, 0, 1.14, 1.14}},
        PoseCase{"UnknownMotionPulses", "dance", PI / 14, {0, 0, 0, 1.14, 1.14}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmoteFx, TableCoversTheCatalogAndUnknownIdsGetTheStar)
{
    QSet<QString> ids;
    for (const auto& fx : EmoteFx::FX) ids.insert(fx.id.toString());
    // The set folds duplicates, so a repeated id in the table would lower this count.
    EXPECT_EQ(ids.size(), 25);
    const auto ola = EmoteFx::fx_of(u"emote_ola");
    EXPECT_EQ(ola.art, u"peao_branco");
    EXPECT_EQ(ola.motion, u"wave");
    const auto unknown = EmoteFx::fx_of(u"emote_inventado");
    EXPECT_EQ(unknown.art, u"glyph:star");
    EXPECT_EQ(unknown.motion, u"pulse");
    // Made without a parent, the widget belongs to the test, hence the unique_ptr.
    std::unique_ptr<EmoteFx> fx(EmoteFx::make("emote_inventado", 40));
    EXPECT_EQ(fx->motion, "pulse");
    EXPECT_EQ(fx->objectName(), "EmoteFx");
    EXPECT_TRUE(fx->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Every emote has visible art of its own: glyphs in gold, pieces from the founder set.
TEST(EmoteFx, EveryEmoteDrawsDistinctArt)
{
    // Keyed by art name, because several emotes share one drawing: 25 entries end up as 18 images.
    QHash<QString, QImage> by_art;
    for (const auto& entry : EmoteFx::FX) {
        std::unique_ptr<EmoteFx> fx(EmoteFx::make(entry.id.toString(), 64));
        const QImage art = fx->art();
        ASSERT_FALSE(art.isNull()) << entry.id.toString().toStdString();
        int covered = 0;
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x) covered += qAlpha(art.pixel(x, y)) > 128;
        // The bounds rule out nearly blank art and a filled square. For 64 x 64 pixels they are
        // 341 and 3686.
        EXPECT_GT(covered, art.width() * art.height() / 12) << entry.id.toString().toStdString();
        EXPECT_LT(covered, art.width() * art.height() * 9 / 10);
        by_art.insert(entry.art.toString(), art);
    }
    const QList<QImage> arts = by_art.values();
    for (int i = 0; i < arts.size(); ++i)
        for (int j = i + 1; j < arts.size(); ++j) EXPECT_NE(arts[i], arts[j]);
    EXPECT_EQ(by_art.size(), 18);
}

TEST(EmoteFx, MovesOnlyWhilePlayingAndShown)
{
    // Declared before the widgets bound to it, so it is destroyed after them.
    platform::FrameClock clock;
    std::unique_ptr<EmoteFx> fx(EmoteFx::make("emote_uau", 40));
    fx->bind_clock(&clock);
    clock.step(0.1);
    EXPECT_EQ(fx->elapsed, 0.0) << "not on screen";
    fx->show();
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(fx->elapsed, 0.1);
    fx->playing = false;
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(fx->elapsed, 0.1);

    // Shown, but outside its parent's area (a gallery scrolled past it): it holds still.
    QWidget view;
    view.resize(100, 100);
    // Owned by the view, so no unique_ptr here.
    EmoteFx* inside = EmoteFx::make("emote_uau", 40, &view);
    inside->bind_clock(&clock);
    view.show();
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(inside->elapsed, 0.1);
    // The view is 100 high, so a top edge at 140 leaves nothing visible; at 80, rows 80 to 99
    // still show.
    inside->move(0, 140);
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(inside->elapsed, 0.1) << "clipped away";
    inside->move(0, 80);  // half in view
    clock.step(0.1);
    EXPECT_DOUBLE_EQ(inside->elapsed, 0.2);
}

TEST(EmoteFx, DrawnPoseMovesTheArt)
{
    std::unique_ptr<EmoteFx> fx(EmoteFx::make("emote_boa_partida", 80));  // bounce
    fx->show();
    // Finds the first row with solid art, or -1 if there is none. Leaving out the window
    // background flag keeps the widget's own background from counting as art.
    const auto top_row = [&] {
        QImage img(fx->size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        fx->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 128) return y;
        return -1;
    };
    const int rest = top_row();
    fx->advance(PI / 10);  // the top of the bounce: 0.18 x 80 up
    const int risen = top_row();
    // 0.18 x 80 is 14.4; the tolerance absorbs rounding and soft edges.
    EXPECT_NEAR(rest - risen, 14, 2);
    fx->shade = 0.45;
    QImage img(fx->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    fx->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    // The art's centre has moved up with the bounce, so the probe follows it. The limit is 246 *
    // 0.5 + 8 = 131.
    const QColor mid = img.pixelColor(40, 40 - 14);
    EXPECT_LT(mid.red(), 0xf6 * 0.5 + 8);
}

TEST(PremiumIcons, SquareInTheMiddleAndThinLinesStayVisible)
{
    QImage img(100, 40, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // The icon takes the largest centred square, here x from 30 to 70, so the probes at 28 and 10
    // lie outside it.
    monetization::PremiumIcons::icon(p, u"target", QRectF(0, 0, 100, 40), Qt::white);
    p.end();
    // The outer ring spans 16 px either side of the middle, never further.
    EXPECT_GT(qAlpha(img.pixel(50, 20)), 200);
    EXPECT_GT(qAlpha(img.pixel(50 - 16, 20)), 60);
    EXPECT_EQ(qAlpha(img.pixel(50 - 22, 20)), 0);
    EXPECT_EQ(qAlpha(img.pixel(10, 20)), 0);
    EXPECT_DOUBLE_EQ(monetization::PremiumIcons::line_width(10), 1.5);
    EXPECT_FALSE(monetization::PremiumIcons::knows(u""));
    EXPECT_TRUE(monetization::PremiumIcons::knows(u"hammer"));
}

}  // namespace
