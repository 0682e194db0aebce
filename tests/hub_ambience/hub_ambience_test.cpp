/*
 * Drives the home page's animated effects with fixed time steps and checks the state they report,
 * the pixels they paint and the areas they ask to redraw. A HomeFx is made as a child of the
 * fixture's widget with a fixed seed; on a desktop layout, showing that widget builds it. After
 * that update_frame moves it on and paint_layer draws it into an image at a scale the test picks.
 * The water probes are sorted by the same colour measure that is tested by itself further down,
 * and the painting is checked for the water and flames at the expected places. The water spirit is
 * a separate widget, stepped alone to check its pool of particles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>

#include "paint_spy.h"
#include "platform/asset_locator.h"
#include "stage/home_fx.h"
#include "stage/home_fx_regions.h"
#include "stage/water_spirit.h"

namespace {

using stage::HomeFx;
using stage::WaterSpirit;
using R = stage::HomeFxRegions;

class HomeFxTest : public ::testing::Test {
protected:
    // The parent outlives each effect: the unique_ptr in a test's body goes before the fixture's
    // members do, and a destroyed child leaves its parent's list, so root doesn't delete it a
    // second time.
    QWidget root;
    bool phone = false;

    std::unique_ptr<HomeFx> make(quint32 seed = 7)
    {
        auto fx = std::make_unique<HomeFx>(&root);
        HomeFx::Options o;
        // The layout is asked for through a call that reads the phone flag, so a test sets the
        // flag before make, and the fixture must live as long as the effect.
        o.phone_layout = [this] { return phone; };
        o.seed = seed;
        o.seeded = true;
        fx->setup(o);
        return fx;
    }
};

TEST_F(HomeFxTest, APhoneLayoutBuildsNothingUntilTheHubWakesIt)
{
    phone = true;
    auto fx = make();
    root.show();
    EXPECT_FALSE(fx->built());
    fx->set_awake(false);
    EXPECT_FALSE(fx->built());
    fx->set_awake(true);
    ASSERT_TRUE(fx->built());
    EXPECT_EQ(fx->glow_count(), 5);
    EXPECT_EQ(fx->flame_count(), 4);  // the far lantern only glows
    EXPECT_EQ(int(fx->discs().size()), HomeFx::PUFF_DISCS);
    // Waking it a second time must not build again: the count of glows stays at 5.
    fx->set_awake(true);
    EXPECT_EQ(fx->glow_count(), 5);
}

TEST_F(HomeFxTest, ADesktopLayoutBuildsOnShowing)
{
    auto fx = make();
    EXPECT_FALSE(fx->built());
    root.show();
    EXPECT_TRUE(fx->built());
}

TEST_F(HomeFxTest, FlocksStayOutOfSightOutsideTheSkyBand)
{
    auto fx = make(11);
    root.show();
    QImage canvas(int(R::WIDTH), int(R::HEIGHT), QImage::Format_ARGB32_Premultiplied);
    int flocks_seen = 0;
    std::size_t last = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        fx->update_frame(1.0 / 60.0);
        const auto& birds = fx->birds();
        // A flock shows as a rise in the number of birds from one frame to the next. Birds that
        // leave only lower the number and are not counted.
        if (birds.size() > last) ++flocks_seen;
        last = birds.size();
        for (const auto& b : birds) {
            EXPECT_GE(b.x, R::SKY_BAND.left() - 120.0 - 1.0);
            EXPECT_LE(b.x, R::SKY_BAND.right() + 120.0 + 1.0);
        }
        // The drawn count is refreshed by painting, so it is compared only right after
        // paint_layer, twice for each simulated second.
        if (frame % 30 == 0) {
            QPainter p(&canvas);
            fx->paint_layer(p);
            int inside = 0;
            for (const auto& b : birds) inside += fx->bird_visible(b);
            EXPECT_EQ(fx->birds_drawn(), inside);
        }
    }
    // The run lasts 7200 frames of 1/60 s, or 120 s. After the first flock 117 s remain: gaps of
    // 18 s give 6 more and gaps of 10 s give 11 more, so 7 to 12 are expected and the bounds leave
    // one on either side.
    EXPECT_GE(flocks_seen, 6);  // the first after 3 s, then every 10 to 18 s
    EXPECT_LE(flocks_seen, 13);
}

TEST_F(HomeFxTest, OnlyTheFirstTwentyStartedPuffsAreDrawn)
{
    auto fx = make();
    root.show();
    auto& puffs = fx->puffs_for_test();
    puffs.clear();
    for (int i = 0; i < 25; ++i)
        puffs.push_back({QPointF(100 + i, 100), QPointF(10, 0), 0.2, 1.5, 2.0});
    // The negative third value marks a puff that has not started, and one step of 0.01 still
    // leaves it below zero. It is put in front so that a disc handed out by list position would go
    // to it.
    puffs.insert(puffs.begin(), HomeFx::Puff{QPointF(1, 1), QPointF(), -0.3, 1.5, 2.0});
    fx->update_frame(0.01);
    int lit = 0;
    for (const auto& d : fx->discs()) lit += d.alpha > 0.0;
    EXPECT_EQ(lit, 20);
    // The waiting puff takes no disc: the first disc shows the first started puff.
    EXPECT_NEAR(fx->discs().front().position.x(), 100.1, 0.01);
    // Two more seconds outlast the started puffs, so the list must fall below the 26 it held.
    for (int i = 0; i < 200; ++i) fx->update_frame(0.01);
    EXPECT_LT(fx->puffs().size(), 26u);  // ended puffs leave
}

TEST_F(HomeFxTest, SmokeComesInTwoBurstsOfFiveFromOneNostril)
{
    auto fx = make(3);
    root.show();
    fx->puffs_for_test().clear();
    // In floating point 240 steps of 1/60 s may add up to just under 4 s; the one extra step gets
    // past it.
    for (int i = 0; i < 241; ++i) fx->update_frame(1.0 / 60.0);  // past the first 4 s
    const auto& puffs = fx->puffs();
    // All ten are in the list just after the 4 s mark, so the second burst is already there,
    // waiting, when the first begins.
    ASSERT_EQ(puffs.size(), 10u);
    const double x0 = puffs.front().pos.x();
    for (const auto& p : puffs) {
        EXPECT_GE(p.life, 1.3);
        EXPECT_LE(p.life, 1.8);
        EXPECT_LT(std::abs(p.pos.x() - x0), 40.0);  // one nostril
    }
}

TEST_F(HomeFxTest, GlowsAndBreathStayInTheirRanges)
{
    auto fx = make();
    root.show();
    for (int i = 0; i < 600; ++i) {
        fx->update_frame(1.0 / 30.0);
        for (int g = 0; g < fx->glow_count(); ++g) {
            // The small allowance covers rounding when the glow stands right at an end of its
            // range.
            EXPECT_GE(fx->glow_alpha(g), 0.34 - 1e-9);
            EXPECT_LE(fx->glow_alpha(g), 0.50 + 1e-9);
        }
        EXPECT_GE(fx->breath(), 0.0);
        EXPECT_LE(fx->breath(), 1.0);
    }
}

// The water as the window shows it: laid at the device's own pixels over the painted stream,
// a little lighter or darker where the ripple passes, and nowhere else.
TEST_F(HomeFxTest, TheWaterFlowsOverThePaintedStreamAtAnyScale)
{
    auto fx = make();
    root.show();
    const QImage painting(platform::AssetLocator().path(QString::fromLatin1(HomeFx::PAINTING)));
    ASSERT_FALSE(painting.isNull());
    // Probes away from the torch glows, the flames and the cat, which lie over the water.
    const auto clear = [](QPointF at) {
        for (const auto& t : R::TORCHES)
            if (QLineF(at, t.centre).length() < t.glow_radius + 6) return false;
        return !R::BELLY_BOX.adjusted(-6, -6, 6, 6).contains(at);
    };
    std::vector<QPoint> stream, ground;
    for (int y = int(R::WATER_BOX.top()) + 5; y < int(R::WATER_BOX.bottom()) - 5; y += 23)
        for (int x = int(R::WATER_BOX.left()) + 5; x < int(R::WATER_BOX.right()) - 5; x += 19) {
            if (!clear(QPointF(x, y))) continue;
            // The whole neighbourhood alike, so a sample one pixel off reads the same.
            double lo = 1.0, hi = 0.0;
            // Looks at the 25 pixels around the probe. The margin of 5 in the loops above keeps
            // this reach of 2 inside the water box.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const double m = HomeFx::water_measure(painting.pixel(x + dx, y + dy));
                    lo = std::min(lo, m);
                    hi = std::max(hi, m);
                }
            // Only clear cases are kept: all 25 pixels full water, or none of them water at all.
            // Probes on a bank, where the two mix, go into neither list.
            if (lo >= 1.0) stream.push_back({x, y});
            if (hi <= 0.0) ground.push_back({x, y});
        }
    ASSERT_GE(stream.size(), 20u);
    ASSERT_GE(ground.size(), 20u);
    struct Case {
        double k;    // painter scale
        double dpr;  // device pixels per logical pixel
        bool smooth;
    };
    for (const Case c : {Case{1.0, 1.0, false}, Case{1920.0 / 1672.0, 1.0, false},
                         Case{1280.0 / 1672.0, 2.0, false}, Case{1920.0 / 1672.0, 1.0, true}}) {
        const QSize logical(int(std::ceil(R::WIDTH * c.k)), int(std::ceil(R::HEIGHT * c.k)));
        const auto draw = [&] {
            // The image is made in device pixels, while the ratio set next lets the painter go on
            // working in logical ones. At a ratio of 2 the image has twice the logical size each
            // way.
            QImage out(logical * c.dpr, QImage::Format_ARGB32_Premultiplied);
            out.setDevicePixelRatio(c.dpr);
            out.fill(Qt::transparent);
            QPainter p(&out);
            p.setRenderHint(QPainter::SmoothPixmapTransform, c.smooth);
            p.scale(c.k, c.k);
            fx->paint_layer(p);
            return out;
        };
        const QImage before = draw();
        const double d = c.k * c.dpr;
        const auto at = [&](const QImage& img, QPoint q) {
            // Takes the centre of the painting's pixel to device pixels. With a scale of 1280/1672
            // and a ratio of 2, d is about 1.531, so x = 100 reads column int(100.5 * 1.531) =
            // 153.
            return img.pixel(int((q.x() + 0.5) * d), int((q.y() + 0.5) * d));
        };
        int moved = 0;
        // The effect is shared by all the cases and its time is not reset, so each case starts
        // from where the one before it stopped.
        for (int second = 0; second < 60; ++second) fx->update_frame(1.0 / 60.0);
        const QImage after = draw();
        for (const QPoint q : stream) {
            const QRgb paint = painting.pixel(q);
            for (const QImage* img : {&before, &after}) {
                const QRgb got = at(*img, q);
                // 90 % of the painted water, lightened or darkened by at most 7 %.
                EXPECT_NEAR(qAlpha(got), 229, 1) << c.k << " " << q.x() << "," << q.y();
                // The image is premultiplied and pixel() gives the stored values, so the painted
                // colour is expected at 0.9 of itself. A change of 7 % on the brightest channel is
                // about 16, which the allowance of 20 covers along with rounding.
                EXPECT_NEAR(qRed(got), 0.9 * qRed(paint), 20) << c.k << " " << q.x() << "," << q.y();
                EXPECT_NEAR(qGreen(got), 0.9 * qGreen(paint), 20);
                EXPECT_NEAR(qBlue(got), 0.9 * qBlue(paint), 20);
                // In a premultiplied image no colour may exceed the alpha, so the lightening has
                // to stay under it.
                EXPECT_LE(qRed(got), qAlpha(got));
            }
            moved += at(before, q) != at(after, q);
        }
        for (const QPoint q : ground) EXPECT_EQ(qAlpha(at(before, q)), 0) << q.x() << "," << q.y();
        // A second later the ripple has moved on over most of the stream.
        EXPECT_GT(moved, int(stream.size()) / 2) << c.k;
    }
}

// The layer covers the whole window, so each step asks to draw again only what it changed:
// every pixel that differs from the last frame lies in the part it asks for, and most
// frames ask for far less than the window.
TEST_F(HomeFxTest, EachStepRedrawsOnlyWhatChanged)
{
    test_support::PaintSpy spy;
    root.resize(1920, 1080);
    auto fx = make(3);
    fx->setGeometry(root.rect());
    root.show();
    fx->installEventFilter(&spy);
    const double k = 1920.0 / R::WIDTH;
    const auto draw = [&] {
        QImage out(root.size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        // Width and height are scaled separately, so that the drawing fills the whole 1920 by 1080
        // image.
        p.scale(k, 1080.0 / R::HEIGHT);
        fx->paint_layer(p);
        return out;
    };
    int small = 0;
    int checked = 0;
    bool smoke = false;
    bool birds = false;
    for (int frame = 0; frame < 60 * 7; ++frame) {
        const bool check = frame % 9 == 0;
        // Drawn before the step, since the comparison needs the frame as it was. Whole images are
        // slow to compare, so only every ninth frame is checked, 47 of the 420.
        const QImage before = check ? draw() : QImage();
        fx->update_frame(1.0 / 60.0);
        if (!check) continue;
        spy.clear();
        // update() only queues a paint, so events must run before the spy has an area to report.
        // The loop stops at the first paint and gives up after 20 rounds.
        for (int i = 0; i < 20 && spy.painted.isEmpty(); ++i) QApplication::processEvents();
        ASSERT_FALSE(spy.painted.isEmpty()) << frame;
        const QImage after = draw();
        for (int y = 0; y < after.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            for (int x = 0; x < after.width(); ++x)
                if (a[x] != b[x]) {
                    ASSERT_TRUE(spy.painted.contains(QPoint(x, y))) << frame << " " << x << "," << y;
                }
        }
        // A frame counts as small when it asks for less than a quarter of the window, which is
        // 518,400 pixels here.
        small += spy.area() < qint64(root.width()) * root.height() / 4;
        ++checked;
        smoke = smoke || !fx->puffs().empty();
        birds = birds || fx->birds_drawn() > 0;
    }
    // The run of 7 s takes in the first birds at 3 s and the first smoke at 4 s. Without both, the
    // pixel check would pass without having covered the moving parts.
    EXPECT_TRUE(smoke);
    EXPECT_TRUE(birds);
    EXPECT_GT(small, checked / 2);
}

TEST(HomeFxMeasures, FlameAndWater)
{
    EXPECT_DOUBLE_EQ(HomeFx::flame_measure(qRgb(255, 160, 40)), 1.0);
    EXPECT_DOUBLE_EQ(HomeFx::flame_measure(qRgb(100, 90, 40)), 0.0);
    EXPECT_DOUBLE_EQ(HomeFx::flame_measure(qRgb(230, 230, 255)), 0.0);  // bluish white
    // The measure has to reach exactly 1 and exactly 0, since the stream and ground probes of the
    // water test are picked by those two values.
    EXPECT_DOUBLE_EQ(HomeFx::water_measure(qRgb(40, 140, 220)), 1.0);
    EXPECT_DOUBLE_EQ(HomeFx::water_measure(qRgb(40, 60, 220)), 0.0);    // too little green
    EXPECT_DOUBLE_EQ(HomeFx::water_measure(qRgb(110, 120, 150)), 0.0);  // grey stone
}

TEST(HomeFxPainting, HoldsWhatTheEffectsLookFor)
{
    const QString path = platform::AssetLocator().path(QString::fromLatin1(HomeFx::PAINTING));
    ASSERT_FALSE(path.isEmpty());
    const QImage img(path);
    ASSERT_EQ(img.size(), QSize(1672, 941));
    int water = 0;
    int elsewhere = 0;
    // Every fourth pixel is read each way, so one counted sample stands for 16 pixels and 1500
    // samples for some 24,000.
    for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4) {
            const double m = HomeFx::water_measure(img.pixel(x, y));
            if (m < 0.5) continue;
            (R::WATER_BOX.contains(x, y) ? water : elsewhere)++;
        }
    EXPECT_GT(water, 1500);
    EXPECT_LT(elsewhere, water / 50);  // sky and stones stay out
    // Only the first four torches carry a flame; the fifth has a glow alone. The box around each
    // centre is 17 by 25, so more than 40 of its 425 pixels must look like flame.
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF c = R::TORCHES[i].centre;
        int flame = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                flame += HomeFx::flame_measure(img.pixel(int(c.x()) + dx, int(c.y()) + dy)) > 0.5;
        EXPECT_GT(flame, 40) << i;
    }
}

TEST(WaterSpiritPool, NeverMoreThanFourteenAndTheLowestFreeSlot)
{
    QWidget root;
    WaterSpirit spirit(&root);
    spirit.setGeometry(R::SPIRIT_BOX.toRect());
    spirit.setup(nullptr, 5);
    root.show();
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // A copy, because the step changes the list and the check needs both states.
        const auto before = spirit.particles();
        spirit.update_frame(1.0 / 20.0);
        const auto& now = spirit.particles();
        most = std::max(most, now.size());
        ASSERT_LE(now.size(), std::size_t(WaterSpirit::SLOTS));
        // Life runs down, so particles with no more than one step left end in this step. A list
        // longer than the survivors means a birth: of 8 particles one ends, 7 survive, and a new
        // size of 8 shows a newborn.
        if (now.size() > before.size() - std::count_if(before.begin(), before.end(), [](const auto& p) {
                                          return p.life <= 1.0 / 20.0;
                                      })) {
            // The newborn has the lowest slot nobody else holds.
            const int born = now.back().slot;
            // The newborn is the last in the list and is left out of the search, so each lower
            // slot must be held by somebody else.
            for (int s = 0; s < born; ++s)
                EXPECT_TRUE(std::any_of(now.begin(), now.end() - 1,
                                        [s](const auto& p) { return p.slot == s; }));
        }
    }
    // Shows that the pool really filled up, so that the slot check above had lower slots to look
    // at.
    EXPECT_GE(most, 8u);
    // Life counts down from birth, so a particle comes in from nothing at 3.6 and is gone again at
    // 0. At 2.75 it stands at about 0.458, and at 1.5 it is at 0.5.
    EXPECT_DOUBLE_EQ(WaterSpirit::particle_alpha(3.6), 0.0);
    EXPECT_DOUBLE_EQ(WaterSpirit::particle_alpha(2.75), 2.75 / 3.0 * 0.5);
    EXPECT_DOUBLE_EQ(WaterSpirit::particle_alpha(1.5), 0.5);
    EXPECT_DOUBLE_EQ(WaterSpirit::particle_alpha(0.0), 0.0);
}

}  // namespace
