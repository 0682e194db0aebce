#pragma once

#include <QJsonObject>
#include <QString>

namespace account {
class AccountService;
}

namespace telemetry {

// Tracking events sent to the game server over its link.
class Events {
public:
    Events() = delete;

    // The event `name` with the fields of `extra`; nothing without an account.
    static void send(account::AccountService* account, const QString& name,
                     const QJsonObject& extra = {});
};

}  // namespace telemetry
