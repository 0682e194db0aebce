/*
 * Feeds match results to the crowns service and compares what it pays with what the player's link
 * is told and what the wallet holds. The table test gives each row its own account on one server,
 * and the missions test finishes a day's missions and steps over midnight. The last test plays a
 * chess match through two links, so its result comes from the match engine and not from settle.
 * The first two drive time by moving now.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"

// Crowns earned by play on the real stand-in: a table of results on the test's clock, each
// row for a fresh account, checked through what its link is told.
namespace standin_test {
namespace {

constexpr qint64 DAY = 86400;

struct Play {
    qint64 at = 0;  // seconds from noon of the first day (Brasília)
    bool win = true;
    // Moves made by the player and by the opponent. A side with four moves is not enough: 5 and 5
    // earn 10 crowns, while 20 and 4 or 4 and 20 earn nothing and leave the daily entry unclaimed.
    int own = 20;
    int other = 20;
    QString key;  // empty: a match of its own
};

struct EarnCase {
    const char* name;
    bool club;
    QList<Play> plays;
    int match_today;  // on the day of the last play
    int streak;
    bool daily_claimed;
    QStringList lines;  // reward lines that must have been told
};

class Earning : public EconomyFixture {};

TEST_F(Earning, RulesOfMatchCrownsDailyEntryStreaksCapAndClub)
{
    QList<Play> cap_day;
    // Sixteen wins a minute apart stay within one day. At 10 crowns each they come to 160, and the
    // row expects 150.
    for (int i = 0; i < 16; ++i) cap_day.append(Play{i * 60});
    QList<Play> cap_then_next = cap_day;
    cap_then_next.append(Play{DAY});
    QList<Play> week;
    for (int d = 0; d < 7; ++d) week.append(Play{d * DAY});

    // The crowns expected are those of the last play's day alone, so three wins on three days give
    // 10 and not 30. The listed lines must be present, but others, such as missions or pass
    // levels, may come too.
    const QList<EarnCase> cases{
        {"a win", false, {Play{0}}, 10, 1, true, {"Vitória online +10", "Entrada do dia +10"}},
        {"a loss", false, {Play{0, false}}, 3, 1, true, {"Partida online +3"}},
        {"four moves of one side", false, {Play{0, true, 20, 4}}, 0, 0, false, {}},
        {"four moves of one's own", false, {Play{0, true, 4, 20}}, 0, 0, false, {}},
        {"five moves each", false, {Play{0, true, 5, 5}}, 10, 1, true, {"Vitória online +10"}},
        {"one result told twice", false, {Play{0, true, 20, 20, "m1"}, Play{60, true, 20, 20, "m1"}},
         10, 1, true, {}},
        {"Club member's win", true, {Play{0}}, 12, 1, true, {"Vitória online +12"}},
        {"sixteen wins in a day", false, cap_day, 150, 1, true, {}},
        {"the cap is the day's", false, cap_then_next, 10, 2, true, {}},
        {"three days", false, {Play{0}, Play{DAY}, Play{2 * DAY}}, 10, 3, true,
         {"3 dias seguidos +20"}},
        {"a day missed", false, {Play{0}, Play{2 * DAY}}, 10, 1, true, {}},
        {"seven days", false, week, 10, 7, true, {"3 dias seguidos +20", "7 dias seguidos +50"}},
        // 23:59 and 00:01 in Brasília are two days, though the same UTC date.
        {"midnight in Brasília", false, {Play{12 * 3600 - 60}, Play{12 * 3600 + 60}}, 10, 2, true,
         {}},
    };
    int n = 0;
    // The rows share one server, so n keeps emails, nicknames and match keys apart.
    for (const EarnCase& c : cases) {
        SCOPED_TRACE(c.name);
        now = NOON;
        ++n;
        Player p = player(QStringLiteral("ganha%1@exemplo.com").arg(n),
                          QStringLiteral("Ganha_%1").arg(n));
        // Membership has to be in place before the first result, or the win would pay 10 instead
        // of 12.
        if (c.club) server->game().purchases().give_days(p.id, 30, QStringLiteral("teste"), now);
        int m = 0;
        for (const Play& play : c.plays) {
            now = NOON + play.at;
            // A play without a key gets row and sequence number, such as 7-1, and settles as a new
            // match. The row that sends m1 twice must stay at 10 crowns.
            settle(p, play.key.isEmpty() ? QStringLiteral("%1-%2").arg(n).arg(++m) : play.key,
                   play.win, play.own, play.other);
        }
        const QJsonObject state = crowns(p);
        EXPECT_EQ(state.value("match_today").toInt(), c.match_today);
        EXPECT_EQ(state.value("streak").toInt(), c.streak);
        EXPECT_EQ(state.value("daily_claimed").toBool(), c.daily_claimed);
        int gained = 0;
        QStringList lines;
        for (const QJsonObject& r : rewards(p)) {
            gained += r.value("gained").toInt();
            for (const QJsonValue& l : r.value("lines").toArray()) lines << l.toString();
        }
        // What the player was told adds up to the balance.
        EXPECT_EQ(state.value("balance").toInt(), START + gained);
        for (const QString& want : c.lines) EXPECT_TRUE(lines.contains(want)) << want.toStdString();
    }
    EXPECT_EQ(books(), QStringList());
}

TEST_F(Earning, MissionsOfTheDayAdvanceWithPlayPayOnceAndChangeAtMidnight)
{
    Player p = player(QStringLiteral("missao@exemplo.com"), QStringLiteral("Missao_1"));
    const QJsonArray first = crowns(p).value("missions").toArray();
    ASSERT_EQ(first.size(), 3);
    // Enough play of every kind to finish any mission of the day.
    int m = 0;
    // Fifteen wins at 10 crowns reach the daily cap of 150 exactly, and the clock stands still, so
    // they all fall on one day.
    for (const char* game : {"chess", "xeque", "marcha"})
        for (int i = 0; i < 5; ++i)
            settle(p, QStringLiteral("mis-%1").arg(++m), true, 20, 20, QLatin1String(game));
    const QJsonObject state = crowns(p);
    int rewards_due = 0;
    for (const QJsonValue& v : state.value("missions").toArray()) {
        const QJsonObject mission = v.toObject();
        EXPECT_TRUE(mission.value("done").toBool()) << mission.value("id").toString().toStdString();
        EXPECT_GE(mission.value("progress").toDouble(), mission.value("target").toDouble());
        rewards_due += mission.value("reward").toInt();
        EXPECT_GE(mission.value("reward").toInt(), 15);
        EXPECT_LE(mission.value("reward").toInt(), 40);
    }
    // The amount stands after the last plus sign of the line: one ending in +20 adds 20. A mission
    // paid twice or not at all makes this total differ from the rewards due.
    int mission_crowns = 0;
    const QList<QJsonObject> told = rewards(p);
    for (const QJsonObject& r : told)
        for (const QJsonValue& l : r.value("lines").toArray())
            if (l.toString().startsWith(QStringLiteral("Missão: ")))
                mission_crowns += l.toString().section('+', -1).toInt();
    EXPECT_EQ(mission_crowns, rewards_due);
    // Mission crowns do not count against the cap of match crowns.
    EXPECT_EQ(state.value("match_today").toInt(), 150);
    int pass_crowns = 0;
    for (const QJsonObject& r : told)
        for (const QJsonValue& l : r.value("lines").toArray())
            if (l.toString().startsWith(QStringLiteral("Passe: nível")))
                pass_crowns += l.toString().section('+', -1).toInt();
    // The 10 is the daily entry. No streak bonus appears, as the play covers a single day.
    EXPECT_EQ(state.value("balance").toInt(), START + 150 + 10 + rewards_due + pass_crowns);

    // From noon this jumps 43200 seconds and lands exactly on midnight in Brasília, which is why
    // the next countdown must be a full 86400.
    now += state.value("resets_in_s").toInt();
    const QJsonObject next = crowns(p);
    EXPECT_EQ(next.value("match_today").toInt(), 0);
    for (const QJsonValue& v : next.value("missions").toArray())
        EXPECT_FALSE(v.toObject().value("done").toBool());
    EXPECT_EQ(next.value("resets_in_s").toInt(), 86400);
    EXPECT_EQ(books(), QStringList());
}

TEST_F(Earning, ACasualChessMatchPlayedOutPaysBothPlayersOnce)
{
    // The match starts without its countdown.
    server->game().matches().settings.start_ms = 0;
    Player a = player(QStringLiteral("xa@exemplo.com"), QStringLiteral("Xadrez_A"));
    Player b = player(QStringLiteral("xb@exemplo.com"), QStringLiteral("Xadrez_B"));
    a.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    // The first player must be in the queue before the second asks.
    ASSERT_FALSE(a.ws->wait("casual_queued").isEmpty());
    b.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    const QJsonObject fa = a.ws->wait("casual_found");
    const QJsonObject fb = b.ws->wait("casual_found");
    const QString id = text(fa, "match_id");
    ASSERT_FALSE(id.isEmpty());
    // The server hands out the colours, so the roles come from its message and not from who queued
    // first.
    Player& white = text(fa, "you") == "w" ? a : b;
    Player& black = &white == &a ? b : a;
    white.ws->wait("casual_state");
    black.ws->wait("casual_state");
    const auto sq = [](const char* name) {
        // Rows count down from rank 8: e2 becomes column 4, row 6.
        return QJsonArray{name[0] - 'a', 8 - (name[1] - '0')};
    };
    // Five moves each, then White resigns.
    const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"},
                              {"f1", "c4"}, {"f8", "c5"}, {"d2", "d3"}, {"d7", "d6"},
                              {"b1", "c3"}, {"g8", "f6"}};
    for (int i = 0; i < 10; ++i) {
        Player& who = i % 2 == 0 ? white : black;
        who.ws->send({{"type", "casual_move"},
                      {"match_id", id},
                      {"from", sq(moves[i][0])},
                      {"to", sq(moves[i][1])},
                      {"promotion", "Q"}});
        // Both links must have the new board before the other side moves.
        white.ws->wait("casual_state");
        black.ws->wait("casual_state");
    }
    white.ws->send({{"type", "casual_resign"}, {"match_id", id}});
    EXPECT_EQ(text(black.ws->wait("casual_result"), "outcome"), QStringLiteral("win"));
    const QJsonObject won = black.ws->wait("crowns_reward");
    const QJsonArray won_lines = won.value("lines").toArray();
    EXPECT_TRUE(won_lines.contains(QStringLiteral("Vitória online +10")));
    EXPECT_TRUE(won_lines.contains(QStringLiteral("Entrada do dia +10")));
    // The pass views hear of the XP.
    EXPECT_TRUE(won_lines.last().toString().startsWith(QStringLiteral("Passe +")));
    EXPECT_TRUE(white.ws->wait("crowns_reward").value("lines").toArray().contains(
        QStringLiteral("Partida online +3")));
    EXPECT_EQ(crowns(black).value("balance").toInt(), won.value("balance").toInt());
    // The engine's result fed again pays nothing more.
    EXPECT_FALSE(settle(black, QStringLiteral("chess:") + id, true));
    EXPECT_EQ(crowns(black).value("match_today").toInt(), 10);
}

}  // namespace
}  // namespace standin_test
