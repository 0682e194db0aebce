#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "online/channel.h"
#include "protocol/invites.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

// Match invitations on the game session, node "Invites": the channel of the "invite_" family.
// It reads each message once into the family's records and hands it on; the invitation card
// and the friends hub's picker decide what each means for them. Every request goes out through
// one guarded step: nothing is sent while the player holds no profile.
class InviteService : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "Invites";
    using Invite = protocol::invites::Invite;

    explicit InviteService(QObject* parent = nullptr);

    // Claims the family on `session`; requests go out through `account`.
    void setup(online::Session& session, account::AccountService* account);

    // Whether a request can go out at all: an account holding a profile.
    bool can_send() const;
    // `invite_send` to the friend `user_id`: a casual rhythm id for chess, else `mode`, `game`
    // and `table` of a four-seat table. False when it was not handed to the server.
    bool send_invite(const QString& user_id, const QString& mode, const QString& game = {},
                     const QString& table = {});
    bool accept(const QString& invite_id);
    bool decline(const QString& invite_id);
    bool cancel(const QString& invite_id);

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

signals:
    // `invite_sent` (to the sender) or `invite_received` (to the recipient).
    void sent(const protocol::invites::Invite& invite);
    void received(const protocol::invites::Invite& invite);
    void updated(const protocol::invites::Invite& invite);
    // `invite_snapshot`: the player's open invitations, perhaps none.
    void snapshot(const QList<protocol::invites::Invite>& invites);
    // `invite_error`: the server's text and the invitation it concerns ("" when none).
    void refused(const QString& message, const QString& invite_id);

private:
    bool _answer(QLatin1StringView type, const QString& invite_id);

    QPointer<account::AccountService> _account;
};

}  // namespace friends
