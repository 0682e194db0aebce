// The stage's modes, navigation with its leave question, Escape, fullscreen, the account
// caption, the server waking notice, and starting and resigning a bot match.
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "audio/game_audio.h"
#include "bot/controller.h"
#include "online/room_client.h"
#include "platform/canvas_layer.h"
#include "stage/desk_panel.h"
#include "stage/match_end.h"
#include "stage/medieval_modal.h"
#include "stage/stage.h"
#include "ranked/board_skin.h"
#include "ranked/mobile_match_hud.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "social/match_chat.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/hud_button.h"
#include "hub/main_hub.h"
#include "hub/mobile_home.h"
#include "player/standing.h"
#include "ui_kit/sleepy_sprite.h"
#include "world/forest_environment.h"
#include "world/world.h"

namespace stage {

namespace {

// The width left for one caption is half the row less its padding and border: a 480-wide dialog
// gives 448 / 2 - 36 = 188 pixels, a 328-wide one 112. It reads the dialog's current width, so the
// dialog must be resized first.
void fit_leave_captions(QDialog* dialog)
{
    // Each caption shrinks until it fits half the row: the title face is wider than a sans.
    const int room = (dialog->width() - 2 * 12 - 8) / 2 - 2 * 16 - 2 * 2;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        QFont f = b->font();
        int px = 21;
        // Sizes 21 down to 12 are measured; if none fits, the loop ends at 11, which is used
        // without a test.
        for (; px > 11; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).horizontalAdvance(b->text()) <= room) break;
        }
        // The dialog's sheet sets the size, so the fitted one goes in the button's own sheet.
        b->setStyleSheet(QStringLiteral("font-size: %1px;").arg(px));
    }
}

// Supplies the name for a difficulty that has no ladder name; anything but the three listed values
// gets the last one.
QString level_name_of(const QString& difficulty)
{
    if (difficulty == QLatin1String("medium")) return QStringLiteral("MÉDIO");
    if (difficulty == QLatin1String("hard")) return QStringLiteral("DIFÍCIL");
    if (difficulty == QLatin1String("expert")) return QStringLiteral("EXPERT");
    return QStringLiteral("FÁCIL");
}

}  // namespace

// Drops a half-made move without touching the position. The screen changes here call it, and so
// does the before_navigation hook, so no drag or marked squares stay behind a question or a new
// screen.
void Stage::_clear_selection()
{
    world::BoardModel& b = game->model();
    b.cancel_drag();
    b.selected = chess::EMPTY;
    b.legal_moves.clear();
    b.request_redraw();
}

void Stage::_stop_bot_and_chat()
{
    _s->bot_controller->stop();
    // Just a local chat is unbound here; open_home is the place that unbinds whichever chat is
    // there.
    if (_s->match_chat && _s->match_chat->local_mode) _s->match_chat->unbind();
}

// The one way back to the home from any mode, used by the leave hook and by room_left. It ends
// whatever was running, then clears the navigation and sets the mode before _refresh_input, which
// reads both: a navigation still pending there would keep the controllers paused and the home
// button disabled.
void Stage::open_home()
{
    _s->bot_controller->stop();  // 1
    // A game left mid-way ends its record, so a later game nobody began is never recorded into it.
    if (_s->recorder) _s->recorder->abort();
    for (auto [controller, screen] : {std::pair{_s->ranked, _s->ranked_ui}, std::pair{_s->casual, _s->casual_ui}}) {
        if (!controller) continue;
        // A search still under way is cancelled first, so the player does not stay in a queue
        // whose screen is being closed.
        if (controller->searching) controller->cancel_queue();  // 2 and 5
        controller->detach();
        screen->close_panel();
        screen->hud->hide();
    }
    if (_s->match_chat) _s->match_chat->unbind();                         // 3
    if (_s->profile_popup) _s->profile_popup->close();  // the plates it was about are gone
    if (_s->social_ui && _s->social_ui->is_open()) _s->social_ui->hide_ui();  // 4
    _modes.clear_navigation();                                    // 6
    _modes.hide_question();
    _modes.set_mode(QStringLiteral("home"));  // 7
    online->hide_menu_and_hud();
    world::BoardModel& b = game->model();  // 8
    b.game_started = false;
    b.settings_open = false;
    game->hide();
    _clear_selection();
    hub->open_home();  // 9
    // The home raises itself on its way back; every overlay keeps its own layer above it.
    platform::CanvasLayer::restack(this);
    _refresh_input();  // 10
    _sleep_scenery();
}

// A second request while one is pending is ignored, so a question is not asked twice. On the home
// itself this steps back inside the hub; elsewhere the mode machine takes the request, and the
// leave hook does the actual leaving.
void Stage::return_to_home()
{
    if (!_modes.pending_navigation().isEmpty()) return;
    if (_modes.mode() == QLatin1String("home")) {
        hub->back();
        return;
    }
    _modes.request_navigation(QStringLiteral("home"));
}

void Stage::request_quit()
{
    if (_modes.pending_navigation().isEmpty()) {
        _modes.request_navigation(QStringLiteral("quit"));
        return;
    }
    // This check has to come before the cancel below, or closing the window a second time during a
    // confirmed leave would call that leave off.
    if (_modes.navigation_confirmed()) return;  // a leave is under way
    // The window's close button always works: an open question to go home becomes the quit
    // question, and an open quit question is brought to the front again.
    if (_modes.pending_navigation() != QLatin1String("quit")) {
        _modes.cancel_navigation();
        _modes.request_navigation(QStringLiteral("quit"));
        return;
    }
    platform::CanvasLayer::restack(this);
    _modes.sync_question();
}

// Gives the mode machine its view of the stage: the hooks answer its questions about matches and
// the server, and carry out what it decides. The lambdas capture this stage, so the machine must
// not call them after the stage is gone.
void Stage::_setup_modes()
{
    ModeMachine::Hooks h;
    // Tells whether leaving would interrupt something. A bot match counts from its start until the
    // game is over, a local one only after the first move. The lobbies, the menu and "online" give
    // false; a room is reported by room_joined instead.
    h.match_running = [this](const QString& m) {
        const world::BoardModel& b = game->model();
        if (m == QLatin1String("bot")) return !b.game_over;
        if (m == QLatin1String("local")) return b.move_count > 0;
        if (m == QLatin1String("ranked")) return _s->ranked->in_match();
        if (m == QLatin1String("casual")) return _s->casual->in_match();
        return false;
    };
    h.room_joined = [this] { return online->joined(); };
    // True while an account or a wanted guest session still waits for the server. The guest half
    // applies only when nobody is signed in, so the two cases never overlap.
    h.server_trying = [this] {
        return (_s->account->signed_in() && !_s->account->server_ready()) ||
               (_s->account->guest_wanted() && !_s->account->guest_ready() && !_s->account->signed_in());
    };
    h.before_navigation = [this] { _clear_selection(); };
    h.navigation_changed = [this] { _refresh_input(); };
    // Needs three texts, in the order question, confirm, cancel. The steps depend on each other:
    // the size is set before the captions are fitted to it, and the dialog is centred from its
    // final size before it is shown.
    h.show_question = [this](const QStringList& texts) {
        navigation_dialog->findChild<QLabel*>(QStringLiteral("LeaveText"))->setText(texts.at(0));
        navigation_dialog->findChild<QPushButton*>(QStringLiteral("LeaveConfirm"))
            ->setText(texts.at(1));
        navigation_dialog->findChild<QPushButton*>(QStringLiteral("LeaveCancel"))
            ->setText(texts.at(2));
        // Centred, 480 x 160 (narrower and taller on phones).
        QSize size(480, 160);
        if (mobile_layout.active()) {
            const QRectF safe = mobile_layout.safe_rect(QRectF(rect()), window());
            // A 360-wide safe area gives 328 x 200, and from 512 up the width stays at 480. The
            // dialog's own minimum size can still enlarge it.
            size = QSize(int(qMin(480.0, safe.width() - 32.0)), 200);
        }
        // On phones the question is drawn inside the stage: a window of its own showed black
        // until its first paint reached the screen.
        if (mobile_layout.active() && navigation_dialog->isWindow() && modal_layer) {
            // Reparenting turns the window into a child widget, so isWindow() is false from then
            // on and this runs once. Qt hides a widget that changes parent; the show() further
            // down brings it back.
            navigation_dialog->setParent(modal_layer, Qt::Widget);
            navigation_dialog->setAttribute(Qt::WA_StyledBackground);
        }
        navigation_dialog->resize(size.expandedTo(navigation_dialog->minimumSize()));
        fit_leave_captions(navigation_dialog);
        // A window is moved in global coordinates and a child in those of its parent, so the
        // centre is taken from the matching space.
        const QPoint centre = navigation_dialog->isWindow()
                                  ? mapToGlobal(rect().center())
                                  : navigation_dialog->parentWidget()->rect().center();
        navigation_dialog->move(
            centre - QPoint(navigation_dialog->width() / 2, navigation_dialog->height() / 2));
        navigation_dialog->show();
        // The question lies above every screen; a screen that raised itself must not cover it.
        platform::CanvasLayer::restack(this);
        // The restack orders the layers; inside its own layer a child dialog still has to be
        // raised above its siblings.
        if (!navigation_dialog->isWindow()) navigation_dialog->raise();
        _modes.sync_question();
    };
    h.hide_question = [this] {
        if (navigation_dialog) navigation_dialog->hide();
    };
    h.question_visible = [this] { return navigation_dialog && navigation_dialog->isVisible(); };
    h.sync_question = [this] {
        if (medieval_modal && navigation_dialog) {
            // Kept above any screen that raised itself since the question opened.
            if (navigation_dialog->isVisible()) platform::CanvasLayer::restack(this);
            medieval_modal->sync(!mobile_layout.active(), QSizeF(size()));
        }
    };
    // Carries out a leave. A room is left through the server, so this returns at once and the
    // signals in _connect_room_client finish the job. In the other modes all is done here: stop,
    // resign, then quit or go home.
    h.leave = [this] {
        if (online->joined() || _modes.mode() == QLatin1String("online")) {
            online->leave_room();
            return;
        }
        online->cancel_connection();
        _stop_bot_and_chat();
        // A running match is resigned while its controller is still attached, since open_home
        // detaches both controllers.
        if (_modes.mode() == QLatin1String("ranked") && _s->ranked->in_match()) _s->ranked->resign();
        if (_modes.mode() == QLatin1String("casual") && _s->casual->in_match()) _s->casual->resign();
        // The target is read before open_home, which clears the pending navigation. On "quit" the
        // board is not reset, as the program is leaving.
        if (_modes.pending_navigation() == QLatin1String("quit")) {
            _leave_program();
            return;
        }
        // A fresh board is set up now, so the abandoned game is not what the next visitor to the
        // table finds.
        game->model()._new_game();
        open_home();
    };
    h.waking_changed = [this] { refresh_account_caption(); };
    h.notice = [this](const QString& text) { emit _s->account->notice(text, false); };
    _modes.setup(std::move(h), _options.tags.web, _options.site_domain);
}

void Stage::_leave_program()
{
    // On the web the program goes back to the site instead of exiting. It may keep running, so the
    // pending navigation is cleared; _refresh_input would otherwise go on treating it as a pause.
    if (_options.tags.web) {
        _modes.clear_navigation();
        _s->screen_mode->leave_to_site();
        return;
    }
    _quit_now();
}

void Stage::_quit_now()
{
    // A quit function given in the options replaces ending the event loop.
    if (_options.quit) {
        _options.quit();
    } else {
        // exit, not quit: quit asks the window to close, and closing asks to quit.
        QCoreApplication::exit(0);
    }
}

// Brings the controls in line with the current mode and pending navigation. Callers set the mode,
// show or hide the board and clear or set the navigation first, then call this. Before the stage
// has started it does nothing.
void Stage::_refresh_input()
{
    if (!_started) return;
    if (_s->game_audio) _s->game_audio->refresh_music();         // 1
    // A match skin that is no longer wanted steps down before the controls change for the
    // new mode, so its restore never puts back the old mode's looks.
    if (_s->board_skin) _s->board_skin->before_layout();
    if (_s->mobile_hud) _s->mobile_hud->before_layout();
    const bool pending = !_modes.pending_navigation().isEmpty();  // 2
    // An open question pauses the bot and both online controllers alike, whichever mode is active;
    // the next call without a pending navigation resumes them.
    _s->bot_controller->set_paused(pending);
    _s->ranked->set_paused(pending);
    _s->casual->set_paused(pending);
    // A bot match borrows the ranked HUD when a board skin or the mobile HUD wants it, so that HUD
    // can be visible outside ranked play.
    const bool hud_wanted =
        (_s->board_skin && _s->board_skin->wanted()) || (_s->mobile_hud && _s->mobile_hud->wanted());
    _s->ranked_ui->hud->setVisible(_modes.mode() == QLatin1String("ranked") ||  // 3
                               (_modes.mode() == QLatin1String("bot") && hud_wanted));
    _s->casual_ui->hud->setVisible(_modes.mode() == QLatin1String("casual"));
    const bool phone = mobile_layout.active();  // 4
    const bool mobile_hud_wants = _s->mobile_hud && _s->mobile_hud->wanted();
    _desk->bot_info->setVisible(phone &&
                                (_modes.mode() == QLatin1String("bot") ||
                                 _modes.mode() == QLatin1String("local")) &&
                                !mobile_hud_wants);
    _bot_theme_guard();  // 5
    _desk->show_bot_caption(phone, _modes.mode(), bot_level_name, bot_side_name);
    // Outside a match, or with a question open, the board lets mouse events through and refuses
    // focus. It takes the focus only while visible, which is why the match starters show it before
    // calling here.
    const bool input = _modes.in_match_mode() && !pending;  // 6
    game->setAttribute(Qt::WA_TransparentForMouseEvents, !input);
    game->setFocusPolicy(input ? Qt::StrongFocus : Qt::NoFocus);
    if (input && game->isVisible()) game->setFocus();
    // 7: the home button.
    const bool home_hidden = _modes.mode() == QLatin1String("home") ||
                             (_modes.mode() == QLatin1String("online_menu") && phone) || mobile_hud_wants;
    home_button->setVisible(!home_hidden);
    home_button->setEnabled(!pending);
    refresh_account_caption();  // 8
    if (_started) _desk->refresh_player_card(_desk_view());
    refresh_desk();
}

// Keeps bot matches on the wood theme and gives the player's theme back afterwards.
// _bot_forced_wood holds the theme that was active on entry, and empty means no bot match is being
// guarded. It runs on each _refresh_input, so repeated calls in one match must not overwrite the
// recorded theme.
void Stage::_bot_theme_guard()
{
    if (!_s->theme_manager) return;
    const QString wood = QString::fromLatin1(cosmetics::ThemeManager::WOOD);
    if (_modes.mode() == QLatin1String("bot")) {
        if (_bot_forced_wood.isEmpty()) {
            _bot_forced_wood = _s->theme_manager->active_theme;
            if (_bot_forced_wood != wood) _s->theme_manager->apply_theme(wood, false);
        }
    } else if (!_bot_forced_wood.isEmpty()) {
        const QString recorded = _bot_forced_wood;
        _bot_forced_wood.clear();
        // With theme A recorded, leaving the bot mode applies A again, but only if wood is still
        // active. A theme chosen in the meantime is kept, and a player who already had wood sees
        // no change.
        if (recorded != wood && _s->theme_manager->active_theme == wood) {
            _s->theme_manager->apply_theme(recorded, false);
        }
    }
}

void Stage::_sleep_scenery()
{
    if (!forest) return;
    ui_kit::SleepySprite::attach(forest);
    if (world::ForestEnvironment* env = game->environment()) {
        // Only the direct children of the environment are attached; pictures nested deeper are
        // left out.
        for (auto* sprite : env->findChildren<ui_kit::PictureNode*>(Qt::FindDirectChildrenOnly)) {
            ui_kit::SleepySprite::attach(sprite);
        }
    }
    if (mobile_layout.active()) forest->hide();
}

// Handles Escape from the most specific owner to the most general, one step per press. It returns
// true on every path, so the key counts as used even when nothing changed.
bool Stage::handle_escape(bool is_repeat)
{
    // 1: the browser's own Escape out of fullscreen.
    if (_s->screen_mode && _s->screen_mode->esc_belongs_to_fullscreen()) {
        if (!is_repeat) _s->screen_mode->exit();
        return true;
    }
    // A held key does no more than its first press; otherwise one long press could close a page,
    // leave fullscreen and open the leave question.
    if (is_repeat) return true;                        // 2
    if (ui_kit::EscStack::handle(this)) return true;  // 3
    // 4: leave fullscreen first when nothing of the home or the tables is open.
    const bool hub_page =
        !hub->page.isEmpty() && hub->page != QLatin1String("main") && hub->is_home_visible();
    const bool tables =
        (hub->xeque && hub->xeque->isVisible()) || (hub->marcha && hub->marcha->isVisible());
    // In a fullscreen bot match the first Escape leaves fullscreen and the next one asks to go
    // home. With a hub page or a table open, fullscreen stays and the press goes on to
    // return_to_home, which steps back in the hub.
    if (_s->screen_mode && _s->screen_mode->is_on() && !hub_page && !tables &&
        !_modes.leave_confirmation_visible()) {
        _s->screen_mode->exit();
        return true;
    }
    // 5: the stage's own Escape.
    if (_modes.leave_confirmation_visible()) {
        // Escape on the question means staying.
        _modes.cancel_navigation();
    } else {
        return_to_home();
    }
    return true;
}

// The system's back button acts as a single Escape press, and fullscreen is then asked for again.
void Stage::android_back()
{
    handle_escape(false);
    reimmerse();
}

void Stage::reimmerse()
{
    if (!_options.tags.android || _options.tags.web) return;
    // Each call takes a new number, and a timer whose number is no longer the latest does nothing.
    // Three calls within 1.6 seconds thus restore fullscreen once, 1.6 seconds after the last.
    const int seq = ++_reimmerse_seq;
    QTimer::singleShot(1600, this, [this, seq] {
        if (seq != _reimmerse_seq) return;
        QWidget* w = window();
        // Going through the normal state makes the fullscreen request a real change; a window that
        // already counts as fullscreen would not react to it.
        w->showNormal();
        w->showFullScreen();
    });
}

bool Stage::window_fullscreen() const
{
    return window_fullscreen_state.window_fullscreen();
}

void Stage::toggle_fullscreen()
{
    if (_options.tags.web) return;
    window_fullscreen_state.toggle_fullscreen();
    game->update();
}

// Two players share one board, so the record gets an empty colour where a bot match passes the
// human's. The old bot, chat and connection are ended before the local game starts, and the mode
// is set before _refresh_input reads it.
void Stage::start_local_match()
{
    if (!_modes.pending_navigation().isEmpty() && !_modes.navigation_confirmed())
        _modes.cancel_navigation();
    _stop_bot_and_chat();
    hub->hide_hub();
    online->cancel_connection();
    online->start_local();
    _s->bot_controller->start_local(game->model());
    _modes.set_mode(QStringLiteral("local"));
    _s->recorder->begin(QStringLiteral("local"), QString(), hub->player_name,
                    QStringLiteral("Partida local"));
    game->show();
    _clear_selection();
    _refresh_input();
    _layout();
}

// Both refusals come before anything is stopped, so a player who is offline or has no profile
// keeps the current screen. After a login made for this purpose, refresh_account_caption calls
// here again.
void Stage::_open_ranked()
{
    if (_say_offline()) return;
    if (!_s->account->has_profile()) {
        _s->account_ui->open(QString(),
                         QStringLiteral("Crie uma conta ou entre para jogar partidas ranqueadas."),
                         true);
        return;
    }
    _stop_bot_and_chat();
    online->cancel_connection();
    hub->hide_hub();
    // The lobby has its own mode, so the match HUD stays hidden and match_running gives false
    // until a match sets "ranked".
    _modes.set_mode(QStringLiteral("ranked_lobby"));
    game->hide();
    _clear_selection();
    _s->ranked_ui->show();
    _s->ranked_ui->open_modes();
    _refresh_input();
}

// Unlike ranked play this needs no profile: ensure_online is called instead of sending the player
// to the account screen.
void Stage::_open_casual()
{
    if (_say_offline()) return;
    _stop_bot_and_chat();
    online->cancel_connection();
    hub->hide_hub();
    _modes.set_mode(QStringLiteral("casual_lobby"));
    game->hide();
    _clear_selection();
    _s->account->ensure_online();
    _s->casual_ui->show();
    _s->casual_ui->open_modes();
    _refresh_input();
}

// The mode is set before _refresh_input, which hides the home button for this menu on phones.
void Stage::_open_online()
{
    _stop_bot_and_chat();
    hub->hide_hub();
    _modes.set_mode(QStringLiteral("online_menu"));
    game->hide();
    online->open_online_menu();
    _clear_selection();
    _refresh_input();
}

// Ties the room client's signals to the modes. These handlers also complete a leave that the leave
// hook began, since that hook returns without waiting for the room.
void Stage::_connect_room_client()
{
    connect(online, &online::RoomClient::room_joined, this, [this] {
        _modes.set_mode(QStringLiteral("online"));
        game->show();
        _refresh_input();
        // The match table at once, as for the other matches, not a frame later.
        _layout();
    });
    // A room game left mid-way still reaches the history, with the end the board shows.
    connect(online, &online::RoomClient::board_closing, this, [this] {
        if (_s->recorder) _s->recorder->watch();
    });
    connect(online, &online::RoomClient::room_left, this, [this] {
        // The pending target survives until here, so one signal serves both ends: "quit" leaves
        // the program, anything else goes home.
        if (_modes.pending_navigation() == QLatin1String("quit")) {
            _leave_program();
        } else {
            open_home();
        }
    });
    connect(online, &online::RoomClient::connection_failed, this, [this] {
        // A connection lost during a confirmed leave finishes that leave. Otherwise the player
        // lands in the online menu, and an unanswered question is withdrawn because the game it
        // asked about is no longer connected.
        if (_modes.navigation_confirmed()) {
            online->finish_leave();
            return;
        }
        if (!_modes.pending_navigation().isEmpty()) _modes.cancel_navigation();
        _modes.set_mode(QStringLiteral("online_menu"));
        game->hide();
        _clear_selection();
        _refresh_input();
    });
}

// Friends opens with a profile, and also while the account is still pending, unless the server is
// ready and has asked for a nickname. That last case goes to the nickname page, and a player
// without an account to the login page.
void Stage::_open_friends()
{
    if (_s->account->has_profile() ||
        (_s->account->account_pending() && !(_s->account->server_ready() && _s->account->needs_nickname()))) {
        _s->social_ui->open();
    } else if (_s->account->signed_in() && _s->account->needs_nickname()) {
        _s->account_ui->open(QStringLiteral("nickname"),
                         QStringLiteral("Escolha seu nome de jogador para usar Amigos."));
    } else {
        _s->account_ui->open(QString(), QStringLiteral("Entre ou crie uma conta para usar Amigos."));
    }
}

// Follows the same three cases as _open_friends, opening the inbox instead of the friends list.
void Stage::_open_messages()
{
    if (_s->account->has_profile() ||
        (_s->account->account_pending() && !(_s->account->server_ready() && _s->account->needs_nickname()))) {
        _s->social_ui->open_inbox();
    } else if (_s->account->signed_in() && _s->account->needs_nickname()) {
        _s->account_ui->open(QStringLiteral("nickname"),
                         QStringLiteral("Escolha seu nome de jogador para usar as mensagens."));
    } else {
        _s->account_ui->open(QString(),
                         QStringLiteral("Entre ou crie uma conta para conversar com seus amigos."));
    }
}

void Stage::sync_theme_unlocks()
{
    // The standing reads the account's ranked map (a match result changes it unannounced).
    _s->standing->refresh();
    const int index = _s->standing->unlock_index();
    // Says whether the unlock index can be taken as final. A profile settles it. A signed-in
    // account without one counts only once the server is ready and wants a nickname, and a guest
    // only with no stored token and no redirect pending. A returning player whose token is still
    // being checked is therefore reported as unconfirmed.
    bool confirmed = false;
    if (_s->account->has_profile()) {
        confirmed = true;
    } else if (_s->account->signed_in()) {
        confirmed = _s->account->server_ready() && _s->account->needs_nickname();
    } else {
        confirmed = _s->account->refresh_token().isEmpty() && !_s->account->redirect_pending();
    }
    if (_s->theme_manager) _s->theme_manager->sync_unlocks(index, confirmed);
}

// Runs on each _refresh_input and whenever the waking notice changes, so whatever it opens or
// schedules must not repeat on the next call.
void Stage::refresh_account_caption()
{
    if (!_s->account || !_started) return;
    sync_theme_unlocks();  // 1
    QString caption;
    QString title;
    QString subtitle;
    bool signed_in = false;
    if (_s->account->has_profile()) {  // 2
        if (_s->account->after_login() == QLatin1String("ranked")) {
            // The mark is cleared before the timer is set, so the lobby opens once. The zero delay
            // matters too: _open_ranked calls _refresh_input, which would come straight back into
            // this method.
            _s->account->clear_after_login();
            QTimer::singleShot(0, this, &Stage::_open_ranked);
        }
        caption = QStringLiteral("CONTA: ") + _s->account->nickname();
        hub->player_name = _s->account->nickname();
        title = _s->account->nickname();
        subtitle = QStringLiteral("MINHA CONTA");
        signed_in = true;
    } else if (_s->account->signed_in()) {  // 3
        signed_in = true;
        title = QStringLiteral("CONTA");
        // A missing nickname outranks the server states, because it waits for the player and not
        // for the connection.
        if (_s->account->needs_nickname()) {
            caption = QStringLiteral("CONTA: escolher nome");
            subtitle = QStringLiteral("Escolher nome");
        } else if (_modes.waking_server()) {
            caption = QStringLiteral("CONTA: acordando o servidor…");
            subtitle = QStringLiteral("Acordando…");
        } else {
            caption = QStringLiteral("CONTA: conectando…");
            subtitle = QStringLiteral("Conectando…");
        }
        // The page is opened just when the server is ready and no account page is showing; without
        // the second test every refresh would open it again.
        if (_s->account->needs_nickname() && _s->account->server_ready() && !_s->account_ui->is_open()) {
            _s->account_ui->open(QStringLiteral("nickname"));
        }
    } else {  // 4
        caption = QStringLiteral("CONVIDADO · ENTRAR / CRIAR CONTA");
        title = QStringLiteral("CONVIDADO");
        subtitle = QStringLiteral("ENTRAR / CRIAR CONTA");
    }
    hub->account_caption = caption;  // 5
    hub->set_account_card(title, subtitle, signed_in);
    // The phone's art home shows the new name and standing at once.
    if (hub::MobileHome* phone = hub->mobile_home();
        phone && phone->current_page == QLatin1String("main") && hub->is_home_visible())
        phone->show_page(QStringLiteral("main"));
}

// Also serves as a restart: the previous bot is stopped and an unanswered leave question is
// withdrawn, while a leave already confirmed is not cancelled.
void Stage::start_bot_match(const QString& difficulty, const QString& side)
{
    // A question left open must not come back over the new match.
    if (!_modes.pending_navigation().isEmpty() && !_modes.navigation_confirmed())
        _modes.cancel_navigation();
    last_bot_side = side;  // 1
    _match_end->close_reward();
    _s->bot_controller->stop();  // 2
    online->cancel_connection();
    hub->hide_hub();
    _modes.set_mode(QStringLiteral("bot"));
    game->show();
    _s->bot_controller->start(game->model(), difficulty, side);  // 3
    const QString ladder_name = MatchEnd::ladder_name(difficulty);  // 4
    bot_level_name = ladder_name.isEmpty() ? level_name_of(difficulty) : ladder_name;
    // The colour is read from the controller after start(), not from `side`, so the caption,
    // record and chat all agree with the game being played.
    bot_side_name = _s->bot_controller->human_color == chess::WHITE ? QStringLiteral("BRANCAS")  // 5
                                                                : QStringLiteral("PRETAS");
    _s->recorder->begin(
        QStringLiteral("bot"),  // 6
        QString(QChar::fromLatin1(_s->bot_controller->human_color)), hub->player_name,
        ladder_name.isEmpty() ? QStringLiteral("Computador · ") + bot_level_name : ladder_name);
    _desk->show_bot_caption(mobile_layout.active(), _modes.mode(), bot_level_name,  // 7
                            bot_side_name);
    _s->match_chat->bind_local(ladder_name.isEmpty() ? QStringLiteral("Computador") : ladder_name,  // 8
                           QString(QChar::fromLatin1(_s->bot_controller->human_color)));
    // The selection is cleared after the new game is in the model, and the layout comes last, once
    // the controls shown for this mode are settled.
    _clear_selection();  // 9
    _refresh_input();
    _layout();
}

void Stage::resign_bot()
{
    // Does nothing outside a bot match; ranked and casual matches are resigned through their own
    // controllers.
    if (_modes.mode() == QLatin1String("bot")) _s->bot_controller->resign();
}

}  // namespace stage
