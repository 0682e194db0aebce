// The global chat on the local stand-in: every player linked and joined in "geral", each
// writing a line every two seconds (at the stand-in's pace of one a second per account), so
// each line goes to every joined link. Prints the time from each send to its arrival on every
// link (the sender's echo included), the deliveries that never came, and the stand-in's CPU
// per delivery.
//
//   bench_standin_gchat [--players 200] [--seconds 20] [--every-ms 2000] [--threads 4]
//                       [--standin PATH]
//
// The accounts and their sessions are written into a fresh data folder before the stand-in
// starts on it. The stand-in runs in its own process with its connection limits raised and
// the sign-in limiter off; the links live in this process, on worker threads, each sending on
// a timer of its own that starts at a random point of its period. A line carries its send
// time on this process's clock, so every receiver times it.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "../support/bench_options.h"
#include "../support/json_link.h"
#include "../support/proc_cpu.h"
#include "../support/standin_seed.h"
#include "../support/standin_start.h"
#include "standin/secrets.h"
#include "standin/store.h"

namespace {

struct Options {
    int players = 200;
    int seconds = 20;
    int every_ms = 2000;
    int threads = 4;
    QString standin = QStringLiteral(VELDOR_STANDIN_EXE);
};

struct Account {
    QString id;
    QString token;
};

// What every link adds to, under one lock.
struct Tally {
    std::mutex lock;
    std::vector<qint64> fan_ns;
    std::atomic<int> sent{0};
    std::atomic<qint64> delivered{0};
    std::atomic<int> refused{0};
    std::atomic<int> ready{0};
    std::atomic<int> joined{0};
    std::atomic<bool> sending{false};
};

// One account's link; lives on its worker's thread.
class Client {
public:
    Client(const Account& account, const QElapsedTimer& clock, Tally& tally, int every_ms)
        : _account(account), _clock(clock), _tally(tally), _every_ms(every_ms)
    {
        bench_support::sign_in_on_connect(socket, _account.token);
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { _receive(text); });
        timer.setInterval(every_ms);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { _send(); });
    }

    void open(const QUrl& url) { socket.open(url); }
    void start()
    {
        QTimer::singleShot(int(QRandomGenerator::global()->bounded(_every_ms)), &timer, [this] {
            _send();
            timer.start();
        });
    }
    void stop() { timer.stop(); }

    QWebSocket socket;
    QTimer timer;

private:
    void _send()
    {
        if (!_tally.sending.load()) return;
        _tally.sent.fetch_add(1);
        bench_support::send_json(
            socket, {{QStringLiteral("type"), QStringLiteral("gchat_send")},
                     {QStringLiteral("channel"), QStringLiteral("geral")},
                     {QStringLiteral("text"),
                      QStringLiteral("t%1 linha de teste").arg(_clock.nsecsElapsed())}});
    }
    void _receive(const QString& text)
    {
        const qint64 now = _clock.nsecsElapsed();
        if (!_counted && text.contains(QLatin1String("\"presence_snapshot\""))) {
            _counted = true;
            _tally.ready.fetch_add(1);
            bench_support::send_json(socket, {{QStringLiteral("type"), QStringLiteral("gchat_join")}});
            return;
        }
        if (text.contains(QLatin1String("\"gchat_history\""))) {
            _tally.joined.fetch_add(1);
            return;
        }
        if (text.contains(QLatin1String("\"gchat_error\""))) {
            _tally.refused.fetch_add(1);
            return;
        }
        if (!text.contains(QLatin1String("\"gchat_msg\""))) return;
        const QJsonObject m = bench_support::read_json(text);
        const QString line = m.value(QStringLiteral("text")).toString();
        if (!line.startsWith(u't')) return;
        const qint64 at = line.mid(1, line.indexOf(u' ') - 1).toLongLong();
        _tally.delivered.fetch_add(1);
        std::lock_guard guard(_tally.lock);
        _tally.fan_ns.push_back(now - at);
    }

    const Account& _account;
    const QElapsedTimer& _clock;
    Tally& _tally;
    int _every_ms;
    bool _counted = false;
};

bool parse(const QStringList& args, Options& o)
{
    using bench_support::whole;
    const bool read = bench_support::read_options(args, [&o](const QString& k, const QString& v) {
        if (k == "--players") return whole(v, o.players);
        if (k == "--seconds") return whole(v, o.seconds);
        if (k == "--threads") return whole(v, o.threads);
        if (k == "--every-ms") return whole(v, o.every_ms);
        if (k != "--standin") return false;
        o.standin = v;
        return true;
    });
    return read && o.players > 0 && o.seconds > 0 && o.threads > 0 && o.every_ms >= 1000;
}

// The players, each with a profile and a live session.
std::vector<Account> seed(const QString& folder, int players)
{
    std::vector<Account> out;
    standin::Store store;
    if (!store.open(folder)) return out;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < players; ++i) {
        Account a{QStringLiteral("bench-%1").arg(i), standin::Secrets::random_token()};
        if (!bench_support::seed_player(store, i, a.id, a.token, now)) return {};
        out.push_back(a);
    }
    store.close();
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o)) {
        std::fprintf(stderr,
                     "usage: bench_standin_gchat [--players N] [--seconds S] "
                     "[--every-ms MS] [--threads T] [--standin PATH]\n");
        return 2;
    }
    const int links = o.players;
    const rlim_t files = bench_support::raise_descriptor_limit();
    if (files < rlim_t(links + 256)) {
        std::fprintf(stderr, "bench_standin_gchat: descriptor limit %lu is below %d\n",
                     (unsigned long)files, links + 256);
        return 1;
    }

    QTemporaryDir data;
    QElapsedTimer clock;
    clock.start();
    const std::vector<Account> accounts = seed(data.path(), o.players);
    if (accounts.size() != size_t(links)) {
        std::fprintf(stderr, "bench_standin_gchat: the accounts could not be written\n");
        return 1;
    }
    QProcess standin;
    const QString url =
        bench_support::start_standin_for_links(standin, o.standin, data.path(), links);
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_standin_gchat: the stand-in did not start (%s)\n",
                     qPrintable(o.standin));
        return 1;
    }

    Tally tally;
    std::vector<std::unique_ptr<Client>> clients(accounts.size());
    auto workers = std::make_unique<bench_support::LinkThreads>(o.threads);
    const auto on_each = [&](const std::function<void(size_t)>& step) {
        workers->on_each(clients.size(), step);
    };
    on_each([&](size_t i) {
        clients[i] = std::make_unique<Client>(accounts[i], clock, tally, o.every_ms);
        clients[i]->open(QUrl(url));
    });
    QElapsedTimer linking;
    linking.start();
    while (tally.joined.load() < links && linking.elapsed() < 120000) QThread::msleep(10);
    std::printf("players=%d every_ms=%d joined=%d in %.1fs threads=%d\n", o.players, o.every_ms,
                tally.joined.load(), double(linking.elapsed()) / 1000.0, o.threads);
    std::fflush(stdout);

    const qint64 pid = standin.processId();
    const double cpu0 = bench_support::cpu_seconds(pid);
    const double main0 = bench_support::cpu_seconds(pid, pid);
    tally.sending.store(true);
    on_each([&](size_t i) { clients[i]->start(); });
    QThread::msleep(qint64(o.seconds) * 1000);
    tally.sending.store(false);
    on_each([&](size_t i) { clients[i]->stop(); });
    // What is still on its way comes in.
    const auto expected = [&] { return qint64(tally.sent.load() - tally.refused.load()) * links; };
    QElapsedTimer drain;
    drain.start();
    while (tally.delivered.load() < expected() && drain.elapsed() < 5000) QThread::msleep(20);
    const double cpu1 = bench_support::cpu_seconds(pid);
    const double main1 = bench_support::cpu_seconds(pid, pid);

    on_each([&](size_t i) { clients[i].reset(); });
    workers.reset();
    standin.terminate();
    if (!standin.waitForFinished(10000)) standin.kill();
    const bool clean = standin.exitStatus() == QProcess::NormalExit && standin.exitCode() == 0;

    std::lock_guard guard(tally.lock);
    const std::vector<qint64>& l = tally.fan_ns;
    const qint64 delivered = tally.delivered.load();
    const qint64 lost = expected() - delivered;
    std::printf("sent=%d refused=%d delivered=%lld expected=%lld deliveries=%.0f/s\n",
                tally.sent.load(), tally.refused.load(), (long long)delivered,
                (long long)expected(), double(delivered) / o.seconds);
    std::printf("fan-out p50=%.3fms p99=%.3fms max=%.3fms\n", bench_support::percentile_ms(l, 50),
                bench_support::percentile_ms(l, 99), bench_support::percentile_ms(l, 100));
    std::printf("stand-in cpu per delivery: %.4f ms, main thread %.4f ms; standin_exit=%s\n",
                delivered > 0 ? 1e3 * (cpu1 - cpu0) / double(delivered) : 0.0,
                delivered > 0 ? 1e3 * (main1 - main0) / double(delivered) : 0.0,
                clean ? "clean" : "FAILED");
    std::printf("standin_gchat p99_ms=%.3f lost=%lld refused=%d\n",
                bench_support::percentile_ms(l, 99), (long long)lost, tally.refused.load());
    return lost == 0 && tally.refused.load() == 0 && clean ? 0 : 1;
}
