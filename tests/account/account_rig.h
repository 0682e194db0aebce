/*
 * Each frame moves both clocks by the same step, hands that step to the service's update and then
 * lets Qt deliver pending events, so replies from the two fakes reach the service between updates.
 * A test calls start() to pass the options in, then steps with frame(), run() or frames_until().
 * The public switches and canned answers are read when a message or request arrives, so a test can
 * change them midway and the next reply follows.
 */
#pragma once

// An account service wired to fake clocks, a fake game server and a fake authentication
// service, stepped frame by frame.

#include <QCoreApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>

#include "account/account_service.h"
#include "fake_servers.h"
#include "isolated_home.h"

namespace account::testing {

// The handlers and options capture `this`, so the rig must stay at one address while the service
// can still call them. Its QObject members already rule out copying.
class AccountRig {
public:
    AccountRig()
    {
        // Listening comes first because the system picks the port here and options() reads it
        // through game.url(); before this the address would name port 0.
        game.listen();
        auth.handler = [this](const HttpCall& call) { return auth_answer(call); };
        // The game server accepts any access token this auth service handed out.
        game.on_message = [this](QWebSocket* s, const QJsonObject& msg) {
            const QString type = msg.value("type").toString();
            if (type == "ping" && answer_pings) game.send({{"type", "pong"}}, s);
            if (type == "acct_auth" && answer_auth) {
                if (msg.value("access_token").toString().startsWith("bad"))
                    game.send({{"type", "acct_error"},
                               {"code", "invalid_token"},
                               {"message", "Token inválido."}},
                              s);
                else
                    game.send(account_state, s);
            }
            if (type == "guest_auth" && answer_auth)
                game.send({{"type", "guest_state"},
                           {"account", false},
                           {"nickname", "Convidado_7"},
                           {"token", guest_token}},
                          s);
        };
    }

    AccountService::Options options()
    {
        AccountService::Options o;
        o.server_url = game.url();
        o.supabase_url_env = auth.origin();
        o.supabase_key_env = QStringLiteral("pub-key");
        o.platform = QStringLiteral("windows");
        // The service gets the clocks as callbacks that read the fields at call time. Plain values
        // copied here would stand still while frame() moves on.
        o.now_ms = [this] { return ms; };
        o.now_s = [this] { return s; };
        o.open_url = [this](const QUrl& url) {
            opened_urls.append(url);
            return true;
        };
        // Each login becomes one line, and an empty third part also drops its slash: "a", "b", ""
        // gives "a/b".
        o.tracker.login = [this](const QString& m, const QString& r, const QString& c) {
            logins.append(m + "/" + r + (c.isEmpty() ? QString() : "/" + c));
        };
        return o;
    }

    // The default answers of the authentication service: a session for any password grant,
    // a fresh pair for any refresh, the user for a lookup.
    std::optional<FakeHttpServer::Answer> auth_answer(const HttpCall& call)
    {
        if (call.target.startsWith("/auth/v1/token?grant_type=password"))
            return FakeHttpServer::Answer{200, session("acc-1", "ref-1")};
        if (call.target.startsWith("/auth/v1/token?grant_type=refresh_token")) {
            // No answer leaves the request parked in auth.held until the test calls
            // auth.release().
            if (hold_refresh) return std::nullopt;
            return FakeHttpServer::Answer{refresh_status, refresh_status == 200
                                                              ? session("acc-r", "ref-r")
                                                              : QJsonObject{{"error_code", "x"}}};
        }
        if (call.target.startsWith("/auth/v1/user")) return FakeHttpServer::Answer{200, user()};
        if (call.target.startsWith("/auth/v1/logout")) return FakeHttpServer::Answer{204, {}};
        return FakeHttpServer::Answer{404, {}};
    }

    QJsonObject user() const
    {
        return {{"id", "u-1"},
                {"email", "ana@veldor.com"},
                {"app_metadata", QJsonObject{{"provider", "email"}}}};
    }
    QJsonObject session(const QString& access, const QString& refresh) const
    {
        return {{"access_token", access},
                {"refresh_token", refresh},
                {"expires_in", expires_in},
                {"user", user()}};
    }

    void start() { account.setup(options()); }

    void frame(double dt = 0.016)
    {
        // Adding 0.5 rounds to the nearest millisecond: 0.016 gives 16.5, cut to 16. A step below
        // half a millisecond moves `s` but not `ms`.
        ms += qint64(dt * 1000.0 + 0.5);
        s += dt;
        account.update(dt);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    // Frames of `dt` until `done`, at most `max` of them; real time passes too, for sockets.
    bool frames_until(const std::function<bool()>& done, int max = 400, double dt = 0.016)
    {
        // `done` is tested before each frame, so a condition that already holds costs no time. The
        // defaults allow 400 × 0.016 = 6.4 seconds of fake time.
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            frame(dt);
            QThread::msleep(1);
        }
        return done();
    }
    // Runs frames of `dt` for `seconds` of fake time.
    void run(double seconds, double dt = 0.1)
    {
        // Rounds to whole frames: 1.0 / 0.1 gives 10, while 0.04 / 0.1 gives none.
        const int n = int(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) {
            frame(dt);
            QThread::msleep(1);
        }
    }

    bool sign_in_and_wait()
    {
        account.sign_in("ana@veldor.com", "segredo123");
        return frames_until([this] { return account.has_profile(); });
    }

    qint64 ms = 1000;
    double s = 1'800'000'000.0;
    // Read when a session is built, so changing it affects only sessions handed out afterwards.
    int expires_in = 3600;
    int refresh_status = 200;
    bool hold_refresh = false;
    bool answer_pings = true;
    bool answer_auth = true;
    QString guest_token = QStringLiteral("g-1");
    QJsonObject account_state{{"type", "acct_state"},
                              {"profile", QJsonObject{{"nickname", "Ana"}, {"status", ""}}},
                              {"needs_nickname", false},
                              {"persistent", true}};
    QList<QUrl> opened_urls;
    QStringList logins;

    // The service is declared after the fakes and the fields its callbacks use, so it is destroyed
    // first, while they still exist.
    FakeGameServer game;
    FakeHttpServer auth;
    AccountService account;
};

}  // namespace account::testing
