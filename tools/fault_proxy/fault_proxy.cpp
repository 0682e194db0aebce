/*
 * Relays TCP between accepted clients and one target, holding what it reads in a queue for each
 * direction until the chunk's due time. Reading stamps and queues a chunk, _arm sets one
 * single-shot timer for the earliest due moment, and _pump delivers what is due, drops finished
 * links and arms again. Cuts and stalls are deadlines on the same monotonic clock as the due
 * times. A change that makes work ready has to be followed by _arm, or that work waits for some
 * other event.
 */
#include "fault_proxy/fault_proxy.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <algorithm>
#include <limits>

namespace faultnet {

FaultProxy::FaultProxy(QObject* parent) : QObject(parent), _server(this)
{
    _clock.start();
    _due.setSingleShot(true);
    _due.setTimerType(Qt::PreciseTimer);
    connect(&_due, &QTimer::timeout, this, &FaultProxy::_pump);
    _cuts.setTimerType(Qt::PreciseTimer);
    // The length is read when the timer fires, so a later cut_every changes the next cut too.
    connect(&_cuts, &QTimer::timeout, this, [this] { cut(_cut_length_ms); });
    connect(&_server, &QTcpServer::newConnection, this, &FaultProxy::_accept);
}

FaultProxy::~FaultProxy()
{
    // Timers stop first; each _drop then removes its own link from the list, which is what ends
    // the loop.
    _due.stop();
    _cuts.stop();
    while (!_links.empty()) _drop(_links.back().get());
}

bool FaultProxy::listen(const QString& target_host, quint16 target_port, quint16 port)
{
    _target_host = target_host;
    _target_port = target_port;
    return _server.listen(QHostAddress::LocalHost, port);
}

quint16 FaultProxy::port() const
{
    return _server.serverPort();
}

void FaultProxy::cut(int ms)
{
    // A new cut replaces the running deadline, even with an earlier one, while stall keeps the
    // later of the two.
    _refuse_until = _now() + std::max(0, ms);
    while (!_links.empty()) _drop(_links.back().get());
    emit connection_cut();
}

void FaultProxy::stall(int ms)
{
    _stall_until = std::max(_stall_until, _now() + std::max(0, ms));
    _arm();
}

void FaultProxy::cut_every(int period_ms, int length_ms)
{
    _cut_length_ms = length_ms;
    if (period_ms <= 0) {
        _cuts.stop();
        return;
    }
    _cuts.start(period_ms);
}

bool FaultProxy::cutting() const
{
    return _now() < _refuse_until;
}

int FaultProxy::open_connections() const
{
    return int(_links.size());
}

void FaultProxy::_accept()
{
    while (QTcpSocket* client = _server.nextPendingConnection()) {
        if (cutting()) {
            // A cut network: the attempt goes nowhere.
            client->abort();
            client->deleteLater();
            continue;
        }
        auto link = std::make_unique<Link>();
        Link* l = link.get();
        l->client = client;
        l->server = new QTcpSocket(this);
        l->client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        l->server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        l->up.to = l->server;
        l->down.to = l->client;
        _links.push_back(std::move(link));
        // The lambdas hold a raw Link pointer. It stays valid because _drop disconnects both
        // sockets from the proxy before it erases the link.
        connect(l->client, &QTcpSocket::readyRead, this, [this, l] { _read(l, l->client); });
        connect(l->server, &QTcpSocket::readyRead, this, [this, l] { _read(l, l->server); });
        connect(l->client, &QTcpSocket::disconnected, this, [this, l] { _closed(l, l->client); });
        connect(l->server, &QTcpSocket::disconnected, this, [this, l] { _closed(l, l->server); });
        connect(l->server, &QTcpSocket::connected, this, [this, l] {
            l->server_ready = true;
            l->server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            _arm();
        });
        // Once connected, a failure is left to the disconnected signal, so bytes already queued
        // can still go out.
        connect(l->server, &QTcpSocket::errorOccurred, this, [this, l](QAbstractSocket::SocketError) {
            if (!l->server_ready) _drop(l);
        });
        l->server->connectToHost(_target_host, _target_port);
        // Bytes that came in before readyRead was connected would otherwise sit until the client
        // sent more.
        if (client->bytesAvailable() > 0) _read(l, client);
    }
}

void FaultProxy::_read(Link* link, QTcpSocket* from)
{
    Way& way = from == link->client ? link->up : link->down;
    const QByteArray bytes = from->readAll();
    if (bytes.isEmpty()) return;
    qint64 wait = _faults.delay_ms;
    if (_faults.jitter_ms > 0)
        wait += _random.bounded(-_faults.jitter_ms, _faults.jitter_ms + 1);
    if (_faults.loss > 0.0 && _random.generateDouble() < _faults.loss) wait += _faults.loss_hold_ms;
    // With delay 100, jitter 20 and a lost chunk held 250, the wait is 330 to 370 ms. A chunk is
    // never due before the one ahead of it: if that is due at 1000 and this one works out at 900,
    // it gets 1000.
    const qint64 due = std::max(way.last_due, _now() + std::max<qint64>(0, wait));
    way.last_due = due;
    way.queue.push_back({due, bytes});
    _arm();
}

void FaultProxy::_closed(Link* link, QTcpSocket* from)
{
    Way& way = from == link->client ? link->up : link->down;
    way.source_closed = true;
    _arm();
}

bool FaultProxy::_deliver(Link& link, Way& way, qint64 now)
{
    // Until the target answers, client bytes stay queued. True keeps the link, false asks _pump to
    // drop it.
    if (&way == &link.up && !link.server_ready) return true;
    while (!way.queue.empty() && way.queue.front().due <= now) {
        if (way.to->state() != QAbstractSocket::ConnectedState) return false;
        _forwarded += way.queue.front().bytes.size();
        way.to->write(way.queue.front().bytes);
        way.queue.pop_front();
    }
    // A side that closed closes the other once what it sent has gone through.
    if (way.source_closed && way.queue.empty()) return false;
    return true;
}

void FaultProxy::_pump()
{
    const qint64 now = _now();
    if (now < _stall_until) {
        _arm();
        return;
    }
    // Links are collected first because _drop erases from _links, which would break the loop over
    // it.
    std::vector<Link*> done;
    for (const auto& l : _links) {
        const bool up = _deliver(*l, l->up, now);
        const bool down = _deliver(*l, l->down, now);
        if (!up || !down) done.push_back(l.get());
    }
    for (Link* l : done) _drop(l, true);
    _arm();
}

void FaultProxy::_arm()
{
    qint64 next = std::numeric_limits<qint64>::max();
    for (const auto& l : _links) {
        for (const Way* w : {&l->up, &l->down}) {
            // The same test as in _deliver; without it a due chunk that cannot move yet would
            // restart the timer at zero over and over.
            if (w == &l->up && !l->server_ready) continue;
            if (!w->queue.empty()) next = std::min(next, w->queue.front().due);
            else if (w->source_closed) next = std::min(next, _now());
        }
    }
    if (next == std::numeric_limits<qint64>::max()) return;
    next = std::max(next, _stall_until);
    const qint64 wait = std::max<qint64>(0, next - _now());
    // An earlier wake-up is harmless, since _pump delivers only what is due and arms again.
    if (_due.isActive() && _due.remainingTime() <= wait) return;
    _due.start(int(wait));
}

void FaultProxy::_drop(Link* link, bool gently)
{
    for (QTcpSocket* s : {link->client, link->server}) {
        // Comes before abort, whose disconnected signal would otherwise re-enter _closed with this
        // link.
        s->disconnect(this);
        if (gently && s->state() == QAbstractSocket::ConnectedState) {
            // What was written still leaves before the close.
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QTimer::singleShot(5000, s, [s] { s->abort(); s->deleteLater(); });
            s->disconnectFromHost();
            continue;
        }
        s->abort();
        s->deleteLater();
    }
    std::erase_if(_links, [link](const std::unique_ptr<Link>& l) { return l.get() == link; });
}

}  // namespace faultnet
