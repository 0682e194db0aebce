// Direct messages on the local stand-in: pairs of friends, every player linked, each pair
// sending one message a second (below the stand-in's limit of three a second per sender).
// Prints the time from each send to its echo on the sender's link, the messages that never
// came back or never reached the friend, and the stand-in's CPU per message.
//
//   bench_standin_dm [--pairs 1000] [--seconds 20] [--senders 1] [--threads 4]
//                    [--standin PATH]
//
// With --senders 1 (the default) only the first player of each pair writes, so each pair sends
// 1 a second; with 2 both write, each at 1 a second.
//
// The accounts, their sessions and their friendships are written into a fresh data folder
// before the stand-in starts on it. The stand-in runs in its own process with its connection
// limits raised and the sign-in limiter off; the links live in this process, on worker
// threads, each sending on a timer of its own that starts at a random point of the second.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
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

#include "../support/proc_cpu.h"
#include "../support/standin_seed.h"
#include "../support/standin_start.h"
#include "standin/secrets.h"
#include "standin/social_store.h"
#include "standin/store.h"

namespace {

struct Options {
    int pairs = 1000;
    int seconds = 20;
    int threads = 4;
    int senders = 1;  // per pair: one writes to the other, or both to each other
    QString standin = QStringLiteral(VELDOR_STANDIN_EXE);
};

struct Account {
    QString id;
    QString token;
    QString peer;
};

// What every link adds to, under one lock.
struct Tally {
    std::mutex lock;
    std::vector<qint64> echo_ns;
    std::atomic<int> sent{0};
    std::atomic<int> echoed{0};
    std::atomic<int> delivered{0};  // reached the friend's link
    std::atomic<int> refused{0};
    std::atomic<int> ready{0};
    std::atomic<bool> sending{false};
};

QString text_of(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// One account's link; lives on its worker's thread.
class Client {
public:
    Client(const Account& account, const QElapsedTimer& clock, Tally& tally)
        : _account(account), _clock(clock), _tally(tally)
    {
        QObject::connect(&socket, &QWebSocket::connected, [this] {
            socket.sendTextMessage(text_of({{QStringLiteral("type"), QStringLiteral("acct_auth")},
                                            {QStringLiteral("access_token"), _account.token}}));
        });
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { _receive(text); });
        timer.setInterval(1000);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { _send(); });
    }

    void open(const QUrl& url) { socket.open(url); }
    // Sending starts within the next second, at a point of its own.
    void start()
    {
        QTimer::singleShot(int(QRandomGenerator::global()->bounded(1000)), &timer, [this] {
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
        const QString ref = QStringLiteral("b%1").arg(++_count);
        _sent_at.insert(ref, _clock.nsecsElapsed());
        _tally.sent.fetch_add(1);
        socket.sendTextMessage(
            text_of({{QStringLiteral("type"), QStringLiteral("dm_send")},
                     {QStringLiteral("user_id"), _account.peer},
                     {QStringLiteral("text"), QStringLiteral("mensagem %1 de teste").arg(_count)},
                     {QStringLiteral("client_ref"), ref}}));
    }
    void _receive(const QString& text)
    {
        const qint64 now = _clock.nsecsElapsed();
        if (!_counted && text.contains(QLatin1String("\"presence_snapshot\""))) {
            _counted = true;
            _tally.ready.fetch_add(1);
            return;
        }
        if (text.contains(QLatin1String("\"dm_error\""))) {
            _tally.refused.fetch_add(1);
            return;
        }
        if (!text.contains(QLatin1String("\"dm_msg\""))) return;
        const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
        const QJsonValue ref = m.value(QStringLiteral("client_ref"));
        if (!ref.isString()) {
            _tally.delivered.fetch_add(1);
            return;
        }
        const auto it = _sent_at.constFind(ref.toString());
        if (it == _sent_at.constEnd()) return;
        _tally.echoed.fetch_add(1);
        std::lock_guard guard(_tally.lock);
        _tally.echo_ns.push_back(now - it.value());
    }

    const Account& _account;
    const QElapsedTimer& _clock;
    Tally& _tally;
    bool _counted = false;
    int _count = 0;
    QHash<QString, qint64> _sent_at;
};

bool parse(const QStringList& args, Options& o)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool has_value = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--pairs") && has_value)
            o.pairs = args[++i].toInt(&ok);
        else if (a == QLatin1String("--seconds") && has_value)
            o.seconds = args[++i].toInt(&ok);
        else if (a == QLatin1String("--threads") && has_value)
            o.threads = args[++i].toInt(&ok);
        else if (a == QLatin1String("--senders") && has_value)
            o.senders = args[++i].toInt(&ok);
        else if (a == QLatin1String("--standin") && has_value)
            o.standin = args[++i];
        else
            return false;
        if (!ok) return false;
    }
    return o.pairs > 0 && o.seconds > 0 && o.threads > 0 && (o.senders == 1 || o.senders == 2);
}

// Two accounts a pair, each with a profile and a live session, friends of each other.
std::vector<Account> seed(const QString& folder, int pairs)
{
    std::vector<Account> out;
    standin::Store store;
    if (!store.open(folder)) return out;
    standin::SocialStore graph(store);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < 2 * pairs; ++i) {
        Account a{QStringLiteral("bench-%1").arg(i), standin::Secrets::random_token(),
                  QStringLiteral("bench-%1").arg(i ^ 1)};
        if (!bench_support::seed_player(store, i, a.id, a.token, now)) return {};
        out.push_back(a);
    }
    for (int i = 0; i < pairs; ++i)
        if (!graph.befriend(out[size_t(2 * i)].id, out[size_t(2 * i + 1)].id, now)) return {};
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
                     "usage: bench_standin_dm [--pairs N] [--seconds S] [--senders 1|2] "
                     "[--threads T] [--standin PATH]\n");
        return 2;
    }
    const int links = 2 * o.pairs;
    const rlim_t files = bench_support::raise_descriptor_limit();
    if (files < rlim_t(links + 256)) {
        std::fprintf(stderr, "bench_standin_dm: descriptor limit %lu is below %d\n",
                     (unsigned long)files, links + 256);
        return 1;
    }

    QTemporaryDir data;
    QElapsedTimer clock;
    clock.start();
    const std::vector<Account> accounts = seed(data.path(), o.pairs);
    if (accounts.size() != size_t(links)) {
        std::fprintf(stderr, "bench_standin_dm: the accounts could not be written\n");
        return 1;
    }
    QProcess standin;
    const QString url = bench_support::start_standin_for_links(standin, o.standin, data.path(), links);
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_standin_dm: the stand-in did not start (%s)\n",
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
        clients[i] = std::make_unique<Client>(accounts[i], clock, tally);
        clients[i]->open(QUrl(url));
    });
    QElapsedTimer linking;
    linking.start();
    while (tally.ready.load() < links && linking.elapsed() < 120000) QThread::msleep(10);
    std::printf("pairs=%d senders_per_pair=%d links=%d linked=%d in %.1fs threads=%d\n", o.pairs,
                o.senders, links, tally.ready.load(), double(linking.elapsed()) / 1000.0,
                o.threads);
    std::fflush(stdout);

    const qint64 pid = standin.processId();
    // The whole process, and its main thread, where the messages are judged and stored; the
    // link threads write the frames.
    const double cpu0 = bench_support::cpu_seconds(pid);
    const double main0 = bench_support::cpu_seconds(pid, pid);
    tally.sending.store(true);
    on_each([&](size_t i) {
        if (o.senders == 2 || i % 2 == 0) clients[i]->start();
    });
    QThread::msleep(qint64(o.seconds) * 1000);
    tally.sending.store(false);
    on_each([&](size_t i) { clients[i]->stop(); });
    // What is still on its way comes in.
    QElapsedTimer drain;
    drain.start();
    while ((tally.echoed.load() + tally.refused.load() < tally.sent.load() ||
            tally.delivered.load() + tally.refused.load() < tally.sent.load()) &&
           drain.elapsed() < 5000)
        QThread::msleep(20);
    const double cpu1 = bench_support::cpu_seconds(pid);
    const double main1 = bench_support::cpu_seconds(pid, pid);

    on_each([&](size_t i) { clients[i].reset(); });
    workers.reset();
    standin.terminate();
    if (!standin.waitForFinished(10000)) standin.kill();
    const bool clean = standin.exitStatus() == QProcess::NormalExit && standin.exitCode() == 0;

    std::lock_guard guard(tally.lock);
    const std::vector<qint64>& l = tally.echo_ns;
    const int sent = tally.sent.load();
    const int lost_echo = sent - tally.echoed.load() - tally.refused.load();
    const int lost_delivery = sent - tally.delivered.load() - tally.refused.load();
    std::printf("sent=%d echoed=%d delivered=%d refused=%d rate=%.0f/s\n", sent,
                tally.echoed.load(), tally.delivered.load(), tally.refused.load(),
                double(sent) / o.seconds);
    std::printf("echo p50=%.3fms p99=%.3fms max=%.3fms\n", bench_support::percentile_ms(l, 50),
                bench_support::percentile_ms(l, 99), bench_support::percentile_ms(l, 100));
    std::printf("stand-in cpu per message: %.3f ms, main thread %.3f ms; standin_exit=%s\n",
                sent > 0 ? 1e3 * (cpu1 - cpu0) / sent : 0.0,
                sent > 0 ? 1e3 * (main1 - main0) / sent : 0.0, clean ? "clean" : "FAILED");
    std::printf("standin_dm p99_ms=%.3f lost=%d refused=%d\n", bench_support::percentile_ms(l, 99),
                std::max(lost_echo, lost_delivery), tally.refused.load());
    return lost_echo == 0 && lost_delivery == 0 && tally.refused.load() == 0 && clean ? 0 : 1;
}
