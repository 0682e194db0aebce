/*
 * Runs the server as a child process on a port the system picks, learns that port from the first
 * line printed, and turns it into the address clients connect to. url() stays empty until start()
 * has returned true.
 */
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QUrl>

namespace room_test {

// The veldor-room-server executable on a free loopback port, stopped with the object.
class RoomServerProcess {
public:
    RoomServerProcess() = default;
    RoomServerProcess(const RoomServerProcess&) = delete;
    RoomServerProcess& operator=(const RoomServerProcess&) = delete;
    ~RoomServerProcess()
    {
        // The process is asked to quit and has ten seconds for it before it is killed; the last
        // wait collects a killed child before QProcess itself is destroyed.
        if (_process.state() == QProcess::NotRunning) return;
        _process.terminate();
        if (!_process.waitForFinished(10000)) _process.kill();
        _process.waitForFinished(10000);
    }

    // Starts it and reads the port from its start line; false when it never printed one.
    bool start(const QString& executable, const QStringList& extra = {})
    {
        _process.start(executable, QStringList{QStringLiteral("--listen"),
                                               QStringLiteral("127.0.0.1"),
                                               QStringLiteral("--port"), QStringLiteral("0")} +
                                       extra);
        QByteArray out;
        const bool line = QTest::qWaitFor(
            [&] {
                out += _process.readAllStandardOutput();
                // Output can arrive in pieces, so it is gathered until a newline; a process that
                // exits early ends the wait at once instead of using up the 20 seconds.
                return out.contains('\n') || _process.state() == QProcess::NotRunning;
            },
            20000);
        const QByteArray prefix = "VELDOR room server listening on ";
        if (!line || !out.startsWith(prefix)) return false;
        const int port = out.mid(prefix.size()).trimmed().toInt();
        if (port <= 0) return false;
        _url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port));
        return true;
    }

    QUrl url() const { return _url; }

private:
    QProcess _process;
    QUrl _url;
};

}  // namespace room_test
