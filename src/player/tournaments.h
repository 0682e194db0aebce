#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "online/channel.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace player {

// The tournaments as the server last told them, node "Tournaments": the channel of the "tev_"
// (organised chess tournaments) and "tourn_" (weekly tournaments) families. The server keeps
// every tournament; this only asks, sends a join code and keeps the answers, which outlive a
// sign-out.
class Tournaments : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "Tournaments";

    explicit Tournaments(QObject* parent = nullptr);
    void setup(online::Session& session, account::AccountService* account);

    account::AccountService* account() const;
    // The last "tev_state", whole; empty until the first.
    QJsonObject events() const { return _events; }
    // The last "tourn_state" of a game; empty until the first.
    QJsonObject weekly(const QString& game) const { return _weekly.value(game); }

    // Each false when it could not leave.
    bool request_events();
    bool request_weekly(const QString& game);
    bool join(const QString& code);

    void receive(const QJsonObject& message) override;
    void link_lost() override {}

signals:
    void events_changed(bool joined);
    void weekly_changed(const QString& game);
    void join_refused(const QString& message);

private:
    bool _send(const QJsonObject& message);

    QPointer<account::AccountService> _account;
    QJsonObject _events;
    QHash<QString, QJsonObject> _weekly;
};

}  // namespace player
