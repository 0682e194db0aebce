#include <gtest/gtest.h>

#include "economy_fixture.h"

// The weekly tournaments on the real stand-in: points from XEQUE and MARCHA REAL tables, the
// day's scoring games, the standings and the player's own line, and the prizes paid once
// when the week is over, across a restart too.
namespace standin_test {
namespace {

class Weekly : public EconomyFixture {
protected:
    QJsonObject standing(Player& p, const char* game)
    {
        flush(p);
        p.ws->inbox.removeIf([](const QJsonObject& m) {
            return m.value("type").toString() == QLatin1String("tourn_state");
        });
        return p.ws->ask({{"type", "tourn_get"}, {"game", game}}, "tourn_state");
    }
};

TEST_F(Weekly, TablesScoreTheWeekAndThePrizesArePaidOnceAtItsEnd)
{
    Player a = player(QStringLiteral("ta@exemplo.com"), QStringLiteral("Torneio_A"));
    Player b = player(QStringLiteral("tb@exemplo.com"), QStringLiteral("Torneio_B"));
    Player c = player(QStringLiteral("tc@exemplo.com"), QStringLiteral("Torneio_C"));
    int n = 0;
    const auto table = [&](Player& p, bool win, const char* game = "xeque") {
        settle(p, QStringLiteral("t%1").arg(++n), win, 20, 20, QLatin1String(game));
    };
    // A: ten wins on one day, of which eight score; B: two wins and a loss; C: one loss, and a
    // table too short to count.
    for (int i = 0; i < 10; ++i) table(a, true);
    table(b, true);
    table(b, true);
    table(b, false);
    table(c, false);
    settle(c, QStringLiteral("short"), true, 3, 3, QStringLiteral("xeque"));
    table(c, true, "marcha");

    QJsonObject s = standing(b, "xeque");
    EXPECT_TRUE(s.value("available").toBool());
    EXPECT_EQ(s.value("players").toInt(), 3);
    EXPECT_EQ(s.value("prize_pct").toInt(), 30);
    const QJsonArray top = s.value("top").toArray();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(text(top[0].toObject(), "nickname"), QStringLiteral("Torneio_A"));
    EXPECT_EQ(top[0].toObject().value("points").toInt(), 8 * 3);
    EXPECT_EQ(top[0].toObject().value("prize").toInt(), 150);
    EXPECT_EQ(top[1].toObject().value("points").toInt(), 3 + 3 + 1);
    EXPECT_EQ(top[2].toObject().value("points").toInt(), 1);
    const QJsonObject me = s.value("me").toObject();
    EXPECT_EQ(me.value("pos").toInt(), 2);
    EXPECT_EQ(me.value("wins").toInt(), 2);
    EXPECT_EQ(me.value("games").toInt(), 3);
    EXPECT_EQ(me.value("prize").toInt(), 90);
    EXPECT_GT(s.value("ends_in_s").toInt(), 0);
    EXPECT_EQ(standing(a, "marcha").value("players").toInt(), 1);
    EXPECT_TRUE(standing(a, "marcha").value("me").toObject().value("pos").isNull());
    EXPECT_EQ(text(b.ws->ask({{"type", "tourn_get"}, {"game", "damas"}}, "tourn_state"), "game"),
              QString());

    const int before_a = crowns(a).value("balance").toInt();
    const int before_c = crowns(c).value("balance").toInt();
    rewards(a);
    // Monday 00:00 in Brasília: the week is over.
    now += s.value("ends_in_s").toInt();
    server->game().tournaments().pay_finished();
    const QJsonObject paid = a.ws->wait("crowns_reward");
    EXPECT_EQ(paid.value("gained").toInt(), 150);
    EXPECT_EQ(crowns(a).value("balance").toInt(), before_a + 150);
    // C was third in XEQUE (60) and first in MARCHA REAL alone (500 at 10%).
    EXPECT_EQ(crowns(c).value("balance").toInt(), before_c + 60 + 50);
    EXPECT_EQ(standing(a, "xeque").value("players").toInt(), 0);

    restart();
    server->game().tournaments().pay_finished();
    const auto session = sign_in(a.email);
    a.ws = link();
    a.ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
              "acct_state");
    EXPECT_EQ(crowns(a).value("balance").toInt(), before_a + 150);
    EXPECT_EQ(books(), QStringList());
}

}  // namespace
}  // namespace standin_test
