#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "standin_client.h"

namespace standin_test {

// The real executable on free ports; its first lines say where it listens.
struct Running {
    QProcess process;
    QString server_url;
    QString auth_url;
    QString key;

    // `extra` goes after the ports, the data folder and --quiet (a --config file, say).
    bool start(const QString& data, const QStringList& extra = {})
    {
        process.setProgram(QStringLiteral(VELDOR_STANDIN_EXE));
        process.setArguments(QStringList{QStringLiteral("--game-port"), QStringLiteral("0"),
                                         QStringLiteral("--auth-port"), QStringLiteral("0"),
                                         QStringLiteral("--data"), data,
                                         QStringLiteral("--quiet")} +
                             extra);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VELDOR_STANDIN_GAME_PORT"));
        env.remove(QStringLiteral("VELDOR_STANDIN_AUTH_PORT"));
        process.setProcessEnvironment(env);
        process.start();
        QByteArray out;
        const bool ready = spin_until(
            [&] {
                out += process.readAllStandardOutput();
                return out.contains("veldor-standin ready") ||
                       process.state() == QProcess::NotRunning;
            },
            10000);
        for (const QByteArray& line : out.split('\n')) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(QStringLiteral("VELDOR_SERVER_URL="))) server_url = text.mid(18);
            if (text.startsWith(QStringLiteral("VELDOR_SUPABASE_URL="))) auth_url = text.mid(20);
            if (text.startsWith(QStringLiteral("VELDOR_SUPABASE_KEY="))) key = text.mid(20);
        }
        return ready && out.contains("veldor-standin ready");
    }
    void stop()
    {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        // The next start reuses the data folder, so this one must be gone first.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    ~Running() { stop(); }
};

}  // namespace standin_test
