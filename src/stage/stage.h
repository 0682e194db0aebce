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
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "stage/client_services.h"
#include "stage/desk_panel.h"
#include "stage/mode_machine.h"
#include "stage/stage_options.h"
#include "stage/scene_theme.h"
#include "stage/stage_layout.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/window_fullscreen.h"

class QDialog;

namespace audio {
class AudioBuses;
}
namespace online {
class RoomClient;
}
namespace rooms {
class RoomScreens;
}
namespace platform {
class CanvasLayer;
}
namespace ranked {
struct SkinHost;
}
namespace hub {
class HomeHost;
class MainHub;
}  // namespace hub
namespace ui_kit {
class HudButton;
class PictureNode;
}  // namespace ui_kit
namespace world {
class World;
}

namespace stage {

class AmbientLife;
class ClientRoot;
class AnalysisEntry;
class EscGuard;
class HomeFx;
class WaterSpirit;
class MatchClocks;
class MatchEnd;
class MatchPlaque;
class PhoneBar;
class MaterialHud;
class MedievalModal;
class OnlineMatchFlow;
class PartyRouter;
class TableServices;

// The root of the main scene. The scene's own nodes (`World`, `ForestExtensions`, `Online`,
// `MainHub`) are made with the stage; the composition root (`ClientRoot`) makes the services
// around it and hands the stage those it uses through `setup`. Nothing finds a service
// through the stage.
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

    // What the composition root hands the stage: its services (filled in as the root makes
    // them; the stage only reads them), the root's teardown list for the stage's own pieces
    // and the offline notice of the online entries.
    struct Setup {
        const ClientServices* services = nullptr;
        // The sound buses the home's sliders set.
        audio::AudioBuses* buses = nullptr;
        std::function<void(QObject*)> create;
        std::function<bool()> say_offline;
    };
    // Takes the services and builds the home that shows them.
    void setup(Setup setup);
    bool started() const { return _started; }
    bool is_web() const { return _options.tags.web; }

    platform::FrameClock clock;
    ui_kit::MobileLayout mobile_layout;

    // The main scene.
    world::World* game = nullptr;
    ui_kit::PictureNode* forest = nullptr;
    online::RoomClient* online = nullptr;
    rooms::RoomScreens* room_screens = nullptr;  // the room menu and HUD
    ::hub::MainHub* hub = nullptr;
    // The same home as the match screens read it: the pictures, the name, the sound levels,
    // the board colours and the leagues reached.
    ::hub::HomeHost* home = nullptr;

    // The life in the forest.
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
    // One layout pass after the current step, however many ask for it meanwhile.
    void schedule_layout();
    bool mobile_hud_on() const;
    QString _medieval_dialog_theme() const;
    void refresh_desk();
    void refresh_controls();
    const StageLayout::Result& last_layout() const { return _last_layout; }
    bool analyse_compact() const { return _analyse_compact; }

    // --- four-seat modes, voice and routing ---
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
    // The root makes the services around the scene and drives the start steps.
    friend class ClientRoot;

    void _build_scene();
    void _build_home_forest();
    void _place_home_forest();
    void _build_backdrop_and_navigation();
    void _build_dialog();
    // The mode machine's hooks into the stage (the leave question, leaving, the account).
    void _setup_modes();
    void _connect_hub();
    void _connect_room_client();
    void _sleep_scenery();
    void _clear_selection();
    void _stop_bot_and_chat();
    void _leave_program();
    void _bot_theme_guard();
    void _frame(double delta);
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
    // The root's services; none until the root hands them over.
    ClientServices _no_services;
    const ClientServices* _s = &_no_services;
    // Keeps one of the stage's own pieces on the root's teardown list.
    std::function<void(QObject*)> _create;
    // While the server does not answer, an online entry says so instead of opening; true then.
    std::function<bool()> _say_offline;
    std::unique_ptr<AnalysisEntry> _analysis_entry;
    std::unique_ptr<OnlineMatchFlow> _online_match;
    // The home painting with its ambience and the water spirit (desktop home only).
    ui_kit::PictureNode* _home_forest = nullptr;
    HomeFx* _home_fx = nullptr;
    WaterSpirit* _water_spirit = nullptr;
    platform::AssetLocator _assets;
    QImage _forest_art;
    QImage _foliage_art;
    std::future<QImage> _foliage_loading;
    std::future<QImage> _forest_loading;
    // The match scenery read on a worker, put on its nodes.
    void _take_forest();
    EscGuard* _esc_guard = nullptr;
    std::unique_ptr<MatchEnd> _match_end;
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
