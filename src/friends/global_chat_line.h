#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include "online/channel.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

// The global chat's link to the server, node "GlobalChatLine": the channel of the "gchat_"
// family. It passes each message of the family on to the chat modal and sends the modal's
// messages through the account service. The chat itself (its lines, what waits to go out) is
// the modal's, as the server resends the history at every join.
class GlobalChatLine : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "GlobalChatLine";

    explicit GlobalChatLine(QObject* parent = nullptr);

    void setup(online::Session& session, account::AccountService* account);

    // True when the account service took the message for an open link.
    bool send(const QJsonObject& msg);

    // online::Channel
    void receive(const QJsonObject& msg) override { emit arrived(msg); }
    void link_lost() override {}

signals:
    void arrived(const QJsonObject& msg);

private:
    QPointer<account::AccountService> _account;
};

}  // namespace friends
