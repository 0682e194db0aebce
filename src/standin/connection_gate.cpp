#include "standin/connection_gate.h"

#include <QTcpSocket>
#include <algorithm>
#include <limits>

#include "standin/log.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace standin {

void ConnectionBudget::set_caps(int total, int per_address, int descriptor_limit)
{
    const int room = std::max(1, descriptor_limit - DESCRIPTOR_RESERVE);
    _total_cap = total > 0 ? std::min(total, room) : room;
    _per_address_cap = std::max(0, per_address);
}

int ConnectionBudget::refusal(const QString& address) const
{
    if (_total_cap > 0 && _open >= _total_cap) return 503;
    if (_per_address_cap > 0 && _by_address.value(address) >= _per_address_cap) return 429;
    return 0;
}

void ConnectionBudget::opened(const QString& address)
{
    ++_open;
    ++_by_address[address];
}

void ConnectionBudget::closed(const QString& address)
{
    --_open;
    const auto it = _by_address.find(address);
    if (it != _by_address.end() && --*it <= 0) _by_address.erase(it);
}

ConnectionBudget* ConnectionBudget::shared_or_own(ConnectionBudget* shared,
                                                 std::unique_ptr<ConnectionBudget>& own,
                                                 int max_connections, int max_per_address)
{
    if (shared) return shared;
    own = std::make_unique<ConnectionBudget>();
    own->set_caps(max_connections, max_per_address, 1 << 20);
    return own.get();
}

QString ConnectionBudget::key(const QHostAddress& address)
{
    bool v4 = false;
    const quint32 ip = address.toIPv4Address(&v4);
    if (v4) return QHostAddress(ip).toString();
    QHostAddress plain = address;
    plain.setScopeId(QString());
    return plain.toString();
}

ConnectionGate::ConnectionGate(ConnectionBudget& budget, int request_timeout_ms,
                               std::function<qint64()> now_ms, QObject* parent)
    : QTcpServer(parent),
      _budget(budget),
      _request_timeout_ms(request_timeout_ms),
      _now_ms(std::move(now_ms))
{
    connect(this, &QTcpServer::acceptError, this, &ConnectionGate::_accept_failed);
    if (_request_timeout_ms > 0) {
        _sweeper.setInterval(std::clamp(_request_timeout_ms / 4, 25, 1000));
        connect(&_sweeper, &QTimer::timeout, this, &ConnectionGate::sweep);
    }
}

quint16 ConnectionGate::open(const QHostAddress& address, quint16 port, int backlog)
{
    // The default backlog (50) drops the SYNs of a burst of clients, which then wait a whole
    // retransmission (a second) to get in.
    if (backlog > 0) setListenBacklogSize(backlog);
    if (!listen(address, port)) return 0;
    if (_request_timeout_ms > 0) _sweeper.start();
    return serverPort();
}

void ConnectionGate::incomingConnection(qintptr handle)
{
#ifdef Q_OS_UNIX
    if (hand_off) {
        // Read elsewhere: only the peer's address is looked at here.
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        if (::getpeername(int(handle), reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
            ::close(int(handle));
            return;
        }
        const QString address =
            ConnectionBudget::key(QHostAddress(reinterpret_cast<const sockaddr*>(&peer)));
        if (_budget.refusal(address) == 0) {
            _budget.opened(address);
            hand_off(handle, address,
                     _request_timeout_ms > 0 ? _now_ms() + _request_timeout_ms : 0);
            return;
        }
    }
#endif
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
#ifdef Q_OS_UNIX
        ::close(int(handle));
#endif
        return;
    }
    const QString address = ConnectionBudget::key(socket->peerAddress());
    if (const int status = _budget.refusal(address)) {
        _refuse(socket, status);
        return;
    }
    _budget.opened(address);
    _track(socket, address);
    addPendingConnection(socket);
}

void ConnectionGate::_track(QTcpSocket* socket, const QString& address)
{
    // Without Nagle's algorithm: a match state written while the previous one still waits for
    // the client's delayed ACK would otherwise sit up to 40 ms in the kernel.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    _entries.insert(socket, Entry{address, _now_ms() + _request_timeout_ms});
    // Every answer written restarts the time the connection has for its next request.
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        const auto it = _entries.find(socket);
        if (it == _entries.end()) return;
        it->held = false;
        it->deadline_ms = _now_ms() + _request_timeout_ms;
    });
    connect(socket, &QObject::destroyed, this, [this, socket] {
        const auto it = _entries.find(socket);
        if (it == _entries.end()) return;
        _budget.closed(it->address);
        _entries.erase(it);
    });
}

void ConnectionGate::take_back(QTcpSocket* socket, const QString& address)
{
    socket->setParent(this);
    _track(socket, address);
    // Gone on its way here: nothing would ever tell the HTTP server.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->deleteLater();
        return;
    }
    addPendingConnection(socket);
    // The request already waits in the socket: the HTTP server, which has just taken it, is
    // told once this call is over.
    emit newConnection();
    QMetaObject::invokeMethod(
        socket, [socket] { emit socket->readyRead(); }, Qt::QueuedConnection);
}

void ConnectionGate::released(const QString& address)
{
    _budget.closed(address);
}

void ConnectionGate::_refuse(QTcpSocket* socket, int status)
{
    if (_refusing >= MAX_REFUSING) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++_refusing;
    qCInfo(standin_log) << "connection refused:" << status;
    const QByteArray reason = status == 429 ? "Too Many Requests" : "Service Unavailable";
    const QByteArray body =
        status == 429
            ? R"({"code":429,"error_code":"over_connection_limit","msg":"rate limit: too many connections from this address"})"
            : R"({"code":503,"error_code":"server_full","msg":"The server is full, try again shortly"})";
    socket->write(
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nRetry-After: 5\r\nConnection: close\r\n\r\n" + body);
    // The request may still be arriving. It is read and dropped, and only the sending half
    // is closed, so that the client reads the answer instead of a reset connection.
    connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
#ifdef Q_OS_UNIX
        if (socket->bytesToWrite() == 0) ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
#else
        if (socket->bytesToWrite() == 0) socket->disconnectFromHost();
#endif
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this] { --_refusing; });
    QTimer::singleShot(REFUSAL_LINGER_MS, socket, [socket] { socket->abort(); });
}

void ConnectionGate::hold(QTcpSocket* socket)
{
    const auto it = _entries.find(socket);
    if (it != _entries.end()) it->held = true;
}

void ConnectionGate::sweep()
{
    if (_request_timeout_ms <= 0) return;
    const qint64 now = _now_ms();
    QList<QTcpSocket*> late;
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->held || it->deadline_ms > now) continue;
        it->deadline_ms = std::numeric_limits<qint64>::max();
        late.append(it.key());
    }
    // Nothing is owed to them: no request was finished, or its answer has gone out.
    for (QTcpSocket* s : late) s->abort();
    if (sweep_handed) sweep_handed(now);
}

void ConnectionGate::_accept_failed()
{
    // Accepting has paused (out of descriptors, most likely); it resumes after a pause
    // instead of either spinning on the ready listening socket or staying off for good.
    if (_retry_pending) return;
    _retry_pending = true;
    qCWarning(standin_log) << "accept failed:" << errorString() << "- retrying shortly";
    QTimer::singleShot(ACCEPT_RETRY_MS, this, [this] {
        _retry_pending = false;
        resumeAccepting();
    });
}

QString client_host(const QString& listen_address)
{
    const QHostAddress a(listen_address);
    if (a.isNull() || a == QHostAddress::AnyIPv4 || a == QHostAddress::AnyIPv6 ||
        a == QHostAddress::Any)
        return QStringLiteral("127.0.0.1");
    if (a.protocol() == QAbstractSocket::IPv6Protocol) return u'[' + a.toString() + u']';
    return a.toString();
}

}  // namespace standin
