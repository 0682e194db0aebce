#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "xeque/cards.h"
#include "xeque/random.h"
#include "xeque/records.h"

namespace xeque {

// The parameters of a bot's character.
struct Profile {
    double truth = 0.0;      // chance of an honest play when holding true cards
    double mix = 0.0;        // further chance of one true and one false card
    int max_false = 1;       // most false cards in a pure bluff
    double threshold = 0.0;  // suspicion needed to challenge
    double noise = 0.0;      // half-width of the noise added to the suspicion
    double many_true = 0.0;  // chance of 2 true cards instead of 1; half of it for 3
};

struct NamedProfile {
    std::string_view name;
    Profile profile;
};

inline constexpr std::array<NamedProfile, 3> PROFILES = {{
    {"cauteloso", {0.92, 0.04, 1, 0.68, 0.08, 0.35}},
    {"equilibrado", {0.7, 0.2, 2, 0.55, 0.12, 0.55}},
    {"blefador", {0.42, 0.3, 3, 0.42, 0.16, 0.7}},
}};

inline constexpr std::string_view DEFAULT_PROFILE = "equilibrado";

enum class ActionKind : unsigned char { challenge, accept, play };

// A bot's decision: challenge, accept, or play the hand indexes in `idx`.
struct Action {
    ActionKind action = ActionKind::play;
    std::vector<int> idx;
    bool operator==(const Action&) const = default;
};

// The XEQUE bots: stateless decisions from the public state as the bot's seat sees it and
// its own hand. Every random number comes from the generator passed in, in the order of the
// steps, so a seeded generator replays a bot exactly.
class Ai {
public:
    // The profile of a name; an unknown name plays as DEFAULT_PROFILE.
    static const Profile& profile(std::string_view name);
    // The estimated chance, in [0, 1], that the last play is truthful (1 with no play).
    static double p_last_play_true(const PublicState& pub, const Cards& hand);
    static Action decide(const PublicState& pub, const Cards& hand, std::string_view profile,
                         Random& rng);
    // The same with a fresh randomised generator.
    static Action decide(const PublicState& pub, const Cards& hand, std::string_view profile);
    static std::vector<int> choose_cards(const PublicState& pub, const Cards& hand,
                                         const Profile& pr, Random& rng);
};

}  // namespace xeque
