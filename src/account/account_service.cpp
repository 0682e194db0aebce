/*
 * Keeps the player's account or guest identity in step with the game server, one frame at a time.
 * `setup` gathers configuration and stored tokens and wires the session's link; after that
 * `update` counts down to the token refresh, polls the link and runs deferred steps. When the link
 * opens, the service introduces itself as the account if signed in, else as a guest if one is
 * wanted. Answers come in through `receive`, which updates the shared state and emits signals. The
 * ready flags turn true only on a state message from the server and fall when the link drops, so
 * an open socket alone does not mean the player is online.
 */
#include "account/account_service.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>

#include "account/account_rules.h"
#include "account/account_wire.h"
#include "online/server_link.h"
#include "online/session.h"
#include "online/endpoint.h"
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "platform/ini_settings.h"
#include "protocol/telemetry.h"

// The service itself: time, start-up, queries, the game-server link, guests and the account state.
namespace account {

using namespace wire;
namespace acct = protocol::account;

AccountService::Options AccountService::Options::current()
{
    Options o;
    o.server_url = online::Endpoint::server_url();
    o.packaged_cfg = platform::AssetLocator().path(QStringLiteral("online.cfg"));
    // The optional is filled even when the variable is set to empty text, and `setup` then
    // replaces the packaged value with that empty text. Only an unset variable leaves the packaged
    // value alone.
    if (qEnvironmentVariableIsSet("VELDOR_SUPABASE_URL"))
        o.supabase_url_env = qEnvironmentVariable("VELDOR_SUPABASE_URL");
    if (qEnvironmentVariableIsSet("VELDOR_SUPABASE_KEY"))
        o.supabase_key_env = qEnvironmentVariable("VELDOR_SUPABASE_KEY");
    // The desktop program is a native app build: Google sign-in goes through the system
    // browser.
    o.platform = QStringLiteral("windows");
    // The timer is shared because a std::function must be copyable and may outlive this call; it
    // lives as long as the last copy of the closure. Being monotonic, it does not jump when the
    // system clock is changed.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    o.now_ms = [timer] { return timer->elapsed(); };
    // Wall-clock time since the epoch, since it is compared with the session's expiry time; the
    // timer above counts from program start and could not be.
    o.now_s = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; };
    o.open_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return o;
}

AccountService::AccountService(QObject* parent) : QObject(parent)
{
    setObjectName(NODE_NAME.toString());
}

// The link and the requests are children: the QObject base disconnects their answers from
// this object before it deletes them, so no answer lands in a half-destroyed service.
AccountService::~AccountService() = default;

// --- time and frames -----------------------------------------------------------------------

double AccountService::_now_s() const
{
    // Without a clock hook the time stands at 0, so an expiry of 3600 is not reached (0 is below
    // 3600 - 120) and regaining focus asks for no refresh.
    return _options.now_s ? _options.now_s() : 0.0;
}

qint64 AccountService::_now_ms() const
{
    return _options.now_ms ? _options.now_ms() : 0;
}

// Puts a step off until `update` has polled the link. A step queued while the link is polled still
// runs in that same frame; one queued by another step waits for the next.
void AccountService::_at_end_of_frame(std::function<void()> step)
{
    _end_of_frame.append(std::move(step));
}

void AccountService::_debug(const QString& line) const
{
#ifndef NDEBUG
    qDebug().noquote() << QStringLiteral("[conta] ") + line;
#else
    Q_UNUSED(line);
#endif
}

void AccountService::_report(const QString& method, const QString& result, const QString& code)
{
    if (_options.tracker.login) _options.tracker.login(method, result, code);
}

double AccountService::retry_in() const
{
    return _link ? _link->retry_in() : 0.0;
}

int AccountService::retry_step() const
{
    return _link ? _link->retry_step() : 0;
}

// --- start-up ------------------------------------------------------------------------------

online::Session& AccountService::session()
{
    // Created on first use, with this service as its parent. If `setup` later names another
    // session, a reference taken earlier still means this first one, which lives until the service
    // is destroyed.
    if (!_session) _session = new online::Session(this);
    return *_session;
}

void AccountService::setup(Options options, platform::FrameClock* clock, online::Session* session)
{
    // Only the first call counts: a second one would connect the signals and register the channels
    // again, so it is ignored together with its options.
    if (_set_up) return;
    _set_up = true;
    _options = std::move(options);
    // The later steps call the page without a null check, so there has to be one from here on.
    if (!_options.page) _options.page = std::make_shared<SignInPage>();
    _net = new QNetworkAccessManager(this);
    if (session) _session = session;
    // Goes through `session()` so that one is created when the caller gave none. The link belongs
    // to the session; this is a borrowed pointer that must not be deleted here.
    _link = &this->session().link();

    // 1. Invitation and creator codes from the page address, and the stored invitation.
    if (_options.invites.capture) _options.invites.capture();
    if (_options.invites.capture_creator) _options.invites.capture_creator();
    // Read after the capture hooks, so that a code they have just stored is already seen in this
    // run.
    if (_options.invites.stored_code) _invite_code = _options.invites.stored_code();

    // 2. The packaged configuration.
    if (!_options.packaged_cfg.isEmpty() && QFileInfo::exists(_options.packaged_cfg)) {
        const platform::IniSettings cfg(_options.packaged_cfg);
        const QString section = QStringLiteral("accounts");
        _supabase_url = cfg.string_value(section, QStringLiteral("supabase_url"));
        // Request paths such as "/auth/v1/logout" bring their own leading slash, so one trailing
        // slash is dropped from the base.
        if (_supabase_url.endsWith(QLatin1Char('/'))) _supabase_url.chop(1);
        _public_key = cfg.string_value(section, QStringLiteral("supabase_publishable_key"));
        _site_url = cfg.string_value(section, QStringLiteral("site_url"));
    }
    // 3. The game server's address, once for the whole run.
    _server_url = _options.server_url;
    _debug(QStringLiteral("servidor: ") + _server_url);
    // The link gets closures and not values: signing in or wanting a guest later changes the first
    // answer without configuring the link again. Both capture `this`, so they must not be called
    // after the service is gone.
    _session->configure_link(
        _server_url, [this] { return signed_in() || _guest_wanted; }, [this] { return _now_ms(); });
    connect(_session, &online::Session::opened, this, &AccountService::_on_link_opened);
    for (QLatin1StringView prefix : CHANNEL_PREFIXES) {
        // A refused prefix is logged and the start-up goes on with the remaining families.
        const auto added = _session->add_channel(QString(prefix), this);
        if (!added) qWarning("[conta] %s", added.error().c_str());
    }
    // 4. The environment.
    if (_options.supabase_url_env) _supabase_url = *_options.supabase_url_env;
    // Address and key are replaced independently, and after the packaged file is read, so the
    // environment wins wherever it is set.
    if (_options.supabase_key_env) _public_key = *_options.supabase_key_env;
    // 5. A web build without a site address comes back to its own page.
    if (_options.web && _site_url.isEmpty())
        _site_url = _options.page->origin() + _options.page->path();
    // 6. The guest token of this device.
    _guest_token = guest_file().read();

    // Without a clock the caller must call `update` itself; otherwise the countdown stands still
    // and the queued steps never run.
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &AccountService::update);
    // The cast gives null when the program runs on a plain QCoreApplication, which has no focus
    // state to follow.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) application_focused();
                });
    }

    // 7. Without an auth service only the guest can come back.
    if (!configured()) {
        // Deferred to the first `update`, so the caller can connect its signals after `setup`
        // returns and before the link is started. Quiet, because the player has not asked for
        // anything yet.
        if (!_guest_token.isEmpty()) _at_end_of_frame([this] { ensure_online(true); });
        return;
    }
    // 8. The after-login target the web sign-in left behind.
    if (_options.web) {
        const QString key = QStringLiteral("veldor_after_login");
        // Read once and removed, so a later page load does not follow the same target again.
        _after_login = _options.page->session_get(key);
        _options.page->session_remove(key);
    }
    // 9. A session in the page address, else the stored refresh token.
    if (!_adopt_redirect_session()) {
        _refresh_token = account_file().read();
        // From here the account is expected to come back. The non-empty token also keeps step 10
        // from asking for a guest while the refresh is on its way.
        if (!_refresh_token.isEmpty()) _refresh_session();
    }
    // 10. Only a guest token: link up as the guest.
    if (_refresh_token.isEmpty() && !_redirect_pending && !_guest_token.isEmpty())
        _at_end_of_frame([this] { ensure_online(true); });
}

void AccountService::update(double delta)
{
    if (!_set_up) return;
    if (_app_google) _app_google_poll();
    if (_refresh_in > 0.0) {
        _refresh_in -= delta;
        // Zero means that no refresh is planned. With 0.010 left and a frame of 0.016 the
        // countdown falls to -0.006, is set to 0 and fires once. The reset comes before the call,
        // so a new delay set by the refresh is not overwritten.
        if (_refresh_in <= 0.0) {
            _refresh_in = 0.0;
            _refresh_session();
        }
    }
    _link->poll(delta);
    // What waits for the end of the frame may queue more for the next one.
    const QList<std::function<void()>> steps = std::exchange(_end_of_frame, {});
    // The member list was emptied before this loop, so a step that queues another appends to the
    // new list and not to the one being walked.
    for (const auto& step : steps) step();
}

void AccountService::application_focused()
{
    if (!_set_up) return;
    _link->regain_focus();
    // The countdown advances only with frames, which may stop while the application is in the
    // background, so the wall clock decides here. With an expiry of 10000 and the skew of 120, the
    // refresh is due from 9880 on.
    if (signed_in() && AccountRules::session_refresh_due(_now_s(), _expires_at)) {
        // Cancels the running countdown, which would otherwise ask for the same refresh a second
        // time.
        _refresh_in = 0.0;
        _refresh_session();
    }
    if (_app_google) _app_google->next = 0.0;
}

void AccountService::set_ranked_entry(const QString& mode, const QVariantMap& standing)
{
    if (mode.isEmpty()) return;
    // Replaces the mode's whole standing. The entry lasts until the next account state, which
    // replaces the complete map.
    _ranked.insert(mode, standing);
}

// --- queries -------------------------------------------------------------------------------

bool AccountService::configured() const
{
    return !_supabase_url.isEmpty() && !_public_key.isEmpty();
}

bool AccountService::signed_in() const
{
    return !_access_token.isEmpty() && !_user_id.isEmpty();
}

bool AccountService::has_profile() const
{
    return signed_in() && _server_ready && !_profile.isEmpty();
}

// Bridges the time before the account is known. At start-up with a stored refresh token there is
// no access token yet, so `signed_in()` is false, but this is already true and the player need not
// be treated as having no account.
bool AccountService::account_pending() const
{
    return _profile.isEmpty() && (signed_in() || !_refresh_token.isEmpty() || _redirect_pending);
}

QString AccountService::nickname() const
{
    return text_field(_profile, QStringLiteral("nickname"));
}

bool AccountService::online_ready() const
{
    // A guest's readiness stops counting once an account is signed in: between the sign-in and the
    // arrival of its profile the player is not ready.
    return has_profile() || (_guest_ready && !signed_in());
}

QString AccountService::display_name() const
{
    // The guest name also stands in for an account whose profile has not arrived or whose link has
    // dropped.
    return has_profile() ? nickname() : _guest_nickname;
}

QString AccountService::profile_status() const
{
    return has_profile() ? text_field(_profile, QStringLiteral("status")) : QString();
}

QString AccountService::avatar_url() const
{
    return text_field(_profile, QStringLiteral("avatar_url"));
}

QString AccountService::nickname_next_change_at() const
{
    return text_field(_profile, QStringLiteral("nickname_next_change_at"));
}

bool AccountService::ranked_mode_open(const QString& id) const
{
    // Before the server has sent a list, each mode counts as open. Once a list is known it decides
    // alone: with ["a"], "a" is open and "b" is closed, and an empty list closes them all.
    return !_ranked_modes_known || _ranked_modes.contains(id);
}

bool AccountService::casual_mode_open(const QString& id) const
{
    return !_casual_modes_known || _casual_modes.contains(id);
}

bool AccountService::casual_available() const
{
    // False only for a list that is known and empty; an unknown list must not close casual play.
    return !_casual_modes_known || !_casual_modes.isEmpty();
}

// --- the link ------------------------------------------------------------------------------

bool AccountService::send_server(const QJsonObject& msg)
{
    return _send(msg);
}

bool AccountService::_send(const QJsonObject& msg)
{
    // The link is null until `setup` has run, so an early send is refused here. Refused messages
    // are not queued; a caller that wants them kept has to do so itself, as `ui_event` does.
    if (!_link || !_link->socket_open()) return false;
    if (_link->send(msg)) return true;
    _debug(QStringLiteral("send falhou (%1) para %2")
               .arg(_link->last_error())
               .arg(text_field(msg, TYPE)));
    return false;
}

// The visit id goes out before the message that says who is connecting. An account takes
// precedence over a wanted guest, even if the guest was asked for earlier. With neither, the link
// stays open without an identity until `_server_auth` or `ensure_online` sends one.
void AccountService::_on_link_opened()
{
    _socket_open = true;
    const QString sid = _options.tracker.visit_id ? _options.tracker.visit_id() : QString();
    if (!sid.isEmpty())
        _send(QJsonObject{{TYPE, protocol::telemetry::LINK}, {QStringLiteral("sid"), sid}});
    if (signed_in()) {
        _send(QJsonObject{{TYPE, acct::AUTH}, {QStringLiteral("access_token"), _access_token}});
        _debug(acct::AUTH + QStringLiteral(" enviado"));
    } else if (_guest_wanted) {
        _send_guest_auth();
    }
}

// Drops only what was true of this connection. The profile, the tokens and the wish for a guest
// stay, so `_on_link_opened` can introduce the same player again; `has_profile()` is false until
// the next account state.
void AccountService::link_lost()
{
    _socket_open = false;
    _server_ready = false;
    _guest_ready = false;
    emit link_dropped();
    emit changed();
}

// On a device without a stored guest the token is empty; `_on_guest_state` then keeps the one the
// server answers with.
void AccountService::_send_guest_auth()
{
    _send(QJsonObject{{TYPE, acct::GUEST_AUTH}, {QStringLiteral("token"), _guest_token}});
}

// Presents the current access token, in one of three ways. On an open link it is sent at once.
// Without a socket a connection is started, and `_on_link_opened` sends it. With a socket that is
// still opening nothing is done here, since that same handler will read the token when it runs.
void AccountService::_server_auth()
{
    _server_ready = false;
    if (_server_url.isEmpty()) {
        emit notice(NOT_CONFIGURED_NOTICE.toString(), true);
        return;
    }
    if (_link->socket_open()) {
        _send(QJsonObject{{TYPE, acct::AUTH}, {QStringLiteral("access_token"), _access_token}});
        _debug(acct::AUTH + QStringLiteral(" enviado"));
    } else if (!_link->has_socket()) {
        _link->connect_now();
    }
}

void AccountService::ensure_online(bool quiet)
{
    if (!_set_up || _server_url.isEmpty()) {
        if (!quiet) emit notice(NOT_CONFIGURED_NOTICE.toString(), true);
        return;
    }
    if (signed_in()) {
        // No authentication is sent from here: a new connection gets it in `_on_link_opened`, and
        // an existing one from there or from `_server_auth`.
        if (!_link->has_socket()) _link->connect_now();
        return;
    }
    // Set before connecting, because both the closure given to the link and `_on_link_opened` read
    // it; otherwise the link would open with nobody to introduce.
    _guest_wanted = true;
    if (_link->socket_open())
        _send_guest_auth();
    else if (!_link->has_socket())
        _link->connect_now();
}

void AccountService::ui_event(const QString& name, const QJsonObject& extra)
{
    // The type and name are inserted after the copy, so equal keys in `extra` cannot replace them.
    QJsonObject msg = extra;
    msg.insert(TYPE, protocol::telemetry::EVENT);
    msg.insert(QStringLiteral("name"), name);
    // An open socket is not enough for a guest, who must have been accepted first. An event that
    // is not sent, or whose send fails, falls through to the queue.
    if (_socket_open && (signed_in() || _guest_ready) && _send(msg)) return;
    _ui_pending.append(msg);
    while (_ui_pending.size() > UI_PENDING_MAX) _ui_pending.removeFirst();
}

void AccountService::_flush_ui_pending()
{
    if (_ui_pending.isEmpty()) return;
    // The queue is emptied now and the copy sent at the end of the frame, when the state message
    // that triggered this has been handled. Events that arrive in between start a new queue and
    // are not sent twice.
    const QList<QJsonObject> queued = std::exchange(_ui_pending, {});
    _at_end_of_frame([this, queued] {
        for (const QJsonObject& msg : queued) _send(msg);
    });
}

void AccountService::receive(const QJsonObject& msg)
{
    const QString type = text_field(msg, TYPE);
    if (type == acct::STATE) {
        _on_acct_state(msg);
    } else if (type == acct::GUEST_STATE) {
        _on_guest_state(msg);
    } else if (type == acct::LEAGUES_PREVIEW) {
        const bool on = msg.value(QStringLiteral("enabled")).toBool(false);
        // The signal is raised only when the switch flips; a repeated value causes no redraw.
        if (on != _leagues_preview) {
            _leagues_preview = on;
            emit changed();
        }
    } else if (type == acct::ERROR) {
        _on_acct_error(msg);
    } else if (type == acct::NICKNAME_CHECK) {
        emit nickname_checked(text_field(msg, QStringLiteral("nickname")),
                              msg.value(QStringLiteral("available")).toBool(false),
                              text_field(msg, QStringLiteral("error")));
    } else if (type == acct::NICKNAME_CHANGED) {
        emit nickname_changed(text_field(msg, QStringLiteral("nickname")),
                              text_field(msg, QStringLiteral("next_change_at")));
    } else if (type == acct::AVATAR_SAVED) {
        // The account's photo address follows the answer at once: until the next state the
        // old address would fetch the old photo back, or delete the one just sent.
        const QString url = text_field(msg, QStringLiteral("avatar_url"));
        // An empty profile stays empty: inserting the address would make it non-empty, and
        // `has_profile()` would take it for a real one.
        if (!_profile.isEmpty()) _profile.insert(QStringLiteral("avatar_url"), url);
        emit avatar_saved(url);
    } else if (type == acct::STATUS_SAVED) {
        const QString status = text_field(msg, QStringLiteral("status"));
        _profile.insert(QStringLiteral("status"), status);
        emit status_saved(status);
    } else if (type == acct::STATUS_ERROR) {
        emit status_failed(text_field(msg, QStringLiteral("code")),
                           text_field(msg, QStringLiteral("message")));
    } else if (type == protocol::looks::COSMETICS_SAVED) {
        emit cosmetics_saved();
    } else if (type == acct::LOGGED_OUT || type == protocol::link::PONG) {
        // Nothing to do: the next account state brings the look.
    } else if (type == protocol::looks::COSMETICS_ERROR) {
        emit cosmetics_failed(text_field(msg, QStringLiteral("code")),
                              text_field(msg, QStringLiteral("message")),
                              text_field(msg, QStringLiteral("field")));
    } else if (type == acct::RANKED_MODES || type == acct::CASUAL_MODES) {
        // The list travels under the key named like the type.
        const bool ranked = type == acct::RANKED_MODES;
        // Both conditionals choose between members of the same type and so yield the member
        // itself, not a copy; `_take_modes` fills the chosen list and its known flag in place.
        if (_take_modes(msg.value(type), ranked ? _ranked_modes : _casual_modes,
                        ranked ? _ranked_modes_known : _casual_modes_known))
            emit changed();
    } else if (type == acct::ENTITLEMENTS) {
        const QJsonValue e = msg.value(QStringLiteral("entitlements"));
        // Anything but an object becomes an empty one, so listeners need no check of their own.
        emit entitlements_changed(e.isObject() ? e.toObject() : QJsonObject());
    } else if (type == acct::BOT_PROGRESS) {
        emit bot_progress_changed(msg);
    } else if (type == acct::BOT_ERROR) {
        emit bot_progress_failed(text_field(msg, QStringLiteral("code")),
                                 text_field(msg, QStringLiteral("message")),
                                 text_field(msg, QStringLiteral("bot_id")));
    } else if (type == acct::DELETED) {
        // Listeners are told before the session is cleared and can still read the account's data.
        // A suspension, below, goes the other way round: its listeners find the session already
        // ended.
        emit account_deleted(text_field(msg, QStringLiteral("message")));
        _on_deleted(msg);
    } else if (type == acct::SUSPENDED) {
        _on_suspended(msg);
        emit account_suspended(text_field(msg, QStringLiteral("message")));
    } else if (type == acct::DELETE_ERROR) {
        emit account_delete_failed(text_field(msg, QStringLiteral("code")),
                                   text_field(msg, QStringLiteral("message")));
    } else {
        _debug(QStringLiteral("mensagem de conta ignorada: ") + type);
    }
}

// --- guest ---------------------------------------------------------------------------------

void AccountService::_on_guest_state(const QJsonObject& msg)
{
    _flush_ui_pending();
    // When the answer says the player has an account, the guest's name, token and ready flag stay
    // untouched; the mode lists and the preview switch are still taken.
    if (!msg.value(QStringLiteral("account")).toBool(false)) {
        // Reported for the first guest state of a connection only. `link_lost` resets the flag, so
        // a reconnect is reported again.
        if (!_guest_ready) _report(QStringLiteral("guest"), QStringLiteral("ok"));
        _guest_ready = true;
        const QString name = text_field(msg, QStringLiteral("nickname"));
        _guest_nickname = name.isEmpty() ? QStringLiteral("Convidado") : name;
        const QString token = text_field(msg, QStringLiteral("token"));
        if (token != _guest_token) {
            _guest_token = token;
            // A failed write does not stop the guest: the token in memory serves this run, but the
            // next start will not find it.
            if (!guest_file().write(token)) qWarning("[conta] não foi possível gravar o convidado");
        }
    }
    if (msg.contains(acct::CASUAL_MODES))
        _take_modes(msg.value(acct::CASUAL_MODES), _casual_modes, _casual_modes_known);
    if (msg.contains(acct::LEAGUES_PREVIEW))
        _leagues_preview = msg.value(acct::LEAGUES_PREVIEW).toBool(false);
    emit changed();
}

// --- account state -------------------------------------------------------------------------

bool AccountService::_take_modes(const QJsonValue& value, QStringList& list, bool& known)
{
    // A missing or malformed list leaves the previous one, and whether it is known, as they were.
    if (!value.isArray()) return false;
    QStringList fresh;
    for (const QJsonValue& v : value.toArray())
        if (v.isString()) fresh.append(v.toString());
    // The first list counts as a change even when it is empty: fresh and stored are then equal,
    // but the modes go from all open to all closed. The order counts too, so ["a","b"] after
    // ["b","a"] is a change.
    const bool differs = !known || fresh != list;
    list = fresh;
    known = true;
    return differs;
}

// Takes a full snapshot from the server. Profile, standings and the nickname flag are replaced,
// and fall back to empty or false when absent; the mode lists and the preview switch change only
// when the message carries them. The state is complete before `changed` is emitted near the end,
// though the entitlement, bot and cosmetics signals go out earlier.
void AccountService::_on_acct_state(const QJsonObject& msg)
{
    // 1.–3.
    _flush_ui_pending();
    if (msg.contains(acct::LEAGUES_PREVIEW))
        _leagues_preview = msg.value(acct::LEAGUES_PREVIEW).toBool(false);
    _server_ready = true;
    // A state proves that the server accepted the token, so a later rejection may again try one
    // refresh.
    _auth_retried = false;
    const QJsonValue profile = msg.value(QStringLiteral("profile"));
    const bool persistent = msg.value(QStringLiteral("persistent")).toBool(false);
    _debug((acct::STATE + QStringLiteral(" recebido (perfil: %1, persistente: %2)"))
               .arg(profile.isObject() ? QStringLiteral("true") : QStringLiteral("false"),
                    persistent ? QStringLiteral("true") : QStringLiteral("false")));
    // 4.–5.
    _profile = profile.isObject() ? profile.toObject() : QJsonObject();
    // The invitation is kept through states without a profile, so it is still there when the
    // profile is created.
    if (!_profile.isEmpty() && !_invite_code.isEmpty()) {
        if (_options.invites.clear) _options.invites.clear();
        _invite_code.clear();
    }
    // The creator code stays stored until the server has the profile it came with.
    if (!_profile.isEmpty() && _creator_to_clear) {
        if (_options.invites.clear_creator) _options.invites.clear_creator();
        _creator_to_clear = false;
    }
    // 6.
    const QJsonValue ranked = msg.value(QStringLiteral("ranked"));
    _ranked = ranked.isObject() ? ranked.toObject().toVariantMap() : QVariantMap();
    _needs_nickname = msg.value(QStringLiteral("needs_nickname")).toBool(false);
    _persistent_backend = persistent;
    if (msg.contains(acct::RANKED_MODES))
        _take_modes(msg.value(acct::RANKED_MODES), _ranked_modes, _ranked_modes_known);
    if (msg.contains(acct::CASUAL_MODES))
        _take_modes(msg.value(acct::CASUAL_MODES), _casual_modes, _casual_modes_known);
    // 7.
    const QJsonValue entitlements = msg.value(QStringLiteral("entitlements"));
    if (entitlements.isObject()) {
        QJsonObject e = entitlements.toObject();
        const QJsonValue perks = msg.value(QStringLiteral("founder_perks"));
        // The perks arrive beside the entitlements and are folded into them, so listeners get a
        // single object in which this key is present, if need be as an empty object.
        e.insert(QStringLiteral("founder_perks"),
                 perks.isObject() ? perks.toObject() : QJsonObject());
        emit entitlements_changed(e);
    }
    const QJsonValue bots = msg.value(QStringLiteral("bots"));
    if (bots.isObject()) {
        QJsonObject b = bots.toObject();
        if (!b.contains(QStringLiteral("new_bot")))
            b.insert(QStringLiteral("new_bot"), QJsonValue::Null);
        emit bot_progress_changed(b);
    }
    const QJsonValue cosmetics = msg.value(QStringLiteral("cosmetics"));
    if (cosmetics.isObject()) emit cosmetics_state(cosmetics.toObject());
    // 8. The name typed at sign-up creates the profile by itself.
    if (_needs_nickname && !_pending_nickname.isEmpty()) {
        // Emptied before use: a further state that still asks for a nickname then does not send
        // the same creation again.
        const QString name = std::exchange(_pending_nickname, QString());
        create_profile(name, DEFAULT_AVATAR.toString());
    }
    // 9.–11.
    const bool finished = _creating_profile && !_profile.isEmpty() && !_needs_nickname;
    // Cleared before any signal goes out, so neither a later state nor a listener that leads back
    // here can announce the same registration twice.
    if (finished) _creating_profile = false;
    emit changed();
    if (finished) {
        if (_options.tracker.pixel) _options.tracker.pixel(QStringLiteral("CompleteRegistration"));
        emit profile_created();
    }
}

void AccountService::_on_acct_error(const QJsonObject& msg)
{
    const QString code = text_field(msg, QStringLiteral("code"));
    const QString message = text_field(msg, QStringLiteral("message"));
    _debug(acct::ERROR + QStringLiteral(": ") + code);
    // The first rejected token is answered by a silent refresh. If the next answer is a rejection
    // again, with no account state in between, the flag is still set and the player gets the
    // notice instead of an endless round of refreshes.
    if (code == QLatin1String("invalid_token") && !_refresh_token.isEmpty() && !_auth_retried) {
        _auth_retried = true;
        _refresh_in = 0.0;
        _refresh_session();
    } else {
        emit notice(message.isEmpty() ? QStringLiteral("Erro de conta.") : message, true);
    }
    const bool nickname_code = code.startsWith(QLatin1String("nickname"));
    if (nickname_code || code == QLatin1String("profile_error")) emit changed();
    // One error can raise several signals. A code starting with "nickname" gives the notice,
    // `changed`, `nickname_failed` and finally `account_error`, in that order.
    if (nickname_code)
        emit nickname_failed(code, message, text_field(msg, QStringLiteral("next_change_at")));
    if (code.startsWith(QLatin1String("avatar")) || code == QLatin1String("storage_error"))
        emit avatar_failed(code, message);
    emit account_error(code, message);
}

void AccountService::_on_deleted(const QJsonObject& msg)
{
    // The logout needs the access token as its bearer, so it is sent before the session is
    // cleared. Its answer is ignored: the player becomes a guest whatever the service replies.
    if (!_access_token.isEmpty() && configured())
        _auth_request(
            QStringLiteral("POST"), QStringLiteral("/auth/v1/logout"), QJsonObject(),
            [](int, const QJsonObject&) {}, _access_token);
    _clear_session();
    const QString message = text_field(msg, QStringLiteral("message"));
    emit notice((message.isEmpty() ? QStringLiteral("Conta excluída.") : message) +
                    QStringLiteral(" Você pode continuar jogando como convidado."),
                false);
    emit changed();
}

void AccountService::_on_suspended(const QJsonObject& msg)
{
    // Cleared before the notice and `changed`, so whatever reacts to them already sees the session
    // ended.
    _clear_session();
    const QString message = text_field(msg, QStringLiteral("message"));
    emit notice((message.isEmpty() ? QStringLiteral("Sua conta está suspensa.") : message) +
                    QStringLiteral(" Você pode continuar jogando como convidado."),
                true);
    emit changed();
}

}  // namespace account
