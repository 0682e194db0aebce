/*
 * Resizes an EvalGraph to fixed pixel sizes and feeds it synthetic moves, so each expected
 * coordinate or ply follows from simple division. Geometry and picking are read through point_of
 * and ply_at, selection through mouse events and the ply_selected signal. The reveal is driven by
 * stepping a bound FrameClock by hand and reading pixels back from a grab.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "analysis/eval_graph.h"
#include "platform/frame_clock.h"

// The evaluation graph: its scale, picking a ply by press and drag, and the reveal.
namespace analysis {
namespace {

QList<AnalysedMove> flat(int n, double pawns = 0.0)
{
    QList<AnalysedMove> out;
    for (int i = 0; i < n; ++i) {
        AnalysedMove m;
        m.ply = i;
        m.signed_after = pawns;
        out << m;
    }
    return out;
}

TEST(EvalGraph, ScaleFollowsWhitesChance)
{
    EvalGraph g;
    g.resize(400, 200);
    auto moves = flat(4);
    moves[1].signed_after = 5.0;
    moves[2].signed_after = -100.0;  // a mate for Black
    g.set_moves(moves, false);
    // Each move's point sits on the right edge of its band: 400 px over 4 moves gives bands of 100
    // px, so ply 0 lands at 100 and ply 3 at 400.
    EXPECT_DOUBLE_EQ(g.point_of(0).x(), 100.0);
    EXPECT_DOUBLE_EQ(g.point_of(3).x(), 400.0);
    EXPECT_NEAR(g.point_of(0).y(), 100.0, 1e-9);
    EXPECT_NEAR(1 - g.point_of(1).y() / 200.0, 0.863, 0.002);
    EXPECT_NEAR(g.point_of(2).y(), 200.0, 0.5);
}

struct Pick {
    double x;
    int ply;
};

class EvalGraphPick : public ::testing::TestWithParam<Pick> {};

TEST_P(EvalGraphPick, BandsRunToThePointOnTheirRightEdge)
{
    EvalGraph g;
    g.resize(400, 100);
    g.set_moves(flat(8), false);
    EXPECT_EQ(g.ply_at(GetParam().x), GetParam().ply);
}

// Eight moves over 400 px make bands of 50 px, and 50 itself already belongs to band 1. Positions
// past either end are clamped: 400 would divide to 8 but gives 7, and -30 gives 0.
INSTANTIATE_TEST_SUITE_P(Table, EvalGraphPick,
                         ::testing::Values(Pick{0, 0}, Pick{49.9, 0}, Pick{50, 1}, Pick{399.9, 7},
                                           Pick{400, 7}, Pick{1000, 7}, Pick{-30, 0}));

TEST(EvalGraph, PressAndDragEmitOncePerNewBand)
{
    EvalGraph g;
    g.resize(400, 100);
    g.set_moves(flat(4), false);
    QSignalSpy picked(&g, &EvalGraph::ply_selected);
    QTest::mousePress(&g, Qt::LeftButton, {}, QPoint(10, 50));
    // With bands of 100 px, x = 60 shares band 0 with the press at 10, 150 falls in band 1 and 390
    // in band 3, so the drag passes band 2 without a signal for it.
    QMouseEvent move1(QEvent::MouseMove, QPointF(60, 50), QPointF(60, 50), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&g, &move1);  // same band: nothing
    QMouseEvent move2(QEvent::MouseMove, QPointF(150, 50), QPointF(150, 50), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&g, &move2);
    QMouseEvent move3(QEvent::MouseMove, QPointF(390, 50), QPointF(390, 50), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&g, &move3);
    ASSERT_EQ(picked.size(), 3);
    EXPECT_EQ(picked[0][0].toInt(), 0);
    EXPECT_EQ(picked[1][0].toInt(), 1);
    EXPECT_EQ(picked[2][0].toInt(), 3);
    g.set_selected(2);
    EXPECT_EQ(picked.size(), 3) << "set_selected emits nothing";
    QTest::mousePress(&g, Qt::LeftButton, {}, QPoint(250, 50));
    EXPECT_EQ(picked.size(), 3) << "the band already selected emits nothing";
}

TEST(EvalGraph, RevealDrawsFromTheLeftAndHidesTheMarkerUntilReached)
{
    platform::FrameClock clock;
    EvalGraph g;
    g.resize(400, 100);
    g.bind_clock(&clock);
    auto moves = flat(10, 3.0);
    g.set_moves(moves, true);
    EXPECT_TRUE(g.revealing());
    EXPECT_EQ(g.drawn(), 0);
    g.set_selected(9);
    clock.step(0.5);
    EXPECT_EQ(g.drawn(), 6);  // ceil(10 * 0.55)
    // The marker's column is not drawn yet: the right edge keeps the background.
    QImage shot = g.grab().toImage();
    // Six of ten bands reach x = 240, while the marker of ply 9 belongs at x = 400, so column 398
    // is still bare.
    EXPECT_LT(shot.pixelColor(398, 20).red(), 60);
    clock.step(0.5);
    EXPECT_FALSE(g.revealing());
    EXPECT_EQ(g.drawn(), 10);
    shot = g.grab().toImage();
    EXPECT_GT(shot.pixelColor(398, 20).red(), 150) << "the marker line and White's area show";
}

}  // namespace
}  // namespace analysis
