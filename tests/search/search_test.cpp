/*
 * Plays fixed positions through the search and checks the move it picks and the metrics it leaves.
 * Most tests build a Search from a seed, call choose with a position and a level, some with a time
 * budget and a depth limit, and then read last_metrics, which describes the latest call. The
 * cooperative tests call begin, then step until it returns true, then result. An injected clock
 * counted in microseconds stands in for real time where a test has to decide when a slice or the
 * whole budget runs out.
 */
#include "search/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "search_probe.h"

namespace search {
namespace {

using namespace search::testing;
using P = SearchProbe;

bool is_legal(const chess::Rules& r, const chess::Move& m)
{
    const auto moves = r.legal_moves();
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

// ---- levels ----------------------------------------------------------------------------------

struct LevelRow {
    const char* name;
    std::string_view text;
    std::string_view id;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const LevelRow& row, std::ostream* os)
{
    *os << row.name;
}

class SearchLevels : public ::testing::TestWithParam<LevelRow> {};

TEST_P(SearchLevels, Normalises)
{
    EXPECT_EQ(Search::normalize_difficulty(GetParam().text), GetParam().id);
}

// The name of each row becomes the end of the test's name, so it must be unique and use only
// letters, digits and underscores; the accents stay in the text. Text that matches no level, the
// empty one included, falls back to "easy".
INSTANTIATE_TEST_SUITE_P(
    Names, SearchLevels,
    ::testing::Values(LevelRow{"Easy", "easy", "easy"}, LevelRow{"FacilCaps", "FÁCIL", "easy"},
                      LevelRow{"Facil", "facil", "easy"}, LevelRow{"MedioCaps", "MÉDIO", "medium"},
                      LevelRow{"Medio", "medio", "medium"}, LevelRow{"Medium", "Medium", "medium"},
                      LevelRow{"DificilCaps", "DIFÍCIL", "hard"},
                      LevelRow{"Dificil", "difícil", "hard"}, LevelRow{"Hard", "HARD", "hard"},
                      LevelRow{"Expert", "EXPERT", "expert"},
                      LevelRow{"Especialista", "Especialista", "expert"},
                      LevelRow{"Unknown", "grandmaster", "easy"}, LevelRow{"Empty", "", "easy"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchLevels, ProfilesAndLabels)
{
    EXPECT_EQ(Search::difficulty_label("médio"), "MÉDIO");
    EXPECT_EQ(Search::difficulty_label("hard"), "DIFÍCIL");
    const Search::Profile expert = Search::profile("expert");
    EXPECT_EQ(expert.budget_ms, 3000);
    EXPECT_EQ(expert.max_depth, 64);
    EXPECT_EQ(expert.quiescence, 10);
    EXPECT_EQ(Search::piece_value('B'), 330);
    // The king counts 0, so a sum of piece values is the same with or without the kings.
    EXPECT_EQ(Search::piece_value('K'), 0);
}

// ---- finding moves ---------------------------------------------------------------------------

TEST(SearchChoose, MateInOneAtDepthOne)
{
    Search s(1);
    const chess::Rules r = fen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    const auto m = s.choose(r, "hard", 100000, 6);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, move("a1a8"));
    // The limit is 6, yet the deepening ends at depth 1, because the mate is already found there.
    EXPECT_EQ(s.last_metrics().depth, 1);
    // A mate scores MATE_SCORE less its distance from the root in plies, so a nearer mate scores
    // higher. Ra8 mates at ply 1.
    EXPECT_EQ(s.last_metrics().score, Search::MATE_SCORE - 1);
    EXPECT_FALSE(s.last_metrics().timed_out);
}

TEST(SearchChoose, MateInTwoKeepsItsDistanceThroughTheTable)
{
    // 1. Kb6 Kb8 2. Rh8#: mated at ply 3, and no shorter mate exists.
    Search s(1);
    const auto m = s.choose(fen("k7/8/2K5/8/8/8/8/7R w - - 0 1"), "expert", 100000, 6);
    ASSERT_TRUE(m);
    // The distance counts from the root: Kb6, Kb8, Rh8 are three plies. A mate score reused from
    // the table without regard to the ply it was stored at would show up here as another number.
    EXPECT_EQ(s.last_metrics().score, Search::MATE_SCORE - 3);
    EXPECT_EQ(s.last_metrics().depth, 3);
}

TEST(SearchChoose, KnightUnderPromotionWhenItMates)
{
    Search s(1);
    const auto m = s.choose(fen("6br/5Ppk/7p/8/8/8/8/K7 w - - 0 1"), "expert", 100000, 3);
    ASSERT_TRUE(m);
    // From f8 the knight attacks the king on h7 and also g6, its one free square. A queen on f8
    // gives no check, so trying queen promotions alone would miss the mate.
    EXPECT_EQ(*m, move("f7f8n"));
    EXPECT_EQ(s.last_metrics().score, Search::MATE_SCORE - 1);
}

TEST(SearchChoose, FixedDepthIsRepeatable)
{
    // Both objects share a seed, and the budget is far beyond what depth 4 needs. The depth limit
    // therefore ends both searches, and timing cannot make them differ.
    for (std::string_view level : {"medium", "hard", "expert"}) {
        Search a(7);
        Search b(7);
        const auto ma = a.choose(fen(KIWIPETE), level, 1000000, 4);
        const auto mb = b.choose(fen(KIWIPETE), level, 1000000, 4);
        ASSERT_TRUE(ma && mb);
        EXPECT_EQ(*ma, *mb) << level;
        // Equal moves could still come from different trees; equal node counts are a much stricter
        // sign that both searches took the same path.
        EXPECT_EQ(a.last_metrics().nodes, b.last_metrics().nodes) << level;
        EXPECT_EQ(a.last_metrics().depth, 4);
        EXPECT_GT(a.last_metrics().tt_entries, 0u);
        EXPECT_EQ(a.last_metrics().advanced, level != "medium");
        EXPECT_TRUE(is_legal(fen(KIWIPETE), *ma));
    }
}

TEST(SearchChoose, CooperativeMatchesThreadedCall)
{
    // A clock that moves 1 ms per reading ends a slice every few ticks, so the cooperative
    // call is suspended and resumed many times.
    std::int64_t now = 0;
    Search coop(3);
    // The clock holds a reference to now, which is declared before the search and so outlives it.
    coop.set_clock([&now] { return now += 1000; });
    coop.begin(fen(POSITION_6), "expert", 1000000000, 4);
    int steps = 0;
    while (!coop.step()) ++steps;
    // Counts the steps that returned false. If the call were never suspended, the comparison below
    // would prove nothing about resuming.
    EXPECT_GT(steps, 3);

    Search plain(3);
    const auto m = plain.choose(fen(POSITION_6), "expert", 1000000, 4);
    ASSERT_TRUE(m && coop.result());
    EXPECT_EQ(*coop.result(), *m);
    // The same number of nodes as the uninterrupted call means that no suspension dropped or
    // repeated work.
    EXPECT_EQ(coop.last_metrics().nodes, plain.last_metrics().nodes);
    EXPECT_EQ(coop.last_metrics().score, plain.last_metrics().score);
}

TEST(SearchChoose, RepetitionOfAGamePositionScoresZero)
{
    // Black, a queen down, can step back into a position the game has already seen.
    chess::Rules r = fen("6k1/p7/8/8/8/8/8/K2Q4 b - - 0 1");
    // The four moves lead back to the starting position with Black to move. They are played rather
    // than loaded as a FEN, because a FEN carries no list of earlier positions.
    for (auto m : {"g8h8", "d1d2", "h8g8", "d2d1"}) ASSERT_TRUE(r.play(move(m)));
    Search s(1);
    const auto m = s.choose(r, "hard", 1000000, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, move("g8h8"));
    // Kh8 repeats the position that followed the first move. That is only its second occurrence,
    // and the search already scores it as a draw.
    EXPECT_EQ(s.last_metrics().score, 0);
}

TEST(SearchChoose, EasyAnswersALegalMoveWithoutSearching)
{
    const chess::Rules r = fen(KIWIPETE);
    for (int seed = 0; seed < 5; ++seed) {
        Search s(seed);
        const auto m = s.choose(r, "FÁCIL");
        ASSERT_TRUE(m);
        EXPECT_TRUE(is_legal(r, *m));
        EXPECT_EQ(s.last_metrics().depth, 0);
        EXPECT_EQ(s.last_metrics().nodes, 0u);
        EXPECT_EQ(s.last_metrics().difficulty, "easy");
    }
}

TEST(SearchChoose, MediumOffsetsStayWithinTwelve)
{
    // Positions with no capture within reach of depth 1, so every root score is exact and
    // the offsets are the only difference from the plain search.
    for (std::string_view position :
         {START, std::string_view("4k3/pp6/8/8/8/8/4PP2/4K3 w - - 0 1")}) {
        for (int seed = 0; seed < 4; ++seed) {
            Search s(seed);
            ASSERT_TRUE(s.choose(fen(position), "medium", 1000000, 1));
            const auto offsets = P::root_offsets(s);
            ASSERT_FALSE(offsets.empty());
            EXPECT_TRUE(std::all_of(offsets.begin(), offsets.end(),
                                    [](int o) { return o >= -12 && o <= 12; }));
            // Offsets that were all zero would pass the range check too, so at least one has to
            // differ.
            EXPECT_TRUE(std::any_of(offsets.begin(), offsets.end(), [](int o) { return o != 0; }));
            Search plain(seed);
            const int plain_score = P::plain_medium_score(plain, fen(position), 1);
            // If each root score moves by at most 12, so does the best of them. Scores 30 and 25
            // with offsets -12 and +10 become 18 and 35, and the best goes from 30 to 35.
            EXPECT_LE(std::abs(s.last_metrics().score - plain_score), 12) << position;
        }
    }
}

TEST(SearchChoose, DeadlineBeforeDepthOneGivesTheHighestOrderedMove)
{
    // Every clock reading is a second later, so the deadline has passed before depth 1.
    std::int64_t now = 0;
    Search s(1);
    s.set_clock([&now] { return now += 1000000; });
    // Pawn takes queen beats knight takes rook and every quiet move.
    const auto m = s.choose(fen("4k3/8/8/3q1r2/4P3/6N1/8/4K3 w - - 0 1"), "hard", 500);
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, move("e4d5"));
    // No depth was completed, so the move comes from the root ordering alone. Easy also reports
    // depth 0; here timed_out tells that a search was cut off.
    EXPECT_EQ(s.last_metrics().depth, 0);
    EXPECT_TRUE(s.last_metrics().timed_out);
}

TEST(SearchChoose, FinishedPositionGivesNoMove)
{
    Search s(1);
    // Black is mated.
    EXPECT_FALSE(s.choose(fen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"), "expert"));
    EXPECT_EQ(s.last_metrics().outcome, "mate");
    EXPECT_FALSE(s.choose(fen("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), "hard"));
    EXPECT_EQ(s.last_metrics().outcome, "material");
}

TEST(SearchChoose, KinglessPositionNeverReachesTheBoard)
{
    Search s(1);
    for (std::string_view level : {"easy", "hard"}) {
        // Builds a position that no FEN of a real game gives, by erasing one king from the board.
        // The pawn on e2 stays, so the outcome cannot be the "material" of two bare kings.
        const auto without = [](std::string_view square) {
            return impossible("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
                              [square](chess::Rules& r) { r.board.erase(cell(square)); });
        };
        EXPECT_FALSE(s.choose(without("e8"), level));
        EXPECT_EQ(s.last_metrics().outcome, "no_king");
        // Now the side to move lacks its king; above it was the other side.
        EXPECT_FALSE(s.choose(without("e1"), level));
        EXPECT_EQ(s.last_metrics().outcome, "no_king");
    }
    const chess::Rules two_kings =
        impossible("4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                   [](chess::Rules& r) { r.board.set(cell("a1"), chess::Piece{chess::WHITE, 'K'}); });
    EXPECT_FALSE(s.choose(two_kings, "hard"));
    EXPECT_EQ(s.last_metrics().outcome, "invalid_position");
}

// ---- abort -----------------------------------------------------------------------------------

TEST(SearchAbort, LaterCallsSkipTheSearch)
{
    Search s(1);
    // The abort comes before any call and is not cleared by choose: later calls still answer, but
    // without visiting a node.
    s.abort();
    const chess::Rules r = fen("4k3/8/8/3q1r2/4P3/6N1/8/4K3 w - - 0 1");
    const auto m = s.choose(r, "expert");
    ASSERT_TRUE(m);
    EXPECT_EQ(*m, move("e4d5"));  // the first move of the root ordering
    EXPECT_EQ(s.last_metrics().depth, 0);
    EXPECT_EQ(s.last_metrics().nodes, 0u);
    const auto easy = s.choose(r, "easy");
    ASSERT_TRUE(easy);
    EXPECT_TRUE(is_legal(r, *easy));
}

TEST(SearchAbort, RunningThreadedCallUnwinds)
{
    Search s(1);
    // Written by the worker and read only after join, which orders the two accesses, so it needs
    // no lock.
    std::optional<chess::Move> m;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        // Neither 60 s nor depth 64 is reached within the 30 ms below, so it is the abort that
        // ends the call.
        m = s.choose(fen(KIWIPETE), "expert", 60000, 64);
        ended = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    s.abort();
    worker.join();
    EXPECT_TRUE(ended);
    ASSERT_TRUE(m);
    EXPECT_TRUE(is_legal(fen(KIWIPETE), *m));
    EXPECT_TRUE(s.last_metrics().timed_out);
}

TEST(SearchAbort, SuspendedCooperativeCallCompletesOnTheNextStep)
{
    std::int64_t now = 0;
    Search s(1);
    s.set_clock([&now] { return now += 1000; });
    s.begin(fen(KIWIPETE), "expert", 1000000000, 64);
    // Two unfinished steps show that the call is really suspended halfway when the abort arrives.
    ASSERT_FALSE(s.step());
    ASSERT_FALSE(s.step());
    s.abort();
    EXPECT_TRUE(s.step());
    ASSERT_TRUE(s.result());
    EXPECT_TRUE(is_legal(fen(KIWIPETE), *s.result()));
    EXPECT_TRUE(s.last_metrics().timed_out);
    // A later cooperative call on the same object finishes at once.
    s.begin(fen(START), "hard");
    EXPECT_TRUE(s.step());
    EXPECT_EQ(s.last_metrics().nodes, 0u);
}

TEST(SearchAbort, DestroyingASuspendedCallIsSafe)
{
    std::int64_t now = 0;
    auto s = std::make_unique<Search>(1);
    s->set_clock([&now] { return now += 1000; });
    s->begin(fen(KIWIPETE), "expert", 1000000000, 64);
    ASSERT_FALSE(s->step());
    // Destroys the search while its call is suspended. No check follows: the test passes if the
    // destructor returns.
    s.reset();
}

}  // namespace
}  // namespace search
