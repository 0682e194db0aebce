// The game links live on link threads: messages keep their order both ways on every link while
// many links share the threads, plain HTTP on the game port is still answered, closed links
// leave nothing behind, and a server stopped with links open closes them cleanly.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTcpSocket>
#include <QThread>
#include <memory>
#include <vector>

#include "server_fixture.h"
#include "standin_client.h"

using standin_test::spin_until;
using standin_test::Ws;

namespace {

class StandinLinkThreadsTest : public standin_test::ServerFixture {};

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

}  // namespace

TEST_F(StandinLinkThreadsTest, EveryLinkKeepsTheOrderOfItsMessagesBothWays)
{
    // More links than threads, sending at once: each link's answers must come back in the
    // order its questions left. An unknown type is answered with its name.
    constexpr int LINKS = 12;
    constexpr int EACH = 150;
    std::vector<std::unique_ptr<Ws>> links;
    for (int i = 0; i < LINKS; ++i) links.push_back(link());
    for (int n = 0; n < EACH; ++n)
        for (auto& ws : links) ws->send({{"type", QStringLiteral("zz_%1").arg(n)}});
    for (int i = 0; i < LINKS; ++i) {
        SCOPED_TRACE(i);
        Ws& ws = *links[size_t(i)];
        ASSERT_TRUE(spin_until([&] { return ws.inbox.size() >= EACH; }))
            << ws.inbox.size() << " answers";
        for (int n = 0; n < EACH; ++n) {
            const QJsonObject& answer = ws.inbox[n];
            ASSERT_EQ(str(answer, "code"), QStringLiteral("unknown_type"));
            ASSERT_EQ(str(answer, "request"), QStringLiteral("zz_%1").arg(n)) << "answer " << n;
        }
    }
}

TEST_F(StandinLinkThreadsTest, PlainHttpOnTheGamePortIsStillAnswered)
{
    // A connection whose first request is plain HTTP goes back to the main thread, and its
    // keep-alive connection serves a second request there.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(server->game().port()));
    ASSERT_TRUE(spin_until([&] { return s.state() == QAbstractSocket::ConnectedState; }));
    QByteArray answer;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        answer.clear();
        s.write("GET /app-version HTTP/1.1\r\nHost: x\r\n\r\n");
        ASSERT_TRUE(spin_until([&] {
            answer += s.readAll();
            return answer.contains("\r\n\r\n{") && answer.endsWith('}');
        })) << answer.toStdString();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    }
    // A link opened beside it works as ever.
    auto ws = link();
    EXPECT_FALSE(ws->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state").isEmpty());
}

TEST_F(StandinLinkThreadsTest, ClosedLinksLeaveNothingBehind)
{
    const int before = server->budget().open_count();
    std::vector<std::unique_ptr<Ws>> links;
    for (int i = 0; i < 10; ++i) {
        links.push_back(link());
        ASSERT_FALSE(links.back()->ask({{"type", "ping"}}, "pong").isEmpty());
    }
    EXPECT_EQ(server->game().link_count(), 10);
    EXPECT_EQ(server->game().held_link_count(), 10);
    // Half close themselves; the other half just vanish.
    for (size_t i = 0; i < links.size(); ++i) {
        if (i % 2 == 0)
            links[i]->socket.close();
        else
            links[i]->socket.abort();
    }
    EXPECT_TRUE(spin_until([&] {
        return server->game().link_count() == 0 && server->game().held_link_count() == 0 &&
               server->budget().open_count() == before;
    })) << server->game().link_count() << " links, " << server->game().held_link_count()
        << " held, " << server->budget().open_count() - before << " counted";
}

TEST_F(StandinLinkThreadsTest, AServerStoppedWithOpenLinksClosesThem)
{
    std::vector<std::unique_ptr<Ws>> links;
    for (int i = 0; i < 8; ++i) {
        links.push_back(link());
        ASSERT_FALSE(links.back()->ask({{"type", "guest_auth"}, {"token", ""}}, "guest_state")
                         .isEmpty());
    }
    // One more still in the middle of its request.
    QTcpSocket half;
    half.connectToHost(QStringLiteral("127.0.0.1"), quint16(server->game().port()));
    ASSERT_TRUE(spin_until([&] { return half.state() == QAbstractSocket::ConnectedState; }));
    half.write("GET / HTTP/1.1\r\nUpgr");
    server.reset();
    for (auto& ws : links) EXPECT_TRUE(spin_until([&] { return ws->closed; }));
    EXPECT_TRUE(
        spin_until([&] { return half.state() == QAbstractSocket::UnconnectedState; }));
    // The same data folder serves again at once.
    start();
    auto ws = link();
    EXPECT_FALSE(ws->ask({{"type", "ping"}}, "pong").isEmpty());
}

TEST_F(StandinLinkThreadsTest, ALinkThatIsNotReadForAWhileLosesNothingAndIsStillSeenGoing)
{
    // A small bound, so the links' threads stop reading them again and again: every message
    // is still answered once, in order, and a link that goes while it is not read is still
    // let go of.
    tune = [](standin::StandinConfig& c) { c.limits.max_inbound_bytes = 4 * 1024; };
    restart();
    constexpr int EACH = 3000;
    std::vector<std::unique_ptr<Ws>> links;
    for (int i = 0; i < 3; ++i) links.push_back(link());
    for (int n = 0; n < EACH; ++n)
        for (auto& ws : links) ws->send({{"type", QStringLiteral("zz_%1").arg(n)}});
    for (size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        Ws& ws = *links[i];
        ASSERT_TRUE(spin_until([&] { return ws.inbox.size() >= EACH; }, 20000))
            << ws.inbox.size() << " answers";
        ASSERT_EQ(ws.inbox.size(), EACH);
        for (int n = 0; n < EACH; ++n)
            ASSERT_EQ(str(ws.inbox[n], "request"), QStringLiteral("zz_%1").arg(n)) << "answer " << n;
    }
    // One sends a flood and vanishes while its link is not read: the server here runs on this
    // thread, so while it sleeps, what the link's thread read waits for it.
    auto gone = link();
    const QString padding(2000, u'x');
    for (int n = 0; n < 200; ++n) gone->send({{"type", "zz_gone"}, {"padding", padding}});
    gone->socket.flush();
    QThread::msleep(300);
    gone->socket.abort();
    links.clear();
    EXPECT_TRUE(spin_until([&] {
        return server->game().link_count() == 0 && server->game().held_link_count() == 0;
    })) << server->game().link_count() << " links, " << server->game().held_link_count()
        << " held";
}
