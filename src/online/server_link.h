#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "online/transit_clock.h"

class QWebSocket;

namespace online {

// The one WebSocket to the game server, as the account service drives it every frame: it
// opens the socket, notices the first frame it is open, hands each received JSON object on in
// arrival order, pings every 10 s, declares the link dead after 25 s without any frame, and
// after a loss waits 0.6, 1.5, 3 and then 5 s before the next attempt. What is sent on
// opening, and whether a connection is wanted at all, is the service's business.
//
// It also pings three times within the first second of each opening, so the round trip (and
// the server's clock, when its pongs tell it) is known before the first match state matters;
// those pings leave the 10 s countdown alone.
//
// Time comes in: `poll(delta)` advances the countdowns and `now_ms` is the monotonic clock,
// so tests step exact frames.
class ServerLink : public QObject {
    Q_OBJECT

public:
    inline static constexpr qint64 LINK_DEAD_MS = 25000;
    inline static constexpr double PING_INTERVAL_S = 10.0;
    inline static constexpr qint64 BUFFER_BYTES = 1024 * 1024;
    inline static constexpr double BACK_OFF_S[] = {0.6, 1.5, 3.0, 5.0};
    inline static constexpr double START_FAILURE_S = 5.0;
    inline static constexpr double FOCUS_DELAY_S = 0.05;
    inline static constexpr int OPENING_PINGS = 3;
    inline static constexpr double OPENING_PING_S = 0.5;

    explicit ServerLink(QObject* parent = nullptr);
    ~ServerLink() override;

    // `wanted` answers whether a connection should be open now (signed in, or a guest link
    // asked for); `now_ms` is the monotonic clock in milliseconds.
    void setup(QString server_url, std::function<bool()> wanted, std::function<qint64()> now_ms);

    QString server_url() const { return _server_url; }
    bool has_socket() const;
    bool socket_open() const { return _socket_open; }
    double retry_in() const { return _retry_in; }
    int retry_step() const { return _retry_step; }
    double ping_in() const { return _ping_in; }
    qint64 rx_at() const { return _rx_at; }
    // The socket's last error code, -1 without a socket.
    int last_error() const;
    const TransitClock& transit() const { return _transit; }
    // When the message being handled arrived (the last one outside a handler).
    qint64 arrival_ms() const { return _arrival_ms; }
    // How long ago the server read a clock in the message being handled, stamped `server_ms`
    // on the server's clock when the server stamps it (TransitClock::reading_age).
    qint64 reading_age_ms(std::optional<qint64> server_ms) const;

    // Opens a new socket to the address; an attempt that cannot start retries in 5 s.
    void connect_now();
    // One message as one text frame; false (and nothing kept) unless the socket is open and
    // took it.
    bool send(const QJsonObject& msg);
    // One frame of the link (steps of the per-frame poll).
    void poll(double delta);
    // The application came back: ping at once, forgive the silence, and retry soon when a
    // connection is wanted and there is no socket.
    void regain_focus();

signals:
    // The first poll that finds the socket open.
    void opened();
    void message(const QJsonObject& msg);
    // The link was lost or an attempt ended closed; the socket is gone and the back-off runs.
    void lost();

private:
    void _link_lost();
    void _ping();
    void _drop_socket();
    qint64 _now() const { return _now_ms ? _now_ms() : 0; }

    QString _server_url;
    std::function<bool()> _wanted;
    std::function<qint64()> _now_ms;
    QPointer<QWebSocket> _socket;
    struct Frame {
        QByteArray text;  // null for a binary frame
        qint64 at = 0;
    };
    QList<Frame> _inbox;  // frames as they arrived
    bool _closed_seen = false;
    bool _socket_open = false;
    double _retry_in = 0.0;
    int _retry_step = 0;
    double _ping_in = PING_INTERVAL_S;
    qint64 _rx_at = 0;
    qint64 _arrival_ms = 0;
    int _opening_pings = 0;
    double _opening_ping_in = 0.0;
    TransitClock _transit;
};

}  // namespace online
