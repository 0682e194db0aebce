// Floods against the real executable: a client that pings without end, reading what comes back
// or not, costs the server a bounded amount while it lasts and nothing once its link is gone.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include "running_standin.h"
#include "standin_client.h"

using standin_test::spin_until;

namespace {

// The resident memory of a process (Linux), in kB; 0 where it cannot be read.
qint64 resident_kb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// One client frame of a text, masked with a zero key (which leaves the text as it is).
QByteArray frame_of(const QByteArray& text)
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
    frame.append(QByteArray(4, '\0'));
    frame.append(text);
    return frame;
}

// A WebSocket client written by hand, so it can stop reading and write faster than any
// library client would.
bool open_raw(QTcpSocket& s, const QUrl& url)
{
    s.connectToHost(url.host(), quint16(url.port()));
    if (!spin_until([&] { return s.state() == QAbstractSocket::ConnectedState; })) return false;
    s.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray hello;
    spin_until([&] {
        hello += s.read(1);
        return hello.endsWith("\r\n\r\n") || s.state() != QAbstractSocket::ConnectedState;
    });
    return hello.startsWith("HTTP/1.1 101");
}

}  // namespace

TEST(StandinFlood, FloodsGiveTheirMemoryBack)
{
    if (!QFile::exists(QStringLiteral("/proc/self/status"))) GTEST_SKIP() << "no /proc";
    QTemporaryDir data;
    standin_test::Running standin;
    ASSERT_TRUE(standin.start(data.path()));
    const qint64 pid = standin.process.processId();
    const QUrl url(standin.server_url);

    // The server as it stands once it has served a link.
    {
        standin_test::Ws warm;
        ASSERT_TRUE(warm.open(standin.server_url));
        EXPECT_FALSE(warm.ask({{"type", "ping"}}, "pong").isEmpty());
    }
    QTest::qWait(1000);
    const qint64 before = resident_kb(pid);
    ASSERT_GT(before, 0);

    struct Case {
        const char* name;
        QByteArray text;
        int messages;
        bool reads;
    };
    // Pings, and messages of a type no one knows, each answered with an error.
    const QByteArray ping = R"({"type":"ping"})";
    const QByteArray unknown = R"({"type":"zz_flood"})";
    const Case cases[] = {
        {"pings, never read", ping, 400000, false},
        {"pings, never read, again", ping, 400000, false},
        {"pings, every answer read", ping, 100000, true},
        {"unknown types, never read", unknown, 400000, false},
        {"unknown types, every answer read", unknown, 100000, true},
    };
    qint64 peak = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray chunk = frame_of(c.text).repeated(10000);
        QTcpSocket s;
        ASSERT_TRUE(open_raw(s, url));
        if (!c.reads) {
            s.setReadBufferSize(1024);
            s.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        }
        // Written as fast as the connection takes it, until every ping is out or the server
        // has closed the link.
        int sent = 0;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000 && s.state() == QAbstractSocket::ConnectedState &&
               (sent < c.messages || s.bytesToWrite() > 0)) {
            if (sent < c.messages && s.bytesToWrite() < 4 * chunk.size()) {
                s.write(chunk);
                sent += 10000;
            }
            if (c.reads) s.readAll();
            s.waitForBytesWritten(20);
            peak = std::max(peak, resident_kb(pid));
        }
        s.abort();
        // The link's memory is given back a little after it has gone.
        QTest::qWait(5000);
        const qint64 after = resident_kb(pid);
        std::printf("[ %s ] %d sent: %lld kB before, %lld kB at most, %lld kB 5 s after\n",
                    c.name, sent, before, peak, after);
        EXPECT_LE(after, before + 12 * 1024) << sent << " sent";
    }
    // The server itself serves on.
    standin_test::Ws other;
    ASSERT_TRUE(other.open(standin.server_url));
    EXPECT_FALSE(other.ask({{"type", "ping"}}, "pong").isEmpty());
}
