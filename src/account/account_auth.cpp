/*
 * Signs players up, in and out over HTTP, and keeps the resulting session alive. The public calls
 * check their input, then go through _auth_request, whose callback reports the outcome; a reply
 * carrying an access token goes to _adopt_session, which stores it, sets the next refresh and
 * authenticates on the game link. _clear_session undoes all of that and raises `_session_gen`.
 * Callbacks compare that number with the one noted when they were sent, so a late reply cannot
 * revive a closed session. `_busy` admits one user request at a time, while refreshes have their
 * own flag.
 */
#include "account/account_service.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "account/account_rules.h"
#include "account/account_wire.h"

// Requests to the authentication service and the sessions they open, refresh and close.
namespace account {

using namespace wire;

// --- requests to the authentication service ------------------------------------------------

void AccountService::_auth_request(const QString& method, const QString& path,
                                   const QJsonObject& body, Done done, const QString& bearer)
{
    // `path` is appended as it stands, query included. `done` gets the HTTP status and the JSON
    // object of the reply.
    QNetworkRequest request(QUrl(_supabase_url + path));
    request.setRawHeader("apikey", _public_key.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    const QByteArray payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = nullptr;
    if (!request.url().isValid() || _net == nullptr) {
        // A request that cannot start reports a transport failure.
        _at_end_of_frame([done] { done(0, QJsonObject()); });
        return;
    }
    // Any method other than GET and PUT is sent as POST, and a GET leaves `body` out.
    if (method == QLatin1String("GET"))
        reply = _net->get(request);
    else if (method == QLatin1String("PUT"))
        reply = _net->put(request, payload);
    else
        reply = _net->post(request, payload);
    // With `this` as context, Qt drops the callback if the service is destroyed before the reply
    // arrives.
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        // Qt does not allow a reply to be deleted directly inside its finished signal, so it is
        // left to the event loop.
        reply->deleteLater();
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without an HTTP status, as when the connection fails, the status is 0, the same value a
        // request that could not start reports.
        const int status = code.isValid() ? code.toInt() : 0;
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        // A body that is not a JSON object becomes an empty one, so callbacks can look fields up
        // without checking first.
        done(status, doc.isObject() ? doc.object() : QJsonObject());
    });
}

// Starts with `?`, so it fits only paths that have no query yet, such as signup and recover; the
// token paths already carry one.
QString AccountService::_redirect_suffix() const
{
    return _site_url.isEmpty() ? QString() : QStringLiteral("?redirect_to=") + uri(_site_url);
}

// A successful sign-up ends in one of two ways: with an access token the session opens at once,
// without one the player is told to confirm by e-mail first.
void AccountService::sign_up(const QString& email, const QString& password, const QString& nickname)
{
    if (_busy || !configured()) return;
    if (!AccountRules::valid_email(email)) {
        emit notice(QStringLiteral("Digite um e-mail válido."), true);
        return;
    }
    // Counts code points, not UTF-16 units: four emoji outside the basic plane have a QString size
    // of 8 but count as 4 here.
    if (password.toUcs4().size() < AccountRules::PASSWORD_MIN) {
        emit notice(QStringLiteral("A senha precisa ter pelo menos 8 caracteres."), true);
        return;
    }
    const QString name_error = AccountRules::nickname_error(AccountRules::clean_nickname(nickname));
    if (!name_error.isEmpty()) {
        emit notice(name_error, true);
        return;
    }
    _busy = true;
    _report(QStringLiteral("signup"), QStringLiteral("start"));
    _pending_nickname = nickname.trimmed();
    const QString trimmed = email.trimmed();
    // Noted before sending; _clear_session raises the member, so a difference in the callback
    // means the session was cleared meanwhile.
    const quint64 gen = _session_gen;
    _auth_request(
        QStringLiteral("POST"), QStringLiteral("/auth/v1/signup") + _redirect_suffix(),
        QJsonObject{{QStringLiteral("email"), trimmed}, {QStringLiteral("password"), password}},
        [this, trimmed, gen](int status, const QJsonObject& body) {
            // Released before the generation check, because a stale reply must still free the
            // service for the next request.
            _busy = false;
            if (gen != _session_gen) return;
            if (status >= 200 && status < 300) {
                _report(QStringLiteral("signup"), QStringLiteral("ok"));
                if (!text_field(body, QStringLiteral("access_token")).isEmpty()) {
                    _adopt_session(body);
                } else {
                    emit notice(QStringLiteral("Conta criada! Confirme pelo link enviado "
                                               "para %1 e depois entre.")
                                    .arg(trimmed),
                                false);
                }
                return;
            }
            // A refused sign-up must not leave its nickname waiting for a later session; a
            // successful one keeps it.
            _pending_nickname.clear();
            _report(QStringLiteral("signup"), QStringLiteral("error"),
                    AccountRules::error_code(status, body));
            emit notice(AccountRules::auth_error_text(status, body), true);
        });
}

void AccountService::sign_in(const QString& email, const QString& password)
{
    if (_busy || !configured()) return;
    if (!AccountRules::valid_email(email) || password.isEmpty()) {
        emit notice(QStringLiteral("Digite e-mail e senha."), true);
        return;
    }
    _busy = true;
    _report(QStringLiteral("email"), QStringLiteral("start"));
    const quint64 gen = _session_gen;
    _auth_request(
        QStringLiteral("POST"), QStringLiteral("/auth/v1/token?grant_type=password"),
        QJsonObject{{QStringLiteral("email"), email.trimmed()},
                    {QStringLiteral("password"), password}},
        [this, gen](int status, const QJsonObject& body) {
            _busy = false;
            if (gen != _session_gen) return;
            // Status 200 alone is not enough: without an access token there is nothing to adopt,
            // and the reply is handled as an error.
            if (status == 200 && !text_field(body, QStringLiteral("access_token")).isEmpty()) {
                _report(QStringLiteral("email"), QStringLiteral("ok"));
                _adopt_session(body);
                return;
            }
            _report(QStringLiteral("email"), QStringLiteral("error"),
                    AccountRules::error_code(status, body));
            emit notice(AccountRules::auth_error_text(status, body), true);
        });
}

void AccountService::recover(const QString& email)
{
    if (_busy || !configured()) return;
    if (!AccountRules::valid_email(email)) {
        emit notice(QStringLiteral("Digite o e-mail da sua conta."), true);
        return;
    }
    _busy = true;
    _auth_request(QStringLiteral("POST"), QStringLiteral("/auth/v1/recover") + _redirect_suffix(),
                  QJsonObject{{QStringLiteral("email"), email.trimmed()}},
                  [this](int status, const QJsonObject& body) {
                      // No generation check here, since this reply only shows a notice and touches
                      // no session data.
                      _busy = false;
                      if (status >= 200 && status < 300) {
                          emit notice(
                              QStringLiteral("Se existir uma conta com este e-mail, enviamos "
                                             "um link para criar uma nova senha."),
                              false);
                          return;
                      }
                      emit notice(AccountRules::auth_error_text(status, body), true);
                  });
}

void AccountService::update_password(const QString& password, const QString& confirmation)
{
    if (_busy) return;
    if (!signed_in()) {
        emit notice(QStringLiteral("Entre na sua conta para definir uma senha."), true);
        return;
    }
    // A null confirmation means none was asked for, so the password is compared with itself. An
    // empty but non-null one is still checked as typed.
    const QString error =
        AccountRules::password_error(password, confirmation.isNull() ? password : confirmation);
    if (!error.isEmpty()) {
        emit notice(error, true);
        return;
    }
    _busy = true;
    // The user at the time of sending; success is announced only if the reply names the same id.
    const QString noted = _user_id;
    _auth_request(
        QStringLiteral("PUT"), QStringLiteral("/auth/v1/user"),
        QJsonObject{{QStringLiteral("password"), password}},
        [this, noted](int status, const QJsonObject& body) {
            _busy = false;
            if (status == 200 && text_field(body, QStringLiteral("id")) == noted &&
                !noted.isEmpty()) {
                emit notice(QStringLiteral("Senha salva. Agora você também pode entrar "
                                           "com e-mail e senha."),
                            false);
            } else if (status == 200) {
                emit notice(QStringLiteral("Resposta inesperada do serviço de contas. A "
                                           "senha não foi confirmada."),
                            true);
            } else {
                emit notice(AccountRules::auth_error_text(status, body), true);
            }
        },
        _access_token);
}

// --- sessions ------------------------------------------------------------------------------

void AccountService::_take_user(const QJsonObject& user)
{
    _user_id = text_field(user, QStringLiteral("id"));
    _email = text_field(user, QStringLiteral("email"));
    const QString provider = text_field(user.value(QStringLiteral("app_metadata")).toObject(),
                                        QStringLiteral("provider"));
    // A user without `app_metadata` or without a provider in it counts as an e-mail account.
    _provider = provider.isEmpty() ? QStringLiteral("email") : provider;
}

void AccountService::_write_refresh_token()
{
    // A failed write is only logged; the session goes on in memory.
    if (!account_file().write(_refresh_token)) qWarning("[conta] não foi possível gravar a sessão");
}

// Shared by sign-up, sign-in and refresh, so the body may lack parts of a session, and what the
// earlier one had is then kept where it can be.
void AccountService::_adopt_session(const QJsonObject& body)
{
    // 1. The tokens; a body without a refresh token keeps the old one.
    _access_token = text_field(body, QStringLiteral("access_token"));
    if (body.contains(QStringLiteral("refresh_token")))
        _refresh_token = text_field(body, QStringLiteral("refresh_token"));
    // 2. The lifetime and the refresh schedule.
    const QJsonValue expires = body.value(QStringLiteral("expires_in"));
    // `expires_in` may come as a number or as text; if it is missing, the default stands. Text
    // that is not a number converts to 0, which gives the shortest refresh delay below.
    double lifetime = DEFAULT_LIFETIME_S;
    if (expires.isDouble())
        lifetime = expires.toDouble();
    else if (expires.isString() && !expires.toString().isEmpty())
        lifetime = expires.toString().toDouble();
    _expires_at = _now_s() + lifetime;
    // Refreshes ahead of expiry by the skew, but not sooner than the minimum delay: a lifetime
    // equal to the skew would give 0, so the minimum is used.
    _refresh_in = std::max(MIN_REFRESH_DELAY_S, lifetime - AccountRules::TOKEN_REFRESH_SKEW_S);
    // 3. The user, when the body has one.
    const QJsonObject user = body.value(QStringLiteral("user")).toObject();
    const bool has_user = !text_field(user, QStringLiteral("id")).isEmpty();
    // A body without a user leaves the known one in place, so a refresh need not look it up again.
    if (has_user) _take_user(user);
    // 4. The stored refresh token.
    _write_refresh_token();
    // 5. Without a user id, look the user up first.
    if (_user_id.isEmpty()) {
        const quint64 gen = _session_gen;
        const QString token = _access_token;
        _auth_request(
            QStringLiteral("GET"), QStringLiteral("/auth/v1/user"), QJsonObject(),
            [this, gen, token](int status, const QJsonObject& answer) {
                // The token is compared too, because a refresh can replace it without changing the
                // generation. That newer adoption, still finding no user id, sends its own lookup.
                if (gen != _session_gen || token != _access_token) return;
                if (status == 200 && !text_field(answer, QStringLiteral("id")).isEmpty()) {
                    _take_user(answer);
                    _server_auth();
                    emit changed();
                } else {
                    // Any other answer, status 0 included, ends the session, since it cannot be
                    // tied to a user.
                    _clear_session();
                }
            },
            token);
    } else {
        // 6. Authenticate on the link at once.
        _server_auth();
    }
    // Sent even while the user lookup is pending, so listeners may see an empty user id first and
    // get a second signal once it is filled in.
    emit changed();
}

// Trades the refresh token for a new session. The outcome is one of three: adopt the new tokens,
// close the session if the service rejects the token, or try again later.
void AccountService::_refresh_session()
{
    if (_refresh_token.isEmpty() || _refresh_busy) return;
    _refresh_busy = true;
    const quint64 gen = _session_gen;
    _auth_request(
        QStringLiteral("POST"), QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
        QJsonObject{{QStringLiteral("refresh_token"), _refresh_token}},
        [this, gen](int status, const QJsonObject& body) {
            // A reply to a session that has since been cleared changes nothing.
            if (gen != _session_gen) return;
            // Cleared after the generation check, unlike `_busy`: _clear_session has already reset
            // this flag, and a newer session may have set it again for its own refresh.
            _refresh_busy = false;
            if (status == 200 && !text_field(body, QStringLiteral("access_token")).isEmpty()) {
                _adopt_session(body);
            } else if (refresh_rejected(status)) {
                _clear_session();
            } else {
                // No answer, throttled or a fault of the service: keep the session.
                _refresh_in = TRANSPORT_RETRY_S;
            }
        });
}

// Returns to the signed-out state and, if a guest was wanted and the link is open, goes back to
// guest play.
void AccountService::_clear_session()
{
    // Outdates the replies still on their way that compare generations.
    ++_session_gen;
    _access_token.clear();
    _refresh_token.clear();
    _user_id.clear();
    _email.clear();
    _provider.clear();
    _profile = QJsonObject();
    _ranked.clear();
    _needs_nickname = false;
    _server_ready = false;
    _refresh_in = 0.0;
    _refresh_busy = false;
    _expires_at = 0.0;
    // Has to follow the clearing above, so that the emptied token replaces the stored one.
    _write_refresh_token();
    _guest_ready = false;
    if (_guest_wanted && _socket_open)
        _at_end_of_frame([this] {
            // Checked again because a sign-in or a closed link may have come between the
            // scheduling and the end of the frame.
            if (!signed_in() && _guest_wanted && _socket_open) _send_guest_auth();
        });
    emit changed();
}

// Local sign-out does not wait for the service: the logout reply is ignored, so it works offline
// as well.
void AccountService::sign_out()
{
    // Both logouts go out before _clear_session, which empties the access token the first one
    // needs as its bearer. Any guest sign-in is put off to the end of the frame, so it follows the
    // link's LOGOUT.
    if (!_access_token.isEmpty() && configured())
        _auth_request(
            QStringLiteral("POST"), QStringLiteral("/auth/v1/logout"), QJsonObject(),
            [](int, const QJsonObject&) {}, _access_token);
    if (_socket_open) _send(protocol::message(protocol::account::LOGOUT));
    _clear_session();
    emit notice(QStringLiteral("Você saiu da conta."), false);
}

}  // namespace account
