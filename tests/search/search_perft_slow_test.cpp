/*
 * Counts leaves on the same six positions as the quicker perft tests, each one ply deeper, to
 * reach rarer move combinations at a much higher running time.
 */
#include <gtest/gtest.h>

#include <string>

#include "search/search.h"
#include "search_probe.h"

namespace search {
namespace {

using namespace search::testing;

class SearchPerftDeep : public ::testing::TestWithParam<PerftRow> {};

TEST_P(SearchPerftDeep, CountsLeaves)
{
    const PerftRow& row = GetParam();
    EXPECT_EQ(Search::perft(fen(row.fen), row.depth), row.nodes);
}

// From depth 4 to 5 the start position grows from 197281 to 4865609 leaves, about 25 times the
// work for one more ply.
INSTANTIATE_TEST_SUITE_P(Standard, SearchPerftDeep,
                         ::testing::Values(PerftRow{"StartDepth5", START, 5, 4865609},
                                           PerftRow{"KiwipeteDepth4", KIWIPETE, 4, 4085603},
                                           PerftRow{"EndgameDepth5", POSITION_3, 5, 674624},
                                           PerftRow{"PromotionsDepth4", POSITION_4, 4, 422333},
                                           PerftRow{"DiscoveredDepth4", POSITION_5, 4, 2103487},
                                           PerftRow{"MiddlegameDepth4", POSITION_6, 4, 3065277}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace search
