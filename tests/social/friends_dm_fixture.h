#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <ctime>

#include "friends_hub_fixture.h"

// The friends hub with the direct messages, fed the server's "dm_" messages. The device's
// clock reads UTC while the times shown are Brasília's, three hours behind what is sent.
namespace friends_hub_test {

class DmHubTest : public FriendsHubTest {
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "UTC");
        tzset();
        FriendsHubTest::SetUpTestSuite();
    }

    static QJsonObject message(int id, const QString& sender, const QString& body,
                               const QString& at = QStringLiteral("2027-01-01T14:07:00Z"))
    {
        return {{"id", id}, {"sender_id", sender}, {"body", body}, {"created_at", at}};
    }
    static QJsonObject history(const QString& peer, const QJsonArray& messages, bool has_more,
                               bool can_send = true, const QString& reason = {}, int before_id = 0)
    {
        QJsonObject h{{"type", "dm_history"}, {"user_id", peer},      {"messages", messages},
                      {"has_more", has_more}, {"can_send", can_send}, {"reason", reason}};
        if (before_id > 0) h.insert("before_id", before_id);
        return h;
    }
    // A new message of the conversation with `peer`, as the receiver names it.
    static QJsonObject msg(const QString& peer, const QJsonObject& message,
                           const QJsonValue& ref = QJsonValue(QJsonValue::Undefined),
                           const QString& from_nick = QStringLiteral("Ana"))
    {
        QJsonObject m{{"type", "dm_msg"},
                      {"user_id", peer},
                      {"message", message},
                      {"from", QJsonObject{{"user_id", message.value("sender_id")},
                                           {"nickname", from_nick}}}};
        if (!ref.isUndefined()) m.insert("client_ref", ref);
        return m;
    }
    // The messages of that type sent so far.
    QList<QJsonObject> sent_of(const char* type) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& m : account.sent)
            if (m.value("type").toString() == QLatin1String(type)) out << m;
        return out;
    }
};

}  // namespace friends_hub_test
