// Presence on the local stand-in: many signed-in accounts, each with many friends, all linked
// at once; one account after another goes offline (acct_logout) and comes back (acct_auth),
// and every online friend's link must hear each change. Prints the delivery time from the
// change to each friend's presence_update, and the stand-in's CPU per change.
//
//   bench_standin_presence [--accounts 2000] [--friends 50] [--changes 400] [--threads 4]
//                          [--standin PATH]
//
// The accounts, their sessions and their friendships are written into a fresh data folder
// before the stand-in starts on it (signing 2,000 players up and befriending them over the
// wire would measure the password hashing). The stand-in runs in its own process with its
// connection limits raised and the sign-in limiter off; the links live in this process, on
// worker threads. The same number of changes by friendless accounts is run first: the CPU
// they cost is what the trigger itself costs, and the difference is the presence's own.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "../support/proc_cpu.h"
#include "../support/standin_seed.h"
#include "../support/standin_start.h"
#include "standin/secrets.h"
#include "standin/social_store.h"
#include "standin/store.h"

namespace {

struct Options {
    int accounts = 2000;
    int friends = 50;
    int changes = 400;
    int threads = 4;
    QString standin = QStringLiteral(VELDOR_STANDIN_EXE);
};

constexpr qint64 CHANGE_LIMIT_MS = 3000;

struct Account {
    QString id;
    QString token;
};

// The change under way: whose, which state the friends must hear, when it was sent, and how
// many friends have heard it.
struct Current {
    std::mutex lock;
    QString user_id;
    QString state;
    std::atomic<qint64> sent_ns{-1};
    std::atomic<int> heard{0};
    std::atomic<int> answers{0};  // replies to the changing link itself
    std::vector<qint64> latency_ns;
};

QString text_of(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// One account's link; lives on its worker's thread.
class Client {
public:
    Client(const Account& account, const QElapsedTimer& clock, Current& current,
           std::atomic<int>& ready)
        : _account(account), _clock(clock), _current(current), _ready(ready)
    {
        QObject::connect(&socket, &QWebSocket::connected, [this] { _sign_in(); });
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { _receive(text); });
    }

    void open(const QUrl& url) { socket.open(url); }
    // On the link's thread: the account leaves the link, or takes it again.
    void toggle()
    {
        _current.sent_ns.store(_clock.nsecsElapsed());
        if (_signed_in)
            socket.sendTextMessage(QStringLiteral("{\"type\":\"acct_logout\"}"));
        else
            _sign_in();
        _signed_in = !_signed_in;
    }

    QWebSocket socket;

private:
    void _sign_in()
    {
        socket.sendTextMessage(text_of({{QStringLiteral("type"), QStringLiteral("acct_auth")},
                                        {QStringLiteral("access_token"), _account.token}}));
    }
    void _receive(const QString& text)
    {
        const qint64 now = _clock.nsecsElapsed();
        if (!_counted && text.contains(QLatin1String("\"presence_snapshot\""))) {
            _counted = true;
            _signed_in = true;
            _ready.fetch_add(1);
            return;
        }
        if (text.contains(QLatin1String("\"acct_logged_out\"")) ||
            text.contains(QLatin1String("\"acct_state\""))) {
            _current.answers.fetch_add(1);
            return;
        }
        if (!text.contains(QLatin1String("\"presence_update\""))) return;
        const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
        std::lock_guard guard(_current.lock);
        if (m.value(QStringLiteral("user_id")).toString() != _current.user_id ||
            m.value(QStringLiteral("state")).toString() != _current.state)
            return;
        _current.latency_ns.push_back(now - _current.sent_ns.load());
        _current.heard.fetch_add(1);
    }

    const Account& _account;
    const QElapsedTimer& _clock;
    Current& _current;
    std::atomic<int>& _ready;
    bool _counted = false;
    bool _signed_in = false;
};

bool parse(const QStringList& args, Options& o)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool has_value = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--accounts") && has_value)
            o.accounts = args[++i].toInt(&ok);
        else if (a == QLatin1String("--friends") && has_value)
            o.friends = args[++i].toInt(&ok);
        else if (a == QLatin1String("--changes") && has_value)
            o.changes = args[++i].toInt(&ok);
        else if (a == QLatin1String("--threads") && has_value)
            o.threads = args[++i].toInt(&ok);
        else if (a == QLatin1String("--standin") && has_value)
            o.standin = args[++i];
        else
            return false;
        if (!ok) return false;
    }
    return o.accounts > 2 && o.friends > 0 && o.friends % 2 == 0 && o.friends < o.accounts &&
           o.changes > 0 && o.threads > 0;
}

// Accounts with a profile and a live session each; the first `with_friends` are friends of
// the `friends` nearest them on a ring, the rest have none.
std::vector<Account> seed(const QString& folder, int with_friends, int alone, int friends)
{
    std::vector<Account> out;
    standin::Store store;
    if (!store.open(folder)) return out;
    standin::SocialStore graph(store);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < with_friends + alone; ++i) {
        Account a{QStringLiteral("bench-%1").arg(i), standin::Secrets::random_token()};
        if (!bench_support::seed_player(store, i, a.id, a.token, now)) return {};
        out.push_back(a);
    }
    for (int i = 0; i < with_friends; ++i)
        for (int k = 1; k <= friends / 2; ++k)
            if (!graph.befriend(out[size_t(i)].id, out[size_t((i + k) % with_friends)].id, now))
                return {};
    store.close();
    return out;
}

// Runs `changes` changes, one at a time, by the accounts `first`, `first + stride`, ...; each
// waits for `expect` deliveries. Returns the deliveries that never came.
int run_changes(const std::vector<Account>& accounts,
                const std::vector<std::unique_ptr<Client>>& clients, int first, int count,
                int changes, int expect, Current& current)
{
    int missing = 0;
    for (int c = 0; c < changes; ++c) {
        // Each account goes offline and then back online, so two changes per account.
        const size_t who = size_t(first + (c / 2 * 37) % count);
        Client* client = clients[who].get();
        {
            std::lock_guard guard(current.lock);
            current.user_id = accounts[who].id;
            current.state = c % 2 == 0 ? QStringLiteral("offline") : QStringLiteral("online");
            current.heard.store(0);
        }
        const int answered = current.answers.load();
        QMetaObject::invokeMethod(&client->socket, [client] { client->toggle(); });
        QElapsedTimer wait;
        wait.start();
        // The change is over once its own link has its answer and every friend has heard.
        while ((current.heard.load() < expect || current.answers.load() == answered) &&
               wait.elapsed() < CHANGE_LIMIT_MS)
            QThread::usleep(200);
        missing += std::max(0, expect - current.heard.load());
    }
    return missing;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o)) {
        std::fprintf(stderr,
                     "usage: bench_standin_presence [--accounts N] [--friends F (even)] "
                     "[--changes C] [--threads T] [--standin PATH]\n");
        return 2;
    }
    const int alone = std::max(o.changes / 2, 1);
    const int links = o.accounts + alone;
    // Both processes hold a descriptor per link; the stand-in inherits this limit.
    const rlim_t files = bench_support::raise_descriptor_limit();
    if (files < rlim_t(links + 256)) {
        std::fprintf(stderr, "bench_standin_presence: descriptor limit %lu is below %d\n",
                     (unsigned long)files, links + 256);
        return 1;
    }

    QTemporaryDir data;
    QElapsedTimer clock;
    clock.start();
    const std::vector<Account> accounts = seed(data.path(), o.accounts, alone, o.friends);
    if (accounts.size() != size_t(links)) {
        std::fprintf(stderr, "bench_standin_presence: the accounts could not be written\n");
        return 1;
    }
    const double seed_s = double(clock.elapsed()) / 1000.0;
    QProcess standin;
    const QString url = bench_support::start_standin_for_links(standin, o.standin, data.path(), links);
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_standin_presence: the stand-in did not start (%s)\n",
                     qPrintable(o.standin));
        return 1;
    }
    std::printf(
        "accounts=%d friends=%d changes=%d threads=%d descriptor_limit=%lu "
        "seeded in %.1fs\n",
        o.accounts, o.friends, o.changes, o.threads, (unsigned long)files, seed_s);
    std::fflush(stdout);

    // The links, spread over worker threads that each run their own event loop.
    Current current;
    std::atomic<int> ready{0};
    std::vector<std::unique_ptr<Client>> clients(accounts.size());
    auto workers = std::make_unique<bench_support::LinkThreads>(o.threads);
    workers->on_each(clients.size(), [&](size_t i) {
        clients[i] = std::make_unique<Client>(accounts[i], clock, current, ready);
        clients[i]->open(QUrl(url));
    });
    QElapsedTimer linking;
    linking.start();
    while (ready.load() < links && linking.elapsed() < 120000) QThread::msleep(10);
    std::printf("linked %d of %d in %.1fs\n", ready.load(), links,
                double(linking.elapsed()) / 1000.0);
    std::fflush(stdout);

    const qint64 pid = standin.processId();
    // The trigger alone: friendless accounts sign out and in.
    // The whole process, and its main thread, where the game side and the presence run; the
    // link threads write the frames.
    const double cpu0 = bench_support::cpu_seconds(pid);
    const double main0 = bench_support::cpu_seconds(pid, pid);
    const int control_missing =
        run_changes(accounts, clients, o.accounts, alone, o.changes, 0, current);
    const double cpu1 = bench_support::cpu_seconds(pid);
    const double main1 = bench_support::cpu_seconds(pid, pid);
    {
        std::lock_guard guard(current.lock);
        current.latency_ns.clear();
    }
    QElapsedTimer measured;
    measured.start();
    const int missing =
        run_changes(accounts, clients, 0, o.accounts, o.changes, o.friends, current);
    const double wall_s = double(measured.elapsed()) / 1000.0;
    const double cpu2 = bench_support::cpu_seconds(pid);
    const double main2 = bench_support::cpu_seconds(pid, pid);

    workers->on_each(clients.size(), [&](size_t i) { clients[i].reset(); });
    workers.reset();
    standin.terminate();
    if (!standin.waitForFinished(10000)) standin.kill();
    const bool clean = standin.exitStatus() == QProcess::NormalExit && standin.exitCode() == 0;

    std::lock_guard guard(current.lock);
    const std::vector<qint64>& l = current.latency_ns;
    const double per_change_ms = 1e3 * (cpu2 - cpu1) / o.changes;
    const double trigger_ms = 1e3 * (cpu1 - cpu0) / o.changes;
    std::printf(
        "deliveries=%zu missing=%d control_missing=%d p50=%.3fms p99=%.3fms max=%.3fms "
        "wall=%.1fs\n",
        l.size(), missing, control_missing, bench_support::percentile_ms(l, 50), bench_support::percentile_ms(l, 99),
        bench_support::percentile_ms(l, 100), wall_s);
    std::printf(
        "stand-in cpu per change: %.3f ms with %d friends, %.3f ms for the sign-out or "
        "sign-in alone, %.3f ms for the presence itself; standin_exit=%s\n",
        per_change_ms, o.friends, trigger_ms, per_change_ms - trigger_ms,
        clean ? "clean" : "FAILED");
    std::printf("stand-in main thread cpu per change: %.3f ms, %.3f ms alone, %.3f ms presence\n",
                1e3 * (main2 - main1) / o.changes, 1e3 * (main1 - main0) / o.changes,
                1e3 * ((main2 - main1) - (main1 - main0)) / o.changes);
    std::printf("standin_presence p99_ms=%.3f missing=%d cpu_per_change_ms=%.3f\n",
                bench_support::percentile_ms(l, 99), missing, per_change_ms - trigger_ms);
    return missing == 0 && clean ? 0 : 1;
}
