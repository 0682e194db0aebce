/*
 * Drives the end-of-game overlay through its life: entrance, particle burst, countdown, fade-out
 * and the dismissed signal. The tests move time themselves by calling advance() in steps of a
 * sixtieth of a second, so none of them waits on a real clock. show_result() starts a showing; the
 * countdown, a click, a key or hide_result() ends it. From then is_showing() is false while the
 * widget stays visible for a fade of about 0.4 s, and dismissed comes only at the end of that
 * fade.
 */
#include "stage/game_result_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "platform/asset_locator.h"
#include "render_dump.h"
#include "ui_kit/esc_stack.h"

namespace {

using stage::GameResultOverlay;

constexpr double FRAME = 1.0 / 60.0;

struct OverlayFixture : ::testing::Test {
    QWidget window;
    // Created with the window as its parent, so the tests never delete it.
    GameResultOverlay* overlay = nullptr;

    void SetUp() override
    {
        window.resize(1280, 720);
        // A dark green of known value behind the overlay; the render test relies on it to tell a
        // veiled corner from a bare one.
        QPalette night = window.palette();
        night.setColor(QPalette::Window, QColor(0x1b, 0x2a, 0x22));
        window.setPalette(night);
        window.setAutoFillBackground(true);
        overlay = new GameResultOverlay(&window);
        // A fixed seed keeps the particle bursts repeatable, which the count thresholds below
        // depend on.
        overlay->seed(7);
        // A child widget reports isVisible() only when its window is shown too, so the visibility
        // checks need this.
        window.show();
        QCoreApplication::processEvents();
    }

    // Steps whole frames until `until` seconds have passed since the call.
    void run(double seconds)
    {
        // Rounds to the nearest frame in each call: 0.76 s is 45.6 frames and runs 46, 0.04 s is
        // 2.4 and runs 2. Split runs can therefore differ slightly from their sum.
        const int frames = int(std::lround(seconds / FRAME));
        for (int i = 0; i < frames; ++i) overlay->advance(FRAME);
    }
};

TEST_F(OverlayFixture, OutcomesOutsideTheThreeShowNothingAndNeverDismiss)
{
    QSignalSpy dismissed(overlay, &GameResultOverlay::dismissed);
    // Matching is exact and case-sensitive: "win" and "VICTORY" are refused just like the empty
    // string.
    for (const char* outcome : {"", "abandon", "win", "VICTORY"}) {
        overlay->show_result(QString::fromLatin1(outcome));
        EXPECT_FALSE(overlay->is_showing()) << outcome;
        EXPECT_FALSE(overlay->isVisible()) << outcome;
    }
    // Longer than the 6.4 s a real showing takes, so a countdown started by mistake would have
    // fired by now.
    run(8);
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(overlay->result, QString());
}

// The entrance read at a few moments, for the two timelines.
struct Moment {
    const char* outcome;
    double at;
    double amount;
    double glow_alpha;
    double art_alpha;
    double flash;
};

// Each Moment runs on a fresh fixture, so its time counts from a first showing.
class OverlayTimeline : public OverlayFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(OverlayTimeline, EntranceValues)
{
    const Moment m = GetParam();
    overlay->show_result(QString::fromLatin1(m.outcome));
    run(m.at);
    // Between 0.2 s and 0.32 s the defeat backdrop is expected to go from 0.44 to 0.71, about
    // 0.037 a frame; the tolerance thus covers roughly one frame of rounding.
    EXPECT_NEAR(overlay->backdrop_amount(), m.amount, 0.04);
    EXPECT_NEAR(overlay->glow_alpha(), m.glow_alpha, 0.04);
    EXPECT_NEAR(overlay->art_alpha(), m.art_alpha, 0.05);
    EXPECT_NEAR(overlay->flash_alpha(), m.flash, 0.03);
}

// Columns follow Moment: time, backdrop, glow, art, flash. The row at 0.0 runs no frames and reads
// the state show_result() leaves behind.
INSTANTIATE_TEST_SUITE_P(
    Moments, OverlayTimeline,
    ::testing::Values(Moment{"victory", 0.0, 0, 0, 0, 0},
                      Moment{"victory", 0.45, 1, 0.5, 0.57, 0},
                      Moment{"victory", 1.0, 1, 1, 1, 0},
                      Moment{"draw", 0.6, 1, 0.75, 1, 0},
                      Moment{"defeat", 0.2, 0.44, 0, 0, 0},
                      Moment{"defeat", 0.32, 0.71, 0.24, 0.45, 0.32},
                      Moment{"defeat", 0.62, 1, 0.84, 1, 0.16},
                      Moment{"defeat", 1.0, 1, 1, 1, 0}));

TEST_F(OverlayFixture, ImpactShakesTheArtAndBurstsAtItsMoment)
{
    overlay->show_result("victory");
    // 46 frames, about 0.767 s, end just before the impact; the two frames that follow reach 0.8
    // s, just after it.
    run(0.76);
    EXPECT_TRUE(overlay->particles().isEmpty());
    EXPECT_DOUBLE_EQ(overlay->shake(), 0.0);
    run(0.04);
    // 90 confetti and 40 sparks, less whatever fell out in the first frame.
    EXPECT_GE(overlay->particles().size(), 120);
    EXPECT_GT(overlay->shake(), 3.0);
    run(0.2);
    EXPECT_DOUBLE_EQ(overlay->shake(), 0.0);
    EXPECT_EQ(overlay->art_draw_rect().center(), overlay->art_rest_rect().center());

    // Shown straight over the victory, so the zero confetti count below also proves that the
    // earlier burst was cleared.
    overlay->show_result("defeat");
    run(0.6);
    EXPECT_GT(overlay->shake(), 6.0);
    int shards = 0, embers = 0, confetti = 0;
    for (const auto& q : overlay->particles()) {
        shards += q.kind == "shard";
        embers += q.kind == "ember";
        confetti += q.kind == "confetti";
    }
    EXPECT_GE(shards, 30);
    EXPECT_GE(embers, 50);
    EXPECT_EQ(confetti, 0);
}

TEST_F(OverlayFixture, DrawConfettiIsNeverGold)
{
    overlay->show_result("draw");
    run(3.0);  // burst and trickle
    int confetti = 0;
    for (const auto& q : overlay->particles()) {
        if (q.kind != "confetti") continue;
        ++confetti;
        // Gold is full red over a weaker blue; silver and blue never are.
        EXPECT_FALSE(q.col.redF() > 0.99 && q.col.blueF() < 0.5) << q.col.name().toStdString();
    }
    // Without this the colour check would pass on an empty list.
    EXPECT_GT(confetti, 0);
}

TEST_F(OverlayFixture, WithoutInputItDismissesAfterTheCountdownAndTheFade)
{
    QSignalSpy dismissed(overlay, &GameResultOverlay::dismissed);
    overlay->show_result("victory");
    // Stops three frames short of the 6 s countdown, then goes frame by frame to catch both
    // moments.
    run(5.95);
    EXPECT_TRUE(overlay->is_showing());
    double hidden_at = -1, dismissed_at = -1, t = 5.95;
    // The 8 s limit ends the loop if the signal never comes; the checks after it then fail instead
    // of hanging.
    while (dismissed.isEmpty() && t < 8) {
        overlay->advance(FRAME);
        t += FRAME;
        if (hidden_at < 0 && !overlay->is_showing()) {
            hidden_at = t;
            EXPECT_TRUE(overlay->isVisible());  // fading out
        }
    }
    dismissed_at = t;
    EXPECT_NEAR(hidden_at, 6.0, 0.02);
    EXPECT_NEAR(dismissed_at, 6.4, 0.03);
    ASSERT_EQ(dismissed.count(), 1);
    EXPECT_EQ(dismissed.at(0).at(0).toString(), "victory");
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(overlay->particles().isEmpty());
    EXPECT_EQ(overlay->result, "victory");  // still set after the dismissal
}

TEST_F(OverlayFixture, AClickDuringTheEntranceDismissesAtOnce)
{
    QSignalSpy dismissed(overlay, &GameResultOverlay::dismissed);
    overlay->show_result("defeat");
    run(0.1);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(overlay->is_showing());
    // 23 frames, about 0.383 s, stay inside the 0.4 s fade; two more carry it to about 0.417 s and
    // past the end.
    run(0.38);
    EXPECT_EQ(dismissed.count(), 0);
    run(0.04);
    ASSERT_EQ(dismissed.count(), 1);
    EXPECT_EQ(dismissed.at(0).at(0).toString(), "defeat");
}

TEST_F(OverlayFixture, KeysDismissWhereverTheFocusIs)
{
    auto* field = new QLineEdit(&window);
    field->show();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        overlay->show_result("draw");
        // Focus is set after the showing begins, so the key really goes to the field and not to
        // the overlay.
        field->setFocus();
        QTest::keyClick(field, key);
        EXPECT_FALSE(overlay->is_showing()) << key;
        // Space is the telling case, as it would leave a character in the field; Escape and Return
        // would not.
        EXPECT_TRUE(field->text().isEmpty()) << key;  // the key was handled
        // Lets the fade finish so the next key meets a fully hidden overlay.
        run(0.5);
    }
    // Once hidden the keys reach the field again.
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_EQ(field->text(), " ");
}

TEST_F(OverlayFixture, TheEscapeStackClosesItAsTheTopLayer)
{
    auto* below = new platform::CanvasLayer(30, &window);
    // This layer always counts as open, so it must become the top once the overlay closes.
    ui_kit::EscStack::register_member(below, {.esc_open = [] { return true; }});
    overlay->show_result("victory");
    EXPECT_EQ(ui_kit::EscStack::top(&window), overlay);
    EXPECT_TRUE(ui_kit::EscStack::handle(&window));
    EXPECT_FALSE(overlay->is_showing());
    // No frame has run since the close: the overlay leaves the stack when the fade starts, not
    // when it ends.
    EXPECT_EQ(ui_kit::EscStack::top(&window), below);
}

// A new showing during the fade-out is not hidden by that fade, and the fade announces no
// dismissal for it; the dismissal that does come names the outcome that faded.
TEST_F(OverlayFixture, ShowingDuringTheFadeOutIsNotHiddenByIt)
{
    QSignalSpy dismissed(overlay, &GameResultOverlay::dismissed);
    overlay->show_result("victory");
    run(1.0);
    overlay->hide_result();
    // Halfway through the fade, with its end still pending when the next showing starts.
    run(0.2);
    const int generation = overlay->generation();
    overlay->show_result("defeat");
    EXPECT_EQ(overlay->generation(), generation + 1);
    run(0.5);  // well past the end of the first fade
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_TRUE(overlay->is_showing());
    EXPECT_TRUE(overlay->isVisible());
    // The new showing gets a full countdown: 6.0 less the 0.5 s just run.
    EXPECT_NEAR(overlay->hide_countdown(), 5.5, 0.02);
    overlay->hide_result();
    run(0.45);
    ASSERT_EQ(dismissed.count(), 1);
    EXPECT_EQ(dismissed.at(0).at(0).toString(), "defeat");
    run(2);
    EXPECT_EQ(dismissed.count(), 1);
}

TEST_F(OverlayFixture, ShowingAgainWhileUpRestartsWithoutADismissal)
{
    QSignalSpy dismissed(overlay, &GameResultOverlay::dismissed);
    overlay->show_result("victory");
    run(3.0);
    overlay->show_result("draw");
    EXPECT_EQ(overlay->result, "draw");
    EXPECT_DOUBLE_EQ(overlay->t(), 0.0);
    EXPECT_DOUBLE_EQ(overlay->hide_countdown(), GameResultOverlay::AUTO_HIDE);
    EXPECT_TRUE(overlay->particles().isEmpty());
    // Covers a whole countdown and fade counted from the restart; a leftover victory countdown
    // would have ended the showing about 3 s in.
    run(6.5);
    ASSERT_EQ(dismissed.count(), 1);
    EXPECT_EQ(dismissed.at(0).at(0).toString(), "draw");
}

TEST_F(OverlayFixture, ArtIsLaidOutByTheViewportAndAMissingPictureStillDismisses)
{
    overlay->show_result("victory");
    ASSERT_FALSE(overlay->art().isNull()) << "the stage art tool paints the outcome pictures";
    const QRectF art = overlay->art_rest_rect();
    // At 1280 by 720 the height is the limit: 489.6 high, centred at y 345.6, which puts the
    // bottom at 590.4 and the hint at 598.4.
    EXPECT_NEAR(art.height(), 0.68 * 720, 1.0);
    EXPECT_NEAR(art.center().x(), 640, 1.0);
    EXPECT_NEAR(art.center().y(), 360 - 0.02 * 720, 1.0);
    EXPECT_NEAR(overlay->glow_rect().width(), art.width() * 1.6, 1.0);
    EXPECT_NEAR(overlay->hint_rect().top(), art.bottom() + 8, 0.5);
    // A narrow window limits the width to 0.92 of it.
    window.resize(600, 900);
    QCoreApplication::processEvents();
    EXPECT_NEAR(overlay->art_rest_rect().width(), 0.92 * 600, 1.0);

    QWidget other;
    other.resize(800, 600);
    // With no search paths there is no picture to find, yet the countdown must still run out; 400
    // frames are about 6.67 s.
    auto* bare = new GameResultOverlay(&other, platform::AssetLocator(QStringList{}));
    QSignalSpy dismissed(bare, &GameResultOverlay::dismissed);
    bare->show_result("draw");
    EXPECT_TRUE(bare->art().isNull());
    for (int i = 0; i < 400; ++i) bare->advance(FRAME);
    EXPECT_EQ(dismissed.count(), 1);
}

TEST_F(OverlayFixture, RendersEachOutcome)
{
    for (const char* outcome : {"victory", "defeat", "draw"}) {
        overlay->show_result(outcome);
        run(1.0);
        const QImage shot = test_render::grab(&window, QStringLiteral("result_%1").arg(outcome));
        // The screen's corner is veiled dark and the art's middle stands out from it.
        const QColor corner = shot.pixelColor(4, 4);
        // The bare window's strongest channel is 42 of 255, about 0.165, so this fails unless the
        // veil has darkened the corner.
        EXPECT_LT(corner.valueF(), 0.15) << outcome;
        const QRectF art = overlay->art_rest_rect();
        const QColor middle = shot.pixelColor(
            QPointF(art.center().x() + 0.1 * art.width(), art.top() + 0.3 * art.height())
                .toPoint());
        // Sums the differences of the three channels, so a picture that stands out in hue alone
        // counts as well.
        const int contrast = std::abs(middle.red() - corner.red()) +
                             std::abs(middle.green() - corner.green()) +
                             std::abs(middle.blue() - corner.blue());
        EXPECT_GT(contrast, 60) << outcome;
        overlay->hide_result();
        run(0.5);
    }
}

}  // namespace
