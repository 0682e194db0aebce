#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "standin_client.h"

namespace standin_test {

// A charge of `product` opened on the account's own link, as the game does it; empty when
// the server made none (its answer was an error).
inline QString open_charge(Ws& ws, const char* product, const char* method = "pix")
{
    ws.send({{"type", "payment_create"}, {"product_id", product}, {"method", method}});
    QString id;
    spin_until(
        [&] {
            if (ws.count(QStringLiteral("payment_error"))) {
                ws.wait(QStringLiteral("payment_error"));
                return true;
            }
            if (!ws.count(QStringLiteral("payment_charge"))) return false;
            id = ws.wait(QStringLiteral("payment_charge"))
                     .value("charge")
                     .toObject()
                     .value("id")
                     .toString();
            return true;
        },
        5000);
    return id;
}

// The provider's word that the charge was paid, on the operator's key-guarded path; the
// HTTP status.
inline int confirm_charge(Http& http, const QString& game_origin, const QString& charge_id,
                          const char* key = "test-admin")
{
    return http
        .call("POST", game_origin + QStringLiteral("/standin/payment"),
              QJsonDocument(QJsonObject{{"charge_id", charge_id}}).toJson(), {}, "application/json",
              {{"x-standin-admin", key}})
        .status;
}

}  // namespace standin_test
