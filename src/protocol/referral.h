#pragma once

#include <QLatin1StringView>

// Invitations: the notice of a reward earned by inviting a friend.
namespace protocol::referral {

inline constexpr QLatin1StringView PREFIX{"ref_"};
inline constexpr QLatin1StringView REWARD{"ref_reward"};

}  // namespace protocol::referral
