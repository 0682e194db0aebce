// Load run on the local stand-in: starts the real veldor-standin on free loopback ports, opens
// many WebSocket links that sign in as fresh guests the way the client does (guest_auth with
// no stored token, then ui_hello once the guest is ready), and pings each link for a while.
// Prints the handshake time (open -> guest_state), the ping round trip and the lost links.
//
//   bench_standin_load [--clients 500] [--seconds 30] [--ping-ms 10000] [--threads 4]
//                      [--standin PATH]
//
// The client pings every 10 s; --ping-ms lower gives more samples and more load.
// --wrong-passwords N adds N clients that send wrong passwords to the auth service one after
// another while the links ping: the password hashing must not slow the game link down. The
// stand-in runs with its per-address limits and the brute-force limiter off, so the run
// measures the server itself (every client comes from loopback).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "../support/proc_cpu.h"
#include "../support/standin_start.h"

namespace {

struct Options {
    int clients = 500;
    int seconds = 30;
    int ping_ms = 10000;
    int threads = 4;
    int wrong_passwords = 0;
    QString standin = QStringLiteral(VELDOR_STANDIN_EXE);
};

// Where the stand-in answers.
struct Endpoints {
    QString game;
    QString auth;
    QString key;
};

// What every worker thread hands back.
struct Results {
    std::mutex lock;
    std::vector<qint64> handshake_ns;
    std::vector<qint64> open_ns;  // open -> the WebSocket upgrade answered
    std::vector<qint64> rtt_ns;
    int lost = 0;           // closed or failed before the end of its run
    int never_ready = 0;    // no guest_state within the handshake limit
    int missing_pongs = 0;  // pings still unanswered at the end
    int skipped_pings = 0;  // a ping was due while the last one was unanswered
    int errors = 0;         // "error"/"acct_error" frames received
};

// Pinging starts for every link at once, when each has signed in or given up, so the round
// trips measure the steady load rather than pings queued behind the opening burst.
struct Phase {
    int clients = 0;
    std::atomic<int> settled{0};
    std::atomic<qint64> ping_start_ms{-1};
};

constexpr qint64 HANDSHAKE_LIMIT_MS = 20000;
constexpr qint64 LAST_PONG_GRACE_MS = 3000;

QString text_of(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// One guest link; lives in its worker's thread.
class Client {
public:
    Client(const QUrl& url, const Options& options, const QElapsedTimer& clock, Phase& phase)
        : _url(url), _options(options), _clock(clock), _phase(phase)
    {
        _ping.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_socket, &QWebSocket::connected, [this] {
            open_ns = _clock.nsecsElapsed() - _opened_ns;
            _socket.sendTextMessage(text_of({{QStringLiteral("type"), QStringLiteral("guest_auth")},
                                             {QStringLiteral("token"), QString()}}));
        });
        QObject::connect(&_socket, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { _receive(text); });
        QObject::connect(&_socket, &QWebSocket::disconnected, [this] {
            if (!_finished) {
                _lost = true;
                _settle();
                _finish();
            }
        });
        QObject::connect(&_ping, &QTimer::timeout, [this] { _send_ping(); });
    }

    void open()
    {
        _opened_ns = _clock.nsecsElapsed();
        _socket.open(_url);
    }

    // Called on the worker's tick: handshake limit and end of the pinging time.
    void tick()
    {
        if (_finished) return;
        const qint64 now_ms = _clock.elapsed();
        if (!_ready && now_ms - _opened_ns / 1000000 > HANDSHAKE_LIMIT_MS) {
            _never_ready = true;
            _settle();
            _finish();
            return;
        }
        const qint64 start_ms = _phase.ping_start_ms.load();
        if (_ready && !_pinging && start_ms >= 0) _start_pinging(start_ms);
        if (_pinging && now_ms >= _stop_ms) {
            _ping.stop();
            if (!_in_flight || now_ms >= _stop_ms + LAST_PONG_GRACE_MS) {
                _missing_pong = _in_flight;
                _finish();
            }
        }
    }

    bool finished() const { return _finished; }
    void close() { _socket.abort(); }

    qint64 handshake_ns = -1;
    qint64 open_ns = -1;
    std::vector<qint64> rtt_ns;
    int skipped = 0;
    int errors = 0;
    bool lost() const { return _lost; }
    bool never_ready() const { return _never_ready; }
    bool missing_pong() const { return _missing_pong; }

private:
    void _receive(const QString& text)
    {
        const qint64 now = _clock.nsecsElapsed();
        const QJsonObject msg = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString type = msg.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("pong")) {
            if (_in_flight) rtt_ns.push_back(now - _ping_sent_ns);
            _in_flight = false;
        } else if (type == QLatin1String("guest_state") && !_ready) {
            handshake_ns = now - _opened_ns;
            _ready = true;
            _socket.sendTextMessage(text_of({{QStringLiteral("type"), QStringLiteral("ui_hello")},
                                             {QStringLiteral("platform"), QStringLiteral("Linux")},
                                             {QStringLiteral("version"), QStringLiteral("0.38")},
                                             {QStringLiteral("w"), 1600},
                                             {QStringLiteral("h"), 1000},
                                             {QStringLiteral("mobile"), false},
                                             {QStringLiteral("device"), QStringLiteral("Linux")}}));
            _settle();
        } else if (type == QLatin1String("error") || type == QLatin1String("acct_error")) {
            ++errors;
        }
    }

    void _settle()
    {
        if (_settled) return;
        _settled = true;
        _phase.settled.fetch_add(1);
    }

    void _start_pinging(qint64 start_ms)
    {
        _pinging = true;
        _stop_ms = start_ms + qint64(_options.seconds) * 1000;
        // Links ping out of step with each other, as many clients started apart would.
        const int first = int(QRandomGenerator::global()->bounded(_options.ping_ms));
        QTimer::singleShot(first, &_ping, [this] {
            if (_finished || _clock.elapsed() >= _stop_ms) return;
            _send_ping();
            _ping.start(_options.ping_ms);
        });
    }

    void _send_ping()
    {
        if (_finished || _clock.elapsed() >= _stop_ms) return;
        if (_in_flight) {
            ++skipped;
            return;
        }
        _in_flight = true;
        _ping_sent_ns = _clock.nsecsElapsed();
        _socket.sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
    }

    void _finish()
    {
        _finished = true;
        _ping.stop();
    }

    QUrl _url;
    const Options& _options;
    const QElapsedTimer& _clock;
    Phase& _phase;
    QWebSocket _socket;
    QTimer _ping;
    qint64 _opened_ns = 0;
    qint64 _ping_sent_ns = 0;
    qint64 _stop_ms = 0;
    bool _ready = false;
    bool _settled = false;
    bool _pinging = false;
    bool _in_flight = false;
    bool _finished = false;
    bool _lost = false;
    bool _never_ready = false;
    bool _missing_pong = false;
};

void run_worker(int count, const QUrl& url, const Options& options, const QElapsedTimer& clock,
                Phase& phase, Results& results)
{
    QEventLoop loop;
    std::vector<std::unique_ptr<Client>> clients;
    clients.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        clients.push_back(std::make_unique<Client>(url, options, clock, phase));
    for (auto& c : clients) c->open();

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        qint64 unset = -1;
        if (phase.settled.load() == phase.clients)
            phase.ping_start_ms.compare_exchange_strong(unset, clock.elapsed());
        bool all = true;
        for (auto& c : clients) {
            c->tick();
            all = all && c->finished();
        }
        if (all) loop.quit();
    });
    tick.start(50);
    loop.exec();

    std::lock_guard guard(results.lock);
    for (auto& c : clients) {
        if (c->handshake_ns >= 0) results.handshake_ns.push_back(c->handshake_ns);
        if (c->open_ns >= 0) results.open_ns.push_back(c->open_ns);
        results.rtt_ns.insert(results.rtt_ns.end(), c->rtt_ns.begin(), c->rtt_ns.end());
        results.lost += c->lost() ? 1 : 0;
        results.never_ready += c->never_ready() ? 1 : 0;
        results.missing_pongs += c->missing_pong() ? 1 : 0;
        results.skipped_pings += c->skipped;
        results.errors += c->errors;
        c->close();
    }
}

// Makes the kernel's descriptor table of this process hold `count` descriptors now. The
// clients of a real burst each have their own table; one process holding all of them would
// otherwise grow its table mid-burst, and every growth stalls all its threads for an RCU grace
// period (tens of milliseconds), which would be counted as the server's time.
void reserve_descriptors(int count)
{
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0) return;
    const int top = ::fcntl(probe, F_DUPFD_CLOEXEC, count - 1);
    if (top >= 0) ::close(top);
    ::close(probe);
}

bool parse(const QStringList& args, Options& o)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool has_value = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--clients") && has_value)
            o.clients = args[++i].toInt(&ok);
        else if (a == QLatin1String("--seconds") && has_value)
            o.seconds = args[++i].toInt(&ok);
        else if (a == QLatin1String("--ping-ms") && has_value)
            o.ping_ms = args[++i].toInt(&ok);
        else if (a == QLatin1String("--threads") && has_value)
            o.threads = args[++i].toInt(&ok);
        else if (a == QLatin1String("--wrong-passwords") && has_value)
            o.wrong_passwords = args[++i].toInt(&ok);
        else if (a == QLatin1String("--standin") && has_value)
            o.standin = args[++i];
        else
            return false;
        if (!ok) return false;
    }
    return o.clients > 0 && o.seconds > 0 && o.ping_ms > 0 && o.threads > 0 &&
           o.wrong_passwords >= 0;
}

// Sends wrong passwords, one request after another, until `stop`; counts the answers.
void run_wrong_passwords(const Endpoints& at, const std::atomic<bool>& stop,
                         std::atomic<int>& answered)
{
    QEventLoop loop;
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(at.auth + QStringLiteral("/auth/v1/token?grant_type=password")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("apikey", at.key.toUtf8());
    const QByteArray body = R"({"email":"alvo@exemplo.com","password":"senha-errada"})";
    std::function<void()> next = [&] {
        if (stop.load()) return loop.quit();
        QNetworkReply* reply = nam.post(request, body);
        QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
            answered.fetch_add(1);
            reply->deleteLater();
            next();
        });
    };
    next();
    loop.exec();
}

// Starts the stand-in on free ports with every per-address limit off.
Endpoints start_standin(QProcess& process, const QString& exe, const QString& data)
{
    const QString config = data + QStringLiteral("/bench.cfg");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(
        "[limits]\nmax_connections_per_address=0\nsignin_limiter=false\n"
        "ui_per_minute=0\ntracking_per_minute=0\nguest_new_per_hour=0\n");
    file.close();
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const QByteArray out = bench_support::start_standin(process, exe, data, config);
    if (out.isEmpty()) return {};
    std::fputs(out.constData(), stdout);
    Endpoints at;
    at.game = bench_support::standin_value(out, "VELDOR_SERVER_URL");
    at.auth = bench_support::standin_value(out, "VELDOR_SUPABASE_URL");
    at.key = bench_support::standin_value(out, "VELDOR_SUPABASE_KEY");
    return at;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(stderr,
                     "usage: bench_standin_load [--clients N] [--seconds S] [--ping-ms P] "
                     "[--threads T] [--wrong-passwords N] [--standin PATH]\n");
        return 2;
    }
    QTemporaryDir data;
    QProcess standin;
    const Endpoints at = start_standin(standin, options.standin, data.path());
    const QString url = at.game;
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_standin_load: the stand-in did not start (%s)\n",
                     qPrintable(options.standin));
        return 1;
    }
    std::printf("clients=%d seconds=%d ping_ms=%d threads=%d wrong_passwords=%d\n", options.clients,
                options.seconds, options.ping_ms, options.threads, options.wrong_passwords);
    std::fflush(stdout);

    // The game's thread, where every handshake's message is answered: its CPU time over the
    // opening burst says what the burst costs it whatever else the machine runs.
    const qint64 pid = standin.processId();
    const double main_cpu_before = bench_support::cpu_seconds(pid, pid);
    const double server_cpu_before = bench_support::cpu_seconds(pid, 0);
    const double clients_cpu_before = bench_support::cpu_seconds(QCoreApplication::applicationPid(), 0);
    // A socket per client, and room for the guessers and the process itself.
    reserve_descriptors(options.clients + options.wrong_passwords + 256);
    QElapsedTimer clock;
    clock.start();
    Results results;
    Phase phase;
    phase.clients = options.clients;
    std::vector<QThread*> workers;
    const int threads = std::min(options.threads, options.clients);
    for (int t = 0; t < threads; ++t) {
        const int count = options.clients / threads + (t < options.clients % threads ? 1 : 0);
        QThread* worker = QThread::create([=, &options, &clock, &phase, &results] {
            run_worker(count, QUrl(url), options, clock, phase, results);
        });
        worker->start();
        workers.push_back(worker);
    }
    std::atomic<bool> stop_guessing{false};
    std::atomic<int> guesses{0};
    std::vector<QThread*> guessers;
    for (int g = 0; g < options.wrong_passwords; ++g) {
        QThread* guesser = QThread::create(
            [&at, &stop_guessing, &guesses] { run_wrong_passwords(at, stop_guessing, guesses); });
        guesser->start();
        guessers.push_back(guesser);
    }
    while (phase.settled.load() < phase.clients &&
           clock.elapsed() < HANDSHAKE_LIMIT_MS + 1000)
        QThread::msleep(5);
    const double burst_main_cpu = bench_support::cpu_seconds(pid, pid) - main_cpu_before;
    const double burst_server_cpu = bench_support::cpu_seconds(pid, 0) - server_cpu_before;
    const double burst_clients_cpu =
        bench_support::cpu_seconds(QCoreApplication::applicationPid(), 0) - clients_cpu_before;
    const double burst_s = double(clock.elapsed()) / 1000.0;
    for (QThread* w : workers) {
        w->wait();
        delete w;
    }
    stop_guessing.store(true);
    for (QThread* g : guessers) {
        g->wait();
        delete g;
    }
    const double wall_s = double(clock.elapsed()) / 1000.0;

    standin.terminate();
    if (!standin.waitForFinished(5000)) standin.kill();
    const bool standin_ok = standin.exitStatus() == QProcess::NormalExit && standin.exitCode() == 0;

    const int lost = results.lost + results.never_ready + results.missing_pongs;
    const double p99_rtt = bench_support::percentile_ms(results.rtt_ns, 99);
    const double p99_hs = bench_support::percentile_ms(results.handshake_ns, 99);
    std::printf("handshakes=%zu p50=%.3fms p99=%.3fms max=%.3fms\n", results.handshake_ns.size(),
                bench_support::percentile_ms(results.handshake_ns, 50), p99_hs,
                bench_support::percentile_ms(results.handshake_ns, 100));
    std::printf("upgrades p50=%.3fms p99=%.3fms\n", bench_support::percentile_ms(results.open_ns, 50),
                bench_support::percentile_ms(results.open_ns, 99));
    std::printf("pings=%zu p50=%.3fms p99=%.3fms max=%.3fms skipped=%d\n", results.rtt_ns.size(),
                bench_support::percentile_ms(results.rtt_ns, 50), p99_rtt, bench_support::percentile_ms(results.rtt_ns, 100),
                results.skipped_pings);
    std::printf(
        "closed=%d never_ready=%d missing_pongs=%d error_frames=%d wall=%.1fs "
        "standin_exit=%s%s\n",
        results.lost, results.never_ready, results.missing_pongs, results.errors, wall_s,
        standin_ok ? "clean" : "FAILED",
        standin_ok ? ""
                   : qPrintable(QStringLiteral(" (%1 %2)")
                                    .arg(standin.exitStatus() == QProcess::CrashExit
                                             ? QStringLiteral("crashed")
                                             : QStringLiteral("exit code"))
                                    .arg(standin.exitCode())));
    if (options.wrong_passwords > 0) std::printf("wrong_password_answers=%d\n", guesses.load());
    if (burst_main_cpu >= 0 && !results.handshake_ns.empty())
        std::printf("opening burst: %.0f ms; stand-in main thread cpu=%.0f ms (%.0f us per "
                    "handshake), whole stand-in %.0f ms, clients %.0f ms\n",
                    1e3 * burst_s, 1e3 * burst_main_cpu,
                    1e6 * burst_main_cpu / double(results.handshake_ns.size()),
                    1e3 * burst_server_cpu, 1e3 * burst_clients_cpu);
    std::printf("standin_load p99_rtt_ms=%.3f p99_handshake_ms=%.3f lost=%d\n", p99_rtt, p99_hs,
                lost);
    return 0;
}
