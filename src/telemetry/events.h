#pragma once

#include <QJsonObject>
#include <QString>

namespace account {
class AccountService;
}

namespace telemetry {

// Tracking events sent to the game server as "ui_event" messages.
class Events {
public:
    Events() = delete;

    // `type` "ui_event", `name`, and the fields of `extra`; nothing without an account.
    static void send(account::AccountService* account, const QString& name,
                     const QJsonObject& extra = {});
};

}  // namespace telemetry
