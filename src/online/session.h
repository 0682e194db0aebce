#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>

#include "chess/result.h"

namespace online {

class Channel;
class ServerLink;

// The game-server session (node "Session"): owns the one link and routes every message it
// receives to the channel registered for the longest prefix of its type (a whole type name
// counts as a prefix). A type no channel claims is logged once and dropped, never broadcast.
// When the link drops, every channel hears it, in the order they were registered.
//
// Channels that are QObjects leave the table by themselves when destroyed; others call
// `remove_channel` before they go.
class Session : public QObject {
    Q_OBJECT

public:
    inline static constexpr QStringView NODE_NAME = u"Session";

    explicit Session(QObject* parent = nullptr);
    ~Session() override;

    // Points the link at the server; `wanted` answers whether a connection should be open now
    // and `now_ms` is the monotonic clock.
    void configure_link(QString server_url, std::function<bool()> wanted,
                        std::function<qint64()> now_ms);

    // Claims every type starting with `prefix` for `channel`. Refused, with the reason, for an
    // empty prefix, a null channel, or a prefix another channel already claims.
    chess::Result<bool> add_channel(const QString& prefix, Channel* channel);
    // Drops every prefix of `channel`.
    void remove_channel(Channel* channel);
    // The channel that would receive `type`, or null.
    Channel* channel_for(const QString& type) const;

    // Hands one received message to its channel (the link's messages come through here).
    void deliver(const QJsonObject& msg);
    // Tells every channel the link was lost (the link's loss comes through here).
    void announce_link_lost();

    // One message as one text frame; false (nothing kept) unless the link took it.
    bool send(const QJsonObject& msg);

    ServerLink& link() { return *_link; }
    const ServerLink& link() const { return *_link; }

signals:
    // The link opened (before any message on it is routed).
    void opened();
    // The link dropped, after every channel heard it.
    void lost();

private:
    struct Route {
        QString prefix;
        Channel* channel = nullptr;
    };

    ServerLink* _link = nullptr;
    QList<Route> _routes;
    QSet<QString> _unclaimed_logged;
};

}  // namespace online
