#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench_support {

// The stand-in server as a child process on free loopback ports with a data folder of its
// own, for benchmarks of screens that only open with a server. Once it is ready, its game
// address is put in this process's environment as VELDOR_SERVER_URL, where the game reads
// it. Its sign-in address is left out: the player stays a guest, as on a casual game.
class StandinChild {
public:
    explicit StandinChild(QString program) : _program(std::move(program)) {}
    ~StandinChild() { stop(); }

    bool start()
    {
        stop();
        _process = std::make_unique<QProcess>();
        _process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process->start(_program, {QStringLiteral("--game-port"), QStringLiteral("0"),
                                   QStringLiteral("--auth-port"), QStringLiteral("0"),
                                   QStringLiteral("--data"), _data.path(), QStringLiteral("--quiet")});
        if (!_process->waitForStarted(5000)) return false;
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.contains("veldor-standin ready") && t.elapsed() < 10000) {
            _process->waitForReadyRead(200);
            out += _process->readAllStandardOutput();
            if (_process->state() == QProcess::NotRunning) return false;
        }
        for (const QByteArray& line : out.split('\n')) {
            if (!line.startsWith("VELDOR_SERVER_URL=")) continue;
            qputenv("VELDOR_SERVER_URL", line.mid(line.indexOf('=') + 1).trimmed());
            return out.contains("veldor-standin ready");
        }
        return false;
    }

    void stop()
    {
        if (!_process) return;
        _process->terminate();
        if (!_process->waitForFinished(5000)) _process->kill();
        _process->waitForFinished(2000);
        _process.reset();
    }

private:
    QString _program;
    QTemporaryDir _data;
    std::unique_ptr<QProcess> _process;
};

}  // namespace bench_support
