#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "account/account_service.h"

namespace test_support {

// An account with a profile the test switches on; it records what is sent and raises the
// look's answers as the server's state would.
class LookAccount : public account::AccountService {
public:
    bool profile = false;
    bool link = true;
    QList<QJsonObject> sent;

    bool has_profile() const override { return profile; }
    bool signed_in() const override { return profile; }
    QString nickname() const override { return profile ? QStringLiteral("Ana") : QString(); }
    bool send_server(const QJsonObject& msg) override
    {
        if (!link) return false;
        sent.append(msg);
        return true;
    }
    void sign_in_as(const QString& uid)
    {
        _user_id = uid;
        profile = true;
        emit changed();
    }
    void state_look(const QJsonObject& look) { emit cosmetics_state(look); }
    void saved() { emit cosmetics_saved(); }
    void refused(const QString& code, const QString& field)
    {
        emit cosmetics_failed(code, QStringLiteral("não"), field);
    }
    // The avatars of the looks sent, in order.
    QStringList avatars_sent() const
    {
        QStringList out;
        for (const QJsonObject& m : looks_sent()) out << m.value("avatar_id").toString();
        return out;
    }
    QList<QJsonObject> looks_sent() const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& m : sent)
            if (m.value("type").toString() == "acct_set_cosmetics") out << m;
        return out;
    }
};

inline QJsonObject look(const char* avatar, const char* badge = "", const char* title = "",
                        const char* frame = "liga")
{
    return {{"avatar_id", avatar}, {"badge", badge}, {"title", title}, {"frame", frame}};
}

}  // namespace test_support
