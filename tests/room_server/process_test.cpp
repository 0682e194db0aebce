#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include "room_ws.h"

namespace {

// The executable itself: the start line with the port it listens on, and the error line
// and exit status when the port is taken.
TEST(RoomServerProcess, ListensOnTheGivenPortAndServes)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PORT"), QStringLiteral("0"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELDOR_ROOM_SERVER_EXE), {QStringLiteral("--listen"),
                                                     QStringLiteral("127.0.0.1")});
    QByteArray out;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            out += p.readAllStandardOutput();
            return out.contains('\n');
        },
        20000));
    ASSERT_TRUE(out.startsWith("VELDOR room server listening on ")) << out.constData();
    const int port = out.mid(32).trimmed().toInt();
    ASSERT_GT(port, 0);
    room_test::Ws ws;
    ASSERT_TRUE(ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port))));
    EXPECT_FALSE(ws.ask({{"type", "create"}}, "welcome").isEmpty());
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(20000));
}

TEST(RoomServerProcess, TakenPortIsAnErrorWithStatusOne)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    QProcess p;
    p.start(QStringLiteral(VELDOR_ROOM_SERVER_EXE),
            {QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
             QString::number(taken.serverPort())});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    EXPECT_TRUE(err.startsWith("Cannot listen on port " + QByteArray::number(taken.serverPort()) +
                               ": "))
        << err.constData();
}

}  // namespace
