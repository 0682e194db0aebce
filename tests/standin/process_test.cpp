#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "standin_client.h"

using standin_test::Http;
using standin_test::Ws;

namespace {

// The real executable on free ports; its first lines say where it listens.
struct Running {
    QProcess process;
    QString server_url;
    QString auth_url;
    QString key;

    bool start(const QString& data)
    {
        process.setProgram(QStringLiteral(VELDOR_STANDIN_EXE));
        process.setArguments({QStringLiteral("--game-port"), QStringLiteral("0"),
                              QStringLiteral("--auth-port"), QStringLiteral("0"),
                              QStringLiteral("--data"), data, QStringLiteral("--quiet")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VELDOR_STANDIN_GAME_PORT"));
        env.remove(QStringLiteral("VELDOR_STANDIN_AUTH_PORT"));
        process.setProcessEnvironment(env);
        process.start();
        QByteArray out;
        const bool ready = standin_test::spin_until(
            [&] {
                out += process.readAllStandardOutput();
                return out.contains("veldor-standin ready") ||
                       process.state() == QProcess::NotRunning;
            },
            10000);
        for (const QByteArray& line : out.split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(QStringLiteral("VELDOR_SERVER_URL="))) server_url = text.mid(18);
            if (text.startsWith(QStringLiteral("VELDOR_SUPABASE_URL="))) auth_url = text.mid(20);
            if (text.startsWith(QStringLiteral("VELDOR_SUPABASE_KEY="))) key = text.mid(20);
        }
        return ready && out.contains("veldor-standin ready");
    }
    void stop()
    {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        // The next start reuses the data folder, so this one must be gone first.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    ~Running() { stop(); }
};

}  // namespace

TEST(StandinProcess, PrintsItsAddressesAndKeepsAccountsAcrossARestart)
{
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
    clash.start(QStringLiteral(VELDOR_STANDIN_EXE),
                {QStringLiteral("--game-port"), port, QStringLiteral("--auth-port"),
                 QStringLiteral("0"), QStringLiteral("--data"), other.path()});
    ASSERT_TRUE(clash.waitForFinished(10000));
    EXPECT_EQ(clash.exitCode(), 1);
}
