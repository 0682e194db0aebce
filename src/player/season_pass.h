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

namespace player {

// The season pass as the server last told it, node "SeasonPass": the channel of the "pass_"
// family. The server grants every level's rewards itself; this only asks and keeps the answer,
// which outlives a sign-out (the views keep showing the last season they saw).
class SeasonPass : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "SeasonPass";

    explicit SeasonPass(QObject* parent = nullptr);
    void setup(online::Session& session, account::AccountService* account);

    QJsonObject state() const { return _state; }
    bool held() const { return !_state.isEmpty(); }
    // The link is up and the account acknowledged: a request can be answered.
    bool ready() const;
    // Sends "pass_get"; false when it could not leave.
    bool request();

    void receive(const QJsonObject& message) override;
    void link_lost() override {}

signals:
    void changed();

private:
    QPointer<account::AccountService> _account;
    QJsonObject _state;
};

}  // namespace player
