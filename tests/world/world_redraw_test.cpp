// What the board asks to draw again from frame to frame, and that what reaches the screen
// that way is the board drawn whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>

#include "empty_assets_world.h"
#include "paint_spy.h"

namespace {

using chess::Cell;
using world::World;
using world_test::sq;

// Collects the areas painted on the world through an event filter. frame moves the clock and then
// lets Qt paint; settle does only the second half, for changes that have already asked for a
// redraw.
class WorldRedraw : public world_test::EmptyAssetsWorld {
protected:
    void SetUp() override
    {
        // The base creates and shows the world, so it must run before the filter is installed. The
        // frame at the end uses up the first painting, so that it is not counted in a test.
        EmptyAssetsWorld::SetUp();
        world->installEventFilter(&spy);
        frame();
    }
    // One frame of the clock, then the window's turn to paint; returns what was painted.
    QRegion frame(double delta = 1.0 / 60.0)
    {
        world->advance(delta);
        return settle();
    }
    QRegion settle()
    {
        // Cleared before events run, so the result holds this turn's painting only.
        spy.clear();
        QApplication::processEvents();
        return spy.painted;
    }
    static qint64 area(const QRegion& r)
    {
        qint64 a = 0;
        // The rectangles of a QRegion do not overlap, so their areas can simply be added.
        for (const QRect& part : r) a += qint64(part.width()) * part.height();
        return a;
    }
    // What the window shows against the board drawn whole now.
    void expect_screen_matches_a_whole_drawing()
    {
        // The first image is read from the screen, with whatever partial repaints left there; the
        // second is rendered afresh. One common format makes the pixels comparable.
        const QImage shown = world->screen()->grabWindow(world->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = world->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A size mismatch leaves the helper here, before pixels are read out of range.
        ASSERT_EQ(shown.size(), whole.size());
        int differing = 0;
        // Every second pixel each way is compared, a quarter of the total, to save time.
        for (int y = 0; y < whole.height(); y += 2)
            for (int x = 0; x < whole.width(); x += 2)
                if (shown.pixel(x, y) != whole.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }

    test_support::PaintSpy spy;
};

TEST_F(WorldRedraw, AFlightAsksForItsPathOnlyAndAStillBoardForNothing)
{
    EXPECT_TRUE(frame().isEmpty()) << "nothing moves, nothing is drawn again";
    world->model().click_cell(sq("b1"));
    world->model().click_cell(sq("c3"));
    ASSERT_TRUE(world->model().animation.running());
    EXPECT_EQ(settle().boundingRect(), world->rect()) << "the move itself redraws the board";
    QPointF was = world->model().square_center(sq("b1"));
    int frames = 0;
    // The limit of 120 frames, two seconds, ends the loop even if the flight never does.
    while (world->model().animation.running() && frames < 120) {
        const QRegion painted = frame();
        ++frames;
        // On its last frame the flight is removed, so front() below would have nothing to return.
        if (!world->model().animation.running()) break;
        const QPointF now = world->model().animation.flight_position(world->model().animation.move_anim.front());
        EXPECT_TRUE(painted.contains(now.toPoint())) << "frame " << frames;
        EXPECT_TRUE(painted.contains(was.toPoint())) << "the old place is cleared, frame " << frames;
        EXPECT_LT(area(painted), area(QRegion(world->rect())) / 10) << "frame " << frames;
        if (frames % 4 == 0) expect_screen_matches_a_whole_drawing();  // nothing left behind
        was = now;
    }
    EXPECT_GT(frames, 5);
    // The last-move highlight may ease out; then the board rests.
    for (int i = 0; i < 600 && !frame().isEmpty(); ++i) {
    }
    EXPECT_TRUE(frame().isEmpty());
    expect_screen_matches_a_whole_drawing();
}

TEST_F(WorldRedraw, WritesWithoutARedrawRequestStillReachTheScreenNextFrame)
{
    struct Case {
        const char* name;
        std::function<void(World&)> write;
    };
    // These write public fields directly and ask for no redraw, so the next frame has to notice
    // the change itself. The changes add up, as all cases share one world.
    const Case cases[] = {
        {"a selection", [](World& w) { w.model().selected = sq("e2"); }},
        {"a piece taken off", [](World& w) { w.model().pieces.set(sq("d1"), {}); }},
        {"the pieces' pictures", [](World& w) { w.piece_textures.clear(); }},
        {"the coordinates", [](World& w) { w.model().show_coordinates = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes up painting still owed, so that the next frame shows the effect of the write.
        frame();
        c.write(*world);
        EXPECT_EQ(frame().boundingRect(), world->rect());
        expect_screen_matches_a_whole_drawing();
    }
}

TEST_F(WorldRedraw, ACheckPulsesOnItsKingsSquareOnly)
{
    // 1.e4 f5 2.Qh5+ : the Black king on e8 is in check.
    for (const char* m : {"e2", "e4", "f7", "f5", "d1", "h5"}) {
        world->model().click_cell(sq(m));
        // Each flight ends before the next click. Only the second click of a pair starts one.
        for (int i = 0; i < 60 && world->model().animation.running(); ++i) frame();
    }
    ASSERT_EQ(world->model().check_square(), sq("e8"));
    for (int i = 0; i < 300; ++i) frame();  // the flight and the highlight settle
    const QRegion painted = frame();
    ASSERT_FALSE(painted.isEmpty()) << "the check pulses";
    EXPECT_TRUE(painted.contains(world->model().square_center(sq("e8")).toPoint()));
    // At one pixel per board unit this allows three squares of 75 by 75, or 16875 pixels, out of
    // more than a million.
    EXPECT_LT(area(painted), 3 * 75 * 75);
    expect_screen_matches_a_whole_drawing();
}

}  // namespace
