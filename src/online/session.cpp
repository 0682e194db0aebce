/*
 * Routes messages between the one server link and the channels that claimed a type prefix. The
 * constructor joins the link's signals to `deliver`, `announce_link_lost` and `opened`, so
 * received objects go through the route table, while `send` bypasses it. That table is shared by
 * registration, lookup and loss reporting, and a handler may change it during a call.
 */
#include "online/session.h"

#include <QDebug>
#include <algorithm>

#include "online/channel.h"
#include "online/server_link.h"
#include "protocol/fields.h"

namespace online {

Session::Session(QObject* parent) : QObject(parent)
{
    setObjectName(NODE_NAME.toString());
    _link = new ServerLink(this);
    connect(_link, &ServerLink::opened, this, &Session::opened);
    connect(_link, &ServerLink::message, this, &Session::deliver);
    connect(_link, &ServerLink::lost, this, &Session::announce_link_lost);
}

Session::~Session() = default;

void Session::configure_link(QString server_url, std::function<bool()> wanted,
                             std::function<qint64()> now_ms)
{
    _link->setup(std::move(server_url), std::move(wanted), std::move(now_ms));
}

chess::Result<bool> Session::add_channel(const QString& prefix, Channel* channel)
{
    if (prefix.isEmpty()) return chess::Result<bool>::failure("empty prefix");
    if (!channel) return chess::Result<bool>::failure("no channel for " + prefix.toStdString());
    for (const Route& r : std::as_const(_routes)) {
        if (r.prefix == prefix)
            return chess::Result<bool>::failure("prefix already claimed: " + prefix.toStdString());
    }
    const bool known = std::any_of(_routes.cbegin(), _routes.cend(),
                                   [channel](const Route& r) { return r.channel == channel; });
    _routes.append(Route{prefix, channel});
    // One destruction hook serves a channel's whole set of prefixes, so a channel already in the
    // table gets no second one. By the time `destroyed` fires the derived parts are gone; the
    // lambda therefore just compares the pointer's value.
    if (!known) {
        if (auto* object = dynamic_cast<QObject*>(channel)) {
            connect(object, &QObject::destroyed, this, [this, channel] { remove_channel(channel); });
        }
    }
    return true;
}

void Session::remove_channel(Channel* channel)
{
    _routes.removeIf([channel](const Route& r) { return r.channel == channel; });
}

Channel* Session::channel_for(const QString& type) const
{
    const Route* best = nullptr;
    for (const Route& r : _routes) {
        // With "a_" and "a_b_" claimed, "a_b_c" goes to the second. Two matching prefixes of equal
        // length would be the same string, which `add_channel` refuses, so no tie arises.
        if (type.startsWith(r.prefix) && (!best || r.prefix.size() > best->prefix.size()))
            best = &r;
    }
    return best ? best->channel : nullptr;
}

void Session::deliver(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (Channel* channel = channel_for(type)) {
        channel->receive(msg);
        return;
    }
    if (!_unclaimed_logged.contains(type)) {
        _unclaimed_logged.insert(type);
        qInfo().noquote() << "[sessão] mensagem sem destino:" << (type.isEmpty() ? "(sem tipo)" : type);
    }
}

void Session::announce_link_lost()
{
    // A channel may leave the table while it hears the loss: walk a copy, once per channel.
    QList<Channel*> told;
    const QList<Route> routes = _routes;
    for (const Route& r : routes) {
        if (told.contains(r.channel)) continue;
        // The copy still holds channels removed by earlier handlers in this walk, and those may be
        // destroyed, so the live table is asked before the pointer is used.
        const bool still_registered = std::any_of(
            _routes.cbegin(), _routes.cend(), [&r](const Route& x) { return x.channel == r.channel; });
        if (!still_registered) continue;
        told.append(r.channel);
        r.channel->link_lost();
    }
    emit lost();
}

bool Session::send(const QJsonObject& msg)
{
    return _link->send(msg);
}

}  // namespace online
