// Where the desktop window opens and what of it comes back on the next run.
#include "ui_kit/window_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/ini_settings.h"
#include "ui_kit/window_fullscreen.h"

namespace ui_kit {
namespace {

using State = WindowPlacement::State;

const QRect FULL_HD(0, 0, 1920, 1040);       // a 1920 x 1080 screen less its panel
// Shares the edge x = 1920 with the first screen, so a window at x 2000 lies wholly on this one.
const QRect RIGHT_MONITOR(1920, 0, 1280, 1024);

struct PlanCase {
    const char* name;
    // Empty when nothing was remembered, which is the first run.
    std::optional<State> saved;
    QList<QRect> screens;
    State expected;
};

class Plan : public ::testing::TestWithParam<PlanCase> {};

// plan() works on plain rectangles and opens no window, so screens of any size can be tried. The
// parts of the state are compared one by one, so a failure tells which of them is wrong.
TEST_P(Plan, OpensWhereExpected)
{
    const PlanCase& c = GetParam();
    const State got = WindowPlacement::plan(c.saved, c.screens);
    EXPECT_EQ(got.normal, c.expected.normal);
    EXPECT_EQ(got.maximized, c.expected.maximized);
    EXPECT_EQ(got.fullscreen, c.expected.fullscreen);
}

// A first-run place takes 85 % of the screen in both directions: 1920 gives 1632 and 1040 gives
// 884, centred at (1920 - 1632) / 2 = 144 and (1040 - 884) / 2 = 78. The screen's origin is added,
// so the one at (100, 50) gives 100 + 75 = 175 and 50 + 60 = 110. A window partly off screen keeps
// its size and moves only as far as needed: 1920 - 1000 = 920 and 1040 - 600 = 440.
INSTANTIATE_TEST_SUITE_P(
    Cases, Plan,
    ::testing::Values(
        // First run: centred on the screen (not its top-left corner) and maximised.
        PlanCase{"FirstRunCentredAndMaximised", std::nullopt, {FULL_HD},
                 State{QRect(144, 78, 1632, 884), true, false}},
        PlanCase{"FirstRunOnASecondaryOrigin", std::nullopt, {QRect(100, 50, 1000, 800)},
                 State{QRect(175, 110, 850, 680), true, false}},
        PlanCase{"RememberedPlaceComesBack", State{QRect(300, 200, 1100, 700), false, false},
                 {FULL_HD}, State{QRect(300, 200, 1100, 700), false, false}},
        PlanCase{"RememberedMaximisedAndFullscreen", State{QRect(10, 20, 1000, 600), true, true},
                 {FULL_HD}, State{QRect(10, 20, 1000, 600), true, true}},
        PlanCase{"OnTheSecondMonitor", State{QRect(2000, 100, 1000, 700), false, false},
                 {FULL_HD, RIGHT_MONITOR}, State{QRect(2000, 100, 1000, 700), false, false}},
        // The monitor it was on is gone: a fresh first-run place on the one that is left.
        PlanCase{"MonitorGone", State{QRect(2000, 100, 1000, 700), false, false}, {FULL_HD},
                 State{QRect(144, 78, 1632, 884), true, false}},
        // Larger than the screen now: shrunk to it and kept on it.
        PlanCase{"TooLargeForTheScreen", State{QRect(500, 300, 2500, 1400), false, false},
                 {FULL_HD}, State{QRect(0, 0, 1920, 1040), false, false}},
        // Half off the right edge: pulled back onto the screen.
        PlanCase{"PartlyOffScreen", State{QRect(1500, 900, 1000, 600), false, false}, {FULL_HD},
                 State{QRect(920, 440, 1000, 600), false, false}},
        // Smaller than the match screen can take: grown to the minimum.
        PlanCase{"BelowTheMinimum", State{QRect(100, 100, 300, 200), false, false}, {FULL_HD},
                 State{QRect(100, 100, 640, 480), false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacementFile, RoundTripsAndRefusesIncompleteEntries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(WindowPlacement::FILE_NAME));
    {
        platform::IniSettings file(path);
        EXPECT_FALSE(WindowPlacement::load(file).has_value()) << "nothing remembered yet";
        // The negative x has to come back unchanged: loading only restores what was saved, and
        // fitting it to the screens is left to plan().
        WindowPlacement::save(file, State{QRect(-30, 40, 1300, 760), true, true});
    }
    // A second object on the same path, made after the first is gone, so the values must have come
    // through the file.
    const platform::IniSettings again(path);
    const std::optional<State> loaded = WindowPlacement::load(again);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, (State{QRect(-30, 40, 1300, 760), true, true}));

    platform::IniSettings broken(path);
    // A width of 0 and a missing width both make load() refuse the whole entry, so no
    // half-remembered rectangle reaches plan().
    broken.set_value(QString::fromLatin1(WindowPlacement::SECTION), QStringLiteral("width"), 0);
    EXPECT_FALSE(WindowPlacement::load(broken).has_value());
    broken.remove_key(QString::fromLatin1(WindowPlacement::SECTION), QStringLiteral("width"));
    EXPECT_FALSE(WindowPlacement::load(broken).has_value());
}

TEST(WindowPlacementCapture, AFullscreenWindowRemembersItsWindowedPlace)
{
    QWidget window;
    window.resize(1000, 600);
    window.move(120, 80);
    window.show();
    // Created while the window is still windowed, and passed to capture() because a fullscreen
    // window's own geometry is that of the screen.
    WindowFullscreen memory(&window);
    const State windowed = WindowPlacement::capture(&window, &memory);
    EXPECT_FALSE(windowed.fullscreen);
    EXPECT_FALSE(windowed.maximized);
    EXPECT_EQ(windowed.normal.size(), QSize(1000, 600));
    // Compared with geometry(), not with the (120, 80) given to move(): Qt's move() places the
    // outer frame, while geometry() leaves the frame out.
    EXPECT_EQ(windowed.normal.topLeft(), window.geometry().topLeft());

    memory.toggle_fullscreen();
    ASSERT_TRUE(window.windowState().testFlag(Qt::WindowFullScreen));
    const State full = WindowPlacement::capture(&window, &memory);
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.normal, windowed.normal) << "the place it goes back to, not the screen's";
}

// Saved and opened again run after run, a place stays where it was: no drift by the frame.
TEST(WindowPlacementCapture, APlaceComesBackExactlyRunAfterRun)
{
    // Real screens are needed here, as the windows are really opened.
    const QList<QRect> screens = WindowPlacement::screen_areas();
    ASSERT_FALSE(screens.isEmpty());
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "Maximised" : "Windowed");
        std::optional<State> saved;
        State first;
        for (int run = 0; run < 3; ++run) {
            State plan = WindowPlacement::plan(saved, screens);
            if (run == 0) {
                // Only the first run gets a fixed place; the later ones must live on what was
                // captured. It lies inside the screen and is no smaller than the 640 x 480
                // minimum, so plan() has no reason to alter it.
                plan.normal = QRect(screens.front().topLeft() + QPoint(40, 50), QSize(640, 480));
                plan.maximized = maximized;
                first = plan;
            }
            // A new window in each round stands for a new start of the program, so nothing but the
            // saved state carries over.
            QWidget window;
            WindowPlacement::apply(&window, plan);
            if (plan.maximized)
                window.showMaximized();
            else
                window.show();
            // Showing and maximising are completed through events, so these are handled before the
            // state is captured.
            QApplication::processEvents();
            WindowFullscreen memory(&window);
            saved = WindowPlacement::capture(&window, &memory);
            // Compared with the first run rather than the one before. If a title bar of 30 px were
            // counted in once per run, y would go from 50 to 80 to 110. In the maximised round,
            // this also checks that the windowed place is kept, not the enlarged one.
            EXPECT_EQ(saved->normal, first.normal) << "run " << run;
            EXPECT_EQ(saved->maximized, maximized);
        }
    }
}

}  // namespace
}  // namespace ui_kit
