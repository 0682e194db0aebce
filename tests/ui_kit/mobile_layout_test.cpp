/*
 * Checks how the phone layout is chosen, how the usable area is worked out, and how a window's
 * layout size follows the page. Most cases pass arguments, platform tags and a fake page to
 * setup() and then query the layout; the size and inset formulas are called directly as static
 * functions. The yes-or-no answer is settled once, while insets are cached until the size changes
 * or they are marked dirty. In the window tests a resize takes effect in two stages: Qt delivers
 * the event, then the next step of the frame clock re-reads the page size.
 */
#include "ui_kit/mobile_layout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include "fake_page_bridge.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "platform/node_marks.h"

namespace {

using test_support::FakePageBridge;
using ui_kit::MobileLayout;
using ui_kit::PlatformTags;

PlatformTags web()
{
    PlatformTags tags;
    tags.web = true;
    return tags;
}

struct DetectCase {
    // Also becomes the test's name through the generator passed to INSTANTIATE_TEST_SUITE_P, so it
    // must be unique in its suite and hold only letters and digits.
    const char* name;
    QStringList args;
    PlatformTags tags;
    // An invalid QVariant means that the page gave no answer.
    QVariant page_answer;
    bool phone;
    // googletest finds this by its signature and prints the case name in a failure instead of the
    // struct's raw bytes.
    friend void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }
};

class MobileDetectTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(MobileDetectTest, DecidesThePhoneLayout)
{
    const DetectCase& c = GetParam();
    FakePageBridge page;
    page.phone = c.page_answer;
    MobileLayout layout;
    layout.setup(c.args, c.tags, &page);
    EXPECT_EQ(layout.active(), c.phone);
}

// Taking a pointer to member lets a table row name the one flag it needs.
PlatformTags with(bool PlatformTags::*tag, bool web_too = false)
{
    PlatformTags tags;
    tags.*tag = true;
    // Assigned after the chosen tag, so passing &PlatformTags::web with the default `web_too`
    // would switch that flag off again.
    tags.web = web_too;
    return tags;
}

// The rows also fix which source wins. Both mobile browsers are phones though the page answers 0,
// so the tag outranks the page. Without the web tag an answer of 1 is ignored. In a browser with
// no such tag, 1, true and 1.0 count as yes, while 2 and the text "1" do not. The argument has to
// match whole, so "--mobile-testing" is no match.
INSTANTIATE_TEST_SUITE_P(
    Builds, MobileDetectTest,
    ::testing::Values(
        DetectCase{"DesktopWithoutArguments", {}, {}, {}, false},
        DetectCase{"MobileTestArgument", {"--mobile-test"}, {}, {}, true},
        DetectCase{"MobileTestAmongOthers", {"--conferir-ligas", "--mobile-test"}, {}, {}, true},
        DetectCase{"SimilarArgumentDoesNotCount", {"--mobile-testing"}, {}, {}, false},
        DetectCase{"NativePhone", {}, with(&PlatformTags::mobile), {}, true},
        DetectCase{"BrowserOnAndroid", {}, with(&PlatformTags::web_android, true), 0, true},
        DetectCase{"BrowserOnIos", {}, with(&PlatformTags::web_ios, true), 0, true},
        DetectCase{"BrowserPageSaysOne", {}, web(), 1, true},
        DetectCase{"BrowserPageSaysTrue", {}, web(), true, true},
        DetectCase{"BrowserPageSaysOneAsReal", {}, web(), 1.0, true},
        DetectCase{"BrowserPageSaysZero", {}, web(), 0, false},
        DetectCase{"BrowserPageSaysTwo", {}, web(), 2, false},
        DetectCase{"BrowserPageSaysText", {}, web(), QStringLiteral("1"), false},
        DetectCase{"BrowserEvaluationFailed", {}, web(), QVariant(), false},
        DetectCase{"DesktopNeverAsksThePage", {}, {}, 1, false}),
    [](const ::testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

TEST(MobileLayoutTest, AnswerIsDecidedOnceForTheRun)
{
    FakePageBridge page;
    page.phone = 0;
    MobileLayout layout;
    layout.setup({}, web(), &page);
    EXPECT_FALSE(layout.active());
    page.phone = 1;  // the browser window was made narrow, or touch appeared
    // Even the argument that forces the phone layout elsewhere cannot overturn the first answer.
    layout.setup({"--mobile-test"}, web(), &page);
    EXPECT_FALSE(layout.active());
    EXPECT_FALSE(layout.active());
    // The page was asked during the first round only; neither the second setup() nor the repeated
    // active() calls reached it.
    EXPECT_EQ(page.phone_asks, 1);
}

TEST(MobileLayoutTest, DefaultObjectIsTheDesktopLayout)
{
    // An object nobody set up answers from the program's own arguments; a test run carries
    // no "--mobile-test" (run this binary with it and the answer turns to the phone layout).
    const bool forced = QCoreApplication::arguments().mid(1).contains(QStringLiteral("--mobile-test"));
    // No setup() call follows and the object is const, so active() has to manage with the
    // arguments of the running program.
    const MobileLayout layout;
    EXPECT_EQ(layout.active(), forced);
    if (forced) {
        EXPECT_EQ(layout.desktop_window_size(), QSize(390, 844));
        // The expectations below hold for the desktop layout only.
        return;
    }
    EXPECT_EQ(layout.safe_rect(QRectF(0, 0, 800, 600)), QRectF(0, 0, 800, 600));
    EXPECT_EQ(layout.desktop_window_size(), QSize(1280, 720));
}

TEST(MobileLayoutTest, MobileTestOpensAPhoneShapedWindow)
{
    MobileLayout layout;
    // With the argument given, the layout is decided without a page bridge, so null is accepted
    // here.
    layout.setup({"--mobile-test"}, {}, nullptr);
    EXPECT_EQ(layout.desktop_window_size(), QSize(390, 844));
}

// The expected size is physical x 160 / dpi, rounded per side: at 420 dpi, 1080 gives 411.4 and so
// 411, and 2400 gives 914.3 and so 914.
struct DpCase {
    const char* name;
    QSize physical;
    int dpi;
    QSize dp;
    friend void PrintTo(const DpCase& c, std::ostream* os) { *os << c.name; }
};

class DpSizeTest : public ::testing::TestWithParam<DpCase> {};

TEST_P(DpSizeTest, DensityIndependentSize)
{
    const DpCase& c = GetParam();
    EXPECT_EQ(MobileLayout::dp_size(c.physical, c.dpi), c.dp);
}

// A density below 160 would enlarge the size (1080 x 160 / 120 = 1440), so it is left unscaled, as
// are zero and negative densities. At 320 dpi, 5 x 7 becomes 2.5 x 3.5 and rounds to 3 x 4. At 640
// dpi, 1 becomes 0.25, which would round to 0 and is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, DpSizeTest,
    ::testing::Values(DpCase{"Phone420Dpi", {1080, 2400}, 420, {411, 914}},
                      DpCase{"Phone480Dpi", {1080, 2400}, 480, {360, 800}},
                      DpCase{"LowDensityIsNeverScaledUp", {1080, 2400}, 120, {1080, 2400}},
                      DpCase{"ExactlyBaseDensity", {1080, 2400}, 160, {1080, 2400}},
                      DpCase{"UnknownDensity", {1080, 2400}, 0, {1080, 2400}},
                      DpCase{"NegativeDensity", {1080, 2400}, -3, {1080, 2400}},
                      DpCase{"HalvesRoundAwayFromZero", {5, 7}, 320, {3, 4}},
                      DpCase{"NeverBelowOne", {1, 1}, 640, {1, 1}}),
    [](const ::testing::TestParamInfo<DpCase>& info) { return info.param.name; });

struct SafeCase {
    const char* name;
    QStringList args;
    PlatformTags tags;
    // JSON text with four insets in the order left, top, right, bottom, or an invalid QVariant
    // when the page does not answer.
    QVariant page_insets;
    QRectF visible;
    QRectF safe;
    friend void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.name; }
};

class SafeRectTest : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeRectTest, VisibleAreaLessInsets)
{
    const SafeCase& c = GetParam();
    FakePageBridge page;
    // Makes the plain browser rows phones; otherwise they would get the whole area back and their
    // insets would go untested. The rows without the web tag are unaffected.
    page.phone = 1;
    page.safe_area = c.page_insets;
    MobileLayout layout;
    layout.setup(c.args, c.tags, &page);
    EXPECT_EQ(layout.safe_rect(c.visible), c.safe);
}

// On the phone layout each side loses the larger of its inset and a minimum, 12 at left and right
// and 8 at top and bottom. For [0,47,0,34] on 390 x 844 that is 12, 47, 12 and 34, leaving 390 -
// 24 = 366 by 844 - 81 = 763. An entry that is not a number counts as 0 without spoiling its
// neighbours. On a 20 x 10 area the subtraction goes negative (20 - 24 = -4), so width and height
// stop at 1 while the origin still moves to 12, 8.
INSTANTIATE_TEST_SUITE_P(
    Areas, SafeRectTest,
    ::testing::Values(
        SafeCase{"DesktopGetsTheWholeArea", {}, {}, {}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        SafeCase{"MobileTestGetsTheMinimums",
                 {"--mobile-test"},
                 {},
                 {},
                 {0, 0, 390, 844},
                 {12, 8, 366, 828}},
        SafeCase{"VisibleRectOffsetIsKept",
                 {"--mobile-test"},
                 {},
                 {},
                 {10, 20, 390, 844},
                 {22, 28, 366, 828}},
        SafeCase{"NotchAndHomeBar",
                 {},
                 web(),
                 QStringLiteral("[0,47,0,34]"),
                 {0, 0, 390, 844},
                 {12, 47, 366, 763}},
        SafeCase{"LandscapeNotchAtTheSide",
                 {},
                 web(),
                 QStringLiteral("[47,0,47,21]"),
                 {0, 0, 844, 390},
                 {47, 8, 750, 361}},
        SafeCase{"NonNumbersCountAsZero",
                 {},
                 web(),
                 QStringLiteral("[\"x\",30,null,40]"),
                 {0, 0, 390, 844},
                 {12, 30, 366, 774}},
        SafeCase{"MalformedAnswerKeepsMinimums",
                 {},
                 web(),
                 QStringLiteral("[1,2,3]"),
                 {0, 0, 390, 844},
                 {12, 8, 366, 828}},
        SafeCase{
            "HiddenPageKeepsMinimums", {}, web(), QVariant(), {0, 0, 390, 844}, {12, 8, 366, 828}},
        SafeCase{"NarrowerThanTheInsetsIsOneWide",
                 {"--mobile-test"},
                 {},
                 {},
                 {0, 0, 20, 10},
                 {12, 8, 1, 1}}),
    [](const ::testing::TestParamInfo<SafeCase>& info) { return info.param.name; });

TEST(SafeRectCacheTest, PageIsAskedOnlyWhenDirtyOrResized)
{
    FakePageBridge page;
    page.phone = 1;
    page.safe_area = QStringLiteral("[0,47,0,34]");
    MobileLayout layout;
    layout.setup({}, web(), &page);
    layout.safe_rect(QRectF(0, 0, 390, 844));
    layout.safe_rect(QRectF(0, 0, 390, 844));
    // The second call had the same size, so the cached insets served it.
    EXPECT_EQ(page.safe_area_asks, 1);

    page.safe_area = QStringLiteral("[44,0,44,21]");
    // The new size alone triggers a fresh measurement: 844 - 44 - 44 = 756 wide and 390 - 8 - 21 =
    // 361 high.
    EXPECT_EQ(layout.safe_rect(QRectF(0, 0, 844, 390)), QRectF(44, 8, 756, 361));  // rotated
    EXPECT_EQ(page.safe_area_asks, 2);
    // The size stays the same from here on, so only the dirty flag can cause the third question.
    layout.mark_insets_dirty();
    layout.safe_rect(QRectF(0, 0, 844, 390));
    EXPECT_EQ(page.safe_area_asks, 3);
}

TEST(SafeRectCacheTest, FailedMeasurementIsRetriedOnTheNextCall)
{
    FakePageBridge page;
    page.phone = 1;
    MobileLayout layout;
    layout.setup({}, web(), &page);
    layout.safe_rect(QRectF(0, 0, 390, 844));  // page hidden: no answer
    page.safe_area = QStringLiteral("[0,47,0,34]");
    // Same size as the failed call. Had the failure been cached as a valid measurement, this would
    // still return the bare minimums.
    EXPECT_EQ(layout.safe_rect(QRectF(0, 0, 390, 844)), QRectF(12, 47, 366, 763));
    EXPECT_EQ(page.safe_area_asks, 2);
}

// `window` and `safe` are in physical pixels, `viewport` and `insets` in layout units. Each inset
// is the gap between the two rectangles on that side, scaled by viewport / window along its axis.
struct InsetCase {
    const char* name;
    QSize window;
    QRect safe;
    QSizeF viewport;
    QMarginsF insets;
    friend void PrintTo(const InsetCase& c, std::ostream* os) { *os << c.name; }
};

class NativeInsetsTest : public ::testing::TestWithParam<InsetCase> {};

TEST_P(NativeInsetsTest, PhysicalSafeAreaInViewportUnits)
{
    const InsetCase& c = GetParam();
    const QMarginsF got = MobileLayout::native_insets(c.window, c.safe, c.viewport);
    EXPECT_NEAR(got.left(), c.insets.left(), 1e-9);
    EXPECT_NEAR(got.top(), c.insets.top(), 1e-9);
    EXPECT_NEAR(got.right(), c.insets.right(), 1e-9);
    EXPECT_NEAR(got.bottom(), c.insets.bottom(), 1e-9);
}

// In SideCutOut the right gap is 2400 - (120 + 2160) = 120 px, and at 1200 / 2400 it becomes 60. A
// safe area reaching past the window gives negative gaps, which clamp to 0. An empty window would
// mean dividing by zero, and an empty safe area would turn the full width into an inset, so both
// give no insets at all.
INSTANTIATE_TEST_SUITE_P(
    Displays, NativeInsetsTest,
    ::testing::Values(
        InsetCase{"HalfScale", {1080, 2400}, {0, 100, 1080, 2200}, {540, 1200}, {0, 50, 0, 50}},
        InsetCase{"SideCutOut", {2400, 1080}, {120, 0, 2160, 1040}, {1200, 540}, {60, 0, 60, 20}},
        InsetCase{"SafeAreaOutsideWindowClampsToZero",
                  {1000, 1000},
                  {-10, -10, 1100, 1100},
                  {1000, 1000},
                  {0, 0, 0, 0}},
        InsetCase{"EmptyWindow", {0, 2400}, {0, 0, 1080, 2400}, {540, 1200}, {0, 0, 0, 0}},
        InsetCase{"EmptySafeArea", {1080, 2400}, {0, 0, 0, 2400}, {540, 1200}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<InsetCase>& info) { return info.param.name; });

TEST(MobileLayoutTest, SquareIsLandscape)
{
    EXPECT_FALSE(MobileLayout::is_portrait(QSizeF(600, 600)));
    EXPECT_TRUE(MobileLayout::is_portrait(QSizeF(390, 844)));
    EXPECT_FALSE(MobileLayout::is_portrait(QSizeF(844, 390)));
}

// Window sizing: the orientation layer re-syncs once on the frame after a size change.
class ConfigureWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _window.resize(390, 844);
        _window.show();  // a hidden window gets its resize events only when shown
        _page.phone = 1;
        // Width then height, as the page reports its inner size; it matches the window, so a test
        // starts with both in agreement.
        _page.inner = QVariantList{390, 844};
    }

    int orientation_layers() const
    {
        return _window.findChildren<platform::CanvasLayer*>(MobileLayout::ORIENTATION_NAME).size();
    }

    QWidget _window;
    FakePageBridge _page;
    platform::FrameClock _clock;
    MobileLayout _layout;
};

TEST_F(ConfigureWindowTest, DesktopLayoutLeavesTheWindowAlone)
{
    _layout.setup({}, {}, nullptr);
    _layout.configure_window(&_window, _clock);
    EXPECT_FALSE(platform::has_mark(&_window, MobileLayout::CONFIGURED_MARK));
    EXPECT_EQ(orientation_layers(), 0);
    // With no layout size recorded, layout_size() falls back to the widget's own size.
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(390, 844));
}

TEST_F(ConfigureWindowTest, MobileTestOnDesktopUsesThePhysicalSizeOnce)
{
    _layout.setup({"--mobile-test"}, {}, nullptr);
    _layout.configure_window(&_window, _clock);
    // The repeated call must leave one orientation layer; a second one would handle every size
    // change again.
    _layout.configure_window(&_window, _clock);
    EXPECT_TRUE(platform::has_mark(&_window, MobileLayout::CONFIGURED_MARK));
    // No page can be asked here, so the size is the window's logical size times its device pixel
    // ratio.
    EXPECT_EQ(_window.property(MobileLayout::LAYOUT_SIZE_PROPERTY).toSize(),
              QSize(390, 844) * _window.devicePixelRatioF());
    ASSERT_EQ(orientation_layers(), 1);
    auto* layer = _window.findChild<platform::CanvasLayer*>(MobileLayout::ORIENTATION_NAME);
    EXPECT_EQ(layer->layer(), platform::LAYER_PHONE_ORIENTATION);
    // The layer covers the window only to notice size changes, so it has to let input through to
    // what lies below.
    EXPECT_EQ(layer->input(), platform::CanvasLayer::Input::PassAll);
}

TEST_F(ConfigureWindowTest, BrowserFollowsThePageSizeOnTheFrameAfterAResize)
{
    _layout.setup({}, web(), &_page);
    _layout.configure_window(&_window, _clock);
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(390, 844));
    _clock.step(0.016);  // the layer's own start counts as one size change

    // Rotated: several size changes in one frame give one re-sync on the next frame.
    _page.inner = QVariantList{844, 390};
    _window.resize(844, 390);
    _window.resize(845, 391);
    // Delivers any resize events still queued. The layout size checked next is still the old one,
    // because the re-sync waits for the clock.
    QCoreApplication::processEvents();
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(390, 844));
    _clock.step(0.016);
    // The window itself ended at 845 x 391, so this value shows that the page's answer is used and
    // not the widget's size.
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(844, 390));

    // The insets are measured again for the new size.
    _page.safe_area = QStringLiteral("[47,0,47,21]");
    EXPECT_EQ(_layout.safe_rect(QRectF(0, 0, 844, 390)), QRectF(47, 8, 750, 361));
}

TEST_F(ConfigureWindowTest, HiddenPageKeepsItsLayoutSizeUntilTheNextChange)
{
    _layout.setup({}, web(), &_page);
    _layout.configure_window(&_window, _clock);
    _clock.step(0.016);
    // A zero size is refused as a measurement, so the last good layout size stays in force after
    // the re-sync.
    _page.inner = QVariantList{0, 0};  // hidden while resized
    _window.resize(844, 390);
    QCoreApplication::processEvents();
    _clock.step(0.016);
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(390, 844));

    _page.inner = QVariantList{844, 390};  // shown again; the next change corrects it
    // One unit more than the current height: resizing to the size the window already has would
    // send no resize event, and nothing would start a re-sync.
    _window.resize(844, 391);
    QCoreApplication::processEvents();
    _clock.step(0.016);
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(844, 390));
}

TEST_F(ConfigureWindowTest, ResizeOfOurOwnIsIgnored)
{
    _layout.setup({}, web(), &_page);
    _layout.configure_window(&_window, _clock);
    // Uses up the re-sync pending from the layer's start, so that it cannot be mistaken for a
    // reaction to the resize below.
    _clock.step(0.016);
    // Set by hand to imitate a resize in progress from the layout's own code. While it is set the
    // size change starts no re-sync, so the page's 500 x 500 is never taken over.
    platform::set_mark(&_window, MobileLayout::RESIZE_BUSY_MARK, true);
    _page.inner = QVariantList{500, 500};
    _window.resize(500, 500);
    QCoreApplication::processEvents();
    _clock.step(0.016);
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(390, 844));
}

TEST_F(ConfigureWindowTest, MalformedPageSizeFallsBackToThePhysicalSize)
{
    // Text in place of a list of two numbers; the browser layout then takes the physical size that
    // the desktop phone test gets.
    _page.inner = QStringLiteral("nonsense");
    _layout.setup({}, web(), &_page);
    _layout.configure_window(&_window, _clock);
    EXPECT_EQ(MobileLayout::layout_size(&_window), QSize(390, 844) * _window.devicePixelRatioF());
}

}  // namespace
