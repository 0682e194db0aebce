#pragma once

#include <QHash>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "chess/result.h"
#include "standin/connection_gate.h"
#include "standin/signin_guard.h"
#include "standin/standin_config.h"
#include "standin/store.h"

class QHttpServerRequest;

namespace standin {

// The authentication service: the REST paths under /auth/v1 that the client's auth client
// calls (sign-up, the password, refresh-token and PKCE grants, recovery, user, logout), and
// Google sign-in, whose consent page this server plays itself on loopback. Answers and error
// bodies have the hosted service's shapes (`error_code`, `msg`), so the client's error table
// applies as is.
//
// Sessions: an access token (short life) and a refresh token (long life, single use: each
// refresh hands out a new pair and the old refresh token is dead). Both belong to a session
// id; signing out ends the session. Mails (recovery, confirmation) are appended as JSON lines
// to mail/outbox.jsonl in the data folder instead of being sent.
class AuthService : public QObject {
    Q_OBJECT

public:
    explicit AuthService(QObject* parent = nullptr);
    ~AuthService() override;

    // `budget` counts connections over every server of the process (one of its own if null).
    void setup(const StandinConfig& config, Store& store, ConnectionBudget* budget = nullptr);
    // Closes connections past their request time limit now (a timer does it too).
    void sweep()
    {
        if (_gate) _gate->sweep();
    }
    // Listens on the configured address; port 0 picks a free one. The port bound, or why not.
    chess::Result<int> start(int port);
    int port() const { return _port; }
    QString origin() const;
    QString outbox_path() const;

    // Minimum time between two mails to one address.
    inline static constexpr int MAIL_INTERVAL_S = 60;
    inline static constexpr int CODE_LIFETIME_S = 300;
    // Password hashes being computed or waiting for a worker.
    int password_jobs() const { return _jobs; }
    // Runs on the worker before each hash; tests hold a hash there to look at the server
    // meanwhile.
    void set_before_hash(std::function<void()> hook) { _before_hash = std::move(hook); }
    // Addresses held back from another mail right now (they expire after the interval).
    int mail_marks() const { return int(_last_mail.size()); }

signals:
    // An account's sessions ended: all but `kept` (a password change or reset), or one session
    // (a sign-out). The game server takes the account from links on them.
    void sessions_ended(const QString& user_id, const QString& kept);
    void session_ended(const QString& session_id);

private:
    // An answer that comes later, after a hash: written only if the connection is still there.
    struct Later {
        QHttpServerResponder responder;
        QPointer<QTcpSocket> socket;
        void answer(const QHttpServerResponse& response);
    };
    using LaterPtr = std::shared_ptr<Later>;
    LaterPtr _later(QHttpServerResponder&& responder);
    // Runs `work` on a password worker, then `done` with its result on this thread. False (and
    // nothing runs) when the workers and their queue are full.
    bool _off_loop(std::function<void()> work, std::function<void()> done);
    static QHttpServerResponse _busy();

    void _signup(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    void _token(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    void _password_grant(const QJsonObject& body, const QString& address, LaterPtr later);
    QHttpServerResponse _password_checked(const QString& email, const QString& address,
                                          const QString& user_id, bool match);
    QHttpServerResponse _signup_hashed(const QString& email, const Secrets::PasswordHash& hash,
                                       const QString& redirect);
    QHttpServerResponse _refresh_grant(const QJsonObject& body);
    QHttpServerResponse _pkce_grant(const QJsonObject& body);
    QHttpServerResponse _recover(const QHttpServerRequest& request);
    QHttpServerResponse _verify(const QHttpServerRequest& request);
    void _verify_form(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    QHttpServerResponse _get_user(const QHttpServerRequest& request);
    void _put_user(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    QHttpServerResponse _logout(const QHttpServerRequest& request);
    QHttpServerResponse _authorize(const QHttpServerRequest& request);
    QHttpServerResponse _consent(const QHttpServerRequest& request);

    // New tokens; a refresh keeps its session, so signing out still ends all of it.
    QJsonObject _new_session(const Store::User& user, const QString& session_id = {});
    // The user behind a live bearer access token, with its session id.
    std::optional<std::pair<Store::User, QString>> _bearer(const QHttpServerRequest& request);
    bool _key_ok(const QHttpServerRequest& request) const;
    // Where a link may lead back to: the requested address when it is allowed (loopback or
    // under the site address), else the site address, else nothing.
    QString _return_address(const QString& requested) const;
    bool _mail(const QString& email, const QString& kind, const QString& link);
    qint64 _now() const;

    struct Consent {
        QString redirect;
        QString challenge;
        qint64 expires_at = 0;
    };

    const StandinConfig* _config = nullptr;
    Store* _store = nullptr;
    QHttpServer _http;
    std::unique_ptr<ConnectionBudget> _own_budget;
    ConnectionBudget* _budget = nullptr;
    ConnectionGate* _gate = nullptr;
    int _port = 0;
    QHash<QString, Consent> _consents;
    QHash<QString, qint64> _last_mail;
    // Checked against when an e-mail is unknown, so a sign-in takes as long either way.
    Secrets::PasswordHash _dummy;
    SigninGuard _guard;
    QThreadPool _pool;
    int _jobs = 0;
    std::function<void()> _before_hash;
};

}  // namespace standin
