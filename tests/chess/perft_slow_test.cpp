/*
 * Counts leaf positions at larger depths and compares them with known totals, which exposes a move
 * generator that yields too many or too few moves. Each row's FEN goes through `load`, and `perft`
 * then walks the legal moves.
 */
#include <gtest/gtest.h>

#include "perft.h"
#include "position_loader.h"

namespace chess::testing {
namespace {

// Deeper rows; each takes seconds, so this executable carries the slow label.
class PerftSlowTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftSlowTest, CountsLeaves)
{
    const PerftCase& c = GetParam();
    EXPECT_EQ(perft(load(c.fen), c.depth), c.nodes);
}

// Bulk counting spares the last ply: StartDepth5 adds up the move lists of the 197281 positions
// four plies deep to reach 4865609.
INSTANTIATE_TEST_SUITE_P(Known, PerftSlowTest,
                         ::testing::Values(PerftCase{"StartDepth5", START_FEN, 5, 4865609},
                                           PerftCase{"KiwipeteDepth4", KIWIPETE, 4, 4085603},
                                           PerftCase{"Position3Depth6", POSITION_3, 6, 11030083},
                                           PerftCase{"Position4Depth5", POSITION_4, 5, 15833292},
                                           PerftCase{"Position5Depth4", POSITION_5, 4, 2103487},
                                           PerftCase{"Position6Depth4", POSITION_6, 4, 3065277}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chess::testing
