#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "standin_start.h"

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
        const QByteArray out = start_standin(*_process, _program, _data.path(), {}, 10000);
        const QString url = standin_value(out, "VELDOR_SERVER_URL");
        if (url.isEmpty()) return false;
        qputenv("VELDOR_SERVER_URL", url.toUtf8());
        return true;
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
