#pragma once

// The real stand-in server as a child process on free loopback ports, and an account service
// driven frame by frame on the real clocks against it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <functional>

#include "account/account_service.h"
#include "../account/isolated_home.h"

namespace account::e2e {

class StandinProcess {
public:
    ~StandinProcess() { stop(); }

    // Starts on the given ports (0: any free one) with the data folder kept across restarts;
    // `extra` goes on the command line after the rest (a settings file, say).
    bool start(int game_port = 0, int auth_port = 0, const QStringList& extra = {})
    {
        stop();
        _process = std::make_unique<QProcess>();
        _process->setProcessChannelMode(QProcess::SeparateChannels);
        _process->start(QStringLiteral(VELDOR_STANDIN_EXE),
                        QStringList{"--game-port", QString::number(game_port), "--auth-port",
                         QString::number(auth_port), "--data", _data.path(), "--quiet"} +
                            extra);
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
            const qsizetype eq = line.indexOf('=');
            if (eq < 0) continue;
            const QString key = QString::fromUtf8(line.left(eq));
            const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
            if (key == "VELDOR_SERVER_URL") server_url = value;
            if (key == "VELDOR_SUPABASE_URL") auth_url = value;
            if (key == "VELDOR_SUPABASE_KEY") key_value = value;
        }
        return out.contains("veldor-standin ready") && !server_url.isEmpty();
    }
    void stop()
    {
        if (!_process) return;
        _process->terminate();
        if (!_process->waitForFinished(5000)) _process->kill();
        _process->waitForFinished(2000);
        _process.reset();
    }
    int game_port() const { return QUrl(server_url).port(); }
    int auth_port() const { return QUrl(auth_url).port(); }

    AccountService::Options client_options() const
    {
        AccountService::Options o = AccountService::Options::current();
        o.server_url = server_url;
        o.packaged_cfg.clear();
        o.supabase_url_env = auth_url;
        o.supabase_key_env = key_value;
        o.open_url = [](const QUrl&) { return true; };
        return o;
    }

    QString server_url;
    QString auth_url;
    QString key_value;

private:
    QTemporaryDir _data;
    std::unique_ptr<QProcess> _process;
};

// Frames on the real clock until `done` or the time is up.
inline bool run_until(AccountService& account, const std::function<bool()>& done,
                      int timeout_ms = 10000)
{
    QElapsedTimer t;
    t.start();
    qint64 last = 0;
    while (!done() && t.elapsed() < timeout_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 now = t.elapsed();
        account.update(double(now - last) / 1000.0);
        last = now;
        QThread::msleep(2);
    }
    return done();
}

}  // namespace account::e2e
