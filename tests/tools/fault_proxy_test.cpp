/*
 * Runs a TCP proxy between a Qt client socket and a local server and checks what the client sees
 * when faults are set. The fixture starts an echo server, points the proxy at its port, and each
 * test connects to the proxy's port instead. Replies depend on signal handlers, so the tests wait
 * with spin_until rather than block. The last test uses its own server and proxy, because there
 * the server must close first.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "../support/event_wait.h"
#include "fault_proxy/fault_proxy.h"

namespace {

using test_support::spin_until;

// Sends back every byte it gets.
class Echo : public QObject {
public:
    QTcpServer server;
    int accepted = 0;
    Echo()
    {
        // Port 0 lets the system pick a free port, which SetUp then reads back through
        // serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // emptied each time.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                ++accepted;
                connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
};

struct FaultProxyRig : ::testing::Test {
    Echo echo;
    faultnet::FaultProxy proxy;
    void SetUp() override { ASSERT_TRUE(proxy.listen("127.0.0.1", echo.server.serverPort())); }
    // Success means only that the client's own connect finished; the echo server may not have
    // accepted yet, so a test that counts on that must wait for it.
    std::unique_ptr<QTcpSocket> open()
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, proxy.port());
        EXPECT_TRUE(s->waitForConnected(3000));
        return s;
    }
};

TEST_F(FaultProxyRig, BytesComeBackWholeAndInOrderThroughJitterAndLoss)
{
    proxy.set_faults({.delay_ms = 20, .jitter_ms = 15, .loss = 0.3, .loss_hold_ms = 40});
    auto s = open();
    QByteArray sent, got;
    QObject::connect(s.get(), &QTcpSocket::readyRead, [&] { got += s->readAll(); });
    QElapsedTimer t;
    t.start();
    // The numbered lines make a swap or a gap visible: 10 of two bytes, 90 of three and 100 of
    // four, 690 bytes in all.
    for (int i = 0; i < 200; ++i) {
        const QByteArray line = QByteArray::number(i) + ';';
        sent += line;
        s->write(line);
        s->flush();
        // The condition is never true, so this just lets about 1 ms of events run between writes,
        // spreading the lines over time.
        spin_until([] { return false; }, 1);
    }
    ASSERT_TRUE(spin_until([&] { return got.size() == sent.size(); }, 10000));
    EXPECT_EQ(got, sent);
    // Two trips through the proxy, each at least the delay less the jitter.
    EXPECT_GE(t.elapsed(), 2 * (20 - 15));
}

TEST_F(FaultProxyRig, ACutClosesOpenLinksAndRefusesNewOnesUntilItEnds)
{
    auto s = open();
    ASSERT_TRUE(spin_until([&] { return proxy.open_connections() == 1 && echo.accepted == 1; }));
    proxy.cut(400);
    ASSERT_TRUE(spin_until([&] { return s->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(proxy.cutting());
    // Attempts during the cut are dropped at once and never reach the server.
    auto during = std::make_unique<QTcpSocket>();
    during->connectToHost(QHostAddress::LocalHost, proxy.port());
    // connectToHost has already left the unconnected state, so reaching it again means the attempt
    // has ended.
    ASSERT_TRUE(spin_until([&] { return during->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(echo.accepted, 1);
    ASSERT_TRUE(spin_until([&] { return !proxy.cutting(); }));
    auto after = open();
    after->write("ok");
    ASSERT_TRUE(spin_until([&] { return after->bytesAvailable() == 2; }));
    // The first link and this one make two; the attempt during the cut added none.
    EXPECT_EQ(echo.accepted, 2);
}

TEST_F(FaultProxyRig, AStallHoldsBothWaysAndKeepsTheLink)
{
    auto s = open();
    proxy.stall(300);
    s->write("held");
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(spin_until([&] { return s->bytesAvailable() == 4; }));
    // The timer starts after the 300 ms stall does, hence the 50 ms of slack.
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_EQ(s->state(), QAbstractSocket::ConnectedState);
}

TEST_F(FaultProxyRig, AServerThatClosesIsSeenByTheClientAfterWhatItSent)
{
    QTcpServer closer;
    ASSERT_TRUE(closer.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&closer, &QTcpServer::newConnection, [&] {
        QTcpSocket* c = closer.nextPendingConnection();
        c->write("bye");
        // disconnectFromHost sends pending bytes before it closes, so "bye" still leaves.
        c->disconnectFromHost();
    });
    faultnet::FaultProxy p;
    // With bytes held for 50 ms, a close passed on at once would overtake them and leave `got`
    // empty.
    p.set_faults({.delay_ms = 50});
    ASSERT_TRUE(p.listen("127.0.0.1", closer.serverPort()));
    QTcpSocket s;
    QByteArray got;
    QObject::connect(&s, &QTcpSocket::readyRead, [&] { got += s.readAll(); });
    s.connectToHost(QHostAddress::LocalHost, p.port());
    ASSERT_TRUE(spin_until([&] { return s.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(got, "bye");
}

}  // namespace
