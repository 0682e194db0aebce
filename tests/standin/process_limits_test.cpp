// The real executable under a small descriptor limit: it raises its own limit as far as it may,
// keeps its connection cap under what the limit leaves, sizes its descriptor table for that cap
// at start, and answers the connections over the cap with a clean 503 instead of stalling or
// spinning.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <vector>

#include "standin_client.h"

using standin_test::spin_until;

TEST(StandinDescriptors, TheConnectionCapFollowsTheDescriptorLimit)
{
    struct Case {
        const char* limit;  // soft:hard
        int connections;
        bool some_refused;
    };
    const Case cases[] = {
        {"150:150", 120, true},   // 150 - 64 kept free = 86 connections at most
        {"150:600", 200, false},  // raised to 600 at start: room for all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        QTemporaryDir data;
        QFile config(data.filePath(QStringLiteral("limits.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[limits]\nmax_connections_per_address=0\n");
        config.close();
        QProcess process;
        process.setProgram(QStringLiteral("prlimit"));
        process.setArguments({QStringLiteral("--nofile=") + QLatin1String(c.limit),
                              QStringLiteral(VELDOR_STANDIN_EXE), QStringLiteral("--game-port"),
                              QStringLiteral("0"), QStringLiteral("--auth-port"),
                              QStringLiteral("0"), QStringLiteral("--data"), data.path(),
                              QStringLiteral("--config"), config.fileName(),
                              QStringLiteral("--quiet")});
        process.start();
        QByteArray out;
        ASSERT_TRUE(spin_until(
            [&] {
                out += process.readAllStandardOutput();
                return out.contains("veldor-standin ready") ||
                       process.state() == QProcess::NotRunning;
            },
            10000));
        ASSERT_TRUE(out.contains("veldor-standin ready")) << out.toStdString();
        QString origin;
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("VELDOR_SERVER_URL="))
                origin =
                    QString::fromUtf8(line.mid(18)).replace(QStringLiteral("ws://"), QString());
        const QUrl url(QStringLiteral("http://") + origin.trimmed());
        ASSERT_GT(url.port(), 0);

        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < c.connections; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(url.host(), quint16(url.port()));
            sockets.push_back(std::move(s));
        }
        for (auto& s : sockets) s->write("GET /app-version HTTP/1.1\r\nHost: x\r\n\r\n");
        // Every connection gets an answer: the version, or a refusal because the server is
        // full; past the refusals it is answering at once, a connection is closed at once.
        int answered = 0, refused = 0, closed = 0;
        std::vector<QByteArray> got(sockets.size());
        ASSERT_TRUE(spin_until(
            [&] {
                answered = refused = closed = 0;
                for (size_t i = 0; i < sockets.size(); ++i) {
                    got[i] += sockets[i]->readAll();
                    if (got[i].startsWith("HTTP/1.1 200") && got[i].endsWith('}'))
                        ++answered;
                    else if (got[i].startsWith("HTTP/1.1 503"))
                        ++refused;
                    else if (got[i].isEmpty() &&
                             sockets[i]->state() == QAbstractSocket::UnconnectedState)
                        ++closed;
                }
                return answered + refused + closed == c.connections;
            },
            20000))
            << answered << " answered, " << refused << " refused, " << closed << " closed";
        EXPECT_EQ(refused > 0, c.some_refused) << refused;
        EXPECT_EQ(answered == c.connections, !c.some_refused) << answered;
        // Once connections close there is room again.
        sockets.clear();
        standin_test::Http http;
        EXPECT_TRUE(spin_until(
            [&] { return http.get(url.toString() + QStringLiteral("/app-version")).status == 200; },
            10000));
        process.terminate();
        EXPECT_TRUE(process.waitForFinished(5000));
    }
}

// Descriptor slots of a running process (Linux), 0 where they cannot be read.
static int descriptor_slots(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("FDSize:")) return line.mid(7).trimmed().toInt();
    return 0;
}

// The descriptor table is grown at start for every connection the cap lets in: grown during a
// burst, each doubling would stall every thread of the server at once.
TEST(StandinDescriptors, TheTableHoldsTheConnectionCapFromTheStart)
{
    if (!QFile::exists(QStringLiteral("/proc/self/status"))) GTEST_SKIP() << "no /proc";
    struct Case {
        const char* limit;  // soft:hard
        const char* max_connections;
        int least;  // descriptor slots at least
    };
    const Case cases[] = {
        {"20000:20000", "700", 700 + 64},
        {"150:150", "700", 150},  // capped by the descriptor limit: 86 connections + 64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        QTemporaryDir data;
        QFile config(data.filePath(QStringLiteral("limits.cfg")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QByteArray("[limits]\nmax_connections=") + c.max_connections + '\n');
        config.close();
        QProcess process;
        process.setProgram(QStringLiteral("prlimit"));
        process.setArguments({QStringLiteral("--nofile=") + QLatin1String(c.limit),
                              QStringLiteral(VELDOR_STANDIN_EXE), QStringLiteral("--game-port"),
                              QStringLiteral("0"), QStringLiteral("--auth-port"),
                              QStringLiteral("0"), QStringLiteral("--data"), data.path(),
                              QStringLiteral("--config"), config.fileName(),
                              QStringLiteral("--quiet")});
        process.start();
        QByteArray out;
        ASSERT_TRUE(spin_until(
            [&] {
                out += process.readAllStandardOutput();
                return out.contains("veldor-standin ready") ||
                       process.state() == QProcess::NotRunning;
            },
            10000));
        ASSERT_TRUE(out.contains("veldor-standin ready")) << out.toStdString();
        // prlimit runs the stand-in in its own place (exec), under the same process id.
        EXPECT_GE(descriptor_slots(process.processId()), c.least);
        process.terminate();
        EXPECT_TRUE(process.waitForFinished(5000));
    }
}
