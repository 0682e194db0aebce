/*
 * Builds the client around one Stage, wires its pieces together and takes them down again. The
 * constructor makes the player's services and then gives the stage its callbacks; start builds the
 * rest in numbered steps and calls _setup_account, which calls _setup_analysis. Many pointers are
 * copied when a piece is set up, so a piece must exist before the step that hands it on, while the
 * lambdas read the members when called and may name pieces made later. Pieces passed to _create
 * are deleted in reverse order by the destructor. The online services share one session.
 */
#include "stage/client_root.h"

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
#include "hub/app_update.h"
#include "hub/main_hub.h"
#include "marcha/marcha_access.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_state.h"
#include "online/callback_channel.h"
#include "online/endpoint.h"
#include "online/session.h"
#include "party/party_online_ui.h"
#include "party/party_screen.h"
#include "platform/canvas_layer.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "platform/layer_depths.h"
#include "player/creator_link.h"
#include "player/look.h"
#include "player/look_sync.h"
#include "player/season_pass.h"
#include "player/standing.h"
#include "player/tournaments.h"
#include "player/wallet.h"
#include "premium_link/payment_link.h"
#include "profile/player_portrait.h"
#include "protocol/chat.h"
#include "protocol/marcha_access.h"
#include "protocol/party.h"
#include "protocol/party_chat.h"
#include "protocol/quotas.h"
#include "protocol/referral.h"
#include "protocol/voice.h"
#include "ranked/board_skin.h"
#include "ranked/match_channel.h"
#include "ranked/match_strips.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "rooms/room_address.h"
#include "rooms/room_screens.h"
#include "rooms/room_session.h"
#include "social/direct_chat_ui.h"
#include "social/invite_link.h"
#include "social/invite_ui.h"
#include "social/match_chat.h"
#include "social/party_chat.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
#include "stage/analysis_entry.h"
#include "stage/desk_panel.h"
#include "stage/esc_guard.h"
#include "stage/home_fx.h"
#include "stage/home_fx_regions.h"
#include "stage/match_end.h"
#include "stage/online_match_flow.h"
#include "stage/online_screen_hooks.h"
#include "stage/party_router.h"
#include "stage/phone_bar.h"
#include "stage/table_services.h"
#include "stage/water_spirit.h"
#include "telemetry/app_track.h"
#include "telemetry/screen_tracker.h"
#include "telemetry/update_watch.h"
#include "telemetry/web_track.h"
#include "ui_kit/back_pulse.h"
#include "ui_kit/fonts_msdf.h"
#include "ui_kit/keyboard_lift.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/tooltip_host.h"
#include "voice/mock_voice_provider.h"
#include "voice/veldor_voice.h"
#include "voice/voice_control.h"
#include "web_content/conteudo_extra.h"
#include "world/world.h"

namespace stage {

namespace {

// The usage tracker's hooks for the account service and its screen.
account::AccountService::Tracker web_tracker()
{
    account::AccountService::Tracker t;
    // The lookup happens on each call, so a visit id that changes or arrives after the tracker was
    // built is still the one reported.
    t.visit_id = [] { return telemetry::WebTrack::ids().value(QStringLiteral("sid")).toString(); };
    t.login = [](const QString& method, const QString& result, const QString& code) {
        telemetry::WebTrack::login(method, result, code);
    };
    t.pixel = [](const QString& name) { telemetry::WebTrack::pixel(name, {}, true); };
    return t;
}

}  // namespace

// Members are initialised in the order the class declares them, so _own_device has to be declared
// before _stage: it reads options.audio_device, and the Stage initialiser then moves options away.
// The silent device is made only when the caller gave no device.
ClientRoot::ClientRoot(StageOptions options, QWidget* parent)
    : _buses(std::make_unique<audio::AudioBuses>()),
      _page_music(std::make_unique<audio::UnavailablePageMusicPlayer>()),
      _own_device(options.audio_device ? nullptr : std::make_unique<audio::NullAudioDevice>()),
      _stage(new Stage(std::move(options), parent))
{
    // The player's services come before the home that shows them.
    _create_player_services();
    // Through create, the pieces the stage makes for itself join the same deletion list as the
    // services made here. The callbacks capture this, so the stage must not call them once the
    // root is gone; the destructor deletes the stage for that reason too.
    Stage::Setup setup;
    setup.services = this;
    setup.buses = _buses.get();
    setup.create = [this](QObject* piece) { _create(piece); };
    setup.say_offline = [this] { return _say_offline(); };
    _stage->setup(std::move(setup));
}

ClientRoot::~ClientRoot()
{
    // The stage may already have been deleted by its parent widget, so it is tested before it is
    // touched. Stopping the clock comes first, as a tick during the deletions below would reach
    // services that are half gone.
    if (_stage) {
        _stage->clock.stop();
        // The guard was not registered through _create, only its name was noted, so the loop below
        // would miss it.
        delete _stage->_esc_guard;
        _stage->_esc_guard = nullptr;
    }
    // Services go in the reverse order of their creation, before the scene they were given.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) delete it->data();
    _created.clear();
    // The stage goes after the registered services because they were given its clock, its game and
    // its hub. Children made without _create, such as the support desk and the ranking boards, go
    // with it. The audio buses, the page music and the silent device are members and are destroyed
    // after this body, so they outlast the game audio that was handed references to them.
    delete _stage.data();
}

bool ClientRoot::started() const
{
    // Also false when the stage has been deleted, not just before start.
    return _stage && _stage->started();
}

// The player's services: the membership, the ladder wins, the standing and the wallet the
// look's rules read, then the look. Each follows the account once it exists.
void ClientRoot::_create_player_services()
{
    entitlements = _create(new monetization::Entitlements(_stage));
    entitlements->setObjectName(QStringLiteral("Entitlements"));
    monetization_state = _create(new monetization::MonetizationState({}, _stage));
    entitlements->set_test_state(monetization_state);
    payment_link = _create(new premium_link::PaymentLink(_stage));
    bot_progress = _create(new bot::BotProgress(_stage));
    bot_progress->setObjectName(bot::BotProgress::NODE_NAME.toString());
    // There is no account yet, so the progress begins without one. _setup_account calls setup a
    // second time with the real account.
    bot_progress->setup(nullptr);
    standing = _create(new player::Standing(_stage));
    wallet = _create(new player::Wallet(_stage));
    season_pass = _create(new player::SeasonPass(_stage));
    creator_link = _create(new player::CreatorLink(_stage));
    tournaments = _create(new player::Tournaments(_stage));
    look = _create(new player::Look(_stage));
    // The look takes plain pointers to its sources, which is why it is made last here: each source
    // has to exist by now. The account is the one thing still lacking, and _setup_account supplies
    // it through bind_account.
    player::Look::Sources sources;
    sources.entitlements = entitlements;
    sources.wallet = wallet;
    sources.standing = standing;
    sources.bot_progress = bot_progress;
    sources.clock = &_stage->clock;
    sources.sync_file = platform::DataDir::file(QString::fromLatin1(player::LookSync::FILE_NAME));
    look->setup(sources);
}

void ClientRoot::start()
{
    // A second call does nothing. The flag is raised before the work rather than after it, so the
    // scene theme's callback in step 16, which tests _started, may already act while start is
    // still running.
    if (_stage->_started) return;
    _stage->_started = true;
    // The app tracker of native builds, handed to the tracking facade before anything reports.
    if (!telemetry::AppTrack::platform().isEmpty()) {
        _app_track = std::make_unique<telemetry::AppTrack>();
        _app_track->setup(telemetry::AppTrack::Options::current());
        // The facade is given a plain pointer; ownership stays with the root in _app_track.
        telemetry::WebTrack::set_app_track(_app_track.get());
    }
    platform::CanvasLayer::restack(_stage);

    // Before anything else: the window for the layout in use.
    _stage->mobile_layout.configure_window(_stage->window(), _stage->clock);

    ui_kit::FontsMsdf::apply();                                            // 1
    // A zero timer fires only when control is back in the event loop, so the load is reported
    // after the work of start and not in the middle of it. With _stage as its context the call is
    // dropped if the stage is deleted first.
    QTimer::singleShot(0, _stage, [] { telemetry::WebTrack::loaded(); });  // 2
    ui_kit::BackPulse::watch(_stage, &_stage->clock);                      // 3
    _create(new ui_kit::TooltipHost(_stage, &_stage->clock));              // 4
    // Qt leaves widgets without this attribute out of its quit-on-last-window-closed rule, so
    // closing the stage's window does not by itself end the application.
    _stage->setAttribute(Qt::WA_QuitOnClose, false);                       // 5

    // 6: the bot controller, guarded by the fair-play rule of the role "bot".
    const analysis::FairPlay::StageSource view =
        [this]() -> std::optional<analysis::FairPlay::StageView> {
        // The view is built anew at each question of the guard, so it reflects the mode and the
        // board of that moment. Nothing here may be cached, or a bot allowed in one mode would
        // stay allowed in the next.
        analysis::FairPlay::StageView v;
        v.mode = _stage->modes().mode();
        // ranked and casual are made later, in _setup_account. Until then the null tests make both
        // flags false, so the guard can be asked at any time after this step.
        v.ranked_in_match = ranked && ranked->in_match();
        v.casual_in_match = casual && casual->in_match();
        v.has_board = _stage->game != nullptr;
        // Without a game has_board and game_over are both false, which keeps "no board" distinct
        // from "a finished board".
        v.game_over = _stage->game && _stage->game->model().game_over;
        return v;
    };
    bot_controller = new bot::Controller(_stage);
    bot_controller->setObjectName(bot::Controller::NODE_NAME.toString());
    _create(bot_controller);
    bot_controller->set_threads_available(_stage->_options.threads);
    // Ladder victories are reported by the stage (checkmate from the standard start only).
    bot_controller->setup(_stage->clock, analysis::FairPlay::guard(view, QStringLiteral("bot")),
                          nullptr);

    voice = _create(new voice::VeldorVoice(_stage));  // 7
    // The scripted back end, for trying the voice row against the stand-in on this build.
    if (_stage->_options.user_args.contains(QLatin1String(voice::MockVoiceProvider::SWITCH)))
        voice->use_provider(new voice::MockVoiceProvider);
    // 8: the app update check of app builds; a stage with a handed-in account (tests) asks no
    // server.
    if (!telemetry::AppTrack::platform().isEmpty()) {
        auto* app_update = _create(new ::hub::AppUpdate(_stage));
        ::hub::AppUpdate::Options check = ::hub::AppUpdate::Options::current();
        check.platform = telemetry::AppTrack::platform();
        check.server_url =
            _stage->_options.make_account ? QString() : online::Endpoint::server_url();
        check.stage = _stage;
        check.dialog_style = _stage->_medieval_dialog_theme();
        app_update->setup(std::move(check));
    }
    _stage->_build_backdrop_and_navigation();                             // 9
    // Deferred to the event loop, so the scenery is looked at after the layout and open_home at
    // the end of start, not in its unfinished state here.
    QTimer::singleShot(0, _stage, [this] { _stage->_sleep_scenery(); });  // 10
    // 11: the viewport's size changes reach _layout through resizeEvent.
    _stage->_connect_hub();  // 12

    // 13: the screen mode and the Escape guard.
    screen_mode = new ui_kit::FullscreenControl(_stage);
    screen_mode->setObjectName(QString::fromLatin1(ui_kit::FullscreenControl::NODE_NAME));
    _create(screen_mode);
    _stage->window_fullscreen_state.set_window(_stage->window());
    screen_mode->setup(_stage->_options.tags, nullptr, _stage);
    QObject::connect(&_stage->clock, &platform::FrameClock::ticked, screen_mode,
                     &ui_kit::FullscreenControl::tick);
    _stage->hub->attach_screen_mode(screen_mode, _stage->_options.site_domain);
    // Made without _create: the stage holds the pointer, and the destructor of the root deletes it
    // ahead of the services. Only its name goes into the list of created names.
    _stage->_esc_guard = new EscGuard(_stage);
    _created_names.append(_stage->_esc_guard->objectName());

    // 14: premoves follow the hub's preference.
    _stage->game->model().set_premove_enabled(_stage->hub->premove_enabled);
    // The line above sets the starting value and this connection follows later changes; both are
    // needed, since the signal tells only of a change.
    QObject::connect(_stage->hub, &::hub::MainHub::premove_changed, _stage, [this](bool on) {
        _stage->game->model().set_premove_enabled(on);
        // Switching the preference off also drops a premove that is already waiting, so none
        // entered under the old setting outlives it.
        if (!on) _stage->game->model().clear_premove();
    });
    // The lab coordinates on the board follow the hub's switch and membership.
    _stage->game->model().show_coordinates = _stage->hub->lab_coordinates_on();
    QObject::connect(_stage->hub, &::hub::MainHub::lab_coordinates_changed, _stage,
                     [this](bool shown) {
                         // An unchanged value returns early and saves a repaint. show_coordinates
                         // is a plain field of the model, so setting it redraws nothing, and the
                         // board widget is asked to update by hand.
                         if (_stage->game->model().show_coordinates == shown) return;
                         _stage->game->model().show_coordinates = shown;
                         _stage->game->update();
                     });
    _stage->_connect_room_client();  // 15

    // 16: the theme manager.
    theme_manager = _create(new cosmetics::ThemeManager(_stage));
    // The scene theme must know its targets before theme_manager->setup receives it below. The two
    // callbacks are, in order, the full layout and the fitting of the scenery pictures.
    _stage->_scene_theme.setup({_stage, _stage->game, _stage->forest, _stage->home,
                                &_stage->mobile_layout, &_stage->_last_layout, theme_manager},
                               {[this] { _stage->_layout(); },
                                [this] {
                                    if (_stage->_started) _stage->_fit_scenery_pictures();
                                }});
    theme_manager->setup(&_stage->scene_theme());
    QObject::connect(theme_manager, &cosmetics::ThemeManager::theme_changed, _stage->hub,
                     &hub::MainHub::on_theme_changed);
    // The connection is made after theme_manager->setup, so a change signalled during that setup
    // does not reach the hub. This call gives it the theme and the piece set already in force.
    _stage->hub->on_theme_changed(theme_manager->active_theme, theme_manager->active_piece_set);

    // 17: the game audio.
    game_audio = new audio::GameAudio(_stage);
    game_audio->setObjectName(QStringLiteral("GameAudio"));
    _create(game_audio);
    // The audio asks for the scene when it needs it and is not told of each change. The snapshot
    // pairs the mode with the board at that moment, so both describe the same instant.
    game_audio->set_scene_source([this] {
        return audio::GameAudio::Scene{
            _stage->modes().mode(),
            audio::BoardFeed::snapshot(_stage->game->model(), _stage->game->visual_theme)};
    });
    // One of the two devices is always there: the constructor makes _own_device exactly when
    // options carried no audio_device. That is what makes both dereferences valid. Buses, device
    // and page music are passed by reference and must outlive the game audio.
    game_audio->setup(*_buses,
                      _stage->_options.audio_device ? *_stage->_options.audio_device : *_own_device,
                      _stage->_assets, *_page_music);
    QObject::connect(&_stage->clock, &platform::FrameClock::ticked, game_audio,
                     &audio::GameAudio::tick);
    QObject::connect(&_stage->game->model(), &world::BoardModel::music_toggle_requested, game_audio,
                     &audio::GameAudio::toggle_music);

    // 18: the extra content download.
    auto* extra = _create(new web_content::ConteudoExtra(_stage));
    web_content::ConteudoExtra::Options content;
    content.data_dir = platform::DataDir::path();
    content.overlay_parent = _stage->window();
    content.show_notice = [this](const QString& title, const QString& text) {
        _stage->hub->show_notice(title, text);
    };
    extra->setup(std::move(content));
    QObject::connect(extra, &web_content::ConteudoExtra::finished, _stage, [this](bool ok) {
        // A failed download leaves the themes and the music as they were.
        if (!ok) return;
        theme_manager->revalidate();
        // The remembered path is cleared before the refresh, so that the refresh does not start
        // from the choice made before the new files arrived.
        game_audio->clear_music_path();
        game_audio->refresh_music();
    });

    // 19: the league review switch.
    if (cosmetics::ThemeManager::review_requested(_stage->_options.user_args)) {
        // The theme manager and the hub each keep their own review flag, so both have to be set or
        // one of them would still treat the leagues as locked.
        theme_manager->review_all = true;
        _stage->hub->review_all = true;
        qInfo().noquote() << QStringLiteral(
            "CONFERÊNCIA VISUAL: todas as ligas abertas só para olhar (nada é salvo)");
    }
    // 20: an old classic piece setting.
    if (theme_manager->migrated_classic &&
        _stage->hub->piece_color_pref == QLatin1String("original")) {
        // Both conditions must hold: a player with a migrated setting whose colour preference is
        // anything other than "original" keeps that preference. The new value is saved at once, so
        // the next run no longer finds "original".
        _stage->hub->piece_color_pref = QStringLiteral("classicas");
        _stage->hub->_save_preferences();
    }
    QObject::connect(_stage->hub, &::hub::MainHub::board_colors_changed, _stage,
                     &Stage::_layout);  // 21
    QObject::connect(entitlements, &monetization::Entitlements::changed, theme_manager,
                     &cosmetics::ThemeManager::revalidate);
    // 22: the hub has no on_theme_changed yet.

    _setup_account();  // 23
    // Must follow _setup_account: the pointers are copied here, and engine, accesses, history,
    // recorder and both controllers are made there. The values are matched by position to the
    // Services struct. analysis_access and training_access have the same type, as have ranked and
    // casual, so swapping either pair would still compile and would charge the wrong quota or ask
    // the wrong match.
    _stage->analysis_entry().setup(
        {analysis_engine, analysis_access, training_access, analysis_history, recorder, account,
         _stage->home, look, ranked, casual, &_stage->game->model(), &_stage->clock, _stage,
         _stage->desk(), _stage->phone_bar()},
        {[this] { return _stage->modes().mode(); }});
    // Filled by position as well, with ranked and casual side by side in one type, then their two
    // screens likewise. The callbacks follow in a fixed order too, and several share one
    // signature: setting the selection, refreshing the input, laying out and hiding the hub all
    // take and return nothing.
    _stage->online_match().setup(
        {ranked, casual, ranked_ui, casual_ui, bot_controller, recorder, account, account_ui,
         social_ui, profile_popup, match_chat, voice, _stage->online, _stage->game, _stage},
        {[this] { return _stage->modes().mode(); },
         [this](const QString& m) { _stage->modes().set_mode(m); },
         [this](bool shown) { _stage->game->setVisible(shown); },
         [this] { _stage->_clear_selection(); }, [this] { _stage->_refresh_input(); },
         [this] { _stage->_layout(); }, [this] { _stage->sync_theme_unlocks(); },
         [this] { _stage->hub->hide_hub(); }, [this] { return _stage->hub->player_name; }});
    _watch_online();

    _stage->_create_ambient_life();                // 24
    bot_view = _create(new bot::BotView(_stage));  // 25
    bot_view->setup(
        *bot_controller, [this] { _stage->resign_bot(); }, account);
    board_skin = _create(new ranked::BoardSkin(_stage));  // 26
    board_skin->setup(_stage->_skin_host(), &_stage->clock);
    mobile_hud = _create(new ranked::MobileMatchHud(_stage));  // 27
    mobile_hud->setup(_stage->_skin_host(), &_stage->clock);

    // Qt calls slots in the order they were connected, so within one tick _frame runs after the
    // handlers of screen_mode and game_audio connected above. Moving this line up would change
    // that order.
    QObject::connect(&_stage->clock, &platform::FrameClock::ticked, _stage, &Stage::_frame);
    QObject::connect(&_stage->game->model(), &world::BoardModel::fullscreen_toggle_requested,
                     _stage, &Stage::toggle_fullscreen);
    _stage->_take_forest();
    _stage->_build_home_forest();
    // Done a second time because the call at the top of start ran before the screens and services
    // of the steps in between existed.
    platform::CanvasLayer::restack(_stage);
    _stage->_layout();  // 28
    _stage->open_home();
    // The clock starts last, when the handlers of ticked have the pieces they use; an earlier tick
    // could meet members that are still null. With run_clock off, start leaves the clock alone.
    if (_stage->_options.run_clock) _stage->clock.start();
}

void ClientRoot::_setup_account()
{
    // 1-2: the account service and its screen.
    // A service handed in by the caller (a test's fake) stays as given; the stage's own one
    // goes live with this program's configuration.
    // The game session comes first: every service of the wire registers its family on it.
    session = _create(new online::Session(_stage));
    // A handed-in make_account decides several things at once: who builds the account, whether it
    // is set up here, and which text _say_offline shows. The factory receives the session, so the
    // session must be made first.
    const bool own_account = !_stage->_options.make_account;
    account = own_account ? new account::AccountService : _stage->_options.make_account(session);
    account->setObjectName(account::AccountService::NODE_NAME.toString());
    _create(account);
    // Only the stage's own account gets the live options, the tracker and the invitation hooks. A
    // handed-in one must come out of its factory ready for use, because the services below are
    // bound to it straight away.
    if (own_account) {
        account::AccountService::Options live = account::AccountService::Options::current();
        live.tracker = web_tracker();
        live.invites = social::InviteLink().hooks();
        account->setup(std::move(live), &_stage->clock, session);
    }
    account_ui = new account::AccountUi(_stage);
    _create(account_ui);
    account_ui->open_legal = [this](const QString& tab) { _stage->hub->open_legal(tab); };
    account_ui->tracker = web_tracker();
    account_ui->setup(account, {&_stage->mobile_layout, &_stage->clock, nullptr});
    // 3: the voice.
    voice->setup(account);
    voice->attach_clock(&_stage->clock);
    // The channel puts the voice's family of messages on the shared session; the prefix is what
    // leads a message to this service. _add_channel needs the session made at the top of this
    // method.
    _add_channel(QString(protocol::voice::PREFIX), voice);
    _stage->desk()->setup(voice, _stage->home, &_stage->clock);
    _stage->phone_bar()->setup(voice, _stage->home);
    QObject::connect(voice, &voice::VeldorVoice::changed, &_stage->party_router(),
                     &PartyRouter::on_voice_changed);
    // 4: the player's services follow the account, then the home.
    bot_progress->setup(account);
    // These services were made in the constructor, before there was an account. They are bound
    // ahead of the hub, so the hub finds them following the account when it is bound itself.
    standing->setup(account);
    const auto links = social::InviteLink().hooks();
    wallet->setup(*session, account, {links.stored_creator, links.clear_creator});
    season_pass->setup(*session, account);
    creator_link->setup(*session, account);
    tournaments->setup(*session, account);
    look->bind_account(account);
    _stage->hub->bind_account(account);
    QObject::connect(account, &account::AccountService::profile_created, _stage->match_end(),
                     &MatchEnd::offer_first_rival);                  // 5
    screen_tracker = _create(new telemetry::ScreenTracker(_stage));  // 6
    telemetry::ScreenTracker::StageView view;
    view.mode = [this] { return _stage->modes().mode(); };
    view.hub_page = [this]() -> std::optional<QString> {
        // No hub gives an empty optional, which the tracker can tell apart from a hub whose page
        // name is an empty string.
        if (!_stage->hub) return std::nullopt;
        return _stage->hub->page;
    };
    view.app_version = [] { return QCoreApplication::applicationVersion(); };
    view.mobile_hud_on = [this] { return _stage->mobile_hud_on(); };
    view.window_size = [this] { return _stage->window()->size(); };
    view.clock = &_stage->clock;
    screen_tracker->setup(std::move(view), account);
    update_watch = _create(new telemetry::UpdateWatch(_stage));  // 7
    update_watch->setup(_stage, screen_tracker);
    update_watch->set_clock(&_stage->clock);
    admin_chat = _create(new friends::AdminChatService(_stage));  // 8
    admin_chat->setup(*session, account);
    // The support tickets and the standings boards, below the modals the hub makes on first
    // use (it finds them by their names).
    (new friends::SupportDesk(_stage))->setup(*session, account);
    payment_link->setup(*session, account, &_stage->clock);
    (new friends::RankingBoards(_stage))->setup(*session, account);
    (new friends::GlobalChatLine(_stage))->setup(*session, account);
    direct_chat = _create(new social::DirectChatUi(_stage));
    direct_chat->setup(_stage, account, admin_chat,
                       {_stage->hub, wallet, &_stage->clock, [this] { _stage->hub->open_news(); }});
    profile_popup = _create(new social::ProfilePopup(_stage));  // 9
    profile_popup->bind(account);
    profile_popup->set_clock(&_stage->clock);
    if (ui_kit::KeyboardLift::wanted(_stage->_options.tags))
        _create(new ui_kit::KeyboardLift(_stage));        // 10
    party_chat = _create(new social::PartyChat(_stage));  // 11
    party_chat->phone = [this] { return _stage->mobile_layout.active(); };
    party_chat->clock = &_stage->clock;
    party_chat->setup(account, wallet);
    _add_channel(QString(protocol::party_chat::PREFIX), party_chat);

    // Has to stand here: it needs the session and the account, and it makes analysis_access, which
    // the screen hooks below copy, and the recorder, which is connected to both controllers
    // further down.
    _setup_analysis();  // 12

    QObject::connect(account_ui, &account::AccountUi::ready_for_ranked, _stage,
                     &Stage::_open_ranked);  // 13
    // One set of hooks serves both match screens: it is wired into ranked_ui and later into
    // casual_ui. The lambdas read the stage when called, whereas the plain pointers are taken as
    // they stand here.
    OnlineScreenHooks screen_hooks;
    screen_hooks.mode = [this] { return _stage->modes().mode(); };
    screen_hooks.phone = [this] { return _stage->mobile_layout.active(); };
    screen_hooks.mobile_hud_on = [this] { return _stage->mobile_hud_on(); };
    screen_hooks.analysis_available = [this] {
        return _stage->analysis_entry().analysis_available();
    };
    screen_hooks.open_analysis = [this] { _stage->analysis_entry().open_analysis(); };
    screen_hooks.analysis_access = analysis_access;
    screen_hooks.bot_view = bot_view;
    screen_hooks.player_card = profile_popup;
    screen_hooks.voice = voice;
    screen_hooks.safe_rect = [this] {
        return _stage->mobile_layout.safe_rect(QRectF(_stage->rect()), _stage->window());
    };
    // 14-16: ranked.
    ranked = new ranked::RankedController(_stage);
    ranked->setObjectName(QStringLiteral("RankedController"));
    _create(ranked);
    // Ranked and casual are both given the stage's single board model, the same one the recorder
    // and the audio read. So the two must not play at the same time.
    ranked->setup(*session, account, &_stage->game->model());
    ranked_ui = new ranked::RankedUi(_stage);
    ranked_ui->setObjectName(QStringLiteral("RankedUI"));
    _create(ranked_ui);
    ranked_ui->hub = _stage->hub;
    screen_hooks.wire(ranked_ui);
    ranked_ui->setup(account, ranked);
    ranked_ui->set_clock(&_stage->clock);
    QObject::connect(ranked_ui, &ranked::RankedUi::back_requested, _stage, &Stage::open_home);
    QObject::connect(ranked_ui, &ranked::RankedUi::play_requested, _stage,
                     [this] { _stage->online_match().back_to_lobby(ranked); });
    QObject::connect(
        ranked, &ranked::RankedController::found, _stage,
        [this](const QJsonObject& msg) { _stage->online_match().on_online_found(ranked, msg); });
    QObject::connect(ranked, &ranked::RankedController::finished, &_stage->online_match(),
                     &OnlineMatchFlow::on_online_finished);
    // 17-19: casual.
    casual = new ranked::RankedController;
    // The casual side uses the same two classes as the ranked side, told apart by kind. It is set
    // before setup on the controller and on the screen, so neither is set up as a ranked one.
    casual->kind = QStringLiteral("casual");
    casual->setParent(_stage);
    casual->setObjectName(QStringLiteral("CasualController"));
    _create(casual);
    casual->setup(*session, account, &_stage->game->model());
    casual_ui = new ranked::RankedUi(_stage);
    casual_ui->kind = QStringLiteral("casual");
    casual_ui->setObjectName(QStringLiteral("CasualUI"));
    _create(casual_ui);
    casual_ui->hub = _stage->hub;
    screen_hooks.wire(casual_ui);
    casual_ui->setup(account, casual);
    casual_ui->set_clock(&_stage->clock);
    QObject::connect(casual_ui, &ranked::RankedUi::back_requested, _stage, &Stage::open_home);
    QObject::connect(casual_ui, &ranked::RankedUi::switch_requested, _stage,
                     [this](const QString& kind) {
                         if (kind != QLatin1String("ranked")) return;
                         _stage->_open_ranked();
                         // The casual panel closes only if the ranked one really opened. If
                         // _open_ranked shows something else or refuses, the player still has the
                         // casual lobby and is not left without a screen.
                         if (ranked_ui->panel_open()) casual_ui->close_panel();
                     });
    QObject::connect(ranked_ui, &ranked::RankedUi::switch_requested, _stage,
                     [this](const QString& kind) {
                         if (kind != QLatin1String("casual")) return;
                         // The other direction closes first and opens afterwards, without a test
                         // in between.
                         ranked_ui->close_panel();
                         _stage->_open_casual();
                     });
    QObject::connect(casual_ui, &ranked::RankedUi::play_requested, _stage,
                     [this] { _stage->online_match().back_to_lobby(casual); });
    QObject::connect(
        casual, &ranked::RankedController::found, _stage,
        [this](const QJsonObject& msg) { _stage->online_match().on_online_found(casual, msg); });
    QObject::connect(casual, &ranked::RankedController::finished, &_stage->online_match(),
                     &OnlineMatchFlow::on_online_finished);
    // Every state the server sends reaches the record, also two within one frame.
    for (ranked::RankedController* c : {ranked, casual})
        QObject::connect(c, &ranked::RankedController::state_changed, recorder,
                         &analysis::MatchRecorder::watch);
    match_channel = _create(new ranked::MatchChannel(_stage));
    // One channel serves both controllers, so the list must hold each controller that is to hear
    // of its matches.
    match_channel->setup(*session, {ranked, casual});
    // The lobby's and search screen's painted art hides the backdrop under its opaque middle.
    _stage->forest->covered = [this] {
        QRegion region;
        for (ranked::RankedUi* screen : {ranked_ui, casual_ui}) {
            // covered_rect is in the screen's own coordinates, while the forest needs its own.
            // With the screen at (0, 40), the forest at (0, 0) and a covered rectangle at (10,
            // 10), the result lies at (10, 50) with its size unchanged. A null screen or an empty
            // rectangle adds nothing, and two covered screens are united.
            const QRect covered = screen ? screen->covered_rect() : QRect();
            if (!covered.isEmpty())
                region += covered.translated(screen->pos() - _stage->forest->pos());
        }
        return region;
    };

    // 20: the match chat, its toggle in the phone action bar.
    match_chat = _create(new social::MatchChat(_stage));
    match_chat->clock = &_stage->clock;
    match_chat->setup(account, wallet);
    _add_channel(QString(protocol::chat::PREFIX), match_chat);
    // One pass after the current step: the chat asks while the stage is still switching modes.
    QObject::connect(match_chat, &social::MatchChat::layout_needed, _stage, [this] { _stage->schedule_layout(); });
    // The portraits and name strips of the match screen in use (the casual one in casual games).
    const auto strips = [this]() -> ranked::MatchStrips* {
        const bool playing = _stage->modes().mode() == QLatin1String("ranked") ||
                             _stage->modes().mode() == QLatin1String("casual") ||
                             _stage->modes().mode() == QLatin1String("bot");
        // Outside the three modes, or with the board hidden, there are no strips, and both
        // callbacks below must cope with the null.
        if (!playing || !_stage->game || !_stage->game->isVisible()) return nullptr;
        // Only casual games use the casual screen. A bot game takes the strips of ranked_ui, just
        // as a ranked game does.
        ranked::RankedUi* ui =
            _stage->modes().mode() == QLatin1String("casual") ? casual_ui : ranked_ui;
        return ui ? ui->match_strips() : nullptr;
    };
    // In a bot game on the wood table the table's own cards stand for the strips.
    const auto bot_card = [this]() -> bool {
        // board_skin is made after this method has returned, hence the null test. The count is
        // checked before the first portrait is read, as the order of the conditions guards the
        // index.
        return _stage->modes().mode() == QLatin1String("bot") && board_skin && board_skin->on &&
               board_skin->bot_portraits().size() == 2 &&
               board_skin->bot_portraits()[0]->isVisible();
    };
    match_chat->avatar_rect = [this, strips, bot_card](bool mine) -> QRectF {
        ranked::MatchStrips* s = strips();
        QWidget* p =
            s ? static_cast<QWidget*>(mine ? s->bottom.portrait : s->top.portrait) : nullptr;
        // The strip's portrait has priority and the table's card steps in only when that one is
        // lacking or hidden. In the table's list 0 is the opponent and 1 the player.
        if ((!p || !p->isVisible()) && bot_card()) p = board_skin->bot_portraits()[mine ? 1 : 0];
        if (!p || !p->isVisible()) return {};
        // mapTo turns the portrait's corner into stage coordinates, whatever widgets lie between.
        // An empty rectangle, returned just above, means that no portrait is showing.
        return {QPointF(p->mapTo(_stage, QPoint(0, 0))), QSizeF(p->size())};
    };
    match_chat->card_texts = [this, strips, bot_card](bool mine) {
        QList<QWidget*> out;
        // Here the table's cards come first, before the strips. Each side owns two neighbouring
        // labels: with mine true the list gets labels 2 and 3, otherwise 0 and 1. The count of 4
        // is checked first so that index 3 exists.
        if (bot_card() && board_skin->bot_labels().size() == 4) {
            for (int i : {mine ? 2 : 0, mine ? 3 : 1}) out.append(board_skin->bot_labels()[i]);
            return out;
        }
        ranked::MatchStrips* s = strips();
        if (!s) return out;
        const ranked::MatchStrips::Strip& strip = mine ? s->bottom : s->top;
        // Strip parts that are null are left out, so the list may be shorter than four and a
        // caller must not count on positions in it.
        for (QWidget* w : {static_cast<QWidget*>(strip.name), static_cast<QWidget*>(strip.sub),
                           static_cast<QWidget*>(strip.seal), static_cast<QWidget*>(strip.emblem)})
            if (w) out.append(w);
        return out;
    };
    if (_stage->phone_bar()) _stage->phone_bar()->dock(match_chat->toggle_button);
    // 21-22.
    QObject::connect(account_ui, &account::AccountUi::closed, _stage,
                     &Stage::refresh_account_caption);
    QObject::connect(account, &account::AccountService::changed, _stage,
                     &Stage::refresh_account_caption);
    QObject::connect(_stage->hub, &::hub::MainHub::ranked_requested, _stage, &Stage::_open_ranked);
    QObject::connect(_stage->hub, &::hub::MainHub::account_requested, _stage,
                     [this] { account_ui->open(); });
    QObject::connect(_stage->hub, &::hub::MainHub::friends_requested, _stage,
                     &Stage::_open_friends);
    // 23-25: friends, the service below its screens; the unread total feeds the mail buttons.
    // MARCHA REAL's daily access, below the screen the hub makes (it finds it by its name).
    auto* marcha_access = _create(new marcha::MarchaAccess(_stage));
    // Sending is tied to two conditions, a profile and a ready server. All are passed as
    // callbacks, so a sign-in or a lost link after this point is seen without setting the service
    // up again.
    marcha_access->setup(
        {[this] { return account->has_profile() && account->server_ready(); },
         [this](const QJsonObject& msg) { return account->send_server(msg); }},
        [this] { return _stage->hub->club_active(); }, &_stage->clock);
    _add_channel(QString(protocol::marcha_access::PREFIX), marcha_access);
    friends_service = _create(new friends::FriendsService(_stage));
    friends_service->setup(*session, account);
    // The popup was made earlier, since the screen hooks copy its pointer, so the friends service
    // reaches it through this separate call.
    profile_popup->bind_friends(friends_service);
    QObject::connect(friends_service, &friends::FriendsService::unread_changed, _stage->hub,
                     &::hub::MainHub::set_unread);
    social_ui = _create(new social::SocialUi(_stage));
    social_ui->setup(friends_service, account,
                     [this](const QString& id) { return _stage->hub->avatar_texture(id); },
                     {_stage->hub, &_stage->clock, &_stage->mobile_layout});
    dm_service = _create(new friends::DmService(_stage));
    dm_service->setup(*session, account, friends_service);
    social_ui->set_dms(dm_service);
    invite_service = _create(new friends::InviteService(_stage));
    invite_service->setup(*session, account);
    social_ui->set_invites(invite_service);
    referral_service = _create(new friends::ReferralService(_stage));
    referral_service->setup(*session, account);
    social_ui->set_referral(referral_service);
    QObject::connect(casual_ui, &ranked::RankedUi::invite_requested, _stage,
                     [this] { social_ui->open_invite_picker(QStringLiteral("chess")); });
    // Closed when the player signs out; a lost link (no profile until the server's next state)
    // leaves it open, reconnecting.
    QObject::connect(account, &account::AccountService::changed, _stage, [this] {
        // Any one of the three keeps the screen open: a profile, a sign-in still valid, or an
        // account still pending. For example, no profile but signed in is a link being restored,
        // and the screen stays.
        if (social_ui->is_open() && !account->has_profile() && !account->signed_in() &&
            !account->account_pending()) {
            social_ui->hide_ui();
        }
    });
    // 26: the invitation card, hidden during any human match.
    invite_ui = _create(new social::InviteUI(_stage));
    invite_ui->setup(
        invite_service, account,
        [this](const QString& id) { return _stage->hub->avatar_texture(id); },
        [this] {
            // True hides the card. A four-seat match and the "online" mode count as busy
            // throughout, but "ranked" and "casual" only while their controller is in a match, so
            // an invitation can still show in their lobbies. Bot games fall through to false.
            if (_stage->party_router().party_in_match() ||
                _stage->modes().mode() == QLatin1String("online"))
                return true;
            if (_stage->modes().mode() == QLatin1String("ranked")) return ranked->in_match();
            if (_stage->modes().mode() == QLatin1String("casual")) return casual->in_match();
            return false;
        },
        {_stage->hub, &_stage->clock, &_stage->mobile_layout});
    // 27: the four-seat tables and the notices of the server.
    _add_channel(
        QString(protocol::party::PREFIX),
        _create(new online::CallbackChannel(
            [this](const QJsonObject& msg) { _stage->party_router().route_party_message(msg); },
            [this] { _stage->party_router().link_lost(); }, _stage)));
    QObject::connect(account, &account::AccountService::changed, &_stage->party_router(),
                     &PartyRouter::ask_party_seat_after_reconnect);
    // Registered under the name of this one message, with an empty second callback, as nothing is
    // done here when the link is lost.
    _add_channel(QString(protocol::referral::REWARD),
                 _create(new online::CallbackChannel(
                     [this](const QJsonObject& msg) { _on_referral_reward(msg); }, {}, _stage)));
    QObject::connect(account, &account::AccountService::account_suspended, _stage,
                     [this](const QString& text) { _on_account_suspended(text); });
    party_online = _create(new party::PartyOnlineUi(_stage));  // 28
    party_online->setup(account, &_stage->clock);
    // match_history comes from _setup_analysis, and the result overlay was created there too, so
    // this must stay after that call.
    _stage->table_services().setup(TableServices::Services{
        account, session, game_audio, match_history, party_online, social_ui, voice,
        _stage->match_end()->result_overlay(), profile_popup, party_chat});
    _stage->party_router().setup(
        {account, account_ui, social_ui, party_online, voice, ranked, casual},
        {[this] { return _stage->modes().mode(); },
         [this] {
             // A match counts as running only when four things agree: a match mode, a visible
             // board, a game that has started and one that is not over. A finished game still on
             // the screen therefore does not count.
             const world::BoardModel& b = _stage->game->model();
             return _stage->modes().in_match_mode() && _stage->game->isVisible() &&
                    b.game_started && !b.game_over;
         },
         [this](const QString& game) -> QObject* {
             // The finder gives null for a name it does not know, or when the hub has not made
             // that screen yet.
             if (game == QLatin1String("marcha")) return _stage->hub->marcha.data();
             if (game == QLatin1String("xeque")) return _stage->hub->xeque.data();
             return nullptr;
         },
         [this](const QString& game) {
             // Unlike the finder, the opener treats each name other than "marcha" as "xeque", so a
             // third game would need its own branch here.
             if (game == QLatin1String("marcha"))
                 _stage->hub->open_marcha();
             else
                 _stage->hub->open_xeque();
         }});
    QObject::connect(party_online, &party::PartyOnlineUi::bots_chosen, &_stage->party_router(),
                     &PartyRouter::party_bots);
    // After the mode's own press is done with: the mode screen closes for the overlay.
    QObject::connect(party_online, &party::PartyOnlineUi::sign_in_wanted, &_stage->party_router(),
                     &PartyRouter::party_sign_in, Qt::QueuedConnection);
    _show_invite_welcome();             // 30
    _stage->refresh_account_caption();  // 31
    // The login opens by itself only for someone with no way back in: a stored refresh token may
    // still restore the session, and a pending redirect is a sign-in under way. Opening over
    // either would ask for a login that is about to complete.
    if (account->configured() && !account->signed_in() && account->refresh_token().isEmpty() &&
        !account->redirect_pending()) {
        account_ui->open(QStringLiteral("login"));  // 32
    }
}

void ClientRoot::_setup_analysis()
{
    recorder = _create(new analysis::MatchRecorder(_stage));  // 1
    // The recorder reads the stage's board model, whatever the mode, and its finished signal
    // starts the end of the match in match_end.
    recorder->setup(_stage->game->model(), &_stage->clock);
    QObject::connect(recorder, &analysis::MatchRecorder::finished, _stage->match_end(),
                     &MatchEnd::on_match_finished);
    // The overlay is made through _create by way of the callback, so it joins the services'
    // reverse deletion. It must exist before the table services ask for result_overlay.
    _stage->match_end()->create_result_overlay(  // 2
        {_stage, _stage->_assets, &_stage->clock, &_stage->mobile_layout, _stage->_options.tags.web,
         [this](QObject* node) { _create(node); }});
    // 3: the analysis engine, guarded by the fair-play rule of the role "analysis".
    analysis_engine = new analysis::Engine(analysis::Engine::ROLE_ANALYSIS.toString(), _stage);
    analysis_engine->setObjectName(QStringLiteral("AnalysisEngine"));
    _create(analysis_engine);
    analysis_engine->setup(analysis::FairPlay::guard(
        [this]() -> std::optional<analysis::FairPlay::StageView> {
            analysis::FairPlay::StageView v;
            v.mode = _stage->modes().mode();
            v.ranked_in_match = ranked && ranked->in_match();
            v.casual_in_match = casual && casual->in_match();
            // Fixed to true, and the next line reads the game without a test, because start has
            // already used _stage->game before it reaches this method. ranked and casual still
            // need their null tests, as they are made after it returns.
            v.has_board = true;
            v.game_over = _stage->game->model().game_over;
            return v;
        },
        QStringLiteral("analysis")));
    analysis_access =
        _create(new analysis::AnalysisAccess(QString(protocol::quotas::ANALYSIS), _stage));  // 4
    // Two objects of one class, each bound to its own quota: analyses and training are counted
    // apart, and using up one leaves the other untouched.
    analysis_access->setup(*session, account, entitlements);
    training_access =
        _create(new analysis::AnalysisAccess(QString(protocol::quotas::TRAIN), _stage));  // 5
    training_access->setup(*session, account, entitlements);
    analysis_history = _create(new analysis::AnalysisHistory(_stage));  // 6
    match_history = _create(new analysis::MatchHistory(_stage));
    // The hub gets its history through callbacks and so needs no knowledge of the analysis
    // classes. Those that go through analysis_entry may be stored before its setup, which start
    // does later, but must not be called before it.
    _stage->hub->history_links.entries = [this] {
        // Without a match history the hub gets an empty list and not an error.
        return match_history ? match_history->entries() : QJsonArray();
    };
    _stage->hub->history_links.summary_for = [this](const analysis::MatchRecord& rec) {
        return _stage->analysis_entry().analysis_entry_for(rec);
    };
    _stage->hub->history_links.has_report = [this](const QJsonObject& summary) {
        return analysis_history && analysis_history->has_report(summary);
    };
    _stage->hub->history_links.open_analysis = [this](const analysis::MatchRecord& rec) {
        return _stage->analysis_entry().open_analysis_for(rec);
    };
    _stage->hub->history_links.open_report = [this](const QJsonObject& summary) {
        return _stage->analysis_entry().open_history_report(summary);
    };
    _stage->hub->history_links.open_training = [this](const QJsonArray& moves) {
        return _stage->analysis_entry().open_training_moves(moves);
    };
    // 7: the reward modal; 8: the ladder's answers reach the end of the match.
    MatchEnd::Hooks end;
    end.mode = [this] { return _stage->modes().mode(); };
    end.bot_level_name = [this] { return _stage->bot_level_name; };
    end.last_bot_side = [this] { return _stage->last_bot_side; };
    end.start_bot_match = [this](const QString& bot, const QString& side) {
        _stage->start_bot_match(bot, side);
    };
    end.open_home = [this] { _stage->open_home(); };
    end.analysis_available = [this] { return _stage->analysis_entry().analysis_available(); };
    end.open_analysis = [this] { _stage->analysis_entry().open_analysis(); };
    // The hooks are moved, so end must not be used after this call. bot_controller and
    // bot_progress come from earlier steps; recorder and match_history were made above in this
    // method.
    _stage->match_end()->setup(
        {bot_controller, bot_progress, account, _stage->home, recorder, match_history},
        std::move(end));
}

void ClientRoot::_add_channel(const QString& prefix, online::Channel* channel)
{
    // A refused prefix is only logged and the start goes on. The service stays alive, but the
    // session will not pass it messages under that prefix, so the warning is the one sign of the
    // mistake.
    const auto added = session->add_channel(prefix, channel);
    if (!added) qWarning("[palco] %s", added.error().c_str());
}

void ClientRoot::_tell_reachable(bool reachable)
{
    _stage->hub->set_servers_reachable(reachable);
}

bool ClientRoot::_say_offline()
{
    // The result tells the caller whether the notice was shown: false means the servers are
    // reachable and the action may go ahead, true that the player has been told.
    if (_stage->hub->servers_reachable()) return false;
    // Only the stage's own account can count as having no server. A handed-in account with an
    // empty address gets the general offline text, and is still asked to go online below. With no
    // server set up there is nothing to reach, so that attempt is skipped.
    const bool no_server = !_stage->_options.make_account && account->server_url().isEmpty();
    _stage->hub->show_notice(QString::fromUtf8(::hub::MainHub::OFFLINE_TITLE),
                             no_server ? QStringLiteral("Servidor VELDOR não configurado.")
                                       : QString::fromUtf8(::hub::MainHub::OFFLINE_TEXT));
    // The next press finds out whether the server is back.
    if (!no_server) account->ensure_online(true);
    return true;
}

}  // namespace stage
