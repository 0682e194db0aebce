// The rules of XEQUE: deal, plays, challenges, accepts, clocks, eliminations and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "rules_probe.h"

namespace xeque {
namespace {

using testing::first_deal;
using testing::indexes_where;
using testing::play_to_last_holder;

// A round in which the seat at turn holds `trues` target cards or jokers, at least one
// joker when asked, and at least `falses` other cards.
std::optional<Rules> deal_with(int trues, int falses, bool joker)
{
    // Jokers count among the true cards, so a joker asked for is one of the `trues`, not an extra.
    // The result is empty when no seed tried gives such a deal, so callers assert on it before
    // they dereference.
    return first_deal([=](const Rules& r) {
        const Cards& hand = r.hands()[r.turn()];
        const Card t = *r.target();
        const int t_count = int(
            std::count_if(hand.begin(), hand.end(), [&](Card c) { return is_true_card(c, t); }));
        const bool has_joker = std::count(hand.begin(), hand.end(), JOKER) > 0;
        return t_count >= trues && int(hand.size()) - t_count >= falses && (!joker || has_joker);
    });
}

TEST(XequeRulesNew, StartsEmptyBeforeSetup)
{
    Rules rules;
    EXPECT_EQ(rules.state(), State::SETUP);
    EXPECT_EQ(rules.names()[0], "Você");
    EXPECT_EQ(rules.names()[3], "Torre Velha");
    EXPECT_EQ(rules.round_no(), 0);
    EXPECT_EQ(rules.turn(), -1);
    EXPECT_EQ(rules.winner(), -1);
    EXPECT_EQ(rules.next_starter(), -1);
    EXPECT_FALSE(rules.last_play());
    EXPECT_FALSE(rules.last_result());
    // With the turn at -1 no seat may act, and a refused play returns an empty optional.
    EXPECT_FALSE(rules.play(0, {0}));
}

TEST(XequeRulesSetup, DealsFiveCardsToEachSeatAndAsksForATarget)
{
    Rules rules;
    rules.setup(7, {"Ana", "Bia", "Caio", "Duda"});
    EXPECT_EQ(rules.names()[2], "Caio");
    EXPECT_EQ(rules.state(), State::TURN_WAITING);
    // The log is compared whole: setup passes through ROUND_START and leaves nothing else behind.
    EXPECT_EQ(rules.state_log(),
              (std::vector<State>{State::SETUP, State::ROUND_START, State::TURN_WAITING}));
    EXPECT_EQ(rules.round_no(), 1);
    for (int s = 0; s < SEATS; ++s) {
        EXPECT_EQ(rules.hands()[s].size(), 5u);
        EXPECT_EQ(rules.lives()[s], 1);
        EXPECT_EQ(rules.clock_left(s), 6);
        EXPECT_EQ(rules.clocks(s), std::vector<std::string_view>(6, "?"));
        EXPECT_EQ(rules.clock_cycles()[s], 1);
        EXPECT_EQ(rules.eliminated_round()[s], -1);
    }
    ASSERT_TRUE(rules.target());
    EXPECT_NE(*rules.target(), JOKER);
    // The last arm stands for the knight only because the joker was ruled out just above.
    const std::string expected =
        "Rodada 1 · a mesa pede " + std::string(*rules.target() == KING    ? "REI"
                                                : *rules.target() == QUEEN ? "RAINHA"
                                                                           : "CAVALO");
    EXPECT_EQ(rules.public_log(), std::vector<std::string>{expected});
}

TEST(XequeRulesSetup, KeepsTheNamesUnlessExactlyFourAreGiven)
{
    Rules rules;
    // Two names are not four, so the list is ignored as a whole and seat 1 keeps its default name.
    rules.setup(7, {"Ana", "Bia"});
    EXPECT_EQ(rules.names()[1], "Dama de Ferro");
}

TEST(XequeRulesSetup, ShufflesAndDealsInTheFixedDrawOrder)
{
    // The same draws made by hand: starter, 19 swaps, the hands from the deck's end, target.
    Rules rules;
    rules.setup(99);
    Random rng(99);
    // The starter is drawn before the shuffle. Drawn later, it would shift every number after it,
    // and all hands would differ.
    const int starter = rng.uniform_int(0, 3);
    Cards deck;
    for (int k = 0; k < CARD_KINDS; ++k) {
        deck.insert(deck.end(), DECK_COUNTS[k], Card(k));
    }
    // Each step draws from 0 to i with i included, so a card may stay where it is. The draw is
    // made even then, and the count of draws is always 19 for 20 cards.
    for (int i = 19; i >= 1; --i) {
        std::swap(deck[i], deck[rng.uniform_int(0, i)]);
    }
    // Reading from the back, seat 0 gets deck[19] down to deck[15], seat 1 deck[14] down to
    // deck[10], and so on. Seats are dealt in index order, whoever starts.
    for (int s = 0; s < SEATS; ++s) {
        const Cards hand(deck.rbegin() + 5 * s, deck.rbegin() + 5 * s + 5);
        EXPECT_EQ(rules.hands()[s], hand) << "seat " << s;
    }
    // Dealing draws nothing, so the target takes the number right after the last swap.
    EXPECT_EQ(rules.target(), TARGETS[rng.uniform_int(0, 2)]);
    EXPECT_EQ(rules.turn(), starter);
}

TEST(XequeRulesPlay, LaysTheCardsInHandOrderAndPassesTheTurn)
{
    Rules rules;
    rules.setup(5);
    const int seat = rules.turn();
    // A copy, because play takes the laid cards out of the hand and the checks below need the five
    // as dealt.
    const Cards hand = rules.hands()[seat];
    // The indexes come in falling order on purpose: the play must still hold hand[1] before
    // hand[3].
    const std::optional<PlayRecord> record = rules.play(seat, {3, 1});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->count, 2);
    EXPECT_EQ(record->declared, rules.declared_text(2));
    ASSERT_TRUE(rules.last_play());
    EXPECT_EQ(rules.last_play()->cards, (Cards{hand[1], hand[3]}));
    EXPECT_EQ(rules.hands()[seat], (Cards{hand[0], hand[2], hand[4]}));
    // The turn goes to the very next seat because all seats still hold cards. From seat 3 it wraps
    // to 0.
    EXPECT_EQ(rules.turn(), (seat + 1) % SEATS);
    // CARDS_PLAYED is passed through within the call, so it is the entry before the last one.
    EXPECT_EQ(rules.state_log().end()[-2], State::CARDS_PLAYED);
    const std::string said = rules.public_log().back();
    EXPECT_EQ(said.substr(0, said.find(" disse ")), rules.names()[seat]);
}

TEST(XequeRulesPlay, TakesIndexesGivenAsRealsAsWholeNumbers)
{
    // Fractions are cut, not rounded, so 2.7 becomes 2.
    EXPECT_EQ(Rules::whole_indexes({1.0, 3.0}), (std::vector<int>{1, 3}));
    EXPECT_EQ(Rules::whole_indexes({2.7}), (std::vector<int>{2}));
    // One bad number refuses the whole list, the good 1.0 included. Converting NaN or a real
    // beyond int's range to int is undefined in C++, so neither may reach the conversion.
    EXPECT_FALSE(Rules::whole_indexes({1.0, std::nan("")}));
    EXPECT_FALSE(Rules::whole_indexes({1e12}));
    Rules rules;
    rules.setup(5);
    const int seat = rules.turn();
    // whole_indexes only converts; range and repeats are for can_play to refuse. With five cards
    // the last index is 4, so 5 is one too far.
    EXPECT_FALSE(rules.can_play(seat, *Rules::whole_indexes({5.0})));
    EXPECT_FALSE(rules.can_play(seat, *Rules::whole_indexes({1.0, 1.0})));
    const std::optional<PlayRecord> record = rules.play(seat, *Rules::whole_indexes({1.0}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->count, 1);
}

struct DeclaredCase {
    const char* name;
    int count;
    Card target;
    const char* declared;
    const char* logged;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DeclaredCase.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const DeclaredCase& c, std::ostream* os)
{
    *os << c.name;
}

// Count 1 takes the singular and 2 and 3 the plural, so the three rows cover both forms and all
// three targets.
const DeclaredCase DECLARED[] = {
    {"OneKing", 1, KING, "1 REI", "1 Rei"},
    {"TwoQueens", 2, QUEEN, "2 RAINHAS", "2 Rainhas"},
    {"ThreeKnights", 3, KNIGHT, "3 CAVALOS", "3 Cavalos"},
};

class XequeDeclared : public ::testing::TestWithParam<DeclaredCase> {};

TEST_P(XequeDeclared, ReadsInUpperCaseAndInTheLogInTitleCase)
{
    const DeclaredCase& c = GetParam();
    // The comparison is between an optional and a card, so a round without a target would simply
    // not match.
    const std::optional<Rules> found =
        first_deal([&](const Rules& r) { return r.target() == c.target; });
    ASSERT_TRUE(found);
    Rules rules = *found;
    // The form with a target must agree with the one that takes the round's own target, which is
    // why the deal was searched for this target.
    EXPECT_EQ(rules.declared_text(c.count, c.target), c.declared);
    EXPECT_EQ(rules.declared_text(c.count), c.declared);
    std::vector<int> idx;
    for (int i = 0; i < c.count; ++i) {
        idx.push_back(i);
    }
    const int seat = rules.turn();
    ASSERT_TRUE(rules.play(seat, idx));
    EXPECT_EQ(rules.public_log().back(), rules.names()[seat] + " disse " + c.logged);
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, each name once.
INSTANTIATE_TEST_SUITE_P(Rules, XequeDeclared, ::testing::ValuesIn(DECLARED),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XequeRulesChallenge, TwoTargetsAndAJokerAreTheTruthSoTheCallerPulls)
{
    std::optional<Rules> found = deal_with(3, 0, true);
    ASSERT_TRUE(found);
    Rules rules = *found;
    const int seat = rules.turn();
    const Card t = *rules.target();
    std::vector<int> idx = indexes_where(rules.hands()[seat], [&](Card c) { return c == JOKER; });
    // Keeps one joker however many the hand has. The deal has at least one, so resize never pads
    // the list with an index 0.
    idx.resize(1);
    // Fills up with target cards to three, the most a play may hold. The assertion below checks
    // that the hand had two of them beside the joker.
    for (int i : indexes_where(rules.hands()[seat], [&](Card c) { return c == t; })) {
        if (idx.size() < 3) {
            idx.push_back(i);
        }
    }
    ASSERT_EQ(idx.size(), 3u);
    ASSERT_TRUE(rules.play(seat, idx));
    const int caller = rules.turn();
    // A pull fires when the roll is below the chance. The caller's clock is new, with a chance of
    // 0.12, so 0.5 is a safe pull whatever the seed.
    rules.set_forced_roll(0.5);
    const std::optional<Resolution> r = rules.challenge(caller);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->truthful);
    EXPECT_TRUE(r->false_cards.empty());
    EXPECT_EQ(r->caller, caller);
    EXPECT_EQ(r->accused, seat);
    EXPECT_EQ(r->loser, caller);
    EXPECT_FALSE(r->accept);
    EXPECT_FALSE(r->forced);
    EXPECT_EQ(r->cards.size(), 3u);
    EXPECT_EQ(rules.reveals().back(), (Reveal{seat, r->cards, t, true, 1}));
    // A challenge logs two lines, first the verdict and then what the pull did, so the verdict is
    // the last but one.
    EXPECT_EQ(rules.public_log()[rules.public_log().size() - 2],
              "XEQUE de " + rules.names()[caller] + ": VERDADE");
    EXPECT_EQ(rules.public_log().back(), rules.names()[caller] + " sobreviveu ao relógio");
    // The four states are all passed within the one call to challenge, and the round is already
    // over when it returns.
    const std::vector<State> tail(rules.state_log().end() - 4, rules.state_log().end());
    EXPECT_EQ(tail, (std::vector<State>{State::CHALLENGE, State::REVEAL, State::CLOCK_RESOLUTION,
                                        State::ROUND_END}));
}

TEST(XequeRulesChallenge, OneTargetAndOneOtherCardIsABluffOfOneFalseCard)
{
    std::optional<Rules> found = deal_with(1, 1, false);
    ASSERT_TRUE(found);
    Rules rules = *found;
    const int seat = rules.turn();
    const Card t = *rules.target();
    const Cards& hand = rules.hands()[seat];
    const int yes = indexes_where(hand, [&](Card c) { return is_true_card(c, t); })[0];
    const int no = indexes_where(hand, [&](Card c) { return !is_true_card(c, t); })[0];
    // `hand` is a reference and play removes cards from the hand, so the card is copied out first.
    const Card false_card = hand[no];
    // One card off the target makes the whole play a bluff, but only that card is listed as false;
    // the true one laid beside it is not.
    ASSERT_TRUE(rules.play(seat, {no, yes}));
    const int caller = rules.turn();
    rules.set_forced_roll(0.5);
    const std::optional<Resolution> r = rules.challenge(caller);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->truthful);
    EXPECT_EQ(r->false_cards, Cards{false_card});
    EXPECT_EQ(r->loser, seat);
    // The accused lost but survived, as 0.5 is above 0.12, and a loser who is still in starts the
    // next round.
    EXPECT_EQ(rules.next_starter(), seat);
    EXPECT_EQ(rules.public_log()[rules.public_log().size() - 2],
              "XEQUE de " + rules.names()[caller] + ": BLEFE");
}

TEST(XequeRulesLastHolder, MayNotPlayAndOnTimeoutAcceptsAndPullsItsOwnClock)
{
    Rules rules;
    rules.setup(31);
    play_to_last_holder(rules);
    const int holder = rules.turn();
    EXPECT_FALSE(rules.can_play(holder, {0}));
    EXPECT_TRUE(rules.can_accept(holder));
    EXPECT_TRUE(rules.can_challenge(holder));
    // Read before the timeout, so that the accept can be checked against the seat whose play was
    // on the table.
    const int accused = rules.plays().back().seat;
    const std::size_t reveals = rules.reveals().size();
    rules.set_forced_roll(0.99);
    const std::optional<Rules::TimeoutOutcome> out = rules.timeout_action(holder);
    ASSERT_TRUE(out);
    // The outcome is either a play or a resolution, and get_if gives null for the one it is not.
    // As the last holder may not play, its timeout has to be an accept.
    const Resolution* r = std::get_if<Resolution>(&*out);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->accept);
    // Accepting counts the play as true without turning it over. No cards are returned, no reveal
    // is added, and the holder is both caller and loser.
    EXPECT_TRUE(r->truthful);
    EXPECT_TRUE(r->cards.empty());
    EXPECT_EQ(r->caller, holder);
    EXPECT_EQ(r->loser, holder);
    EXPECT_EQ(r->accused, accused);
    // The count is the one before the pull, 6, while clock_left already reads 5 afterwards.
    EXPECT_EQ(r->clock_left_before, 6);
    EXPECT_DOUBLE_EQ(r->chance, 0.12);
    EXPECT_EQ(r->clock, SAFE);
    EXPECT_EQ(rules.clock_left(holder), 5);
    EXPECT_EQ(rules.reveals().size(), reveals);
    EXPECT_EQ(rules.public_log()[rules.public_log().size() - 2],
              rules.names()[holder] + " aceitou e ficou com as cartas");
}

TEST(XequeRulesLastHolder, GetsTheTurnWhenTheLastPlayEmptiesAHand)
{
    Rules rules;
    rules.setup(31);
    play_to_last_holder(rules);
    const int holder = rules.turn();
    const Play& last = rules.plays().back();
    // Play goes on while a second seat has cards, so the play that ends it must be the one that
    // emptied its own hand.
    EXPECT_TRUE(rules.hands()[last.seat].empty());
    EXPECT_EQ(rules.with_cards(), std::vector<int>{holder});
}

TEST(XequeRulesTimeout, PlaysOneCardOfTheHand)
{
    Rules rules;
    rules.setup(8);
    const int seat = rules.turn();
    const Cards hand = rules.hands()[seat];
    // The card is the generator's next draw over the hand.
    Random draws = rules.rng();
    // `draws` is a copy of the generator and moves on by itself, so looking ahead here does not
    // change what the rules draw. The index runs from 0 to 4 for five cards.
    const int index = draws.uniform_int(0, int(hand.size()) - 1);
    const std::optional<Rules::TimeoutOutcome> out = rules.timeout_action(seat);
    ASSERT_TRUE(out);
    const PlayRecord* p = std::get_if<PlayRecord>(&*out);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 1);
    EXPECT_EQ(rules.hands()[seat].size(), 4u);
    EXPECT_EQ(rules.last_play()->cards, Cards{hand[std::size_t(index)]});
    // A pull without a forced roll takes the generator's next real.
    const int caller = rules.turn();
    // The copy has given one number, the index, as the rules did in timeout_action. The two agree
    // here only as long as nothing else draws in between.
    const double roll = draws.uniform01();
    const std::optional<Resolution> r = rules.challenge(caller);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->roll, roll);
    EXPECT_EQ(rules.last_roll(), roll);
    // The caller's first pull has a chance of 0.12, and a roll equal to the chance would still be
    // safe.
    EXPECT_EQ(r->mate, roll < 0.12);
}

// Plays the round until `seat` alone holds cards: it lays one card a turn, the others as
// many as they may, so their hands empty first.
void pass_the_cards_to(Rules& rules, int seat)
{
    // From a fresh deal the other seats need two turns for five cards, 3 and then 2. `seat` lays
    // one or two in that time, so it is left with 3 or 4.
    while (!rules.last_holder(rules.turn())) {
        const int t = rules.turn();
        const int n = t == seat ? 1 : std::min<int>(3, int(rules.hands()[t].size()));
        std::vector<int> idx;
        for (int i = 0; i < n; ++i) {
            idx.push_back(i);
        }
        ASSERT_TRUE(rules.play(t, idx));
    }
    // A failed ASSERT in a helper leaves only the helper, and the test that called it goes on.
    // Both helpers return void because the fatal assertions require it.
    ASSERT_EQ(rules.turn(), seat);
}

// `seat` accepts at the end of `rounds` rounds in a row with the given roll.
void lose_rounds(Rules& rules, int seat, int rounds, double roll)
{
    for (int i = 0; i < rounds; ++i) {
        // Right after setup a round is already running, so next_round is called only when the last
        // one has ended. This lets a test call the helper again and again on one match.
        if (rules.state() == State::ROUND_END) {
            ASSERT_TRUE(rules.next_round());
        }
        pass_the_cards_to(rules, seat);
        // The forced roll has to be set anew in each round, since a pull uses it up. Nothing else
        // pulls a clock before the accept, so it is `seat` that gets it.
        rules.set_forced_roll(roll);
        ASSERT_TRUE(rules.accept(seat));
    }
}

constexpr double NEVER_FIRES = 0.999;  // above every chance but the sixth pull's 1.0
// Below even the first chance of 0.12, so a seat goes out on whichever pull gets this roll.
constexpr double ALWAYS_FIRES = 0.0;

TEST(XequeRulesClock, RisesWithEverySafePullAcrossRounds)
{
    Rules rules;
    rules.setup(11);
    const int seat = (rules.turn() + 2) % SEATS;
    // Five pulls are all a seat can survive: the slots go 6, 5, 4, 3, 2 at the top of the loop,
    // and the sixth pull would fire at any roll below 1.0.
    for (int pulls = 0; pulls < 5; ++pulls) {
        EXPECT_EQ(rules.clock_left(seat), 6 - pulls);
        EXPECT_DOUBLE_EQ(rules.clock_chance(seat), Rules::CLOCK_CHANCES[pulls]);
        lose_rounds(rules, seat, 1, NEVER_FIRES);
        ASSERT_TRUE(rules.last_result());
        EXPECT_EQ(rules.last_result()->clock_left_before, 6 - pulls);
        EXPECT_DOUBLE_EQ(rules.last_result()->chance, Rules::CLOCK_CHANCES[pulls]);
        EXPECT_EQ(rules.last_result()->clock, SAFE);
        EXPECT_DOUBLE_EQ(rules.last_roll(), NEVER_FIRES);
        // -1 means that no roll is forced. A roll that stayed set would also decide the next pull.
        EXPECT_EQ(rules.forced_roll(), -1.0);
        EXPECT_EQ(rules.next_starter(), seat);
        // The pull with index 2 is the third, so the chance now shown is CLOCK_CHANCES[3].
        if (pulls == 2) {
            // After three safe pulls the next one fires with 0.45, in any role.
            EXPECT_EQ(rules.clock_left(seat), 3);
            EXPECT_DOUBLE_EQ(rules.clock_chance(seat), 0.45);
        }
    }
}

TEST(XequeRulesClock, TheSixthPullAlwaysFiresAndLeavesAFreshClock)
{
    Rules rules;
    rules.setup(12);
    const int seat = (rules.turn() + 1) % SEATS;
    lose_rounds(rules, seat, 5, NEVER_FIRES);
    // The same roll that was safe five times fires now: 0.999 is below the chance of 1.0.
    lose_rounds(rules, seat, 1, NEVER_FIRES);
    const Resolution r = *rules.last_result();
    EXPECT_EQ(r.clock, MATE);
    EXPECT_TRUE(r.mate);
    EXPECT_TRUE(r.lost_crown);
    EXPECT_TRUE(r.eliminated);
    EXPECT_EQ(r.lives_after, 0);
    EXPECT_DOUBLE_EQ(r.chance, 1.0);
    // The clock is reset as the seat goes out, so the six slots and the second cycle belong to a
    // seat with no lives. The slots used up are read from the resolution instead.
    EXPECT_EQ(rules.clock_left(seat), 6);
    EXPECT_DOUBLE_EQ(rules.clock_chance(seat), 0.12);
    EXPECT_EQ(rules.clock_cycles()[seat], 2);
    EXPECT_EQ(rules.eliminated_round()[seat], rules.round_no());
    EXPECT_EQ(rules.finish_order(), std::vector<int>{seat});
    EXPECT_TRUE(rules.hands()[seat].empty());
    EXPECT_EQ(rules.public_log().back(), "XEQUE-MATE em " + rules.names()[seat]);
    EXPECT_EQ(rules.state_log().end()[-2], State::CHECKMATE);
    // The next round starts with the seat after the one that went out, and deals it nothing.
    EXPECT_EQ(rules.next_starter(), (seat + 1) % SEATS);
    ASSERT_TRUE(rules.next_round());
    EXPECT_EQ(rules.turn(), (seat + 1) % SEATS);
    EXPECT_TRUE(rules.hands()[seat].empty());
    // The deck keeps its 20 cards with three seats in, and 3 × 5 are dealt, which leaves 5.
    EXPECT_EQ(rules.deck().size(), 5u);
}

TEST(XequeRulesElimination, TwoSeatsLeftGetTenCardsAndAlternate)
{
    Rules rules;
    rules.setup(13);
    const int first = rules.turn();
    lose_rounds(rules, first, 1, ALWAYS_FIRES);
    // The starter moves on past the seat that went out, so this is a seat still in the match and
    // can be made to lose in turn.
    const int second = rules.next_starter();
    lose_rounds(rules, second, 1, ALWAYS_FIRES);
    ASSERT_TRUE(rules.next_round());
    EXPECT_EQ(rules.alive_seats().size(), 2u);
    // Two hands of five leave 20 − 10 = 10 cards undealt.
    EXPECT_EQ(rules.deck().size(), 10u);
    const int a = rules.turn();
    ASSERT_TRUE(rules.play(a, {0}));
    const int b = rules.turn();
    EXPECT_NE(a, b);
    ASSERT_TRUE(rules.play(b, {0}));
    // The turn comes straight back to the first seat, whichever two seats are out and even if they
    // sit between the two players.
    EXPECT_EQ(rules.turn(), a);
}

TEST(XequeRulesElimination, PlacesTheSeatsInTheOrderTheyWentOut)
{
    Rules rules;
    rules.setup(14);
    std::vector<int> out;
    while (rules.state() != State::MATCH_END) {
        for (int s = 0; s < SEATS; ++s) {
            // Places count down from 4: the first seat out has index 0 and gets 4, the second gets
            // 3. A seat still in has 0 until the match ends, when the winner gets 1.
            EXPECT_EQ(
                rules.placement(s),
                rules.alive(s) ? 0 : 4 - int(std::find(out.begin(), out.end(), s) - out.begin()));
        }
        // Between rounds the turn belongs to the round that is over, so the seat is taken from
        // next_starter, which is still in the match. Only the first pass, just after setup, reads
        // the turn.
        const int seat = rules.state() == State::ROUND_END ? rules.next_starter() : rules.turn();
        lose_rounds(rules, seat, 1, ALWAYS_FIRES);
        out.push_back(seat);
    }
    EXPECT_EQ(rules.finish_order(), out);
    EXPECT_EQ(rules.placement(out[0]), 4);
    EXPECT_EQ(rules.placement(out[1]), 3);
    EXPECT_EQ(rules.placement(out[2]), 2);
    EXPECT_EQ(rules.placement(rules.winner()), 1);
    // With the match over no round follows, so there is no starter either.
    EXPECT_EQ(rules.next_starter(), -1);
    EXPECT_EQ(rules.last_result()->winner, rules.winner());
    EXPECT_EQ(rules.state(), State::MATCH_END);
}

TEST(XequeRulesPublicState, ShowsRevealedCardsButNoHiddenOnes)
{
    Rules rules;
    rules.setup(21);
    const int seat = rules.turn();
    ASSERT_TRUE(rules.play(seat, {0, 1}));
    PublicState pub = rules.public_state(rules.turn());
    EXPECT_EQ(pub.viewer, rules.turn());
    EXPECT_EQ(pub.last_play, (SeatPlay{seat, 2}));
    // Viewers get the seat and the number of cards of each play, never the cards themselves.
    EXPECT_EQ(pub.plays_this_round, std::vector<SeatPlay>{(SeatPlay{seat, 2})});
    EXPECT_EQ(pub.hand_counts[seat], 3);
    EXPECT_TRUE(pub.reveals.empty());
    EXPECT_TRUE(pub.can_challenge);
    EXPECT_FALSE(pub.can_accept);
    // The counts describe the full deck and do not shrink as cards are dealt or shown.
    EXPECT_EQ(pub.deck_counts, DECK_COUNTS);
    // The seat that just played is no longer at turn, so it cannot challenge its own play.
    EXPECT_FALSE(rules.public_state(seat).can_challenge);
    // Seat 7 does not exist, so the state is the one for a viewer without a seat.
    EXPECT_EQ(rules.public_state(7).viewer, -1);
    // Copied now because the next round clears the plays, while the reveal made from them stays.
    const Cards laid = rules.plays().back().cards;
    // Whoever loses the challenge survives it, so the match goes on to a second round.
    rules.set_forced_roll(NEVER_FIRES);
    ASSERT_TRUE(rules.challenge(rules.turn()));
    ASSERT_TRUE(rules.next_round());
    pub = rules.public_state();
    // Reveals last across rounds and carry the round they came from, but last_play is empty again.
    ASSERT_EQ(pub.reveals.size(), 1u);
    EXPECT_EQ(pub.reveals[0].cards, laid);
    EXPECT_EQ(pub.reveals[0].round, 1);
    EXPECT_FALSE(pub.last_play);
    EXPECT_EQ(pub.round, 2);
    EXPECT_EQ(rules.private_hand(2), rules.hands()[2]);
}

}  // namespace
}  // namespace xeque
