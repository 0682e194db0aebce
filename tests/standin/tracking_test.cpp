#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include "standin/standin_server.h"
#include "standin_client.h"

namespace {

using standin_test::Http;
using standin_test::Ws;

// The stand-in's tracking side: batches on "/t", the ui_ messages of the link, and the
// configurable "/app-version" answer.
class StandinTrackingTest : public ::testing::Test {
protected:
    // Declared before the server, so it is destroyed after it: the folder is removed only once the
    // server is gone.
    QTemporaryDir dir;
    std::unique_ptr<standin::StandinServer> server;
    Http http;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        standin::StandinConfig c = standin::StandinConfig::defaults();
        // Port 0 lets the system pick a free port, which is why game() asks the started server for
        // its origin.
        c.game_port = 0;
        c.auth_port = 0;
        c.data_dir = dir.path();
        c.password_iterations = 1;
        c.admin_key = QStringLiteral("test-admin");
        server = std::make_unique<standin::StandinServer>(c);
        ASSERT_TRUE(server->start());
    }
    QString game(const char* path) const
    {
        return server->game().http_origin() + QLatin1String(path);
    }
};

TEST_F(StandinTrackingTest, KeepsEveryBatchAsItCameUpToItsSizeLimit)
{
    const QByteArray batch =
        R"({"sid":"a","vid":"b","st":1,"e":[{"k":"screen","n":"Ligas'); DROP TABLE tracking;--"}]})";
    const auto reply = http.call("POST", game("/t"), batch, {}, "text/plain",
                                 {{"x-veldor-app", "linux"}});
    EXPECT_EQ(reply.status, 204);
    // These 71,680 bytes are over the limit: the list compared below has the batches before and
    // after them, but not these.
    http.call("POST", game("/t"), QByteArray(70 * 1024, 'x'), {}, "text/plain");
    http.call("POST", game("/t"), "not json", {}, "text/plain");
    // The whole list is compared, so order counts too, and text that is not JSON is kept like the
    // rest.
    EXPECT_EQ(server->store().tracking_bodies(),
              QStringList({QString::fromUtf8(batch), QStringLiteral("not json")}));
}

TEST_F(StandinTrackingTest, KeepsTheUiMessagesOfALink)
{
    Ws ws;
    ASSERT_TRUE(ws.open(server->game().url()));
    // Records are kept from links that authenticated (here as a guest), as the client sends them.
    ASSERT_FALSE(ws.ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
    ws.send({{"type", "ui_hello"}, {"platform", "Linux"}, {"w", 1280}});
    ws.send({{"type", "ui_screen"}, {"name", "Home (Início)"}});
    ws.send({{"type", "ui_event"}, {"name", "first_bot_shown"}});
    // The ui_ messages are sent without waiting for an answer. The pong shows the server has got
    // past them, so the store is not read too early.
    ws.send({{"type", "ping"}});
    ASSERT_FALSE(ws.wait("pong").isEmpty());
    EXPECT_EQ(server->store().ui_records("ui_hello").size(), 1);
    ASSERT_EQ(server->store().ui_records("ui_screen").size(), 1);
    EXPECT_TRUE(server->store().ui_records("ui_screen").first().contains(QStringLiteral("Início")));
    EXPECT_EQ(server->store().ui_records("ui_event").size(), 1);
}

TEST_F(StandinTrackingTest, TheAppVersionAnswerIsConfigurable)
{
    const auto first = http.get(game("/app-version"));
    EXPECT_EQ(first.status, 200);
    for (const char* platform : {"android", "windows", "linux"})
        EXPECT_TRUE(first.body.value(QLatin1String(platform)).isObject()) << platform;

    const QJsonObject answer{{"linux", QJsonObject{{"latest", 7}, {"min", 6}, {"url", "https://x"}}}};
    const QByteArray body = QJsonDocument(answer).toJson();
    EXPECT_EQ(http.call("POST", game("/standin/app-version"), body).status, 403);
    EXPECT_EQ(http.call("POST", game("/standin/app-version"), body, {}, "application/json",
                        {{"x-standin-admin", "wrong"}})
                  .status,
              403);
    EXPECT_EQ(http.call("POST", game("/standin/app-version"), body, {}, "application/json",
                        {{"x-standin-admin", "test-admin"}})
                  .status,
              204);
    // The posted answer replaces the default as a whole: android and windows, present in the first
    // reply, are gone.
    EXPECT_EQ(http.get(game("/app-version")).body, answer);
}

}  // namespace
