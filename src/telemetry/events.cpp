/*
 * Sends a named event over the account's server link.
 */
#include "telemetry/events.h"

#include "account/account_service.h"
#include "protocol/fields.h"
#include "protocol/telemetry.h"

namespace telemetry {

void Events::send(account::AccountService* account, const QString& name, const QJsonObject& extra)
{
    if (!account) return;
    QJsonObject msg = extra;
    // Inserted after copying `extra`, so type and name replace fields with the same keys.
    msg.insert(protocol::TYPE, protocol::telemetry::EVENT);
    msg.insert(QStringLiteral("name"), name);
    account->send_server(msg);
}

}  // namespace telemetry
