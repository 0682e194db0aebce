#include <gtest/gtest.h>

#include "economy_fixture.h"

// The season pass on the real stand-in: XP from play, each level's rewards granted once per
// level and track, the Club track for members, double XP from the operator, and the season's
// name and length from the settings.
namespace standin_test {
namespace {

class Pass : public EconomyFixture {
protected:
    void SetUp() override
    {
        tune = [](standin::StandinConfig& c) {
            c.economy.season_name = QStringLiteral("Temporada de Teste");
            c.economy.season_start_s = NOON - 86400;
            c.economy.season_days = 7;
            c.economy.main_levels = 10;
            c.economy.bonus_levels = 2;
            c.economy.xp_per_level = 100;
        };
        EconomyFixture::SetUp();
    }
    QJsonObject pass(Player& p)
    {
        flush(p);
        p.ws->inbox.removeIf(
            [](const QJsonObject& m) { return m.value("type").toString() == QLatin1String("pass_state"); });
        return p.ws->ask({{"type", "pass_get"}}, "pass_state");
    }
    QStringList owned(Player& p)
    {
        QStringList out;
        for (const QJsonValue& v : p.ws->ask({{"type", "store_get"}}, "store_state").value("owned").toArray())
            out << v.toString();
        return out;
    }
    int events(const QString& user_id, const QString& cause_like)
    {
        QSqlQuery q(db());
        q.prepare("SELECT COUNT(*) FROM crowns_event WHERE user_id = ? AND cause LIKE ?");
        q.addBindValue(user_id);
        q.addBindValue(cause_like);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
    // Wins until the XP reaches `xp` (wins, daily and missions all count).
    void play_to(Player& p, int xp, int& n)
    {
        while (pass(p).value("xp").toInt() < xp) settle(p, QStringLiteral("p%1").arg(++n), true);
    }
};

TEST_F(Pass, TheSeasonFromTheSettingsAndLevelsRewardedOncePerTrack)
{
    Player p = player(QStringLiteral("passe@exemplo.com"), QStringLiteral("Passe_1"));
    QJsonObject s = pass(p);
    EXPECT_TRUE(s.value("available").toBool());
    EXPECT_EQ(s.value("name").toString(), QStringLiteral("Temporada de Teste"));
    EXPECT_EQ(s.value("levels").toInt(), 12);
    EXPECT_EQ(s.value("main_levels").toInt(), 10);
    EXPECT_EQ(s.value("ends_in_s").toInt(), 6 * 86400);
    EXPECT_EQ(s.value("rewards").toArray().size(), 12);
    EXPECT_TRUE(s.value("rewards").toArray().at(10).toObject().value("bonus").toBool());
    EXPECT_EQ(s.value("level").toInt(), 0);

    int n = 0;
    play_to(p, 300, n);
    s = pass(p);
    const int level = s.value("level").toInt();
    EXPECT_EQ(level, s.value("xp").toInt() / 100);
    EXPECT_GE(level, 3);
    // Level 3 of the free track is an emote: owned, with its event; no Club track without Club.
    EXPECT_TRUE(owned(p).contains(QStringLiteral("emote_quase")));
    EXPECT_EQ(events(p.id, "pass:%:free"), level - 1);  // level 3 is the item
    EXPECT_EQ(events(p.id, "pass:%:club"), 0);
    const int balance = crowns(p).value("balance").toInt();

    // Joining the Club grants its track for the levels already reached, once.
    server->game().purchases().give_days(p.id, 30, QStringLiteral("teste"), now);
    EXPECT_TRUE(pass(p).value("club").toBool());
    const int club_rows = events(p.id, "pass:%:club");
    EXPECT_EQ(club_rows, level);
    pass(p);
    EXPECT_EQ(events(p.id, "pass:%:club"), club_rows);
    EXPECT_GT(crowns(p).value("balance").toInt(), balance);

    // The whole season played out: every level once, bonus levels included, nothing twice.
    play_to(p, 1500, n);
    EXPECT_EQ(pass(p).value("level").toInt(), 12);
    const auto granted = [&](const char* track) {
        QSqlQuery q(db());
        q.prepare("SELECT COUNT(*), COUNT(DISTINCT level) FROM pass_grant WHERE user_id = ? AND "
                  "track = ?");
        q.addBindValue(p.id);
        q.addBindValue(QLatin1String(track));
        return q.exec() && q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()}
                                    : std::pair{-1, -1};
    };
    EXPECT_EQ(granted("free"), std::pair(12, 12));
    EXPECT_EQ(granted("club"), std::pair(12, 12));
    const int crowns_events = events(p.id, "pass:%");
    for (int i = 0; i < 3; ++i) settle(p, QStringLiteral("p%1").arg(++n), true);
    EXPECT_EQ(events(p.id, "pass:%"), crowns_events);
    EXPECT_EQ(granted("free"), std::pair(12, 12));
    EXPECT_EQ(books(), QStringList());
}

TEST_F(Pass, TheOperatorsBoostDoublesXpUntilItEnds)
{
    Player p = player(QStringLiteral("bonus@exemplo.com"), QStringLiteral("Bonus_1"));
    settle(p, QStringLiteral("b1"), false);  // the day's entry and one match
    const int base = pass(p).value("xp").toInt();
    EXPECT_EQ(control("/standin/pass-boost", {{"hours", 0}}).status, 400);
    EXPECT_EQ(http.post(game("/standin/pass-boost"), {{"hours", 2}}).status, 403);
    EXPECT_EQ(control("/standin/pass-boost", {{"hours", 2}}).status, 200);
    QJsonObject s = pass(p);
    EXPECT_EQ(s.value("xp_boost").toObject().value("ends_in_s").toInt(), 7200);
    settle(p, QStringLiteral("b2"), false);
    const int boosted = pass(p).value("xp").toInt();
    now += 7200;
    EXPECT_TRUE(pass(p).value("xp_boost").isNull());
    settle(p, QStringLiteral("b3"), false);
    const int after = pass(p).value("xp").toInt();
    // A loss gives 10; missions may add theirs, doubled too.
    EXPECT_GE(boosted - base, 20);
    EXPECT_EQ((boosted - base) % 20, 0);
    EXPECT_GE(after - boosted, 10);
}

}  // namespace
}  // namespace standin_test
