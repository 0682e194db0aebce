/*
 * Plays moves on a real BoardModel, snapshots it through BoardFeed and checks the cues CueDeriver
 * returns. The deriver keeps state between steps, so SetUp feeds it the starting position and each
 * test steps it after a move.
 */
#include "audio_v025/board_feed.h"

#include <gtest/gtest.h>

#include "audio_v025/cue_deriver.h"
#include "world/board_model.h"

namespace audio_v025 {
namespace {

chess::Cell sq(const char* name)
{
    // Column from the letter, row counted down from rank 8: e2 becomes {4, 6}.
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
        // Uses up the cues of the opening moves, so that the last step returns the capture's
        // alone.
        step();
    }
    ASSERT_TRUE(board.apply_move(sq("e4"), sq("d5")));
    // The id stays capture although the theme passed is iron.
    const auto cues = step("iron");
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].id, QStringLiteral("capture"));
}

}  // namespace
}  // namespace audio_v025
