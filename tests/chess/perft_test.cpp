#include <gtest/gtest.h>

#include "perft.h"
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

INSTANTIATE_TEST_SUITE_P(
    Known, PerftTest,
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

}  // namespace
}  // namespace chess::testing
