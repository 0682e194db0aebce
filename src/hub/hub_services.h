#pragma once

namespace bot {
class BotProgress;
}
namespace monetization {
class Entitlements;
}
namespace premium_link {
class PaymentLink;
}
namespace player {
class CreatorLink;
class Look;
class SeasonPass;
class Standing;
class Tournaments;
class Wallet;
}  // namespace player

namespace hub {

// The services the home reads and changes: the stage makes them and hands them in at the
// start. Each outlives the hub's use of it.
struct HubServices {
    player::Look* look = nullptr;
    player::Wallet* wallet = nullptr;
    player::Standing* standing = nullptr;
    monetization::Entitlements* entitlements = nullptr;
    bot::BotProgress* bot_progress = nullptr;
    premium_link::PaymentLink* payments = nullptr;
    player::SeasonPass* pass = nullptr;
    player::CreatorLink* creator = nullptr;
    player::Tournaments* tournaments = nullptr;
};

}  // namespace hub
