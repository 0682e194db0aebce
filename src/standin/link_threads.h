#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;
class QTcpSocket;
class QThread;
class QWebSocket;

namespace standin {

// What one link has waiting between its thread and the game side, shared by both: the
// messages read and not yet handled, and the bytes sent and not yet handed to the connection.
struct LinkFlow {
    struct Arrival {
        QString text;
        bool binary = false;
    };
    std::mutex lock;
    QList<Arrival> arrived;            // under `lock`
    std::atomic<qint64> inbound{0};    // bytes of `arrived` and of those being handled
    std::atomic<qint64> outbound{0};   // bytes sent, not yet written on the link's thread
    std::atomic<bool> paused{false};   // its thread has stopped reading it
    std::atomic<bool> cut{false};      // cut off for output it did not read
    std::atomic<bool> released{false}; // the game side has let go of the link
    std::atomic<qint64> peak{0};       // the most `inbound` + `outbound` ever were
};

// The threads the game server's links live on. A connection let in by the gate goes to one of
// them as a descriptor; that thread reads its request, answers the WebSocket handshake and from
// then on reads, frames and writes for the link. The thread that made them keeps every link's
// state and the game, and polls none of these sockets. A connection that carries a plain HTTP
// request goes back to that thread. The socket pointer stays the link's name on both sides: it
// is only deleted (on its own thread) once the game side has let go of it, so it never names
// two links.
class LinkThreads {
public:
    struct Hooks {
        // On the link's thread, as the link opens: connects its signals to the game side
        // (queued, so they arrive in order) and tells it of the link and of its flow.
        std::function<void(QWebSocket* socket, const QString& address,
                           const std::shared_ptr<LinkFlow>& flow)>
            opened;
        // On the creating thread, in the order they came: a link's messages, after the link
        // was opened and before it is gone.
        std::function<void(QWebSocket* socket, const QString& text, bool binary)> received;
        // On the creating thread: a connection that ended before its link opened.
        std::function<void(const QString& address)> dropped;
        // On the creating thread: a connection carrying a plain HTTP request, its request
        // still unread, now living on the creating thread.
        std::function<void(QTcpSocket* socket, const QString& address)> plain;
        // Largest message a link accepts (0: the WebSocket's own limit).
        quint64 max_message_bytes = 0;
        // Bytes of messages a link may have waiting for the creating thread; past them its
        // thread stops reading it until half of them are handled (0: no limit).
        qint64 max_inbound_bytes = 0;
    };

    // One thread per core, up to four.
    static int default_count();

    // `count` threads (at least one).
    LinkThreads(int count, Hooks hooks);
    // Deletes every connection and link still held, on its thread, then stops and joins the
    // threads.
    ~LinkThreads();
    LinkThreads(const LinkThreads&) = delete;
    LinkThreads& operator=(const LinkThreads&) = delete;

    int count() const { return int(_threads.size()); }
    // Links and connections held on the threads, not yet deleted.
    int held() const { return _held->load(); }

    // Takes a connection accepted on the creating thread; its request must be complete by
    // `deadline_ms` (0: no limit) on the clock `sweep` is given.
    void take(qintptr handle, const QString& address, qint64 deadline_ms);
    // Closes the connections whose request is late.
    void sweep(qint64 now_ms);

    // Sends on the link from any thread; the link's thread writes it after everything sent
    // before. A client that lets more than `max_queued` bytes wait (0: no limit), on the way
    // to its thread or in its connection, is cut off. `flow` may be null (nothing counted).
    static void send(QWebSocket* socket, const std::shared_ptr<LinkFlow>& flow,
                     const QString& text, qint64 max_queued);
    // As `send`, one text to many links: each link thread is woken once for all of its own,
    // rather than once per link.
    using Target = std::pair<QWebSocket*, std::shared_ptr<LinkFlow>>;
    static void send_many(const QList<Target>& targets, const QString& text, qint64 max_queued);
    // Closes the link after what was sent before it has been written out as far as the
    // connection takes it.
    static void close(QWebSocket* socket);
    // Cuts the link at once.
    static void abort(QWebSocket* socket);
    // Deletes the link on its own thread, with its connection; nothing it still sent reaches
    // the game side.
    static void release(QWebSocket* socket, LinkFlow* flow);

private:
    QObject* _home_side;  // on the creating thread: what the threads say arrives here
    std::vector<std::unique_ptr<QThread>> _threads;
    std::vector<QObject*> _inlets;  // one per thread, living there
    std::size_t _next = 0;
    std::shared_ptr<std::atomic<int>> _held = std::make_shared<std::atomic<int>>(0);
};

}  // namespace standin
