#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "account/sign_in_page.h"
#include "online/channel.h"
#include "protocol/account.h"
#include "protocol/link.h"

class QNetworkAccessManager;

namespace platform {
class FrameClock;
}

namespace online {
class ServerLink;
class Session;
}  // namespace online

namespace account {

// The account service (node "Account"): the player's session with the authentication
// service, the guest session, and the account state the game server sends. It drives the game
// session's link (when it opens, as whom) and is the channel of the account's own message
// families (`acct_`, `guest_`, the mode lists, the bot ladder's progress, `pong`); other
// features register their own channels on the session. A feature sends through `send_server`
// (true only when the message reached an open link).
//
// Until `setup` runs the service is offline: never configured, never signed in, no link, sends
// nothing. Fakes in tests override the virtual queries and senders and set the protected
// state.
//
// Every reply of an outside service is checked against the session generation it was asked
// in: a sign-out, deletion or suspension starts a new generation, so a refresh, user lookup,
// sign-in or Google exchange still in flight then cannot sign the player back in.
class AccountService : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"Account";
    inline static constexpr QStringView NOT_CONFIGURED_NOTICE = u"Servidor VELDOR não configurado.";
    inline static constexpr QStringView CONNECTING_NOTICE =
        u"Conectando ao servidor… tente novamente em instantes.";
    // The version text of the terms of use, sent with a profile creation once accepted.
    inline static constexpr QStringView TERMS_VERSION = u"24 de outubro de 2026 · versão 3";
    inline static constexpr QStringView DEFAULT_AVATAR = u"warrior";

    inline static constexpr double DEFAULT_LIFETIME_S = 3600.0;
    inline static constexpr double MIN_REFRESH_DELAY_S = 30.0;
    inline static constexpr double TRANSPORT_RETRY_S = 15.0;
    inline static constexpr int UI_PENDING_MAX = 10;
    inline static constexpr int AVATAR_MAX_BYTES = 409600;
    inline static constexpr double APP_GOOGLE_TTL_S = 600.0;
    inline static constexpr double APP_GOOGLE_FIRST_POLL_S = 3.0;
    inline static constexpr double APP_GOOGLE_POLL_GAP_S = 2.0;
    inline static constexpr int APP_GOOGLE_POLL_TIMEOUT_MS = 10000;
    inline static constexpr double OAUTH_RETRY_GAP_S = 600.0;

    // The usage tracker as this service reports to it; every hook is optional.
    struct Tracker {
        // The visit id the link opens with; empty when the tracker has no ids.
        std::function<QString()> visit_id;
        // One login record: method ("email", "signup", "google", "guest"), result ("start",
        // "ok", "error") and a short code.
        std::function<void(const QString&, const QString&, const QString&)> login;
        // A standard event of the page pixel ("CompleteRegistration").
        std::function<void(const QString&)> pixel;
    };

    // The invitation and creator links; every hook is optional (a native build captures
    // nothing from a page address).
    struct InviteLinks {
        std::function<QString()> capture;
        std::function<QString()> capture_creator;
        std::function<QString()> stored_code;
        std::function<QString()> stored_creator;
        std::function<void()> clear;
        std::function<void()> clear_creator;
    };

    // What the service is created with. `current()` is this program: the packaged
    // configuration, the resolver's address, the process environment, the system clocks and
    // the system browser.
    struct Options {
        QString server_url;
        // online.cfg among the packaged resources (empty: none).
        QString packaged_cfg;
        // VELDOR_SUPABASE_URL / VELDOR_SUPABASE_KEY when set.
        std::optional<QString> supabase_url_env;
        std::optional<QString> supabase_key_env;
        // The usage tracker's platform ("windows", "android"): an app build when not empty.
        QString platform;
        bool web = false;
        std::function<qint64()> now_ms;             // monotonic milliseconds
        std::function<double()> now_s;              // wall-clock seconds
        std::function<bool(const QUrl&)> open_url;  // the system browser
        std::shared_ptr<SignInPage> page;
        Tracker tracker;
        InviteLinks invites;

        static Options current();
    };

    explicit AccountService(QObject* parent = nullptr);
    ~AccountService() override;

    // The message families this service is the channel of.
    inline static constexpr QLatin1StringView CHANNEL_PREFIXES[] = {
        protocol::account::PREFIX,          protocol::account::GUEST_PREFIX,
        protocol::account::LEAGUES_PREVIEW, protocol::account::RANKED_MODES,
        protocol::account::CASUAL_MODES,    protocol::account::BOT_PROGRESS,
        protocol::account::BOT_ERROR,       protocol::link::PONG};

    // Reads the configuration and the stored sessions and starts as the start-up order says.
    // With a clock, `update` runs on every tick and focus changes of the application are
    // followed. The service drives `session`'s link and registers its families there; without
    // one it keeps a session of its own (a service tested alone).
    void setup(Options options, platform::FrameClock* clock = nullptr,
               online::Session* session = nullptr);
    // The game session this service drives (its own until `setup` names one).
    online::Session& session();
    // One frame: the app Google poll, the refresh countdown, the link, then what waits for the
    // end of the frame.
    void update(double delta);
    // The application regained focus or resumed.
    void application_focused();

    // --- fields read by other features ---
    QString user_id() const { return _user_id; }
    QString email() const { return _email; }
    QString provider() const { return _provider; }
    QString invite_code() const { return _invite_code; }
    QString after_login() const { return _after_login; }
    void clear_after_login() { _after_login.clear(); }
    QString google_then() const { return _google_then; }
    QString refresh_token() const { return _refresh_token; }
    bool redirect_pending() const { return _redirect_pending; }
    bool needs_nickname() const { return _needs_nickname; }
    bool persistent_backend() const { return _persistent_backend; }
    // True from the first account state on the current link until it drops or a sign-out.
    bool server_ready() const { return _server_ready; }
    bool socket_open() const { return _socket_open; }
    bool leagues_preview() const { return _leagues_preview; }
    bool guest_wanted() const { return _guest_wanted; }
    bool guest_ready() const { return _guest_ready; }
    QString guest_nickname() const { return _guest_nickname; }
    QString server_url() const { return _server_url; }
    QString site_url() const { return _site_url; }
    bool busy() const { return _busy; }
    bool terms_accepted() const { return _terms_accepted; }
    void set_terms_accepted(bool on) { _terms_accepted = on; }
    QStringList ranked_modes() const { return _ranked_modes; }
    QStringList casual_modes() const { return _casual_modes; }
    QJsonObject profile() const { return _profile; }
    // The link's countdowns (see ServerLink); zero before `setup`.
    double retry_in() const;
    int retry_step() const;
    double refresh_in() const { return _refresh_in; }
    double expires_at() const { return _expires_at; }
    bool app_google_running() const { return _app_google.has_value(); }

    // Ranked mode id -> that mode's standing (`league`, `pl`, `highest_league`, ...).
    QVariantMap ranked() const { return _ranked; }
    void set_ranked_entry(const QString& mode, const QVariantMap& standing);

    // --- queries ---
    // The auth service address and its public key are both set.
    virtual bool configured() const;
    // An access token and a user id are present (a guest is not signed in).
    virtual bool signed_in() const;
    // Signed in, server ready and a non-empty profile.
    virtual bool has_profile() const;
    // No profile yet, and signed in, or a refresh token stored, or a sign-in redirect pending.
    virtual bool account_pending() const;
    // The profile's nickname, or empty.
    virtual QString nickname() const;
    bool online_ready() const;
    QString display_name() const;
    QString profile_status() const;
    QString avatar_url() const;
    QString nickname_next_change_at() const;
    bool ranked_mode_open(const QString& id) const;
    bool casual_mode_open(const QString& id) const;
    bool casual_available() const;

    // --- the link ---
    // Connects the game-server link: as the account when signed in, else as a guest. Without
    // a server address it raises the not-configured notice unless `quiet`.
    virtual void ensure_online(bool quiet = false);
    // One game-server message as a JSON text frame; false when no link is open or the send
    // failed (nothing is kept).
    virtual bool send_server(const QJsonObject& msg);
    // An interaction event, queued (at most 10) until the server has accepted the link.
    void ui_event(const QString& name, const QJsonObject& extra = {});

    // --- sign-in ---
    void sign_up(const QString& email, const QString& password, const QString& nickname);
    void sign_in(const QString& email, const QString& password);
    void recover(const QString& email);
    // A null confirmation equals the password.
    void update_password(const QString& password, const QString& confirmation = QString());
    void sign_in_google(const QString& after_login = QString(), bool force = false);
    void open_external_browser();
    void copy_game_link();
    QString game_url() const;
    QString user_agent() const;
    void sign_out();

    // --- profile operations ---
    void create_profile(const QString& nickname, const QString& avatar = QString());
    bool check_nickname(const QString& nickname);
    bool change_nickname(const QString& nickname);
    bool set_status(const QString& text);
    bool upload_avatar(const QByteArray& bytes);
    bool clear_avatar();
    // Sends each of `avatar_id`, `badge`, `title`, `frame` the look holds, as text.
    bool set_cosmetics(const QJsonObject& look);
    // Claims a ladder win; `human_color` is "w" or "b", `moves` the game's UCI moves from
    // the standard start. False when it was not sent.
    virtual bool claim_bot_victory(const QString& bot_id, const QString& human_color,
                                   const QStringList& moves);
    bool delete_account(const QString& confirmation);

signals:
    void changed();
    void profile_created();
    void notice(const QString& text, bool is_error);
    // The game link dropped: what waits for an answer on it will get none.
    void link_dropped();
    // The account is gone and the service goes on as a guest.
    void account_deleted(const QString& message);
    // The deletion was refused.
    void account_delete_failed(const QString& code, const QString& message);
    // The session ended for a suspended account.
    void account_suspended(const QString& message);
    // An account error, after the service's own handling (a retry, a notice).
    void account_error(const QString& code, const QString& message);
    void nickname_checked(const QString& nickname, bool available, const QString& error);
    void nickname_changed(const QString& nickname, const QString& next_change_at);
    void nickname_failed(const QString& code, const QString& message,
                         const QString& next_change_at);
    void status_saved(const QString& status);
    void status_failed(const QString& code, const QString& message);
    void avatar_saved(const QString& avatar_url);
    void avatar_failed(const QString& code, const QString& message);
    void cosmetics_state(const QJsonObject& look);
    void cosmetics_saved();
    void cosmetics_failed(const QString& code, const QString& message, const QString& field);
    void entitlements_changed(const QJsonObject& entitlements);
    // The `bots` object of an account state (with `new_bot` null when absent) or a whole
    // ladder progress message.
    void bot_progress_changed(const QJsonObject& data);
    // One ladder refusal; every field as text, empty when absent.
    void bot_progress_failed(const QString& code, const QString& message, const QString& bot_id);
    void google_blocked(const QString& app, const QString& os_name);
    void recovery_started();

public:
    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override;

protected:
    QString _user_id;
    QString _invite_code;
    QString _after_login;
    QString _refresh_token;
    bool _redirect_pending = false;
    bool _needs_nickname = false;
    bool _server_ready = false;
    bool _socket_open = false;
    bool _leagues_preview = false;
    bool _guest_wanted = false;
    bool _guest_ready = false;
    QVariantMap _ranked;
    QJsonObject _profile;

private:
    struct AppGoogle {
        QString c;
        QString v;
        double until = 0.0;
        double next = 0.0;
        QString base;
        bool busy = false;
    };
    using Done = std::function<void(int, const QJsonObject&)>;

    double _now_s() const;
    qint64 _now_ms() const;
    void _at_end_of_frame(std::function<void()> step);
    void _debug(const QString& line) const;
    void _report(const QString& method, const QString& result, const QString& code = QString());

    // link
    void _on_link_opened();
    bool _send(const QJsonObject& msg);
    void _server_auth();
    void _send_guest_auth();
    void _flush_ui_pending();

    // auth service
    void _auth_request(const QString& method, const QString& path, const QJsonObject& body,
                       Done done, const QString& bearer = QString());
    QString _redirect_suffix() const;
    void _adopt_session(const QJsonObject& body);
    void _take_user(const QJsonObject& user);
    void _refresh_session();
    void _clear_session();
    void _write_refresh_token();

    // Google
    void _app_google_start();
    void _app_google_poll();
    void _app_google_exchange(const QString& code, const QString& verifier);
    bool _adopt_redirect_session();
    void _oauth_error(const QString& description, const QString& code);

    // account state
    void _on_acct_state(const QJsonObject& msg);
    void _on_guest_state(const QJsonObject& msg);
    void _on_acct_error(const QJsonObject& msg);
    bool _take_modes(const QJsonValue& value, QStringList& list, bool& known);
    void _on_deleted(const QJsonObject& msg);
    void _on_suspended(const QJsonObject& msg);

    Options _options;
    bool _set_up = false;
    online::Session* _session = nullptr;
    online::ServerLink* _link = nullptr;
    QNetworkAccessManager* _net = nullptr;
    QList<std::function<void()>> _end_of_frame;

    // configuration
    QString _supabase_url;
    QString _public_key;
    QString _site_url;
    QString _server_url;

    // session
    QString _access_token;
    QString _email;
    QString _provider;
    double _expires_at = 0.0;
    double _refresh_in = 0.0;
    bool _refresh_busy = false;
    bool _busy = false;
    bool _auth_retried = false;
    QString _pending_nickname;
    quint64 _session_gen = 0;

    // guest
    QString _guest_token;
    QString _guest_nickname;

    // account state
    bool _persistent_backend = false;
    bool _creating_profile = false;
    bool _creator_to_clear = false;
    bool _terms_accepted = false;
    QStringList _ranked_modes;
    QStringList _casual_modes;
    bool _ranked_modes_known = false;
    bool _casual_modes_known = false;
    QList<QJsonObject> _ui_pending;

    // Google
    QString _google_then;
    std::optional<AppGoogle> _app_google;
};

}  // namespace account
