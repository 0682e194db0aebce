#pragma once

// Canvas layer depths: a higher layer is drawn on top. Ordinary widgets of the window count
// as layer 0, so only the stage backdrop lies beneath them.
namespace platform {

inline constexpr int LAYER_STAGE_BACKDROP = -5;
inline constexpr int LAYER_ROOM_CLIENT = 20;
inline constexpr int LAYER_HOME_HUB = 30;
inline constexpr int LAYER_MOBILE_MATCH_PLATES = 39;  // phone match HUD: card plates
inline constexpr int LAYER_STAGE_NAVIGATION = 40;     // with the material balance
inline constexpr int LAYER_MOBILE_MATCH_HUD = 41;     // phone match HUD: header, moves, buttons
inline constexpr int LAYER_RANKED_SCREEN = 45;
inline constexpr int LAYER_CASUAL_SCREEN = 45;
inline constexpr int LAYER_MATCH_CHAT = 46;
inline constexpr int LAYER_MOBILE_MATCH_ACTIONS = 46;  // phone match HUD: actions panel
inline constexpr int LAYER_MATCH_BOARD_SKIN = 47;
inline constexpr int LAYER_RANKED_PROMOTION = 48;
inline constexpr int LAYER_DESK_ART = 48;
inline constexpr int LAYER_ACCOUNT_SCREEN = 60;
inline constexpr int LAYER_BOT_RESULT_MODAL = 60;
inline constexpr int LAYER_GAME_RESULT_OVERLAY = 60;
inline constexpr int LAYER_PREMIUM_HUB = 60;
inline constexpr int LAYER_FIRST_RIVAL_MODAL = 61;
inline constexpr int LAYER_XEQUE_SCREEN = 64;
inline constexpr int LAYER_MARCHA_SCREEN = 64;
inline constexpr int LAYER_ANALYSIS = 65;
inline constexpr int LAYER_TRAINING = 66;
inline constexpr int LAYER_FRIENDS_PANEL = 66;
inline constexpr int LAYER_INVITATION_CARD = 67;
inline constexpr int LAYER_AVATAR_EDITOR = 70;
inline constexpr int LAYER_PARTY_QUEUE_SCREEN = 70;
inline constexpr int LAYER_STAGE_MODAL = 70;
inline constexpr int LAYER_TABLE_CHAT = 92;
inline constexpr int LAYER_VOLUME_DISPLAY = 95;
inline constexpr int LAYER_HOME_MODAL = 96;
inline constexpr int LAYER_PLAYER_CARD = 96;
inline constexpr int LAYER_CONFIRM_BOX = 99;
inline constexpr int LAYER_ADMIN_CHAT_PILL = 109;
inline constexpr int LAYER_ADMIN_CHAT = 110;
inline constexpr int LAYER_MATCH_COUNTDOWN = 112;
inline constexpr int LAYER_VOLUME_POPOVER = 120;
inline constexpr int LAYER_CROWNS_NOTICE = 120;
inline constexpr int LAYER_TOOLTIPS = 125;
inline constexpr int LAYER_CONTENT_DOWNLOAD_OVERLAY = 125;
inline constexpr int LAYER_PHONE_ORIENTATION = 200;

}  // namespace platform
