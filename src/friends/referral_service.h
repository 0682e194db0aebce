#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "online/channel.h"
#include "protocol/referral.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

// The player's invitation code, its rules and counts on the game session, node "Referral": the
// channel of the "ref_" family (the stage keeps `ref_reward`, a notice of its own). The last
// `ref_info` is kept whole until the next request empties it, so a page opened again waits for
// the server's fresh answer.
class ReferralService : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "Referral";
    using Info = protocol::referral::Info;

    explicit ReferralService(QObject* parent = nullptr);

    // Claims the family on `session`; requests go out through `account`.
    void setup(online::Session& session, account::AccountService* account);

    // Empties the kept answer and sends `ref_get`; false when it was not handed to the server.
    bool request();
    // The last `ref_info`, whole; empty until one comes.
    const QJsonObject& info() const { return _info; }
    bool has_info() const { return !_info.isEmpty(); }
    // The kept answer read into its record (the rules' defaults before one comes).
    Info record() const { return Info::read(_info); }

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

signals:
    // A `ref_info` came or the kept one was emptied.
    void info_changed();
    // The server refused the request, with its text.
    void refused(const QString& message);

private:
    void _on_account_changed();

    QPointer<account::AccountService> _account;
    QString _user_id;
    QJsonObject _info;
};

}  // namespace friends
