/*
 * Assembles the root widget and joins its parts. The constructor makes the flow objects and the
 * scene, with the forest picture loading on a worker; setup then adds the hub and hands it the
 * services, and _connect_hub turns the hub's requests into stage actions. One frame clock is
 * shared by the board, the room client, the tables, the hub and the ambience. _frame does the
 * repeated work, while layout, quitting and reimmersion wait until _started is set.
 */
#include "stage/stage.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDebug>
#include <QTimer>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "analysis/analysis_access.h"
#include "analysis/analysis_history.h"
#include "analysis/analysis_ui.h"
#include "analysis/engine.h"
#include "analysis/fair_play.h"
#include "analysis/match_history.h"
#include "audio/audio_buses.h"
#include "audio/board_feed.h"
#include "audio/game_audio.h"
#include "audio/null_audio_device.h"
#include "audio/unavailable_page_music_player.h"
#include "bot/bot_progress.h"
#include "bot/bot_view.h"
#include "bot/controller.h"
#include "cosmetics/theme_catalog.h"
#include "friends/admin_chat_service.h"
#include "friends/dm_service.h"
#include "friends/friends_service.h"
#include "friends/global_chat_line.h"
#include "friends/invite_service.h"
#include "friends/ranking_boards.h"
#include "friends/referral_service.h"
#include "friends/support_desk.h"
#include "online/callback_channel.h"
#include "online/endpoint.h"
#include "online/session.h"
#include "rooms/room_address.h"
#include "rooms/room_screens.h"
#include "rooms/room_session.h"
#include "premium_link/payment_link.h"
#include "platform/canvas_layer.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "platform/layer_depths.h"
#include "stage/analysis_entry.h"
#include "stage/esc_guard.h"
#include "stage/party_router.h"
#include "stage/table_services.h"
#include "stage/home_fx.h"
#include "stage/phone_bar.h"
#include "stage/home_fx_regions.h"
#include "stage/match_end.h"
#include "stage/online_match_flow.h"
#include "stage/online_screen_hooks.h"
#include "stage/water_spirit.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_state.h"
#include "player/look.h"
#include "player/look_sync.h"
#include "player/standing.h"
#include "player/creator_link.h"
#include "player/season_pass.h"
#include "player/tournaments.h"
#include "player/wallet.h"
#include "marcha/marcha_access.h"
#include "protocol/chat.h"
#include "protocol/marcha_access.h"
#include "protocol/party.h"
#include "protocol/quotas.h"
#include "protocol/referral.h"
#include "ranked/board_skin.h"
#include "profile/player_portrait.h"
#include "ranked/match_strips.h"
#include "ui_kit/outline_label.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/match_channel.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "social/direct_chat_ui.h"
#include "social/invite_link.h"
#include "social/invite_ui.h"
#include "social/match_chat.h"
#include "social/party_chat.h"
#include "protocol/party_chat.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
#include "telemetry/app_track.h"
#include "telemetry/screen_tracker.h"
#include "telemetry/update_watch.h"
#include "telemetry/web_track.h"
#include "ui_kit/back_pulse.h"
#include "ui_kit/keyboard_lift.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/tooltip_host.h"
#include "hub/app_update.h"
#include "ui_kit/fonts_msdf.h"
#include "hub/main_hub.h"
#include "protocol/voice.h"
#include "voice/mock_voice_provider.h"
#include "voice/veldor_voice.h"
#include "voice/voice_control.h"
#include "web_content/conteudo_extra.h"
#include "world/world.h"
#include "party/party_online_ui.h"
#include "party/party_screen.h"

namespace stage {

Stage::Stage(StageOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // With this on, Qt fills the widget with the palette's window colour, so CLEAR_COLOUR shows
    // wherever no child covers the stage.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QString::fromLatin1(CLEAR_COLOUR)));
    setPalette(pal);
    // Set up before _build_scene, whose room screen sources ask mobile_layout which layout is
    // active.
    mobile_layout.setup(_options.user_args, _options.tags, nullptr);
    _analysis_entry = std::make_unique<AnalysisEntry>();
    _online_match = std::make_unique<OnlineMatchFlow>();
    _table_services = std::make_unique<TableServices>();
    _party_router = std::make_unique<PartyRouter>();
    _match_end = std::make_unique<MatchEnd>();
    _build_scene();
}

// Stopping the clock first keeps ticks away from objects being torn down, and the guard is deleted
// while the stage's members still exist.
Stage::~Stage()
{
    // The root has taken its services down by now.
    clock.stop();
    delete _esc_guard;
    _esc_guard = nullptr;
}

// The main scene's own nodes, "ready" before the stage: the forest sprite under the board,
// the board, the room client and the home hub.
void Stage::_build_scene()
{
    // Siblings stack in the order they are made, so the forest has to be created before the board.
    forest = new ui_kit::PictureNode(this);
    forest->setObjectName(QStringLiteral("ForestExtensions"));
    forest->set_fit(ui_kit::PictureNode::Fit::Stretch);
    forest->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The match scenery is read on a worker while the rest of the stage is built; the home
    // shows first and does not need it (taken in `start`).
    const QString forest_file = _assets.path(QString::fromLatin1(FOREST_PATH));
    // The worker gets its own copy of the path and touches no stage member. It returns a QImage,
    // which may be built off the GUI thread, unlike a QPixmap. An empty path starts no worker and
    // leaves the future invalid, which _take_forest checks.
    if (!forest_file.isEmpty())
        _forest_loading = std::async(std::launch::async, [forest_file] { return QImage(forest_file); });

    game = new world::World(this);
    game->setObjectName(QStringLiteral("World"));
    game->setup(clock);

    auto* room = new rooms::RoomSession(this);
    // The room works on the board's own model, so the board must exist first.
    room->setup(&game->model(), rooms::RoomAddress::url(), rooms::SeatFile());
    // The home is made only in setup; until then the name is empty.
    room->own_name = [this] { return home ? home->shown_name() : QString(); };
    connect(&clock, &platform::FrameClock::ticked, room, &rooms::RoomSession::advance);
    online = room;
    room_screens = new rooms::RoomScreens(this);
    room_screens->setup(room);
    // The rectangle is worked out anew at each call, so it follows resizes and a switch of layout;
    // no value means the phone layout is off.
    room_screens->set_phone_source([this]() -> std::optional<QRectF> {
        if (!mobile_layout.active()) return std::nullopt;
        return mobile_layout.safe_rect(QRectF(rect()), window());
    });
    room_screens->set_desk_source([this]() -> std::optional<QRectF> {
        if (_modes.mode() != QLatin1String("online") || mobile_layout.active()) return std::nullopt;
        const StageLayout::Result& r = _last_layout;
        // Left of the board's frame, between the two material rows.
        const double frame = 30.0 * r.board_scale + 14.0;
        // The lower of the home button and the top strip decides: bottoms of 60 and 72 give a top
        // of 84.
        const double top = std::max(r.home_button.bottom(), r.strip_top.bottom()) + 12.0;
        // The right edge clears the board's frame, whose width grows with the board: at scale 0.8
        // it is 30 * 0.8 + 14 = 38, so a board starting at 400 ends the box at 362.
        return QRectF(QPointF(18.0, top),
                      QPointF(r.board.left() - frame, r.strip_bottom.top() - 12.0));
    });
    // On the match table the HUD takes the table's box, beside the board.
    room_screens->set_table_source([this]() -> std::optional<QRectF> {
        // The mode is tested before _s is read, since _s is assigned only in setup, and the skin
        // is tested before its flag.
        if (_modes.mode() != QLatin1String("online") || !_s->board_skin || !_s->board_skin->on) return std::nullopt;
        return _s->board_skin->map(ranked::PcRegions::CHAT);
    });
    connect(room_screens, &rooms::RoomScreens::return_home_requested, this,
            &Stage::return_to_home);
    connect(room_screens, &rooms::RoomScreens::ui_cue_requested, this, [this] {
        // Looked up when the cue is asked for, because the services may hold no game audio.
        if (_s->game_audio) _s->game_audio->play_cue(QStringLiteral("ui"));
    });
}

// Must run once the scene is built, since it uses room_screens. The hub is made first because the
// table scene refers to it, and its table host, layout and product are filled in before
// hub->start.
void Stage::setup(Setup setup)
{
    // Missing services fall back to an empty set, so _s itself is not null from here on; its
    // single fields may still be, and are tested where they are used.
    _s = setup.services ? setup.services : &_no_services;
    audio::AudioBuses* buses = setup.buses;
    _create = std::move(setup.create);
    _say_offline = std::move(setup.say_offline);
    hub = new ::hub::MainHub(this);
    // Both members name the same object; the room's own_name reads it through home.
    home = hub;
    TableServices::Scene tables;
    tables.clock = &clock;
    tables.sound_owner = this;
    tables.hub = hub;
    // The connection is tied to the caller's context object, so it ends when that object is
    // destroyed.
    tables.peer_avatar_ready = [this](QObject* context,
                                      std::function<void(const QString&)> callback) {
        return connect(hub, &::hub::MainHub::peer_avatar_ready, context, std::move(callback));
    };
    tables.phone_layout = [this] { return mobile_layout.active(); };
    tables.toggle_fullscreen = [this] { toggle_fullscreen(); };
    // The home painting is placed again at once, so it goes with the hub instead of lingering
    // until the next frame.
    tables.cover_home = [this](bool covered) {
        hub->setVisible(!covered);
        _place_home_forest();
    };
    _table_services->setup(std::move(tables));
    hub->table_host = _table_services.get();
    hub->mobile_layout = &mobile_layout;
    hub->product = _options.product;
    ::hub::HubServices services;
    services.look = _s->look;
    services.wallet = _s->wallet;
    services.standing = _s->standing;
    services.entitlements = _s->entitlements;
    services.bot_progress = _s->bot_progress;
    services.payments = _s->payment_link;
    services.pass = _s->season_pass;
    services.creator = _s->creator_link;
    services.tournaments = _s->tournaments;
    hub->start(buses, services, {}, &clock);
    // The room screens were made before the hub existed, so they get their player source only now.
    room_screens->set_player_source(hub, [this] { return hub->player_name; }, &clock);
    connect(hub, &::hub::MainHub::cosmetics_changed, room_screens,
            &rooms::RoomScreens::refresh_player);
}

// get() waits for the worker if it is still reading, then leaves the future invalid, so a second
// call returns at the first test.
void Stage::_take_forest()
{
    if (!_forest_loading.valid()) return;
    _forest_art = _forest_loading.get();
    // A file that could not be decoded gives a null image, and the forest and the room screens are
    // then left without the picture.
    if (_forest_art.isNull()) return;
    forest->set_image_from(_forest_art, _assets.path(QString::fromLatin1(FOREST_PATH)));
    // The conversion to a pixmap belongs here, on the GUI thread.
    room_screens->set_backdrop(QPixmap::fromImage(_forest_art));
}

// The ambience has two homes. When the hub has a canvas, it is built on that canvas and handed
// over to the hub; otherwise the stage lays the painting itself, under the hub. Only the second
// way creates _home_forest, which is how _place_home_forest knows whether it has work.
void Stage::_build_home_forest()
{
    if (!_options.home_ambience) return;
    const QString painting = _assets.path(QString::fromLatin1(HomeFx::PAINTING));
    if (painting.isEmpty()) return;
    if (QWidget* desk = hub->canvas_widget()) {
        // The hub has read the painting for its desk: the ambience cuts its pieces from that
        // copy instead of reading the file twice more.
        const QImage& art = hub->desk_artwork();
        // A desk without its artwork gets no ambience, and the painting is not loaded as a
        // substitute.
        if (art.isNull()) return;
        // The hub lays the ambience over its own desk artwork, in the artwork's units.
        _home_fx = new HomeFx(desk);
        HomeFx::Options fx;
        fx.painting = painting;
        fx.picture = art;
        fx.phone_layout = [this] { return mobile_layout.active(); };
        fx.clock = &clock;
        _home_fx->setup(std::move(fx));
        _water_spirit = new WaterSpirit(desk);
        _water_spirit->setup(&clock);
        hub->adopt_ambience(_home_fx, _water_spirit, HomeFxRegions::SPIRIT_BOX);
        return;
    }
    QImage art;
    if (!art.load(painting)) return;
    _home_forest = new ui_kit::PictureNode(this);
    _home_forest->setObjectName(QStringLiteral("HomeForest"));
    _home_forest->set_fit(ui_kit::PictureNode::Fit::Stretch);
    _home_forest->setAttribute(Qt::WA_TransparentForMouseEvents);
    _home_forest->set_image(art);
    // Hidden until _place_home_forest finds the desktop home showing. The effects and the spirit
    // are its children, so they appear and vanish with it.
    _home_forest->hide();
    _home_fx = new HomeFx(_home_forest);
    HomeFx::Options fx;
    fx.painting = painting;
    fx.picture = art;
    fx.phone_layout = [this] { return mobile_layout.active(); };
    fx.clock = &clock;
    _home_fx->setup(std::move(fx));
    _water_spirit = new WaterSpirit(_home_forest);
    _water_spirit->setup(&clock);
}

// The home painting fills the view under the hub while the desktop home shows.
void Stage::_place_home_forest()
{
    if (!_home_forest) return;
    const bool shown = hub->is_home_visible() && !mobile_layout.active();
    // Geometry is updated only while the painting is due to show, so a resize during a match costs
    // nothing here and is caught up on return.
    if (shown && _home_forest->geometry() != rect()) {
        _home_forest->setGeometry(rect());
        _home_fx->setGeometry(_home_forest->rect());
        // The painting is stretched, so each axis has its own factor from artwork units to pixels.
        // With the stage twice as wide as the artwork, kx is 2, and a box at x 100 of width 50
        // lands at 200 with width 100.
        const double kx = width() / HomeFxRegions::WIDTH;
        const double ky = height() / HomeFxRegions::HEIGHT;
        const QRectF box = HomeFxRegions::SPIRIT_BOX;
        _water_spirit->setGeometry(QRectF(box.x() * kx, box.y() * ky, box.width() * kx,
                                          box.height() * ky)
                                       .toAlignedRect());
    }
    if (shown != _home_forest->isVisible()) {
        _home_forest->setVisible(shown);
        // Restacked each time it appears, so it lies directly below the hub.
        if (shown) _home_forest->stackUnder(hub);
    }
}

void Stage::_connect_hub()
{
    connect(hub, &::hub::MainHub::play_local_requested, this, &Stage::start_local_match);
    // The general online request goes to _open_casual; _open_online serves the private room
    // request below.
    connect(hub, &::hub::MainHub::play_online_requested, this, &Stage::_open_casual);
    connect(hub, &::hub::MainHub::play_bot_requested, this, &Stage::start_bot_match);
    connect(hub, &::hub::MainHub::quit_requested, this, &Stage::request_quit);
    connect(hub, &::hub::MainHub::private_room_requested, this, &Stage::_open_online);
    connect(hub, &::hub::MainHub::messages_requested, this, &Stage::_open_messages);
    // A changed look shows on the in-match card at once.
    connect(hub, &::hub::MainHub::looks_refreshed, this, [this] {
        // The player card belongs to the started stage, so earlier look changes are skipped.
        if (_started) _desk->refresh_player_card(_desk_view());
    });
}

// Runs the per-frame work. The millisecond count gets 1 added, so a clock at 0 gives 1 and one at
// 2.5 seconds gives 2501.
void Stage::_frame(double delta)
{
    // Frame-clock milliseconds, never 0 (0 means "not trying").
    _modes.check_server_waking(qint64(clock.elapsed() * 1000.0) + 1);
    _party_router->poll_voice(delta);
    refresh_controls();
    _online_match->track_room_record();
    _place_home_forest();
    // The scenery is put to sleep once, after the first frame has refreshed the controls and
    // placed the home painting.
    if (_in_first_frame) {
        _in_first_frame = false;
        _sleep_scenery();
    }
}

void Stage::resizeEvent(QResizeEvent*)
{
    // Before the start a resize is dropped, so the first layout cannot rely on this event.
    if (_started) _layout();
}

void Stage::closeEvent(QCloseEvent* event)
{
    // A close request asks first.
    event->ignore();
    // The event is already refused, so the window stays open unless request_quit goes on to end
    // the program. Before the start a close request has no effect.
    if (_started) request_quit();
}

bool Stage::event(QEvent* event)
{
    // The event still goes on to QWidget, so the usual activation handling is kept.
    if (event->type() == QEvent::WindowActivate && _started) reimmerse();
    return QWidget::event(event);
}

}  // namespace stage
