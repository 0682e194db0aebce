#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>

#include "payment_steps.h"
#include "process_fixture.h"
#include "standin/payment_service.h"

namespace {

// The real stand-in killed with -9 right after it wrote a confirmed payment and before it
// answered for it: after the restart the charge reads paid and the rights are there once.
class PaymentKill : public standin_test::ProcessFixture {
protected:
    QString config_path;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        config_path = dir.filePath(QStringLiteral("test.cfg"));
        QFile config(config_path);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[auth]\npassword_iterations=1\n[game]\nadmin_key=test-admin\n");
    }
    void TearDown() override { qunsetenv(standin::PaymentService::DIE_AFTER_SETTLE_VARIABLE); }

    bool start(bool die_after_settle)
    {
        if (die_after_settle)
            qputenv(standin::PaymentService::DIE_AFTER_SETTLE_VARIABLE, "1");
        else
            qunsetenv(standin::PaymentService::DIE_AFTER_SETTLE_VARIABLE);
        const bool ok = standin.start(dir.path(), {QStringLiteral("--config"), config_path});
        http.apikey = standin.key;
        return ok;
    }
    QString game_origin() const
    {
        QString origin = standin.server_url;
        return origin.replace(QStringLiteral("ws://"), QStringLiteral("http://"));
    }
    // A link signed in as the account, with its state.
    std::unique_ptr<standin_test::Ws> signed_in(const QString& email, QJsonObject* state)
    {
        const auto session = http.post(auth("/auth/v1/token?grant_type=password"),
                                       {{"email", email}, {"password", PASSWORD}});
        auto ws = link();
        *state =
            ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                    "acct_state");
        return ws;
    }
};

TEST_F(PaymentKill, ARightPaidJustBeforeACrashIsThereOnceAfterTheRestart)
{
    ASSERT_TRUE(start(true));
    const QString email = QStringLiteral("ana@exemplo.com");
    ASSERT_EQ(sign_up(email).status, 200);
    QJsonObject state;
    auto ws = signed_in(email, &state);
    ASSERT_FALSE(
        ws->ask({{"type", "acct_create_profile"}, {"nickname", "Ana"}}, "acct_state").isEmpty());
    const QString id = standin_test::open_charge(*ws, "founder");
    ASSERT_FALSE(id.isEmpty());
    // No answer comes: the process is gone.
    EXPECT_EQ(standin_test::confirm_charge(http, game_origin(), id), 0);
    ASSERT_TRUE(standin_test::spin_until(
        [&] { return standin.process.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(standin.process.exitStatus(), QProcess::CrashExit);

    ASSERT_TRUE(start(false));
    // The provider says it again, as it would without an answer: nothing more is written.
    EXPECT_EQ(standin_test::confirm_charge(http, game_origin(), id), 409);
    auto back = signed_in(email, &state);
    const QJsonObject rights = state.value("entitlements").toObject();
    EXPECT_TRUE(rights.value("is_founder").toBool());
    EXPECT_EQ(rights.value("founder_number").toInt(), 1);
    // 90 days of Club, not twice that.
    const QDateTime end =
        QDateTime::fromString(rights.value("club_expires_at").toString(), Qt::ISODate);
    const qint64 days = QDateTime::currentDateTimeUtc().secsTo(end) / 86400;
    EXPECT_GE(days, 88);
    EXPECT_LE(days, 90);
    const QJsonObject update =
        back->ask({{"type", "payment_status"}, {"charge_id", id}}, "payment_update");
    EXPECT_EQ(update.value("charge").toObject().value("status").toString(), QStringLiteral("paid"));
    const QJsonArray items =
        back->ask({{"type", "payment_history"}}, "payment_history").value("items").toArray();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toObject().value("status").toString(), QStringLiteral("paid"));
}

}  // namespace
