/*
 * Checks the runner that picks a bot's move, either on a thread or in slices on the event loop.
 * Both ways accept a call at once and deliver the answer later through the finished signal, so the
 * tests start a call, wait on a signal spy and then unpack the move and metrics. The calls use a
 * depth limit of 3 where results are compared and 64 where the search has to be still running when
 * it is ended.
 */
#include "bot/search_runner.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "search_probe.h"

namespace bot {
namespace {

using namespace search::testing;

struct Answer {
    std::optional<chess::Move> move;
    search::Search::Metrics metrics;
};

// Reads the first recorded signal, so the spy must have been waited on, and cleared of earlier
// answers, before this is called.
Answer answer(const QSignalSpy& spy)
{
    return {spy.at(0).at(0).value<std::optional<chess::Move>>(),
            spy.at(0).at(1).value<search::Search::Metrics>()};
}

bool is_legal(const chess::Rules& r, const chess::Move& m)
{
    const auto moves = r.legal_moves();
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

class SearchRunnerTest : public ::testing::Test {
protected:
    SearchRunnerTest() { runner.set_seed(5); }
    SearchRunner runner;
    // Declared after runner because members are initialised in that order and the spy connects to
    // it.
    QSignalSpy spy{&runner, &SearchRunner::finished};
};

TEST_F(SearchRunnerTest, ThreadAndCooperativeModesAgree)
{
    const chess::Rules position = fen(KIWIPETE);
    // The budget is large enough for depth 3 to end the search, not the clock, which makes the
    // node counts comparable. "DIFÍCIL" and "hard" must select the same level.
    ASSERT_TRUE(runner.choose(position, QStringLiteral("DIFÍCIL"), 1000000, 3));
    EXPECT_TRUE(runner.busy());
    // One call at a time: a second one is refused while the first is running, whichever mode it
    // asks for.
    EXPECT_FALSE(runner.choose_async(position, QStringLiteral("hard")));
    ASSERT_TRUE(spy.wait(20000));
    const Answer threaded = answer(spy);
    EXPECT_FALSE(runner.busy());
    ASSERT_TRUE(threaded.move);
    EXPECT_TRUE(is_legal(position, *threaded.move));
    EXPECT_EQ(threaded.metrics.depth, 3);

    spy.clear();
    ASSERT_TRUE(runner.choose_async(position, QStringLiteral("hard"), 1000000, 3));
    EXPECT_EQ(spy.count(), 0);  // never answered inside the call
    ASSERT_TRUE(spy.wait(20000));
    const Answer coop = answer(spy);
    ASSERT_TRUE(coop.move);
    EXPECT_EQ(*coop.move, *threaded.move);
    EXPECT_EQ(coop.metrics.nodes, threaded.metrics.nodes);
}

TEST_F(SearchRunnerTest, FinishedGameAnswersNone)
{
    // Black is mated on the back rank. The call is still accepted, and the lack of a move is
    // reported through the signal.
    ASSERT_TRUE(
        runner.choose_async(fen("R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"), QStringLiteral("expert")));
    ASSERT_TRUE(spy.wait(5000));
    const Answer a = answer(spy);
    EXPECT_FALSE(a.move);
    EXPECT_EQ(a.metrics.outcome, "mate");
}

TEST_F(SearchRunnerTest, AbortEndsAThreadedCall)
{
    ASSERT_TRUE(runner.choose(fen(KIWIPETE), QStringLiteral("expert"), 600000, 64));
    QTest::qWait(20);
    runner.abort();
    ASSERT_TRUE(spy.wait(5000));
    const Answer a = answer(spy);
    // An aborted search still answers with a legal choice found so far, and timed_out marks it as
    // cut short.
    ASSERT_TRUE(a.move);
    EXPECT_TRUE(a.metrics.timed_out);
    EXPECT_FALSE(runner.busy());
}

TEST_F(SearchRunnerTest, AbortEndsACooperativeCallOnTheNextSlice)
{
    ASSERT_TRUE(runner.choose_async(fen(KIWIPETE), QStringLiteral("expert"), 600000, 64));
    QTest::qWait(40);  // a few slices run
    EXPECT_EQ(spy.count(), 0);
    runner.abort();
    ASSERT_TRUE(spy.wait(5000));
    const Answer a = answer(spy);
    ASSERT_TRUE(a.move);
    EXPECT_TRUE(is_legal(fen(KIWIPETE), *a.move));
    EXPECT_TRUE(a.metrics.timed_out);
}

// The runner keeps its one search: after an aborted call (threaded or cooperative, or a
// cooperative one dropped) the next answers exactly as a new runner's first call would.
TEST_F(SearchRunnerTest, AnEndedCallNeverTaintsTheNextOnTheSameSearch)
{
    const chess::Rules position = fen(KIWIPETE);
    SearchRunner fresh;
    // The same seed as the fixture's runner, so any difference must come from the calls made
    // before.
    fresh.set_seed(5);
    QSignalSpy fresh_spy{&fresh, &SearchRunner::finished};
    ASSERT_TRUE(fresh.choose_async(position, QStringLiteral("medium"), 1000000, 3));
    ASSERT_TRUE(fresh_spy.wait(20000));
    const Answer expected = answer(fresh_spy);
    ASSERT_TRUE(expected.move);

    enum class End { AbortThread, AbortCooperative, DropCooperative };
    std::uint64_t call = 0;
    for (const End end : {End::AbortThread, End::AbortCooperative, End::DropCooperative}) {
        SCOPED_TRACE(int(end));
        spy.clear();
        if (end == End::AbortThread) ASSERT_TRUE(runner.choose(position, QStringLiteral("expert"), 600000, 64));
        else ASSERT_TRUE(runner.choose_async(position, QStringLiteral("expert"), 600000, 64));
        QTest::qWait(30);
        if (end == End::DropCooperative) {
            // A dropped call frees the runner immediately and is not waited for, unlike an aborted
            // one, whose answer must arrive before the next call.
            EXPECT_TRUE(runner.drop());
            EXPECT_FALSE(runner.busy());
        } else {
            runner.abort();
            ASSERT_TRUE(spy.wait(5000));
        }
        ++call;
        spy.clear();
        ASSERT_TRUE(runner.choose_async(position, QStringLiteral("medium"), 1000000, 3));
        ASSERT_TRUE(spy.wait(20000));
        const Answer next = answer(spy);
        // Each round makes two calls, so the compared answers are numbers 2, 4 and 6; the ended
        // calls count too.
        ++call;
        EXPECT_EQ(next.metrics.call, call) << "one search serves every call";
        EXPECT_FALSE(next.metrics.timed_out);
        ASSERT_TRUE(next.move);
        EXPECT_EQ(*next.move, *expected.move);
        EXPECT_EQ(next.metrics.nodes, expected.metrics.nodes);
        EXPECT_EQ(next.metrics.depth, 3);
    }
}

TEST(SearchRunnerLifetime, DestroyedWhileRunning)
{
    auto threaded = std::make_unique<SearchRunner>();
    ASSERT_TRUE(threaded->choose(fen(KIWIPETE), QStringLiteral("expert"), 600000, 64));
    auto coop = std::make_unique<SearchRunner>();
    ASSERT_TRUE(coop->choose_async(fen(KIWIPETE), QStringLiteral("expert"), 600000, 64));
    QTest::qWait(30);
    // Destroying a runner in the middle of a search must return promptly in both modes, though
    // neither search was aborted first.
    threaded.reset();
    coop.reset();
}

}  // namespace
}  // namespace bot
