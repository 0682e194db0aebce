/*
 * Lets a test talk to the server in plain steps, though the socket works by signals. Arriving
 * messages are queued in the inbox, and the waiting calls run the event loop until the wanted one
 * is there or time is up. Nothing arrives while the loop is not running.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

namespace test_support {

// One real WebSocket client of a JSON server, with an inbox the test reads by message type.
class JsonWs {
public:
    explicit JsonWs(int default_timeout_ms) : _timeout_ms(default_timeout_ms)
    {
        // Text that does not parse to a JSON object still goes in, as an empty object with no
        // type.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            inbox.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    }
    bool open(const QUrl& url)
    {
        socket.open(url);
        return QTest::qWaitFor(
            [&] { return socket.state() == QAbstractSocket::ConnectedState; }, _timeout_ms);
    }
    bool open(const QString& url) { return open(QUrl(url)); }
    void send(const QJsonObject& message)
    {
        socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    void send_raw(const QString& text) { socket.sendTextMessage(text); }
    // The first message of that type to arrive (earlier ones of other types stay), or {}.
    QJsonObject wait(const QString& type, int timeout_ms = -1)
    {
        // The inbox is searched before any waiting, so a message that came earlier is returned at
        // once. It is also removed: two waits for one type need two messages.
        QJsonObject found;
        (void)QTest::qWaitFor(
            [&] {
                for (qsizetype i = 0; i < inbox.size(); ++i) {
                    if (inbox[i].value(QStringLiteral("type")).toString() == type) {
                        found = inbox.takeAt(i);
                        return true;
                    }
                }
                return false;
            },
            timeout_ms < 0 ? _timeout_ms : timeout_ms);
        return found;
    }
    // An older message of `reply_type` still in the inbox is returned ahead of the new reply.
    QJsonObject ask(const QJsonObject& message, const QString& reply_type)
    {
        send(message);
        return wait(reply_type);
    }
    bool wait_closed(int timeout_ms = -1)
    {
        return QTest::qWaitFor([&] { return closed; }, timeout_ms < 0 ? _timeout_ms : timeout_ms);
    }
    // Counts what is in the inbox now, without running the loop; messages taken by wait() are not
    // included.
    int count(const QString& type) const
    {
        int n = 0;
        for (const QJsonObject& m : inbox) n += m.value(QStringLiteral("type")).toString() == type;
        return n;
    }

    QWebSocket socket;
    QList<QJsonObject> inbox;
    bool closed = false;

private:
    int _timeout_ms;
};

}  // namespace test_support
