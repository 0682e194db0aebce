// The link's pings as a clock: what the opening pings measure against a bare outside server
// and against the stand-in, whose pongs tell its clock.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>
#include <vector>

#include "../support/event_wait.h"
#include "../support/standin_account.h"
#include "online/server_link.h"
#include "protocol/link.h"
#include "standin/standin_server.h"

namespace online {
namespace {

// A server of the outside kind: answers every ping with a bare pong and notes when (on the
// test's stepped clock) each ping came.
struct BareServer {
    QWebSocketServer server{QStringLiteral("bare"), QWebSocketServer::NonSecureMode};
    std::vector<qint64> pings;
    const qint64* now = nullptr;
    explicit BareServer(const qint64* clock) : now(clock)
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            QWebSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QWebSocket::textMessageReceived, s, [this, s](const QString& t) {
                if (QJsonDocument::fromJson(t.toUtf8()).object().value("type") != "ping") return;
                pings.push_back(*now);
                s->sendTextMessage(QStringLiteral("{\"type\":\"pong\"}"));
            });
        });
    }
};

TEST(ServerLinkTransit, OpeningPingsThriceInItsFirstSecondAndLeavesTheTenSecondCountAlone)
{
    qint64 now = 0;
    BareServer bare(&now);
    ServerLink link;
    link.setup(
        QStringLiteral("ws://127.0.0.1:%1").arg(bare.server.serverPort()), [] { return true; },
        [&] { return now; });
    link.connect_now();
    qint64 opened_at = -1;
    QObject::connect(&link, &ServerLink::opened, [&] { opened_at = now; });
    // Frames of 50 ms; the socket gets real time in between, so each pong is in before the
    // next frame.
    const auto frames_to = [&](qint64 until) {
        while (now < until) {
            now += 50;
            link.poll(0.05);
            test_support::spin_until([] { return false; }, 8);
        }
    };
    frames_to(9500);
    ASSERT_GE(opened_at, 0);
    ASSERT_EQ(bare.pings.size(), 3u);
    EXPECT_EQ(bare.pings[0], opened_at);
    EXPECT_GE(bare.pings[2] - bare.pings[0], 1000);
    EXPECT_LE(bare.pings[2] - bare.pings[0], 1100);
    frames_to(10'200);  // the countdown that started with the link
    EXPECT_EQ(bare.pings.size(), 4u);
    // Bare pongs: a round trip (under one frame here), but no server clock to place stamps.
    ASSERT_TRUE(link.transit().round_trip_ms());
    EXPECT_LE(*link.transit().round_trip_ms(), 50);
    EXPECT_FALSE(link.transit().to_local(12345));
}

TEST(ServerLinkTransit, TheStandinsPongsMapItsClockOntoOurs)
{
    QTemporaryDir data;
    standin::StandinServer server(test_support::quick_standin_config(data.path()));
    ASSERT_TRUE(server.start());
    // Its clock counts from far away; only the pongs can tell where.
    QElapsedTimer real;
    real.start();
    server.game().matches().now_ms = [&] { return 9'000'000 + real.elapsed(); };
    QElapsedTimer ours;
    ours.start();
    ServerLink link;
    link.setup(
        server.game().url(), [] { return true; }, [&] { return 77 + ours.elapsed(); });
    link.connect_now();
    QElapsedTimer frame;
    frame.start();
    ASSERT_TRUE(test_support::spin_until([&] {
        link.poll(double(frame.restart()) / 1000.0);
        return link.transit().to_local(0).has_value();
    }));
    const auto placed = link.transit().to_local(server.game().matches().now_ms());
    ASSERT_TRUE(placed);
    EXPECT_NEAR(double(*placed), double(77 + ours.elapsed()), 20);
    // A stamp of the server's present is a fresh reading; one from 3 s ago is 3 s old.
    const qint64 server_now = server.game().matches().now_ms();
    EXPECT_LE(link.reading_age_ms(server_now), 20);
    EXPECT_NEAR(double(link.reading_age_ms(server_now - 3000)), 3000, 20);
}

}  // namespace
}  // namespace online
