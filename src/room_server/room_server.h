#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <map>
#include <memory>

#include "chess/result.h"
#include "room_server/room.h"
#include "room_server/room_server_config.h"

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace room_server {

// The private-room server: a WebSocket listener that keeps up to `max_rooms` rooms in memory,
// each with a headless board that judges every move by the complete rules. Everything runs
// on the event loop of the thread that owns it: messages are handled as they arrive, in
// arrival order per connection; the timed checks (unseated and silent sockets, the empty-room
// sweep) run in step(), on a timer.
//
// Every claim of a peer is checked again here: its seat, its colour, the turn, the legality
// of the move, the revision it saw. The server has no accounts and no storage.
class RoomServer : public QObject {
    Q_OBJECT

public:
    explicit RoomServer(RoomServerConfig config, QObject* parent = nullptr);
    ~RoomServer() override;

    // Opens the listener; the failure carries the platform's text.
    chess::Result<bool> start();
    quint16 port() const;
    // ws://127.0.0.1:<port> (or the listen address when it is not "any").
    QUrl url() const;

    // The timed checks; the timer calls it, tests call it after moving their clock.
    void step();

    int room_count() const { return int(_rooms.size()); }
    int connection_count() const { return int(_peers.size()); }
    const Room* room(const QString& code) const;

signals:
    // A connection was closed by the server, with the close code (for logs and tests).
    void closed_by_server(int code, const QString& reason);

private:
    struct Peer {
        QPointer<QWebSocket> socket;
        // The connection under it, written to directly when the server closes it.
        QPointer<QTcpSocket> tcp;
        QString address;
        QString room;
        char color = 0;
        qint64 connected_at = 0;
        qint64 last_frame_at = 0;
        qint64 rate_at = 0;
        int count = 0;
        bool closing = false;
    };

    void _accept();
    void _frame(int id, const QByteArray& utf8);
    void _receive(int id, const QJsonObject& message);
    void _receive_unseated(int id, Peer& peer, const QString& type, const QJsonObject& message);
    void _create(int id, Peer& peer, const QJsonObject& message);
    void _join(int id, Peer& peer, const QJsonObject& message);
    void _resume(int id, Peer& peer, const QJsonObject& message);
    void _leave(int id, Peer& peer, Room& room);
    void _move(int id, Peer& peer, Room& room, const QJsonObject& message);
    void _promote(int id, Peer& peer, Room& room, const QJsonObject& message);
    void _attach(int id, const QString& code, char color, const QString& name);
    void _disconnected(int id);
    void _close(int id, int code, const char* reason);
    void _end_by_resignation(Room& room, char loser);
    void _remove_room(const QString& code);
    void _sweep();

    QString _code_for_room() const;
    static QString _token();
    bool _live(int id) const;
    void _send(int id, const QJsonObject& message);
    void _send_text(int id, const QString& frame);
    void _failure(int id, const char* text);
    void _broadcast(const Room& room);
    int _connections_from(const QString& address) const;
    int _rooms_from(const QString& address) const;
    bool _joins_blocked(const QString& address);
    void _count_failed_join(const QString& address);
    qint64 _now_ms() const { return _config.monotonic_ms(); }

    RoomServerConfig _config;
    std::unique_ptr<QTcpServer> _tcp;
    std::unique_ptr<QWebSocketServer> _server;
    QTimer _timer;
    int _next_peer = 1;
    std::map<int, Peer> _peers;  // id order
    std::map<QString, Room> _rooms;
    QHash<QString, std::deque<qint64>> _failed_joins;  // address -> times of wrong codes
    // Connections in their handshake, by peer address and port, until they become peers.
    QHash<QString, QPointer<QTcpSocket>> _handshaking;
    qint64 _last_sweep = 0;
};

}  // namespace room_server
