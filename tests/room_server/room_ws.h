#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTest>
#include <QWebSocket>

namespace room_test {

// One real WebSocket client of the room server, with an inbox the test reads by type.
class Ws {
public:
    Ws()
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
            inbox.append(doc.object());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    }
    bool open(const QUrl& url)
    {
        socket.open(url);
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; },
                               10000);
    }
    void send(const QJsonObject& message)
    {
        socket.sendTextMessage(
            QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    void send_raw(const QString& text) { socket.sendTextMessage(text); }
    // The first message of that type to arrive (earlier ones of other types stay), or {}.
    QJsonObject wait(const QString& type, int timeout_ms = 10000)
    {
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
            timeout_ms);
        return found;
    }
    QJsonObject ask(const QJsonObject& message, const QString& reply_type)
    {
        send(message);
        return wait(reply_type);
    }
    // The text of the next error, or "" when none comes.
    QString error(int timeout_ms = 10000)
    {
        return wait(QStringLiteral("error"), timeout_ms).value(QStringLiteral("message")).toString();
    }
    // A round trip that the server answers in order: everything sent before it was handled.
    bool sync()
    {
        send({{"type", "ping"}});
        return !wait(QStringLiteral("pong")).isEmpty();
    }
    bool wait_closed(int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] { return closed; }, timeout_ms);
    }
    int count(const QString& type) const
    {
        int n = 0;
        for (const QJsonObject& m : inbox) n += m.value(QStringLiteral("type")).toString() == type;
        return n;
    }

    QWebSocket socket;
    QList<QJsonObject> inbox;
    bool closed = false;
};

}  // namespace room_test
