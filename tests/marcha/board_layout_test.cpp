// The geometry of the drawn board: the index rules, the 76 track points, the lanes and the
// homes, their counts, spacing and rough symmetry, and the wrapping of the lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "marcha/board_layout_r57.h"

namespace marcha {
namespace {

using Layout = BoardLayoutR57;

double distance(BoardPoint a, BoardPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(MarchaBoardLayout, GatesAndEntrancesOfTheFourSeats)
{
    const int gates[] = {0, 19, 38, 57};
    const int entrances[] = {74, 17, 36, 55};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(BoardLayout::gate_index(s), gates[s]);
        EXPECT_EQ(BoardLayout::entrance_index(s), entrances[s]);
        EXPECT_EQ((BoardLayout::entrance_index(s) + 2) % BoardLayout::TRACK_LEN,
                  BoardLayout::gate_index(s));
        EXPECT_EQ(Layout::gate_index(s), BoardLayout::gate_index(s));
    }
    EXPECT_EQ(BoardLayout::ARM * 4, BoardLayout::TRACK_LEN);
}

TEST(MarchaBoardLayout, SeventySixDistinctTrackPointsOnTheBoard)
{
    std::set<std::pair<double, double>> seen;
    for (const BoardPoint& p : Layout::TRACK) {
        seen.insert({p.x, p.y});
        EXPECT_GT(p.x, 0.0);
        EXPECT_LT(p.x, Layout::SIZE);
        EXPECT_GT(p.y, 0.0);
        EXPECT_LT(p.y, Layout::HEIGHT);
    }
    EXPECT_EQ(seen.size(), 76u);
}

// Neighbouring cells, the ring's seam from 75 to 0 included, lie 56 to 75 units apart; a
// mistyped coordinate shows up as a jump.
TEST(MarchaBoardLayout, NeighbouringTrackCellsAreEvenlySpaced)
{
    for (int k = 0; k < 76; ++k) {
        const double d = distance(Layout::track_cell(k), Layout::track_cell(k + 1));
        EXPECT_GT(d, 54.0) << "cells " << k << " and " << k + 1;
        EXPECT_LT(d, 77.0) << "cells " << k << " and " << k + 1;
    }
}

// Turning the board half a turn about its centre takes each arm onto the opposite one, to
// within the art's hand placement.
TEST(MarchaBoardLayout, OppositeArmsLanesAndHomesMirrorThroughTheCentre)
{
    constexpr double SLACK = 30.0;
    constexpr double HOME_SLACK = 40.0;  // the homes are placed more freely than the track
    const auto turned = [](BoardPoint p) {
        return BoardPoint{2 * Layout::CENTER.x - p.x, 2 * Layout::CENTER.y - p.y};
    };
    for (int k = 0; k < 76; ++k) {
        EXPECT_LT(distance(turned(Layout::track_cell(k)), Layout::track_cell(k + 38)), SLACK)
            << "cell " << k;
    }
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_LT(distance(turned(Layout::lane_cell(s, k)), Layout::lane_cell(s + 2, k)),
                      SLACK);
            // Upper left turns into lower right.
            EXPECT_LT(distance(turned(Layout::home_cell(s, k)), Layout::home_cell(s + 2, 3 - k)),
                      HOME_SLACK);
        }
        EXPECT_LT(distance(turned(Layout::home_center(s)), Layout::home_center(s + 2)), HOME_SLACK);
    }
}

TEST(MarchaBoardLayout, LanesRunFromTheEntranceTowardTheCentre)
{
    for (int s = 0; s < 4; ++s) {
        const BoardPoint entrance = Layout::track_cell(BoardLayout::entrance_index(s));
        EXPECT_LT(distance(entrance, Layout::lane_cell(s, 0)), 100.0) << "seat " << s;
        for (int k = 1; k < 4; ++k) {
            EXPECT_LT(distance(Layout::lane_cell(s, k), Layout::CENTER),
                      distance(Layout::lane_cell(s, k - 1), Layout::CENTER));
            const double step = distance(Layout::lane_cell(s, k), Layout::lane_cell(s, k - 1));
            EXPECT_GT(step, 50.0);
            EXPECT_LT(step, 70.0);
        }
    }
}

TEST(MarchaBoardLayout, HomesAreTwoByTwoGridsInTheirQuarters)
{
    // Seat 0 lower left, 1 upper left, 2 upper right, 3 lower right.
    const bool left[] = {true, true, false, false};
    const bool top[] = {false, true, true, false};
    for (int s = 0; s < 4; ++s) {
        const auto& slots = Layout::HOMES[s];
        EXPECT_EQ(slots[0].y, slots[1].y);
        EXPECT_EQ(slots[2].y, slots[3].y);
        EXPECT_EQ(slots[0].x, slots[2].x);
        EXPECT_EQ(slots[1].x, slots[3].x);
        EXPECT_LT(slots[0].x, slots[1].x);
        EXPECT_LT(slots[0].y, slots[2].y);
        const BoardPoint c = Layout::home_center(s);
        EXPECT_EQ(c.x < Layout::CENTER.x, left[s]) << "seat " << s;
        EXPECT_EQ(c.y < Layout::CENTER.y, top[s]) << "seat " << s;
        EXPECT_GT(c.x, slots[0].x);
        EXPECT_LT(c.x, slots[1].x);
    }
}

TEST(MarchaBoardLayout, LookupsWrapAndClamp)
{
    EXPECT_EQ(Layout::track_cell(76), Layout::TRACK[0]);
    EXPECT_EQ(Layout::track_cell(-1), Layout::TRACK[75]);
    EXPECT_EQ(Layout::track_cell(-77), Layout::TRACK[75]);
    EXPECT_EQ(Layout::lane_cell(1, 4), Layout::LANES[1][3]);
    EXPECT_EQ(Layout::lane_cell(1, 40), Layout::LANES[1][3]);
    EXPECT_EQ(Layout::lane_cell(2, -3), Layout::LANES[2][0]);
    EXPECT_EQ(Layout::lane_cell(5, 0), Layout::LANES[1][0]);
    EXPECT_EQ(Layout::home_cell(3, 5), Layout::HOMES[3][1]);
    EXPECT_EQ(Layout::home_cell(-1, 0), Layout::HOMES[3][0]);
    EXPECT_EQ(Layout::home_center(4), Layout::HOME_CENTERS[0]);
}

TEST(MarchaBoardLayout, TheBoardSpaceCoversTheArtRectangle)
{
    EXPECT_NEAR(Layout::ART_RECT.height * Layout::SIZE / Layout::ART_RECT.width, Layout::HEIGHT,
                0.05);
    EXPECT_EQ(Layout::ART_RECT_FULL.height - Layout::ART_RECT.height, 22);
    EXPECT_EQ(Layout::ART_RECT_FULL.x, Layout::ART_RECT.x);
}

}  // namespace
}  // namespace marcha
