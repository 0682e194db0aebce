// Match load on the local stand-in: starts the real veldor-standin on free loopback ports and
// plays many casual matches at once, two guest links each. Every link answers a state that
// gives it the move with a random legal move: first paced (after 100-300 ms, as people and
// bots play), then as soon as the state arrives (saturation). Prints the move round trip
// (move sent -> the mover's next state) p50/p99, the states lost or out of order (a ply that
// skips or goes back), and the moves per second of the saturation run.
//
//   bench_standin_match [--matches 128] [--seconds 20] [--saturation-seconds 10]
//                       [--threads 4] [--standin PATH]

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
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

#include "../support/json_link.h"
#include "../support/proc_cpu.h"
#include "../support/standin_start.h"
#include "chess/rules.h"

namespace {

struct Options {
    int matches = 128;
    int seconds = 20;
    int saturation_seconds = 10;
    int threads = 4;
    QString standin = QStringLiteral(VELDOR_STANDIN_EXE);
};

std::optional<chess::Rules> read_position(const QJsonObject& p)
{
    chess::Rules r;
    r.board.clear();
    for (const QJsonValue v : p.value("board").toArray()) {
        const QJsonArray t = v.toArray();
        r.board.set({t[0].toInt(), t[1].toInt()}, chess::Piece::from_code(t[2].toString().toStdString()));
    }
    r.turn = p.value("turn").toString() == "b" ? chess::BLACK : chess::WHITE;
    r.rights = p.value("rights").toString().toStdString();
    const QJsonArray ep = p.value("ep").toArray();
    r.ep = {ep[0].toInt(), ep[1].toInt()};
    r.halfmove = p.value("halfmove").toInt();
    r.ply = p.value("ply").toInt();
    return r;
}

// One player: a guest link that queues, plays random legal moves and queues again after a game.
class Player : public QObject {
public:
    Player(const QString& url, std::atomic<bool>& paced) : _paced(paced)
    {
        connect(&_socket, &QWebSocket::connected, this,
                [this] { _send({{"type", "guest_auth"}}); });
        connect(&_socket, &QWebSocket::textMessageReceived, this, &Player::_receive);
        _delay.setSingleShot(true);
        connect(&_delay, &QTimer::timeout, this, &Player::_move);
        _socket.open(QUrl(url));
    }
    std::vector<qint64> rtt;
    long moves = 0;
    int lost = 0;          // a state whose ply skipped one
    int out_of_order = 0;  // a state whose ply went back within a match
    int errors = 0, games = 0;

private:
    void _send(const QJsonObject& m) { bench_support::send_json(_socket, m); }
    void _receive(const QString& text)
    {
        const QJsonObject m = bench_support::read_json(text);
        const QString type = m.value("type").toString();
        if (type == "guest_state") {
            _send({{"type", "casual_queue"}, {"mode", "casual_20min"}});
        } else if (type == "casual_found") {
            _match = m.value("match_id").toString();
            _me = m.value("you").toString() == "b" ? chess::BLACK : chess::WHITE;
            _last_ply = -1;
            _moved_ply = -1;
        } else if (type == "casual_state" && m.value("match_id").toString() == _match) {
            const int ply = m.value("position").toObject().value("ply").toInt();
            if (_last_ply >= 0 && ply < _last_ply) ++out_of_order;
            if (_last_ply >= 0 && ply > _last_ply + 1) ++lost;
            _last_ply = std::max(_last_ply, ply);
            if (_sent_at > 0 && ply == _sent_ply + 1) {
                rtt.push_back(_clock.nsecsElapsed() - _sent_at);
                _sent_at = 0;
            }
            if (m.value("status").toString() != "playing") return;
            _position = read_position(m.value("position").toObject());
            // A state can come again for a ply already answered; a second move there would be
            // refused as out of turn, which the count of errors is not for.
            if (!_position || _position->turn != _me || _delay.isActive() || ply == _moved_ply)
                return;
            if (_paced) _delay.start(int(QRandomGenerator::global()->bounded(100, 301)));
            else _move();
        } else if (type == "casual_result") {
            ++games;
            _match.clear();
            _send({{"type", "casual_queue"}, {"mode", "casual_20min"}});
        } else if (type.endsWith("_error")) {
            ++errors;
        }
    }
    void _move()
    {
        if (!_position || _match.isEmpty()) return;
        const auto moves_now = _position->legal_moves();
        if (moves_now.empty()) return;
        const chess::Move mv = moves_now[QRandomGenerator::global()->bounded(int(moves_now.size()))];
        _sent_ply = _position->ply;
        _moved_ply = _position->ply;
        if (!_clock.isValid()) _clock.start();
        _sent_at = std::max<qint64>(1, _clock.nsecsElapsed());
        ++moves;
        _send({{"type", "casual_move"}, {"match_id", _match}, {"from", QJsonArray{mv.from.x, mv.from.y}},
               {"to", QJsonArray{mv.to.x, mv.to.y}}, {"promotion", QString(QChar(mv.promotion))}});
        _position.reset();
    }

    std::atomic<bool>& _paced;
    QWebSocket _socket;
    QTimer _delay;
    QElapsedTimer _clock;
    QString _match;
    char _me = chess::WHITE;
    int _last_ply = -1;
    int _sent_ply = 0;
    int _moved_ply = -1;
    qint64 _sent_at = 0;
    std::optional<chess::Rules> _position;
};

QString start_standin(QProcess& process, const QString& exe, const QString& data)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELDOR_STANDIN_AI_WAIT_MS", "600000");  // people only
    // Without the countdown before each game, the saturation run measures moves, not waits.
    env.insert("VELDOR_STANDIN_START_MS", "0");
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    // Hundreds of guest links from one address: the per-address limits are off for the run,
    // and so is the per-link message limit, which the saturation run exceeds by design.
    const QString cfg = data + "/bench.cfg";
    QFile f(cfg);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("[limits]\nmax_connections=0\nmax_connections_per_address=0\nguest_new_burst=0\n"
            "guest_new_per_hour=0\nsilent_timeout_ms=0\nauth_timeout_ms=0\nmatch_per_second=0\n");
    f.close();
    return bench_support::standin_value(bench_support::start_standin(process, exe, data, cfg),
                                        "VELDOR_SERVER_URL");
}

struct Phase {
    std::vector<qint64> rtt;
    long moves = 0;
    int lost = 0, out_of_order = 0, errors = 0, games = 0;
};

qint64 pct(std::vector<qint64>& v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString k = args[i], v = args[i + 1];
        if (k == "--matches") o.matches = v.toInt();
        else if (k == "--seconds") o.seconds = v.toInt();
        else if (k == "--saturation-seconds") o.saturation_seconds = v.toInt();
        else if (k == "--threads") o.threads = std::max(1, v.toInt());
        else if (k == "--standin") o.standin = v;
        else {
            std::fprintf(stderr, "usage: bench_standin_match [--matches N] [--seconds S] "
                                 "[--saturation-seconds S] [--threads T] [--standin PATH]\n");
            return 2;
        }
    }
    QTemporaryDir data;
    QProcess standin;
    const QString url = start_standin(standin, o.standin, data.path());
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_standin_match: the stand-in did not start\n");
        return 1;
    }
    std::printf("matches=%d links=%d threads=%d\n", o.matches, o.matches * 2, o.threads);

    std::atomic<bool> paced{true};
    std::atomic<int> phase{0};  // 0 warm-up+paced, 1 saturation, 2 done
    std::vector<Phase> phases(2);
    std::mutex phases_lock;
    std::vector<std::unique_ptr<QThread>> threads;
    const int links = o.matches * 2;
    for (int t = 0; t < o.threads; ++t) {
        const int count = links / o.threads + (t < links % o.threads ? 1 : 0);
        threads.emplace_back(QThread::create([&, count] {
            std::vector<std::unique_ptr<Player>> players;
            for (int i = 0; i < count; ++i)
                players.push_back(std::make_unique<Player>(url, paced));
            int seen = 0;
            auto collect = [&](int into) {
                Phase p;
                for (auto& pl : players) {
                    p.rtt.insert(p.rtt.end(), pl->rtt.begin(), pl->rtt.end());
                    pl->rtt.clear();
                    p.moves += std::exchange(pl->moves, 0);
                    p.lost += std::exchange(pl->lost, 0);
                    p.out_of_order += std::exchange(pl->out_of_order, 0);
                    p.errors += std::exchange(pl->errors, 0);
                    p.games += std::exchange(pl->games, 0);
                }
                std::lock_guard g(phases_lock);
                Phase& to = phases[std::size_t(into)];
                to.rtt.insert(to.rtt.end(), p.rtt.begin(), p.rtt.end());
                to.moves += p.moves;
                to.lost += p.lost;
                to.out_of_order += p.out_of_order;
                to.errors += p.errors;
                to.games += p.games;
            };
            while (seen < 2) {
                QEventLoop loop;
                QTimer::singleShot(20, &loop, &QEventLoop::quit);
                loop.exec();
                if (phase.load() > seen) {
                    collect(seen);
                    ++seen;
                }
            }
        }));
        threads.back()->start();
    }
    // Give every link time to connect and be paired, then measure.
    QThread::msleep(4000);
    QThread::sleep(unsigned(o.seconds));
    paced = false;
    phase = 1;
    QElapsedTimer sat;
    sat.start();
    const qint64 pid = standin.processId();
    const double cpu_before = bench_support::cpu_seconds(pid);
    const double main_before = bench_support::cpu_seconds(pid, pid);
    QThread::sleep(unsigned(o.saturation_seconds));
    const double sat_s = double(sat.elapsed()) / 1000.0;
    const double server_cpu = bench_support::cpu_seconds(pid) - cpu_before;
    // The match engine's thread; the links are read and written on threads of their own.
    const double main_cpu = bench_support::cpu_seconds(pid, pid) - main_before;
    phase = 2;
    for (auto& t : threads) t->wait();
    standin.terminate();
    standin.waitForFinished(5000);

    Phase& p = phases[0];
    std::printf("paced: moves=%ld rtt_p50=%.2f ms rtt_p99=%.2f ms lost=%d out_of_order=%d "
                "errors=%d games=%d\n",
                p.moves, double(pct(p.rtt, 0.5)) / 1e6, double(pct(p.rtt, 0.99)) / 1e6, p.lost,
                p.out_of_order, p.errors, p.games);
    Phase& s = phases[1];
    std::printf("saturation: moves=%ld moves_per_s=%.0f rtt_p50=%.2f ms rtt_p99=%.2f ms lost=%d "
                "out_of_order=%d errors=%d games=%d\n",
                s.moves, double(s.moves) / sat_s, double(pct(s.rtt, 0.5)) / 1e6,
                double(pct(s.rtt, 0.99)) / 1e6, s.lost, s.out_of_order, s.errors, s.games);
    // On a shared machine the rate follows the load; the server's own CPU time per move does
    // not, and says what one core could carry.
    if (server_cpu > 0 && s.moves > 0)
        std::printf("saturation: server cpu=%.0f%% of one core, %.1f us per move (%.0f moves/s "
                    "per core)\n",
                    100.0 * server_cpu / sat_s, 1e6 * server_cpu / double(s.moves),
                    double(s.moves) / server_cpu);
    if (main_cpu > 0 && s.moves > 0)
        std::printf("saturation: engine thread cpu=%.0f%% of one core, %.1f us per move (%.0f "
                    "moves/s on one core)\n",
                    100.0 * main_cpu / sat_s, 1e6 * main_cpu / double(s.moves),
                    double(s.moves) / main_cpu);
    return p.lost + p.out_of_order + s.lost + s.out_of_order == 0 ? 0 : 1;
}
