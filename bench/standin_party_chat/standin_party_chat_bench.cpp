// The table chat on the local stand-in: many four-seat tables formed through the real queue,
// each of the four signed-in links writing one line every 2 s (the account's chat rate allows
// one every 2 s after a burst; the lines keep to fixed slots of the pace, shifted at most an
// eighth of it, so no sender ever runs ahead of it). Prints the time from each party_chat to
// its party_chat_msg at every other seat and to the sender's own echo (p50/p99/max), the lines
// lost, doubled, seen by a seat they were not for or numbered from the wrong seat, the refused
// sends, and the stand-in's CPU per delivery.
//
//   bench_standin_party_chat [--tables 256] [--seconds 30] [--pace-ms 2000] [--threads 4]
//                            [--fill-ms 3000] [--game xeque|marcha] [--ally-every 4]
//                            [--standin PATH]
//
// At a MARCHA REAL table every ally-every-th line of a sender goes to the partner alone.
//
// The accounts and their sessions are written into a fresh data folder before the stand-in
// starts on it, with its link limits raised and a short wait before the queue seats bots. The
// links live in this process, on worker threads; each line carries its sender, its number and
// the moment it was sent on this process's steady clock.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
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
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "../support/bench_options.h"
#include "../support/json_link.h"
#include "../support/proc_cpu.h"
#include "../support/standin_seed.h"
#include "../support/standin_start.h"
#include "protocol/party.h"
#include "protocol/party_chat.h"
#include "protocol/party_tables.h"

namespace {

namespace chat = protocol::party_chat;
namespace tables = protocol::party_tables;

constexpr int IDLE_MS = 5000;

struct Options {
    int tables = 256;
    int seconds = 30;
    int pace_ms = 2000;
    int threads = 4;
    int fill_ms = 3000;
    int ally_every = 4;
    QString game = QStringLiteral("xeque");
    QString standin = QStringLiteral(VELDOR_STANDIN_EXE);
};

qint64 now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the links share: counts the main thread waits on.
struct Board {
    std::atomic<bool> chatting{false};
    std::atomic<int> seated{0};
    std::atomic<int> synced{0};
    std::atomic<long> received{0};
};

quint64 key(int sender, int seq)
{
    return (quint64(quint32(sender)) << 32) | quint32(seq);
}

const std::array<const char*, 6> PHRASES{"boa jogada!", "essa foi por pouco", "vai, parceiro",
                                         "que mão, hein", "calma, pessoal", "agora é a minha vez"};

// One player: signs in, queues, asks the table's chat history when seated, and once told to,
// writes its lines on their slots while it counts what reaches it.
class Chatter : public QObject {
public:
    Chatter(int index, bench_support::SeededPlayer account, const Options& o, Board& board)
        : index(index), _account(std::move(account)), _o(o), _board(board)
    {
        bench_support::sign_in_on_connect(_socket, _account.token);
        connect(&_socket, &QWebSocket::textMessageReceived, this, &Chatter::_receive);
        // Precise: coarse timers of a second or more land on whole seconds, and every link
        // would write in the same instant instead of spread over the pace.
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, &Chatter::_write);
    }

    void open(const QUrl& url) { _socket.open(url); }
    // The first slot falls at a random point of the pace from `t0`.
    void start(qint64 t0)
    {
        _t0 = t0 + qint64(QRandomGenerator::global()->bounded(_o.pace_ms)) * 1000000;
        _arm();
    }
    void stop() { _timer.stop(); }
    // Nothing more comes in: what was counted can be read from another thread.
    void close() { _socket.abort(); }

    const int index;
    QString room;
    std::array<QString, 4> seat_users;  // user ids as this link sees the table, 0 itself
    std::vector<bool> ally;             // per line sent: only for the partner
    std::vector<bool> refused_line;     // per line sent: refused, so meant for nobody
    QHash<quint64, int> got;            // (sender, line) -> times it came
    std::vector<qint64> to_others;      // ns from a send to its arrival here, others' lines
    std::vector<qint64> echoes;         // ns from a send to its own echo
    int refused = 0;
    int misnumbered = 0;  // from_seat not the sender's seat as this link sees the table
    int unreadable = 0;
    int table_errors = 0;
    const QString& user_id() const { return _account.id; }

private:
    void _send(const QJsonObject& m) { bench_support::send_json(_socket, m); }
    void _arm()
    {
        const int seq = int(ally.size());
        const qint64 shift = _o.pace_ms / 8;
        const qint64 jitter_ms =
            shift > 0 ? qint64(QRandomGenerator::global()->bounded(int(2 * shift + 1))) - shift
                      : 0;
        const qint64 at = _t0 + (qint64(seq) * _o.pace_ms + jitter_ms) * 1000000;
        _timer.start(int(std::max<qint64>(0, (at - now_ns()) / 1000000)));
    }
    void _write()
    {
        if (!_board.chatting.load() || room.isEmpty()) return;
        const int seq = int(ally.size());
        const bool to_ally = _o.game == u"marcha" && _o.ally_every > 0 &&
                             seq % _o.ally_every == _o.ally_every - 1;
        ally.push_back(to_ally);
        refused_line.push_back(false);
        _outstanding.push_back(seq);
        const QString text = QStringLiteral("%1 #%2:%3:%4")
                                 .arg(QString::fromUtf8(PHRASES[std::size_t(seq) % PHRASES.size()]))
                                 .arg(index)
                                 .arg(seq)
                                 .arg(now_ns());
        _send(chat::write(chat::Send{room, text,
                                     QString(to_ally ? chat::TO_ALLY : chat::TO_ALL)}));
        _arm();
    }
    void _receive(const QString& raw)
    {
        const qint64 at = now_ns();
        const QJsonObject m = bench_support::read_json(raw);
        const QString type = m.value("type").toString();
        if (type == chat::MSG) return _line(m, at);
        if (type == chat::ERROR) {
            // Answers come in the order of the sends: the oldest line not yet echoed.
            ++refused;
            if (!_outstanding.empty()) {
                refused_line[std::size_t(_outstanding.front())] = true;
                _outstanding.pop_front();
            }
            return;
        }
        if (type == chat::HISTORY) {
            if (m.value("room_id").toString() == room && !_synced) {
                _synced = true;
                ++_board.synced;
            }
            return;
        }
        if (type == "acct_state") {
            if (!_queued) _send(tables::write_queue(_o.game));
            _queued = true;
            return;
        }
        if (type == protocol::party::ERROR || type == protocol::party::NONE) {
            ++table_errors;
            return;
        }
        if (type == protocol::party::START && room.isEmpty()) {
            room = m.value("room_id").toString();
            const QJsonArray players = m.value("players").toArray();
            for (int k = 0; k < 4 && k < players.size(); ++k)
                seat_users[std::size_t(k)] = players[k].toObject().value("user_id").toString();
            ++_board.seated;
            // As the client binds its chat: the history first.
            _send(chat::write_sync(room));
        }
    }
    void _line(const QJsonObject& m, qint64 at)
    {
        const auto line = chat::read_line(m);
        const QString text = line ? line->text : QString();
        const QStringList parts = text.mid(text.lastIndexOf('#') + 1).split(':');
        bool ok = line && line->room_id == room && parts.size() == 3;
        const int sender = ok ? parts[0].toInt(&ok) : -1;
        const int seq = ok ? parts[1].toInt(&ok) : -1;
        const qint64 sent = ok ? parts[2].toLongLong(&ok) : 0;
        if (!ok) {
            ++unreadable;
            return;
        }
        ++got[key(sender, seq)];
        ++_board.received;
        const QString from = QStringLiteral("bench-%1").arg(sender);
        const int from_seat = line->from_seat;
        if (from_seat < 0 || from_seat > 3 || seat_users[std::size_t(from_seat)] != from)
            ++misnumbered;
        if (sender == index) {
            const auto it = std::find(_outstanding.begin(), _outstanding.end(), seq);
            if (it != _outstanding.end()) _outstanding.erase(it);
        }
        (sender == index ? echoes : to_others).push_back(at - sent);
    }

    bench_support::SeededPlayer _account;
    const Options& _o;
    Board& _board;
    QWebSocket _socket;
    QTimer _timer;
    qint64 _t0 = 0;
    bool _queued = false;
    bool _synced = false;
    std::deque<int> _outstanding;  // lines sent and neither echoed nor refused yet
};

bool parse(const QStringList& args, Options& o)
{
    using bench_support::whole;
    const bool read = bench_support::read_options(args, [&o](const QString& k, const QString& v) {
        if (k == "--tables") return whole(v, o.tables);
        if (k == "--seconds") return whole(v, o.seconds);
        if (k == "--pace-ms") return whole(v, o.pace_ms);
        if (k == "--threads") return whole(v, o.threads);
        if (k == "--fill-ms") return whole(v, o.fill_ms);
        if (k == "--ally-every") return whole(v, o.ally_every);
        if (k == "--game") {
            o.game = v;
        } else if (k == "--standin") {
            o.standin = v;
        } else {
            return false;
        }
        return true;
    });
    return read && o.tables > 0 && o.seconds > 0 && o.pace_ms >= 8 && o.threads > 0 &&
           o.fill_ms >= 0 && o.ally_every >= 0 && (o.game == u"xeque" || o.game == u"marcha");
}

// What the links of every table heard, against what their tables' senders wrote.
struct Count {
    long lines = 0;
    long expected = 0;
    long lost = 0;
    long doubled = 0;
    long leaked = 0;  // reached a link not at the sender's table, or not the partner
};

Count count(const std::vector<std::unique_ptr<Chatter>>& links)
{
    QHash<QString, const Chatter*> by_user;
    QHash<QString, QList<const Chatter*>> by_room;
    for (const auto& c : links) {
        by_user.insert(c->user_id(), c.get());
        if (!c->room.isEmpty()) by_room[c->room].append(c.get());
    }
    Count n;
    QHash<const Chatter*, QHash<quint64, bool>> meant;  // per receiver, the lines it should get
    for (const auto& s : links) {
        const QList<const Chatter*> table = by_room.value(s->room);
        for (int seq = 0; seq < int(s->ally.size()); ++seq) {
            ++n.lines;
            if (s->refused_line[std::size_t(seq)]) continue;
            QList<const Chatter*> to;
            if (s->ally[std::size_t(seq)]) {
                to.append(s.get());
                if (const Chatter* partner = by_user.value(s->seat_users[2])) to.append(partner);
            } else {
                to = table;
            }
            for (const Chatter* r : to) {
                meant[r].insert(key(s->index, seq), true);
                ++n.expected;
                const int times = r->got.value(key(s->index, seq));
                if (times == 0) ++n.lost;
                else n.doubled += times - 1;
            }
        }
    }
    for (const auto& r : links)
        for (auto it = r->got.cbegin(); it != r->got.cend(); ++it)
            if (!meant.value(r.get()).contains(it.key())) n.leaked += it.value();
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o)) {
        std::fprintf(stderr, "usage: bench_standin_party_chat [--tables N] [--seconds S] "
                             "[--pace-ms MS] [--threads T] [--fill-ms MS] [--game xeque|marcha] "
                             "[--ally-every N] [--standin PATH]\n");
        return 2;
    }
    const int links = o.tables * 4;
    const rlim_t files = bench_support::raise_descriptor_limit();
    if (files < rlim_t(links + 256)) {
        std::fprintf(stderr, "bench_standin_party_chat: descriptor limit %lu is below %d\n",
                     (unsigned long)files, links + 256);
        return 1;
    }
    QTemporaryDir data;
    const std::vector<bench_support::SeededPlayer> accounts =
        bench_support::seed_players(data.path(), links);
    if (int(accounts.size()) != links) {
        std::fprintf(stderr, "bench_standin_party_chat: could not seed the accounts\n");
        return 1;
    }
    QProcess standin;
    const QString url = bench_support::start_standin_for_links(
        standin, o.standin, data.path(), links,
        QStringLiteral("party_per_second=0\nparty_bot_fill_ms=%1\n").arg(o.fill_ms));
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_standin_party_chat: the stand-in did not start (%s)\n",
                     qPrintable(o.standin));
        return 1;
    }

    Board board;
    std::vector<std::unique_ptr<Chatter>> chatters(accounts.size());
    auto workers = std::make_unique<bench_support::LinkThreads>(o.threads);
    const auto on_each = [&](const std::function<void(size_t)>& step) {
        workers->on_each(chatters.size(), step);
    };
    QElapsedTimer seating;
    seating.start();
    on_each([&](size_t i) {
        chatters[i] = std::make_unique<Chatter>(int(i), accounts[i], o, board);
        chatters[i]->open(QUrl(url));
    });
    // Every link seated and its history in before the clock starts, or at most 60 s.
    while (board.synced.load() < links && seating.elapsed() < 60000) QThread::msleep(20);
    QHash<QString, int> people;
    on_each([&](size_t i) {
        if (!chatters[i]->room.isEmpty()) ++people[chatters[i]->room];
    });
    int full = 0;
    for (const int n : people) full += n == 4;
    std::printf("game=%s tables=%d links=%d pace=%d ms threads=%d fill=%d ms\n",
                qPrintable(o.game), o.tables, links, o.pace_ms, o.threads, o.fill_ms);
    std::printf("seated=%d synced=%d in %.1f s; rooms=%lld, %d with four people\n",
                board.seated.load(), board.synced.load(), double(seating.elapsed()) / 1000.0,
                qlonglong(people.size()), full);
    std::fflush(stdout);

    const qint64 pid = standin.processId();
    // What the seated tables cost with nobody writing (their clocks, the links' upkeep), so the
    // chat's own share can be told apart.
    const double idle0 = bench_support::cpu_seconds(pid);
    QThread::msleep(IDLE_MS);
    const double idle_rate = (bench_support::cpu_seconds(pid) - idle0) / (IDLE_MS / 1000.0);
    // The whole process, and its main thread, where the lines are judged and fanned out; the
    // link threads write the frames.
    const double cpu0 = bench_support::cpu_seconds(pid);
    const double main0 = bench_support::cpu_seconds(pid, pid);
    const long received0 = board.received.load();
    board.chatting = true;
    const qint64 t0 = now_ns();
    on_each([&](size_t i) { chatters[i]->start(t0); });
    QElapsedTimer run;
    run.start();
    QThread::msleep(qint64(o.seconds) * 1000);
    board.chatting = false;
    on_each([&](size_t i) { chatters[i]->stop(); });
    // What is still on its way comes in: until nothing has arrived for half a second.
    QElapsedTimer drain;
    drain.start();
    for (long last = -1; last != board.received.load() && drain.elapsed() < 10000;) {
        last = board.received.load();
        QThread::msleep(500);
    }
    const double run_s = double(run.elapsed()) / 1000.0;
    const double cpu = bench_support::cpu_seconds(pid) - cpu0;
    const double main_cpu = bench_support::cpu_seconds(pid, pid) - main0;
    const long deliveries = board.received.load() - received0;
    const QString load = bench_support::loadavg();

    std::vector<qint64> others, echoes, all;
    int refused = 0, misnumbered = 0, unreadable = 0, table_errors = 0;
    Count n;
    on_each([&](size_t i) {
        const Chatter& c = *chatters[i];
        others.insert(others.end(), c.to_others.begin(), c.to_others.end());
        echoes.insert(echoes.end(), c.echoes.begin(), c.echoes.end());
        refused += c.refused;
        misnumbered += c.misnumbered;
        unreadable += c.unreadable;
        table_errors += c.table_errors;
    });
    on_each([&](size_t i) { chatters[i]->close(); });
    n = count(chatters);
    on_each([&](size_t i) { chatters[i].reset(); });
    workers.reset();
    standin.terminate();
    if (!standin.waitForFinished(10000)) standin.kill();
    all = others;
    all.insert(all.end(), echoes.begin(), echoes.end());

    using bench_support::percentile_ms;
    std::printf("lines=%ld (%.1f/s) deliveries expected=%ld received=%ld\n", n.lines,
                double(n.lines) / o.seconds, n.expected, deliveries);
    std::printf("send->other seats p50=%.3f ms p99=%.3f ms max=%.3f ms (%zu)\n",
                percentile_ms(others, 50), percentile_ms(others, 99), percentile_ms(others, 100),
                others.size());
    std::printf("send->own echo    p50=%.3f ms p99=%.3f ms max=%.3f ms (%zu)\n",
                percentile_ms(echoes, 50), percentile_ms(echoes, 99), percentile_ms(echoes, 100),
                echoes.size());
    std::printf("every delivery    p50=%.3f ms p99=%.3f ms max=%.3f ms (goal p99 <= 10 ms)\n",
                percentile_ms(all, 50), percentile_ms(all, 99), percentile_ms(all, 100));
    std::printf("lost=%ld doubled=%ld leaked=%ld misnumbered=%d refused=%d unreadable=%d "
                "table_errors=%d (goal 0)\n",
                n.lost, n.doubled, n.leaked, misnumbered, refused, unreadable, table_errors);
    const double per = deliveries > 0 ? 1e6 / double(deliveries) : 0.0;
    std::printf("stand-in cpu=%.1f%% of one core (main thread %.1f%%, idle tables %.1f%%); per "
                "delivery %.2f us, %.2f us above idle (main thread %.2f us)\n",
                100.0 * cpu / run_s, 100.0 * main_cpu / run_s, 100.0 * idle_rate, per * cpu,
                per * std::max(0.0, cpu - idle_rate * run_s), per * main_cpu);
    std::printf("loadavg: %s\n", qPrintable(load));
    const bool clean = n.lost == 0 && n.doubled == 0 && n.leaked == 0 && misnumbered == 0 &&
                       refused == 0 && unreadable == 0 && full == o.tables;
    return clean ? 0 : 1;
}
