#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "standin/standin_server.h"
#include "standin_client.h"

namespace standin_test {

// An in-process stand-in on free loopback ports over a data folder of the test's own, on a
// clock the test sets, with the account calls most tests start from.
class ServerFixture : public ::testing::Test {
protected:
    inline static const QString PASSWORD = QStringLiteral("segredo123");

    QTemporaryDir dir;
    qint64 now = 1'800'000'000;
    bool confirm_email = false;
    // Milliseconds on top of `now`, for time limits finer than a second.
    qint64 now_ms_extra = 0;
    // Changes to the settings before each start (limits, site address, ...).
    std::function<void(standin::StandinConfig&)> tune;
    std::unique_ptr<standin::StandinServer> server;
    Http http;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        ASSERT_TRUE(dir.isValid());
        start();
    }

    void start()
    {
        standin::StandinConfig c = standin::StandinConfig::defaults();
        c.game_port = 0;
        c.auth_port = 0;
        c.data_dir = dir.path();
        c.password_iterations = 1;
        c.admin_key = QStringLiteral("test-admin");
        c.confirm_email = confirm_email;
        c.now_s = [this] { return now; };
        c.now_ms = [this] { return now * 1000 + now_ms_extra; };
        if (tune) tune(c);
        server = std::make_unique<standin::StandinServer>(c);
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        http.apikey = c.publishable_key;
    }
    // The same data folder under a fresh server.
    void restart()
    {
        server.reset();
        start();
    }

    QString auth(const char* path) const { return server->auth().origin() + QLatin1String(path); }
    QString game(const QString& path) const { return server->game().http_origin() + path; }

    static QString text(const QJsonObject& o, const char* key)
    {
        return o.value(QLatin1String(key)).toString();
    }

    HttpReply sign_up(const QString& email, const QString& password = PASSWORD)
    {
        return http.post(auth("/auth/v1/signup"), {{"email", email}, {"password", password}});
    }
    HttpReply sign_in(const QString& email, const QString& password = PASSWORD)
    {
        return http.post(auth("/auth/v1/token?grant_type=password"),
                         {{"email", email}, {"password", password}});
    }

    std::unique_ptr<Ws> link()
    {
        auto ws = std::make_unique<Ws>();
        EXPECT_TRUE(ws->open(server->game().url()));
        return ws;
    }
    // A link signed in as a fresh account; with a name, its profile exists too.
    std::unique_ptr<Ws> account(const QString& email, const QString& nickname = {})
    {
        const auto session = sign_up(email);
        EXPECT_EQ(session.status, 200) << session.raw.toStdString();
        auto ws = link();
        const QJsonObject state = ws->ask(
            {{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
            "acct_state");
        EXPECT_TRUE(state.value("needs_nickname").toBool());
        if (!nickname.isEmpty()) {
            const QJsonObject created =
                ws->ask({{"type", "acct_create_profile"}, {"nickname", nickname}}, "acct_state");
            EXPECT_EQ(text(created.value("profile").toObject(), "nickname"), nickname);
        }
        return ws;
    }
};

}  // namespace standin_test
