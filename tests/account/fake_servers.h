/*
 * Both fakes work through Qt signals, so nothing is received or answered until the test runs the
 * event loop. Each stores what arrives before it calls the test's callback, so the record is
 * complete even when the callback is unset or gives no answer. The game server keeps its
 * connections open and can push messages at will, while the HTTP fake answers a request at once or
 * on release() and then closes the connection.
 */
#pragma once

// Small loopback servers that stand in for the game server's WebSocket and for the
// authentication service's REST paths, so the account service can be driven frame by frame
// against real sockets.

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>
#include <memory>
#include <optional>

namespace account::testing {

// Runs the event loop until `done` or the time is up; answers `done()`.
inline bool spin_until(const std::function<bool()>& done, int timeout_ms = 3000)
{
    // The limit is real time in milliseconds, whatever fake clocks a test uses.
    return QTest::qWaitFor(done, timeout_ms);
}

// A game server: records every text frame per connection, answers nothing by itself unless
// `on_message` does.
class FakeGameServer : public QObject {
public:
    FakeGameServer() : _server(QStringLiteral("fake"), QWebSocketServer::NonSecureMode)
    {
        QObject::connect(&_server, &QWebSocketServer::newConnection, this, [this] {
            // Takes every waiting connection, not just one. The server owns these sockets, so the
            // list holds guarded pointers that turn null when a socket is deleted.
            while (QWebSocket* s = _server.nextPendingConnection()) {
                clients.append(s);
                QObject::connect(
                    s, &QWebSocket::textMessageReceived, this, [this, s](const QString& text) {
                        // Text that is not a JSON object becomes an empty object. It is still
                        // recorded, and types() shows it as an empty string.
                        const QJsonObject msg = QJsonDocument::fromJson(text.toUtf8()).object();
                        received.append(msg);
                        if (on_message) on_message(s, msg);
                    });
            }
        });
    }
    bool listen(quint16 port = 0)
    {
        // Port 0 lets the system choose, and the real port is then read back. It survives stop(),
        // so listen(port()) can bring the server back at the same address; a failed attempt leaves
        // the old value.
        const bool ok = _server.listen(QHostAddress::LocalHost, port);
        if (ok) _port = _server.serverPort();
        return ok;
    }
    void stop()
    {
        // Listening ends before the connections are dropped, so a client that reconnects at once
        // finds no server. abort() skips the closing handshake, as a lost connection would.
        _server.close();
        for (QWebSocket* s : clients)
            if (s) s->abort();
        clients.clear();
    }
    quint16 port() const { return _port; }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(_port); }

    // This is the newest connection, not the one that spoke last. It is null when none exists or
    // when that socket has been deleted, with no fallback to an older one.
    QWebSocket* last() const { return clients.isEmpty() ? nullptr : clients.last().data(); }
    void send(const QJsonObject& msg, QWebSocket* to = nullptr)
    {
        // Without a target the message goes to the newest connection, and with no connection it is
        // dropped silently.
        QWebSocket* s = to ? to : last();
        if (s)
            s->sendTextMessage(
                QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
    }
    // Sends the text untouched, so a test can deliver something that is not valid JSON.
    void send_raw(const QString& text)
    {
        if (QWebSocket* s = last()) s->sendTextMessage(text);
    }
    // Lists the types in order of arrival, across all connections and including repeats.
    QStringList types() const
    {
        QStringList out;
        for (const QJsonObject& m : received)
            out.append(m.value(QStringLiteral("type")).toString());
        return out;
    }
    QList<QJsonObject> of_type(const QString& type) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& m : received)
            if (m.value(QStringLiteral("type")).toString() == type) out.append(m);
        return out;
    }

    QList<QPointer<QWebSocket>> clients;
    QList<QJsonObject> received;
    // Gets the socket that sent the message, so a reply can go back there even when a newer
    // connection exists.
    std::function<void(QWebSocket*, const QJsonObject&)> on_message;

private:
    QWebSocketServer _server;
    quint16 _port = 0;
};

// One HTTP request as the fake saw it.
struct HttpCall {
    QString method;
    QString target;  // path and query
    QByteArray body;
    // A header that occurs twice keeps its last value.
    QMap<QByteArray, QByteArray> headers;  // lower-case names
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// A tiny HTTP/1.1 responder. `handler` answers a status and a JSON body; an empty optional
// holds the request open until `release` answers it (to race replies against other calls).
class FakeHttpServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QJsonObject body;
    };
    using Handler = std::function<std::optional<Answer>(const HttpCall&)>;

    FakeHttpServer()
    {
        QObject::connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = _server.nextPendingConnection()) {
                // Each socket has its own buffer, which lives on in the handler between signals
                // because a request may arrive in several pieces.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                    buffer->append(s->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    // The blank line that ends the headers is not here yet, so the next readyRead
                    // tries again with more bytes.
                    if (end < 0) return;
                    HttpCall call;
                    // Splitting at the line feed leaves a carriage return on each line, which
                    // trimmed() removes. value() gives an empty entry for a missing part, where
                    // indexing would be out of range.
                    const QList<QByteArray> lines = buffer->left(end).split('\n');
                    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                    call.method = QString::fromLatin1(first.value(0));
                    call.target = QString::fromLatin1(first.value(1));
                    // A request without a Content-Length counts as having no body.
                    qsizetype length = 0;
                    for (qsizetype i = 1; i < lines.size(); ++i) {
                        const QByteArray line = lines[i].trimmed();
                        const qsizetype colon = line.indexOf(':');
                        if (colon < 0) continue;
                        const QByteArray name = line.left(colon).trimmed().toLower();
                        call.headers.insert(name, line.mid(colon + 1).trimmed());
                        if (name == "content-length")
                            length = line.mid(colon + 1).trimmed().toLongLong();
                    }
                    // The 4 is the blank line's "\r\n\r\n". With `end` at 100 and a length of 20,
                    // the request is complete at 124 bytes; until then nothing is recorded, and
                    // the headers are parsed afresh next time.
                    if (buffer->size() < end + 4 + length) return;
                    call.body = buffer->mid(end + 4, length);
                    // Without this, further data on the socket would make the same request be
                    // parsed and recorded again.
                    buffer->clear();
                    // Recorded before the handler runs, so held requests show up in calls_to() as
                    // well.
                    calls.append(call);
                    std::optional<Answer> answer = handler ? handler(call) : Answer{404, {}};
                    if (answer)
                        _reply(s, *answer);
                    else
                        held.append(s);
                });
            }
        });
        _server.listen(QHostAddress::LocalHost, 0);
    }
    QString origin() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort());
    }

    // Answers the oldest held request.
    void release(const Answer& answer)
    {
        // Releasing with nothing held does nothing. If the client has gone and its socket was
        // deleted, that entry is used up without an answer and the next one stays held.
        if (held.isEmpty()) return;
        QPointer<QTcpSocket> s = held.takeFirst();
        if (s) _reply(s, answer);
    }
    // Matches the start of path and query, so "/auth/v1/token" finds every grant type, and a
    // longer prefix can pick out one.
    QList<HttpCall> calls_to(const QString& prefix) const
    {
        QList<HttpCall> out;
        for (const HttpCall& c : calls)
            if (c.target.startsWith(prefix)) out.append(c);
        return out;
    }

    Handler handler;
    QList<HttpCall> calls;
    QList<QPointer<QTcpSocket>> held;

private:
    static void _reply(QTcpSocket* s, const Answer& answer)
    {
        // The body is built first because Content-Length needs its size in bytes, where an "é"
        // counts as two.
        const QByteArray body = QJsonDocument(answer.body).toJson(QJsonDocument::Compact);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
        head +=
            "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\n\r\n";
        s->write(head + body);
        s->flush();
        // Closes only after the pending bytes are written, so the reply is not cut short. The
        // "Connection: close" header tells the client to open a new connection for its next
        // request.
        s->disconnectFromHost();
    }

    QTcpServer _server;
};

}  // namespace account::testing
