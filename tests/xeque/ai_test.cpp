// The XEQUE bots: the truth estimate worked out by hand, and the decisions it drives.
#include "xeque/ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace xeque {
namespace {

// The public state of a round asking for kings, seen from seat 0, in which `accused`
// has just laid `count` cards and now holds `left`; the two other seats hold 5.
PublicState facing(int count, int left, int accused = 1)
{
    // The accused held count + left cards before the play: facing(3, 2) is a seat that had 5,
    // facing(1, 3) one that had 4 and facing(2, 0) one that had 2. The estimate depends on this
    // sum as well as on the play.
    PublicState pub;
    pub.viewer = 0;
    pub.state = State::TURN_WAITING;
    pub.round = 1;
    pub.target = KING;
    pub.turn = 0;
    pub.lives = {1, 1, 1, 1};
    pub.clock_left = {6, 6, 6, 6};
    pub.hand_counts = {5, 5, 5, 5};
    pub.hand_counts[accused] = left;
    // The same play goes into both fields so that the state agrees with itself; a helper that
    // takes the play away has to clear both.
    pub.last_play = SeatPlay{accused, count};
    pub.plays_this_round = {SeatPlay{accused, count}};
    pub.can_challenge = true;
    return pub;
}

// The other fields are the same for both outcomes, so two reveals differ just in the seat and the
// truthful flag.
Reveal reveal_of(int seat, bool truthful)
{
    return Reveal{seat, {KING}, KING, truthful, 1};
}

// Kings and jokers are true cards when the round asks for kings. Of 8 true cards in the deck these
// three hands leave 4, 6 and 8 unseen, which are the first numerators over 15 in the table below.
const Cards FOUR_TRUE = {KING, KING, JOKER, KING, QUEEN};
const Cards TWO_TRUE = {KING, QUEEN, QUEEN, JOKER, KNIGHT};
const Cards NO_TRUE = {QUEEN, QUEEN, KNIGHT, KNIGHT, QUEEN};

// The name becomes part of the test's name, so gtest needs it unique and without spaces or
// punctuation.
struct EstimateCase {
    const char* name;
    PublicState pub;
    Cards hand;
    double expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EstimateCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const EstimateCase& c, std::ostream* os)
{
    *os << c.name;
}

PublicState with_reveals(PublicState pub, std::vector<Reveal> reveals)
{
    pub.reveals = std::move(reveals);
    return pub;
}

PublicState with_deck(PublicState pub, std::array<int, CARD_KINDS> counts)
{
    pub.deck_counts = counts;
    return pub;
}

// can_challenge and the hand counts keep their values; just the record of the play goes.
PublicState without_play(PublicState pub)
{
    pub.last_play.reset();
    pub.plays_this_round.clear();
    return pub;
}

// Apart from the first and last rows, a value is q + (1 - q) * belief, where q is the chance that
// the laid cards are true by the deal alone: two cards against six unseen trues give 6/15 * 5/14 =
// 1/7. Belief starts at 0.55, becomes 0.675 or 0.425 after two reveals of one kind, and is scaled
// by the share of five cards the seat held (4/5 = 0.8) and by a factor for plays of two or three
// cards.
const EstimateCase ESTIMATES[] = {
    {"NoPlayIsCertain", without_play(facing(1, 4)), TWO_TRUE, 1.0},
    // 8 true cards, 4 of them in the bot's hand: 4 true among the 15 it cannot see.
    {"ThreeCardsAgainstFourUnseenTrues", facing(3, 2), FOUR_TRUE,
     4.0 / 15 * 3.0 / 14 * 2.0 / 13 + (1 - 4.0 / 15 * 3.0 / 14 * 2.0 / 13) * 0.55 * 0.85},
    {"OneCardAgainstSixUnseenTrues", facing(1, 4), TWO_TRUE, 0.4 + 0.6 * 0.55},
    {"TwoCardsAreLessBelievable", facing(2, 3), TWO_TRUE,
     6.0 / 15 * 5.0 / 14 + (1 - 6.0 / 15 * 5.0 / 14) * 0.55 * 0.75},
    {"NoTrueCardInHand", facing(1, 4), NO_TRUE, 8.0 / 15 + (1 - 8.0 / 15) * 0.55},
    {"TwiceHonestBefore",
     with_reveals(facing(1, 4), {reveal_of(1, true), reveal_of(1, true), reveal_of(2, false)}),
     TWO_TRUE, 0.4 + 0.6 * 0.675},
    {"TwiceBluffingBefore", with_reveals(facing(1, 4), {reveal_of(1, false), reveal_of(1, false)}),
     TWO_TRUE, 0.4 + 0.6 * 0.425},
    {"OnceEach", with_reveals(facing(1, 4), {reveal_of(1, true), reveal_of(1, false)}), TWO_TRUE,
     0.4 + 0.6 * 0.55},
    // A seat that held 2 cards had little choice: reach is clamped up to 0.4.
    {"ShortHandedSeat", facing(2, 0), TWO_TRUE,
     6.0 / 15 * 5.0 / 14 + (1 - 6.0 / 15 * 5.0 / 14) * 0.55 * 0.4 * 0.75},
    {"FourCardsBeforeThePlay", facing(1, 3), TWO_TRUE, 0.4 + 0.6 * 0.55 * 0.8},
    // Fewer true cards unseen than laid: the play cannot be the truth.
    {"MoreCardsThanUnseenTrues", with_deck(facing(3, 2), {4, 6, 6, 1}), FOUR_TRUE, 0.0},
};

class XequeEstimate : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(XequeEstimate, MatchesTheWorkedValue)
{
    EXPECT_NEAR(Ai::p_last_play_true(GetParam().pub, GetParam().hand), GetParam().expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Ai, XequeEstimate, ::testing::ValuesIn(ESTIMATES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XequeAiDecide, TheLastHolderChallengesAPlayAndOtherwiseAccepts)
{
    Random rng(1);
    PublicState pub = facing(1, 0);
    pub.can_accept = true;
    // The cautious bot has the highest threshold, yet it must challenge here: with can_accept set,
    // the expected answer turns on can_challenge.
    EXPECT_EQ(Ai::decide(pub, TWO_TRUE, "cauteloso", rng).action, ActionKind::challenge);
    pub.can_challenge = false;
    EXPECT_EQ(Ai::decide(pub, TWO_TRUE, "cauteloso", rng).action, ActionKind::accept);
}

struct NeedCase {
    const char* name;
    PublicState pub;
    Cards hand;
    double need;  // the balanced bot's threshold 0.55 with the row's changes
};

void PrintTo(const NeedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Works on its own copy, so a row can adjust a state inside one expression without touching the
// others. In the changes below, index 0 is the bot's own seat and index 1 the accused.
PublicState changed(PublicState pub, const std::function<void(PublicState&)>& change)
{
    change(pub);
    return pub;
}

// The rows show the shifts from 0.55: +0.12 and +0.06 for one or two slots on the bot's own clock,
// none for three, -0.05 for two slots on the accused's clock, -0.08 when the accused has no cards
// left, and -1.0 for an empty hand.
const NeedCase NEEDS[] = {
    {"Threshold", facing(3, 2), FOUR_TRUE, 0.55},
    {"OwnClockOneSlot", changed(facing(3, 2), [](PublicState& p) { p.clock_left[0] = 1; }),
     FOUR_TRUE, 0.67},
    {"OwnClockTwoSlots", changed(facing(3, 2), [](PublicState& p) { p.clock_left[0] = 2; }),
     FOUR_TRUE, 0.61},
    {"OwnClockThreeSlots", changed(facing(3, 2), [](PublicState& p) { p.clock_left[0] = 3; }),
     FOUR_TRUE, 0.55},
    {"AccusedClockTwoSlots", changed(facing(3, 2), [](PublicState& p) { p.clock_left[1] = 2; }),
     FOUR_TRUE, 0.50},
    {"AccusedHoldsNothing", facing(3, 0), FOUR_TRUE, 0.47},
    {"EmptyHand", facing(3, 2), {}, -0.45},
};

class XequeNeed : public ::testing::TestWithParam<NeedCase> {};

// The noise is the decision's first draw, so each seed's noise is known and the challenge
// must come exactly when suspicion + noise reaches the row's need.
TEST_P(XequeNeed, ChallengesExactlyWhenTheSuspicionReachesIt)
{
    const NeedCase& c = GetParam();
    // Taken from the estimate itself, so a failure here points at the threshold and not at the
    // probability, which the table above checks. For facing(3, 2) with FOUR_TRUE the estimate is
    // about 0.472 and the suspicion 0.528.
    const double suspicion = 1.0 - Ai::p_last_play_true(c.pub, c.hand);
    int challenged = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        // A second generator with the same seed gives the noise without using up a draw of the one
        // passed to decide. If decide drew anything before its noise, the two would no longer
        // match.
        Random noise(seed);
        // The small margin keeps rounding from deciding a tie between the two sides.
        const bool expected = suspicion + noise.uniform(-0.12, 0.12) >= c.need - 1e-12;
        Random rng(seed);
        const Action a = Ai::decide(c.pub, c.hand, "equilibrado", rng);
        ASSERT_EQ(a.action == ActionKind::challenge, expected) << "seed " << seed;
        challenged += expected ? 1 : 0;
    }
    // Reported and not asserted, because a row may rightly give 0: with the bot's own clock at one
    // slot, 0.528 + 0.12 stays below 0.67.
    RecordProperty("challenged", challenged);
}

INSTANTIATE_TEST_SUITE_P(Ai, XequeNeed, ::testing::ValuesIn(NEEDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XequeAiDecide, EveryProfileChallengesAPlayThatCannotBeTrue)
{
    // Five true cards in the deck less four in the hand leave one unseen for three laid, so the
    // estimate is 0 and the suspicion 1.0. Even the lowest noise gives 0.88, above the highest
    // need of 0.80.
    PublicState pub = with_deck(facing(3, 2), {4, 6, 6, 1});
    pub.clock_left[0] = 1;  // the highest need: the cautious bot's 0.68 + 0.12
    for (const NamedProfile& p : PROFILES) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            Random rng(seed);
            ASSERT_EQ(Ai::decide(pub, FOUR_TRUE, p.name, rng).action, ActionKind::challenge)
                << p.name << " seed " << seed;
        }
    }
}

TEST(XequeAiDecide, AnEmptyHandAlwaysChallenges)
{
    // The cautious 0.68 less 1.0 is -0.32, while suspicion plus noise cannot fall below -0.12, so
    // no seed may change the outcome.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random rng(seed);
        ASSERT_EQ(Ai::decide(facing(1, 4), {}, "cauteloso", rng).action, ActionKind::challenge);
    }
}

TEST(XequeAiDecide, ABelievablePlayIsLetThroughAndCardsAreLaid)
{
    // One card against six unseen trues: suspicion 0.27, with noise at most 0.39 < 0.55.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random rng(seed);
        const Action a = Ai::decide(facing(1, 4), TWO_TRUE, "equilibrado", rng);
        ASSERT_EQ(a.action, ActionKind::play);
        // A play has to name at least one card, since the rules refuse an empty one.
        ASSERT_FALSE(a.idx.empty());
    }
}

TEST(XequeAiDecide, AnUnknownProfilePlaysAsTheBalancedOne)
{
    // Compares addresses: the unknown name must lead to the very same stored profile, not to an
    // equal copy.
    EXPECT_EQ(&Ai::profile("nenhum"), &Ai::profile("equilibrado"));
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Random a(seed);
        Random b(seed);
        PublicState pub = facing(2, 3);
        EXPECT_EQ(Ai::decide(pub, TWO_TRUE, "nenhum", a),
                  Ai::decide(pub, TWO_TRUE, "equilibrado", b));
    }
}

// Also true for an empty idx, as is all_false, so a caller that needs cards must check the size
// itself.
bool all_true(const Cards& hand, const std::vector<int>& idx)
{
    return std::all_of(idx.begin(), idx.end(), [&](int i) { return is_true_card(hand[i], KING); });
}

bool all_false(const Cards& hand, const std::vector<int>& idx)
{
    return std::none_of(idx.begin(), idx.end(), [&](int i) { return is_true_card(hand[i], KING); });
}

TEST(XequeAiChoose, OnlyFalseCardsAreABluffOfUpToMaxFalse)
{
    for (const NamedProfile& p : PROFILES) {
        int most = 0;
        for (std::uint64_t seed = 1; seed <= 500; ++seed) {
            Random rng(seed);
            const std::vector<int> idx =
                Ai::choose_cards(without_play(facing(1, 4)), NO_TRUE, p.profile, rng);
            ASSERT_TRUE(all_false(NO_TRUE, idx)) << p.name;
            ASSERT_GE(idx.size(), 1u);
            most = std::max(most, int(idx.size()));
        }
        // Equality checks both sides: no seed went over max_false, and at least one of the 500
        // reached it.
        EXPECT_EQ(most, p.profile.max_false) << p.name;
    }
}

TEST(XequeAiChoose, OnlyTrueCardsAreTheTruth)
{
    // With no false card to lay, even the bluffing profile must tell the truth.
    const Cards hand = {KING, JOKER, KING, KING, JOKER};
    for (const NamedProfile& p : PROFILES) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            Random rng(seed);
            const std::vector<int> idx = Ai::choose_cards(facing(1, 4), hand, p.profile, rng);
            ASSERT_TRUE(all_true(hand, idx)) << p.name;
            ASSERT_LE(idx.size(), 3u);
        }
    }
}

TEST(XequeAiChoose, AMixedPlayLaysExactlyOneTrueAndOneFalseCard)
{
    int mixed = 0;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        Random rng(seed);
        const std::vector<int> idx =
            Ai::choose_cards(facing(1, 4), TWO_TRUE, Ai::profile("blefador"), rng);
        // An empty choice would satisfy both helpers, so it is not counted as mixed.
        if (!all_true(TWO_TRUE, idx) && !all_false(TWO_TRUE, idx)) {
            ++mixed;
            ASSERT_EQ(idx.size(), 2u);
            ASSERT_EQ(idx[0], 0);  // the first true card: the king
        }
    }
    // The checks above run just for mixed plays; without this line the test would pass even if
    // none came up.
    EXPECT_GT(mixed, 0);
}

TEST(XequeAiChoose, TakesTargetsFromTheHighestIndexThenJokersFromTheLowest)
{
    const Cards hand = {KING, JOKER, KING, QUEEN, JOKER};
    Profile always_three;
    always_three.truth = 1.0;
    always_three.many_true = 2.0;  // both extra draws succeed
    Random rng(3);
    // The order counts too: kings sit at 0 and 2, jokers at 1 and 4, so the picks are king 2, king
    // 0, then joker 1.
    EXPECT_EQ(Ai::choose_cards(facing(1, 4), hand, always_three, rng), (std::vector<int>{2, 0, 1}));
}

TEST(XequeAiChoose, ReplaysWithTheSameGenerator)
{
    // Equal seeds must give equal choices, so the choice may take its randomness from nowhere but
    // the generator passed in.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Random a(seed);
        Random b(seed);
        const Profile& pr = Ai::profile("equilibrado");
        EXPECT_EQ(Ai::choose_cards(facing(1, 4), TWO_TRUE, pr, a),
                  Ai::choose_cards(facing(1, 4), TWO_TRUE, pr, b));
    }
}

}  // namespace
}  // namespace xeque
