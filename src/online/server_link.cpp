#include "online/server_link.h"

#include <QJsonDocument>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>

#include "protocol/link.h"

namespace online {

ServerLink::ServerLink(QObject* parent) : QObject(parent)
{
}

ServerLink::~ServerLink()
{
    _drop_socket();
}

bool ServerLink::has_socket() const
{
    return _socket != nullptr;
}

int ServerLink::last_error() const
{
    return _socket ? int(_socket->error()) : -1;
}

void ServerLink::setup(QString server_url, std::function<bool()> wanted,
                       std::function<qint64()> now_ms)
{
    _server_url = std::move(server_url);
    _wanted = std::move(wanted);
    _now_ms = std::move(now_ms);
}

void ServerLink::connect_now()
{
    _drop_socket();
    _socket_open = false;
    const QUrl url(_server_url);
    const QString scheme = url.scheme();
    if (_server_url.isEmpty() || !url.isValid() ||
        (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))) {
        // The attempt cannot even start: no loss, no step along the back-off.
        _retry_in = START_FAILURE_S;
        return;
    }
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket->setReadBufferSize(BUFFER_BYTES);
    socket->setMaxAllowedIncomingMessageSize(BUFFER_BYTES);
    socket->setMaxAllowedIncomingFrameSize(BUFFER_BYTES);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
        // Stamped here, not when the frame's poll reads it: a pong's round trip is measured
        // to the millisecond.
        if (socket == _socket) _inbox.append(Frame{text.toUtf8(), _now()});
    });
    connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray&) {
        if (socket == _socket) _inbox.append(Frame{QByteArray(), _now()});
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket == _socket) _closed_seen = true;
    });
    _socket = socket;
    _closed_seen = false;
    _transit.new_connection();
    _opening_pings = 0;
    socket->open(url);
}

bool ServerLink::send(const QJsonObject& msg)
{
    if (!_socket || !_socket_open || _socket->state() != QAbstractSocket::ConnectedState)
        return false;
    const QString text = QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact));
    // The outbound buffer holds 1 MiB; a frame that would overflow it is refused.
    const qint64 queued = _socket->bytesToWrite();
    if (queued + text.toUtf8().size() > BUFFER_BYTES) return false;
    return _socket->sendTextMessage(text) > 0 || text.isEmpty();
}

void ServerLink::poll(double delta)
{
    // 1. A running delay is all this frame does.
    if (_retry_in > 0.0) {
        _retry_in -= delta;
        if (_retry_in <= 0.0 && !_socket && _wanted && _wanted()) connect_now();
        return;
    }
    // 2. Without a socket, nothing to poll.
    if (!_socket) return;
    // 3. Closed (by the server, the network or a failed handshake): a loss.
    const auto state = _socket->state();
    if (state == QAbstractSocket::ConnectedState && !_closed_seen) {
        if (!_socket_open) {
            _socket_open = true;
            _retry_step = 0;
            _rx_at = _now();
            emit opened();
            if (!_socket) return;
            // After the service's greeting, so a server that wants that first still gets it.
            _ping();
            _opening_pings = OPENING_PINGS - 1;
            _opening_ping_in = OPENING_PING_S;
        }
        // Every waiting frame, in order; a handler may drop the socket.
        while (!_inbox.isEmpty() && _socket) {
            const Frame frame = _inbox.takeFirst();
            _rx_at = _now();
            _arrival_ms = frame.at;
            if (frame.text.isNull()) continue;
            const QJsonDocument doc = QJsonDocument::fromJson(frame.text);
            if (!doc.isObject()) continue;
            const QJsonObject msg = doc.object();
            if (protocol::type_of(msg) == protocol::link::PONG)
                _transit.pong_received(frame.at, protocol::link::read_pong(msg).server_ms);
            emit message(msg);
        }
        if (!_socket) return;
        if (_opening_pings > 0) {
            _opening_ping_in -= delta;
            if (_opening_ping_in <= 0.0) {
                --_opening_pings;
                _opening_ping_in = OPENING_PING_S;
                _ping();
            }
        }
        _ping_in -= delta;
        if (_ping_in <= 0.0) {
            _ping_in = PING_INTERVAL_S;
            _ping();
        }
        if (_now() - _rx_at > LINK_DEAD_MS) {
#ifndef NDEBUG
            qDebug("[conta] conexão sem resposta há %d s: reconectando", int(LINK_DEAD_MS / 1000));
#endif
            _link_lost();
        }
        return;
    }
    if (state == QAbstractSocket::UnconnectedState || _closed_seen) {
        // What the server said before it closed still counts (a suspension, a deletion).
        const QWebSocket* closed = _socket;
        while (_socket_open && !_inbox.isEmpty() && _socket == closed) {
            const Frame frame = _inbox.takeFirst();
            _arrival_ms = frame.at;
            const QJsonDocument doc = QJsonDocument::fromJson(frame.text);
            if (doc.isObject()) emit message(doc.object());
        }
        if (_socket == closed) _link_lost();
    }
    // Still connecting or closing: the platform bounds the handshake.
}

void ServerLink::regain_focus()
{
    _ping_in = 0.0;
    _rx_at = _now();
    if (!_socket && _wanted && _wanted()) _retry_in = FOCUS_DELAY_S;
}

qint64 ServerLink::reading_age_ms(std::optional<qint64> server_ms) const
{
    return _transit.reading_age(_now(), _arrival_ms, server_ms);
}

void ServerLink::_ping()
{
    if (send(protocol::message(protocol::link::PING))) _transit.ping_sent(_now());
}

void ServerLink::_link_lost()
{
    _drop_socket();
    _socket_open = false;
    _retry_in = BACK_OFF_S[std::min(_retry_step, 3)];
    ++_retry_step;
    emit lost();
}

void ServerLink::_drop_socket()
{
    _inbox.clear();
    _closed_seen = false;
    if (!_socket) return;
    QWebSocket* socket = _socket;
    _socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace online
