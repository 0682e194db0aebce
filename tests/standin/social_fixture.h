#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "server_fixture.h"

namespace standin_test {

// Players of the friends family: each a signed-in account with a profile, its id and its
// first link, whose presence snapshot has been taken from the inbox. `Server` is where they
// play: the stand-in in this process or the real executable, each giving sign_up, link and text.
template <class Server>
class SocialPeople : public Server {
protected:
    using Server::link;
    using Server::sign_up;
    using Server::text;

    struct Person {
        QString id;
        QString email;
        QString nickname;
        QString token;
        std::unique_ptr<Ws> ws;
        QJsonObject snapshot;  // what the first link was sent
    };

    Person person(const QString& nickname)
    {
        Person p;
        p.nickname = nickname;
        p.email = nickname.toLower() + QStringLiteral("@exemplo.com");
        const auto session = sign_up(p.email);
        EXPECT_EQ(session.status, 200) << session.raw.toStdString();
        p.id = text(session.body.value("user").toObject(), "id");
        p.token = text(session.body, "access_token");
        p.ws = link();
        EXPECT_FALSE(
            p.ws->ask({{"type", "acct_auth"}, {"access_token", p.token}}, "acct_state").isEmpty());
        EXPECT_FALSE(
            p.ws->ask({{"type", "acct_create_profile"}, {"nickname", nickname}}, "acct_state")
                .isEmpty());
        p.snapshot = p.ws->wait("presence_snapshot");
        EXPECT_FALSE(p.snapshot.isEmpty()) << nickname.toStdString();
        return p;
    }
    // Another link of the same account, signed in; its snapshot stays in its inbox.
    std::unique_ptr<Ws> device(const Person& p)
    {
        auto ws = link();
        EXPECT_FALSE(
            ws->ask({{"type", "acct_auth"}, {"access_token", p.token}}, "acct_state").isEmpty());
        return ws;
    }

    static QJsonObject act(Person& who, const char* type, const Person& other)
    {
        who.ws->send({{"type", type}, {"user_id", other.id}});
        return answer(*who.ws);
    }
    // The first social_ok or social_error to arrive.
    static QJsonObject answer(Ws& ws)
    {
        QJsonObject found;
        (void)spin_until([&] {
            for (qsizetype i = 0; i < ws.inbox.size(); ++i) {
                const QString t = text(ws.inbox[i], "type");
                if (t == QLatin1String("social_ok") || t == QLatin1String("social_error")) {
                    found = ws.inbox.takeAt(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    static void befriend(Person& a, Person& b)
    {
        ASSERT_EQ(text(act(a, "social_request", b), "relation"), "request_sent");
        ASSERT_EQ(text(act(b, "social_accept", a), "relation"), "friend");
        // The event, and each one's presence sent to the other as they become friends.
        for (Ws* ws : {a.ws.get(), b.ws.get()})
            for (const char* type : {"social_event", "presence_update"}) drop(*ws, type);
    }
    // Every message of that type taken from the inbox, after what was sent before has come.
    static void drop(Ws& ws, const char* type)
    {
        settle(ws);
        ws.inbox.removeIf([&](const QJsonObject& m) { return text(m, "type") == type; });
    }
    // Whatever the server sent the link before answering its ping has arrived.
    static void settle(Ws& ws) { ASSERT_FALSE(ws.ask({{"type", "ping"}}, "pong").isEmpty()); }
    // The types waiting in the inbox that start with `prefix`.
    static QStringList waiting(Ws& ws, const QString& prefix)
    {
        settle(ws);
        QStringList out;
        for (const QJsonObject& m : ws.inbox)
            if (text(m, "type").startsWith(prefix)) out << text(m, "type");
        return out;
    }

    static QJsonObject list(Person& p)
    {
        return p.ws->ask({{"type", "social_list"}}, "social_list");
    }
    static QStringList ids(const QJsonArray& records)
    {
        QStringList out;
        for (const QJsonValue& v : records) out << text(v.toObject(), "user_id");
        return out;
    }
    // How `p` stands to `other` by p's own lists.
    static QString listed_relation(Person& p, const Person& other)
    {
        const QJsonObject l = list(p);
        for (const char* key : {"friends", "sent", "received", "blocked"}) {
            if (!ids(l.value(key).toArray()).contains(other.id)) continue;
            const QString k = QString::fromLatin1(key);
            if (k == u"friends") return QStringLiteral("friend");
            if (k == u"sent") return QStringLiteral("request_sent");
            if (k == u"received") return QStringLiteral("request_received");
            return QStringLiteral("blocked");
        }
        return QStringLiteral("none");
    }
};

using SocialFixture = SocialPeople<ServerFixture>;

}  // namespace standin_test
