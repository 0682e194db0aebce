#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <vector>

class QObject;
class QThread;
class QWebSocket;

namespace standin {

// The threads the game server's links live on. Each open WebSocket and the connection under
// it belong to one of them, which reads, frames and writes for it; the thread that adopted
// them keeps every link's state and the game, and no longer polls their sockets on each turn.
// The socket pointer stays the link's name on both sides: it is only deleted (on its own
// thread) once the game side has let go of it, so it never names two links.
class LinkThreads {
public:
    // One thread per core, up to four.
    static int default_count();

    // `count` threads; with 0 the links stay on the adopting thread.
    explicit LinkThreads(int count);
    // Deletes every link still held, on its thread, then stops and joins the threads.
    ~LinkThreads();
    LinkThreads(const LinkThreads&) = delete;
    LinkThreads& operator=(const LinkThreads&) = delete;

    int count() const { return int(_threads.size()); }
    // Links held on the threads, not yet deleted.
    int held() const { return _held->load(); }

    // Moves a freshly upgraded link, with its connection as its child, to the next thread. It
    // may have no parent; its signals to objects of the adopting thread become queued, in
    // order.
    void adopt(QWebSocket* socket);

    // Sends on the link from any thread; the link's thread writes it after everything sent
    // before. A client that lets more than `max_queued` bytes wait (0: no limit) is cut off.
    static void send(QWebSocket* socket, const QString& text, qint64 max_queued);
    // Closes the link after what was sent before it has been written out as far as the
    // connection takes it.
    static void close(QWebSocket* socket);
    // Cuts the link at once.
    static void abort(QWebSocket* socket);
    // Deletes the link on its own thread, with its connection.
    static void release(QWebSocket* socket);

private:
    std::vector<std::unique_ptr<QThread>> _threads;
    std::vector<QObject*> _homes;  // one per thread, living there: the links' parent
    std::size_t _next = 0;
    std::shared_ptr<std::atomic<int>> _held = std::make_shared<std::atomic<int>>(0);
};

}  // namespace standin
