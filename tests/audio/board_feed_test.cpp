#include "audio/board_feed.h"

#include <gtest/gtest.h>

#include "audio/cue_deriver.h"
#include "world/board_model.h"

namespace audio {
namespace {

chess::Cell sq(const char* name)
{
    return chess::Cell{name[0] - 'a', 8 - (name[1] - '0')};
}

// A local game on the real board model, heard through the feed.
class BoardFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.game_started = true;
        board._new_game();
        deriver.step(BoardFeed::snapshot(board, QStringLiteral("wood")));
    }
    std::vector<CueEvent> step(const char* theme = "wood")
    {
        return deriver.step(BoardFeed::snapshot(board, QString::fromLatin1(theme)));
    }
    world::BoardModel board;
    CueDeriver deriver;
};

TEST_F(BoardFeedTest, ClickedMoveSlidesAndSoundsAWoodenMove)
{
    ASSERT_TRUE(board.apply_move(sq("e2"), sq("e4")));
    const BoardSnapshot s = BoardFeed::snapshot(board, QStringLiteral("wood"));
    EXPECT_EQ(s.move_count, 1);
    EXPECT_GT(s.move_anim_pieces, 0);
    EXPECT_LT(s.move_anim_t, 1.0);
    EXPECT_GT(s.move_anim_len, 0.3);
    const auto cues = step();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].id, QStringLiteral("wood"));
    EXPECT_TRUE(cues[0].move);
}

TEST_F(BoardFeedTest, CapturesOnTheBoardSoundAsCaptures)
{
    for (auto [from, to] : {std::pair{"e2", "e4"}, {"d7", "d5"}}) {
        ASSERT_TRUE(board.apply_move(sq(from), sq(to)));
        step();
    }
    ASSERT_TRUE(board.apply_move(sq("e4"), sq("d5")));
    const auto cues = step("iron");
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].id, QStringLiteral("capture"));
}

// The standalone board counts the ply with the pawn on the last rank and swaps it after the
// choice: the ply is heard as a plain move (or a capture), the choice as the promotion, once.
TEST_F(BoardFeedTest, PromotionOnTheStandaloneBoardSoundsAtTheChoice)
{
    board.pieces = chess::Board();
    // Black keeps a pawn, so king and knight against king does not end the game by material.
    for (auto [cell, code] : {std::pair{"e1", "wK"}, {"h8", "bK"}, {"a7", "wP"}, {"b8", "bN"},
                              {"h7", "bP"}}) {
        board.pieces.set(sq(cell), chess::Piece::from_code(code));
    }
    board.turn = chess::WHITE;
    step();
    ASSERT_TRUE(board.apply_move(sq("a7"), sq("b8")));
    ASSERT_TRUE(board.promotion_pending);
    auto cues = step();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].id, QStringLiteral("capture"));
    EXPECT_TRUE(step().empty()) << "the open choice is silent";
    board._finish_promotion('N');
    cues = step();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].id, QStringLiteral("promotion"));
    EXPECT_FALSE(cues[0].move);
    EXPECT_TRUE(step().empty());
}

// Scholar's mate on the board's own rules: the mating capture, then the end of the game, and
// nothing more on the frames after it.
TEST_F(BoardFeedTest, MateSoundsTheCaptureThenTheEnd)
{
    const std::pair<const char*, const char*> moves[] = {{"e2", "e4"}, {"e7", "e5"}, {"f1", "c4"},
                                                         {"b8", "c6"}, {"d1", "h5"}, {"g8", "f6"}};
    for (auto [from, to] : moves) {
        ASSERT_TRUE(board.apply_move(sq(from), sq(to)));
        ASSERT_EQ(step().size(), 1u);
    }
    ASSERT_TRUE(board.apply_move(sq("h5"), sq("f7")));
    ASSERT_TRUE(board.game_over);
    const auto cues = step();
    ASSERT_EQ(cues.size(), 2u) << board.status.toStdString();
    EXPECT_EQ(cues[0].id, QStringLiteral("capture"));
    EXPECT_EQ(cues[1].id, QStringLiteral("fim"));
    EXPECT_TRUE(step().empty());
}

}  // namespace
}  // namespace audio
