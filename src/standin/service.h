#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

#include "chess/result.h"
#include "standin/link.h"

class QWebSocket;

namespace standin {

class Links;
class Store;

// One message on one link, as a service receives it.
struct Call {
    QWebSocket* socket = nullptr;
    Link& link;
    const QJsonObject& message;
    const QString& type;
    const QString& text;  // the message as it came
    Links& links;
    Store& store;

    // Sends to the calling link.
    void reply(const QJsonObject& message) const;
    // The link is an account's that has its profile.
    bool has_profile() const;
};

// One message family of the game server: the type prefixes it claims and its answers.
class Service {
public:
    virtual ~Service() = default;
    // The prefixes of the types it takes; a whole type name counts as a prefix.
    virtual QList<QLatin1StringView> prefixes() const = 0;
    // Answers one message of its prefixes; false for a type it does not know, which the
    // server then refuses as unknown.
    virtual bool answer(const Call& call) = 0;

    bool handles(QStringView type) const;
};

// The game server's routes: each message goes to the service with the longest prefix of its
// type. A prefix belongs to one service; claiming it again is refused.
class ServiceTable {
public:
    // Adds every prefix of `service`, or none of them when one is empty or already taken.
    chess::Result<bool> add(Service& service);
    Service* find(QStringView type) const;
    int size() const { return int(_routes.size()); }

private:
    struct Route {
        QString prefix;
        Service* service = nullptr;
    };
    QList<Route> _routes;  // longest prefix first
};

}  // namespace standin
