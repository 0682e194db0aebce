#pragma once

#include <sys/resource.h>

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

#include "standin/secrets.h"
#include "standin/store.h"
#include "standin_start.h"

namespace bench_support {

// Raises this process's descriptor limit as far as it goes (the stand-in child inherits it);
// returns the limit now in force.
inline rlim_t raise_descriptor_limit()
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    return files.rlim_cur;
}

// Writes player `i` straight into the store: an account "bench-i" with a profile and a live
// access session of `token`, as signing up over the wire would leave it.
inline bool seed_player(standin::Store& store, int i, const QString& id, const QString& token,
                        qint64 now)
{
    standin::Store::User u;
    u.id = id;
    u.email = QStringLiteral("p%1@exemplo.com").arg(i);
    u.provider = QStringLiteral("email");
    u.created_at = now;
    standin::Store::Profile p;
    p.user_id = id;
    p.nickname = QStringLiteral("Jogador%1").arg(i);
    p.avatar_id = QStringLiteral("warrior");
    return store.create_user(u) == standin::Store::Write::Ok &&
           store.create_profile(p, p.nickname.toLower(), {}, {}, {}, now) ==
               standin::Store::Write::Ok &&
           store.add_token(QStringLiteral("access"), standin::Secrets::token_digest(token),
                           {id, QStringLiteral("s%1").arg(i), now + 86400, {}});
}

// Players 0 to count - 1 written into a fresh store in `folder`, each with its session token;
// empty when one could not be written.
struct SeededPlayer {
    QString id;
    QString token;
};
inline std::vector<SeededPlayer> seed_players(const QString& folder, int count)
{
    std::vector<SeededPlayer> out;
    standin::Store store;
    if (!store.open(folder)) return out;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        SeededPlayer p{QStringLiteral("bench-%1").arg(i), standin::Secrets::random_token()};
        if (!seed_player(store, i, p.id, p.token, now)) return {};
        out.push_back(p);
    }
    store.close();
    return out;
}

// Starts the stand-in over `data` with its limits raised for `links` links and the sign-in
// limiter off, and `extra` lines added to its [limits]; returns its game address, or an empty
// text when it did not start.
inline QString start_standin_for_links(QProcess& process, const QString& exe, const QString& data,
                                       int links, const QString& extra = {})
{
    const QString config = data + QStringLiteral("/bench.cfg");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QStringLiteral("[limits]\nmax_connections=%1\nmax_connections_per_address=0\n"
                              "signin_limiter=false\nsilent_timeout_ms=0\nauth_timeout_ms=0\n"
                              "ui_per_minute=0\n")
                   .arg(links + 64)
                   .toUtf8());
    file.write(extra.toUtf8());
    file.close();
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    return standin_value(start_standin(process, exe, data, config), "VELDOR_SERVER_URL");
}

// Worker threads, each running its own event loop, for the links of many accounts; link `i`
// lives on thread `i % count`.
class LinkThreads {
public:
    explicit LinkThreads(int count)
    {
        for (int t = 0; t < count; ++t) {
            QThread* thread = new QThread;
            thread->start();
            _threads.push_back(thread);
            _homes.push_back(std::make_unique<QObject>());  // lives on its thread
            _homes.back()->moveToThread(thread);
        }
    }
    ~LinkThreads()
    {
        for (auto& h : _homes) {
            QObject* home = h.release();
            QMetaObject::invokeMethod(
                home, [home] { delete home; }, Qt::BlockingQueuedConnection);
        }
        for (QThread* t : _threads) {
            t->quit();
            t->wait();
            delete t;
        }
    }
    LinkThreads(const LinkThreads&) = delete;
    LinkThreads& operator=(const LinkThreads&) = delete;

    // Runs `step(i)` on the thread of link `i` and waits for it, for each of `links` links.
    void on_each(size_t links, const std::function<void(size_t)>& step)
    {
        for (size_t i = 0; i < links; ++i)
            QMetaObject::invokeMethod(
                _homes[i % _homes.size()].get(), [&, i] { step(i); },
                Qt::BlockingQueuedConnection);
    }

private:
    std::vector<QThread*> _threads;
    std::vector<std::unique_ptr<QObject>> _homes;
};

}  // namespace bench_support
