#pragma once

namespace account {
class AccountService;
class AccountUi;
}  // namespace account
namespace analysis {
class AnalysisAccess;
class AnalysisHistory;
class Engine;
class MatchHistory;
class MatchRecorder;
}  // namespace analysis
namespace audio {
class GameAudio;
}
namespace bot {
class BotProgress;
class BotView;
class Controller;
}  // namespace bot
namespace cosmetics {
class ThemeManager;
}
namespace friends {
class AdminChatService;
class DmService;
class FriendsService;
class InviteService;
class ReferralService;
}  // namespace friends
namespace monetization {
class Entitlements;
class MonetizationState;
}  // namespace monetization
namespace online {
class Session;
}
namespace party {
class PartyOnlineUi;
}
namespace player {
class CreatorLink;
class Look;
class SeasonPass;
class Standing;
class Tournaments;
class Wallet;
}  // namespace player
namespace premium_link {
class PaymentLink;
}
namespace ranked {
class BoardSkin;
class MatchChannel;
class MobileMatchHud;
class RankedController;
class RankedUi;
}  // namespace ranked
namespace social {
class DirectChatUi;
class InviteUI;
class MatchChat;
class PartyChat;
class ProfilePopup;
class SocialUi;
}  // namespace social
namespace telemetry {
class ScreenTracker;
class UpdateWatch;
}  // namespace telemetry
namespace ui_kit {
class FullscreenControl;
}
namespace voice {
class VeldorVoice;
}

namespace stage {

// The client's services, as the composition root makes them. The root fills the list while
// it starts; the stage reads it through the pointer it is set up with.
struct ClientServices {
    // The game session: the one link to the game server and its routing table.
    online::Session* session = nullptr;

    // The player's services, made before the home that shows them.
    monetization::Entitlements* entitlements = nullptr;
    // The test purchases of the test payment mode, under the entitlements.
    monetization::MonetizationState* monetization_state = nullptr;
    // The payment family's channel; the premium screens get it in their setup.
    premium_link::PaymentLink* payment_link = nullptr;
    bot::BotProgress* bot_progress = nullptr;
    player::Standing* standing = nullptr;
    player::Wallet* wallet = nullptr;
    player::SeasonPass* season_pass = nullptr;
    player::CreatorLink* creator_link = nullptr;
    player::Tournaments* tournaments = nullptr;
    player::Look* look = nullptr;

    bot::Controller* bot_controller = nullptr;
    voice::VeldorVoice* voice = nullptr;
    ui_kit::FullscreenControl* screen_mode = nullptr;
    cosmetics::ThemeManager* theme_manager = nullptr;
    audio::GameAudio* game_audio = nullptr;
    account::AccountService* account = nullptr;
    account::AccountUi* account_ui = nullptr;
    telemetry::ScreenTracker* screen_tracker = nullptr;
    telemetry::UpdateWatch* update_watch = nullptr;
    friends::AdminChatService* admin_chat = nullptr;
    social::DirectChatUi* direct_chat = nullptr;
    social::ProfilePopup* profile_popup = nullptr;
    social::PartyChat* party_chat = nullptr;
    analysis::MatchRecorder* recorder = nullptr;
    analysis::Engine* analysis_engine = nullptr;
    analysis::AnalysisAccess* analysis_access = nullptr;
    analysis::AnalysisAccess* training_access = nullptr;
    analysis::AnalysisHistory* analysis_history = nullptr;
    analysis::MatchHistory* match_history = nullptr;
    ranked::RankedController* ranked = nullptr;
    ranked::RankedUi* ranked_ui = nullptr;
    ranked::RankedController* casual = nullptr;
    ranked::MatchChannel* match_channel = nullptr;
    ranked::RankedUi* casual_ui = nullptr;
    social::MatchChat* match_chat = nullptr;
    // The friends as the server keeps them; the friends screens draw them.
    friends::FriendsService* friends_service = nullptr;
    social::SocialUi* social_ui = nullptr;
    // The direct messages between friends, below the hub's conversation screens.
    friends::DmService* dm_service = nullptr;
    friends::InviteService* invite_service = nullptr;
    // The player's invitation code, its rules and counts, below the hub's referral page.
    friends::ReferralService* referral_service = nullptr;
    social::InviteUI* invite_ui = nullptr;
    party::PartyOnlineUi* party_online = nullptr;
    bot::BotView* bot_view = nullptr;
    ranked::BoardSkin* board_skin = nullptr;
    ranked::MobileMatchHud* mobile_hud = nullptr;
};

}  // namespace stage
