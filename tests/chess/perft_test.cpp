#include "perft.h"

#include <gtest/gtest.h>

#include "position_loader.h"

namespace chess::testing {
namespace {

// Shallow rows of the well-known perft positions: castling, en passant, promotions, pins and
// discovered checks all show up at these depths.
class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, CountsLeaves)
{
    const PerftCase& c = GetParam();
    EXPECT_EQ(perft(load(c.fen), c.depth), c.nodes);
}

INSTANTIATE_TEST_SUITE_P(Known, PerftTest,
                         ::testing::Values(PerftCase{"StartDepth1", START_FEN, 1, 20},
                                           PerftCase{"StartDepth3", START_FEN, 3, 8902},
                                           PerftCase{"StartDepth4", START_FEN, 4, 197281},
                                           PerftCase{"KiwipeteDepth1", KIWIPETE, 1, 48},
                                           PerftCase{"KiwipeteDepth2", KIWIPETE, 2, 2039},
                                           PerftCase{"KiwipeteDepth3", KIWIPETE, 3, 97862},
                                           PerftCase{"Position3Depth4", POSITION_3, 4, 43238},
                                           PerftCase{"Position4Depth3", POSITION_4, 3, 9467},
                                           PerftCase{"Position5Depth3", POSITION_5, 3, 62379},
                                           PerftCase{"Position6Depth3", POSITION_6, 3, 81467}),
                         [](const auto& info) { return std::string(info.param.name); });

// Small positions aimed at one rule each: an en passant capture that would expose the own king,
// en passant that gives or answers check, castling that gives check, castling rights lost to
// captures on the corners, and promotions with and without capture.
INSTANTIATE_TEST_SUITE_P(
    Tricky, PerftTest,
    ::testing::Values(
        PerftCase{"EnPassantPinnedAlongRank", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 5, 185429},
        PerftCase{"EnPassantPinnedAlongDiagonal", "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 5, 135655},
        PerftCase{"EnPassantGivesCheck", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 5, 206379},
        PerftCase{"EnPassantAnswersCheck", "8/5bk1/8/2Pp4/8/1K6/8/8 w - d6 0 1", 5, 62297},
        PerftCase{"ShortCastlingGivesCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 4, 6399},
        PerftCase{"LongCastlingGivesCheck", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 4, 7418},
        PerftCase{"CastlingRightsUnderFire", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 3, 27826},
        PerftCase{"CastlingWithQueensOut", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 3, 50509},
        PerftCase{"PromotionOutOfCheck", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 5, 266199},
        PerftCase{"PromotionAgainstBareKing", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 5, 38983},
        PerftCase{"UnderpromotionRace", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chess::testing
