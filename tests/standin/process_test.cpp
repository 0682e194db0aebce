/*
 * Runs the built executable as a child process and checks what shows from outside: the addresses
 * it reports, what its data folder carries from one run to the next, and its exit codes. Running
 * starts the process and supplies its URLs and key, Http makes the auth calls and Ws talks to the
 * game server. The refusal cases use QProcess directly, because there the process is expected to
 * exit.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "running_standin.h"
#include "standin_client.h"

using standin_test::Http;
using standin_test::Running;
using standin_test::Ws;

TEST(StandinProcess, PrintsItsAddressesAndKeepsAccountsAcrossARestart)
{
    // Declared outside the inner block so the folder outlives the first process; both runs are
    // given this same path.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QString access;
    {
        Running first;
        ASSERT_TRUE(first.start(data.path()));
        EXPECT_TRUE(first.server_url.startsWith(QStringLiteral("ws://127.0.0.1:")));
        EXPECT_TRUE(first.auth_url.startsWith(QStringLiteral("http://127.0.0.1:")));
        Http http;
        http.apikey = first.key;
        const auto made = http.post(first.auth_url + QStringLiteral("/auth/v1/signup"),
                                    {{"email", "ivo@exemplo.com"}, {"password", "segredo123"}});
        ASSERT_EQ(made.status, 200);
        access = made.body.value("access_token").toString();
        Ws ws;
        ASSERT_TRUE(ws.open(first.server_url));
        ws.ask({{"type", "acct_auth"}, {"access_token", access}}, "acct_state");
        EXPECT_FALSE(ws.ask({{"type", "acct_create_profile"}, {"nickname", "Ivo_7"}}, "acct_state")
                         .isEmpty());
    }
    // A polite stop ends it cleanly.
    Running second;
    ASSERT_TRUE(second.start(data.path()));
    Http http;
    http.apikey = second.key;
    // The old access token is still good for its lifetime, and the profile is there.
    Ws ws;
    ASSERT_TRUE(ws.open(second.server_url));
    const QJsonObject state =
        ws.ask({{"type", "acct_auth"}, {"access_token", access}}, "acct_state");
    EXPECT_EQ(state.value("profile").toObject().value("nickname").toString(),
              QStringLiteral("Ivo_7"));
    EXPECT_EQ(http.post(second.auth_url + QStringLiteral("/auth/v1/token?grant_type=password"),
                        {{"email", "ivo@exemplo.com"}, {"password", "segredo123"}})
                  .status,
              200);
}

TEST(StandinProcess, RefusesBadArgumentsAndBusyPorts)
{
    QProcess bad;
    // 70000 is above 65535, the highest TCP port, and gives exit code 2; the busy port below gives
    // 1.
    bad.start(QStringLiteral(VELDOR_STANDIN_EXE),
              {QStringLiteral("--game-port"), QStringLiteral("70000")});
    ASSERT_TRUE(bad.waitForFinished(5000));
    EXPECT_EQ(bad.exitCode(), 2);

    QTemporaryDir data;
    Running first;
    ASSERT_TRUE(first.start(data.path()));
    const QString port = first.server_url.section(u':', 2);
    QTemporaryDir other;
    QProcess clash;
    // A separate data folder and a free auth port leave the game port as the one thing the two
    // processes contend for.
    clash.start(QStringLiteral(VELDOR_STANDIN_EXE),
                {QStringLiteral("--game-port"), port, QStringLiteral("--auth-port"),
                 QStringLiteral("0"), QStringLiteral("--data"), other.path()});
    ASSERT_TRUE(clash.waitForFinished(10000));
    EXPECT_EQ(clash.exitCode(), 1);
}
