#include "standin/game_server.h"

#include <QDateTime>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebSocket>

#include "standin/account_rules.h"
#include "standin/bot_claim.h"
#include "standin/log.h"
#include "standin/look_rules.h"
#include "standin/news_file.h"
#include "standin/secrets.h"

namespace standin {

namespace {

using Status = QHttpServerResponder::StatusCode;

QString iso(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

QJsonArray json_list(const QStringList& items)
{
    QJsonArray out;
    for (const QString& s : items) out.append(s);
    return out;
}

QString str(const QJsonObject& msg, const char* key)
{
    return msg.value(QLatin1String(key)).toString();
}

const QString TAKEN = QStringLiteral("Esse nome já está sendo usado.");
const QString NEED_ACCOUNT = QStringLiteral("Entre na sua conta para continuar.");
const QString NEED_PROFILE = QStringLiteral("Crie seu perfil primeiro.");

// The three photo kinds the client's picker writes.
QString image_type(const QByteArray& data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n")) return QStringLiteral("image/png");
    if (data.startsWith("\xff\xd8\xff")) return QStringLiteral("image/jpeg");
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return {};
}

bool claim_code_ok(const QString& c)
{
    static const QRegularExpression HEX(QStringLiteral("^[0-9a-f]{32}$"));
    return HEX.match(c).hasMatch();
}

// HTTP and the WebSocket upgrade on one port. An upgrade request counts as handled without an
// answer, so the socket goes on to the WebSocket handshake; every other request gets the
// routed response or a 404.
class LinkHttp : public QAbstractHttpServer {
public:
    std::function<std::optional<QHttpServerResponse>(const QHttpServerRequest&)> route;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        if (request.value(QByteArrayLiteral("upgrade"))
                .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0)
            return true;
        std::optional<QHttpServerResponse> response = route(request);
        if (!response) return false;
        response->write(makeResponder(request, socket));
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }
};

}  // namespace

GameServer::GameServer(QObject* parent) : QObject(parent), _http(std::make_unique<LinkHttp>())
{
}

GameServer::~GameServer()
{
    for (QWebSocket* s : _links.keys()) {
        s->disconnect(this);
        s->abort();
        delete s;
    }
}

qint64 GameServer::_now() const
{
    return _config->now_s();
}

void GameServer::setup(const StandinConfig& config, Store& store, ConnectionBudget* budget)
{
    _config = &config;
    _store = &store;
    _budget = ConnectionBudget::shared_or_own(budget, _own_budget, config.limits.max_connections,
                                              config.limits.max_connections_per_address);
    const StandinLimits& l = config.limits;
    _new_guests.configure(l.guest_new_burst, l.guest_new_per_hour, 3600 * 1000);
    // A player tries looks in bursts; a client that loops is held to one change a second.
    _looks.configure(LOOK_BURST, 60, 60 * 1000);
    _tracking.configure(l.tracking_burst, l.tracking_per_minute, 60 * 1000);
    _sweeper.setInterval(1000);
    connect(&_sweeper, &QTimer::timeout, this, &GameServer::sweep);
    _ranked_modes = config.ranked_modes;
    _casual_modes = config.casual_modes;
    _app_version = config.app_version;
    static_cast<LinkHttp*>(_http.get())->route = [this](const QHttpServerRequest& r) {
        return _route(r);
    };
    connect(_http.get(), &QAbstractHttpServer::newWebSocketConnection, this, &GameServer::_accept);
    _shop.start_balance = config.crowns_start;
    if (const auto opened = _shop.open(config.data_dir); !opened)
        qCWarning(standin_log) << "crown shop:" << opened.error().c_str();
    if (const auto opened = _quota.open(config.data_dir); !opened) {
        qCWarning(standin_log) << "quota service:" << opened.error().c_str();
    }
    // Without the table, results still come but say they were not saved.
    if (auto opened = _standings.open(config.data_dir); !opened)
        qCWarning(standin_log) << "standings:" << opened.error().c_str();
    if (auto opened = _purchases.open(config.data_dir); !opened)
        qCWarning(standin_log) << "purchases:" << opened.error().c_str();
    _matches = std::make_unique<MatchEngine>(
        _standings, [this](QWebSocket* s, const QJsonObject& m) { _send(s, m); },
        [this](const QString& kind) {
            return kind == QLatin1String("ranked") ? _ranked_modes : _casual_modes;
        });
    _matches->send_text = [this](QWebSocket* s, const QString& text) { _send_text(s, text); };
    _matches->settings.message_burst = config.limits.match_burst;
    _matches->settings.messages_per_second = config.limits.match_per_second;
    _chat = std::make_unique<MatchChatService>(
        *_matches, _shop, [this](QWebSocket* s, const QJsonObject& m) { _send(s, m); });
    _chat->open(config.data_dir);
    _chat->now_ms = [this] { return _now_ms(); };
    _chat->now_s = [this] { return _now(); };
}

MatchEngine::Peer GameServer::_peer(const Link& link, bool with_record)
{
    MatchEngine::Peer p;
    if (!link.user_id.isEmpty()) {
        p.identity = QStringLiteral("u:") + link.user_id;
        p.user_id = link.user_id;
        p.account = true;
        if (!with_record) return p;
        if (const auto profile = _store->profile(link.user_id)) {
            const QString photo = _avatar_url(*profile);
            p.record = {{QStringLiteral("nickname"), profile->nickname},
                        {QStringLiteral("avatar_id"), profile->avatar_id},
                        {QStringLiteral("avatar_url"), photo},
                        {QStringLiteral("badge"), profile->badge},
                        {QStringLiteral("title"), profile->title},
                        {QStringLiteral("frame"), profile->frame}};
        }
    } else if (!link.guest_digest.isEmpty()) {
        p.identity = QStringLiteral("g:") + link.guest_digest;
        if (!with_record) return p;
        p.record = {{QStringLiteral("nickname"),
                     _store->guest_nickname(link.guest_digest).value_or(QStringLiteral("Convidado"))},
                    {QStringLiteral("avatar_id"), QStringLiteral("warrior")},
                    {QStringLiteral("frame"), QStringLiteral("liga")}};
    }
    return p;
}

chess::Result<int> GameServer::start(int port)
{
    _gate = new ConnectionGate(*_budget, _config->limits.request_timeout_ms, _config->now_ms, this);
    const quint16 bound = _gate->open(QHostAddress(_config->listen_address), quint16(port),
                                      _config->limits.listen_backlog);
    if (bound == 0)
        return chess::Result<int>::failure("game server cannot listen on port " +
                                           std::to_string(port));
    _http->bind(_gate);
    _port = bound;
    _sweeper.start();
    return _port;
}

QString GameServer::url() const
{
    return QStringLiteral("ws://%1:%2").arg(client_host(_config->listen_address)).arg(_port);
}
QString GameServer::http_origin() const
{
    return QStringLiteral("http://%1:%2").arg(client_host(_config->listen_address)).arg(_port);
}

void GameServer::_accept()
{
    while (_http->hasPendingWebSocketConnections()) {
        QWebSocket* socket = _http->nextPendingWebSocketConnection().release();
        if (!socket) continue;
        socket->setParent(this);
        // Anything larger is refused by the socket itself (close code 1009).
        socket->setMaxAllowedIncomingMessageSize(quint64(MAX_MESSAGE_BYTES));
        socket->setMaxAllowedIncomingFrameSize(quint64(MAX_MESSAGE_BYTES));
        Link fresh;
        fresh.opened_ms = fresh.heard_ms = _now_ms();
        _links.insert(socket, fresh);
        // The link's own time limits take over from the request's.
        _gate->upgraded(socket->peerAddress(), socket->peerPort());
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { _receive(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, socket](const QByteArray&) {
                    _send_error(socket, "bad_message", QStringLiteral("Mensagem inválida."));
                });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            _links.remove(socket);
            if (_matches) _matches->link_closed(socket);
            socket->deleteLater();
        });
        qCInfo(standin_log) << "link opened," << _links.size() << "open";
    }
}

void GameServer::_send(QWebSocket* socket, const QJsonObject& message)
{
    _send_text(socket, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void GameServer::_send_text(QWebSocket* socket, const QString& text)
{
    const auto found = _links.find(socket);
    if (found == _links.end() || found->closing) return;
    socket->sendTextMessage(text);
    // A client that stops reading would make the server hold everything sent to it.
    const qint64 cap = _config->limits.max_queued_bytes;
    if (cap > 0 && socket->bytesToWrite() > cap) _close(socket, *found, "output not read");
}

void GameServer::_close(QWebSocket* socket, Link& link, const char* reason)
{
    if (link.closing) return;
    link.closing = true;
    qCInfo(standin_log) << "link closed:" << reason;
    QMetaObject::invokeMethod(
        socket, [socket] { socket->abort(); }, Qt::QueuedConnection);
}

void GameServer::sweep()
{
    if (_gate) _gate->sweep();
    const StandinLimits& l = _config->limits;
    const qint64 now = _now_ms();
    const qint64 now_s = _now();
    for (auto it = _links.begin(); it != _links.end(); ++it) {
        Link& link = *it;
        if (link.closing) continue;
        if (l.auth_timeout_ms > 0 && !link.authenticated &&
            now - link.opened_ms >= l.auth_timeout_ms)
            _close(it.key(), link, "never authenticated");
        else if (l.silent_timeout_ms > 0 && now - link.heard_ms >= l.silent_timeout_ms)
            _close(it.key(), link, "silent");
        else if (!link.user_id.isEmpty() && link.expires_at <= now_s)
            _end_account(it.key(), link);
    }
}

void GameServer::_send_error(QWebSocket* socket, const char* code, const QString& message,
                             const QString& request)
{
    QJsonObject m{{QStringLiteral("type"), QStringLiteral("error")},
                  {QStringLiteral("code"), QString::fromLatin1(code)},
                  {QStringLiteral("message"), message}};
    if (!request.isEmpty()) m.insert(QStringLiteral("request"), request);
    _send(socket, m);
}

void GameServer::_account_error(QWebSocket* socket, const char* code, const QString& message,
                                const QJsonValue& next_change_at)
{
    QJsonObject m{{QStringLiteral("type"), QStringLiteral("acct_error")},
                  {QStringLiteral("code"), QString::fromLatin1(code)},
                  {QStringLiteral("message"), message}};
    if (QLatin1String(code).startsWith(QLatin1String("nickname")))
        m.insert(QStringLiteral("next_change_at"), next_change_at);
    _send(socket, m);
}

void GameServer::_receive(QWebSocket* socket, const QString& text)
{
    auto found = _links.find(socket);
    if (found == _links.end()) return;
    found->heard_ms = _now_ms();
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parse);
    if (!doc.isObject()) {
        _send_error(socket, "bad_json", QStringLiteral("Mensagem inválida."));
        return;
    }
    const QJsonObject msg = doc.object();
    const QString type = str(msg, "type");
    Link& link = *found;
    if (link.closing) return;
    link.heard_ms = _now_ms();
    if (type != QLatin1String("ping")) qCInfo(standin_log) << "message" << type.left(40);
    // An access token's life ends the link's hold on the account, whatever the message.
    if (!link.user_id.isEmpty() && link.expires_at <= _now()) _end_account(socket, link);

    if (type == QLatin1String("ping")) {
        _send(socket, {{QStringLiteral("type"), QStringLiteral("pong")}});
    } else if (type == QLatin1String("acct_auth")) {
        _acct_auth(socket, link, msg);
    } else if (type == QLatin1String("guest_auth")) {
        _guest_auth(socket, link, msg);
    } else if (type == QLatin1String("ui_link") || type == QLatin1String("ui_event") ||
               type == QLatin1String("ui_hello") || type == QLatin1String("ui_screen")) {
        _ui_record(socket, link, type, text);
    } else if (type == QLatin1String("acct_logout")) {
        link.user_id.clear();
        link.session_id.clear();
        _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_logged_out")}});
    } else if (type == QLatin1String("acct_create_profile")) {
        _create_profile(socket, link, msg);
    } else if (type == QLatin1String("acct_check_nickname")) {
        _check_nickname(socket, link, msg);
    } else if (type == QLatin1String("acct_change_nickname")) {
        _change_nickname(socket, link, msg);
    } else if (type == QLatin1String("acct_set_status")) {
        _set_status(socket, link, msg);
    } else if (type == QLatin1String("acct_avatar_upload")) {
        _avatar_upload(socket, link, msg);
    } else if (type == QLatin1String("acct_avatar_clear")) {
        _avatar_clear(socket, link);
    } else if (type == QLatin1String("acct_set_cosmetics")) {
        _set_cosmetics(socket, link, msg);
    } else if (type == QLatin1String("bot_victory")) {
        _bot_victory(socket, link, msg);
    } else if (type == QLatin1String("bot_progress")) {
        _bot_progress_request(socket, link);
    } else if (type == QLatin1String("acct_delete")) {
        _delete(socket, link, msg);
    } else if (CrownShop::handles(type)) {
        const bool profile = !link.user_id.isEmpty() && _store->profile(link.user_id).has_value();
        for (const QJsonObject& reply : _shop.answer(profile ? link.user_id : QString(), msg))
            _send(socket, reply);
    } else if (QuotaService::handles(type)) {
        const bool profile = !link.user_id.isEmpty() && _store->profile(link.user_id).has_value();
        if (auto reply = _quota.answer(link.user_id, profile, msg, _now())) _send(socket, *reply);
    } else if (type == QLatin1String("ranked_queue") && link.user_id.isEmpty()) {
        // Ranked play needs an account; the lobby shows this text.
        _account_error(socket, "auth_required",
                       QStringLiteral("Entre na sua conta para jogar partidas ranqueadas."));
    } else if (MatchChatService::handles(type)) {
        _chat->receive(socket, _peer(link, false), msg);
    } else if (MatchEngine::handles(type)) {
        // Only joining a queue needs the player's name and looks.
        _matches->receive(socket, _peer(link, type.endsWith(QLatin1String("_queue"))), msg);
    } else {
        _send_error(socket, "unknown_type", QStringLiteral("Tipo de mensagem desconhecido."),
                    type.left(40));
    }
}

void GameServer::_ui_record(QWebSocket*, Link& link, const QString& type, const QString& text)
{
    // The one ui_link of an opening comes before the link authenticates; every other record
    // needs an account or a guest. What is not kept is dropped without a word.
    const bool opening = type == QLatin1String("ui_link") && !link.ui_link_seen;
    if (type == QLatin1String("ui_link")) link.ui_link_seen = true;
    if (!opening && link.user_id.isEmpty() && link.guest_digest.isEmpty()) return;
    const StandinLimits& l = _config->limits;
    if (!link.ui.take(_now_ms(), l.ui_burst, l.ui_per_minute, 60 * 1000)) return;
    if (text.size() <= 8192) _store->add_ui_record(type, text, _now(), l.ui_max_rows);
}

QString GameServer::_avatar_url(const Store::Profile& p) const
{
    if (p.avatar_type.isEmpty()) return {};
    return http_origin() + QStringLiteral("/avatar?u=%1&v=%2").arg(p.user_id).arg(p.avatar_version);
}

QJsonObject GameServer::_bot_progress(const QString& user_id, const QJsonValue& new_bot)
{
    const bool available = _config->bots_available;
    return {{QStringLiteral("available"), available},
            {QStringLiteral("defeated"),
             available ? json_list(_store->defeated_bots(user_id)) : QJsonArray{}},
            {QStringLiteral("new_bot"), new_bot}};
}

QJsonObject GameServer::_account_state(const QString& user_id)
{
    QJsonObject state{{QStringLiteral("type"), QStringLiteral("acct_state")}};
    const auto profile = _store->profile(user_id);
    if (profile) {
        const QString photo = _avatar_url(*profile);
        state.insert(
            QStringLiteral("profile"),
            QJsonObject{
                {QStringLiteral("nickname"), profile->nickname},
                {QStringLiteral("status"), profile->status},
                {QStringLiteral("avatar_id"), profile->avatar_id},
                {QStringLiteral("avatar_url"), photo.isEmpty() ? QJsonValue() : QJsonValue(photo)},
                {QStringLiteral("nickname_next_change_at"),
                 profile->nickname_changed_at > 0
                     ? QJsonValue(iso(profile->nickname_changed_at + NICKNAME_LOCK_S))
                     : QJsonValue()}});
        state.insert(QStringLiteral("cosmetics"),
                     QJsonObject{{QStringLiteral("avatar_id"), profile->avatar_id},
                                 {QStringLiteral("badge"), profile->badge},
                                 {QStringLiteral("title"), profile->title},
                                 {QStringLiteral("frame"), profile->frame}});
    } else {
        state.insert(QStringLiteral("profile"), QJsonValue());
    }
    QJsonObject ranked;
    for (const QString& mode : _ranked_modes)
        ranked.insert(mode, _standings.get(user_id, mode).json());
    state.insert(QStringLiteral("ranked"), ranked);
    state.insert(QStringLiteral("needs_nickname"), !profile.has_value());
    state.insert(QStringLiteral("persistent"), _config->persistent);
    state.insert(QStringLiteral("ranked_modes"), json_list(_ranked_modes));
    state.insert(QStringLiteral("casual_modes"), json_list(_casual_modes));
    state.insert(QStringLiteral("leagues_preview"), _config->leagues_preview);
    // What the account's paid purchases grant, worked out here and never taken from a client.
    state.insert(QStringLiteral("entitlements"), _purchases.grant(user_id, _now()).json());
    state.insert(QStringLiteral("founder_perks"), QJsonObject{});
    state.insert(QStringLiteral("bots"), _bot_progress(user_id, QJsonValue()));
    return state;
}

void GameServer::_push_state(const QString& user_id)
{
    const QJsonObject state = _account_state(user_id);
    for (auto it = _links.begin(); it != _links.end(); ++it) {
        if (it->user_id == user_id) _send(it.key(), state);
    }
}

void GameServer::_acct_auth(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    const QString token = str(msg, "access_token");
    const auto found = token.isEmpty() ? std::nullopt
                                       : _store->find_token(QStringLiteral("access"),
                                                            Secrets::token_digest(token), _now());
    const auto user = found ? _store->user_by_id(found->user_id) : std::nullopt;
    link.user_id.clear();
    if (!user) {
        _account_error(socket, "invalid_token",
                       QStringLiteral("Sessão expirada. Entre na conta de novo."));
        return;
    }
    if (!user->suspended.isEmpty()) {
        _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_suspended")},
                       {QStringLiteral("message"), user->suspended}});
        return;
    }
    link.user_id = user->id;
    link.authenticated = true;
    link.session_id = found->session_id;
    link.expires_at = found->expires_at;
    link.guest_digest.clear();
    _send(socket, _account_state(user->id));
}

void GameServer::_guest_auth(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    QJsonObject state{{QStringLiteral("type"), QStringLiteral("guest_state")},
                      {QStringLiteral("casual_modes"), json_list(_casual_modes)},
                      {QStringLiteral("leagues_preview"), _config->leagues_preview}};
    if (!link.user_id.isEmpty()) {
        state.insert(QStringLiteral("account"), true);
        _send(socket, state);
        return;
    }
    QString token = str(msg, "token");
    std::optional<QString> nickname;
    if (!token.isEmpty() && token.size() <= 200)
        nickname = _store->guest_nickname(Secrets::token_digest(token));
    if (!nickname) {
        // New guests are bounded per address; a known guest token always gets in.
        if (!_new_guests.allow(ConnectionBudget::key(socket->peerAddress()), _now_ms())) {
            _send_error(socket, "rate_limited",
                        QStringLiteral("Muitas tentativas. Aguarde um pouco e tente de novo."));
            return;
        }
        token = Secrets::random_token();
        nickname =
            QStringLiteral("Convidado%1").arg(QRandomGenerator::system()->bounded(1000, 10000));
        _store->add_guest(Secrets::token_digest(token), *nickname, _now());
    }
    link.guest_digest = Secrets::token_digest(token);
    link.authenticated = true;
    state.insert(QStringLiteral("account"), false);
    state.insert(QStringLiteral("nickname"), *nickname);
    state.insert(QStringLiteral("token"), token);
    _send(socket, state);
}

void GameServer::_create_profile(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    if (link.user_id.isEmpty()) return _account_error(socket, "auth_required", NEED_ACCOUNT);
    if (_store->profile(link.user_id))
        return _account_error(socket, "profile_error", QStringLiteral("Seu perfil já existe."));
    const QString name = AccountRules::clean_nickname(str(msg, "nickname"));
    if (const QString problem = AccountRules::nickname_error(name); !problem.isEmpty())
        return _account_error(socket, "nickname_invalid", problem);
    QString avatar = str(msg, "avatar_id");
    if (avatar.isEmpty()) avatar = QStringLiteral("warrior");
    const LookRules::Owner owner = _owner(link.user_id);
    if (const QString problem = LookRules::refusal(QStringLiteral("avatar_id"), avatar, owner);
        !problem.isEmpty())
        return _account_error(socket, "profile_error", problem);
    // Codes that do not have their form are dropped, not stored.
    static const QRegularExpression REF(QStringLiteral("^[A-HJ-NP-Z2-9]{7}$"));
    static const QRegularExpression CREATOR(QStringLiteral("^[A-Z0-9]{3,20}$"));
    const QString ref = REF.match(str(msg, "ref")).hasMatch() ? str(msg, "ref") : QString();
    const QString creator =
        CREATOR.match(str(msg, "creator")).hasMatch() ? str(msg, "creator") : QString();

    Store::Profile p;
    p.user_id = link.user_id;
    p.nickname = name;
    p.avatar_id = avatar;
    const Store::Write written = _store->create_profile(
        p, AccountRules::nickname_key(name), str(msg, "terms").left(200), ref, creator, _now());
    if (written == Store::Write::Taken) return _account_error(socket, "nickname_taken", TAKEN);
    if (written != Store::Write::Ok)
        return _account_error(socket, "profile_error",
                              QStringLiteral("Não foi possível criar o perfil."));
    _push_state(link.user_id);
}

void GameServer::_check_nickname(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    const QString name = AccountRules::clean_nickname(str(msg, "nickname"));
    QString problem = AccountRules::nickname_error(name);
    if (problem.isEmpty() && _store->nickname_taken(AccountRules::nickname_key(name), link.user_id))
        problem = TAKEN;
    _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_nickname_check")},
                   {QStringLiteral("nickname"), name},
                   {QStringLiteral("available"), problem.isEmpty()},
                   {QStringLiteral("error"), problem}});
}

void GameServer::_change_nickname(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    if (link.user_id.isEmpty()) return _account_error(socket, "auth_required", NEED_ACCOUNT);
    const auto profile = _store->profile(link.user_id);
    if (!profile) return _account_error(socket, "profile_error", NEED_PROFILE);
    const QString name = AccountRules::clean_nickname(str(msg, "nickname"));
    if (const QString problem = AccountRules::nickname_error(name); !problem.isEmpty())
        return _account_error(socket, "nickname_invalid", problem);
    if (name == profile->nickname)
        return _account_error(socket, "nickname_unchanged",
                              QStringLiteral("Esse já é o seu nome atual."));
    const qint64 now = _now();
    if (profile->nickname_changed_at > 0 && now < profile->nickname_changed_at + NICKNAME_LOCK_S) {
        const qint64 next = profile->nickname_changed_at + NICKNAME_LOCK_S;
        return _account_error(socket, "nickname_cooldown",
                              QStringLiteral("Você só pode trocar o nome de novo em %1.")
                                  .arg(QDateTime::fromSecsSinceEpoch(next, Qt::UTC)
                                           .toString(QStringLiteral("dd/MM/yyyy"))),
                              iso(next));
    }
    const Store::Write written =
        _store->change_nickname(link.user_id, name, AccountRules::nickname_key(name), now);
    if (written == Store::Write::Taken) return _account_error(socket, "nickname_taken", TAKEN);
    if (written != Store::Write::Ok)
        return _account_error(socket, "nickname_error",
                              QStringLiteral("Não foi possível trocar o nome."));
    _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_nickname_changed")},
                   {QStringLiteral("nickname"), name},
                   {QStringLiteral("next_change_at"), iso(now + NICKNAME_LOCK_S)}});
    _push_state(link.user_id);
}

void GameServer::_set_status(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    const auto fail = [&](const char* code, const QString& message) {
        _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_status_error")},
                       {QStringLiteral("code"), QString::fromLatin1(code)},
                       {QStringLiteral("message"), message}});
    };
    if (link.user_id.isEmpty() || !_store->profile(link.user_id))
        return fail("profile_required", NEED_PROFILE);
    const QString status = AccountRules::clean_status(str(msg, "status"));
    if (status.toUcs4().size() > AccountRules::STATUS_MAX)
        return fail("status_too_long",
                    QStringLiteral("Status muito longo (máximo 40 caracteres)."));
    if (!_store->set_status(link.user_id, status))
        return fail("storage_error", QStringLiteral("Não foi possível salvar o status."));
    _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_status_saved")},
                   {QStringLiteral("status"), status}});
}

void GameServer::_avatar_upload(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    if (link.user_id.isEmpty()) return _account_error(socket, "auth_required", NEED_ACCOUNT);
    if (!_store->profile(link.user_id))
        return _account_error(socket, "profile_error", NEED_PROFILE);
    const auto decoded = QByteArray::fromBase64Encoding(str(msg, "data").toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return _account_error(socket, "avatar_invalid", QStringLiteral("Imagem inválida."));
    if (decoded.decoded.size() > AVATAR_MAX_BYTES)
        return _account_error(socket, "avatar_too_large",
                              QStringLiteral("A imagem passa de 400 KB."));
    const QString type = image_type(decoded.decoded);
    if (type.isEmpty())
        return _account_error(socket, "avatar_invalid",
                              QStringLiteral("Use uma imagem PNG, JPG ou WebP."));
    if (!_store->set_avatar(link.user_id, decoded.decoded, type))
        return _account_error(socket, "storage_error",
                              QStringLiteral("Não foi possível salvar a foto."));
    _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_avatar_saved")},
                   {QStringLiteral("avatar_url"), _avatar_url(*_store->profile(link.user_id))}});
    _push_state(link.user_id);
}

void GameServer::_avatar_clear(QWebSocket* socket, Link& link)
{
    if (link.user_id.isEmpty()) return _account_error(socket, "auth_required", NEED_ACCOUNT);
    if (!_store->clear_avatar(link.user_id))
        return _account_error(socket, "profile_error", NEED_PROFILE);
    _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_avatar_saved")},
                   {QStringLiteral("avatar_url"), QString()}});
    _push_state(link.user_id);
}

void GameServer::_set_cosmetics(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    const auto fail = [&](const char* code, const QString& message, const QString& field) {
        _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_cosmetics_error")},
                       {QStringLiteral("code"), QString::fromLatin1(code)},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("field"), field}});
    };
    const auto profile = link.user_id.isEmpty() ? std::nullopt : _store->profile(link.user_id);
    if (!profile) return fail("profile_required", NEED_PROFILE, {});
    if (!_looks.allow(link.user_id, _now_ms()))
        return fail("rate_limited", QStringLiteral("Muitas trocas seguidas. Aguarde um pouco."), {});
    const LookRules::Owner owner = _owner(link.user_id);
    Store::Profile next = *profile;
    const std::pair<const char*, QString*> fields[] = {{"avatar_id", &next.avatar_id},
                                                       {"badge", &next.badge},
                                                       {"title", &next.title},
                                                       {"frame", &next.frame}};
    for (const auto& [name, slot] : fields) {
        const QString key = QString::fromLatin1(name);
        if (!msg.contains(key)) continue;
        if (!msg.value(key).isString())
            return fail("invalid", QStringLiteral("Item inválido."), key);
        const QString id = msg.value(key).toString();
        if (const QString problem = LookRules::refusal(key, id, owner); !problem.isEmpty())
            return fail("not_owned", problem, key);
        *slot = id;
    }
    if (!_store->set_look(link.user_id, next.avatar_id, next.badge, next.title, next.frame))
        return fail("storage_error", QStringLiteral("Não foi possível salvar o visual."), {});
    _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_cosmetics_saved")}});
}

void GameServer::_bot_victory(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    const QString bot_id = str(msg, "bot_id").left(40);
    const auto fail = [&](const QString& code, const QString& message) {
        _send(socket, {{QStringLiteral("type"), QStringLiteral("bot_error")},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("bot_id"), bot_id}});
    };
    if (link.user_id.isEmpty()) return fail(QStringLiteral("auth_required"), NEED_ACCOUNT);
    if (!_config->bots_available)
        return fail(QStringLiteral("not_configured"),
                    QStringLiteral("Este servidor não guarda o progresso dos bots."));
    const QStringList defeated = _store->defeated_bots(link.user_id);
    const BotClaim::Verdict verdict = BotClaim::check(bot_id, str(msg, "human_color"),
                                                      msg.value(QStringLiteral("moves")), defeated);
    if (!verdict.ok) {
        qCInfo(standin_log) << "bot victory refused:" << verdict.code;
        return fail(verdict.code, verdict.message);
    }
    const bool fresh = !defeated.contains(bot_id);
    if (fresh) {
        const QString moves =
            QString::fromUtf8(QJsonDocument(msg.value(QStringLiteral("moves")).toArray())
                                  .toJson(QJsonDocument::Compact));
        if (!_store->add_bot_win(link.user_id, bot_id, str(msg, "human_color"), moves, _now()))
            return fail(QStringLiteral("storage_error"),
                        QStringLiteral("Não foi possível registrar a vitória."));
    }
    QJsonObject progress = _bot_progress(link.user_id, fresh ? QJsonValue(bot_id) : QJsonValue());
    progress.insert(QStringLiteral("type"), QStringLiteral("bot_progress"));
    _send(socket, progress);
}

void GameServer::_bot_progress_request(QWebSocket* socket, Link& link)
{
    if (link.user_id.isEmpty()) {
        _send(socket, {{QStringLiteral("type"), QStringLiteral("bot_error")},
                       {QStringLiteral("code"), QStringLiteral("auth_required")},
                       {QStringLiteral("message"), NEED_ACCOUNT},
                       {QStringLiteral("bot_id"), QString()}});
        return;
    }
    QJsonObject progress = _bot_progress(link.user_id, QJsonValue());
    progress.insert(QStringLiteral("type"), QStringLiteral("bot_progress"));
    _send(socket, progress);
}

LookRules::Owner GameServer::_owner(const QString& user_id)
{
    LookRules::Owner owner;
    owner.defeated = _store->defeated_bots(user_id);
    owner.owned = _shop.owned(user_id);
    for (const QString& mode : _ranked_modes)
        owner.highest_league =
            std::max({owner.highest_league, _standings.get(user_id, mode).highest_league,
                      _standings.get(user_id, mode).league});
    const Grant grant = _purchases.grant(user_id, _now());
    owner.founder = grant.founder;
    owner.club = grant.club_active;
    owner.legend = grant.legend();
    return owner;
}

bool GameServer::record_payment(const QString& email, const QString& product)
{
    const auto user = _store->user_by_email(AccountRules::normal_email(email));
    if (!user || !_purchases.record(user->id, product, _now())) return false;
    qCInfo(standin_log) << "payment recorded:" << product;
    // The rights reach every open link of the account at once.
    QJsonObject rights = _purchases.grant(user->id, _now()).json();
    rights.insert(QStringLiteral("founder_perks"), QJsonObject{});
    const QJsonObject message{{QStringLiteral("type"), QStringLiteral("acct_entitlements")},
                              {QStringLiteral("entitlements"), rights}};
    for (auto it = _links.begin(); it != _links.end(); ++it)
        if (it->user_id == user->id) _send(it.key(), message);
    return true;
}

void GameServer::_delete(QWebSocket* socket, Link& link, const QJsonObject& msg)
{
    const auto fail = [&](const QString& message) {
        _send(socket, {{QStringLiteral("type"), QStringLiteral("acct_delete_error")},
                       {QStringLiteral("message"), message}});
    };
    if (link.user_id.isEmpty()) return fail(NEED_ACCOUNT);
    const auto profile = _store->profile(link.user_id);
    if (!profile) return fail(NEED_PROFILE);
    const QString typed = AccountRules::clean_nickname(str(msg, "confirm"));
    if (typed.compare(profile->nickname, Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("O nome digitado não confere com o seu nome público."));
    const QString user_id = link.user_id;
    if (!_store->delete_user(user_id))
        return fail(QStringLiteral("Não foi possível excluir a conta."));
    // The account's progress and analyses go with it.
    if (!_standings.forget(user_id) || !_quota.forget(user_id) || !_purchases.forget(user_id) ||
        !_shop.forget(user_id))
        qCWarning(standin_log) << "account deleted, but some of its data could not be removed";
    qCInfo(standin_log) << "account deleted";
    const QJsonObject done{{QStringLiteral("type"), QStringLiteral("acct_deleted")},
                           {QStringLiteral("message"), QStringLiteral("Conta excluída.")}};
    for (auto it = _links.begin(); it != _links.end(); ++it) {
        if (it->user_id != user_id) continue;
        it->user_id.clear();
        _send(it.key(), done);
    }
}

bool GameServer::suspend(const QString& email, const QString& message)
{
    const auto user = _store->user_by_email(AccountRules::normal_email(email));
    if (!user || !_store->set_suspended(user->id, message)) return false;
    if (message.isEmpty()) return true;
    const QJsonObject notice{{QStringLiteral("type"), QStringLiteral("acct_suspended")},
                             {QStringLiteral("message"), message}};
    for (auto it = _links.begin(); it != _links.end(); ++it) {
        if (it->user_id != user->id) continue;
        it->user_id.clear();
        _send(it.key(), notice);
    }
    return true;
}

void GameServer::_end_account(QWebSocket* socket, Link& link)
{
    link.user_id.clear();
    link.session_id.clear();
    link.expires_at = 0;
    _account_error(socket, "invalid_token",
                   QStringLiteral("Sessão expirada. Entre na conta de novo."));
}

void GameServer::end_sessions(const QString& user_id, const QString& kept)
{
    for (auto it = _links.begin(); it != _links.end(); ++it) {
        if (it->user_id == user_id && it->session_id != kept) _end_account(it.key(), *it);
    }
}

void GameServer::end_session(const QString& session_id)
{
    if (session_id.isEmpty()) return;
    // A signed-out session cannot be refreshed, and its link is the signing-out device's own
    // (which is sending acct_logout meanwhile): it is told it is out, not asked to refresh.
    const QJsonObject out{{QStringLiteral("type"), QStringLiteral("acct_logged_out")}};
    for (auto it = _links.begin(); it != _links.end(); ++it) {
        if (it->user_id.isEmpty() || it->session_id != session_id) continue;
        it->user_id.clear();
        it->session_id.clear();
        it->expires_at = 0;
        _send(it.key(), out);
    }
}

void GameServer::set_modes(const QStringList& ranked, const QStringList& casual)
{
    _ranked_modes = ranked;
    _casual_modes = casual;
    // The list travels under the message's own type name.
    const QJsonObject r{{QStringLiteral("type"), QStringLiteral("ranked_modes")},
                        {QStringLiteral("ranked_modes"), json_list(ranked)}};
    const QJsonObject c{{QStringLiteral("type"), QStringLiteral("casual_modes")},
                        {QStringLiteral("casual_modes"), json_list(casual)}};
    for (auto it = _links.begin(); it != _links.end(); ++it) {
        if (it->user_id.isEmpty() && it->guest_digest.isEmpty()) continue;
        if (!it->user_id.isEmpty()) _send(it.key(), r);
        _send(it.key(), c);
    }
}

std::optional<QHttpServerResponse> GameServer::_route(const QHttpServerRequest& request)
{
    using M = QHttpServerRequest::Method;
    const QString path = request.url().path();
    const M method = request.method();
    if (method == M::Get && path == QLatin1String("/app-login/done"))
        return _app_login_done(request);
    if (method == M::Get && path == QLatin1String("/app-login/claim"))
        return _app_login_claim(request);
    if (method == M::Get && path == QLatin1String("/app-version"))
        return QHttpServerResponse(_app_version);
    if (method == M::Get && path == QLatin1String("/avatar")) return _avatar(request);
    if (method == M::Get && path == QLatin1String("/news")) {
        const QByteArray feed = NewsFile::read(_config->data_dir);
        if (feed.isEmpty())
            return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                       Status::ServiceUnavailable);
        return QHttpServerResponse(QByteArrayLiteral("application/json"), feed);
    }
    if (method == M::Post && path == QLatin1String("/t")) return _tracking_batch(request);
    if (method == M::Post && path == QLatin1String("/standin/suspend"))
        return _control(request, QStringLiteral("suspend"));
    if (method == M::Post && path == QLatin1String("/standin/payment"))
        return _control(request, QStringLiteral("payment"));
    if (method == M::Post && path == QLatin1String("/standin/modes"))
        return _control(request, QStringLiteral("modes"));
    if (method == M::Post && path == QLatin1String("/standin/app-version"))
        return _control(request, QStringLiteral("app_version"));
    return std::nullopt;
}

QHttpServerResponse GameServer::_tracking_batch(const QHttpServerRequest& request)
{
    const StandinLimits& l = _config->limits;
    if (!_tracking.allow(ConnectionBudget::key(request.remoteAddress()), _now_ms())) {
        QHttpServerResponse busy(QByteArrayLiteral("text/plain"), QByteArray(),
                                 Status::TooManyRequests);
        busy.setHeader(QByteArrayLiteral("Retry-After"), QByteArrayLiteral("60"));
        return busy;
    }
    if (l.tracking_max_body > 0 && request.body().size() > l.tracking_max_body)
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   Status::PayloadTooLarge);
    // Tracking batches are kept as they came; the oldest go once the table is full.
    _store->add_tracking(QString::fromUtf8(request.body()), _now(), l.tracking_max_rows);
    const QJsonObject batch = QJsonDocument::fromJson(request.body()).object();
    qCInfo(standin_log) << "tracking batch" << batch.value(QStringLiteral("e")).toArray().size()
                        << "records" << request.value(QByteArrayLiteral("x-veldor-app")).left(16);
    return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), Status::NoContent);
}

QHttpServerResponse GameServer::_app_login_done(const QHttpServerRequest& request)
{
    const QUrlQuery q = request.query();
    const QString c = q.queryItemValue(QStringLiteral("c"));
    const QString code = q.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString problem =
        q.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
    const auto html = [](const QString& text, Status status) {
        return QHttpServerResponse(
            QByteArrayLiteral("text/html; charset=utf-8"),
            QStringLiteral("<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                           "<title>VELDOR</title></head><body style=\"font-family:sans-serif;"
                           "text-align:center;margin-top:4em\"><h1>%1</h1></body></html>")
                .arg(text.toHtmlEscaped())
                .toUtf8(),
            status);
    };
    if (!claim_code_ok(c) || (code.isEmpty() && problem.isEmpty()))
        return html(QStringLiteral("Link de login inválido."), Status::BadRequest);
    const qint64 now = _now();
    for (auto it = _claims.begin(); it != _claims.end();)
        it = now - it->at > CLAIM_LIFETIME_S ? _claims.erase(it) : std::next(it);
    // The first answer for a claim code stands; a second visit cannot swap the code.
    if (!_claims.contains(c))
        _claims.insert(c, Claim{code, code.isEmpty() ? problem.left(200) : QString(), now});
    if (!code.isEmpty())
        return html(QStringLiteral("Login concluído! Pode voltar para o VELDOR."), Status::Ok);
    return html(QStringLiteral("O login com Google não foi concluído. Volte para o VELDOR."),
                Status::Ok);
}

QHttpServerResponse GameServer::_app_login_claim(const QHttpServerRequest& request)
{
    const QString c = request.query().queryItemValue(QStringLiteral("c"));
    if (!claim_code_ok(c))
        return QHttpServerResponse(
            QJsonObject{{QStringLiteral("error"), QStringLiteral("bad_claim")}},
            Status::BadRequest);
    const auto found = _claims.find(c);
    if (found == _claims.end() || _now() - found->at > CLAIM_LIFETIME_S)
        return QHttpServerResponse(QJsonObject{{QStringLiteral("pending"), true}});
    const Claim claim = *found;
    _claims.erase(found);
    if (!claim.code.isEmpty())
        return QHttpServerResponse(QJsonObject{{QStringLiteral("code"), claim.code}});
    return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), claim.error}});
}

QHttpServerResponse GameServer::_avatar(const QHttpServerRequest& request)
{
    const auto found = _store->avatar(request.query().queryItemValue(QStringLiteral("u")));
    if (!found)
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), Status::NotFound);
    return QHttpServerResponse(found->second.toLatin1(), found->first);
}

QHttpServerResponse GameServer::_control(const QHttpServerRequest& request, const QString& what)
{
    const QByteArray key = request.value(QByteArrayLiteral("x-standin-admin"));
    if (_config->admin_key.isEmpty() || key.isEmpty() || key != _config->admin_key.toUtf8())
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   Status::Forbidden);
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    if (what == QLatin1String("suspend")) {
        const bool ok = suspend(body.value(QStringLiteral("email")).toString(),
                                body.value(QStringLiteral("message")).toString());
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   ok ? Status::NoContent : Status::NotFound);
    }
    if (what == QLatin1String("payment")) {
        const bool ok = record_payment(body.value(QStringLiteral("email")).toString(),
                                       body.value(QStringLiteral("product_id")).toString());
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   ok ? Status::NoContent : Status::NotFound);
    }
    if (what == QLatin1String("app_version")) {
        set_app_version(body);
        return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(),
                                   Status::NoContent);
    }
    const auto list = [&](const char* key_name, const QStringList& old) {
        const QJsonValue v = body.value(QLatin1String(key_name));
        if (!v.isArray()) return old;
        QStringList out;
        for (const QJsonValue& item : v.toArray())
            if (item.isString()) out << item.toString();
        return out;
    };
    set_modes(list("ranked_modes", _ranked_modes), list("casual_modes", _casual_modes));
    return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), Status::NoContent);
}

}  // namespace standin
