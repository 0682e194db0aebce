#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A static host on a free loopback port for the download tests. Each path answers with a
// status and a body; a route can announce more bytes than it sends and then close (a cut
// download), or never answer at all (a stalled host).
class LocalHost : public QObject {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        qint64 announced = -1;  // Content-Length; -1 = the body's size
        bool stall = false;     // reads the request and never answers
    };

    LocalHost()
    {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = _server.nextPendingConnection()) {
                _sockets.append(s);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { _read(s); });
            }
        });
    }

    QString origin() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort());
    }
    QString url(const QString& path) const { return origin() + path; }
    void set(const QString& path, Route route) { _routes[path] = std::move(route); }
    // Paths asked for, with their queries.
    QStringList requests;

private:
    void _read(QTcpSocket* s)
    {
        QByteArray& buffer = _buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QUrl target(QString::fromUtf8(first.value(1)));
        requests << target.toString();
        const auto it = _routes.find(target.path());
        Route route = it != _routes.end() ? *it : Route{404, QByteArrayLiteral("nada"), -1, false};
        if (route.stall) return;
        const qint64 length = route.announced >= 0 ? route.announced : route.body.size();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        head += "Connection: close\r\n\r\n";
        s->write(head + route.body);
        s->flush();
        s->disconnectFromHost();
    }

    QTcpServer _server;
    QHash<QString, Route> _routes;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<QPointer<QTcpSocket>> _sockets;
};
