/*
 * Runs Google login along two routes and turns the outcome into a session through _adopt_session.
 * On a platform build, _app_google_start opens an authorize address and stores a flow in
 * _app_google, _app_google_poll asks the game server for the resulting code, and
 * _app_google_exchange trades that code for tokens. On the web, the page itself navigates away and
 * _adopt_redirect_session later reads the tokens or the error from the address it came back with.
 * Errors in that address go to _oauth_error, which may restart the sign-in once per retry gap.
 * In-app browsers are turned back with google_blocked, and the user can then move on through
 * open_external_browser or copy_game_link.
 */
#include "account/account_service.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "account/account_rules.h"
#include "account/account_wire.h"

// Google sign-in: the app flow through the system browser and the web flow through the page.
namespace account {

using namespace wire;

// --- Google sign-in ------------------------------------------------------------------------

QString AccountService::user_agent() const
{
    // Empty when there is no web page. AccountRules::in_app_browser and mobile_os both answer an
    // empty string for an empty agent, so callers need no extra check.
    return _options.web && _options.page ? _options.page->user_agent() : QString();
}

// The page gives its query without the leading "?", so it is put back here and only when there is
// something to follow it: path "/play" with query "a=1" ends in "/play?a=1". The hash is left out.
QString AccountService::game_url() const
{
    if (_options.web && _options.page) {
        const QString query = _options.page->query();
        return _options.page->origin() + _options.page->path() +
               (query.isEmpty() ? QString() : QStringLiteral("?") + query);
    }
    return _site_url;
}

// Passing force as true skips the in-app browser stop. The after_login value matters on the web
// route alone; the app flow does not receive it.
void AccountService::sign_in_google(const QString& after_login, bool force)
{
    if (!_set_up || !configured()) return;
    // Tested before the web option, so a build with a platform name takes the app flow even if web
    // is also set.
    if (!_options.platform.isEmpty()) {
        _app_google_start();
        return;
    }
    if (!_options.web) {
        emit notice(QStringLiteral("Entrar com Google está disponível na versão Web do VELDOR."),
                    true);
        return;
    }
    _google_then = after_login;
    const QString agent = user_agent();
    const QString app = AccountRules::in_app_browser(agent);
    // The attempt ends here inside an embedded browser. The google_blocked signal carries the app
    // and the system, which is what a listener needs to offer a way out.
    if (!app.isEmpty() && !force) {
        ui_event(QStringLiteral("google_inapp"), QJsonObject{{QStringLiteral("app"), app}});
        emit google_blocked(app, AccountRules::mobile_os(agent));
        return;
    }
    if (!app.isEmpty())
        ui_event(QStringLiteral("google_inapp_force"), QJsonObject{{QStringLiteral("app"), app}});
    _report(QStringLiteral("google"), QStringLiteral("start"));
    // Navigating unloads the page and everything in memory with it, so the destination has to be
    // put in session storage before the navigate call below.
    if (!after_login.isEmpty())
        _options.page->session_set(QStringLiteral("veldor_after_login"), after_login);
    // The return address is _site_url, not game_url(), so the query of the current page does not
    // come back with the login.
    _options.page->navigate(
        _supabase_url +
        QStringLiteral("/auth/v1/authorize?provider=google&prompt=select_account"
                       "&redirect_to=") +
        uri(_site_url));
}

void AccountService::open_external_browser()
{
    if (!_options.web) return;
    const QString address = game_url();
    const QString os = AccountRules::mobile_os(user_agent());
    ui_event(QStringLiteral("google_open_browser"), QJsonObject{{QStringLiteral("os"), os}});
    QString target = address;
    if (os == QLatin1String("android")) {
        QString bare = address;
        if (bare.startsWith(QLatin1String("https://")))
            bare = bare.mid(8);
        else if (bare.startsWith(QLatin1String("http://")))
            bare = bare.mid(7);
        target = QStringLiteral("intent://") + bare +
                 QStringLiteral(
                     "#Intent;scheme=https;package=com.android.chrome;"
                     "S.browser_fallback_url=") +
                 uri(address) + QStringLiteral(";end");
    } else if (os == QLatin1String("ios")) {
        target = QStringLiteral("x-safari-") + address;
    }
    // With any other system the target is still the plain address, so the page just loads it
    // again.
    _options.page->navigate(target);
}

void AccountService::copy_game_link()
{
    const QString address = game_url();
    // The clipboard belongs to QGuiApplication. In a process with a plain QCoreApplication the
    // cast gives null and this step is skipped.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->clipboard()->setText(address);
    if (_options.web && _options.page) _options.page->clipboard_write(address);
    emit notice(QStringLiteral("Link copiado! Cole no Chrome ou no Safari para abrir o VELDOR."),
                false);
}

// Starts a PKCE flow. The value c travels in the return address and later identifies the claim,
// while v stays in the flow and only its challenge goes into the authorize address. The token
// request must present the same v, so losing the flow means starting over.
void AccountService::_app_google_start()
{
    const QString base = AccountRules::http_base(_server_url);
    if (base.isEmpty()) {
        emit notice(
            QStringLiteral("Sem conexão com o servidor do VELDOR. Tente de novo em instantes."),
            true);
        return;
    }
    AppGoogle flow;
    flow.c = random_hex(16);
    flow.v = random_hex(32);
    flow.base = base;
    const double now = _now_s();
    // Both times are absolute, on the _now_s clock: after until the flow is dropped, and before
    // next no claim is sent.
    flow.until = now + APP_GOOGLE_TTL_S;
    flow.next = now + APP_GOOGLE_FIRST_POLL_S;
    const QString back = base + QStringLiteral("/app-login/done?c=") + flow.c;
    const QString authorize =
        _supabase_url +
        QStringLiteral("/auth/v1/authorize?provider=google&prompt=select_account&redirect_to=") +
        uri(back) + QStringLiteral("&code_challenge=") + AccountRules::pkce_challenge(flow.v) +
        QStringLiteral("&code_challenge_method=s256");
    // Replaces a flow still under way. A late reply to the earlier one is then ignored, because
    // its c no longer matches.
    _app_google = flow;
    _report(QStringLiteral("google"), QStringLiteral("start"));
    if (_options.open_url) _options.open_url(QUrl(authorize));
    emit notice(QStringLiteral("Entre com o Google no navegador e volte para o app."), false);
}

// Meant to be called repeatedly; each call sends at most one claim. The flow ends on expiry, on an
// error answer or on a code, and every other outcome leaves it in place for a later call.
void AccountService::_app_google_poll()
{
    // While a claim is in flight nothing else is checked, expiry included, so a reply arriving
    // shortly after until is still accepted.
    if (!_app_google || _app_google->busy) return;
    const double now = _now_s();
    if (now > _app_google->until) {
        _app_google.reset();
        return;
    }
    if (now < _app_google->next) return;
    _app_google->busy = true;
    // The gap counts from the sending of this claim, not from its reply.
    _app_google->next = now + APP_GOOGLE_POLL_GAP_S;
    const QString claim = _app_google->c;
    QNetworkRequest request(
        QUrl(_app_google->base + QStringLiteral("/app-login/claim?c=") + claim));
    request.setTransferTimeout(APP_GOOGLE_POLL_TIMEOUT_MS);
    if (!request.url().isValid()) {
        // No reply will come to clear busy on this path, so it is cleared by hand; otherwise
        // polling would stop for good.
        _app_google->busy = false;
        return;
    }
    QNetworkReply* reply = _net->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, claim] {
        // Scheduled first so that each early return below still frees the reply.
        reply->deleteLater();
        // The flow may have been dropped or replaced while the claim was out. Comparing c keeps an
        // old reply from clearing busy on, or finishing, a newer flow.
        if (!_app_google || _app_google->c != claim) return;
        _app_google->busy = false;
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A reply without an HTTP status, such as a timeout or a lost connection, counts as 0 and
        // falls into the retry case below.
        const int status = code.isValid() ? code.toInt() : 0;
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        if (status != 200 || !doc.isObject()) return;
        const QJsonObject answer = doc.object();
        // The presence of the key decides, not its value.
        if (answer.contains(QStringLiteral("pending"))) return;
        // Copied out before the reset, which destroys the flow that holds it. Resetting before the
        // exchange also stops further claims for the same code.
        const QString verifier = _app_google->v;
        _app_google.reset();
        if (answer.contains(QStringLiteral("error"))) {
            const QJsonValue error = answer.value(QStringLiteral("error"));
            _report(QStringLiteral("google"), QStringLiteral("error"),
                    (error.isString() ? error.toString() : QStringLiteral("erro")).left(40));
            emit notice(QStringLiteral("O Google não completou o login. Tente de novo."), true);
            return;
        }
        _app_google_exchange(text_field(answer, QStringLiteral("code")), verifier);
    });
}

// The verifier must be the one whose challenge was sent in the authorize address, or the token
// endpoint refuses the code.
void AccountService::_app_google_exchange(const QString& code, const QString& verifier)
{
    const quint64 gen = _session_gen;
    _auth_request(
        QStringLiteral("POST"), QStringLiteral("/auth/v1/token?grant_type=pkce"),
        QJsonObject{{QStringLiteral("auth_code"), code},
                    {QStringLiteral("code_verifier"), verifier}},
        [this, gen](int status, const QJsonObject& body) {
            // If the session generation moved on while the request was out, the answer is dropped
            // without a report or a notice, so it cannot replace the newer session state.
            if (gen != _session_gen) return;
            if (status == 200 && !text_field(body, QStringLiteral("access_token")).isEmpty()) {
                _report(QStringLiteral("google"), QStringLiteral("ok"));
                _adopt_session(body);
                emit notice(QStringLiteral("Pronto! Você entrou com o Google."), false);
                return;
            }
            // Reached also by a 200 without an access token. With no code in the body, the report
            // then reads "http_200".
            _report(QStringLiteral("google"), QStringLiteral("error"),
                    AccountRules::error_code(status, body));
            emit notice(AccountRules::auth_error_text(status, body), true);
        });
}

// Returns true only when tokens were found in the hash and their adoption was queued. Every error
// path returns false, even though it has handled the address.
bool AccountService::_adopt_redirect_session()
{
    if (!_options.web) return false;
    SignInPage& page = *_options.page;
    // 1. An error in the query.
    const QString query = page.query();
    if (query.contains(QLatin1String("error_description="))) {
        const QJsonObject q = AccountRules::split_query(query);
        const QString hash = page.hash();
        // Drops the whole query but keeps the hash, so a reload does not show the same error
        // again.
        page.replace_history(page.path() +
                             (hash.isEmpty() ? QString() : QStringLiteral("#") + hash));
        _oauth_error(text_field(q, QStringLiteral("error_description"))
                         .replace(QLatin1Char('+'), QLatin1Char(' ')),
                     text_field(q, QStringLiteral("error_code")));
        return false;
    }
    // 2. The hash.
    const QString hash = page.hash();
    if (hash.size() < 1) return false;  // the page gives the hash without its "#"
    const QJsonObject h = AccountRules::split_query(hash);
    // A hash with neither key is not a login answer, so it stays in the address untouched.
    if (!h.contains(QStringLiteral("access_token")) &&
        !h.contains(QStringLiteral("error_description")))
        return false;
    // 3. The hash disappears from the address.
    page.replace_history(page.path() + (query.isEmpty() ? QString() : QStringLiteral("?") + query));
    // 4. An error.
    if (h.contains(QStringLiteral("error_description"))) {
        _oauth_error(text_field(h, QStringLiteral("error_description"))
                         .replace(QLatin1Char('+'), QLatin1Char(' ')),
                     text_field(h, QStringLiteral("error_code")));
        return false;
    }
    // 5.–9.
    _redirect_pending = true;
    // A password recovery link comes back through the same hash, so it must not be reported as a
    // Google success.
    const bool recovery = text_field(h, QStringLiteral("type")) == QLatin1String("recovery");
    if (!recovery) _report(QStringLiteral("google"), QStringLiteral("ok"));
    const QString expires = text_field(h, QStringLiteral("expires_in"));
    const QJsonObject body{
        {QStringLiteral("access_token"), text_field(h, QStringLiteral("access_token"))},
        {QStringLiteral("refresh_token"), text_field(h, QStringLiteral("refresh_token"))},
        {QStringLiteral("expires_in"), expires.isEmpty() ? QStringLiteral("3600") : expires}};
    // The body is captured by value because it is a local that is gone when the callback runs
    // later. For recovery, the signal is queued after the adoption.
    _at_end_of_frame([this, body] { _adopt_session(body); });
    if (recovery) _at_end_of_frame([this] { emit recovery_started(); });
    return true;
}

void AccountService::_oauth_error(const QString& description, const QString& code)
{
    // A state error means the login came back to a browser that does not hold its start. The code
    // or the word "state" anywhere in the description is enough.
    const bool state_error = code == QLatin1String("bad_oauth_state") ||
                             description.toLower().contains(QLatin1String("state"));
    QString short_code = !code.isEmpty() ? code
                         : state_error   ? QStringLiteral("bad_oauth_state")
                                         : QStringLiteral("erro");
    // An empty code with the description "invalid state" is reported as "bad_oauth_state invalid
    // state".
    if (state_error) short_code += QLatin1Char(' ') + description.left(40);
    _report(QStringLiteral("google"), QStringLiteral("error"), short_code);
    if (!state_error) {
        _at_end_of_frame([this, description] {
            emit notice(QStringLiteral("Login não concluído: ") + description, true);
        });
        return;
    }
    SignInPage& page = *_options.page;
    const QString key = QStringLiteral("veldor_oauth_retry_at");
    QString stored = page.session_get(key);
    // The stamp is kept in both storages, so the retry limit still holds when the session copy is
    // gone. No stamp, or one that is not a number, reads as 0.
    if (stored.isEmpty()) stored = page.local_get(key);
    const double last = stored.toDouble();
    const QString agent = user_agent();
    const QString app = AccountRules::in_app_browser(agent);
    const double now = _now_s();
    // A retry needs a normal browser and more than the gap since the last one. The stamp is
    // written before sign_in_google leaves the page; without it a login that keeps failing would
    // redirect in a loop.
    if (app.isEmpty() && now - last > OAUTH_RETRY_GAP_S) {
        const QString stamp = QString::number(qint64(now));
        page.session_set(key, stamp);
        page.local_set(key, stamp);
        ui_event(QStringLiteral("google_state_retry"));
        _at_end_of_frame([this] {
            emit notice(QStringLiteral("Quase lá! Continuando o login com Google…"), false);
            sign_in_google(_after_login, true);
        });
        return;
    }
    ui_event(QStringLiteral("google_state_failed"), QJsonObject{{QStringLiteral("app"), app}});
    if (!app.isEmpty()) {
        const QString os = AccountRules::mobile_os(agent);
        _at_end_of_frame([this, app, os] { emit google_blocked(app, os); });
        return;
    }
    _at_end_of_frame([this] {
        emit notice(
            QStringLiteral("O login com Google não terminou (ele começou em outro navegador, "
                           "como o do Instagram). Toque em CONTINUAR COM GOOGLE de novo aqui "
                           "ou entre com e-mail e senha."),
            true);
    });
}

}  // namespace account
