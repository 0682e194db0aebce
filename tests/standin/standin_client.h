/*
 * Turns Qt's asynchronous HTTP into calls that return a finished reply, and gives the JSON
 * WebSocket link a fixed time limit. Both post and get go through call, which builds the request,
 * turns the event loop until the reply is done and copies out the parts tests look at. A key set
 * in apikey goes with each later request of that Http object, while a bearer token is given per
 * call.
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <functional>
#include <ostream>

#include "event_wait.h"
#include "json_ws.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside QString.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// Plain clients for the stand-in's tests: blocking HTTP calls and a WebSocket that keeps what
// arrives, each waiting on the event loop with a time limit.
namespace standin_test {

using test_support::spin_until;

struct HttpReply {
    // Stays 0 when no HTTP answer came, as after a refused connection.
    int status = 0;
    QByteArray raw;
    // Empty when raw is not a JSON object.
    QJsonObject body;
    QString location;
};

class Http {
public:
    QString apikey;

    HttpReply call(const QByteArray& method, const QString& url, const QByteArray& body = {},
                   const QString& bearer = {}, const QByteArray& type = "application/json",
                   const QList<std::pair<QByteArray, QByteArray>>& headers = {})
    {
        QNetworkRequest request{QUrl(url)};
        // A redirect comes back as its own 3xx status with its target in location, instead of
        // being followed.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        if (!apikey.isEmpty()) request.setRawHeader("apikey", apikey.toUtf8());
        if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
        for (const auto& [k, v] : headers) request.setRawHeader(k, v);
        QNetworkReply* reply = _nam.sendCustomRequest(request, method, body);
        // Generous: password hashing on a busy machine can take seconds.
        spin_until([&] { return reply->isFinished(); }, 20000);
        HttpReply out;
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.raw = reply->readAll();
        out.body = QJsonDocument::fromJson(out.raw).object();
        out.location = QString::fromUtf8(reply->rawHeader("Location"));
        reply->deleteLater();
        return out;
    }
    HttpReply post(const QString& url, const QJsonObject& body, const QString& bearer = {})
    {
        return call("POST", url, QJsonDocument(body).toJson(QJsonDocument::Compact), bearer);
    }
    HttpReply get(const QString& url, const QString& bearer = {})
    {
        return call("GET", url, {}, bearer);
    }

private:
    QNetworkAccessManager _nam;
};

class Ws : public test_support::JsonWs {
public:
    Ws() : JsonWs(5000) {}
};

}  // namespace standin_test
