#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QWebSocket>

namespace bench_support {

// One message sent as the client sends it: compact JSON in one text frame.
inline void send_json(QWebSocket& socket, const QJsonObject& message)
{
    socket.sendTextMessage(
        QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

// One text frame read as a message; empty when it is not a JSON object.
inline QJsonObject read_json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Signs the link in with the account's session token as soon as it is open.
inline void sign_in_on_connect(QWebSocket& socket, const QString& token)
{
    QObject::connect(&socket, &QWebSocket::connected, &socket, [&socket, token] {
        send_json(socket, {{QStringLiteral("type"), QStringLiteral("acct_auth")},
                           {QStringLiteral("access_token"), token}});
    });
}

}  // namespace bench_support
