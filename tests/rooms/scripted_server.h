#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

namespace rooms_test {

// A WebSocket server whose every answer the test writes: for what a real room server never
// does (stay silent, send a broken state, drop the connection).
class ScriptedServer {
public:
    ScriptedServer() : server(QStringLiteral("scripted"), QWebSocketServer::NonSecureMode)
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            QWebSocket* s = server.nextPendingConnection();
            current = s;
            ++connections;
            QObject::connect(s, &QWebSocket::textMessageReceived, [this](const QString& t) {
                received.append(QJsonDocument::fromJson(t.toUtf8()).object());
            });
        });
    }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(server.serverPort()); }
    void send(const QJsonObject& m)
    {
        if (current)
            current->sendTextMessage(
                QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact)));
    }
    // The next message of that type from the client (and everything before it is dropped).
    QJsonObject next(const QString& type)
    {
        QJsonObject found;
        (void)QTest::qWaitFor(
            [&] {
                while (!received.isEmpty()) {
                    const QJsonObject m = received.takeFirst();
                    if (m.value(QStringLiteral("type")).toString() == type) {
                        found = m;
                        return true;
                    }
                }
                return false;
            },
            10000);
        return found;
    }

    QWebSocketServer server;
    QPointer<QWebSocket> current;
    QList<QJsonObject> received;
    int connections = 0;
};

}  // namespace rooms_test
