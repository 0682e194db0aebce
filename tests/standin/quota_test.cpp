/*
 * Drives the quota messages over a link to the fixture's server and checks the replies, the
 * running counts and what reaches the data folder. A test signs up, authenticates its link and
 * creates a profile before it asks for anything that counts. The tests move the fixture's clock,
 * now, to cross a day boundary without waiting. Stored summaries get no reply, so the last test
 * opens the data folder with a QuotaService of its own to count them.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "server_fixture.h"
#include "standin/quota_service.h"

// The stand-in's analysis and training quotas and the stored analysis summaries.
namespace standin_test {
namespace {

class Quota : public ServerFixture {};

TEST_F(Quota, StatusThenThreeGrantsThenDenied)
{
    auto ws = account(QStringLiteral("quota@exemplo.com"), QStringLiteral("Quota_1"));
    // Asking for the status uses nothing up: the first grant below still reports used as 1.
    const QJsonObject state = ws->ask({{"type", "analysis_status"}}, "analysis_state");
    EXPECT_EQ(state.value("used").toInt(), 0);
    EXPECT_EQ(state.value("limit").toInt(), 3);
    EXPECT_FALSE(state.value("unlimited").toBool());
    EXPECT_EQ(text(state, "resets_at"), standin::QuotaService::resets_at(now));
    for (int i = 1; i <= 3; ++i) {
        const QJsonObject granted = ws->ask(
            {{"type", "analysis_request"}, {"match_id", "m1"}, {"mode", "ranked"}}, "analysis_granted");
        EXPECT_EQ(granted.value("used").toInt(), i);
        EXPECT_EQ(granted.value("limit").toInt(), 3);
    }
    // The fourth request is refused and not counted, so used stays at 3 instead of rising to 4.
    const QJsonObject denied = ws->ask({{"type", "analysis_request"}}, "analysis_denied");
    EXPECT_EQ(text(denied, "code"), QStringLiteral("quota"));
    EXPECT_EQ(text(denied, "message"), QStringLiteral("Você usou suas 3 análises gratuitas de hoje."));
    EXPECT_EQ(denied.value("used").toInt(), 3);

    // Training counts apart, with its own words.
    for (int i = 1; i <= 3; ++i) ws->ask({{"type", "train_request"}}, "train_granted");
    const QJsonObject no_train = ws->ask({{"type", "train_request"}}, "train_denied");
    EXPECT_EQ(text(no_train, "message"), QStringLiteral("Você usou seus 3 treinos grátis de hoje."));
    EXPECT_EQ(ws->ask({{"type", "train_status"}}, "train_state").value("used").toInt(), 3);
}

TEST_F(Quota, TheCountSurvivesARestartAndStartsAgainTheNextUtcDay)
{
    // Half a minute before midnight UTC, well inside the session's lifetime.
    const qint64 midnight = (now / 86400 + 1) * 86400;
    // Set before signing up, so the session and the first grant both belong to the day that is
    // about to end.
    now = midnight - 30;
    const auto session = sign_up(QStringLiteral("dia@exemplo.com"));
    auto ws = link();
    ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}}, "acct_state");
    ws->ask({{"type", "acct_create_profile"}, {"nickname", "Dia_1"}}, "acct_state");
    const QJsonObject granted = ws->ask({{"type", "analysis_request"}}, "analysis_granted");
    // With an empty inbox, value(0) yields an empty object, so printing the failure text does not
    // index past the end.
    ASSERT_EQ(granted.value("used").toInt(), 1) << QJsonDocument(ws->inbox.value(0)).toJson().toStdString();
    ws.reset();
    restart();
    const auto again = sign_in(QStringLiteral("dia@exemplo.com"));
    ASSERT_EQ(again.status, 200) << again.raw.toStdString();
    ws = link();
    const QJsonObject state =
        ws->ask({{"type", "acct_auth"}, {"access_token", text(again.body, "access_token")}}, "acct_state");
    ASSERT_FALSE(state.isEmpty()) << QJsonDocument(ws->inbox.value(0)).toJson().toStdString();
    EXPECT_EQ(ws->ask({{"type", "analysis_status"}}, "analysis_state").value("used").toInt(), 1);
    // Just before and just after midnight.
    now = midnight - 1;
    EXPECT_EQ(ws->ask({{"type", "analysis_status"}}, "analysis_state").value("used").toInt(), 1);
    // Midnight itself already belongs to the new day. The link stays open across the change, so
    // the count has to follow the clock at each question, not the time of sign-in.
    now = midnight;
    EXPECT_EQ(ws->ask({{"type", "analysis_status"}}, "analysis_state").value("used").toInt(), 0);
}

TEST_F(Quota, RefusesLinksWithoutAProfileAndBadFields)
{
    auto anonymous = link();
    // A refused request comes back as its own denied type, while a refused status question comes
    // back as a plain error; the code is the same in both.
    EXPECT_EQ(text(anonymous->ask({{"type", "analysis_request"}}, "analysis_denied"), "code"),
              QStringLiteral("auth_required"));
    EXPECT_EQ(text(anonymous->ask({{"type", "train_status"}}, "error"), "code"),
              QStringLiteral("auth_required"));
    auto no_name = account(QStringLiteral("semnome@exemplo.com"));
    EXPECT_EQ(text(no_name->ask({{"type", "train_request"}}, "train_denied"), "code"),
              QStringLiteral("auth_required"));

    auto ws = account(QStringLiteral("campos@exemplo.com"), QStringLiteral("Campos_1"));
    // In turn: an unknown mode, a mode that is not a string, a match id of 65 characters, and a
    // match id that is an object.
    const QList<QJsonObject> bad{
        {{"type", "analysis_request"}, {"mode", "xadrez"}},
        {{"type", "analysis_request"}, {"mode", 3}},
        {{"type", "analysis_request"}, {"match_id", QString(65, u'a')}},
        {{"type", "analysis_request"}, {"match_id", QJsonObject{}}},
    };
    for (const QJsonObject& m : bad) {
        EXPECT_EQ(text(ws->ask(m, "analysis_denied"), "code"), QStringLiteral("bad_request"));
    }
    // Nothing was counted for them.
    EXPECT_EQ(ws->ask({{"type", "analysis_status"}}, "analysis_state").value("used").toInt(), 0);
}

TEST_F(Quota, AnalysisRecordsAreKeptWithoutAnswerAndChecked)
{
    const auto session = sign_up(QStringLiteral("rec@exemplo.com"));
    // Kept because the records are counted by user id at the end.
    const QString user_id = session.body.value("user").toObject().value("id").toString();
    ASSERT_FALSE(user_id.isEmpty());
    auto ws = link();
    ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}}, "acct_state");
    ws->ask({{"type", "acct_create_profile"}, {"nickname", "Rec_1"}}, "acct_state");
    // Anything left over from signing in would fail the check below that the records drew no
    // reply.
    ws->inbox.clear();

    ws->send({{"type", "analysis_record"},
              {"summary", QJsonObject{{"mode", "bot"}, {"accuracy", 88.5}, {"moves", QJsonArray{}}}}});
    ws->send({{"type", "analysis_record"}, {"summary", "not an object"}});
    // The value alone is 70 * 1024 = 71680 characters, which makes this summary too large to be
    // kept.
    ws->send({{"type", "analysis_record"}, {"summary", QJsonObject{{"big", QString(70 * 1024, u'x')}}}});
    auto anonymous = link();
    anonymous->send({{"type", "analysis_record"}, {"summary", QJsonObject{{"mode", "bot"}}}});
    // Messages on a link are handled in order: once these answers are in, so are the records.
    ws->ask({{"type", "ping"}}, "pong");
    anonymous->ask({{"type", "ping"}}, "pong");
    EXPECT_TRUE(ws->inbox.isEmpty());
    EXPECT_TRUE(anonymous->inbox.isEmpty());

    standin::QuotaService peek;
    ASSERT_TRUE(peek.open(dir.path()));
    // Four records were sent and one counts: the text summary, the oversized one and the one from
    // the link that never signed in add nothing for this user.
    EXPECT_EQ(peek.record_count(user_id), 1);
    EXPECT_EQ(peek.record_count(QString()), 0);
}

}  // namespace
}  // namespace standin_test
