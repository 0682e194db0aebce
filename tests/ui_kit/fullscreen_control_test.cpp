/*
 * Drives the fullscreen control along its two routes: on a desktop it switches a counted window
 * host, in a browser it asks a scripted page. The control notices changes while tick() runs, so
 * the tests step frames by hand and wait for `changed`; a change it made itself shows on the next
 * frame, an outside one within about 0.2 s. Further tests cover who owns Escape, the automatic
 * entry on the first gesture, leaving for the site, the Alt+Enter check, the glyph's pixels and
 * the return to windowed geometry. The Escape grace time follows the page's clock, not the frame
 * step.
 */
#include "ui_kit/fullscreen_control.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "fake_page_bridge.h"
#include "ui_kit/window_fullscreen.h"

namespace {

using test_support::FakePageBridge;
using ui_kit::FullscreenControl;
using ui_kit::PlatformTags;

// Seconds per simulated frame, close to 60 frames a second. The frame counts expected below depend
// on it: 13 frames are 0.208 s.
constexpr double FRAME = 0.016;

// The stage's window switch on a desktop, counted.
class FakeStage : public ui_kit::FullscreenHost {
public:
    bool window_fullscreen() const override { return on; }
    void toggle_fullscreen() override
    {
        on = !on;
        ++toggles;
    }
    bool on = false;
    int toggles = 0;
};

PlatformTags web()
{
    PlatformTags tags;
    tags.web = true;
    return tags;
}

// Frames until `changed` fires, or -1 within `limit` frames.
int frames_until_changed(FullscreenControl& control, QSignalSpy& spy, int limit = 40)
{
    // Signals already in the spy are left out, so the same spy can serve several waits in one
    // test.
    const qsizetype before = spy.count();
    for (int frame = 1; frame <= limit; ++frame) {
        control.tick(FRAME);
        if (spy.count() > before) return frame;
    }
    return -1;
}

// Two readings differ here: is_on() follows the stage at once, while on_cached() changes when a
// tick has seen the new state. After the control's own toggle that takes one frame, not the 13 of
// an outside change.
TEST(FullscreenDesktopTest, ToggleGoesThroughTheStageAndIsSeenOnTheNextFrame)
{
    FakeStage stage;
    FullscreenControl control;
    control.setup({}, nullptr, &stage);
    QSignalSpy changed(&control, &FullscreenControl::changed);
    EXPECT_EQ(control.objectName(), QStringLiteral("ScreenMode"));
    EXPECT_TRUE(control.supported());
    EXPECT_FALSE(control.on_cached());

    control.toggle();
    EXPECT_EQ(stage.toggles, 1);
    EXPECT_TRUE(control.is_on());
    EXPECT_EQ(frames_until_changed(control, changed), 1);
    EXPECT_EQ(changed.last().at(0).toBool(), true);
    EXPECT_TRUE(control.on_cached());

    control.toggle();
    EXPECT_EQ(stage.toggles, 2);
    EXPECT_EQ(frames_until_changed(control, changed), 1);
    EXPECT_FALSE(control.on_cached());
}

TEST(FullscreenDesktopTest, EnterWhileOnAndExitWhileOffChangeNothing)
{
    FakeStage stage;
    FullscreenControl control;
    control.setup({}, nullptr, &stage);
    // Exit comes first, while the stage is off. The host offers nothing but a toggle, so an exit
    // passed on without checking the state would switch fullscreen on.
    control.exit();
    EXPECT_EQ(stage.toggles, 0);
    control.enter();
    control.enter();
    EXPECT_EQ(stage.toggles, 1);
    EXPECT_TRUE(stage.on);
}

TEST(FullscreenDesktopTest, OutsideChangeIsSeenWithinAFifthOfASecond)
{
    FakeStage stage;
    FullscreenControl control;
    control.setup({}, nullptr, &stage);
    QSignalSpy changed(&control, &FullscreenControl::changed);
    stage.on = true;  // switched by something else
    // 12 frames are 0.192 s, 13 are 0.208 s.
    EXPECT_EQ(frames_until_changed(control, changed), 13);
    EXPECT_EQ(changed.count(), 1);
    // 30 frames are 0.48 s, long enough for at least two more looks at the stage, and neither may
    // repeat the signal.
    EXPECT_EQ(frames_until_changed(control, changed, 30), -1);  // no change, no signal
}

TEST(FullscreenDesktopTest, EscapeNeverBelongsToNativeFullscreen)
{
    FakeStage stage;
    stage.on = true;
    FullscreenControl control;
    control.setup({}, nullptr, &stage);
    EXPECT_FALSE(control.esc_belongs_to_fullscreen());
    EXPECT_FALSE(control.esc_locked());
}

TEST(FullscreenDesktopTest, NativePhoneOffersNoFullscreen)
{
    // The web tag stays false, which makes this a native phone app and not a phone browser.
    PlatformTags phone;
    phone.mobile = true;
    phone.android = true;
    FakeStage stage;
    FullscreenControl control;
    control.setup(phone, nullptr, &stage);
    EXPECT_FALSE(control.supported());
    control.toggle();
    EXPECT_EQ(stage.toggles, 0);
}

// With neither page nor stage, toggle() has nothing to call and must return without touching a
// null pointer.
TEST(FullscreenDesktopTest, WithoutAStageNothingHappens)
{
    FullscreenControl control;
    control.setup({}, nullptr, nullptr);
    control.toggle();
    EXPECT_FALSE(control.is_on());
}

TEST(FullscreenDesktopTest, LeaveToSiteOutsideABrowserDoesNothing)
{
    FakeStage stage;
    stage.on = true;
    FullscreenControl control;
    // The address is a valid one, so the lack of a browser is what stops the call, and fullscreen
    // must stay on as well.
    control.setup({}, nullptr, &stage, QUrl("https://example.com/"));
    control.leave_to_site();
    EXPECT_TRUE(stage.on);
    EXPECT_EQ(stage.toggles, 0);
}

struct SupportCase {
    const char* name;
    QVariant answer;
    bool supported;
    // Lets GoogleTest print the case name in its messages in place of the struct's raw bytes.
    friend void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }
};

class FullscreenSupportTest : public ::testing::TestWithParam<SupportCase> {};

TEST_P(FullscreenSupportTest, BrowserAsksThePage)
{
    FakePageBridge page;
    page.fs_supported = GetParam().answer;
    FullscreenControl control;
    control.setup(web(), &page, nullptr);
    EXPECT_EQ(control.supported(), GetParam().supported);
    // The state listener is installed once whatever the page answers, even when fullscreen is not
    // supported.
    EXPECT_EQ(page.installs, 1);
}

// The page's answer arrives as a QVariant, so a number 1 has to count as true and an invalid
// QVariant, the answer with no fullscreen API, as false.
INSTANTIATE_TEST_SUITE_P(Answers, FullscreenSupportTest,
                         ::testing::Values(SupportCase{"True", true, true},
                                           SupportCase{"One", 1, true},
                                           SupportCase{"False", false, false},
                                           SupportCase{"NoFullscreenApi", QVariant(), false}),
                         [](const ::testing::TestParamInfo<SupportCase>& info) {
                             return info.param.name;
                         });

class FullscreenBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { _control.setup(web(), &_page, nullptr, QUrl("https://example.com/")); }

    // Declared before the control, which keeps a pointer to it: members are destroyed in reverse
    // order, so the page outlives the control.
    FakePageBridge _page;
    FullscreenControl _control;
};

TEST_F(FullscreenBrowserTest, LockedEscapeReachesTheGame)
{
    _control.enter();
    EXPECT_TRUE(_control.is_on());
    // Entering by an explicit call also marks the automatic entry as done, so a later first
    // gesture has nothing left to do.
    EXPECT_TRUE(_page.fs.auto_done);
    EXPECT_TRUE(_control.esc_locked());
    EXPECT_FALSE(_control.esc_belongs_to_fullscreen());  // a modal may close; fullscreen stays
}

TEST_F(FullscreenBrowserTest, UnlockedEscapeBelongsToFullscreenAndItsGraceTime)
{
    // Set before enter(), because the fake page hands the lock flag on at the moment fullscreen
    // changes.
    _page.lock_api = false;
    _control.enter();
    EXPECT_FALSE(_control.esc_locked());
    EXPECT_TRUE(_control.esc_belongs_to_fullscreen());

    // Leaving at 5000 ms starts a grace time of 600 ms: at 5599 Escape still belongs to
    // fullscreen, at 5600 it is free again. Without it, the key press that left fullscreen could
    // also close a modal in the game.
    _page.clock_ms = 5000.0;
    _page.browser_sets_fullscreen(false);  // the browser's own Escape
    EXPECT_TRUE(_page.fs.user_left);
    _page.clock_ms = 5599.0;
    EXPECT_TRUE(_control.esc_belongs_to_fullscreen());
    _page.clock_ms = 5600.0;
    EXPECT_FALSE(_control.esc_belongs_to_fullscreen());
}

TEST_F(FullscreenBrowserTest, BrowserControlsAreSeenWithinAFifthOfASecond)
{
    QSignalSpy changed(&_control, &FullscreenControl::changed);
    _page.browser_sets_fullscreen(true);
    const int frames = frames_until_changed(_control, changed);
    EXPECT_GT(frames, 0);
    // 0.21 / 0.016 is 13.1, so at most 13 frames pass. The check for more than 0 above is needed
    // because a timeout returns -1, which would satisfy this limit too.
    EXPECT_LE(frames * FRAME, 0.21);
}

TEST_F(FullscreenBrowserTest, RefusedRequestLeavesTheStateOff)
{
    _page.grants_requests = false;
    QSignalSpy changed(&_control, &FullscreenControl::changed);
    _control.toggle();
    EXPECT_EQ(_page.fs_requests, 1);
    // 20 frames are 0.32 s, past the 0.2 s within which a real change would have been seen.
    EXPECT_EQ(frames_until_changed(_control, changed, 20), -1);
    EXPECT_FALSE(_control.on_cached());
}

TEST_F(FullscreenBrowserTest, FirstGestureEntersOnceAndNeverAfterThePlayerLeft)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The press alone asks for nothing; the request is made on the release. After the player has
    // left, a further release must not ask again.
    _control.auto_on_first_gesture(press);
    EXPECT_EQ(_page.fs_requests, 0);
    _control.auto_on_first_gesture(release);
    EXPECT_EQ(_page.fs_requests, 1);
    _page.browser_sets_fullscreen(false);
    _control.auto_on_first_gesture(release);
    EXPECT_EQ(_page.fs_requests, 1);
}

TEST_F(FullscreenBrowserTest, PlayerWhoLeftIsNotPulledBack)
{
    // Set directly while auto_done is still false, so this mark by itself has to hold the request
    // back.
    _page.fs.user_left = true;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    _control.auto_on_first_gesture(release);
    EXPECT_EQ(_page.fs_requests, 0);
}

TEST_F(FullscreenBrowserTest, LeaveToSiteExitsThenNavigates)
{
    _control.enter();
    _control.leave_to_site();
    EXPECT_FALSE(_page.fs_on);
    // Fullscreen ends at once but the navigation is delayed, so the list is still empty here. The
    // wait below runs the event loop, without which a delayed call could not arrive.
    EXPECT_TRUE(_page.navigations.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(_page.navigations.size(), 1, 1000);
    EXPECT_EQ(_page.navigations.first(), QUrl("https://example.com/"));
}

TEST(FullscreenBrowserSiteTest, UnsafeSiteAddressIsNeverVisited)
{
    FakePageBridge page;
    FullscreenControl control;
    control.setup(web(), &page, nullptr, QUrl("javascript:alert(1)"));
    control.leave_to_site();
    // Gives a delayed navigation time to arrive; a check straight after the call would pass even
    // with one pending.
    QTest::qWait(200);
    EXPECT_TRUE(page.navigations.isEmpty());
}

// One key event and whether it should count as the shortcut. `repeat` is the auto-repeat flag of a
// held key, which must not flip fullscreen back and forth.
struct KeyCase {
    const char* name;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool repeat;
    bool toggles;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class ToggleShortcutTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ToggleShortcutTest, AltEnterPress)
{
    const KeyCase& c = GetParam();
    const QKeyEvent event(c.type, c.key, c.modifiers, QString(), c.repeat);
    EXPECT_EQ(FullscreenControl::is_toggle_shortcut(event), c.toggles);
}

// The keypad's Enter carries KeypadModifier beside Alt, so the check cannot ask for Alt as the
// sole modifier. The other rows each change one thing about Alt+Return and must be refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, ToggleShortcutTest,
    ::testing::Values(
        KeyCase{"AltReturn", QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier, false, true},
        KeyCase{"AltKeypadEnter", QEvent::KeyPress, Qt::Key_Enter,
                Qt::AltModifier | Qt::KeypadModifier, false, true},
        KeyCase{"ReturnAlone", QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false, false},
        KeyCase{"Repeat", QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier, true, false},
        KeyCase{"Release", QEvent::KeyRelease, Qt::Key_Return, Qt::AltModifier, false, false},
        KeyCase{"AltEscape", QEvent::KeyPress, Qt::Key_Escape, Qt::AltModifier, false, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

bool inked(const QImage& image, QPointF at)
{
    // More than half opaque counts as drawn, so faint antialiased edges do not. Coordinates are
    // rounded, 39.5 to 40, and the point has to lie inside the image.
    return qAlpha(image.pixel(qRound(at.x()), qRound(at.y()))) > 128;
}

TEST(FullscreenGlyphTest, OffDrawsOuterBracketsOnDrawsInnerOnes)
{
    // A 100 x 100 box: c = 50, r = 30, arms 18. Off corners at 20/80, on corners at 39.5/60.5.
    const auto draw = [](bool on) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; clearing it makes the glyph the sole source of
        // alpha.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        FullscreenControl::draw_glyph(painter, QRectF(0, 0, 100, 100), on, Qt::white);
        return image;
    };
    const QImage off = draw(false);
    // An 18 px arm from the corner at 20 reaches 38, so (30, 20) lies on it. From the lower right
    // corner at 80 it goes up to 62, so (80, 70) is hit.
    EXPECT_TRUE(inked(off, {20, 20}));
    EXPECT_TRUE(inked(off, {30, 20}));   // arm pointing in
    EXPECT_TRUE(inked(off, {80, 70}));   // lower right arm pointing up
    EXPECT_FALSE(inked(off, {12, 20}));  // nothing outside the corner
    EXPECT_FALSE(inked(off, {50, 50}));

    const QImage on = draw(true);
    // Here the arms run away from the centre: from 39.5 out to 21.5, which covers 28 but leaves
    // 46, on the inner side of the corner, empty.
    EXPECT_TRUE(inked(on, {39.5, 39.5}));
    EXPECT_TRUE(inked(on, {28, 39.5}));  // arm pointing out
    EXPECT_FALSE(inked(on, {46, 39.5}));
    EXPECT_FALSE(inked(on, {20, 20}));
    EXPECT_FALSE(inked(on, {50, 50}));
}

TEST(WindowFullscreenTest, WindowedGeometryComesBackExactly)
{
    QWidget window;
    window.resize(1000, 600);
    window.move(30, 40);
    window.show();
    // Read back after show(), since the window system may place the window elsewhere than move()
    // asked; the comparison at the end uses the real position.
    const QPoint position = window.pos();
    ui_kit::WindowFullscreen fullscreen(&window);
    EXPECT_FALSE(fullscreen.window_fullscreen());

    fullscreen.toggle_fullscreen();
    EXPECT_TRUE(fullscreen.window_fullscreen());
    EXPECT_EQ(fullscreen.windowed_size(), QSize(1000, 600));

    fullscreen.toggle_fullscreen();
    EXPECT_FALSE(fullscreen.window_fullscreen());
    EXPECT_EQ(window.size(), QSize(1000, 600));
    EXPECT_EQ(window.pos(), position);
}

TEST(WindowFullscreenTest, MaximisedWindowIsMaximisedAgain)
{
    QWidget window;
    window.resize(800, 500);
    // Maximised before the switch, so the helper has to remember that state and not just a size,
    // and bring it back on leaving.
    window.showMaximized();
    ui_kit::WindowFullscreen fullscreen(&window);
    fullscreen.toggle_fullscreen();
    EXPECT_TRUE(fullscreen.windowed_maximized());
    fullscreen.toggle_fullscreen();
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_FALSE(fullscreen.window_fullscreen());
}

}  // namespace
