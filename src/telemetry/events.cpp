#include "telemetry/events.h"

#include "account/account_service.h"

namespace telemetry {

void Events::send(account::AccountService* account, const QString& name, const QJsonObject& extra)
{
    if (!account) return;
    QJsonObject msg = extra;
    msg.insert(QStringLiteral("type"), QStringLiteral("ui_event"));
    msg.insert(QStringLiteral("name"), name);
    account->send_server(msg);
}

}  // namespace telemetry
