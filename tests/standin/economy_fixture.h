#pragma once

#include <QJsonArray>
#include <QSqlQuery>
#include <QVariant>

#include "server_fixture.h"

namespace standin_test {

// The real stand-in with its economy on the test's clock: accounts on links, results fed
// to the crowns service as the match engine hands them over, and the ledger's own check.
class EconomyFixture : public ServerFixture {
protected:
    static constexpr int START = 1000;
    // 2027-01-15 12:00 Brasília.
    static constexpr qint64 NOON = 1'800'025'200;

    struct Player {
        std::unique_ptr<Ws> ws;
        QString id;
        QString email;
    };

    void SetUp() override
    {
        now = NOON;
        const auto old = tune;
        tune = [old](standin::StandinConfig& c) {
            c.crowns_start = START;
            // The clock jumps days: links and tokens must outlive it.
            c.access_lifetime_s = 400 * 86400;
            c.limits.silent_timeout_ms = 0;
            if (old) old(c);
        };
        ServerFixture::SetUp();
    }

    Player player(const QString& email, const QString& nickname)
    {
        Player p;
        p.ws = account(email, nickname);
        p.email = email;
        const auto user = server->store().user_by_email(email);
        EXPECT_TRUE(user.has_value());
        if (user) p.id = user->id;
        p.ws->ask({{"type", "crowns_get"}}, "crowns_state");
        return p;
    }

    bool settle(const Player& p, const QString& key, bool win, int own = 20, int other = 20,
                const QString& game = QStringLiteral("chess"))
    {
        return server->game().crowns().settle(
            standin::JudgedResult{key, p.id, game, win, own, other});
    }

    // Everything pushed to the link so far is in its inbox.
    static void flush(Player& p)
    {
        p.ws->ask({{"type", "ping"}}, "pong");
    }
    // The state now, not one pushed before.
    QJsonObject crowns(Player& p)
    {
        flush(p);
        p.ws->inbox.removeIf([](const QJsonObject& m) {
            return m.value("type").toString() == QLatin1String("crowns_state");
        });
        return p.ws->ask({{"type", "crowns_get"}}, "crowns_state");
    }

    // The crowns_reward messages the link holds, taken from its inbox.
    static QList<QJsonObject> rewards(Player& p)
    {
        flush(p);
        QList<QJsonObject> out;
        for (qsizetype i = 0; i < p.ws->inbox.size();) {
            if (p.ws->inbox[i].value("type").toString() == QLatin1String("crowns_reward"))
                out.append(p.ws->inbox.takeAt(i));
            else
                ++i;
        }
        return out;
    }

    QSqlDatabase db() { return QSqlDatabase::database(server->game().shop().connection_name()); }

    // Every wallet equals the sum of its events and is not negative, and every owned item has
    // its event: empty when the books hold.
    QStringList books()
    {
        QStringList wrong;
        QSqlQuery q(db());
        q.exec("SELECT w.user_id, w.balance, COALESCE((SELECT SUM(delta) FROM crowns_event e "
               "WHERE e.user_id = w.user_id), 0) FROM wallet w");
        while (q.next()) {
            if (q.value(1).toInt() != q.value(2).toInt())
                wrong << QStringLiteral("%1 holds %2, events sum %3")
                             .arg(q.value(0).toString())
                             .arg(q.value(1).toInt())
                             .arg(q.value(2).toInt());
            if (q.value(1).toInt() < 0) wrong << q.value(0).toString() + " is negative";
        }
        q.exec("SELECT o.user_id, o.item_id FROM owned_item o WHERE NOT EXISTS (SELECT 1 FROM "
               "crowns_event e WHERE e.user_id = o.user_id AND e.cause = 'item:' || o.item_id)");
        while (q.next())
            wrong << q.value(0).toString() + " owns " + q.value(1).toString() + " without event";
        return wrong;
    }

    HttpReply control(const char* path, const QJsonObject& body)
    {
        return http.call("POST", game(QLatin1String(path)),
                         QJsonDocument(body).toJson(QJsonDocument::Compact), {},
                         "application/json", {{"x-standin-admin", "test-admin"}});
    }
};

}  // namespace standin_test
