#include "account/account_service.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>

#include "account/account_rules.h"
#include "account/server_link.h"
#include "account/session_file.h"
#include "online/endpoint.h"
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "platform/ini_settings.h"

namespace account {

namespace {

const QString TYPE = QStringLiteral("type");

SessionFile account_file()
{
    return SessionFile(QStringLiteral("account_session.cfg"), QStringLiteral("session"),
                       QStringLiteral("refresh_token"));
}

SessionFile guest_file()
{
    return SessionFile(QStringLiteral("guest_session.cfg"), QStringLiteral("guest"),
                       QStringLiteral("token"));
}

QString text_field(const QJsonObject& msg, const QString& key)
{
    const QJsonValue v = msg.value(key);
    return v.isString() ? v.toString() : QString();
}

QString random_hex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

QString uri(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A refresh answered by the service itself with a refusal of the token; anything else
// (no answer, throttling, a server fault) leaves the session for a later try.
bool refresh_rejected(int status)
{
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

}  // namespace

AccountService::Options AccountService::Options::current()
{
    Options o;
    o.server_url = online::Endpoint::server_url();
    o.packaged_cfg = platform::AssetLocator().path(QStringLiteral("online.cfg"));
    if (qEnvironmentVariableIsSet("VELDOR_SUPABASE_URL"))
        o.supabase_url_env = qEnvironmentVariable("VELDOR_SUPABASE_URL");
    if (qEnvironmentVariableIsSet("VELDOR_SUPABASE_KEY"))
        o.supabase_key_env = qEnvironmentVariable("VELDOR_SUPABASE_KEY");
    // The desktop program is a native app build: Google sign-in goes through the system
    // browser.
    o.platform = QStringLiteral("windows");
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    o.now_ms = [timer] { return timer->elapsed(); };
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
    return _options.now_s ? _options.now_s() : 0.0;
}

qint64 AccountService::_now_ms() const
{
    return _options.now_ms ? _options.now_ms() : 0;
}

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

void AccountService::setup(Options options, platform::FrameClock* clock)
{
    if (_set_up) return;
    _set_up = true;
    _options = std::move(options);
    if (!_options.page) _options.page = std::make_shared<SignInPage>();
    _net = new QNetworkAccessManager(this);
    _link = new ServerLink(this);

    // 1. Invitation and creator codes from the page address, and the stored invitation.
    if (_options.invites.capture) _options.invites.capture();
    if (_options.invites.capture_creator) _options.invites.capture_creator();
    if (_options.invites.stored_code) _invite_code = _options.invites.stored_code();

    // 2. The packaged configuration.
    if (!_options.packaged_cfg.isEmpty() && QFileInfo::exists(_options.packaged_cfg)) {
        const platform::IniSettings cfg(_options.packaged_cfg);
        const QString section = QStringLiteral("accounts");
        _supabase_url = cfg.string_value(section, QStringLiteral("supabase_url"));
        if (_supabase_url.endsWith(QLatin1Char('/'))) _supabase_url.chop(1);
        _public_key = cfg.string_value(section, QStringLiteral("supabase_publishable_key"));
        _site_url = cfg.string_value(section, QStringLiteral("site_url"));
    }
    // 3. The game server's address, once for the whole run.
    _server_url = _options.server_url;
    _debug(QStringLiteral("servidor: ") + _server_url);
    _link->setup(
        _server_url, [this] { return signed_in() || _guest_wanted; }, [this] { return _now_ms(); });
    connect(_link, &ServerLink::opened, this, &AccountService::_on_link_opened);
    connect(_link, &ServerLink::message, this, &AccountService::_receive);
    connect(_link, &ServerLink::lost, this, &AccountService::_on_link_lost);
    // 4. The environment.
    if (_options.supabase_url_env) _supabase_url = *_options.supabase_url_env;
    if (_options.supabase_key_env) _public_key = *_options.supabase_key_env;
    // 5. A web build without a site address comes back to its own page.
    if (_options.web && _site_url.isEmpty())
        _site_url = _options.page->origin() + _options.page->path();
    // 6. The guest token of this device.
    _guest_token = guest_file().read();

    if (clock) connect(clock, &platform::FrameClock::ticked, this, &AccountService::update);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) application_focused();
                });
    }

    // 7. Without an auth service only the guest can come back.
    if (!configured()) {
        if (!_guest_token.isEmpty()) _at_end_of_frame([this] { ensure_online(true); });
        return;
    }
    // 8. The after-login target the web sign-in left behind.
    if (_options.web) {
        const QString key = QStringLiteral("veldor_after_login");
        _after_login = _options.page->session_get(key);
        _options.page->session_remove(key);
    }
    // 9. A session in the page address, else the stored refresh token.
    if (!_adopt_redirect_session()) {
        _refresh_token = account_file().read();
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
        if (_refresh_in <= 0.0) {
            _refresh_in = 0.0;
            _refresh_session();
        }
    }
    _link->poll(delta);
    // What waits for the end of the frame may queue more for the next one.
    const QList<std::function<void()>> steps = std::exchange(_end_of_frame, {});
    for (const auto& step : steps) step();
}

void AccountService::application_focused()
{
    if (!_set_up) return;
    _link->regain_focus();
    if (signed_in() && AccountRules::session_refresh_due(_now_s(), _expires_at)) {
        _refresh_in = 0.0;
        _refresh_session();
    }
    if (_app_google) _app_google->next = 0.0;
}

void AccountService::set_ranked_entry(const QString& mode, const QVariantMap& standing)
{
    if (mode.isEmpty()) return;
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
    return has_profile() || (_guest_ready && !signed_in());
}

QString AccountService::display_name() const
{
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
    return !_ranked_modes_known || _ranked_modes.contains(id);
}

bool AccountService::casual_mode_open(const QString& id) const
{
    return !_casual_modes_known || _casual_modes.contains(id);
}

bool AccountService::casual_available() const
{
    return !_casual_modes_known || !_casual_modes.isEmpty();
}

// --- the link ------------------------------------------------------------------------------

bool AccountService::send_server(const QJsonObject& msg)
{
    return _send(msg);
}

bool AccountService::_send(const QJsonObject& msg)
{
    if (!_link || !_link->socket_open()) return false;
    if (_link->send(msg)) return true;
    _debug(QStringLiteral("send falhou (%1) para %2")
               .arg(_link->last_error())
               .arg(text_field(msg, TYPE)));
    return false;
}

void AccountService::_on_link_opened()
{
    _socket_open = true;
    const QString sid = _options.tracker.visit_id ? _options.tracker.visit_id() : QString();
    if (!sid.isEmpty())
        _send(QJsonObject{{TYPE, QStringLiteral("ui_link")}, {QStringLiteral("sid"), sid}});
    if (signed_in()) {
        _send(QJsonObject{{TYPE, QStringLiteral("acct_auth")},
                          {QStringLiteral("access_token"), _access_token}});
        _debug(QStringLiteral("acct_auth enviado"));
    } else if (_guest_wanted) {
        _send_guest_auth();
    }
}

void AccountService::_on_link_lost()
{
    _socket_open = false;
    _server_ready = false;
    _guest_ready = false;
    emit server_message(QJsonObject{{TYPE, QStringLiteral("link_lost")}});
    emit changed();
}

void AccountService::_send_guest_auth()
{
    _send(
        QJsonObject{{TYPE, QStringLiteral("guest_auth")}, {QStringLiteral("token"), _guest_token}});
}

void AccountService::_server_auth()
{
    _server_ready = false;
    if (_server_url.isEmpty()) {
        emit notice(NOT_CONFIGURED_NOTICE.toString(), true);
        return;
    }
    if (_link->socket_open()) {
        _send(QJsonObject{{TYPE, QStringLiteral("acct_auth")},
                          {QStringLiteral("access_token"), _access_token}});
        _debug(QStringLiteral("acct_auth enviado"));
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
        if (!_link->has_socket()) _link->connect_now();
        return;
    }
    _guest_wanted = true;
    if (_link->socket_open())
        _send_guest_auth();
    else if (!_link->has_socket())
        _link->connect_now();
}

void AccountService::ui_event(const QString& name, const QJsonObject& extra)
{
    QJsonObject msg = extra;
    msg.insert(TYPE, QStringLiteral("ui_event"));
    msg.insert(QStringLiteral("name"), name);
    if (_socket_open && (signed_in() || _guest_ready) && _send(msg)) return;
    _ui_pending.append(msg);
    while (_ui_pending.size() > UI_PENDING_MAX) _ui_pending.removeFirst();
}

void AccountService::_flush_ui_pending()
{
    if (_ui_pending.isEmpty()) return;
    const QList<QJsonObject> queued = std::exchange(_ui_pending, {});
    _at_end_of_frame([this, queued] {
        for (const QJsonObject& msg : queued) _send(msg);
    });
}

void AccountService::_receive(const QJsonObject& msg)
{
    const QString type = text_field(msg, TYPE);
    if (type == QLatin1String("acct_state")) {
        _on_acct_state(msg);
    } else if (type == QLatin1String("guest_state")) {
        _on_guest_state(msg);
    } else if (type == QLatin1String("leagues_preview")) {
        const bool on = msg.value(QStringLiteral("enabled")).toBool(false);
        if (on != _leagues_preview) {
            _leagues_preview = on;
            emit changed();
        }
    } else if (type == QLatin1String("acct_error")) {
        _on_acct_error(msg);
    } else if (type == QLatin1String("acct_nickname_check")) {
        emit nickname_checked(text_field(msg, QStringLiteral("nickname")),
                              msg.value(QStringLiteral("available")).toBool(false),
                              text_field(msg, QStringLiteral("error")));
    } else if (type == QLatin1String("acct_nickname_changed")) {
        emit nickname_changed(text_field(msg, QStringLiteral("nickname")),
                              text_field(msg, QStringLiteral("next_change_at")));
    } else if (type == QLatin1String("acct_avatar_saved")) {
        emit avatar_saved(text_field(msg, QStringLiteral("avatar_url")));
    } else if (type == QLatin1String("acct_status_saved")) {
        const QString status = text_field(msg, QStringLiteral("status"));
        _profile.insert(QStringLiteral("status"), status);
        emit status_saved(status);
    } else if (type == QLatin1String("acct_status_error")) {
        emit status_failed(text_field(msg, QStringLiteral("code")),
                           text_field(msg, QStringLiteral("message")));
    } else if (type == QLatin1String("acct_cosmetics_saved") ||
               type == QLatin1String("acct_logged_out") || type == QLatin1String("pong")) {
        // Nothing to do: the next account state brings the look.
    } else if (type == QLatin1String("acct_cosmetics_error")) {
        emit cosmetics_failed(text_field(msg, QStringLiteral("code")),
                              text_field(msg, QStringLiteral("message")),
                              text_field(msg, QStringLiteral("field")));
    } else if (type == QLatin1String("ranked_modes") || type == QLatin1String("casual_modes")) {
        // The list travels under the key named like the type.
        const bool ranked = type == QLatin1String("ranked_modes");
        if (_take_modes(msg.value(type), ranked ? _ranked_modes : _casual_modes,
                        ranked ? _ranked_modes_known : _casual_modes_known))
            emit changed();
    } else if (type == QLatin1String("acct_entitlements")) {
        const QJsonValue e = msg.value(QStringLiteral("entitlements"));
        emit entitlements_changed(e.isObject() ? e.toObject() : QJsonObject());
    } else if (type == QLatin1String("bot_progress")) {
        emit bot_progress_changed(msg);
    } else if (type == QLatin1String("bot_error")) {
        emit bot_progress_failed(text_field(msg, QStringLiteral("code")),
                                 text_field(msg, QStringLiteral("message")),
                                 text_field(msg, QStringLiteral("bot_id")));
    } else if (type == QLatin1String("acct_deleted")) {
        emit server_message(msg);
        _on_deleted(msg);
    } else if (type == QLatin1String("acct_suspended")) {
        _on_suspended(msg);
        emit server_message(msg);
    } else {
        emit server_message(msg);
    }
}

// --- requests to the authentication service ------------------------------------------------

void AccountService::_auth_request(const QString& method, const QString& path,
                                   const QJsonObject& body, Done done, const QString& bearer)
{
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
    if (method == QLatin1String("GET"))
        reply = _net->get(request);
    else if (method == QLatin1String("PUT"))
        reply = _net->put(request, payload);
    else
        reply = _net->post(request, payload);
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = code.isValid() ? code.toInt() : 0;
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        done(status, doc.isObject() ? doc.object() : QJsonObject());
    });
}

QString AccountService::_redirect_suffix() const
{
    return _site_url.isEmpty() ? QString() : QStringLiteral("?redirect_to=") + uri(_site_url);
}

void AccountService::sign_up(const QString& email, const QString& password, const QString& nickname)
{
    if (_busy || !configured()) return;
    if (!AccountRules::valid_email(email)) {
        emit notice(QStringLiteral("Digite um e-mail válido."), true);
        return;
    }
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
    const quint64 gen = _session_gen;
    _auth_request(
        QStringLiteral("POST"), QStringLiteral("/auth/v1/signup") + _redirect_suffix(),
        QJsonObject{{QStringLiteral("email"), trimmed}, {QStringLiteral("password"), password}},
        [this, trimmed, gen](int status, const QJsonObject& body) {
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
    const QString error =
        AccountRules::password_error(password, confirmation.isNull() ? password : confirmation);
    if (!error.isEmpty()) {
        emit notice(error, true);
        return;
    }
    _busy = true;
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
    _provider = provider.isEmpty() ? QStringLiteral("email") : provider;
}

void AccountService::_write_refresh_token()
{
    if (!account_file().write(_refresh_token)) qWarning("[conta] não foi possível gravar a sessão");
}

void AccountService::_adopt_session(const QJsonObject& body)
{
    // 1. The tokens; a body without a refresh token keeps the old one.
    _access_token = text_field(body, QStringLiteral("access_token"));
    if (body.contains(QStringLiteral("refresh_token")))
        _refresh_token = text_field(body, QStringLiteral("refresh_token"));
    // 2. The lifetime and the refresh schedule.
    const QJsonValue expires = body.value(QStringLiteral("expires_in"));
    double lifetime = DEFAULT_LIFETIME_S;
    if (expires.isDouble())
        lifetime = expires.toDouble();
    else if (expires.isString() && !expires.toString().isEmpty())
        lifetime = expires.toString().toDouble();
    _expires_at = _now_s() + lifetime;
    _refresh_in = std::max(MIN_REFRESH_DELAY_S, lifetime - AccountRules::TOKEN_REFRESH_SKEW_S);
    // 3. The user, when the body has one.
    const QJsonObject user = body.value(QStringLiteral("user")).toObject();
    const bool has_user = !text_field(user, QStringLiteral("id")).isEmpty();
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
                if (gen != _session_gen || token != _access_token) return;
                if (status == 200 && !text_field(answer, QStringLiteral("id")).isEmpty()) {
                    _take_user(answer);
                    _server_auth();
                    emit changed();
                } else {
                    _clear_session();
                }
            },
            token);
    } else {
        // 6. Authenticate on the link at once.
        _server_auth();
    }
    emit changed();
}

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

void AccountService::_clear_session()
{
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
    _write_refresh_token();
    _guest_ready = false;
    if (_guest_wanted && _socket_open)
        _at_end_of_frame([this] {
            if (!signed_in() && _guest_wanted && _socket_open) _send_guest_auth();
        });
    emit changed();
}

void AccountService::sign_out()
{
    if (!_access_token.isEmpty() && configured())
        _auth_request(
            QStringLiteral("POST"), QStringLiteral("/auth/v1/logout"), QJsonObject(),
            [](int, const QJsonObject&) {}, _access_token);
    if (_socket_open) _send(QJsonObject{{TYPE, QStringLiteral("acct_logout")}});
    _clear_session();
    emit notice(QStringLiteral("Você saiu da conta."), false);
}

// --- guest ---------------------------------------------------------------------------------

void AccountService::_on_guest_state(const QJsonObject& msg)
{
    _flush_ui_pending();
    if (!msg.value(QStringLiteral("account")).toBool(false)) {
        if (!_guest_ready) _report(QStringLiteral("guest"), QStringLiteral("ok"));
        _guest_ready = true;
        const QString name = text_field(msg, QStringLiteral("nickname"));
        _guest_nickname = name.isEmpty() ? QStringLiteral("Convidado") : name;
        const QString token = text_field(msg, QStringLiteral("token"));
        if (token != _guest_token) {
            _guest_token = token;
            if (!guest_file().write(token)) qWarning("[conta] não foi possível gravar o convidado");
        }
    }
    if (msg.contains(QStringLiteral("casual_modes")))
        _take_modes(msg.value(QStringLiteral("casual_modes")), _casual_modes, _casual_modes_known);
    if (msg.contains(QStringLiteral("leagues_preview")))
        _leagues_preview = msg.value(QStringLiteral("leagues_preview")).toBool(false);
    emit changed();
}

// --- account state -------------------------------------------------------------------------

bool AccountService::_take_modes(const QJsonValue& value, QStringList& list, bool& known)
{
    if (!value.isArray()) return false;
    QStringList fresh;
    for (const QJsonValue& v : value.toArray())
        if (v.isString()) fresh.append(v.toString());
    const bool differs = !known || fresh != list;
    list = fresh;
    known = true;
    return differs;
}

void AccountService::_on_acct_state(const QJsonObject& msg)
{
    // 1.–3.
    _flush_ui_pending();
    if (msg.contains(QStringLiteral("leagues_preview")))
        _leagues_preview = msg.value(QStringLiteral("leagues_preview")).toBool(false);
    _server_ready = true;
    _auth_retried = false;
    const QJsonValue profile = msg.value(QStringLiteral("profile"));
    const bool persistent = msg.value(QStringLiteral("persistent")).toBool(false);
    _debug(QStringLiteral("acct_state recebido (perfil: %1, persistente: %2)")
               .arg(profile.isObject() ? QStringLiteral("true") : QStringLiteral("false"),
                    persistent ? QStringLiteral("true") : QStringLiteral("false")));
    // 4.–5.
    _profile = profile.isObject() ? profile.toObject() : QJsonObject();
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
    if (msg.contains(QStringLiteral("ranked_modes")))
        _take_modes(msg.value(QStringLiteral("ranked_modes")), _ranked_modes, _ranked_modes_known);
    if (msg.contains(QStringLiteral("casual_modes")))
        _take_modes(msg.value(QStringLiteral("casual_modes")), _casual_modes, _casual_modes_known);
    // 7.
    const QJsonValue entitlements = msg.value(QStringLiteral("entitlements"));
    if (entitlements.isObject()) {
        QJsonObject e = entitlements.toObject();
        const QJsonValue perks = msg.value(QStringLiteral("founder_perks"));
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
        const QString name = std::exchange(_pending_nickname, QString());
        create_profile(name, DEFAULT_AVATAR.toString());
    }
    // 9.–11.
    const bool finished = _creating_profile && !_profile.isEmpty() && !_needs_nickname;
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
    _debug(QStringLiteral("acct_error: ") + code);
    if (code == QLatin1String("invalid_token") && !_refresh_token.isEmpty() && !_auth_retried) {
        _auth_retried = true;
        _refresh_in = 0.0;
        _refresh_session();
    } else {
        emit notice(message.isEmpty() ? QStringLiteral("Erro de conta.") : message, true);
    }
    const bool nickname_code = code.startsWith(QLatin1String("nickname"));
    if (nickname_code || code == QLatin1String("profile_error")) emit changed();
    if (nickname_code)
        emit nickname_failed(code, message, text_field(msg, QStringLiteral("next_change_at")));
    if (code.startsWith(QLatin1String("avatar")) || code == QLatin1String("storage_error"))
        emit avatar_failed(code, message);
    if (code == QLatin1String("auth_required")) emit server_message(msg);
}

void AccountService::_on_deleted(const QJsonObject& msg)
{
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
    _clear_session();
    const QString message = text_field(msg, QStringLiteral("message"));
    emit notice((message.isEmpty() ? QStringLiteral("Sua conta está suspensa.") : message) +
                    QStringLiteral(" Você pode continuar jogando como convidado."),
                true);
    emit changed();
}

// --- profile operations --------------------------------------------------------------------

void AccountService::create_profile(const QString& nickname, const QString& avatar)
{
    const QString cleaned = AccountRules::clean_nickname(nickname);
    const QString error = AccountRules::nickname_error(cleaned);
    if (!error.isEmpty()) {
        emit notice(error, true);
        return;
    }
    // The name that passed the rule is the name sent.
    QJsonObject msg{
        {TYPE, QStringLiteral("acct_create_profile")},
        {QStringLiteral("nickname"), cleaned},
        {QStringLiteral("avatar_id"), avatar.isEmpty() ? DEFAULT_AVATAR.toString() : avatar}};
    if (_terms_accepted) msg.insert(QStringLiteral("terms"), TERMS_VERSION.toString());
    const QString ref = _options.invites.stored_code ? _options.invites.stored_code() : QString();
    if (!ref.isEmpty()) msg.insert(QStringLiteral("ref"), ref);
    const QString creator =
        _options.invites.stored_creator ? _options.invites.stored_creator() : QString();
    if (!creator.isEmpty()) msg.insert(QStringLiteral("creator"), creator);
    if (!send_server(msg)) {
        emit notice(CONNECTING_NOTICE.toString(), true);
        return;
    }
    _creating_profile = true;
    if (!creator.isEmpty()) _creator_to_clear = true;
}

bool AccountService::check_nickname(const QString& nickname)
{
    return send_server(
        QJsonObject{{TYPE, QStringLiteral("acct_check_nickname")},
                    {QStringLiteral("nickname"), AccountRules::clean_nickname(nickname)}});
}

bool AccountService::change_nickname(const QString& nickname)
{
    const QString cleaned = AccountRules::clean_nickname(nickname);
    const QString error = AccountRules::nickname_error(cleaned);
    if (!error.isEmpty()) {
        emit nickname_failed(QStringLiteral("nickname_invalid"), error, QString());
        return false;
    }
    if (!send_server(QJsonObject{{TYPE, QStringLiteral("acct_change_nickname")},
                                 {QStringLiteral("nickname"), cleaned}})) {
        emit nickname_failed(QStringLiteral("offline"), CONNECTING_NOTICE.toString(), QString());
        return false;
    }
    return true;
}

bool AccountService::set_status(const QString& text)
{
    if (!has_profile()) return false;
    const QString cleaned = AccountRules::clean_status(text);
    if (cleaned.toUcs4().size() > AccountRules::STATUS_MAX) {
        emit status_failed(QStringLiteral("status_too_long"),
                           QStringLiteral("Status muito longo (máximo %1 caracteres).")
                               .arg(AccountRules::STATUS_MAX));
        return false;
    }
    return send_server(QJsonObject{{TYPE, QStringLiteral("acct_set_status")},
                                   {QStringLiteral("status"), cleaned}});
}

bool AccountService::upload_avatar(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > AVATAR_MAX_BYTES) return false;
    return send_server(
        QJsonObject{{TYPE, QStringLiteral("acct_avatar_upload")},
                    {QStringLiteral("data"), QString::fromLatin1(bytes.toBase64())}});
}

bool AccountService::clear_avatar()
{
    return send_server(QJsonObject{{TYPE, QStringLiteral("acct_avatar_clear")}});
}

bool AccountService::set_cosmetics(const QJsonObject& look)
{
    if (!has_profile()) return false;
    QJsonObject msg{{TYPE, QStringLiteral("acct_set_cosmetics")}};
    for (const char* key : {"avatar_id", "badge", "title", "frame"}) {
        const QString k = QLatin1String(key);
        if (!look.contains(k)) continue;
        const QJsonValue v = look.value(k);
        msg.insert(k, v.isString() ? v.toString() : v.toVariant().toString());
    }
    return send_server(msg);
}

bool AccountService::claim_bot_victory(const QString& bot_id, const QString& human_color,
                                       const QStringList& moves)
{
    return send_server(QJsonObject{
        {TYPE, QStringLiteral("bot_victory")},
        {QStringLiteral("bot_id"), bot_id},
        {QStringLiteral("human_color"), human_color},
        {QStringLiteral("moves"), QJsonArray::fromStringList(moves)},
    });
}

bool AccountService::delete_account(const QString& confirmation)
{
    if (!signed_in() || !has_profile()) return false;
    return send_server(QJsonObject{{TYPE, QStringLiteral("acct_delete")},
                                   {QStringLiteral("confirm"), confirmation}});
}

// --- Google sign-in ------------------------------------------------------------------------

QString AccountService::user_agent() const
{
    return _options.web && _options.page ? _options.page->user_agent() : QString();
}

QString AccountService::game_url() const
{
    if (_options.web && _options.page) {
        const QString query = _options.page->query();
        return _options.page->origin() + _options.page->path() +
               (query.isEmpty() ? QString() : QStringLiteral("?") + query);
    }
    return _site_url;
}

void AccountService::sign_in_google(const QString& after_login, bool force)
{
    if (!_set_up || !configured()) return;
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
    if (!app.isEmpty() && !force) {
        ui_event(QStringLiteral("google_inapp"), QJsonObject{{QStringLiteral("app"), app}});
        emit google_blocked(app, AccountRules::mobile_os(agent));
        return;
    }
    if (!app.isEmpty())
        ui_event(QStringLiteral("google_inapp_force"), QJsonObject{{QStringLiteral("app"), app}});
    _report(QStringLiteral("google"), QStringLiteral("start"));
    if (!after_login.isEmpty())
        _options.page->session_set(QStringLiteral("veldor_after_login"), after_login);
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
    _options.page->navigate(target);
}

void AccountService::copy_game_link()
{
    const QString address = game_url();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->clipboard()->setText(address);
    if (_options.web && _options.page) _options.page->clipboard_write(address);
    emit notice(QStringLiteral("Link copiado! Cole no Chrome ou no Safari para abrir o VELDOR."),
                false);
}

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
    flow.until = now + APP_GOOGLE_TTL_S;
    flow.next = now + APP_GOOGLE_FIRST_POLL_S;
    const QString back = base + QStringLiteral("/app-login/done?c=") + flow.c;
    const QString authorize =
        _supabase_url +
        QStringLiteral("/auth/v1/authorize?provider=google&prompt=select_account&redirect_to=") +
        uri(back) + QStringLiteral("&code_challenge=") + AccountRules::pkce_challenge(flow.v) +
        QStringLiteral("&code_challenge_method=s256");
    _app_google = flow;
    _report(QStringLiteral("google"), QStringLiteral("start"));
    if (_options.open_url) _options.open_url(QUrl(authorize));
    emit notice(QStringLiteral("Entre com o Google no navegador e volte para o app."), false);
}

void AccountService::_app_google_poll()
{
    if (!_app_google || _app_google->busy) return;
    const double now = _now_s();
    if (now > _app_google->until) {
        _app_google.reset();
        return;
    }
    if (now < _app_google->next) return;
    _app_google->busy = true;
    _app_google->next = now + APP_GOOGLE_POLL_GAP_S;
    const QString claim = _app_google->c;
    QNetworkRequest request(
        QUrl(_app_google->base + QStringLiteral("/app-login/claim?c=") + claim));
    request.setTransferTimeout(APP_GOOGLE_POLL_TIMEOUT_MS);
    if (!request.url().isValid()) {
        _app_google->busy = false;
        return;
    }
    QNetworkReply* reply = _net->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, claim] {
        reply->deleteLater();
        if (!_app_google || _app_google->c != claim) return;
        _app_google->busy = false;
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int status = code.isValid() ? code.toInt() : 0;
        const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll());
        if (status != 200 || !doc.isObject()) return;
        const QJsonObject answer = doc.object();
        if (answer.contains(QStringLiteral("pending"))) return;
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

void AccountService::_app_google_exchange(const QString& code, const QString& verifier)
{
    const quint64 gen = _session_gen;
    _auth_request(
        QStringLiteral("POST"), QStringLiteral("/auth/v1/token?grant_type=pkce"),
        QJsonObject{{QStringLiteral("auth_code"), code},
                    {QStringLiteral("code_verifier"), verifier}},
        [this, gen](int status, const QJsonObject& body) {
            if (gen != _session_gen) return;
            if (status == 200 && !text_field(body, QStringLiteral("access_token")).isEmpty()) {
                _report(QStringLiteral("google"), QStringLiteral("ok"));
                _adopt_session(body);
                emit notice(QStringLiteral("Pronto! Você entrou com o Google."), false);
                return;
            }
            _report(QStringLiteral("google"), QStringLiteral("error"),
                    AccountRules::error_code(status, body));
            emit notice(AccountRules::auth_error_text(status, body), true);
        });
}

bool AccountService::_adopt_redirect_session()
{
    if (!_options.web) return false;
    SignInPage& page = *_options.page;
    // 1. An error in the query.
    const QString query = page.query();
    if (query.contains(QLatin1String("error_description="))) {
        const QJsonObject q = AccountRules::split_query(query);
        const QString hash = page.hash();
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
    const bool recovery = text_field(h, QStringLiteral("type")) == QLatin1String("recovery");
    if (!recovery) _report(QStringLiteral("google"), QStringLiteral("ok"));
    const QString expires = text_field(h, QStringLiteral("expires_in"));
    const QJsonObject body{
        {QStringLiteral("access_token"), text_field(h, QStringLiteral("access_token"))},
        {QStringLiteral("refresh_token"), text_field(h, QStringLiteral("refresh_token"))},
        {QStringLiteral("expires_in"), expires.isEmpty() ? QStringLiteral("3600") : expires}};
    _at_end_of_frame([this, body] { _adopt_session(body); });
    if (recovery) _at_end_of_frame([this] { emit recovery_started(); });
    return true;
}

void AccountService::_oauth_error(const QString& description, const QString& code)
{
    const bool state_error = code == QLatin1String("bad_oauth_state") ||
                             description.toLower().contains(QLatin1String("state"));
    QString short_code = !code.isEmpty() ? code
                         : state_error   ? QStringLiteral("bad_oauth_state")
                                         : QStringLiteral("erro");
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
    if (stored.isEmpty()) stored = page.local_get(key);
    const double last = stored.toDouble();
    const QString agent = user_agent();
    const QString app = AccountRules::in_app_browser(agent);
    const double now = _now_s();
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
