#include "standin/link_threads.h"

#include <QHash>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

#include "standin/connection_gate.h"
#include "standin/log.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace standin {

namespace {

// A request head longer than this is not a client of ours.
constexpr qsizetype MAX_HEAD_BYTES = 16 * 1024;

bool asks_upgrade(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray l = line.trimmed().toLower();
        if (l.startsWith("upgrade:") && l.contains("websocket")) return true;
    }
    return false;
}

QString peer_name(const QHostAddress& address, quint16 port)
{
    return ConnectionBudget::key(address) + u' ' + QString::number(port);
}

// What a message waiting for the game side holds: its text and its place in the queue.
qint64 cost_of(const QString& text)
{
    return qint64(text.size()) * 2 + 64;
}

void note_peak(LinkFlow& flow, qint64 now)
{
    qint64 seen = flow.peak.load();
    while (now > seen && !flow.peak.compare_exchange_weak(seen, now)) {
    }
}

// The link's connection: its signals are held back while the link is not read.
QAbstractSocket* connection_of(QWebSocket* link)
{
    return link->findChild<QAbstractSocket*>(QString(), Qt::FindDirectChildrenOnly);
}

// On the link's thread: reading goes on, and a connection that ended meanwhile is seen ending.
void go_on_reading(QWebSocket* link)
{
    QAbstractSocket* connection = connection_of(link);
    if (!connection || !connection->signalsBlocked()) return;
    connection->blockSignals(false);
    if (connection->state() != QAbstractSocket::ConnectedState)
        emit connection->stateChanged(connection->state());
    else
        emit connection->readyRead();
}

// On the link's thread.
void cut_off(QWebSocket* link)
{
    if (QAbstractSocket* connection = connection_of(link)) connection->blockSignals(false);
    link->abort();
}

// One link thread's side: the connections it reads until their request is complete, the
// WebSocket handshakes, and the links' home.
class Inlet : public QObject {
public:
    Inlet(QObject* home_side, const LinkThreads::Hooks& hooks,
          std::shared_ptr<std::atomic<int>> held)
        : _home_side(home_side),
          _hooks(hooks),
          _held(std::move(held)),
          _upgrades(new QWebSocketServer(QStringLiteral("veldor"),
                                         QWebSocketServer::NonSecureMode, this))
    {
        connect(_upgrades, &QWebSocketServer::newConnection, this, &Inlet::_opened);
    }

    void take(qintptr handle, const QString& address, qint64 deadline_ms)
    {
        auto* s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(handle)) {
            delete s;
#ifdef Q_OS_UNIX
            ::close(int(handle));
#endif
            _dropped(address);
            return;
        }
        // Without Nagle's algorithm: a match state written while the previous one still waits
        // for the client's delayed ACK would otherwise sit up to 40 ms in the kernel.
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        _waiting.insert(s, Waiting{address, deadline_ms});
        connect(s, &QIODevice::readyRead, this, [this, s] { _read(s); });
        connect(s, &QObject::destroyed, this, [this, s] {
            if (const auto w = _waiting.constFind(s); w != _waiting.constEnd()) {
                _dropped(w->address);
                _waiting.erase(w);
            }
        });
        connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
    }

    void sweep(qint64 now_ms)
    {
        QList<QTcpSocket*> late;
        for (auto it = _waiting.cbegin(); it != _waiting.cend(); ++it)
            if (it->deadline_ms > 0 && it->deadline_ms <= now_ms) late.append(it.key());
        for (QTcpSocket* s : late) s->abort();
    }

private:
    struct Waiting {
        QString address;
        qint64 deadline_ms = 0;
    };

    void _read(QTcpSocket* s)
    {
        const auto found = _waiting.constFind(s);
        if (found == _waiting.constEnd()) return;
        const QByteArray head = s->peek(MAX_HEAD_BYTES + 4);
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head.size() > MAX_HEAD_BYTES) s->abort();
            return;
        }
        const Waiting w = *found;
        _waiting.erase(found);
        s->disconnect(this);
        QObject::disconnect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
        const bool upgrade = asks_upgrade(head.left(end));
        // Decided once this read is over, so the socket is never handed on mid-call.
        QMetaObject::invokeMethod(
            this, [this, s, w, upgrade] { upgrade ? _upgrade(s, w) : _back(s, w); },
            Qt::QueuedConnection);
    }

    void _upgrade(QTcpSocket* s, const Waiting& w)
    {
        if (s->state() != QAbstractSocket::ConnectedState) {
            delete s;
            _dropped(w.address);
            return;
        }
        const QString name = peer_name(s->peerAddress(), s->peerPort());
        _upgrading.insert(name, Upgrading{s, w.address});
        // A handshake that fails ends with the connection deleted by the WebSocket server.
        connect(s, &QObject::destroyed, this, [this, name, s] {
            const auto it = _upgrading.constFind(name);
            if (it == _upgrading.constEnd() || it->socket != s) return;
            _dropped(it->address);
            _upgrading.erase(it);
        });
        _upgrades->handleConnection(s);
        emit s->readyRead();
    }

    void _opened()
    {
        while (_upgrades->hasPendingConnections()) {
            QWebSocket* link = _upgrades->nextPendingConnection();
            if (!link) continue;
            const auto it = _upgrading.constFind(peer_name(link->peerAddress(), link->peerPort()));
            if (it == _upgrading.constEnd()) {
                // Its place has been given back already.
                link->abort();
                link->deleteLater();
                continue;
            }
            QTcpSocket* connection = it->socket;
            const QString address = it->address;
            _upgrading.erase(it);
            connection->disconnect(this);
            // The WebSocket server's hook deletes the connection when it drops; the link owns
            // it now, and follows its state, not this signal.
            QObject::disconnect(connection, &QAbstractSocket::disconnected, nullptr, nullptr);
            connection->setParent(link);
            link->setParent(this);
            // Anything larger is refused by the socket itself (close code 1009).
            if (_hooks.max_message_bytes > 0) {
                link->setMaxAllowedIncomingMessageSize(_hooks.max_message_bytes);
                link->setMaxAllowedIncomingFrameSize(_hooks.max_message_bytes);
            }
            // Never more than one message beyond the largest: a link that is not being read
            // leaves the rest with its client.
            if (_hooks.max_message_bytes > 0)
                connection->setReadBufferSize(qint64(_hooks.max_message_bytes) + 64 * 1024);
            _held->fetch_add(1);
            connect(link, &QObject::destroyed, [held = _held] { held->fetch_sub(1); });
            auto flow = std::make_shared<LinkFlow>();
            _hooks.opened(link, address, flow);
            _relay(link, connection, flow);
        }
    }

    // The link's messages go to the creating thread in batches, one wake-up for all that came
    // while the last batch was handled. Past the bound, its connection's signals are held, so
    // the WebSocket reads no more of it; what the client sends meanwhile waits in the kernel.
    void _relay(QWebSocket* link, QTcpSocket* connection, const std::shared_ptr<LinkFlow>& flow)
    {
        const qint64 bound = _hooks.max_inbound_bytes;
        const auto arrive = [this, link, connection, flow, bound](const QString& text,
                                                                  bool binary) {
            const qint64 waiting = flow->inbound += cost_of(text);
            note_peak(*flow, waiting + flow->outbound.load());
            if (bound > 0 && waiting > bound && !flow->paused.exchange(true))
                connection->blockSignals(true);
            bool first = false;
            {
                std::lock_guard<std::mutex> hold(flow->lock);
                first = flow->arrived.isEmpty();
                flow->arrived.append(LinkFlow::Arrival{text, binary});
            }
            if (first) _post_batch(link, flow, bound);
        };
        connect(link, &QWebSocket::textMessageReceived, link,
                [arrive](const QString& text) { arrive(text, false); });
        connect(link, &QWebSocket::binaryMessageReceived, link,
                [arrive](const QByteArray&) { arrive(QString(), true); });
    }

    void _post_batch(QWebSocket* link, const std::shared_ptr<LinkFlow>& flow, qint64 bound)
    {
        QMetaObject::invokeMethod(
            _home_side, [this, received = _hooks.received, guard = QPointer<QWebSocket>(link),
                         link, flow, bound] {
                QList<LinkFlow::Arrival> batch;
                {
                    std::lock_guard<std::mutex> hold(flow->lock);
                    batch.swap(flow->arrived);
                }
                for (const LinkFlow::Arrival& a : std::as_const(batch)) {
                    // Once the game side let the link go, its name may be another link's.
                    if (!flow->released.load()) received(link, a.text, a.binary);
                    flow->inbound -= cost_of(a.text);
                }
                if (flow->paused.load() && !flow->released.load() &&
                    flow->inbound.load() <= bound / 2)
                    QMetaObject::invokeMethod(this, [guard, flow] {
                        if (guard && flow->paused.exchange(false)) go_on_reading(guard);
                    });
            });
    }

    void _back(QTcpSocket* s, const Waiting& w)
    {
        s->setParent(nullptr);
        s->moveToThread(_home_side->thread());
        QMetaObject::invokeMethod(_home_side,
                                  [plain = _hooks.plain, s, a = w.address] { plain(s, a); });
    }

    void _dropped(const QString& address)
    {
        QMetaObject::invokeMethod(_home_side,
                                  [dropped = _hooks.dropped, address] { dropped(address); });
    }

    struct Upgrading {
        QTcpSocket* socket = nullptr;
        QString address;
    };

    QObject* _home_side;
    LinkThreads::Hooks _hooks;
    std::shared_ptr<std::atomic<int>> _held;
    QWebSocketServer* _upgrades;
    QHash<QTcpSocket*, Waiting> _waiting;      // reading their request
    QHash<QString, Upgrading> _upgrading;      // in the handshake, by peer
};

}  // namespace

int LinkThreads::default_count()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

LinkThreads::LinkThreads(int count, Hooks hooks) : _home_side(new QObject)
{
    for (int i = 0; i < std::max(count, 1); ++i) {
        auto thread = std::make_unique<QThread>();
        thread->setObjectName(QStringLiteral("standin-links-%1").arg(i));
        auto* inlet = new Inlet(_home_side, hooks, _held);
        inlet->moveToThread(thread.get());
        thread->start();
        _inlets.push_back(inlet);
        _threads.push_back(std::move(thread));
    }
}

LinkThreads::~LinkThreads()
{
    for (QObject* inlet : _inlets)
        QMetaObject::invokeMethod(inlet, [inlet] { delete inlet; }, Qt::BlockingQueuedConnection);
    for (auto& thread : _threads) {
        thread->quit();
        thread->wait();
    }
    // What the threads still had to say here is dropped with it.
    delete _home_side;
}

void LinkThreads::take(qintptr handle, const QString& address, qint64 deadline_ms)
{
    auto* inlet = static_cast<Inlet*>(_inlets[_next++ % _inlets.size()]);
    QMetaObject::invokeMethod(inlet, [inlet, handle, address, deadline_ms] {
        inlet->take(handle, address, deadline_ms);
    });
}

void LinkThreads::sweep(qint64 now_ms)
{
    for (QObject* inlet : _inlets)
        QMetaObject::invokeMethod(inlet, [inlet, now_ms] { static_cast<Inlet*>(inlet)->sweep(now_ms); });
}

namespace {

// On the link's thread.
void write_text(QWebSocket* socket, LinkFlow* flow, const QString& text, qint64 max_queued)
{
    if (flow) {
        flow->outbound -= text.size();
        if (flow->cut.load()) return;
    }
    socket->sendTextMessage(text);
    // A client that stops reading would make the server hold everything sent to it.
    if (max_queued > 0 && socket->bytesToWrite() > max_queued) {
        qCInfo(standin_log) << "link closed: output not read";
        if (flow) flow->cut = true;
        cut_off(socket);
    }
}

// On the sending thread: whether the text may join what waits for the link's thread. A link
// whose waiting output passes the bound is cut off, once.
bool may_queue(QWebSocket* socket, LinkFlow* flow, const QString& text, qint64 max_queued)
{
    if (!flow) return true;
    if (flow->cut.load()) return false;
    const qint64 waiting = flow->outbound += text.size();
    note_peak(*flow, waiting + flow->inbound.load());
    if (max_queued <= 0 || waiting <= max_queued) return true;
    flow->outbound -= text.size();
    if (!flow->cut.exchange(true)) {
        qCInfo(standin_log) << "link closed: output not read";
        QMetaObject::invokeMethod(socket, [socket] { cut_off(socket); }, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace

void LinkThreads::send(QWebSocket* socket, const std::shared_ptr<LinkFlow>& flow,
                       const QString& text, qint64 max_queued)
{
    if (!may_queue(socket, flow.get(), text, max_queued)) return;
    QMetaObject::invokeMethod(socket, [socket, flow, text, max_queued] {
        write_text(socket, flow.get(), text, max_queued);
    });
}

void LinkThreads::send_many(const QList<Target>& targets, const QString& text, qint64 max_queued)
{
    QHash<QThread*, QList<Target>> by_thread;
    for (const Target& t : targets)
        if (may_queue(t.first, t.second.get(), text, max_queued))
            by_thread[t.first->thread()].append(t);
    // Each group rides on its first link: the links are released only after the game side
    // has let go of them, which is after this, so none of the group is gone when it runs.
    for (auto it = by_thread.cbegin(); it != by_thread.cend(); ++it) {
        const QList<Target> group = it.value();
        QMetaObject::invokeMethod(group.first().first, [group, text, max_queued] {
            for (const Target& t : group) write_text(t.first, t.second.get(), text, max_queued);
        });
    }
}

void LinkThreads::close(QWebSocket* socket)
{
    QMetaObject::invokeMethod(
        socket,
        [socket] {
            socket->flush();
            cut_off(socket);
        },
        Qt::QueuedConnection);
}

void LinkThreads::abort(QWebSocket* socket)
{
    QMetaObject::invokeMethod(socket, [socket] { cut_off(socket); }, Qt::QueuedConnection);
}

void LinkThreads::release(QWebSocket* socket, LinkFlow* flow)
{
    if (flow) flow->released = true;
    socket->deleteLater();
}

}  // namespace standin
