#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <future>
#include <memory>

#include "analysis/match_recorder.h"
#include "cosmetics/theme_manager.h"
#include "hub/product_settings.h"
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "stage/desk_panel.h"
#include "stage/mode_machine.h"
#include "stage/scene_theme.h"
#include "stage/stage_layout.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/platform_tags.h"
#include "ui_kit/window_fullscreen.h"

class QDialog;
class QLabel;
class QPushButton;

namespace account {
class AccountService;
class AccountUi;
}  // namespace account
namespace analysis {
class AnalysisAccess;
class AnalysisHistory;
class AnalysisUi;
class Engine;
class MatchHistory;
class TrainingUi;
}  // namespace analysis
namespace audio {
class AudioBuses;
class AudioDevice;
class GameAudio;
class PageMusicPlayer;
}  // namespace audio
namespace bot {
class BotProgress;
class BotView;
class Controller;
}  // namespace bot
namespace monetization {
class Entitlements;
class MonetizationState;
}
namespace premium_link {
class PaymentLink;
}
namespace online {
class Channel;
class RoomClient;
class Session;
}
namespace friends {
class AdminChatService;
class DmService;
class FriendsService;
class InviteService;
class ReferralService;
}
namespace player {
class CreatorLink;
class Look;
class SeasonPass;
class Tournaments;
class Standing;
class Wallet;
}
namespace rooms {
class RoomScreens;
}
namespace platform {
class CanvasLayer;
}
namespace ranked {
class BoardSkin;
class MobileMatchHud;
struct SkinHost;
class MatchChannel;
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
class AppTrack;
class ScreenTracker;
class UpdateWatch;
}  // namespace telemetry
namespace hub {
class HomeHost;
class MainHub;
}  // namespace hub
namespace ui_kit {
class HudButton;
class PictureNode;
}  // namespace ui_kit
namespace voice {
class VeldorVoice;
class VoiceControl;
}  // namespace voice
namespace world {
class World;
}
namespace party {
class PartyOnlineUi;
class PartyScreen;
}

namespace stage {

class AmbientLife;
class AnalysisEntry;
class EscGuard;
class HomeFx;
class WaterSpirit;
class MatchClocks;
class MatchEnd;
class MatchSettingsPanel;
class MatchPlaque;
class PhoneBar;
class MaterialHud;
class MedievalModal;
class OnlineMatchFlow;
class PartyRouter;
class SoundButton;
class TableServices;

// What a run of the stage is started with. Tests replace the account service (a fake), the
// audio device (silent) and the quit action, and drive the frame clock themselves.
struct StageOptions {
    QStringList user_args;
    ui_kit::PlatformTags tags = ui_kit::PlatformTags::current();
    // Made in the account set-up and left as made (tests keep their fakes offline); the
    // stage's own live account service when empty. A maker that sets its service up hands
    // it the stage's session, so every channel hears the link that service drives.
    std::function<account::AccountService*(online::Session* session)> make_account;
    // The sound output; a silent one when null.
    audio::AudioDevice* audio_device = nullptr;
    // Leaving the program after a confirmed quit; QCoreApplication::exit(0) when empty.
    std::function<void()> quit;
    // The frame clock starts with the stage; tests step it instead.
    bool run_clock = true;
    bool threads = true;
    // The living home forest behind the desktop hub; stage tests leave it out.
    bool home_ambience = true;
    // The product site of the web quit question.
    QString site_domain = QStringLiteral("veldor.com.br");
    // The community addresses and the contact of the legal texts.
    ::hub::ProductSettings product;
};

// The root of the main scene and the composition root of the client. The scene's own nodes
// (`World`, `ForestExtensions`, `Online`, `MainHub`) are made with the stage; `start` then
// creates every service as the stage's child in one fixed order, hands each the references
// it needs, connects their signals, lays the screen out and opens the home. Services are
// deleted in the reverse order of their creation. Other parts find the services as the
// stage's fields; nothing is global.
//
// The stage also carries the routing between the modes (the mode machine decides) and the
// start of a bot match, the desk panel and phone controls with the layout. The end of a
// match, the four-seat tables, the ways into the analysis and the online match's flow are
// served and routed by objects of their own (`match_end`, `table_services`, `party_router`,
// `analysis_entry`, `online_match`).
class Stage : public QWidget,
              public ui_kit::FullscreenHost {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "Stage";
    inline static constexpr char CLEAR_COLOUR[] = "#0f1625";
    inline static constexpr char FOREST_PATH[] = "presentation_v019/forest_wide.png";
    inline static constexpr char FOLIAGE_PATH[] = "presentation_v019/foliage_backdrop.png";

    explicit Stage(StageOptions options = {}, QWidget* parent = nullptr);
    ~Stage() override;

    // The ready steps: services, wiring, layout, home.
    void start();
    bool started() const { return _started; }
    bool is_web() const { return _options.tags.web; }
    // The node names of the services in the order they were created.
    QStringList creation_order() const;

    platform::FrameClock clock;
    ui_kit::MobileLayout mobile_layout;

    // The main scene.
    world::World* game = nullptr;
    ui_kit::PictureNode* forest = nullptr;
    online::RoomClient* online = nullptr;
    // The game session: the one link to the game server and its routing table.
    online::Session* session = nullptr;
    rooms::RoomScreens* room_screens = nullptr;  // the room menu and HUD
    ::hub::MainHub* hub = nullptr;
    // The same home as the match screens read it: the pictures, the name, the sound levels,
    // the board colours and the leagues reached.
    ::hub::HomeHost* home = nullptr;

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

    // Services.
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
    AmbientLife* ambient_life = nullptr;

    // The stage's own screen pieces.
    platform::CanvasLayer* backdrop = nullptr;
    ui_kit::PictureNode* backdrop_art = nullptr;
    platform::CanvasLayer* navigation = nullptr;
    ui_kit::HudButton* home_button = nullptr;
    QDialog* navigation_dialog = nullptr;
    platform::CanvasLayer* modal_layer = nullptr;
    MedievalModal* medieval_modal = nullptr;
    MatchPlaque* match_plaque = nullptr;
    platform::CanvasLayer* material_layer = nullptr;
    MaterialHud* material_hud = nullptr;
    MatchClocks* match_clocks = nullptr;
    // The desktop desk with the bot caption and player card, and the phone's action bar.
    DeskPanel* desk() const { return _desk; }
    PhoneBar* phone_bar() const { return _bar; }

    // State.
    QString bot_level_name = QStringLiteral("FÁCIL");
    QString bot_side_name = QStringLiteral("BRANCAS");
    QString last_bot_side = QStringLiteral("w");
    QString _bot_forced_wood;
    ui_kit::WindowFullscreen window_fullscreen_state;

    // --- modes, navigation and quitting ---
    void open_home();
    void return_to_home();
    void request_quit();
    void reimmerse();
    void android_back();
    void toggle_fullscreen() override;
    bool window_fullscreen() const override;
    void _open_ranked();
    void _open_casual();
    void _open_online();
    void _open_friends();
    void _open_messages();
    void _refresh_input();
    // Starts a local game (the hub's local request).
    void start_local_match();
    // The current mode, the navigation and its leave question, the server waking notice.
    ModeMachine& modes() { return _modes; }
    // One Escape press: the two stages of the Escape guard, then the stage's own. Returns
    // whether it was handled.
    bool handle_escape(bool is_repeat);
    void refresh_account_caption();
    void sync_theme_unlocks();

    // --- match flows ---
    void start_bot_match(const QString& difficulty, const QString& side);
    void resign_bot();
    // The ways into the analysis and the training, and the online chess match's flow.
    AnalysisEntry& analysis_entry() { return *_analysis_entry; }
    OnlineMatchFlow& online_match() { return *_online_match; }
    // The end of a match: its pause, the result overlay and the bot result modals.
    MatchEnd* match_end() const { return _match_end.get(); }

    // --- desk panel, phone controls and layout ---
    void _layout();
    bool mobile_hud_on() const;
    QString _medieval_dialog_theme() const;
    void refresh_desk();
    void refresh_controls();
    const StageLayout::Result& last_layout() const { return _last_layout; }
    bool analyse_compact() const { return _analyse_compact; }

    // --- four-seat modes, voice and routing ---
    void on_account_suspended(const QString& message);
    void on_referral_reward(const QJsonObject& msg);
    // What the four-seat table screens are made with, and the routing of their messages and
    // of the match voice.
    TableServices& table_services() { return *_table_services; }
    PartyRouter& party_router() { return *_party_router; }

    // What the theme manager changes in the scene, with the backdrop `IronArena`.
    SceneTheme& scene_theme() { return _scene_theme; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Keeps a created service for the reverse-order teardown; it becomes the stage's child.
    template <class T>
    T* _create(T* node)
    {
        if (!node->parent()) node->setParent(this);
        _created.append(node);
        if (!node->objectName().isEmpty()) _created_names.append(node->objectName());
        return node;
    }
    // Registers one message family of a screen the stage routes to.
    void _add_channel(const QString& prefix, online::Channel* channel);
    void _build_scene();
    void _create_player_services();
    void _build_home_forest();
    void _place_home_forest();
    void _build_backdrop_and_navigation();
    void _build_dialog();
    // The mode machine's hooks into the stage (the leave question, leaving, the account).
    void _setup_modes();
    void _setup_account();
    void _setup_analysis();
    void _connect_hub();
    void _connect_room_client();
    // Follows the game-server link for the console and the home.
    void _watch_online();
    // While the server does not answer, an online entry says so instead of opening; true then.
    bool _say_offline();
    void _sleep_scenery();
    void _clear_selection();
    void _stop_bot_and_chat();
    void _leave_program();
    void _bot_theme_guard();
    void _frame(double delta);
    void _show_invite_welcome();
    void _layout_phone();
    void _fit_scenery_pictures();
    // The hub's effective board colour and piece set on the wood board (stage_board_colors.cpp).
    void _apply_board_colors();
    // What the desktop match skin reaches of the stage (stage_skin.cpp).
    ranked::SkinHost _skin_host();
    // A room game's card texts on the table: the player (bottom) and the other seat (top).
    std::pair<QString, QString> _room_card(bool bottom) const;
    QString _board_colors_applied;
    SceneTheme _scene_theme;
    void _layout_desk();
    // What the desk and the player card show in the current mode.
    DeskPanel::View _desk_view() const;
    void _quit_now();
    // The match presentation pieces: made, filled and asked through these, in stage_pieces.
    void _create_match_pieces();
    void _create_ambient_life();
    void _plaque_set_info();

    StageOptions _options;
    ModeMachine _modes;
    std::unique_ptr<AnalysisEntry> _analysis_entry;
    std::unique_ptr<OnlineMatchFlow> _online_match;
    // The home painting with its ambience and the water spirit (desktop home only).
    ui_kit::PictureNode* _home_forest = nullptr;
    HomeFx* _home_fx = nullptr;
    WaterSpirit* _water_spirit = nullptr;
    std::unique_ptr<audio::AudioBuses> _buses;
    std::unique_ptr<audio::AudioDevice> _own_device;
    std::unique_ptr<audio::PageMusicPlayer> _page_music;
    // The app tracker of native builds: made first in `start`, gone after every service.
    std::unique_ptr<telemetry::AppTrack> _app_track;
    platform::AssetLocator _assets;
    QImage _forest_art;
    QImage _foliage_art;
    std::future<QImage> _foliage_loading;
    std::future<QImage> _forest_loading;
    // The match scenery read on a worker, put on its nodes.
    void _take_forest();
    EscGuard* _esc_guard = nullptr;
    std::unique_ptr<MatchEnd> _match_end;
    QList<QPointer<QObject>> _created;
    QStringList _created_names;
    bool _started = false;
    StageLayout::Result _last_layout;
    bool _analyse_compact = false;
    bool _layout_scheduled = false;
    DeskPanel* _desk = nullptr;
    PhoneBar* _bar = nullptr;
    int _reimmerse_seq = 0;
    std::unique_ptr<TableServices> _table_services;
    std::unique_ptr<PartyRouter> _party_router;
    bool _in_first_frame = true;
};

}  // namespace stage
