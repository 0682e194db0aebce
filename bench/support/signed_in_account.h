#pragma once

#include <QJsonObject>

#include "account/account_service.h"

namespace bench_support {

// An account signed in with a profile, every send taken, for benches of the friends screens
// that run without a server; ready() makes it "me" with the server reached.
class SignedInAccount : public account::AccountService {
public:
    bool signed_in() const override { return true; }
    bool has_profile() const override { return true; }
    bool send_server(const QJsonObject&) override { return true; }
    void ready()
    {
        _user_id = QStringLiteral("me");
        _server_ready = true;
        emit changed();
    }
};

}  // namespace bench_support
