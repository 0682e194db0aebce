/*
 * Mirrors the server's support tickets for the signed-in user and relays the outcome of sending
 * one. Requests only report whether they were handed over; the results come later to receive,
 * which updates the held list before emitting, so listeners can read items at once. Account
 * changes pass through a separate check that drops the list when its owner leaves.
 */
#include "friends/support_desk.h"

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/fields.h"

namespace friends {

namespace tickets = protocol::tickets;

SupportDesk::SupportDesk(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void SupportDesk::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(tickets::PREFIX), this);
    if (!added) qWarning("[suporte] %s", added.error().c_str());
    _account = account;
    if (account)
        connect(account, &account::AccountService::changed, this,
                &SupportDesk::_on_account_changed);
}

void SupportDesk::_on_account_changed()
{
    const QString uid = _account && _account->signed_in() ? _account->user_id() : QString();
    // Going from no user to "7" is a first sign-in and keeps the list; going from "7" to "9" or to
    // no user drops it.
    const bool other = uid != _signed_in_as && !_signed_in_as.isEmpty();
    _signed_in_as = uid;
    if (!other) return;
    // Another player's tickets never show under this one's name.
    _items.clear();
    // Back to the starting value, since the previous answer belonged to the previous user's list.
    _list_ok = true;
    emit list_changed({});
}

bool SupportDesk::ask_list()
{
    return _account && _account->send_server(tickets::ask_list());
}

bool SupportDesk::send(const tickets::Send& ticket)
{
    return _account && _account->send_server(tickets::write(ticket));
}

void SupportDesk::receive(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (type == tickets::OK) {
        emit sent();
    } else if (type == tickets::ERROR) {
        emit refused(msg.value(QLatin1StringView("message")).toString());
    } else if (type == tickets::LIST) {
        const tickets::List list = tickets::read_list(msg);
        _list_ok = list.available;
        _items = list.items;
        emit list_changed({});
    } else if (type == tickets::UPDATE) {
        const auto t = tickets::read_ticket(msg.value(QLatin1StringView("ticket")));
        // A ticket that cannot be read changes nothing and emits nothing.
        if (!t) return;
        bool matched = false;
        for (tickets::Ticket& held : _items)
            if (held.ticket_id == t->ticket_id) {
                held = *t;
                matched = true;
            }
        // An empty ticket is not put in the list.
        if (!matched) {
            // Only a ticket with neither id nor message is dropped here; one of the two is enough
            // to put it first.
            if (t->ticket_id.isEmpty() && t->message.isEmpty()) return;
            _items.prepend(*t);
        }
        emit list_changed(t->ticket_id);
    }
}

}  // namespace friends
