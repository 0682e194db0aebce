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

namespace {

// The usage tracker's hooks for the account service and its screen.
account::AccountService::Tracker web_tracker()
{
    account::AccountService::Tracker t;
    t.visit_id = [] { return telemetry::WebTrack::ids().value(QStringLiteral("sid")).toString(); };
    t.login = [](const QString& method, const QString& result, const QString& code) {
        telemetry::WebTrack::login(method, result, code);
    };
    t.pixel = [](const QString& name) { telemetry::WebTrack::pixel(name, {}, true); };
    return t;
}

}  // namespace

Stage::Stage(StageOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QString::fromLatin1(CLEAR_COLOUR)));
    setPalette(pal);
    mobile_layout.setup(_options.user_args, _options.tags, nullptr);
    _buses = std::make_unique<audio::AudioBuses>();
    _page_music = std::make_unique<audio::UnavailablePageMusicPlayer>();
    if (!_options.audio_device) _own_device = std::make_unique<audio::NullAudioDevice>();
    _analysis_entry = std::make_unique<AnalysisEntry>();
    _online_match = std::make_unique<OnlineMatchFlow>();
    _table_services = std::make_unique<TableServices>();
    _party_router = std::make_unique<PartyRouter>();
    _match_end = std::make_unique<MatchEnd>();
    _build_scene();
}

Stage::~Stage()
{
    clock.stop();
    delete _esc_guard;
    _esc_guard = nullptr;
    // Services go in the reverse order of their creation, before the scene they were given.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) delete it->data();
    _created.clear();
}

QStringList Stage::creation_order() const
{
    return _created_names;
}

// The main scene's own nodes, "ready" before the stage: the forest sprite under the board,
// the board, the room client and the home hub.
void Stage::_build_scene()
{
    forest = new ui_kit::PictureNode(this);
    forest->setObjectName(QStringLiteral("ForestExtensions"));
    forest->set_fit(ui_kit::PictureNode::Fit::Stretch);
    forest->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The match scenery is read on a worker while the rest of the stage is built; the home
    // shows first and does not need it (taken in `start`).
    const QString forest_file = _assets.path(QString::fromLatin1(FOREST_PATH));
    if (!forest_file.isEmpty())
        _forest_loading = std::async(std::launch::async, [forest_file] { return QImage(forest_file); });

    game = new world::World(this);
    game->setObjectName(QStringLiteral("World"));
    game->setup(clock);

    auto* room = new rooms::RoomSession(this);
    room->setup(&game->model(), rooms::RoomAddress::url(), rooms::SeatFile());
    room->own_name = [this] { return home ? home->shown_name() : QString(); };
    connect(&clock, &platform::FrameClock::ticked, room, &rooms::RoomSession::advance);
    online = room;
    room_screens = new rooms::RoomScreens(this);
    room_screens->setup(room);
    room_screens->set_phone_source([this]() -> std::optional<QRectF> {
        if (!mobile_layout.active()) return std::nullopt;
        return mobile_layout.safe_rect(QRectF(rect()), window());
    });
    room_screens->set_desk_source([this]() -> std::optional<QRectF> {
        if (_modes.mode() != QLatin1String("online") || mobile_layout.active()) return std::nullopt;
        const StageLayout::Result& r = _last_layout;
        // Left of the board's frame, between the two material rows.
        const double frame = 30.0 * r.board_scale + 14.0;
        const double top = std::max(r.home_button.bottom(), r.strip_top.bottom()) + 12.0;
        return QRectF(QPointF(18.0, top),
                      QPointF(r.board.left() - frame, r.strip_bottom.top() - 12.0));
    });
    // On the match table the HUD takes the table's box, beside the board.
    room_screens->set_table_source([this]() -> std::optional<QRectF> {
        if (_modes.mode() != QLatin1String("online") || !board_skin || !board_skin->on) return std::nullopt;
        return board_skin->map(ranked::PcRegions::CHAT);
    });
    connect(room_screens, &rooms::RoomScreens::return_home_requested, this,
            &Stage::return_to_home);
    connect(room_screens, &rooms::RoomScreens::ui_cue_requested, this, [this] {
        if (game_audio) game_audio->play_cue(QStringLiteral("ui"));
    });

    _create_player_services();
    hub = new ::hub::MainHub(this);
    home = hub;
    TableServices::Scene tables;
    tables.clock = &clock;
    tables.sound_owner = this;
    tables.hub = hub;
    tables.phone_layout = [this] { return mobile_layout.active(); };
    tables.toggle_fullscreen = [this] { toggle_fullscreen(); };
    tables.cover_home = [this](bool covered) {
        hub->setVisible(!covered);
        _place_home_forest();
    };
    _table_services->setup(std::move(tables));
    hub->table_host = _table_services.get();
    hub->mobile_layout = &mobile_layout;
    hub->product = _options.product;
    ::hub::HubServices services;
    services.look = look;
    services.wallet = wallet;
    services.standing = standing;
    services.entitlements = entitlements;
    services.bot_progress = bot_progress;
    services.payments = payment_link;
    services.pass = season_pass;
    services.creator = creator_link;
    services.tournaments = tournaments;
    hub->start(_buses.get(), services, {}, &clock);
    room_screens->set_player_source(hub, [this] { return hub->player_name; }, &clock);
    connect(hub, &::hub::MainHub::cosmetics_changed, room_screens,
            &rooms::RoomScreens::refresh_player);
}

// The player's services: the membership, the ladder wins, the standing and the wallet the
// look's rules read, then the look. Each follows the account once it exists.
void Stage::_create_player_services()
{
    entitlements = _create(new monetization::Entitlements(this));
    entitlements->setObjectName(QStringLiteral("Entitlements"));
    monetization_state = _create(new monetization::MonetizationState({}, this));
    entitlements->set_test_state(monetization_state);
    payment_link = _create(new premium_link::PaymentLink(this));
    bot_progress = _create(new bot::BotProgress(this));
    bot_progress->setObjectName(bot::BotProgress::NODE_NAME.toString());
    bot_progress->setup(nullptr);
    standing = _create(new player::Standing(this));
    wallet = _create(new player::Wallet(this));
    season_pass = _create(new player::SeasonPass(this));
    creator_link = _create(new player::CreatorLink(this));
    tournaments = _create(new player::Tournaments(this));
    look = _create(new player::Look(this));
    player::Look::Sources sources;
    sources.entitlements = entitlements;
    sources.wallet = wallet;
    sources.standing = standing;
    sources.bot_progress = bot_progress;
    sources.clock = &clock;
    sources.sync_file = platform::DataDir::file(QString::fromLatin1(player::LookSync::FILE_NAME));
    look->setup(sources);
}

void Stage::start()
{
    if (_started) return;
    _started = true;
    // The app tracker of native builds, handed to the tracking facade before anything reports.
    if (!telemetry::AppTrack::platform().isEmpty()) {
        _app_track = std::make_unique<telemetry::AppTrack>();
        _app_track->setup(telemetry::AppTrack::Options::current());
        telemetry::WebTrack::set_app_track(_app_track.get());
    }
    platform::CanvasLayer::restack(this);

    // Before anything else: the window for the layout in use.
    mobile_layout.configure_window(window(), clock);

    ui_kit::FontsMsdf::apply();                                         // 1
    QTimer::singleShot(0, this, [] { telemetry::WebTrack::loaded(); });  // 2
    ui_kit::BackPulse::watch(this, &clock);                              // 3
    _create(new ui_kit::TooltipHost(this, &clock));                      // 4
    setAttribute(Qt::WA_QuitOnClose, false);                             // 5

    // 6: the bot controller, guarded by the fair-play rule of the role "bot".
    const analysis::FairPlay::StageSource view =
        [this]() -> std::optional<analysis::FairPlay::StageView> {
        analysis::FairPlay::StageView v;
        v.mode = _modes.mode();
        v.ranked_in_match = ranked && ranked->in_match();
        v.casual_in_match = casual && casual->in_match();
        v.has_board = game != nullptr;
        v.game_over = game && game->model().game_over;
        return v;
    };
    bot_controller = new bot::Controller(this);
    bot_controller->setObjectName(bot::Controller::NODE_NAME.toString());
    _create(bot_controller);
    bot_controller->set_threads_available(_options.threads);
    // Ladder victories are reported by the stage (checkmate from the standard start only).
    bot_controller->setup(clock, analysis::FairPlay::guard(view, QStringLiteral("bot")), nullptr);

    voice = _create(new voice::VeldorVoice(this));  // 7
    // The scripted back end, for trying the voice row against the stand-in on this build.
    if (_options.user_args.contains(QLatin1String(voice::MockVoiceProvider::SWITCH)))
        voice->use_provider(new voice::MockVoiceProvider);
    // 8: the app update check of app builds; a stage with a handed-in account (tests) asks no
    // server.
    if (!telemetry::AppTrack::platform().isEmpty()) {
        auto* app_update = _create(new ::hub::AppUpdate(this));
        ::hub::AppUpdate::Options check = ::hub::AppUpdate::Options::current();
        check.platform = telemetry::AppTrack::platform();
        check.server_url = _options.make_account ? QString() : online::Endpoint::server_url();
        check.stage = this;
        check.dialog_style = _medieval_dialog_theme();
        app_update->setup(std::move(check));
    }
    _build_backdrop_and_navigation();                           // 9
    QTimer::singleShot(0, this, [this] { _sleep_scenery(); });  // 10
    // 11: the viewport's size changes reach _layout through resizeEvent.
    _connect_hub();  // 12

    // 13: the screen mode and the Escape guard.
    screen_mode = new ui_kit::FullscreenControl(this);
    screen_mode->setObjectName(QString::fromLatin1(ui_kit::FullscreenControl::NODE_NAME));
    _create(screen_mode);
    window_fullscreen_state.set_window(window());
    screen_mode->setup(_options.tags, nullptr, this);
    connect(&clock, &platform::FrameClock::ticked, screen_mode, &ui_kit::FullscreenControl::tick);
    hub->attach_screen_mode(screen_mode, _options.site_domain);
    _esc_guard = new EscGuard(this);
    _created_names.append(_esc_guard->objectName());

    // 14: premoves follow the hub's preference.
    game->model().set_premove_enabled(hub->premove_enabled);
    connect(hub, &::hub::MainHub::premove_changed, this, [this](bool on) {
        game->model().set_premove_enabled(on);
        if (!on) game->model().clear_premove();
    });
    // The lab coordinates on the board follow the hub's switch and membership.
    game->model().show_coordinates = hub->lab_coordinates_on();
    connect(hub, &::hub::MainHub::lab_coordinates_changed, this, [this](bool shown) {
        if (game->model().show_coordinates == shown) return;
        game->model().show_coordinates = shown;
        game->update();
    });
    _connect_room_client();  // 15

    // 16: the theme manager.
    theme_manager = _create(new cosmetics::ThemeManager(this));
    _scene_theme.setup({this, game, forest, home, &mobile_layout, &_last_layout, theme_manager},
                       {[this] { _layout(); },
                        [this] {
                            if (_started) _fit_scenery_pictures();
                        }});
    theme_manager->setup(&_scene_theme);
    connect(theme_manager, &cosmetics::ThemeManager::theme_changed, hub, &hub::MainHub::on_theme_changed);
    hub->on_theme_changed(theme_manager->active_theme, theme_manager->active_piece_set);

    // 17: the game audio.
    game_audio = new audio::GameAudio(this);
    game_audio->setObjectName(QStringLiteral("GameAudio"));
    _create(game_audio);
    game_audio->set_scene_source([this] {
        return audio::GameAudio::Scene{
            _modes.mode(), audio::BoardFeed::snapshot(game->model(), game->visual_theme)};
    });
    game_audio->setup(*_buses, _options.audio_device ? *_options.audio_device : *_own_device,
                      _assets, *_page_music);
    connect(&clock, &platform::FrameClock::ticked, game_audio, &audio::GameAudio::tick);
    connect(&game->model(), &world::BoardModel::music_toggle_requested, game_audio,
            &audio::GameAudio::toggle_music);

    // 18: the extra content download.
    auto* extra = _create(new web_content::ConteudoExtra(this));
    web_content::ConteudoExtra::Options content;
    content.data_dir = platform::DataDir::path();
    content.overlay_parent = window();
    content.show_notice = [this](const QString& title, const QString& text) {
        hub->show_notice(title, text);
    };
    extra->setup(std::move(content));
    connect(extra, &web_content::ConteudoExtra::finished, this, [this](bool ok) {
        if (!ok) return;
        theme_manager->revalidate();
        game_audio->clear_music_path();
        game_audio->refresh_music();
    });

    // 19: the league review switch.
    if (cosmetics::ThemeManager::review_requested(_options.user_args)) {
        theme_manager->review_all = true;
        hub->review_all = true;
        qInfo().noquote() << QStringLiteral(
            "CONFERÊNCIA VISUAL: todas as ligas abertas só para olhar (nada é salvo)");
    }
    // 20: an old classic piece setting.
    if (theme_manager->migrated_classic && hub->piece_color_pref == QLatin1String("original")) {
        hub->piece_color_pref = QStringLiteral("classicas");
        hub->_save_preferences();
    }
    connect(hub, &::hub::MainHub::board_colors_changed, this, &Stage::_layout);  // 21
    connect(entitlements, &monetization::Entitlements::changed, theme_manager,
            &cosmetics::ThemeManager::revalidate);
    // 22: the hub has no on_theme_changed yet.

    _setup_account();  // 23
    _analysis_entry->setup({analysis_engine, analysis_access, training_access, analysis_history,
                            recorder, account, home, look, ranked, casual, &game->model(), &clock,
                            this, _desk, _bar},
                           {[this] { return _modes.mode(); }});
    _online_match->setup({ranked, casual, ranked_ui, casual_ui, bot_controller, recorder, account,
                          account_ui, social_ui, profile_popup, match_chat, voice, online, hub,
                          game, this},
                         {[this] { return _modes.mode(); },
                          [this](const QString& m) { _modes.set_mode(m); },
                          [this](bool shown) { game->setVisible(shown); },
                          [this] { _clear_selection(); }, [this] { _refresh_input(); },
                          [this] { _layout(); }, [this] { sync_theme_unlocks(); }});
    _watch_online();

    _create_ambient_life();                      // 24
    bot_view = _create(new bot::BotView(this));  // 25
    bot_view->setup(
        *bot_controller, [this] { resign_bot(); }, account);
    board_skin = _create(new ranked::BoardSkin(this));  // 26
    board_skin->setup(_skin_host(), &clock);
    mobile_hud = _create(new ranked::MobileMatchHud(this));  // 27
    mobile_hud->setup(_skin_host(), &clock);

    connect(&clock, &platform::FrameClock::ticked, this, &Stage::_frame);
    connect(&game->model(), &world::BoardModel::fullscreen_toggle_requested, this,
            &Stage::toggle_fullscreen);
    _take_forest();
    _build_home_forest();
    platform::CanvasLayer::restack(this);
    _layout();  // 28
    open_home();
    if (_options.run_clock) clock.start();
}

void Stage::_setup_account()
{
    // 1-2: the account service and its screen.
    // A service handed in by the caller (a test's fake) stays as given; the stage's own one
    // goes live with this program's configuration.
    // The game session comes first: every service of the wire registers its family on it.
    session = _create(new online::Session(this));
    const bool own_account = !_options.make_account;
    account = own_account ? new account::AccountService : _options.make_account(session);
    account->setObjectName(account::AccountService::NODE_NAME.toString());
    _create(account);
    if (own_account) {
        account::AccountService::Options live = account::AccountService::Options::current();
        live.tracker = web_tracker();
        live.invites = social::InviteLink().hooks();
        account->setup(std::move(live), &clock, session);
    }
    account_ui = new account::AccountUi(this);
    _create(account_ui);
    account_ui->open_legal = [this](const QString& tab) { hub->open_legal(tab); };
    account_ui->tracker = web_tracker();
    account_ui->setup(account, {&mobile_layout, &clock, nullptr});
    // 3: the voice.
    voice->setup(account);
    voice->attach_clock(&clock);
    _add_channel(QString(protocol::voice::PREFIX), voice);
    _desk->setup(voice, home, &clock);
    _bar->setup(voice, home);
    connect(voice, &voice::VeldorVoice::changed, _party_router.get(),
            &PartyRouter::on_voice_changed);
    // 4: the player's services follow the account, then the home.
    bot_progress->setup(account);
    standing->setup(account);
    const auto links = social::InviteLink().hooks();
    wallet->setup(*session, account, {links.stored_creator, links.clear_creator});
    season_pass->setup(*session, account);
    creator_link->setup(*session, account);
    tournaments->setup(*session, account);
    look->bind_account(account);
    hub->bind_account(account);
    connect(account, &account::AccountService::profile_created, _match_end.get(),
            &MatchEnd::offer_first_rival);                         // 5
    screen_tracker = _create(new telemetry::ScreenTracker(this));  // 6
    telemetry::ScreenTracker::StageView view;
    view.mode = [this] { return _modes.mode(); };
    view.hub_page = [this]() -> std::optional<QString> {
        if (!hub) return std::nullopt;
        return hub->page;
    };
    view.app_version = [] { return QCoreApplication::applicationVersion(); };
    view.mobile_hud_on = [this] { return mobile_hud_on(); };
    view.window_size = [this] { return window()->size(); };
    view.clock = &clock;
    screen_tracker->setup(std::move(view), account);
    update_watch = _create(new telemetry::UpdateWatch(this));  // 7
    update_watch->setup(this, screen_tracker);
    update_watch->set_clock(&clock);
    admin_chat = _create(new friends::AdminChatService(this));  // 8
    admin_chat->setup(*session, account);
    // The support tickets and the standings boards, below the modals the hub makes on first
    // use (it finds them by their names).
    (new friends::SupportDesk(this))->setup(*session, account);
    payment_link->setup(*session, account, &clock);
    (new friends::RankingBoards(this))->setup(*session, account);
    (new friends::GlobalChatLine(this))->setup(*session, account);
    direct_chat = _create(new social::DirectChatUi(this));
    direct_chat->setup(this, account, admin_chat,
                       {hub, wallet, &clock, [this] { hub->open_news(); }});
    profile_popup = _create(new social::ProfilePopup(this));  // 9
    profile_popup->bind(account);
    profile_popup->set_clock(&clock);
    if (ui_kit::KeyboardLift::wanted(_options.tags)) _create(new ui_kit::KeyboardLift(this));  // 10
    party_chat = _create(new social::PartyChat(this));                                         // 11
    party_chat->phone = [this] { return mobile_layout.active(); };
    party_chat->clock = &clock;
    party_chat->setup(account, wallet);
    _add_channel(QString(protocol::party_chat::PREFIX), party_chat);

    _setup_analysis();  // 12

    connect(account_ui, &account::AccountUi::ready_for_ranked, this, &Stage::_open_ranked);  // 13
    OnlineScreenHooks screen_hooks;
    screen_hooks.mode = [this] { return _modes.mode(); };
    screen_hooks.phone = [this] { return mobile_layout.active(); };
    screen_hooks.mobile_hud_on = [this] { return mobile_hud_on(); };
    screen_hooks.analysis_available = [this] { return _analysis_entry->analysis_available(); };
    screen_hooks.open_analysis = [this] { _analysis_entry->open_analysis(); };
    screen_hooks.analysis_access = analysis_access;
    screen_hooks.bot_view = bot_view;
    screen_hooks.player_card = profile_popup;
    screen_hooks.voice = voice;
    screen_hooks.safe_rect = [this] { return mobile_layout.safe_rect(QRectF(rect()), window()); };
    // 14-16: ranked.
    ranked = new ranked::RankedController(this);
    ranked->setObjectName(QStringLiteral("RankedController"));
    _create(ranked);
    ranked->setup(*session, account, &game->model());
    ranked_ui = new ranked::RankedUi(this);
    ranked_ui->setObjectName(QStringLiteral("RankedUI"));
    _create(ranked_ui);
    ranked_ui->hub = hub;
    screen_hooks.wire(ranked_ui);
    ranked_ui->setup(account, ranked);
    ranked_ui->set_clock(&clock);
    connect(ranked_ui, &ranked::RankedUi::back_requested, this, &Stage::open_home);
    connect(ranked_ui, &ranked::RankedUi::play_requested, this,
            [this] { _online_match->back_to_lobby(ranked); });
    connect(ranked, &ranked::RankedController::found, this,
            [this](const QJsonObject& msg) { _online_match->on_online_found(ranked, msg); });
    connect(ranked, &ranked::RankedController::finished, _online_match.get(),
            &OnlineMatchFlow::on_online_finished);
    // 17-19: casual.
    casual = new ranked::RankedController;
    casual->kind = QStringLiteral("casual");
    casual->setParent(this);
    casual->setObjectName(QStringLiteral("CasualController"));
    _create(casual);
    casual->setup(*session, account, &game->model());
    casual_ui = new ranked::RankedUi(this);
    casual_ui->kind = QStringLiteral("casual");
    casual_ui->setObjectName(QStringLiteral("CasualUI"));
    _create(casual_ui);
    casual_ui->hub = hub;
    screen_hooks.wire(casual_ui);
    casual_ui->setup(account, casual);
    casual_ui->set_clock(&clock);
    connect(casual_ui, &ranked::RankedUi::back_requested, this, &Stage::open_home);
    connect(casual_ui, &ranked::RankedUi::switch_requested, this, [this](const QString& kind) {
        if (kind != QLatin1String("ranked")) return;
        _open_ranked();
        if (ranked_ui->panel_open()) casual_ui->close_panel();
    });
    connect(ranked_ui, &ranked::RankedUi::switch_requested, this, [this](const QString& kind) {
        if (kind != QLatin1String("casual")) return;
        ranked_ui->close_panel();
        _open_casual();
    });
    connect(casual_ui, &ranked::RankedUi::play_requested, this,
            [this] { _online_match->back_to_lobby(casual); });
    connect(casual, &ranked::RankedController::found, this,
            [this](const QJsonObject& msg) { _online_match->on_online_found(casual, msg); });
    connect(casual, &ranked::RankedController::finished, _online_match.get(),
            &OnlineMatchFlow::on_online_finished);
    // Every state the server sends reaches the record, also two within one frame.
    for (ranked::RankedController* c : {ranked, casual})
        connect(c, &ranked::RankedController::state_changed, recorder, &analysis::MatchRecorder::watch);
    match_channel = _create(new ranked::MatchChannel(this));
    match_channel->setup(*session, {ranked, casual});
    // The lobby's and search screen's painted art hides the backdrop under its opaque middle.
    forest->covered = [this] {
        QRegion region;
        for (ranked::RankedUi* screen : {ranked_ui, casual_ui}) {
            const QRect covered = screen ? screen->covered_rect() : QRect();
            if (!covered.isEmpty()) region += covered.translated(screen->pos() - forest->pos());
        }
        return region;
    };

    // 20: the match chat, its toggle in the phone action bar.
    match_chat = _create(new social::MatchChat(this));
    match_chat->clock = &clock;
    match_chat->setup(account, wallet);
    _add_channel(QString(protocol::chat::PREFIX), match_chat);
    // One pass after the current step: the chat asks while the stage is still switching modes.
    connect(match_chat, &social::MatchChat::layout_needed, this, [this] {
        if (_layout_scheduled) return;
        _layout_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            _layout_scheduled = false;
            _layout();
        });
    });
    // The portraits and name strips of the match screen in use (the casual one in casual games).
    const auto strips = [this]() -> ranked::MatchStrips* {
        const bool playing = _modes.mode() == QLatin1String("ranked") || _modes.mode() == QLatin1String("casual") ||
                             _modes.mode() == QLatin1String("bot");
        if (!playing || !game || !game->isVisible()) return nullptr;
        ranked::RankedUi* ui = _modes.mode() == QLatin1String("casual") ? casual_ui : ranked_ui;
        return ui ? ui->match_strips() : nullptr;
    };
    // In a bot game on the wood table the table's own cards stand for the strips.
    const auto bot_card = [this]() -> bool {
        return _modes.mode() == QLatin1String("bot") && board_skin && board_skin->on &&
               board_skin->bot_portraits().size() == 2 && board_skin->bot_portraits()[0]->isVisible();
    };
    match_chat->avatar_rect = [this, strips, bot_card](bool mine) -> QRectF {
        ranked::MatchStrips* s = strips();
        QWidget* p = s ? static_cast<QWidget*>(mine ? s->bottom.portrait : s->top.portrait) : nullptr;
        if ((!p || !p->isVisible()) && bot_card()) p = board_skin->bot_portraits()[mine ? 1 : 0];
        if (!p || !p->isVisible()) return {};
        return {QPointF(p->mapTo(this, QPoint(0, 0))), QSizeF(p->size())};
    };
    match_chat->card_texts = [this, strips, bot_card](bool mine) {
        QList<QWidget*> out;
        if (bot_card() && board_skin->bot_labels().size() == 4) {
            for (int i : {mine ? 2 : 0, mine ? 3 : 1}) out.append(board_skin->bot_labels()[i]);
            return out;
        }
        ranked::MatchStrips* s = strips();
        if (!s) return out;
        const ranked::MatchStrips::Strip& strip = mine ? s->bottom : s->top;
        for (QWidget* w : {static_cast<QWidget*>(strip.name), static_cast<QWidget*>(strip.sub),
                           static_cast<QWidget*>(strip.seal), static_cast<QWidget*>(strip.emblem)})
            if (w) out.append(w);
        return out;
    };
    if (_bar) _bar->dock(match_chat->toggle_button);
    // 21-22.
    connect(account_ui, &account::AccountUi::closed, this, &Stage::refresh_account_caption);
    connect(account, &account::AccountService::changed, this, &Stage::refresh_account_caption);
    connect(hub, &::hub::MainHub::ranked_requested, this, &Stage::_open_ranked);
    connect(hub, &::hub::MainHub::account_requested, this, [this] { account_ui->open(); });
    connect(hub, &::hub::MainHub::friends_requested, this, &Stage::_open_friends);
    // 23-25: friends, the service below its screens; the unread total feeds the mail buttons.
    // MARCHA REAL's daily access, below the screen the hub makes (it finds it by its name).
    auto* marcha_access = _create(new marcha::MarchaAccess(this));
    marcha_access->setup(
        {[this] { return account->has_profile() && account->server_ready(); },
         [this](const QJsonObject& msg) { return account->send_server(msg); }},
        [this] { return hub->club_active(); }, &clock);
    _add_channel(QString(protocol::marcha_access::PREFIX), marcha_access);
    friends_service = _create(new friends::FriendsService(this));
    friends_service->setup(*session, account);
    profile_popup->bind_friends(friends_service);
    connect(friends_service, &friends::FriendsService::unread_changed, hub,
            &::hub::MainHub::set_unread);
    social_ui = _create(new social::SocialUi(this));
    social_ui->setup(
        friends_service, account, [this](const QString& id) { return hub->avatar_texture(id); },
        {hub, &clock, &mobile_layout});
    dm_service = _create(new friends::DmService(this));
    dm_service->setup(*session, account, friends_service);
    social_ui->set_dms(dm_service);
    invite_service = _create(new friends::InviteService(this));
    invite_service->setup(*session, account);
    social_ui->set_invites(invite_service);
    referral_service = _create(new friends::ReferralService(this));
    referral_service->setup(*session, account);
    social_ui->set_referral(referral_service);
    connect(casual_ui, &ranked::RankedUi::invite_requested, this,
            [this] { social_ui->open_invite_picker(QStringLiteral("chess")); });
    // Closed when the player signs out; a lost link (no profile until the server's next state)
    // leaves it open, reconnecting.
    connect(account, &account::AccountService::changed, this, [this] {
        if (social_ui->is_open() && !account->has_profile() && !account->signed_in() &&
            !account->account_pending()) {
            social_ui->hide_ui();
        }
    });
    // 26: the invitation card, hidden during any human match.
    invite_ui = _create(new social::InviteUI(this));
    invite_ui->setup(
        invite_service, account, [this](const QString& id) { return hub->avatar_texture(id); },
        [this] {
            if (_party_router->party_in_match() || _modes.mode() == QLatin1String("online")) return true;
            if (_modes.mode() == QLatin1String("ranked")) return ranked->in_match();
            if (_modes.mode() == QLatin1String("casual")) return casual->in_match();
            return false;
        },
        {hub, &clock, &mobile_layout});
    // 27: the four-seat tables and the notices of the server.
    _add_channel(QString(protocol::party::PREFIX),
                 _create(new online::CallbackChannel(
                     [this](const QJsonObject& msg) { _party_router->route_party_message(msg); },
                     [this] { _party_router->link_lost(); }, this)));
    connect(account, &account::AccountService::changed, _party_router.get(),
            &PartyRouter::ask_party_seat_after_reconnect);
    _add_channel(QString(protocol::referral::REWARD),
                 _create(new online::CallbackChannel(
                     [this](const QJsonObject& msg) { on_referral_reward(msg); }, {}, this)));
    connect(account, &account::AccountService::account_suspended, this,
            &Stage::on_account_suspended);
    party_online = _create(new party::PartyOnlineUi(this));  // 28
    party_online->setup(account, &clock);
    _table_services->setup(TableServices::Services{account, session, game_audio, match_history,
                                                   party_online, social_ui, voice,
                                                   _match_end->result_overlay(),
                                                   profile_popup, party_chat});
    _party_router->setup(
        {account, account_ui, social_ui, party_online, voice, ranked, casual, hub},
        {[this] { return _modes.mode(); },
         [this] {
             const world::BoardModel& b = game->model();
             return _modes.in_match_mode() && game->isVisible() && b.game_started && !b.game_over;
         }});
    connect(party_online, &party::PartyOnlineUi::bots_chosen, _party_router.get(),
            &PartyRouter::party_bots);
    // After the mode's own press is done with: the mode screen closes for the overlay.
    connect(party_online, &party::PartyOnlineUi::sign_in_wanted, _party_router.get(),
            &PartyRouter::party_sign_in, Qt::QueuedConnection);
    _show_invite_welcome();  // 30
    refresh_account_caption();           // 31
    if (account->configured() && !account->signed_in() && account->refresh_token().isEmpty() &&
        !account->redirect_pending()) {
        account_ui->open(QStringLiteral("login"));  // 32
    }
}

void Stage::_take_forest()
{
    if (!_forest_loading.valid()) return;
    _forest_art = _forest_loading.get();
    if (_forest_art.isNull()) return;
    forest->set_image_from(_forest_art, _assets.path(QString::fromLatin1(FOREST_PATH)));
    room_screens->set_backdrop(QPixmap::fromImage(_forest_art));
}

void Stage::_build_home_forest()
{
    if (!_options.home_ambience) return;
    const QString painting = _assets.path(QString::fromLatin1(HomeFx::PAINTING));
    if (painting.isEmpty()) return;
    if (QWidget* desk = hub->canvas_widget()) {
        // The hub has read the painting for its desk: the ambience cuts its pieces from that
        // copy instead of reading the file twice more.
        const QImage& art = hub->desk_artwork();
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
    if (shown && _home_forest->geometry() != rect()) {
        _home_forest->setGeometry(rect());
        _home_fx->setGeometry(_home_forest->rect());
        const double kx = width() / HomeFxRegions::WIDTH;
        const double ky = height() / HomeFxRegions::HEIGHT;
        const QRectF box = HomeFxRegions::SPIRIT_BOX;
        _water_spirit->setGeometry(QRectF(box.x() * kx, box.y() * ky, box.width() * kx,
                                          box.height() * ky)
                                       .toAlignedRect());
    }
    if (shown != _home_forest->isVisible()) {
        _home_forest->setVisible(shown);
        if (shown) _home_forest->stackUnder(hub);
    }
}

void Stage::_setup_analysis()
{
    recorder = _create(new analysis::MatchRecorder(this));  // 1
    recorder->setup(game->model(), &clock);
    connect(recorder, &analysis::MatchRecorder::finished, _match_end.get(),
            &MatchEnd::on_match_finished);
    _match_end->create_result_overlay(  // 2
        {this, _assets, &clock, &mobile_layout, _options.tags.web,
         [this](QObject* node) { _create(node); }});
    // 3: the analysis engine, guarded by the fair-play rule of the role "analysis".
    analysis_engine = new analysis::Engine(analysis::Engine::ROLE_ANALYSIS.toString(), this);
    analysis_engine->setObjectName(QStringLiteral("AnalysisEngine"));
    _create(analysis_engine);
    analysis_engine->setup(analysis::FairPlay::guard(
        [this]() -> std::optional<analysis::FairPlay::StageView> {
            analysis::FairPlay::StageView v;
            v.mode = _modes.mode();
            v.ranked_in_match = ranked && ranked->in_match();
            v.casual_in_match = casual && casual->in_match();
            v.has_board = true;
            v.game_over = game->model().game_over;
            return v;
        },
        QStringLiteral("analysis")));
    analysis_access = _create(new analysis::AnalysisAccess(QString(protocol::quotas::ANALYSIS), this));  // 4
    analysis_access->setup(*session, account, entitlements);
    training_access = _create(new analysis::AnalysisAccess(QString(protocol::quotas::TRAIN), this));  // 5
    training_access->setup(*session, account, entitlements);
    analysis_history = _create(new analysis::AnalysisHistory(this));  // 6
    match_history = _create(new analysis::MatchHistory(this));
    hub->history_links.entries = [this] {
        return match_history ? match_history->entries() : QJsonArray();
    };
    hub->history_links.summary_for = [this](const analysis::MatchRecord& rec) {
        return _analysis_entry->analysis_entry_for(rec);
    };
    hub->history_links.has_report = [this](const QJsonObject& summary) {
        return analysis_history && analysis_history->has_report(summary);
    };
    hub->history_links.open_analysis = [this](const analysis::MatchRecord& rec) {
        return _analysis_entry->open_analysis_for(rec);
    };
    hub->history_links.open_report = [this](const QJsonObject& summary) {
        return _analysis_entry->open_history_report(summary);
    };
    hub->history_links.open_training = [this](const QJsonArray& moves) {
        return _analysis_entry->open_training_moves(moves);
    };
    // 7: the reward modal; 8: the ladder's answers reach the end of the match.
    MatchEnd::Hooks end;
    end.mode = [this] { return _modes.mode(); };
    end.bot_level_name = [this] { return bot_level_name; };
    end.last_bot_side = [this] { return last_bot_side; };
    end.start_bot_match = [this](const QString& bot, const QString& side) {
        start_bot_match(bot, side);
    };
    end.open_home = [this] { open_home(); };
    end.analysis_available = [this] { return _analysis_entry->analysis_available(); };
    end.open_analysis = [this] { _analysis_entry->open_analysis(); };
    _match_end->setup(
        {bot_controller, bot_progress, account, home, recorder, match_history}, std::move(end));
}

void Stage::_connect_hub()
{
    connect(hub, &::hub::MainHub::play_local_requested, this, &Stage::start_local_match);
    connect(hub, &::hub::MainHub::play_online_requested, this, &Stage::_open_casual);
    connect(hub, &::hub::MainHub::play_bot_requested, this, &Stage::start_bot_match);
    connect(hub, &::hub::MainHub::quit_requested, this, &Stage::request_quit);
    connect(hub, &::hub::MainHub::private_room_requested, this, &Stage::_open_online);
    connect(hub, &::hub::MainHub::messages_requested, this, &Stage::_open_messages);
    // A changed look shows on the in-match card at once.
    connect(hub, &::hub::MainHub::looks_refreshed, this, [this] {
        if (_started) _desk->refresh_player_card(_desk_view());
    });
}

void Stage::_show_invite_welcome()
{
    if (account->invite_code().isEmpty() || account->signed_in()) return;
    platform::IniSettings file = platform::IniSettings::user_file(QStringLiteral("convite.cfg"));
    if (file.bool_value(QStringLiteral("convite"), QStringLiteral("welcomed"))) return;
    file.set_value(QStringLiteral("convite"), QStringLiteral("welcomed"), true);
    QTimer::singleShot(1200, this, [this] {
        hub->show_notice(QStringLiteral("VOCÊ FOI CONVIDADO!"),
                         QStringLiteral("Um amigo te chamou para o VELDOR Rivoru.\n\nCrie sua "
                                        "conta e termine 5 partidas online: você e ele ganham 7 "
                                        "dias de Club VELDOR."));
    });
}

void Stage::_frame(double delta)
{
    // Frame-clock milliseconds, never 0 (0 means "not trying").
    _modes.check_server_waking(qint64(clock.elapsed() * 1000.0) + 1);
    _party_router->poll_voice(delta);
    refresh_controls();
    _online_match->track_room_record();
    _place_home_forest();
    if (_in_first_frame) {
        _in_first_frame = false;
        _sleep_scenery();
    }
}

void Stage::resizeEvent(QResizeEvent*)
{
    if (_started) _layout();
}

void Stage::closeEvent(QCloseEvent* event)
{
    // A close request asks first.
    event->ignore();
    if (_started) request_quit();
}

bool Stage::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && _started) reimmerse();
    return QWidget::event(event);
}

}  // namespace stage
