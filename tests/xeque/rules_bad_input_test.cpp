// Every refused action of the rules returns nothing and changes nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "rules_probe.h"

namespace xeque {
namespace {

using testing::play_to_last_holder;
using testing::snapshot;

// The points of a match at which a row tries its action; at() plays a new match up to the one
// asked for.
enum class Moment { RoundStart, AfterOnePlay, LastHolder, RoundEnd, MatchEnd };

struct BadInput {
    const char* name;
    // Matters as much as the action: the same call can be allowed at one moment and refused at
    // another.
    Moment moment;
    // The refused action; true when it was refused. `turn` is the seat to act.
    std::function<bool(Rules&, int turn)> refused;
};

void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

// The fixed seed makes each call replay the same match, and the result is returned by value, so a
// row cannot disturb the next one.
Rules at(Moment moment)
{
    Rules rules;
    rules.setup(2024);
    switch (moment) {
        case Moment::RoundStart:
            break;
        case Moment::AfterOnePlay:
            rules.play(rules.turn(), {0});
            break;
        case Moment::LastHolder:
            play_to_last_holder(rules);
            break;
        case Moment::RoundEnd:
            rules.play(rules.turn(), {0});
            // Set before the challenge that uses it. This roll leaves the match going, so the
            // state is ROUND_END and not MATCH_END.
            rules.set_forced_roll(0.99);
            rules.challenge(rules.turn());
            break;
        case Moment::MatchEnd:
            // Each pass opens a new round if the last one ended, lays one card and has the next
            // seat challenge it. The forced roll of 0.0 is what brings the match to its end.
            while (rules.state() != State::MATCH_END) {
                if (rules.state() == State::ROUND_END) {
                    rules.next_round();
                }
                rules.play(rules.turn(), {0});
                rules.set_forced_roll(0.0);
                rules.challenge(rules.turn());
            }
            break;
    }
    return rules;
}

// Wraps around the table, so seat 3 gives seat 0. It promises a different seat, not one that still
// has cards or lives.
int other(int turn)
{
    return (turn + 1) % SEATS;
}

// The actions return an optional, so ! turns an empty result into true. Each row should break one
// rule at a time, or the refusal could come from a different check than the one it names.
const BadInput BAD_INPUTS[] = {
    {"PlayOutOfTurn", Moment::RoundStart, [](Rules& r, int t) { return !r.play(other(t), {0}); }},
    {"PlayBySeatBelowTable", Moment::RoundStart, [](Rules& r, int) { return !r.play(-1, {0}); }},
    {"PlayBySeatAboveTable", Moment::RoundStart, [](Rules& r, int) { return !r.play(SEATS, {0}); }},
    {"PlayIndexEqualToHandSize", Moment::RoundStart,
     [](Rules& r, int t) { return !r.play(t, {Rules::HAND}); }},
    {"PlayNegativeIndex", Moment::RoundStart, [](Rules& r, int t) { return !r.play(t, {-1}); }},
    {"PlayIndexPastShrunkHand", Moment::AfterOnePlay,
     [](Rules& r, int t) {
         // Index 0 is allowed, so the refusal must come from the second index, which is one past
         // the last card.
         return !r.play(t, {0, int(r.hands()[t].size())});
     }},
    {"PlayRepeatedIndex", Moment::RoundStart,
     [](Rules& r, int t) {
         // The repeats are not next to each other, so comparing neighbours would not be enough to
         // find them.
         return !r.play(t, {1, 2, 1});
     }},
    {"PlayNoCards", Moment::RoundStart, [](Rules& r, int t) { return !r.play(t, {}); }},
    {"PlayFourCards", Moment::RoundStart,
     [](Rules& r, int t) {
         // Four different indices, so the number of cards is what gets refused and not a repeat.
         return !r.play(t, {0, 1, 2, 3});
     }},
    {"PlayByLastHolder", Moment::LastHolder, [](Rules& r, int t) { return !r.play(t, {0}); }},
    {"PlayAfterRoundEnd", Moment::RoundEnd,
     [](Rules& r, int) { return !r.play(r.next_starter(), {0}) && !r.play(r.turn(), {0}); }},
    {"PlayAfterMatchEnd", Moment::MatchEnd, [](Rules& r, int) { return !r.play(r.winner(), {0}); }},
    {"ChallengeWithNothingToChallenge", Moment::RoundStart,
     [](Rules& r, int t) { return !r.challenge(t); }},
    {"ChallengeOfOwnPlay", Moment::AfterOnePlay,
     [](Rules& r, int) { return !r.challenge(r.plays().back().seat); }},
    {"ChallengeOutOfTurn", Moment::AfterOnePlay,
     [](Rules& r, int t) {
         // Picks a seat that is neither at turn nor the one that laid last, which would be refused
         // for challenging itself. With seat 3 at turn and a play by seat 0, other(t) is 0, so
         // seat 1 is used.
         const int seat = other(t) == r.plays().back().seat ? other(other(t)) : other(t);
         return !r.challenge(seat);
     }},
    {"ChallengeAfterRoundEnd", Moment::RoundEnd,
     [](Rules& r, int) { return !r.challenge(r.turn()); }},
    {"AcceptAtRoundStart", Moment::RoundStart, [](Rules& r, int t) { return !r.accept(t); }},
    {"AcceptBySeatThatStillPlays", Moment::AfterOnePlay,
     [](Rules& r, int t) { return !r.accept(t); }},
    {"AcceptBySeatNotAtTurn", Moment::LastHolder,
     [](Rules& r, int t) { return !r.accept(other(t)) && !r.accept(other(other(t))); }},
    {"AcceptAfterMatchEnd", Moment::MatchEnd, [](Rules& r, int) { return !r.accept(r.winner()); }},
    {"TimeoutOutOfTurn", Moment::RoundStart,
     [](Rules& r, int t) { return !r.timeout_action(other(t)); }},
    {"TimeoutAfterRoundEnd", Moment::RoundEnd,
     [](Rules& r, int) { return !r.timeout_action(r.turn()); }},
    {"NextRoundInsideARound", Moment::RoundStart, [](Rules& r, int) { return !r.next_round(); }},
    {"NextRoundAfterMatchEnd", Moment::MatchEnd, [](Rules& r, int) { return !r.next_round(); }},
};

class XequeBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(XequeBadInput, IsRefusedWithNothingChanged)
{
    Rules rules = at(GetParam().moment);
    // Has to be taken before the action, which gets the rules by non-const reference and could
    // change them.
    const testing::RulesSnapshot before = snapshot(rules);
    // Not fatal, so the comparison below still runs when an action is wrongly accepted.
    EXPECT_TRUE(GetParam().refused(rules, rules.turn()));
    EXPECT_TRUE(snapshot(rules) == before);
}

INSTANTIATE_TEST_SUITE_P(Rules, XequeBadInput, ::testing::ValuesIn(BAD_INPUTS),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the table: if at() stopped at the wrong moment, many rows would still be refused, but for
// another reason.
TEST(XequeBadInputMoments, AreTheOnesTheTableNames)
{
    EXPECT_EQ(at(Moment::RoundStart).plays().size(), 0u);
    EXPECT_EQ(at(Moment::AfterOnePlay).plays().size(), 1u);
    const Rules last = at(Moment::LastHolder);
    EXPECT_TRUE(last.last_holder(last.turn()));
    EXPECT_EQ(at(Moment::RoundEnd).state(), State::ROUND_END);
    EXPECT_EQ(at(Moment::MatchEnd).state(), State::MATCH_END);
}

TEST(XequeBadInputMoments, AnAllowedActionStillWorksAfterARefusal)
{
    Rules rules = at(Moment::RoundStart);
    const int turn = rules.turn();
    ASSERT_FALSE(rules.play(turn, {0, 0}));
    // The same seat acts again on the same object, which shows that the refusal used up neither
    // its turn nor its cards.
    const std::optional<PlayRecord> record = rules.play(turn, {0, 1});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->seat, turn);
    EXPECT_EQ(record->count, 2);
}

}  // namespace
}  // namespace xeque
