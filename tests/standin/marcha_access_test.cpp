/*
 * Drives the server through real links and a clock the test sets by hand: `now`, in seconds, is
 * moved to reach a new day or the end of a membership. Accounts come from the fixture, or from
 * member() where the test also signs in again or needs the user id. Each test asks with
 * marcha_status, which reads the count, or marcha_start, which spends from it, and checks the
 * answer's type and fields. The count belongs to the account and the day, so tests drop links and
 * restart the server and expect it to hold.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "server_fixture.h"
#include "standin/marcha_access_service.h"
#include "standin/memberships.h"

// The stand-in's count of MARCHA REAL matches against the bots: three starts a Brasília day,
// unlimited for Club members, each question answered by its own type.
namespace standin_test {
namespace {

class MarchaAccess : public ServerFixture {
protected:
    static constexpr qint64 HOUR = 3600;

    // Signs up and makes the profile step by step, because the fixture's account() is not asked
    // for a user id here. The profile question must follow acct_auth on the same link. `user_id`
    // may be null when the caller has no use for it.
    std::unique_ptr<Ws> member(const QString& email, const QString& nickname, QString* user_id)
    {
        const auto session = sign_up(email);
        EXPECT_EQ(session.status, 200) << session.raw.toStdString();
        if (user_id) *user_id = session.body.value("user").toObject().value("id").toString();
        auto ws = link();
        ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                "acct_state");
        ws->ask({{"type", "acct_create_profile"}, {"nickname", nickname}}, "acct_state");
        return ws;
    }
    // A missing answer or field reads as -1, so a question that got no reply cannot pass for a
    // count of 0.
    static int used(const QJsonObject& o) { return o.value("used").toInt(-1); }
};

TEST_F(MarchaAccess, ThreeStartsADayThenDeniedAndOnlyStartsCount)
{
    auto ws = account(QStringLiteral("marcha@exemplo.com"), QStringLiteral("Marcha_1"));
    // Status questions never count, however many.
    for (int i = 0; i < 3; ++i) {
        const QJsonObject state = ws->ask({{"type", "marcha_status"}}, "marcha_state");
        EXPECT_EQ(used(state), 0);
        EXPECT_EQ(state.value("limit").toInt(), 3);
        // The default is true, so an answer without the field fails here too.
        EXPECT_FALSE(state.value("unlimited").toBool(true));
    }
    for (int i = 1; i <= 3; ++i) {
        const QJsonObject granted = ws->ask({{"type", "marcha_start"}}, "marcha_granted");
        // The granted answer already counts the start it grants: 1, 2, 3.
        EXPECT_EQ(used(granted), i);
        EXPECT_EQ(granted.value("limit").toInt(), 3);
    }
    const QJsonObject denied = ws->ask({{"type", "marcha_start"}}, "marcha_denied");
    EXPECT_EQ(used(denied), 3);
    EXPECT_EQ(denied.value("limit").toInt(), 3);
    EXPECT_EQ(text(denied, "code"), QStringLiteral("limit"));
    // A denial counts nothing, and what the client claims is ignored.
    ws->ask({{"type", "marcha_start"}, {"used", 0}, {"unlimited", true}}, "marcha_denied");
    // Still 3 after four refused or claimed starts would have made it 5: the server's own count
    // decides.
    EXPECT_EQ(used(ws->ask({{"type", "marcha_status"}}, "marcha_state")), 3);
    // Another account has its own three.
    auto other = account(QStringLiteral("outra@exemplo.com"), QStringLiteral("Outra_1"));
    EXPECT_EQ(used(other->ask({{"type", "marcha_start"}}, "marcha_granted")), 1);
}

TEST_F(MarchaAccess, TheDayTurnsAtBrasiliaMidnightAndTheCountSurvivesARestart)
{
    // Brasília is three hours behind UTC: its midnight is 03:00 UTC.
    const qint64 brasilia_midnight = ((now - 3 * HOUR) / 86400 + 1) * 86400 + 3 * HOUR;
    // With now = 1000000 the midnight above comes to 12 * 86400 + 10800 = 1047600, and this sets
    // 1045800, which is 02:30 UTC and 23:30 in Brasília.
    now = brasilia_midnight - HOUR / 2;  // already the next UTC day, still today in Brasília
    // Guards the premise: if both calendars gave the same date here, the rest would not tell a
    // Brasília day from a UTC one.
    ASSERT_NE(standin::MarchaAccessService::day_of(now),
              QDateTime::fromSecsSinceEpoch(now, Qt::UTC).date().toString(Qt::ISODate));
    QString user_id;
    auto ws = member(QStringLiteral("dia@exemplo.com"), QStringLiteral("Dia_1"), &user_id);
    for (int i = 1; i <= 3; ++i) ws->ask({{"type", "marcha_start"}}, "marcha_granted");
    ws.reset();
    restart();
    const auto again = sign_in(QStringLiteral("dia@exemplo.com"));
    ASSERT_EQ(again.status, 200) << again.raw.toStdString();
    ws = link();
    ws->ask({{"type", "acct_auth"}, {"access_token", text(again.body, "access_token")}},
            "acct_state");
    // The last second of the old day. The denial also shows that the three starts were read back
    // after the restart.
    now = brasilia_midnight - 1;
    EXPECT_EQ(text(ws->ask({{"type", "marcha_start"}}, "marcha_denied"), "code"), "limit");
    // One second later the count is 0 again on the same link, with no restart or new sign-in
    // between.
    now = brasilia_midnight;
    EXPECT_EQ(used(ws->ask({{"type", "marcha_status"}}, "marcha_state")), 0);
    EXPECT_EQ(used(ws->ask({{"type", "marcha_start"}}, "marcha_granted")), 1);
}

TEST_F(MarchaAccess, ClubMembersPlayWithoutLimitWhileTheMembershipRuns)
{
    QString user_id;
    auto ws = member(QStringLiteral("club@exemplo.com"), QStringLiteral("Club_1"), &user_id);
    ASSERT_FALSE(user_id.isEmpty());
    {
        // Writes the membership straight into the server's data folder under the account's id. The
        // block closes this second Purchases before the server is asked.
        standin::Purchases paid;
        ASSERT_TRUE(paid.open(dir.path()));
        ASSERT_TRUE(paid.record(user_id, QStringLiteral("club_monthly"), now));
    }
    EXPECT_TRUE(ws->ask({{"type", "marcha_status"}}, "marcha_state").value("unlimited").toBool());
    for (int i = 1; i <= 5; ++i) {
        const QJsonObject granted = ws->ask({{"type", "marcha_start"}}, "marcha_granted");
        EXPECT_TRUE(granted.value("unlimited").toBool());
        // Starts are still counted for members, past 3 and up to 5; they just are not refused.
        EXPECT_EQ(used(granted), i);
    }
    // Once the month is over, the day's starts count against the free three.
    now += 40 * 86400;
    const auto again = sign_in(QStringLiteral("club@exemplo.com"));
    ASSERT_EQ(again.status, 200) << again.raw.toStdString();
    ws = link();
    ws->ask({{"type", "acct_auth"}, {"access_token", text(again.body, "access_token")}},
            "acct_state");
    // Forty days on is also another day, so the five member starts are not held against the
    // account: three are granted and the fourth is denied.
    for (int i = 1; i <= 3; ++i) ws->ask({{"type", "marcha_start"}}, "marcha_granted");
    const QJsonObject denied = ws->ask({{"type", "marcha_start"}}, "marcha_denied");
    EXPECT_FALSE(denied.value("unlimited").toBool(true));
}

TEST_F(MarchaAccess, RefusesLinksWithoutAProfile)
{
    auto anonymous = link();
    // The refusal comes as a plain error, not as marcha_denied, which is kept for a spent limit.
    EXPECT_EQ(text(anonymous->ask({{"type", "marcha_start"}}, "error"), "code"),
              QStringLiteral("auth_required"));
    auto no_name = account(QStringLiteral("semnome@exemplo.com"));
    EXPECT_EQ(text(no_name->ask({{"type", "marcha_status"}}, "error"), "code"),
              QStringLiteral("auth_required"));
    // An unknown type of the family is refused as unknown, not answered as a start.
    auto ws = account(QStringLiteral("tipo@exemplo.com"), QStringLiteral("Tipo_1"));
    // marcha_granted is an answer of the server, sent here as if it were a question. The count of
    // 0 below shows that it started nothing.
    const QJsonObject unknown = ws->ask({{"type", "marcha_granted"}}, "error");
    EXPECT_FALSE(unknown.isEmpty()) << QJsonDocument(ws->inbox.value(0)).toJson().toStdString();
    EXPECT_EQ(used(ws->ask({{"type", "marcha_status"}}, "marcha_state")), 0);
}

}  // namespace
}  // namespace standin_test
