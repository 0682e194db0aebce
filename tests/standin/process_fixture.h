#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QLatin1String>
#include <QTemporaryDir>
#include <memory>

#include "running_standin.h"
#include "standin_client.h"

namespace standin_test {

// The real stand-in executable on free loopback ports over a data folder of the test's own,
// with the account calls of ServerFixture, so the same cases run against either. The clock is
// the process's own.
class ProcessFixture : public ::testing::Test {
protected:
    inline static const QString PASSWORD = QStringLiteral("segredo123");

    QTemporaryDir dir;
    Running standin;
    Http http;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // One hashing round: many sign-ups per test, and no password here is worth guarding.
        QFile config(dir.filePath(QStringLiteral("test.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[auth]\npassword_iterations=1\n");
        config.close();
        ASSERT_TRUE(standin.start(dir.path(), {QStringLiteral("--config"), config.fileName()}));
        http.apikey = standin.key;
    }

    QString auth(const char* path) const { return standin.auth_url + QLatin1String(path); }

    static QString text(const QJsonObject& o, const char* key)
    {
        return o.value(QLatin1String(key)).toString();
    }

    HttpReply sign_up(const QString& email, const QString& password = PASSWORD)
    {
        return http.post(auth("/auth/v1/signup"), {{"email", email}, {"password", password}});
    }

    std::unique_ptr<Ws> link()
    {
        auto ws = std::make_unique<Ws>();
        EXPECT_TRUE(ws->open(standin.server_url));
        return ws;
    }
};

}  // namespace standin_test
