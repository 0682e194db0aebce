#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "protocol/presence.h"

class QWebSocket;

namespace standin {

class Links;
class SocialStore;

// Who of the accounts is online, in a match or offline, worked out from the open links and
// the matches, never taken from a client. Each change is published once to every open link
// of the account's friends, with a revision larger than any before it; the epoch, drawn at
// every start, tells clients that revisions began again.
class PresenceTracker {
public:
    PresenceTracker(Links& links, SocialStore& social);

    // Whether the account sits in a match that has not finished.
    std::function<bool(const QString& user_id)> playing;

    const QString& epoch() const { return _epoch; }
    // The published state and revision of the account (offline at 0 when never online).
    protocol::presence::Entry entry(const QString& user_id) const;
    // Works the account's state out again; a change goes to its friends' links.
    void refresh(const QString& user_id);
    // The account goes offline for those who were its friends (its deletion).
    void forget(const QString& user_id, const QStringList& former_friends);
    // Every friend's state, to one link of the account.
    void send_snapshot(QWebSocket* socket, const QString& user_id);

private:
    struct Published {
        QString state;
        int rev = 0;
    };

    QString _state_now(const QString& user_id);
    void _publish(const QString& user_id, const QString& state, const QStringList& friends);

    Links& _links;
    SocialStore& _social;
    QString _epoch;
    int _rev = 0;
    QHash<QString, Published> _published;
};

}  // namespace standin
