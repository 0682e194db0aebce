#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>
#include <QTcpServer>
#include <QTest>

#include "room_server_process.h"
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

namespace {

// A WebSocket client written by hand over a plain TCP socket, so that it can do what a
// runaway client does: keep writing while it reads nothing, with a small receive window.
class RawClient {
public:
    bool open(const QUrl& url)
    {
        // Only a little of what the server writes fits on our side until we read.
        _tcp.setReadBufferSize(1024);
        _tcp.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
        if (!_tcp.waitForConnected(5000)) return false;
        _tcp.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 2048);
        _tcp.write(QStringLiteral("GET / HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nUpgrade: websocket\r\n"
                                  "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                  "Sec-WebSocket-Version: 13\r\n\r\n")
                       .arg(url.port())
                       .toLatin1());
        QByteArray head;
        while (!head.contains("\r\n\r\n")) {
            if (!_tcp.waitForReadyRead(5000)) return false;
            head += _tcp.read(1);
            while (_tcp.bytesAvailable() && !head.contains("\r\n\r\n")) head += _tcp.read(1);
        }
        return head.startsWith("HTTP/1.1 101");
    }
    // One masked text frame, handed to the kernel without waiting for anything to be read.
    void send(const QByteArray& text)
    {
        QByteArray frame;
        frame.append(char(0x81));
        if (text.size() < 126) {
            frame.append(char(0x80 | text.size()));
        } else {
            frame.append(char(0x80 | 126));
            frame.append(char(text.size() >> 8));
            frame.append(char(text.size() & 0xff));
        }
        const char mask[4] = {0x11, 0x22, 0x33, 0x44};
        frame.append(mask, 4);
        for (qsizetype i = 0; i < text.size(); ++i) frame.append(char(text[i] ^ mask[i % 4]));
        _tcp.write(frame);
        _tcp.flush();
    }
    // Reads what the server sends until its close frame (its code and reason), the end of the
    // connection or `ms`; -1 when no close frame came.
    std::pair<int, QString> read_close(int ms)
    {
        _tcp.setReadBufferSize(0);
        QByteArray in;
        qsizetype at = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            in += _tcp.readAll();
            while (at + 2 <= in.size()) {
                const int opcode = in[at] & 0x0f;
                qsizetype length = in[at + 1] & 0x7f;
                qsizetype head = 2;
                if (length == 126) {
                    if (at + 4 > in.size()) break;
                    length = (quint8(in[at + 2]) << 8) | quint8(in[at + 3]);
                    head = 4;
                }
                if (at + head + length > in.size()) break;
                const QByteArray payload = in.mid(at + head, length);
                if (opcode == 0x8 && payload.size() >= 2)
                    return {(quint8(payload[0]) << 8) | quint8(payload[1]),
                            QString::fromUtf8(payload.mid(2))};
                at += head + length;
            }
            if (_tcp.state() != QAbstractSocket::ConnectedState && _tcp.bytesAvailable() == 0) break;
            _tcp.waitForReadyRead(50);
        }
        return {-1, {}};
    }

private:
    QTcpSocket _tcp;
};

// A client that keeps writing past the message limit while it reads little, as a runaway
// one does, still finds the close code and reason among what the server sent, rather than
// a reset that throws away what was on the way.
TEST(RoomServerProcess, AClientFloodingPastTheRateLimitReadsItsClose)
{
    room_test::RoomServerProcess server;
    ASSERT_TRUE(server.start(QStringLiteral(VELDOR_ROOM_SERVER_EXE)));
    // Seated in a started room, every vote is answered with the whole state.
    room_test::Ws white;
    ASSERT_TRUE(white.open(server.url()));
    const QString code = white.ask({{"type", "create"}}, "welcome").value("room").toString();
    ASSERT_EQ(code.size(), 6);
    RawClient runaway;
    ASSERT_TRUE(runaway.open(server.url()));
    runaway.send(QStringLiteral("{\"type\":\"join\",\"room\":\"%1\"}").arg(code).toUtf8());
    ASSERT_FALSE(white.wait("state").isEmpty());
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400) {
        runaway.send(QByteArrayLiteral("{\"type\":\"restart\"}"));
        QThread::msleep(2);
    }
    const auto [close_code, reason] = runaway.read_close(8000);
    EXPECT_EQ(close_code, 1008);
    EXPECT_EQ(reason, QStringLiteral("Rate limit"));
}

}  // namespace
