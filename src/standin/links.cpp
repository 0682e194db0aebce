/*
 * Keeps the state of each socket in one table and hands outgoing text to the link's own thread.
 * Sends look the socket up first, so one that is no longer in the table, or is being closed, is
 * skipped without an error.
 */
#include "standin/links.h"

#include <QJsonDocument>

#include "standin/link_threads.h"
#include "standin/log.h"

namespace standin {

// The pointer leads into the hash itself, so don't keep it across an add or remove.
Link* Links::find(QWebSocket* socket)
{
    const auto found = _links.find(socket);
    return found == _links.end() ? nullptr : &*found;
}

void Links::send(QWebSocket* socket, const QJsonObject& message)
{
    send_text(socket, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void Links::send_text(QWebSocket* socket, const QString& text)
{
    Link* link = find(socket);
    if (!link || link->closing) return;
    // The link's own thread writes it, and cuts off a client that stops reading.
    LinkThreads::send(socket, link->flow, text, max_queued_bytes);
}

void Links::send_text_many(const QList<QWebSocket*>& sockets, const QString& text)
{
    QList<LinkThreads::Target> open;
    open.reserve(sockets.size());
    for (QWebSocket* s : sockets)
        if (const Link* link = find(s); link && !link->closing) open.append({s, link->flow});
    if (!open.isEmpty()) LinkThreads::send_many(open, text, max_queued_bytes);
}

void Links::send_to_account(const QString& user_id, const QJsonObject& message, QWebSocket* except)
{
    // Links without an account have an empty user_id too, and an empty id would match them all.
    if (user_id.isEmpty()) return;
    for (auto it = _links.begin(); it != _links.end(); ++it)
        if (it.key() != except && it->user_id == user_id) send(it.key(), message);
}

void Links::close(QWebSocket* socket, Link& link, const char* reason)
{
    if (link.closing) return;
    // Set before the cut, so later sends stop and a second close does nothing.
    link.closing = true;
    qCInfo(standin_log) << "link closed:" << reason;
    LinkThreads::close(socket);
}

}  // namespace standin
