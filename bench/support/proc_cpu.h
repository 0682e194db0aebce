#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <unistd.h>

namespace bench_support {

// The CPU seconds (user plus system) a process has used, or with `tid` one of its threads
// (the main thread's id is the pid); -1 when it cannot be read.
inline double cpu_seconds(qint64 pid, qint64 tid = 0)
{
    QFile f(tid > 0 ? QStringLiteral("/proc/%1/task/%2/stat").arg(pid).arg(tid)
                    : QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = f.readAll();
    // The fields after the command name, which is in brackets and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The machine's load as /proc/loadavg gives it, for the record beside a figure.
inline QString loadavg()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

}  // namespace bench_support
