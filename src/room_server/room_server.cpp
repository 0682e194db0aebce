/*
 * Serves private two-player rooms over WebSocket. _accept() admits a connection and gives it a
 * number, _frame() applies the size and rate limits and parses the JSON, and _receive() routes the
 * message by its type and by whether the sender is seated. A seat is noted twice, in the room (w
 * or b) and in the peer (room and color), and both notes must change together. An accepted move,
 * promotion, resignation or restart raises the room's revision, and _broadcast() sends the whole
 * state to those seated. A timer drives step(), which closes silent connections and sweeps out
 * abandoned rooms.
 */
#include "room_server/room_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <array>
#include <cmath>

#include "protocol/fields.h"
#include "protocol/link.h"
#include "protocol/rooms.h"
#include "room_server/room_protocol.h"
#include "world/status_texts.h"

namespace room_server {

namespace rooms = protocol::rooms;

namespace {

// Exactly 32 characters, without I, O, 0 and 1, which are easily confused. _code_for_room() relies
// on the 32.
inline constexpr char CODE_ALPHABET[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr int CODE_LENGTH = 6;
// Must be a multiple of 4, because _token() fills it with 32-bit words; 24 bytes become 48 hex
// digits.
inline constexpr int TOKEN_BYTES = 24;
// A socket that never answers our close frame is cut off after this long.
inline constexpr int CLOSE_GRACE_MS = 5000;

// The listener and the WebSocket object see the same peer address and port, so this key lets
// _accept() find the raw TCP socket again.
QString tcp_key(const QHostAddress& address, quint16 port)
{
    return address.toString() + QLatin1Char(' ') + QString::number(port);
}

// A close frame as the server writes it (unmasked): the code, then the reason.
QByteArray close_frame(int code, const char* reason)
{
    const QByteArray why(reason);
    QByteArray frame;
    // A final frame with the close opcode.
    frame.append(char(0x88));
    // The length covers the two code bytes and the reason, so "Login timeout" gives 15. This
    // one-byte form ends at 125, which limits a reason to 123 bytes.
    frame.append(char(2 + why.size()));  // reasons here are short
    // The high byte goes first: 1008 is sent as 03 f0.
    frame.append(char((code >> 8) & 0xff));
    frame.append(char(code & 0xff));
    frame.append(why);
    return frame;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QJsonObject error_message(const char* utf8)
{
    return protocol::link::write(protocol::link::Error{{}, text(utf8), {}});
}

// An IPv4 peer reached through a dual-stack socket counts as its IPv4 address.
QString address_key(const QHostAddress& address)
{
    // Without this one client could be counted under two spellings of its address, each with its
    // own limits.
    bool is_v4 = false;
    const quint32 v4 = address.toIPv4Address(&is_v4);
    return is_v4 ? QHostAddress(v4).toString() : address.toString();
}

// Compares without stopping at the first difference, so answer times say nothing of a token.
bool same_token(const QString& a, const QString& b)
{
    const QByteArray x = a.toLatin1();
    const QByteArray y = b.toLatin1();
    // Tokens made by _token() all have the same length, so this early answer tells nothing about
    // their content.
    if (x.size() != y.size()) return false;
    unsigned char diff = 0;
    // Equal bytes give 0, and a bit once set in `diff` stays set to the end.
    for (qsizetype i = 0; i < x.size(); ++i) diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

// The revision a move names; -1 (never a room's) when it names none.
int revision_of(const QJsonObject& message)
{
    const auto r = rooms::read_revision(message);
    return r ? *r : -1;
}

}  // namespace

RoomServer::RoomServer(RoomServerConfig config, QObject* parent)
    : QObject(parent), _config(std::move(config))
{
    const RoomServerConfig defaults = RoomServerConfig::defaults();
    // The clocks can be supplied by the caller; a missing one gets the default. Connection
    // timeouts use the monotonic one, the age of rooms uses Unix time.
    if (!_config.monotonic_ms) _config.monotonic_ms = defaults.monotonic_ms;
    if (!_config.unix_s) _config.unix_s = defaults.unix_s;
    _timer.setInterval(_config.step_interval_ms);
    connect(&_timer, &QTimer::timeout, this, &RoomServer::step);
}

RoomServer::~RoomServer()
{
    _timer.stop();
    for (auto& [id, peer] : _peers) {
        if (peer.socket) {
            // Disconnected first, because abort() would otherwise lead to _disconnected(), which
            // erases from the map this loop is walking.
            peer.socket->disconnect(this);
            peer.socket->abort();
            delete peer.socket.data();
        }
    }
    _peers.clear();
}

chess::Result<bool> RoomServer::start()
{
    _server = std::make_unique<QWebSocketServer>(QStringLiteral("VELDOR rooms"),
                                                 QWebSocketServer::NonSecureMode);
    // Our own listener hands each connection to the WebSocket server, so that it can turn
    // off Nagle's algorithm first: a state sent while the last one waits for a delayed ACK
    // would otherwise sit up to 40 ms in the kernel.
    _tcp = std::make_unique<QTcpServer>();
    if (!_tcp->listen(_config.listen_address, _config.port)) {
        // The timer has not been started yet, so a failed start leaves no checks running.
        return chess::Result<bool>::failure(_tcp->errorString().toStdString());
    }
    connect(_tcp.get(), &QTcpServer::newConnection, this, [this] {
        while (_tcp->hasPendingConnections()) {
            QTcpSocket* tcp = _tcp->nextPendingConnection();
            tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            const QString key = tcp_key(tcp->peerAddress(), tcp->peerPort());
            // Stored before the handshake begins, so the socket is there when _accept() asks for
            // it.
            _handshaking.insert(key, tcp);
            connect(tcp, &QObject::destroyed, this, [this, key] {
                const auto it = _handshaking.find(key);
                // The entry is erased only if its pointer has gone null. A live pointer under the
                // same key belongs to a newer connection that reuses the address and port.
                if (it != _handshaking.end() && it->isNull()) _handshaking.erase(it);
            });
            _server->handleConnection(tcp);
        }
    });
    connect(_server.get(), &QWebSocketServer::newConnection, this, &RoomServer::_accept);
    _last_sweep = _now_ms();
    _timer.start();
    return true;
}

quint16 RoomServer::port() const
{
    // The port really in use, which matters when port 0 was configured and the system chose one; 0
    // before start().
    return _tcp ? _tcp->serverPort() : 0;
}

QUrl RoomServer::url() const
{
    const QHostAddress a = _config.listen_address;
    // A wildcard address is for listening, not for connecting, so the loopback address takes its
    // place.
    const bool any = a == QHostAddress::Any || a == QHostAddress::AnyIPv4 ||
                     a == QHostAddress::AnyIPv6;
    const QString host = any ? QStringLiteral("127.0.0.1") : a.toString();
    return QUrl(QStringLiteral("ws://%1:%2").arg(host).arg(port()));
}

const Room* RoomServer::room(const QString& code) const
{
    // The pointer is good only until the room is removed.
    const auto it = _rooms.find(code);
    return it == _rooms.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- connections

void RoomServer::_accept()
{
    while (_server->hasPendingConnections()) {
        QWebSocket* socket = _server->nextPendingConnection();
        if (!socket) continue;
        const QString address = address_key(socket->peerAddress());
        // The global and per-address caps: closed at once, without a message.
        if (int(_peers.size()) >= _config.max_connections ||
            _connections_from(address) >= _config.max_connections_per_address) {
            // This socket never enters _peers and has no handlers connected, so this is all the
            // cleanup it gets.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The WebSocket layer enforces this limit itself; _frame() then applies max_message_bytes
        // to what gets through.
        socket->setMaxAllowedIncomingFrameSize(quint64(_config.inbound_buffer_bytes));
        socket->setMaxAllowedIncomingMessageSize(quint64(_config.inbound_buffer_bytes));
        const int id = _next_peer++;
        Peer peer;
        peer.socket = socket;
        // Taking the entry out also means that the destroyed handler in start() finds nothing left
        // to erase.
        peer.tcp = _handshaking.take(tcp_key(socket->peerAddress(), socket->peerPort()));
        peer.address = address;
        peer.connected_at = _now_ms();
        peer.last_frame_at = peer.connected_at;
        _peers.emplace(id, std::move(peer));
        // The handlers hold the number, not the peer, so an event that arrives after the peer is
        // erased finds no entry and does nothing. Text and binary frames are treated alike, with
        // sizes counted in UTF-8 bytes.
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id](const QString& frame) { _frame(id, frame.toUtf8()); });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, id](const QByteArray& frame) { _frame(id, frame); });
        connect(socket, &QWebSocket::disconnected, this, [this, id] { _disconnected(id); });
    }
}

bool RoomServer::_live(int id) const
{
    // Nothing follows the close frame of a connection the server is closing.
    const auto it = _peers.find(id);
    return it != _peers.end() && it->second.socket && !it->second.closing &&
           it->second.socket->state() == QAbstractSocket::ConnectedState;
}

void RoomServer::_send(int id, const QJsonObject& message)
{
    _send_text(id, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void RoomServer::_send_text(int id, const QString& frame)
{
    // A message to a connection that is gone or closing is dropped silently, so callers need not
    // check first.
    if (!_live(id)) return;
    QWebSocket* socket = _peers.at(id).socket;
    socket->sendTextMessage(frame);
    // Out now rather than on the next turn of the event loop.
    socket->flush();
}

void RoomServer::_failure(int id, const char* utf8)
{
    _send(id, error_message(utf8));
}

void RoomServer::_broadcast(const Room& room)
{
    if (!room.w && !room.b) return;
    // Written once for both seats.
    const QString state = QString::fromUtf8(
        QJsonDocument(state_message(room, room.w != 0, room.b != 0)).toJson(QJsonDocument::Compact));
    if (room.w) _send_text(room.w, state);
    if (room.b) _send_text(room.b, state);
}

// Only begins the close. The peer stays in _peers, and still counts towards the connection caps,
// until _disconnected() erases it.
void RoomServer::_close(int id, int code, const char* reason)
{
    auto it = _peers.find(id);
    if (it == _peers.end() || it->second.closing) return;
    Peer& peer = it->second;
    // Set before the signal, so a slot that leads back here returns at the check above.
    peer.closing = true;
    emit closed_by_server(code, QString::fromLatin1(reason));
    if (!peer.socket) return;
    QWebSocket* socket = peer.socket;
    // The socket is the timer's context, so the call is dropped if the socket is deleted earlier.
    QTimer::singleShot(CLOSE_GRACE_MS, socket, [socket] { socket->abort(); });
    // Without a usable raw socket the frame cannot be written by hand, and QWebSocket's own close
    // is used.
    if (!peer.tcp || peer.tcp->state() != QAbstractSocket::ConnectedState) {
        socket->close(QWebSocketProtocol::CloseCode(code), QString::fromLatin1(reason));
        return;
    }
    // The close frame goes out, but the connection stays open and what still comes in is read
    // and dropped (`closing`) until the peer answers with its own close. Shutting the socket
    // while a peer is still writing (one past the rate limit, say) makes the kernel reset it,
    // and the reset throws away the close frame on its way.
    peer.tcp->write(close_frame(code, reason));
    peer.tcp->flush();
}

void RoomServer::_disconnected(int id)
{
    const auto it = _peers.find(id);
    if (it == _peers.end()) return;
    Peer& peer = it->second;
    if (!peer.room.isEmpty()) {
        const auto r = _rooms.find(peer.room);
        // The seat is freed only if this connection still holds it; a resume may have given it to
        // another.
        if (r != _rooms.end() && r->second.seat(peer.color) == id) {
            Room& room = r->second;
            // A drop is not a leave: `left` stays unset and the game goes on, so the player can
            // resume with the token until the sweep removes the room.
            room.seat(peer.color) = 0;
            // Both players have to ask for a restart again once one has dropped.
            room.votes.clear();
            room.touched = _config.unix_s();
            _broadcast(room);
        }
    }
    // This runs inside the socket's own signal, so the deletion has to wait for the event loop.
    if (peer.socket) peer.socket->deleteLater();
    _peers.erase(it);
}

int RoomServer::_connections_from(const QString& address) const
{
    return int(std::count_if(_peers.begin(), _peers.end(),
                             [&](const auto& p) { return p.second.address == address; }));
}

int RoomServer::_rooms_from(const QString& address) const
{
    // A finished game nobody sits at any more only waits for the sweep (or a resume to read
    // the result); it holds nothing back from its creator.
    return int(std::count_if(_rooms.begin(), _rooms.end(), [&](const auto& r) {
        const Room& room = r.second;
        const bool done = room.game->game_over && room.w == 0 && room.b == 0;
        return room.creator_address == address && !done;
    }));
}

bool RoomServer::_joins_blocked(const QString& address)
{
    auto it = _failed_joins.find(address);
    if (it == _failed_joins.end()) return false;
    std::deque<qint64>& times = it.value();
    const qint64 now = _now_ms();
    // Times are added in order, so the expired ones are at the front. With a window of 60000, a
    // failure at 1000 stops counting at 61000.
    while (!times.empty() && now - times.front() >= _config.failed_join_window_ms)
        times.pop_front();
    if (times.empty()) {
        // An address with no recent failures keeps no entry.
        _failed_joins.erase(it);
        return false;
    }
    return int(times.size()) >= _config.max_failed_joins_per_address;
}

void RoomServer::_count_failed_join(const QString& address)
{
    _failed_joins[address].push_back(_now_ms());
}

// ---------------------------------------------------------------- frames

void RoomServer::_frame(int id, const QByteArray& utf8)
{
    auto it = _peers.find(id);
    if (it == _peers.end() || it->second.closing) return;
    Peer& peer = it->second;
    const qint64 now = _now_ms();
    // A frame of any kind counts as a sign of life, even one refused below; step() and _resume()
    // judge silence by this.
    peer.last_frame_at = now;
    if (utf8.size() > _config.max_message_bytes) {
        _close(id, CLOSE_TOO_BIG, REASON_TOO_BIG);
        return;
    }
    const qint64 second = now / 1000;
    // The count restarts with each whole second of the clock, not one second after the first
    // frame: 1999 belongs to second 1 and 2000 to second 2, so a burst across that border is
    // counted in two halves.
    if (second != peer.rate_at) {
        peer.rate_at = second;
        peer.count = 0;
    }
    // Reaching the limit is allowed; the first frame beyond it closes the connection.
    if (++peer.count > _config.max_messages_per_second) {
        _close(id, CLOSE_POLICY, REASON_RATE);
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    // Text that is no JSON object gets no answer, but it has already counted towards the rate.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return;
    _receive(id, doc.object());
}

void RoomServer::_receive(int id, const QJsonObject& message)
{
    const QString type = protocol::type_of(message);
    // 1.
    if (type == rooms::PING) {
        // Answered before the seat is looked at, so it works with or without a room.
        _send(id, protocol::message(rooms::PONG));
        return;
    }
    Peer& peer = _peers.at(id);
    // 2.
    const auto found = peer.room.isEmpty() ? _rooms.end() : _rooms.find(peer.room);
    // A peer whose room no longer exists is treated as unseated, and its old seat is forgotten
    // here.
    if (found == _rooms.end()) {
        peer.room.clear();
        peer.color = 0;
        _receive_unseated(id, peer, type, message);
        return;
    }
    Room& room = found->second;
    world::BoardModel& game = *room.game;
    // 3.
    if (type == rooms::LEAVE) {
        // Handled before the check for two players, so a player waiting alone can leave.
        _leave(id, peer, room);
        return;
    }
    // 4.
    if (type == rooms::RESIGN) {
        // Possible while the opponent is away, too. A promotion still waiting for its choice is
        // dropped, so that it does not outlive the game.
        if (room.started && !game.game_over) {
            game.promotion_pending = false;
            game.promotion_cell = chess::EMPTY;
            _end_by_resignation(room, peer.color);
        }
        _broadcast(room);
        return;
    }
    // 5.
    if (!room.started || room.w == 0 || room.b == 0) {
        _failure(id, texts::WAITING);
        return;
    }
    // 6.
    if (type == rooms::RESTART) {
        // The first vote changes no revision; the broadcast lets the other player see it.
        if (!room.has_vote(peer.color)) room.votes.push_back(peer.color);
        if (room.has_vote(chess::WHITE) && room.has_vote(chess::BLACK)) {
            game._new_game();
            game.game_started = true;
            room.votes.clear();
            // The revision goes on counting instead of starting over, so a late move meant for the
            // old game is refused as stale.
            room.revision += 1;
        }
        _broadcast(room);
        return;
    }
    // 7. Anything but a move or a promotion is unknown here, whatever revision it names.
    const bool is_move = type == rooms::MOVE;
    if (!is_move && type != rooms::PROMOTE) {
        _failure(id, texts::UNKNOWN);
        return;
    }
    // 8.
    if (revision_of(message) != room.revision) {
        // Suppose two messages name revision 7: once the first is accepted the room is at 8, and
        // the second ends here. The broadcast gives its sender the current board to try again.
        _failure(id, texts::STALE);
        _broadcast(room);
        return;
    }
    // 9.
    if (game.game_over) {
        _failure(id, texts::OVER);
        return;
    }
    // 10, 11.
    if (is_move)
        _move(id, peer, room, message);
    else
        _promote(id, peer, room, message);
}

void RoomServer::_receive_unseated(int id, Peer& peer, const QString& type,
                                   const QJsonObject& message)
{
    if (type == rooms::CREATE) {
        _create(id, peer, message);
    } else if (type == rooms::JOIN) {
        _join(id, peer, message);
    } else if (type == rooms::RESUME) {
        _resume(id, peer, message);
    } else {
        _failure(id, texts::NO_SEAT);
    }
}

// ---------------------------------------------------------------- seats

void RoomServer::_create(int id, Peer& peer, const QJsonObject& message)
{
    if (int(_rooms.size()) >= _config.max_rooms) {
        _failure(id, texts::FULL);
        return;
    }
    // Goes by who opened the room, not by who sits in it: a creator who left a game still counts
    // until that room is removed.
    const bool has_room = std::any_of(_rooms.begin(), _rooms.end(),
                                      [id](const auto& r) { return r.second.creator == id; });
    if (has_room) {
        _failure(id, texts::ROOM_OPEN);
        return;
    }
    if (_rooms_from(peer.address) >= _config.max_rooms_per_address) {
        _failure(id, texts::ADDRESS_ROOMS);
        return;
    }
    const QString code = _code_for_room();
    Room room;
    room.code = code;
    room.game = std::make_unique<world::BoardModel>();
    room.game->server_mode = true;
    room.game->game_started = true;
    room.touched = _config.unix_s();
    // Both tokens are made now, but each is sent only to its own seat, in the welcome.
    room.tokens = {_token(), _token()};
    room.creator = id;
    room.creator_address = peer.address;
    // Must come before _attach(), which looks the room up by its code.
    _rooms.emplace(code, std::move(room));
    _attach(id, code, chess::WHITE, rooms::name_of(message));
}

void RoomServer::_join(int id, Peer& peer, const QJsonObject& message)
{
    if (_joins_blocked(peer.address)) {
        _failure(id, texts::TOO_MANY_TRIES);
        return;
    }
    const auto join = rooms::read_join(message);
    // " ab2cde " becomes "AB2CDE". An unreadable request gives an empty code, which matches no
    // room and counts as a failed try.
    const QString code = join ? join->room.trimmed().toUpper() : QString();
    const auto it = _rooms.find(code);
    if (it == _rooms.end()) {
        _count_failed_join(peer.address);
        _failure(id, texts::NO_ROOM);
        return;
    }
    // `started` never goes back, so a seat that falls empty later can be filled only by a resume.
    if (it->second.started) {
        _failure(id, texts::ROOM_TAKEN);
        return;
    }
    // Set before _attach(), so the state it broadcasts already shows the game as started.
    it->second.started = true;
    _attach(id, code, chess::BLACK, rooms::name_of(message));
}

void RoomServer::_resume(int id, Peer& peer, const QJsonObject& message)
{
    // Resuming names a code too, so it shares the guessing limit with joining.
    if (_joins_blocked(peer.address)) {
        _failure(id, texts::TOO_MANY_TRIES);
        return;
    }
    // A resume with a token that is no token still names its room: it is a wrong token.
    const auto resume = rooms::read_resume(message);
    const QString code = rooms::room_of(message);
    const QString token = resume ? resume->token : QString();
    const auto it = _rooms.find(code);
    if (it == _rooms.end()) {
        _count_failed_join(peer.address);
        _failure(id, texts::EXPIRED);
        return;
    }
    Room& room = it->second;
    char color = 0;
    for (char c : {chess::WHITE, chess::BLACK}) {
        // Both tokens are compared even after a match; an empty token matches neither.
        if (!token.isEmpty() && same_token(token, room.tokens[size_t(Room::index(c))])) color = c;
    }
    if (!color) {
        _count_failed_join(peer.address);
        _failure(id, texts::BAD_TOKEN);
        return;
    }
    const int holder = room.seat(color);
    if (holder != 0) {
        // A holder silent for longer than the client's ping interval is a dead connection
        // (a half-open socket, a crashed program): the token's owner takes the seat over.
        const auto h = _peers.find(holder);
        const bool stale =
            h == _peers.end() || _now_ms() - h->second.last_frame_at > _config.stale_seat_ms;
        // A holder heard from recently keeps the seat, even against the right token.
        if (!stale) {
            _failure(id, texts::SEAT_HELD);
            return;
        }
        room.seat(color) = 0;
        if (h != _peers.end()) {
            // The old connection forgets the room before it is closed. When its disconnect arrives
            // later, it cannot empty the seat that has passed to the new one.
            h->second.room.clear();
            h->second.color = 0;
            _close(holder, CLOSE_NORMAL, REASON_REPLACED);
        }
    }
    _attach(id, code, color, rooms::name_of(message));
}

// The room and the peer must both exist, since at() throws otherwise. The caller has made sure
// that the seat is free.
void RoomServer::_attach(int id, const QString& code, char color, const QString& name)
{
    Room& room = _rooms.at(code);
    Peer& peer = _peers.at(id);
    room.seat(color) = id;
    // A resume without a name keeps the one the seat gave before.
    if (!name.isEmpty()) room.names[size_t(Room::index(color))] = name;
    // Coming back withdraws an earlier leave, so the room is not removed when only the other
    // player goes.
    room.left[size_t(Room::index(color))] = false;
    room.touched = _config.unix_s();
    peer.room = code;
    peer.color = color;
    // The welcome goes out before the state, so a client knows its colour and token when the board
    // arrives.
    _send(id, rooms::write(rooms::Welcome{code, QString(QChar::fromLatin1(color)),
                                          room.tokens[size_t(Room::index(color))]}));
    _broadcast(room);
}

void RoomServer::_leave(int id, Peer& peer, Room& room)
{
    // Leaving a running game loses it. This needs peer.color, which is cleared only after the
    // room's side is done.
    if (room.started && !room.game->game_over) _end_by_resignation(room, peer.color);
    room.seat(peer.color) = 0;
    room.left[size_t(Room::index(peer.color))] = true;
    room.touched = _config.unix_s();
    peer.room.clear();
    peer.color = 0;
    // The seat is already empty, so only the other player gets this.
    _broadcast(room);
    // A room nobody joined has no one to wait for; nor has one that both players left.
    const bool both_left = room.w == 0 && room.b == 0 && room.left[0] && room.left[1];
    // The room may be destroyed by this call, so nothing after it may touch `room`.
    if (!room.started || both_left) _remove_room(room.code);
    (void)id;
}

void RoomServer::_end_by_resignation(Room& room, char loser)
{
    world::BoardModel& game = *room.game;
    game.game_over = true;
    game.status = text(world::STATUS_ROOM_RESIGN_PREFIX) +
                  text(loser == chess::WHITE ? world::STATUS_BLACK_WINS : world::STATUS_WHITE_WINS);
    // The raised revision makes moves still on their way stale; sending the new state is left to
    // the callers.
    room.revision += 1;
}

void RoomServer::_remove_room(const QString& code)
{
    const auto it = _rooms.find(code);
    if (it == _rooms.end()) return;
    // Anyone still seated is only unseated; the connection stays open and can create or join
    // another room.
    for (int seat : {it->second.w, it->second.b}) {
        const auto p = _peers.find(seat);
        if (p != _peers.end()) {
            p->second.room.clear();
            p->second.color = 0;
        }
    }
    _rooms.erase(it);
}

// ---------------------------------------------------------------- moves

void RoomServer::_move(int id, Peer& peer, Room& room, const QJsonObject& message)
{
    world::BoardModel& game = *room.game;
    // A pending promotion stops both colours until the piece is chosen.
    if (game.promotion_pending || peer.color != game.turn) {
        _failure(id, texts::NOT_YOUR_TURN);
        return;
    }
    const auto move = rooms::read_move(message);
    if (!move) {
        _failure(id, texts::BAD_MOVE);
        return;
    }
    const chess::Cell from = move->from;
    const chess::Cell to = move->to;
    // The cells are checked against the board before the colour is read from one of them.
    if (!game._inside(from) || !game._inside(to) || game._color_at(from) != peer.color) {
        _failure(id, texts::ILLEGAL);
        return;
    }
    // The board judges the move; a refusal leaves the votes, the revision and the time of last use
    // as they were.
    if (!game.apply_move(from, to)) {
        _failure(id, texts::ILLEGAL);
        return;
    }
    // Playing on cancels a restart request, so both players must ask again.
    room.votes.clear();
    room.revision += 1;
    room.touched = _config.unix_s();
    _broadcast(room);
}

void RoomServer::_promote(int id, Peer& peer, Room& room, const QJsonObject& message)
{
    world::BoardModel& game = *room.game;
    const auto promote = rooms::read_promote(message);
    // Only the colour whose pawn is waiting may choose, and a request that cannot be read gets the
    // same answer.
    if (!game.promotion_pending || game.promotion_color != peer.color || !promote) {
        _failure(id, texts::BAD_PROMOTION);
        return;
    }
    game._finish_promotion(promote->kind);
    room.votes.clear();
    // A promotion takes two steps: a move accepted at revision 12 makes it 13, so the choice must
    // name 13 and makes it 14.
    room.revision += 1;
    room.touched = _config.unix_s();
    _broadcast(room);
}

// ---------------------------------------------------------------- timed checks

void RoomServer::step()
{
    const qint64 now = _now_ms();
    // Collected first and closed afterwards, because closing can end in _disconnected(), which
    // erases from the map being walked.
    std::vector<std::pair<int, const char*>> closing;
    for (const auto& [id, peer] : _peers) {
        if (peer.closing) continue;
        if (peer.room.isEmpty()) {
            // The clock is not reset when a seat is given up.
            if (now - peer.connected_at > _config.unseated_timeout_ms)
                closing.emplace_back(id, REASON_LOGIN);
        } else if (now - peer.last_frame_at > _config.seated_silence_ms) {
            // For a seated player a ping is enough to prevent this.
            closing.emplace_back(id, REASON_IDLE);
        }
    }
    for (const auto& [id, reason] : closing) _close(id, CLOSE_NORMAL, reason);
    if (now - _last_sweep >= _config.sweep_interval_ms) {
        _last_sweep = now;
        _sweep();
    }
}

void RoomServer::_sweep()
{
    const qint64 now = _config.unix_s();
    for (auto it = _rooms.begin(); it != _rooms.end();) {
        const Room& r = it->second;
        // A room with someone seated is never swept, however old. With a limit of 600 seconds, an
        // empty room last touched at 1000 goes at the first sweep from 1601 on.
        if (r.w == 0 && r.b == 0 && now - r.touched > _config.empty_room_seconds)
            it = _rooms.erase(it);
        else
            ++it;
    }
}

// ---------------------------------------------------------------- codes and tokens

QString RoomServer::_code_for_room() const
{
    QString code;
    do {
        std::array<quint32, CODE_LENGTH> draws{};
        // The system generator keeps codes from being predicted out of earlier ones.
        QRandomGenerator::system()->fillRange(draws.data(), draws.size());
        code.clear();
        // One byte of each draw, so every letter is equally likely (256 = 8 x 32).
        for (quint32 d : draws) code += QLatin1Char(CODE_ALPHABET[(d & 0xff) % 32]);
    } while (_rooms.count(code) != 0);
    // The loop has drawn again for as long as the code belonged to an existing room.
    return code;
}

QString RoomServer::_token()
{
    // Six words of 32 bits give the 24 bytes, written as 48 hex digits.
    std::array<quint32, TOKEN_BYTES / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), TOKEN_BYTES);
    return QString::fromLatin1(bytes.toHex());
}

}  // namespace room_server
