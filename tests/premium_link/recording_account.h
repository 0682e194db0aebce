#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include "account/account_service.h"

namespace premium_link::testing {

// An account signed in by hand that keeps what goes out; `link` false makes every send fail
// as a closed link does.
class RecordingAccount : public account::AccountService {
public:
    bool profile = true;
    bool link = true;
    QList<QJsonObject> sent;

    bool signed_in() const override { return profile; }
    bool has_profile() const override { return profile; }
    bool send_server(const QJsonObject& msg) override
    {
        if (!link) return false;
        sent.append(msg);
        return true;
    }
    QStringList types() const
    {
        QStringList out;
        for (const QJsonObject& m : sent) out << m.value(QStringLiteral("type")).toString();
        return out;
    }
};

}  // namespace premium_link::testing
