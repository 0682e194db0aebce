/*
 * Runs the server as a separate process, kills it under load and checks the database it leaves. A
 * first match pays two players, then one account buys the same items over two links while gifts
 * arrive by HTTP. After the kill the server starts again on the same directory and config, and is
 * stopped before the database file is opened. The queries count broken rows, which must be none.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "process_fixture.h"

// The real stand-in killed with -9 in the middle of a burst of earnings (played matches,
// operator gifts, a creator gift) and of purchases racing on one balance: after the restart
// every wallet is the sum of its events and not negative, and nothing is owned without its
// event, read straight from the database file.
namespace {

using standin_test::Ws;

class EconomyKill : public standin_test::ProcessFixture {
protected:
    QString config_path;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        config_path = dir.filePath(QStringLiteral("test.cfg"));
        QFile config(config_path);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The admin key must equal the one that op and the burst send in their header, or the
        // operator's requests would be refused.
        config.write("[auth]\npassword_iterations=1\n[game]\nadmin_key=test-admin\n"
                     "[crowns]\nstart_balance=1200\n[economy]\ncreator_gift=100\n");
    }
    bool start()
    {
        const bool ok = standin.start(dir.path(), {QStringLiteral("--config"), config_path});
        http.apikey = standin.key;
        return ok;
    }
    QString origin() const
    {
        // replace changes the string in place, so it works on a copy and server_url stays as it
        // is.
        QString o = standin.server_url;
        return o.replace(QStringLiteral("ws://"), QStringLiteral("http://"));
    }
    standin_test::HttpReply op(const QString& path, const QJsonObject& body)
    {
        return http.call("POST", origin() + path, QJsonDocument(body).toJson(), {},
                         "application/json", {{"x-standin-admin", "test-admin"}});
    }
    // A nickname means a new account, with sign-up first and the profile last. Without one the
    // account must exist already, which serves for a second link and for signing in after the
    // restart.
    std::unique_ptr<Ws> signed_in(const QString& email, const QString& nickname = {})
    {
        if (!nickname.isEmpty()) EXPECT_EQ(sign_up(email).status, 200);
        const auto session = http.post(auth("/auth/v1/token?grant_type=password"),
                                       {{"email", email}, {"password", PASSWORD}});
        auto ws = link();
        ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                "acct_state");
        if (!nickname.isEmpty())
            ws->ask({{"type", "acct_create_profile"}, {"nickname", nickname}}, "acct_state");
        return ws;
    }
    // A casual match of the two links, five moves each, then `a` resigns.
    static void play(Ws& a, Ws& b)
    {
        a.send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        a.wait("casual_queued");
        b.send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
        const QJsonObject found = a.wait("casual_found");
        b.wait("casual_found");
        const QString id = text(found, "match_id");
        Ws& white = text(found, "you") == "w" ? a : b;
        Ws& black = &white == &a ? b : a;
        // The countdown of the match's start.
        for (Ws* ws : {&white, &black})
            for (int i = 0; i < 3; ++i)
                if (text(ws->wait("casual_state", 8000), "status") == QLatin1String("playing"))
                    break;
        const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"},
                                  {"f1", "c4"}, {"f8", "c5"}, {"d2", "d3"}, {"d7", "d6"},
                                  {"b1", "c3"}, {"g8", "f6"}};
        for (int i = 0; i < 10; ++i) {
            // Even turns are White's. The squares go out as column and row, with rows counted down
            // from rank 8, so e2 is 4 and 6.
            Ws& who = i % 2 == 0 ? white : black;
            who.send({{"type", "casual_move"},
                      {"match_id", id},
                      {"from", QJsonArray{moves[i][0][0] - 'a', 8 - (moves[i][0][1] - '0')}},
                      {"to", QJsonArray{moves[i][1][0] - 'a', 8 - (moves[i][1][1] - '0')}},
                      {"promotion", "Q"}});
            white.wait("casual_state");
            black.wait("casual_state");
        }
        // This player resigns whichever colour it has. Taking the result on both links means the
        // match is over before the burst begins.
        a.send({{"type", "casual_resign"}, {"match_id", id}});
        a.wait("casual_result");
        b.wait("casual_result");
    }
};

TEST_F(EconomyKill, BooksHoldAfterAKillInTheMiddleOfABurst)
{
    ASSERT_TRUE(start());
    auto ana = signed_in(QStringLiteral("ana@exemplo.com"), QStringLiteral("Ana"));
    auto ana2 = signed_in(QStringLiteral("ana@exemplo.com"));
    auto beto = signed_in(QStringLiteral("beto@exemplo.com"), QStringLiteral("Beto"));
    ASSERT_EQ(op("/standin/creator", {{"code", "KILL1"}, {"name", "Kill"}}).status, 200);
    for (const char* email : {"ana@exemplo.com", "beto@exemplo.com"})
        ASSERT_EQ(op("/standin/dchat/open", {{"email", email}, {"admin_name", "Equipe"}}).status, 200);
    play(*ana, *beto);
    // No reply is awaited, so setting the creator, which brings the gift of 100, runs into the
    // burst.
    ana->send({{"type", "creator_set"}, {"code", "KILL1"}});

    // The burst: every item bought from two links at once, gifts coming in, and the kill.
    QNetworkAccessManager nam;
    const QStringList items{"estrategista", "mestre_tatico", "rei_do_blitz", "guardiao",
                            "dama_de_ferro", "cavaleiro", "gambito", "lenda_xeque",
                            "senhor_marcha", "imperador", "emote_uau", "emote_sorte"};
    // Three rounds send 72 purchases, 12 items over two links, and 30 gifts of 40 crowns. Later
    // rounds may ask for items already owned.
    for (int round = 0; round < 3; ++round) {
        for (const QString& item : items) {
            ana->send({{"type", "store_buy"}, {"item", item}});
            ana2->send({{"type", "store_buy"}, {"item", item}});
        }
        for (int i = 0; i < 10; ++i) {
            QNetworkRequest request{QUrl(origin() + QStringLiteral("/standin/dchat/message"))};
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            request.setRawHeader("x-standin-admin", "test-admin");
            // The ids run from 1 to 30 without a repeat: round 2 with i at 9 gives 30.
            const QJsonObject body{{"email", "ana@exemplo.com"},
                                   {"id", round * 10 + i + 1},
                                   {"text", "Presente"},
                                   {"gift", QJsonObject{{"kind", "crowns"}, {"amount", 40}}}};
            nam.post(request, QJsonDocument(body).toJson());
        }
        // The event loop has to run for the sockets to send. The pause is short, so work may still
        // be under way when the kill comes.
        QTest::qWait(15);
    }
    standin.process.kill();
    // The old process must be gone before a second one opens the same files.
    ASSERT_TRUE(standin.process.waitForFinished(10000));
    ana.reset();
    ana2.reset();
    beto.reset();

    // The restart reads the files as the kill left them.
    ASSERT_TRUE(start());
    auto again = signed_in(QStringLiteral("ana@exemplo.com"));
    const int balance = again->ask({{"type", "crowns_get"}}, "crowns_state").value("balance").toInt();
    EXPECT_GE(balance, 0);
    again.reset();
    standin.stop();

    const QString name = QStringLiteral("economy-kill-check");
    {
        // Qt expects no database or query object to be left on a connection when removeDatabase is
        // called, so this block destroys db and q first.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("standin_crowns.sqlite")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // A comparison is 1 or 0 in SQLite, so each SUM counts the wallets that break a rule. The
        // starting balance has to be an event too: a wallet of 1200 without events compares 1200
        // with 0 and is counted.
        ASSERT_TRUE(q.exec("SELECT COUNT(*), SUM(w.balance <> COALESCE((SELECT SUM(delta) FROM "
                           "crowns_event e WHERE e.user_id = w.user_id), 0)), SUM(w.balance < 0) "
                           "FROM wallet w"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);  // both accounts have a wallet
        EXPECT_EQ(q.value(1).toInt(), 0) << "a wallet differs from the sum of its events";
        EXPECT_EQ(q.value(2).toInt(), 0) << "a wallet went below zero";
        // Owning gambito needs an event with the cause item:gambito and a negative delta, so an
        // item entered without a payment is counted.
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM owned_item o WHERE NOT EXISTS (SELECT 1 FROM "
                           "crowns_event e WHERE e.user_id = o.user_id AND e.cause = 'item:' || "
                           "o.item_id AND e.delta < 0)"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << "an item owned without its purchase";
        // The match paid both once, whatever came after it.
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM crowns_event WHERE cause LIKE 'match:%'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
        // With no owned item at all, the ownership query above would pass without testing
        // anything.
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM owned_item"));
        ASSERT_TRUE(q.next());
        EXPECT_GT(q.value(0).toInt(), 0) << "the burst bought nothing before the kill";
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace
