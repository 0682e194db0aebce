// Load run on the room server: starts the real veldor-room-server on a free loopback port
// (per-address limits opened, since every client comes from 127.0.0.1), fills it with rooms of
// two clients and lets them play random legal moves, with the client's 12 s ping; a finished
// game is restarted by both votes. Each seat thinks between half and one and a half times
// --think-ms (on average --think-ms) after the state that lets it act: seats that all waited
// the same time would move in step and reach the server in bursts, which times the queue behind
// the burst rather than a move. Prints the move round trip (send -> the state that answers it),
// the most moves sent within one millisecond (how bursty the load was), the lost updates (a
// revision some seat never received, or a move never answered) and the server's resident
// memory idle, with the rooms' connections, and with all 512 connection slots taken.
//
//   bench_rooms_load [--rooms 128] [--seconds 30] [--think-ms 100] [--threads 4]
//                    [--server PATH]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "../support/json_link.h"
#include "../support/proc_cpu.h"
#include "chess/rules.h"
#include "move_answer.h"

namespace {

// Filled in by main before any thread starts, then shared by const reference with each worker and
// client, so it must stay alive and unchanged until the threads have ended.
struct Options {
    int rooms = 128;
    int seconds = 30;
    int think_ms = 100;
    int threads = 4;
    QString server = QStringLiteral(VELDOR_ROOM_SERVER_EXE);
};

// Shared by all worker threads, which take `lock` for each write. Main reads it without the lock,
// but only after the threads were waited for. `rtt_ns` and `sent_ns` grow together, one entry each
// per answered request, restart votes and promotions included.
struct Results {
    std::mutex lock;
    std::vector<qint64> rtt_ns;
    std::vector<qint64> sent_ns;  // when each answered move was sent
    long moves = 0;
    long lost = 0;
    long errors = 0;
    long closed = 0;
};

// One time base for all threads, so that send times from different seats can be compared in
// `busiest_ms`. Main starts it before the first worker exists; readings mean nothing before that.
QElapsedTimer& clock_ns()
{
    static QElapsedTimer t;
    return t;
}

// One seat of one room.
class Client : public QObject {
public:
    Client(const Options& o, Results& results, unsigned seed)
        : _o(o), _results(results), _rng(seed)
    {
        connect(&ws, &QWebSocket::textMessageReceived, this, &Client::_on_text);
        // A disconnect counts only while the seat is playing; after `quiesce` the run is closing
        // the sockets itself.
        connect(&ws, &QWebSocket::disconnected, this, [this] {
            if (!_stopping) ++closed;
        });
        _ping.setInterval(12000);
        connect(&_ping, &QTimer::timeout, this, [this] { _send({{"type", "ping"}}); });
        _think.setSingleShot(true);
        // Qt moves a coarse timer by up to 5 % onto a round boundary (a whole 100 ms for a
        // 100 ms wait), which lines the seats up into bursts.
        _think.setTimerType(Qt::PreciseTimer);
        connect(&_think, &QTimer::timeout, this, &Client::_act);
    }

    QWebSocket ws;
    QString code;
    char color = 0;
    int closed = 0;
    std::function<void(const QString&)> on_code;  // White tells its partner the code

    // The greeting is kept in a member because the socket connects later, from the event loop. The
    // ping starts only then, since there is nothing to send it on before.
    void open(const QUrl& url, QJsonObject greeting)
    {
        _greeting = std::move(greeting);
        connect(&ws, &QWebSocket::connected, this, [this] {
            _send(_greeting);
            _ping.start();
        });
        ws.open(url);
    }
    // No more moves; answers still on their way are taken.
    void quiesce()
    {
        _stopping = true;
        _think.stop();
        _ping.stop();
    }
    // What never arrived: an unanswered move and the revisions this seat missed.
    long lost() const { return (_sent_at >= 0 ? 1 : 0) + _gaps(); }
    void close() { ws.close(); }

private:
    // The flush pushes the text towards the socket at once instead of at the next turn of the
    // event loop, a delay that would otherwise count in the round trip.
    void _send(const QJsonObject& m)
    {
        bench_support::send_json(ws, m);
        ws.flush();
    }

    void _on_text(const QString& text)
    {
        const QJsonObject m = bench_support::read_json(text);
        const QString type = m.value("type").toString();
        // The room code is known only from White's welcome, so that message is what sets off
        // Black's connection. A state needs `color` to be set, both to match votes and to know
        // whose turn it is.
        if (type == QLatin1String("welcome")) {
            code = m.value("room").toString();
            color = m.value("color").toString() == QLatin1String("b") ? 'b' : 'w';
            if (color == 'w' && on_code) on_code(code);
        } else if (type == QLatin1String("state")) {
            _state(m);
        } else if (type == QLatin1String("error")) {
            // An error leaves `_sent_at` as it is: the request still waits for a state that
            // answers it, and counts as lost if none comes.
            std::lock_guard<std::mutex> g(_results.lock);
            ++_results.errors;
        }
    }

    void _state(const QJsonObject& m)
    {
        const int revision = m.value("revision").toInt();
        // Counting starts at the first state with the game started and both seats connected.
        // Earlier revisions, which a seat may have joined too late to see, are no gaps.
        if (_first_revision < 0 && m.value("started").toBool() &&
            m.value("white_connected").toBool() && m.value("black_connected").toBool())
            _first_revision = revision;
        if (_first_revision >= 0) _seen.insert(revision);
        _last_revision = std::max(_last_revision, revision);
        if (_sent_at >= 0 && rooms_bench::answers(m, _sent, color)) {
            // Read before taking the lock, so waiting for other threads to store their results is
            // not added to the server's time.
            const qint64 rtt = clock_ns().nsecsElapsed() - _sent_at;
            std::lock_guard<std::mutex> g(_results.lock);
            _results.rtt_ns.push_back(rtt);
            _results.sent_ns.push_back(_sent_at);
            ++_results.moves;
            _sent_at = -1;
        }
        _last = m;
        // At most one request is out per seat: nothing new is planned until the last one is
        // answered. This runs after the answer check above, so the state that answers a request
        // can also start the next wait.
        if (_stopping || _first_revision < 0 || _sent_at >= 0) return;
        if (_wants_to_act()) {
            // With 100 ms this draws from 50 to 150, both ends included. Starting a timer that
            // already runs begins the wait again, so a newer state replaces the older plan.
            _think.start(std::uniform_int_distribution<int>(_o.think_ms / 2,
                                                            _o.think_ms * 3 / 2)(_rng));
        }
    }

    bool _wants_to_act() const
    {
        if (!_last.value("white_connected").toBool() || !_last.value("black_connected").toBool())
            return false;
        const QString mine = QString(QChar::fromLatin1(color));
        // A finished game is looked at first: `turn` no longer matters then, and the seat has
        // something to do only until its own vote is listed.
        if (_last.value("game_over").toBool()) {
            for (const QJsonValue& v : _last.value("restart_votes").toArray()) {
                if (v.toString() == mine) return false;
            }
            return true;
        }
        // During a promotion the seat named in `promotion_color` acts, whatever `turn` says.
        if (_last.value("promotion_pending").toBool())
            return _last.value("promotion_color").toString() == mine;
        return _last.value("turn").toString() == mine;
    }

    // Plays on the latest state.
    void _act()
    {
        // Checked again because a state that came in during the wait may have taken the turn away;
        // `_state` does not stop the timer in that case.
        if (_stopping || !_wants_to_act()) return;
        const int revision = _last.value("revision").toInt();
        QJsonObject m{{"revision", revision}};
        const bool restart = _last.value("game_over").toBool();
        if (restart) {
            m["type"] = "restart";
        } else if (_last.value("promotion_pending").toBool()) {
            m["type"] = "promote";
            m["kind"] = "Q";
        } else {
            // The position is rebuilt from the message each time, so the client keeps no board of
            // its own that could drift from the server's. Each board entry is read as x, y and
            // piece code.
            chess::Rules r;
            r.board.clear();
            for (const QJsonValue& v : _last.value("board").toArray()) {
                const QJsonArray e = v.toArray();
                r.board.set({e.at(0).toInt(), e.at(1).toInt()},
                            chess::Piece::from_code(e.at(2).toString().toStdString()));
            }
            r.turn = color;
            r.rights = _last.value("rights").toString().toStdString();
            const QJsonArray ep = _last.value("ep").toArray();
            // A missing or short `ep` array reads as (-1, -1), as an index past the end gives an
            // undefined value and `toInt` then returns its default.
            r.ep = {ep.at(0).toInt(-1), ep.at(1).toInt(-1)};
            const std::vector<chess::Move> moves = r.legal_moves();
            // Also guards the draw below: with no moves, `size() - 1` would wrap round to a huge
            // index.
            if (moves.empty()) return;
            const chess::Move mv = moves[std::uniform_int_distribution<std::size_t>(
                0, moves.size() - 1)(_rng)];
            m["type"] = "move";
            m["from"] = QJsonArray{mv.from.x, mv.from.y};
            m["to"] = QJsonArray{mv.to.x, mv.to.y};
        }
        _sent = {revision, restart};
        // Set before sending, so the cost of writing the message is part of the round trip.
        _sent_at = clock_ns().nsecsElapsed();
        _send(m);
    }

    // Revisions between the first and the last seen that never arrived.
    long _gaps() const
    {
        if (_first_revision < 0) return 0;
        // With first 5, last 9 and 5, 6, 8, 9 seen, this is 5 - 4 = 1 missed. `_seen` is a set, so
        // several states with the same revision, as restart votes can cause, count once.
        return long(_last_revision - _first_revision + 1) - long(_seen.size());
    }

    const Options& _o;
    Results& _results;
    std::mt19937 _rng;
    QJsonObject _greeting;
    QJsonObject _last;
    QTimer _ping;
    QTimer _think;
    std::set<int> _seen;
    int _first_revision = -1;
    int _last_revision = -1;
    rooms_bench::Sent _sent;
    qint64 _sent_at = -1;
    long _lost = 0;
    bool _stopping = false;
};

// The rooms of one thread.
class Worker : public QObject {
public:
    Worker(const Options& o, Results& r, QUrl url, int rooms, int first)
        : _o(o), _r(r), _url(std::move(url)), _rooms(rooms), _first(first)
    {
    }
    // Must run in the worker's own thread: the sockets and timers made here belong to the thread
    // that creates them and are served by its event loop.
    void start()
    {
        for (int i = 0; i < _rooms; ++i) {
            // `_first` is the number of rooms given to earlier workers, so seeds never repeat:
            // room 0 gets 1 and 2, room 1 gets 3 and 4.
            auto white = std::make_unique<Client>(_o, _r, unsigned(_first + i) * 2 + 1);
            auto black = std::make_unique<Client>(_o, _r, unsigned(_first + i) * 2 + 2);
            Client* b = black.get();
            // Set before White opens, so the code cannot arrive unheard. The raw pointer stays
            // good when the vector grows, since only the owning pointers move.
            white->on_code = [this, b](const QString& code) {
                b->open(_url, {{"type", "join"}, {"room", code}});
            };
            white->open(_url, {{"type", "create"}});
            _clients.push_back(std::move(white));
            _clients.push_back(std::move(black));
        }
    }
    void quiesce()
    {
        for (auto& c : _clients) c->quiesce();
    }
    void stop()
    {
        // Taken once for the whole sum, as other workers add to the same totals. Each client's
        // figures are read before its socket is closed.
        std::lock_guard<std::mutex> g(_r.lock);
        for (auto& c : _clients) {
            _r.lost += c->lost();
            _r.closed += c->closed;
            c->close();
        }
    }
    // Destroys the clients, so it too has to run in the worker's thread, where their timers live.
    void finish() { _clients.clear(); }

private:
    const Options& _o;
    Results& _r;
    QUrl _url;
    int _rooms;
    int _first;
    std::vector<std::unique_ptr<Client>> _clients;
};

double rss_mib(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').at(0).toDouble() / 1024.0;
    }
    return -1;
}

// The most sends within any one millisecond.
long busiest_ms(std::vector<qint64> sent)
{
    // Works on its own sorted copy. `first` only moves forward, so the window slides over the list
    // once. Sends at 0, 400,000 and 1,000,000 ns give 2, because a full millisecond apart is
    // already outside the window.
    std::sort(sent.begin(), sent.end());
    long most = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        while (sent[i] - sent[first] >= 1'000'000) ++first;
        most = std::max(most, long(i - first + 1));
    }
    return most;
}

// Value at the nearest rank, in milliseconds; 0 for an empty list. With 5 values, p = 0.5 gives
// int(2.5) = 2, the middle one. It sorts the caller's list, so afterwards `rtt_ns` no longer lines
// up with `sent_ns`.
double percentile(std::vector<qint64>& v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return double(v[i]) / 1e6;
}

// Waits while main's own events are still handled; the workers run on in their own threads.
void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    // Arguments are read in pairs. A last name without a value is ignored, and so is an unknown
    // name with its value. Threads are held to at least 1 because the rooms are divided by that
    // number.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString k = args[i];
        const QString v = args[i + 1];
        if (k == "--rooms") o.rooms = v.toInt();
        else if (k == "--seconds") o.seconds = v.toInt();
        else if (k == "--think-ms") o.think_ms = v.toInt();
        else if (k == "--threads") o.threads = std::max(1, v.toInt());
        else if (k == "--server") o.server = v;
    }
    clock_ns().start();

    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system pick a free port, which the server then reports in its first line of
    // output.
    server.start(o.server, {"--listen", "127.0.0.1", "--port", "0",
                            "--max-connections-per-address", "100000",
                            "--max-rooms-per-address", "100000",
                            "--max-failed-joins-per-address", "100000"});
    QByteArray line;
    while (!line.contains('\n') && server.waitForReadyRead(10000)) line += server.readAllStandardOutput();
    // Text that is not a number, or no output at all, becomes 0 and ends the run below.
    const int port = line.mid(QByteArray("VELDOR room server listening on ").size()).trimmed().toInt();
    if (port <= 0) {
        std::fprintf(stderr, "the room server did not start: %s\n", line.constData());
        return 1;
    }
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    const double idle_mib = rss_mib(server.processId());

    Results results;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<Worker*> workers;
    int given = 0;
    for (int t = 0; t < o.threads; ++t) {
        // The remainder goes to the first threads: 10 rooms on 4 threads are 3, 3, 2, 2, with
        // `given` at 0, 3, 6, 8.
        const int n = o.rooms / o.threads + (t < o.rooms % o.threads ? 1 : 0);
        auto thread = std::make_unique<QThread>();
        auto* w = new Worker(o, results, url, n, given);
        given += n;
        w->moveToThread(thread.get());
        thread->start();
        // Blocks until the worker has made its clients, but not until they are connected; that
        // goes on in the worker's event loop.
        QMetaObject::invokeMethod(w, [w] { w->start(); }, Qt::BlockingQueuedConnection);
        workers.push_back(w);
        threads.push_back(std::move(thread));
    }
    const double cpu_before = bench_support::cpu_seconds(server.processId());
    run_for(o.seconds * 1000);
    const double cpu_used = bench_support::cpu_seconds(server.processId()) - cpu_before;
    const double rooms_mib = rss_mib(server.processId());

    // Every remaining slot taken by idle connections.
    std::vector<std::unique_ptr<QWebSocket>> idle;
    // With 128 rooms 256 slots are left. Above 256 rooms there are none, and the second memory
    // reading comes without extra connections.
    const int extra = std::max(0, 512 - 2 * o.rooms);
    int open = 0;
    for (int i = 0; i < extra; ++i) {
        auto ws = std::make_unique<QWebSocket>();
        QObject::connect(ws.get(), &QWebSocket::connected, [&open] { ++open; });
        ws->open(url);
        idle.push_back(std::move(ws));
    }
    // These sockets live in the main thread, so they connect only while its events are processed.
    // The wait ends after 10 s at the latest, and `open` holds how many made it.
    QElapsedTimer wait;
    wait.start();
    while (open < extra && wait.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    run_for(300);
    const double full_mib = rss_mib(server.processId());

    // The order matters from here: all seats stop sending, a second is left for answers on their
    // way, and only then does `stop` count what is missing. Counting earlier would report moves in
    // flight as lost.
    for (Worker* w : workers) QMetaObject::invokeMethod(w, [w] { w->quiesce(); }, Qt::BlockingQueuedConnection);
    run_for(1000);
    for (Worker* w : workers) QMetaObject::invokeMethod(w, [w] { w->stop(); }, Qt::BlockingQueuedConnection);
    run_for(300);
    // The worker is deleted in its own thread too, while that thread's event loop still runs; the
    // threads are ended only after this.
    for (Worker* w : workers) QMetaObject::invokeMethod(w, [w] { w->finish(); delete w; }, Qt::BlockingQueuedConnection);
    for (auto& t : threads) {
        t->quit();
        t->wait();
    }
    idle.clear();
    server.terminate();
    server.waitForFinished(5000);

    std::printf("rooms %d, clients %d, %d s, think %d ms\n", o.rooms, 2 * o.rooms, o.seconds, o.think_ms);
    std::printf("moves %ld, round trip p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", results.moves,
                percentile(results.rtt_ns, 0.50), percentile(results.rtt_ns, 0.99),
                percentile(results.rtt_ns, 1.0));
    std::printf("most moves sent within 1 ms: %ld\n", busiest_ms(results.sent_ns));
    std::printf("server CPU %.1f %% of one core (%.1f us per move)\n",
                100.0 * cpu_used / o.seconds,
                results.moves ? 1e6 * cpu_used / double(results.moves) : 0.0);
    std::printf("lost updates %ld, errors %ld, closed by the server %ld\n", results.lost,
                results.errors, results.closed);
    std::printf("server memory: idle %.1f MiB, %d connections %.1f MiB, %d connections %.1f MiB\n",
                idle_mib, 2 * o.rooms, rooms_mib, 2 * o.rooms + open, full_mib);
    // Lost updates alone decide the result, 3 if there were any; errors and closed connections are
    // just printed.
    return results.lost == 0 ? 0 : 3;
}
