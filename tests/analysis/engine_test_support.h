#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFuture>
#include <QFutureWatcher>
#include <QMutex>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "analysis/engine.h"
#include "analysis/uci_process_transport.h"

namespace analysis::test {

// Generous limits: the machine running the suite may be busy; a healthy case ends long before.
inline constexpr int WAIT_MS = 30000;

// Runs the event loop until the future is done and returns its answer. Running out of time
// fails the test and gives the default answer.
template <class T>
T wait_for(QFuture<T> future, int limit_ms = WAIT_MS)
{
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(limit_ms, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished()) loop.exec();
    }
    if (!future.isFinished() || future.isCanceled() || future.resultCount() == 0) {
        ADD_FAILURE() << "no answer within " << limit_ms << " ms";
        return T{};
    }
    return future.result();
}

// Runs the event loop until the test holds or the limit passes.
template <class F>
bool wait_until(F&& holds, int limit_ms = WAIT_MS)
{
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (clock.elapsed() > limit_ms) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Collects the console lines printed while it lives.
class Console {
public:
    Console()
    {
        _lines().clear();
        _previous = qInstallMessageHandler(&Console::_handle);
    }
    ~Console() { qInstallMessageHandler(_previous); }

    static QStringList lines() { return _lines(); }
    static int count(const QString& text) { return int(_lines().count(text)); }

private:
    static QStringList& _lines()
    {
        static QStringList lines;
        return lines;
    }
    static void _handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        _lines().append(message);
    }

    QtMessageHandler _previous = nullptr;
};

// The scripted engine built beside the tests.
inline QString fake_engine_path()
{
    return QStringLiteral(FAKE_UCI_PATH);
}

// Transports to the scripted engine with these arguments; the log file (when given) receives
// every line the engine read.
inline Engine::TransportFactory fake_engine(QStringList arguments, int uciok_ms = 4000,
                                            int readyok_ms = 4000)
{
    return [arguments, uciok_ms, readyok_ms](int) -> std::unique_ptr<EngineTransport> {
        auto transport = std::make_unique<UciProcessTransport>(fake_engine_path(), arguments);
        transport->set_time_limits(uciok_ms, readyok_ms);
        return transport;
    };
}

inline QStringList read_log(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The installed Stockfish: the configured one, else where Debian puts it. Empty when absent.
inline QString stockfish_path()
{
    const QString setting = qEnvironmentVariable("VELDOR_STOCKFISH");
    if (UciProcessTransport::is_runnable(setting)) return setting;
    return QStandardPaths::findExecutable(
        QStringLiteral("stockfish"), {QStringLiteral("/usr/games"), QStringLiteral("/usr/bin")});
}

}  // namespace analysis::test
