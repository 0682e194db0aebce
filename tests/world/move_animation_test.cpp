/*
 * Checks the timing and path of piece flights, the fading of captured pieces, the strength of the
 * last-move highlight and the sparks of a capture. Tables of values drive the simple functions,
 * while the other tests start an animation from an old and a new position, advance it by given
 * numbers of seconds and read its public state. No real clock is involved, so the expected values
 * can be worked out by hand.
 */
#include "world/move_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/board_model.h"
#include "world/capture_effects.h"

namespace {

using chess::Board;
using chess::Cell;
using chess::Piece;
using world::BoardGeometry;
using world::MoveAnimation;

// Columns count from file a and rows from the eighth rank down, so "e4" becomes {4, 4} and "a8"
// becomes {0, 0}. The name is not checked and must have two characters.
Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

struct DurationCase {
    const char* name;
    bool emphasize;
    Cell from;
    Cell to;
    double seconds;
};

class Duration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Duration, BasePlusDistance)
{
    const DurationCase& c = GetParam();
    EXPECT_NEAR(MoveAnimation::duration(c.emphasize, c.from, c.to), c.seconds, 1e-12);
}

// The times fit a base of 0.55 s when emphasized and 0.32 s otherwise, plus 0.035 s for each cell
// after the first, counted along the longer axis. A knight's move counts as two cells, 0.55 +
// 0.035 = 0.585, and the long diagonal costs the same as a full file, 0.32 + 6 * 0.035 = 0.53.
INSTANTIATE_TEST_SUITE_P(
    Moves, Duration,
    ::testing::Values(DurationCase{"OpponentKnight", true, sq("g8"), sq("f6"), 0.585},
                      DurationCase{"OpponentOneSquare", true, sq("e7"), sq("e6"), 0.55},
                      DurationCase{"OwnRookAcrossTheBoard", false, sq("a1"), sq("a8"), 0.53},
                      DurationCase{"OwnLongDiagonal", false, sq("a1"), sq("h8"), 0.53},
                      DurationCase{"OpponentQueenAcross", true, sq("d8"), sq("d1"), 0.76},
                      DurationCase{"OwnPawnDoubleStep", false, sq("e2"), sq("e4"), 0.355}),
    [](const auto& info) { return std::string(info.param.name); });

struct EaseCase {
    const char* name;
    double t;
    double eased;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easing, CubicInAndOut)
{
    EXPECT_NEAR(MoveAnimation::ease(GetParam().t), GetParam().eased, 1e-12);
}

// The first half follows 4t^3, so 0.25 gives 0.0625; the second half mirrors it, so 0.75 gives 1 -
// 0.0625 = 0.9375.
INSTANTIATE_TEST_SUITE_P(Points, Easing,
                         ::testing::Values(EaseCase{"Start", 0.0, 0.0},
                                           EaseCase{"Quarter", 0.25, 0.0625},
                                           EaseCase{"Half", 0.5, 0.5},
                                           EaseCase{"ThreeQuarters", 0.75, 0.9375},
                                           EaseCase{"End", 1.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every test here starts with a rook's flight from a1 to a8 already begun and no time passed.
class Flight : public ::testing::Test {
protected:
    void SetUp() override
    {
        before.set(sq("a1"), Piece::from_code("wR"));
        after.set(sq("a8"), Piece::from_code("wR"));
        anim.begin(before, after, sq("a1"), sq("a8"), true, true, geometry);
    }
    Board before;
    Board after;
    BoardGeometry geometry;
    MoveAnimation anim;
};

TEST_F(Flight, AdvancesByFixedDeltasAlongTheEasedPath)
{
    // The emphasized base plus six further cells at 0.035 s.
    const double len = 0.55 + 0.21;
    EXPECT_NEAR(anim.move_anim_len, len, 1e-12);
    ASSERT_EQ(anim.move_anim.size(), 1u);
    // The new position already has the rook on a8, so that cell must stay hidden or the rook would
    // show twice during its flight.
    EXPECT_TRUE(anim.hidden(sq("a8")));
    const QPointF start = geometry.square_center(sq("a1"));
    const QPointF end = geometry.square_center(sq("a8"));

    anim.advance(len / 4.0);
    EXPECT_NEAR(anim.move_anim_t, 0.25, 1e-12);
    const QPointF quarter = anim.flight_position(anim.move_anim[0]);
    EXPECT_NEAR(quarter.x(), start.x(), 1e-9);
    // A quarter of the time covers only 0.0625 of the way. The lift peaks at 75 * 0.16 = 12 units
    // and is about 8.5 here; it is subtracted because y grows downwards.
    EXPECT_NEAR(quarter.y(),
                start.y() + (end.y() - start.y()) * 0.0625 - std::sin(M_PI * 0.25) * 75.0 * 0.16,
                1e-9);

    anim.advance(len / 4.0);
    const QPointF mid = anim.flight_position(anim.move_anim[0]);
    // Lifted by 12 units at mid-flight.
    EXPECT_NEAR(mid.y(), (start.y() + end.y()) / 2.0 - 12.0, 1e-9);

    // Slightly more than the time left, to show that progress stops at exactly 1 and that the
    // finished flight is removed, which uncovers a8.
    anim.advance(len / 2.0 + 0.001);
    EXPECT_DOUBLE_EQ(anim.move_anim_t, 1.0);
    EXPECT_TRUE(anim.move_anim.empty());
    EXPECT_FALSE(anim.hidden(sq("a8")));
}

TEST_F(Flight, ANewMoveEndsTheOldOneAtOnce)
{
    anim.advance(0.1);
    Board b2 = after;
    b2.erase(sq("a8"));
    b2.set(sq("h8"), Piece::from_code("wR"));
    // The first flight has used only 0.1 of its 0.76 s. Its entry is replaced, not joined by a
    // second one, and the new flight starts from the centre of a8 rather than from where the rook
    // had got to.
    anim.begin(after, b2, sq("a8"), sq("h8"), false, true, geometry);
    ASSERT_EQ(anim.move_anim.size(), 1u);
    EXPECT_EQ(anim.move_anim[0].start, geometry.square_center(sq("a8")));
    EXPECT_DOUBLE_EQ(anim.move_anim_t, 0.0);
    EXPECT_FALSE(anim.hidden(sq("a8")));
}

TEST(MoveAnimation, CastlingFliesKingAndRookTogether)
{
    Board before;
    before.set(sq("e1"), Piece::from_code("wK"));
    before.set(sq("h1"), Piece::from_code("wR"));
    before.set(sq("e8"), Piece::from_code("bK"));
    Board after = before;
    after.erase(sq("e1"));
    after.erase(sq("h1"));
    after.set(sq("g1"), Piece::from_code("wK"));
    after.set(sq("f1"), Piece::from_code("wR"));
    MoveAnimation anim;
    const BoardGeometry g;
    // Only the king's cells are passed in, so the rook's flight from h1 to f1 has to be worked out
    // by begin. The Black king, which does not move, must get no flight.
    anim.begin(before, after, sq("e1"), sq("g1"), true, true, g);
    ASSERT_EQ(anim.move_anim.size(), 2u);
    EXPECT_EQ(anim.move_anim[1].piece.code(), "wR");
    EXPECT_EQ(anim.move_anim[1].start, g.square_center(sq("h1")));
    EXPECT_EQ(anim.move_anim[1].end, g.square_center(sq("f1")));
    EXPECT_TRUE(anim.hidden(sq("f1")));
    EXPECT_TRUE(anim.hidden(sq("g1")));
    // The emptied corner h1 must not be taken for a capture.
    EXPECT_TRUE(anim.move_fades.empty());
}

TEST(MoveAnimation, EnPassantFadesThePawnOnItsOwnCell)
{
    Board before;
    before.set(sq("e5"), Piece::from_code("wP"));
    before.set(sq("d5"), Piece::from_code("bP"));
    Board after;
    after.set(sq("d6"), Piece::from_code("wP"));
    MoveAnimation anim;
    const BoardGeometry g(true);
    // The target d6 was empty before the move, so looking only there would miss the capture; the
    // pawn that vanishes stood on d5, beside the start cell.
    anim.begin(before, after, sq("e5"), sq("d6"), false, true, g);
    ASSERT_EQ(anim.move_fades.size(), 1u);
    EXPECT_EQ(anim.move_fades[0].point, g.square_center(sq("d5")));
    EXPECT_DOUBLE_EQ(anim.fade_alpha(), 1.0);
    // The fade runs over the length of the flight, so half the time leaves half the opacity.
    anim.advance(anim.move_anim_len / 2.0);
    EXPECT_NEAR(anim.fade_alpha(), 0.5, 1e-12);
}

TEST(MoveAnimation, WithoutAPieceOnFromOnlyTheHighlightChanges)
{
    MoveAnimation anim;
    // With e2 empty there is nothing to fly, yet the emphasis is stored and the highlight's age
    // starts again from zero.
    anim.begin(Board{}, Board{}, sq("e2"), sq("e4"), true, true, BoardGeometry{});
    EXPECT_FALSE(anim.running());
    EXPECT_TRUE(anim.last_move_emph);
    EXPECT_DOUBLE_EQ(anim.last_move_age, 0.0);
}

struct StrengthCase {
    const char* name;
    bool emphasized;
    bool selecting;
    double age;
    double strength;
};

class LastMoveStrength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(LastMoveStrength, HoldsThenFades)
{
    const StrengthCase& c = GetParam();
    MoveAnimation anim;
    // The highlight depends on these two fields and the argument, so no move has to be begun.
    anim.last_move_emph = c.emphasized;
    anim.last_move_age = c.age;
    EXPECT_NEAR(anim.last_move_strength(c.selecting), c.strength, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, LastMoveStrength,
    ::testing::Values(StrengthCase{"HeldAtOnePointSix", true, false, 1.6, 1.0},
                      StrengthCase{"HalfwayThroughTheFade", true, false, 1.9, 0.5},
                      StrengthCase{"GoneAfterTheFade", true, false, 2.2, 0.0},
                      StrengthCase{"ShortHoldWhileSelecting", true, true, 0.25, 1.0},
                      StrengthCase{"SelectingFadesSooner", true, true, 0.55, 0.5},
                      StrengthCase{"OwnMoveHasOnlyTheBase", false, false, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardModelAnimation, DropSkipsOnlyTheMatchingOwnMove)
{
    world::BoardModel board;
    const Board before = board.pieces;
    board.pieces.erase(sq("e2"));
    board.pieces.set(sq("e4"), Piece::from_code("wP"));
    // The last argument leaves out the flight but still records the move for the highlight. The
    // same call without it flies the pawn.
    board.show_move(before, sq("e2"), sq("e4"), false, true);
    EXPECT_FALSE(board.animation.running());
    EXPECT_EQ(board.last_from, sq("e2"));
    board.show_move(before, sq("e2"), sq("e4"), false);
    EXPECT_TRUE(board.animation.running());
    // Clearing the last move also ends a flight still under way.
    board.clear_last_move();
    EXPECT_FALSE(board.animation.running());
    EXPECT_EQ(board.last_from, chess::EMPTY);
}

TEST(CaptureEffects, SparksFlyOutAndFade)
{
    world::CaptureEffects fx;
    fx.spawn({500, 500}, Piece::from_code("wN"));
    ASSERT_EQ(fx.particles.size(), 22u);
    EXPECT_EQ(fx.particles[0].rgb, world::SPARK_GOLD);
    EXPECT_EQ(fx.particles[0].velocity, QPointF(70.0, 0.0));
    EXPECT_NEAR(fx.particles[1].life, 0.5, 1e-12);
    // Speeds vary by index without randomness: spark 3 gets 70 + 111 % 90 = 91.
    EXPECT_NEAR(std::hypot(fx.particles[3].velocity.x(), fx.particles[3].velocity.y()),
                70.0 + (37 * 3) % 90, 1e-9);
    fx.advance(0.1);
    EXPECT_NEAR(fx.flash, 0.65, 1e-12);
    // The spark moves at its old speed first, 70 * 0.1 = 7 units, and is slowed afterwards;
    // slowing first would give 506.51.
    EXPECT_NEAR(fx.particles[0].position.x(), 507.0, 1e-9);
    EXPECT_NEAR(fx.particles[0].velocity.x(), 70.0 * 0.93, 1e-9);
    // The spark has 0.35 s of its 0.45 s left, and the opacity is twice that time, 0.7.
    EXPECT_NEAR(world::CaptureEffects::spark_alpha(fx.particles[0]), 0.7, 1e-9);
    fx.advance(0.36);
    // Sparks of life 0.45 are gone; the longest-lived (0.65) remain.
    EXPECT_EQ(fx.particles.size(), 22u - 5u);
    // The flash stops at zero and does not go negative.
    EXPECT_DOUBLE_EQ(fx.flash, 0.0);
    fx.advance(0.2);
    EXPECT_TRUE(fx.particles.empty());
}

}  // namespace
