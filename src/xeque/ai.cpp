#include "xeque/ai.h"

#include <algorithm>

namespace xeque {

namespace {

constexpr double PRIOR_HONESTY = 0.55;
constexpr double FULL_HAND = 5.0;
// What a seat not at the table reads as its clock: a fresh one, which adds no caution.
constexpr int FRESH_CLOCK = 6;

bool is_true(Card card, const PublicState& pub)
{
    return pub.target && is_true_card(card, *pub.target);
}

}  // namespace

const Profile& Ai::profile(std::string_view name)
{
    for (const NamedProfile& p : PROFILES) {
        if (p.name == name) {
            return p.profile;
        }
    }
    return profile(DEFAULT_PROFILE);
}

double Ai::p_last_play_true(const PublicState& pub, const Cards& hand)
{
    // 1. Nothing to doubt.
    if (!pub.last_play || !pub.target) {
        return 1.0;
    }
    // 2-3. True cards of the deck, and those the bot holds itself.
    const int trues_in_deck =
        pub.deck_counts[card_index(*pub.target)] + pub.deck_counts[card_index(JOKER)];
    int deck = 0;
    for (int count : pub.deck_counts) {
        deck += count;
    }
    int mine = 0;
    for (Card c : hand) {
        mine += is_true(c, pub) ? 1 : 0;
    }
    const int h = int(hand.size());
    // 4-5. The cards the bot cannot see, and how many of them can be true.
    int dealt = 0;
    for (int count : pub.hand_counts) {
        dealt += count;
    }
    for (const SeatPlay& p : pub.plays_this_round) {
        dealt += p.count;
    }
    const int unseen = std::max(1, dealt - h);
    const int true_unseen = std::max(0, trues_in_deck - mine);
    const int pool = std::max(unseen, deck - h);
    // 6-7. The chance that k unseen cards would all be true.
    const int k = pub.last_play->count;
    if (true_unseen < k) {
        return 0.0;
    }
    double p = 1.0;
    for (int i = 0; i < k; ++i) {
        p *= double(true_unseen - i) / double(std::max(1, pool - i));
    }
    // 8. What the accused's earlier reveals say of its honesty.
    const int accused = pub.last_play->seat;
    int seen = 0;
    int bluffs = 0;
    for (const Reveal& r : pub.reveals) {
        if (r.seat == accused) {
            ++seen;
            bluffs += r.truthful ? 0 : 1;
        }
    }
    double prior = PRIOR_HONESTY;
    if (seen > 0) {
        prior = std::clamp(PRIOR_HONESTY + 0.25 * (double(seen - bluffs) / seen - 0.5), 0.3, 0.8);
    }
    // 9. A seat that held few cards had little choice.
    const int held = accused >= 0 && accused < SEATS ? pub.hand_counts[accused] : 0;
    const double reach = std::clamp(double(held + k) / FULL_HAND, 0.4, 1.0);
    // 10. Big plays are less believable.
    const double a = k >= 3 ? 0.85 : 1.0;
    const double b = k == 2 ? 0.75 : 1.0;
    return std::clamp(p + (1.0 - p) * prior * reach * a * b, 0.0, 1.0);
}

Action Ai::decide(const PublicState& pub, const Cards& hand, std::string_view profile_name,
                  Random& rng)
{
    const Profile& pr = profile(profile_name);
    // 1. The last holder never plays.
    if (pub.can_accept) {
        return Action{pub.can_challenge ? ActionKind::challenge : ActionKind::accept, {}};
    }
    // 2. Doubt the last play when the suspicion, with some noise, reaches the need.
    if (pub.can_challenge && pub.last_play) {
        const double suspicion = 1.0 - p_last_play_true(pub, hand);
        double need = pr.threshold;
        const int own =
            pub.viewer >= 0 && pub.viewer < SEATS ? pub.clock_left[pub.viewer] : FRESH_CLOCK;
        if (own <= 1) {
            need += 0.12;
        } else if (own == 2) {
            need += 0.06;
        }
        const int accused = pub.last_play->seat;
        const bool accused_seat = accused >= 0 && accused < SEATS;
        if (accused_seat && pub.clock_left[accused] <= 2) {
            need -= 0.05;
        }
        if (hand.empty()) {
            need -= 1.0;
        }
        if (accused_seat && pub.hand_counts[accused] == 0) {
            need -= 0.08;
        }
        const double noise = rng.uniform(-pr.noise, pr.noise);
        if (suspicion + noise >= need) {
            return Action{ActionKind::challenge, {}};
        }
    }
    // 3. Nothing left to lay.
    if (hand.empty()) {
        return Action{ActionKind::challenge, {}};
    }
    // 4. Lay cards.
    return Action{ActionKind::play, choose_cards(pub, hand, pr, rng)};
}

Action Ai::decide(const PublicState& pub, const Cards& hand, std::string_view profile_name)
{
    Random rng(0);
    return decide(pub, hand, profile_name, rng);
}

std::vector<int> Ai::choose_cards(const PublicState& pub, const Cards& hand, const Profile& pr,
                                  Random& rng)
{
    // 1. True cards (targets from the highest index down, then jokers upwards) and the rest.
    FixedList<int, DECK_SIZE> trues;
    FixedList<int, DECK_SIZE> falses;
    for (int i = int(hand.size()) - 1; i >= 0; --i) {
        if (pub.target && hand[i] == *pub.target) {
            trues.push_back(i);
        }
    }
    for (int i = 0; i < int(hand.size()); ++i) {
        if (hand[i] == JOKER) {
            trues.push_back(i);
        } else if (!is_true(hand[i], pub)) {
            falses.push_back(i);
        }
    }
    // 2. One roll picks honest, mixed or bluff.
    std::vector<int> out;
    const double roll = rng.uniform01();
    if (!trues.empty() && roll < pr.truth) {
        int n = 1;
        if (trues.size() >= 2 && rng.uniform01() < pr.many_true) {
            n = 2;
        }
        if (trues.size() >= 3 && rng.uniform01() < pr.many_true / 2.0) {
            n = 3;
        }
        out.assign(trues.begin(), trues.begin() + n);
    } else if (!trues.empty() && !falses.empty() && roll < pr.truth + pr.mix) {
        out = {trues[0], falses[std::size_t(rng.uniform_int(0, int(falses.size()) - 1))]};
    } else if (!falses.empty()) {
        int n = 1;
        const int maxf = std::min(pr.max_false, int(falses.size()));
        if (maxf >= 2 && rng.uniform01() < 0.45) {
            n = 2;
        }
        if (maxf >= 3 && rng.uniform01() < 0.35) {
            n = 3;
        }
        for (int i = int(falses.size()) - 1; i >= 1; --i) {
            std::swap(falses[i], falses[rng.uniform_int(0, i)]);
        }
        out.assign(falses.begin(), falses.begin() + n);
    } else if (!trues.empty()) {
        out = {trues[0]};
    }
    // 3. Never more than the hand or a play allows, never nothing.
    const std::size_t most = std::min<std::size_t>(3, hand.size());
    if (out.size() > most) {
        out.resize(most);
    }
    if (out.empty()) {
        out = {0};
    }
    return out;
}

}  // namespace xeque
