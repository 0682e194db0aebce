#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "account/account_service.h"

namespace friends::testing {

// An account the test signs in and out by hand; it records what is sent.
class FriendsAccount : public account::AccountService {
public:
    bool in = false;
    bool profile = false;
    bool link = true;
    QList<QJsonObject> sent;

    bool signed_in() const override { return in; }
    bool has_profile() const override { return in && profile && _server_ready; }
    bool send_server(const QJsonObject& msg) override
    {
        if (!link) return false;
        sent.append(msg);
        return true;
    }
    // Signed in with a profile and the server's first state on the link.
    void sign_in_as(const QString& uid)
    {
        _user_id = uid;
        in = true;
        profile = true;
        _server_ready = true;
        emit changed();
    }
    void sign_out_now()
    {
        in = false;
        profile = false;
        _server_ready = false;
        _user_id.clear();
        emit changed();
    }
    // The link dropped (the session tells its channels too) or came back with a new state.
    void set_server_ready(bool on)
    {
        _server_ready = on;
        emit changed();
    }
    QStringList types_sent() const
    {
        QStringList out;
        for (const QJsonObject& m : sent) out << m.value(QStringLiteral("type")).toString();
        return out;
    }
};

}  // namespace friends::testing
