#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "online/channel.h"
#include "protocol/tickets.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

// The player's support tickets as the server keeps them, node "SupportDesk": the channel of
// the "ticket_" family. It holds the tickets in the server's order (an update replaces its
// ticket in place or puts a new one first) and whether the server offers support at all, and
// sends the list request and new tickets. The support modal asks it and listens. The tickets
// belong to one account: they are dropped when another signs in or the player signs out.
class SupportDesk : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "SupportDesk";

    explicit SupportDesk(QObject* parent = nullptr);

    // Claims the family on `session`; without an account every send is refused.
    void setup(online::Session& session, account::AccountService* account);

    const QList<protocol::tickets::Ticket>& items() const { return _items; }
    // True until a list says the server offers no support in the game.
    bool list_ok() const { return _list_ok; }

    // Each is true when the account service took the message for an open link.
    bool ask_list();
    bool send(const protocol::tickets::Send& ticket);

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

signals:
    // The list was replaced or one ticket changed (`ticket_id` empty for a whole list).
    void list_changed(const QString& ticket_id);
    // The server took the last ticket sent.
    void sent();
    // The server refused it, with its words (empty when it gave none).
    void refused(const QString& message);

private:
    void _on_account_changed();

    QPointer<account::AccountService> _account;
    QList<protocol::tickets::Ticket> _items;
    bool _list_ok = true;
    QString _signed_in_as;
};

}  // namespace friends
