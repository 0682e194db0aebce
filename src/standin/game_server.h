#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "chess/result.h"
#include "standin/connection_gate.h"
#include "standin/rate_limiter.h"
#include "standin/crown_shop.h"
#include "standin/quota_service.h"
#include "standin/match_engine.h"
#include "standin/match_chat_service.h"
#include "standin/standin_config.h"
#include "standin/look_rules.h"
#include "standin/memberships.h"
#include "standin/standings.h"
#include "standin/store.h"

class QHttpServerRequest;
class QWebSocket;

namespace standin {

// The game server: one WebSocket per client carrying JSON messages matched by `type`, and the
// HTTP paths beside it (/app-login/done and /app-login/claim of the app Google sign-in,
// /app-version, /t, the photo path /avatar, and the key-guarded control paths /standin/...).
//
// A link starts anonymous. "acct_auth" with a live access token of the auth service makes it
// an account's link and is answered by "acct_state"; "guest_auth" makes it a guest's and is
// answered by "guest_state". Every rule the client relies on is checked again here: names,
// the 30-day name lock, owned looks, photo size and kind, and ladder wins replayed move by move.
class GameServer : public QObject {
    Q_OBJECT

public:
    explicit GameServer(QObject* parent = nullptr);
    ~GameServer() override;

    // `budget` counts connections over every server of the process (one of its own if null).
    void setup(const StandinConfig& config, Store& store, ConnectionBudget* budget = nullptr);
    chess::Result<int> start(int port);
    int port() const { return _port; }
    QString url() const;
    QString http_origin() const;
    int link_count() const { return int(_links.size()); }

    // Largest message accepted on a link; an avatar upload (546,136 characters) fits.
    inline static constexpr qint64 MAX_MESSAGE_BYTES = 1024 * 1024;
    inline static constexpr qint64 NICKNAME_LOCK_S = 30LL * 24 * 3600;
    inline static constexpr qsizetype AVATAR_MAX_BYTES = 409600;
    inline static constexpr qint64 CLAIM_LIFETIME_S = 600;
    // Look changes an account may make at once before "rate_limited" (then one a second).
    inline static constexpr int LOOK_BURST = 20;

    // Suspends (a non-empty message) or reinstates an account; its live links are told.
    bool suspend(const QString& email, const QString& message);
    // A paid purchase confirmed by the payment side: recorded, and the account's new rights
    // sent to its open links. False for an unknown account or product.
    bool record_payment(const QString& email, const QString& product);
    // Replaces the open mode lists and tells every link.
    void set_modes(const QStringList& ranked, const QStringList& casual);
    // The account's links on these sessions lose the account: every session of the account
    // but `kept` (a password change; told "invalid_token"), or one (a sign-out; told
    // "acct_logged_out").
    void end_sessions(const QString& user_id, const QString& kept);
    void end_session(const QString& session_id);
    // Closes the connections and links past their time limits and takes the account from
    // links whose access token has expired; a timer does it every second.
    void sweep();
    // Replaces the answer of /app-version (a JSON object with one member per platform).
    void set_app_version(const QJsonObject& answer) { _app_version = answer; }
    QJsonObject app_version() const { return _app_version; }
    // Online chess: queues, matches and the computer opponent.
    MatchEngine& matches() { return *_matches; }
    MatchChatService& match_chat() { return *_chat; }

private:
    struct Link {
        QString user_id;        // an account's link when not empty
        QString guest_digest;   // a guest's link when not empty
        QString session_id;     // the auth session of the account's access token
        qint64 expires_at = 0;  // when that access token dies (Unix seconds)
        qint64 opened_ms = 0;
        qint64 heard_ms = 0;         // the last message received
        bool authenticated = false;  // an account or a guest was accepted once
        bool ui_link_seen = false;
        bool closing = false;  // being closed: nothing more is sent
        TokenBucket ui;
    };
    struct Claim {
        QString code;
        QString error;
        qint64 at = 0;
    };

    void _accept();
    void _receive(QWebSocket* socket, const QString& text);
    void _send(QWebSocket* socket, const QJsonObject& message);
    void _send_text(QWebSocket* socket, const QString& text);
    // Takes the account from a link whose session ended, and tells its client.
    void _end_account(QWebSocket* socket, Link& link);
    // Closes a link after the current call: dropping it at once would pull it out from under
    // loops over the links.
    void _close(QWebSocket* socket, Link& link, const char* reason);
    void _ui_record(QWebSocket* socket, Link& link, const QString& type, const QString& text);
    QHttpServerResponse _tracking_batch(const QHttpServerRequest& request);
    qint64 _now_ms() const { return _config->now_ms(); }
    void _send_error(QWebSocket* socket, const char* code, const QString& message,
                     const QString& request = {});
    void _account_error(QWebSocket* socket, const char* code, const QString& message,
                        const QJsonValue& next_change_at = QJsonValue());
    // Sends the account state to every link of that account.
    void _push_state(const QString& user_id);
    QJsonObject _account_state(const QString& user_id);
    QJsonObject _bot_progress(const QString& user_id, const QJsonValue& new_bot);
    QString _avatar_url(const Store::Profile& profile) const;

    void _acct_auth(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _guest_auth(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _create_profile(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _check_nickname(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _change_nickname(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _set_status(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _avatar_upload(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _avatar_clear(QWebSocket* socket, Link& link);
    void _set_cosmetics(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _bot_victory(QWebSocket* socket, Link& link, const QJsonObject& msg);
    void _bot_progress_request(QWebSocket* socket, Link& link);
    void _delete(QWebSocket* socket, Link& link, const QJsonObject& msg);

    // The HTTP paths; nothing for a path this server does not have.
    std::optional<QHttpServerResponse> _route(const QHttpServerRequest& request);
    QHttpServerResponse _app_login_done(const QHttpServerRequest& request);
    QHttpServerResponse _app_login_claim(const QHttpServerRequest& request);
    QHttpServerResponse _avatar(const QHttpServerRequest& request);
    QHttpServerResponse _control(const QHttpServerRequest& request, const QString& what);
    qint64 _now() const;

    const StandinConfig* _config = nullptr;
    Store* _store = nullptr;
    std::unique_ptr<QAbstractHttpServer> _http;
    std::unique_ptr<ConnectionBudget> _own_budget;
    ConnectionBudget* _budget = nullptr;
    ConnectionGate* _gate = nullptr;
    QTimer _sweeper;
    RateLimiter _new_guests;
    RateLimiter _tracking;
    RateLimiter _looks;  // look changes per account
    int _port = 0;
    QHash<QWebSocket*, Link> _links;
    QHash<QString, Claim> _claims;
    QStringList _ranked_modes;
    QStringList _casual_modes;
    QJsonObject _app_version;
    QuotaService _quota;
    CrownShop _shop;
    // Who sends on the link; the profile's record is read from the store only when asked.
    MatchEngine::Peer _peer(const Link& link, bool with_record = true);
    Standings _standings;
    Purchases _purchases;
    // What the account may wear: its bot wins, best league and paid memberships.
    LookRules::Owner _owner(const QString& user_id);
    std::unique_ptr<MatchEngine> _matches;
    std::unique_ptr<MatchChatService> _chat;
};

}  // namespace standin
