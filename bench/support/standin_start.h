#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace bench_support {

// Starts the stand-in on free loopback ports over `data` (with `config` when given) and reads
// its output until it says it is ready. Returns what it printed up to then, or an empty text
// when it did not start or stopped first.
inline QByteArray start_standin(QProcess& process, const QString& exe, const QString& data,
                                const QString& config = {}, int timeout_ms = 15000)
{
    QStringList args{QStringLiteral("--game-port"), QStringLiteral("0"),
                     QStringLiteral("--auth-port"), QStringLiteral("0"),
                     QStringLiteral("--data"),      data};
    if (!config.isEmpty()) args << QStringLiteral("--config") << config;
    args << QStringLiteral("--quiet");
    process.start(exe, args);
    if (!process.waitForStarted(5000)) return {};
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains("veldor-standin ready") && t.elapsed() < timeout_ms) {
        process.waitForReadyRead(200);
        out += process.readAllStandardOutput();
        if (process.state() == QProcess::NotRunning) return {};
    }
    return out.contains("veldor-standin ready") ? out : QByteArray();
}

// The value of a `NAME=value` line of the stand-in's start-up output, or an empty text.
inline QString standin_value(const QByteArray& out, const char* name)
{
    const QByteArray prefix = QByteArray(name) + '=';
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith(prefix)) return QString::fromUtf8(line.mid(prefix.size())).trimmed();
    return {};
}

// Nearest-rank percentile of nanosecond samples, in milliseconds; -1 for no samples.
inline double percentile_ms(std::vector<qint64> values, double p)
{
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    size_t rank = size_t(std::ceil(p / 100.0 * double(values.size())));
    rank = std::clamp<size_t>(rank, 1, values.size());
    return double(values[rank - 1]) / 1e6;
}

}  // namespace bench_support
