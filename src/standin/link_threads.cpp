#include "standin/link_threads.h"

#include <QThread>
#include <QWebSocket>
#include <algorithm>

#include "standin/log.h"

namespace standin {

int LinkThreads::default_count()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

LinkThreads::LinkThreads(int count)
{
    if (count <= 0) {
        _homes.push_back(new QObject);
        return;
    }
    for (int i = 0; i < count; ++i) {
        auto thread = std::make_unique<QThread>();
        thread->setObjectName(QStringLiteral("standin-links-%1").arg(i));
        auto* home = new QObject;
        home->moveToThread(thread.get());
        thread->start();
        _homes.push_back(home);
        _threads.push_back(std::move(thread));
    }
}

LinkThreads::~LinkThreads()
{
    for (QObject* home : _homes) {
        if (home->thread() == QThread::currentThread())
            delete home;
        else
            QMetaObject::invokeMethod(home, [home] { delete home; }, Qt::BlockingQueuedConnection);
    }
    for (auto& thread : _threads) {
        thread->quit();
        thread->wait();
    }
}

void LinkThreads::adopt(QWebSocket* socket)
{
    QObject* home = _homes[_next++ % _homes.size()];
    _held->fetch_add(1);
    QObject::connect(socket, &QObject::destroyed, [held = _held] { held->fetch_sub(1); });
    // Its connection, a child, moves with it: the link's thread never sees the link over a
    // connection that is still polled here.
    if (home->thread() != socket->thread()) socket->moveToThread(home->thread());
    // The home is set on its own thread; the link's signals are already connected, so
    // nothing it reads meanwhile is lost.
    QMetaObject::invokeMethod(socket, [home, socket] { socket->setParent(home); });
}

void LinkThreads::send(QWebSocket* socket, const QString& text, qint64 max_queued)
{
    QMetaObject::invokeMethod(socket, [socket, text, max_queued] {
        socket->sendTextMessage(text);
        // A client that stops reading would make the server hold everything sent to it.
        if (max_queued > 0 && socket->bytesToWrite() > max_queued) {
            qCInfo(standin_log) << "link closed: output not read";
            socket->abort();
        }
    });
}

void LinkThreads::close(QWebSocket* socket)
{
    QMetaObject::invokeMethod(
        socket,
        [socket] {
            socket->flush();
            socket->abort();
        },
        Qt::QueuedConnection);
}

void LinkThreads::abort(QWebSocket* socket)
{
    QMetaObject::invokeMethod(socket, [socket] { socket->abort(); }, Qt::QueuedConnection);
}

void LinkThreads::release(QWebSocket* socket)
{
    socket->deleteLater();
}

}  // namespace standin
