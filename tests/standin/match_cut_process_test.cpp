// Ranked matches on the real stand-in executable while links are cut: a network that goes
// silent (the server learns of it only when the link has said nothing for its time-out) or
// breaks outright, for one player or both.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <memory>

#include "fault_proxy/fault_proxy.h"
#include "running_standin.h"
#include "standin_client.h"

namespace {

using standin_test::Http;
using standin_test::Running;
using standin_test::Ws;

// The server's time-outs, short so that a cut runs its course within a test.
constexpr int SILENT_MS = 3000;
constexpr int GRACE_MS = 4000;

QJsonArray sq(const char* name)
{
    return QJsonArray{name[0] - 'a', 8 - (name[1] - '0')};
}

QString text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

struct Player {
    QString email;
    QString access;
    std::unique_ptr<Ws> ws;
    char color = 0;
};

class MatchCutProcess : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Running standin;
    Http http;
    faultnet::FaultProxy proxy;
    int made = 0;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("test.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[auth]\npassword_iterations=1\n[limits]\n"
                                    "silent_timeout_ms=%1\nmatch_grace_ms=%2\n")
                         .arg(SILENT_MS)
                         .arg(GRACE_MS)
                         .toUtf8());
        config.close();
        // Play starts at once, and nobody meets the computer while these wait.
        qputenv("VELDOR_STANDIN_START_MS", "0");
        qputenv("VELDOR_STANDIN_AI_WAIT_MS", "600000");
        const bool started = standin.start(dir.path(), {QStringLiteral("--config"), config.fileName()});
        qunsetenv("VELDOR_STANDIN_START_MS");
        qunsetenv("VELDOR_STANDIN_AI_WAIT_MS");
        ASSERT_TRUE(started);
        http.apikey = standin.key;
        ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"),
                                 quint16(QUrl(standin.server_url).port())));
    }

    QString proxied_url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(proxy.port()); }

    std::unique_ptr<Ws> signed_link(const QString& url, const QString& access, QJsonObject* state = nullptr)
    {
        auto ws = std::make_unique<Ws>();
        EXPECT_TRUE(ws->open(url));
        const QJsonObject s = ws->ask({{"type", "acct_auth"}, {"access_token", access}}, "acct_state");
        EXPECT_FALSE(s.isEmpty());
        if (state) *state = s;
        return ws;
    }
    // A new account with a nickname, linked through the proxy or straight to the server.
    Player player(bool through_proxy)
    {
        Player p;
        const int n = made++;
        p.email = QStringLiteral("p%1@veldor.com").arg(n);
        const auto up = http.post(standin.auth_url + QStringLiteral("/auth/v1/signup"),
                                  {{"email", p.email}, {"password", "segredo123"}});
        EXPECT_EQ(up.status, 200);
        p.access = text(up.body, "access_token");
        p.ws = signed_link(through_proxy ? proxied_url() : standin.server_url, p.access);
        EXPECT_FALSE(p.ws->ask({{"type", "acct_create_profile"},
                                {"nickname", QStringLiteral("Jogador_%1").arg(n)}},
                               "acct_state")
                         .isEmpty());
        return p;
    }
    // Both queue one ranked rhythm and meet; returns the match id.
    QString pair(Player& a, Player& b)
    {
        a.ws->ask({{"type", "ranked_queue"}, {"mode", "ranked_10min"}}, "ranked_queued");
        b.ws->send({{"type", "ranked_queue"}, {"mode", "ranked_10min"}});
        const QJsonObject fa = a.ws->wait("ranked_found");
        const QJsonObject fb = b.ws->wait("ranked_found");
        EXPECT_EQ(text(fa, "match_id"), text(fb, "match_id"));
        a.color = text(fa, "you") == "w" ? 'w' : 'b';
        b.color = a.color == 'w' ? 'b' : 'w';
        EXPECT_FALSE(a.ws->wait("ranked_state").isEmpty());
        EXPECT_FALSE(b.ws->wait("ranked_state").isEmpty());
        return text(fa, "match_id");
    }
    void move(const QString& id, Player& mover, Player& other, const char* from, const char* to)
    {
        mover.ws->send({{"type", "ranked_move"}, {"match_id", id}, {"from", sq(from)}, {"to", sq(to)}});
        EXPECT_FALSE(mover.ws->wait("ranked_state").isEmpty());
        EXPECT_FALSE(other.ws->wait("ranked_state").isEmpty());
    }
    // Waits on the real clock while the given links keep saying something, as a client's
    // keep-alive does, so the server's silence time-out takes only the cut ones.
    void keep_alive(int ms, std::initializer_list<Ws*> links)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            for (Ws* w : links) w->send({{"type", "ping"}});
            QTest::qWait(int(std::min<qint64>(500, ms - t.elapsed())));
        }
    }
    // The next message of that type on a link kept alive meanwhile.
    static QJsonObject wait_alive(Ws& ws, const char* type, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            ws.send({{"type", "ping"}});
            const QJsonObject m = ws.wait(QString::fromLatin1(type), 500);
            if (!m.isEmpty()) return m;
        }
        return {};
    }
    // The player's standing in the rhythm as a new link to the server reads it.
    QJsonObject standing(const Player& p)
    {
        QJsonObject state;
        signed_link(standin.server_url, p.access, &state);
        return state.value("ranked").toObject().value("ranked_10min").toObject();
    }
};

// Both players sit behind one network that goes silent at the same moment. The server hears
// of each link's end only at its last frame plus the time-out, so the one who was thinking
// (who sent nothing since their last move) is found gone first; that says nothing about who
// left, and neither is blamed.
TEST_F(MatchCutProcess, BothPlayersBehindOneLongCutNeitherWinsNorLosesPoints)
{
    struct Case {
        const char* name;
        bool white_thinking;
    };
    for (const Case c : {Case{"white thinking", true}, Case{"black thinking", false}}) {
        SCOPED_TRACE(c.name);
        Player a = player(true);
        Player b = player(true);
        const QString id = pair(a, b);
        Player& white = a.color == 'w' ? a : b;
        Player& black = a.color == 'w' ? b : a;
        move(id, white, black, "e2", "e4");
        if (!c.white_thinking) move(id, black, white, "e7", "e5");
        // The thinker's last frame was that move; the other moves well over a second later.
        QTest::qWait(SILENT_MS / 2);
        if (c.white_thinking) move(id, black, white, "e7", "e5");
        else move(id, white, black, "g1", "f3");
        proxy.stall(SILENT_MS + GRACE_MS + 3000);
        QTest::qWait(SILENT_MS + GRACE_MS + 3500);
        ASSERT_TRUE(white.ws->wait_closed());
        ASSERT_TRUE(black.ws->wait_closed());

        for (Player* p : {&white, &black}) {
            const QJsonObject s = standing(*p);
            EXPECT_EQ(s.value("matches").toInt(), 0) << QJsonDocument(s).toJson().toStdString();
            EXPECT_EQ(s.value("wins").toInt() + s.value("losses").toInt(), 0);
            EXPECT_EQ(s.value("pl").toInt(), 0);
        }
    }
}

// A player whose link broke comes back after the match ended without them: their sync is
// answered with the result of that match, whichever way it ended meanwhile.
TEST_F(MatchCutProcess, APlayerBackAfterTheEndIsToldTheResult)
{
    struct Case {
        const char* name;
        bool other_cut_too;    // both links break at once
        bool other_resigns;    // the one still there resigns while the first is away
        const char* outcome;   // what the returning player is told
    };
    const Case cases[] = {
        {"the grace ran out", false, false, "loss"},
        {"the opponent resigned meanwhile", false, true, "win"},
        {"both were cut", true, false, "draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player away = player(true);
        Player there = player(c.other_cut_too);
        const QString id = pair(away, there);
        Player& white = away.color == 'w' ? away : there;
        Player& black = away.color == 'w' ? there : away;
        move(id, white, black, "d2", "d4");
        move(id, black, white, "d7", "d5");
        proxy.cut(200);
        ASSERT_TRUE(away.ws->wait_closed());
        if (c.other_resigns) {
            there.ws->send({{"type", "ranked_resign"}, {"match_id", id}});
            EXPECT_EQ(text(there.ws->wait("ranked_result"), "outcome"), QStringLiteral("loss"));
        } else if (!c.other_cut_too) {
            const QJsonObject won = wait_alive(*there.ws, "ranked_result", GRACE_MS + 5000);
            EXPECT_EQ(text(won, "outcome"), QStringLiteral("win"));
        }
        // Back well after the grace, when the seat has long been given up.
        if (c.other_cut_too) QTest::qWait(GRACE_MS + 2500);
        else keep_alive(GRACE_MS + 2500, {there.ws.get()});
        auto back = signed_link(standin.server_url, away.access);
        back->send({{"type", "ranked_sync"}, {"match_id", id}});
        const QJsonObject result = back->wait("ranked_result");
        ASSERT_FALSE(result.isEmpty()) << "idle: " << back->count("ranked_idle");
        EXPECT_EQ(text(result, "match_id"), id);
        EXPECT_EQ(text(result, "outcome"), QLatin1String(c.outcome));
        EXPECT_EQ(text(result, "reason"),
                  c.other_resigns ? QStringLiteral("resign") : QStringLiteral("abandon"));
        EXPECT_EQ(back->count("ranked_idle"), 0);
        // Another player's sync for that match learns nothing of it.
        Player stranger = player(false);
        EXPECT_EQ(text(stranger.ws->ask({{"type", "ranked_sync"}, {"match_id", id}}, "ranked_idle"),
                       "match_id"),
                  id);
        EXPECT_EQ(stranger.ws->count("ranked_result"), 0);
    }
}

}  // namespace
