#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "standin/link.h"

class QWebSocket;

namespace standin {

// The game server's open links: who is on each, and sending to them. A link being closed is
// sent nothing more; a link whose client stops reading is closed once `max_queued_bytes`
// wait for it (0: no limit).
class Links {
public:
    qint64 max_queued_bytes = 0;

    Link& add(QWebSocket* socket, const Link& link) { return *_links.insert(socket, link); }
    void remove(QWebSocket* socket) { _links.remove(socket); }
    Link* find(QWebSocket* socket);
    int size() const { return int(_links.size()); }
    QHash<QWebSocket*, Link>& all() { return _links; }

    void send(QWebSocket* socket, const QJsonObject& message);
    void send_text(QWebSocket* socket, const QString& text);
    // One text to many links, those being closed left out.
    void send_text_many(const QList<QWebSocket*>& sockets, const QString& text);
    // Sends to every open link signed in to the account, but `except`.
    void send_to_account(const QString& user_id, const QJsonObject& message,
                         QWebSocket* except = nullptr);
    // Closes a link after the current call: dropping it at once would pull it out from under
    // loops over the links.
    void close(QWebSocket* socket, Link& link, const char* reason);

private:
    QHash<QWebSocket*, Link> _links;
};

}  // namespace standin
