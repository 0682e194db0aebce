// Four-seat tables on the local stand-in: many XEQUE or MARCHA REAL tables at once, four
// signed-in links each, every link driving its own seat from its snapshots with a legal action about 2 s after
// its turn came, so each table acts once every ~2 s. A finished table's players queue again.
// Prints the round trip from a party_action to the acting link's own party_event or
// party_error (p50/p99), the events lost or doubled (after a quiet spell, the four links of a
// table must have heard the same number of events), the refused actions, and the stand-in's
// CPU time per action.
//
//   bench_standin_party [--tables 256] [--seconds 30] [--pace-ms 2000] [--threads 4]
//                       [--pings 1] [--game xeque|marcha] [--standin PATH]
//
// A MARCHA REAL link chooses at random among the moves its own mirror of the snapshot lists
// (a discard when there is none), so every action it sends is one the table must accept.
//
// With pings, each link also pings now and then: their round trip is the links' own share
// of an action's, and their CPU counts with the actions'; --pings 0 for the CPU of actions
// alone.
//
// The accounts and their sessions are written into a fresh data folder before the stand-in
// starts on it; the stand-in runs in its own process with its link limits raised and the next
// round dealt at once after a challenge, with no opening or deal counted as shown (the time the
// clients show them in would idle the tables); the links live in this process, on worker
// threads.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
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
#include <random>
#include <vector>

#include "../support/bench_options.h"
#include "../support/json_link.h"
#include "../support/proc_cpu.h"
#include "../support/standin_seed.h"
#include "../support/standin_start.h"
#include "marcha/rules.h"
#include "protocol/party_marcha.h"

namespace {

struct Options {
    int tables = 256;
    int seconds = 30;
    int pace_ms = 2000;
    int threads = 4;
    bool pings = true;
    QString game = QStringLiteral("xeque");
    QString standin = QStringLiteral(VELDOR_STANDIN_EXE);
};

using Account = bench_support::SeededPlayer;

// What one link measured.
struct Tally {
    std::vector<qint64> rtt;
    std::vector<qint64> ping;  // a ping's round trip on the same links, for comparison
    long actions = 0;
    int errors = 0;      // refused actions (every action sent is legal)
    int unanswered = 0;  // actions still without their answer at the end
    int tables = 0;      // tables finished
    QHash<QString, int> events;  // per room
};

// A MARCHA REAL seat's play: a rules object in the seat's own frame made from the snapshot,
// and one of the moves it lists, picked at random.
QJsonObject marcha_action(const QJsonObject& s, QRandomGenerator& random)
{
    marcha::Rules g;
    const QJsonArray pawns = s.value("pawns").toArray();
    for (int k = 0; k < 4 && pawns.size() == 4; ++k)
        for (int i = 0; i < 4; ++i) {
            const QJsonObject p = pawns[k].toArray()[i].toObject();
            g.pawns[k][i] = {marcha::zone_from_name(p.value("zone").toString().toStdString())
                                 .value_or(marcha::Zone::home),
                             p.value("pos").toInt(i)};
        }
    for (auto& h : g.hands) h.clear();
    for (const QJsonValue& v : s.value("my_hand").toArray())
        g.hands[0].push_back(
            marcha::rank_from_text(v.toString().toStdString()).value_or(marcha::Rank::R2));
    const QJsonArray counts = s.value("hand_counts").toArray();
    for (int k = 1; k < 4 && counts.size() == 4; ++k)
        for (int n = 0; n < counts[k].toInt(); ++n) g.hands[k].push_back(marcha::Rank::R2);
    std::vector<marcha::Move> moves;
    for (int c = 0; c < int(g.hands[0].size()); ++c)
        for (const marcha::Move& m : g.legal_moves(0, c)) moves.push_back(m);
    if (moves.empty()) {
        marcha::Move discard;
        discard.card = 0;
        discard.kind = marcha::MoveKind::discard;
        return protocol::marcha_table::write_action(discard);
    }
    return protocol::marcha_table::write_action(
        moves[std::size_t(random.bounded(int(moves.size())))]);
}

// One player: signs in, queues, and plays its own seat from what the table tells it.
class Player : public QObject {
public:
    Player(const QString& url, const Account& a, int pace_ms, bool pings, const QString& game,
           std::atomic<bool>& acting)
        : _account(a), _pace_ms(pace_ms), _game(game), _acting(acting)
    {
        bench_support::sign_in_on_connect(_socket, _account.token);
        connect(&_socket, &QWebSocket::textMessageReceived, this, &Player::_receive);
        // Precise: coarse timers of a second or more are moved onto whole seconds, and the
        // links would then all act in the same instant instead of spread over the pace.
        _delay.setTimerType(Qt::PreciseTimer);
        _pinger.setTimerType(Qt::PreciseTimer);
        _delay.setSingleShot(true);
        connect(&_delay, &QTimer::timeout, this, &Player::_act);
        // Now and then a ping, whose round trip is the links' own share of an action's.
        connect(&_pinger, &QTimer::timeout, this, [this] {
            if (!_acting || _ping_at > 0) return;
            _ping_at = std::max<qint64>(1, _clock.nsecsElapsed());
            _send({{"type", "ping"}});
        });
        if (pings) _pinger.start(pace_ms + int(QRandomGenerator::global()->bounded(pace_ms)));
        _clock.start();
        _socket.open(QUrl(url));
    }
    Tally tally;
    bool seated() const { return !_room.isEmpty(); }
    void finish()
    {
        _delay.stop();
        _pinger.stop();
        if (_sent_at > 0) ++tally.unanswered;
        _sent_at = 0;
    }

private:
    void _send(const QJsonObject& m) { bench_support::send_json(_socket, m); }
    void _receive(const QString& text)
    {
        const QJsonObject m = bench_support::read_json(text);
        const QString type = m.value("type").toString();
        if (type == "pong") {
            if (_ping_at > 0) tally.ping.push_back(_clock.nsecsElapsed() - _ping_at);
            _ping_at = 0;
            return;
        }
        if (type == "acct_state") {
            if (!_queued) _send({{"type", "party_queue"}, {"game", _game}});
            _queued = true;
            return;
        }
        if (type == "party_start") {
            _room = m.value("room_id").toString();
            _latest = m.value("snapshot").toObject();
            tally.events[_room];
            return _consider();
        }
        if (type != "party_event" && type != "party_error") return;
        if (m.value("room_id").toString() != _room) return;
        if (_sent_at > 0) {
            // The first answer after an action is its own: nothing else moves a table of
            // people between their actions.
            tally.rtt.push_back(_clock.nsecsElapsed() - _sent_at);
            _sent_at = 0;
        }
        if (type == "party_error") ++tally.errors;
        else ++tally.events[_room];
        if (m.contains("snapshot")) _latest = m.value("snapshot").toObject();
        if (m.value("ev").toString() == "end") {
            ++tally.tables;
            _delay.stop();
            _room.clear();
            _send({{"type", "party_queue"}, {"game", _game}});
            return;
        }
        _consider();
    }
    bool _may_act() const
    {
        return _latest.value("my_turn").toBool() &&
               (_game == u"marcha" || _latest.value("state").toString() == u"TURN_WAITING");
    }
    void _consider()
    {
        if (!_acting || _delay.isActive() || _sent_at > 0) return;
        if (!_may_act()) return;
        const int jitter = _pace_ms / 4;
        _delay.start(_pace_ms - jitter + int(QRandomGenerator::global()->bounded(2 * jitter + 1)));
    }
    void _act()
    {
        const QJsonObject s = _latest;
        if (!_acting || _room.isEmpty() || !_may_act()) return;
        if (_game == u"marcha") return _send_action(marcha_action(s, *QRandomGenerator::global()));
        const int hand = int(s.value("my_hand").toArray().size());
        const QJsonArray counts = s.value("hand_counts").toArray();
        const QJsonArray lives = s.value("lives").toArray();
        bool others = false;
        for (int k = 1; k < 4; ++k) others |= lives[k].toInt() > 0 && counts[k].toInt() > 0;
        const QJsonObject last = s.value("last_play").toObject();
        const bool can_challenge = !last.isEmpty() && last.value("seat").toInt() != 0;
        QRandomGenerator* r = QRandomGenerator::global();
        QJsonObject action;
        if (can_challenge && (!others || r->bounded(10) < 3)) {
            action = {{"kind", "challenge"}};
        } else if (!others || hand == 0) {
            action = {{"kind", "accept"}};
        } else {
            std::vector<int> idx(static_cast<std::size_t>(hand));
            for (int k = 0; k < hand; ++k) idx[std::size_t(k)] = k;
            std::shuffle(idx.begin(), idx.end(), std::mt19937(r->generate()));
            idx.resize(std::min<std::size_t>(1 + r->bounded(3), idx.size()));
            QJsonArray list;
            for (int k : idx) list.append(k);
            action = {{"kind", "play"}, {"idx", list}};
        }
        _send_action(action);
    }
    void _send_action(const QJsonObject& action)
    {
        _sent_at = std::max<qint64>(1, _clock.nsecsElapsed());
        ++tally.actions;
        _send({{"type", "party_action"}, {"room_id", _room}, {"action", action}});
    }

    Account _account;
    int _pace_ms;
    QString _game;
    std::atomic<bool>& _acting;
    QWebSocket _socket;
    QTimer _delay;
    QTimer _pinger;
    qint64 _ping_at = 0;
    QElapsedTimer _clock;
    bool _queued = false;
    QString _room;
    QJsonObject _latest;
    qint64 _sent_at = 0;
};

bool parse(const QStringList& args, Options& o)
{
    using bench_support::whole;
    const bool read = bench_support::read_options(args, [&o](const QString& k, const QString& v) {
        if (k == "--tables") return whole(v, o.tables);
        if (k == "--seconds") return whole(v, o.seconds);
        if (k == "--pace-ms") return whole(v, o.pace_ms);
        if (k == "--threads") return whole(v, o.threads);
        if (k == "--pings") {
            int pings = 0;
            if (!whole(v, pings)) return false;
            o.pings = pings != 0;
        } else if (k == "--game") {
            o.game = v;
        } else if (k == "--standin") {
            o.standin = v;
        } else {
            return false;
        }
        return true;
    });
    return read && o.tables > 0 && o.seconds > 0 && o.pace_ms >= 4 && o.threads > 0 &&
           (o.game == u"xeque" || o.game == u"marcha");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o)) {
        std::fprintf(stderr, "usage: bench_standin_party [--tables N] [--seconds S] "
                             "[--pace-ms MS] [--threads T] [--pings 0|1] [--game xeque|marcha] "
                             "[--standin PATH]\n");
        return 2;
    }
    bench_support::raise_descriptor_limit();
    const int links = o.tables * 4;
    QTemporaryDir data;
    const std::vector<Account> accounts = bench_support::seed_players(data.path(), links);
    if (int(accounts.size()) != links) {
        std::fprintf(stderr, "bench_standin_party: could not seed the accounts\n");
        return 1;
    }
    QProcess standin;
    // The next round dealt at once after a challenge, and no bots seated while people queue.
    const QString url = bench_support::start_standin_for_links(
        standin, o.standin, data.path(), links,
        QStringLiteral("party_per_second=0\nparty_round_pause_ms=0\nparty_start_show_ms=0\n"
                       "party_deal_show_ms=0\nparty_bot_fill_ms=600000\n"));
    if (url.isEmpty()) {
        std::fprintf(stderr, "bench_standin_party: the stand-in did not start\n");
        return 1;
    }
    std::printf("game=%s tables=%d links=%d pace=%d ms threads=%d\n", qPrintable(o.game), o.tables,
                links, o.pace_ms, o.threads);

    std::atomic<bool> acting{true};
    std::atomic<int> phase{0};  // 0 running, 1 collect, 2 done
    std::atomic<int> seated{0};
    std::atomic<int> collected{0};
    Tally total;
    QHash<QString, QList<int>> heard;  // per room, what each of its links heard
    std::mutex total_lock;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < o.threads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            std::vector<std::unique_ptr<Player>> players;
            for (int i = t; i < links; i += o.threads)
                players.push_back(
                    std::make_unique<Player>(url, accounts[std::size_t(i)], o.pace_ms, o.pings,
                                             o.game, acting));
            bool counted = false, done = false;
            while (phase.load() < 2) {
                QEventLoop loop;
                QTimer::singleShot(10, &loop, &QEventLoop::quit);
                loop.exec();
                if (!counted && std::all_of(players.begin(), players.end(),
                                            [](const auto& p) { return p->seated(); })) {
                    seated += int(players.size());
                    counted = true;
                }
                if (phase.load() == 1 && !done) {
                    std::lock_guard g(total_lock);
                    for (auto& p : players) {
                        p->finish();
                        Tally& x = p->tally;
                        total.rtt.insert(total.rtt.end(), x.rtt.begin(), x.rtt.end());
                        total.ping.insert(total.ping.end(), x.ping.begin(), x.ping.end());
                        total.actions += x.actions;
                        total.errors += x.errors;
                        total.unanswered += x.unanswered;
                        total.tables += x.tables;
                        for (auto it = x.events.cbegin(); it != x.events.cend(); ++it)
                            heard[it.key()].append(it.value());
                    }
                    done = true;
                    ++collected;
                }
            }
        }));
        threads.back()->start();
    }
    // Every link seated before the clock starts, or at most 30 s.
    QElapsedTimer wait;
    wait.start();
    while (seated.load() < links && wait.elapsed() < 30000) QThread::msleep(50);
    std::printf("seated=%d of %d after %.1f s\n", seated.load(), links,
                double(wait.elapsed()) / 1000.0);

    const qint64 pid = standin.processId();
    const double cpu_before = bench_support::cpu_seconds(pid);
    const double main_before = bench_support::cpu_seconds(pid, pid);
    QElapsedTimer run;
    run.start();
    QThread::sleep(unsigned(o.seconds));
    acting = false;
    const double run_s = double(run.elapsed()) / 1000.0;
    const double server_cpu = bench_support::cpu_seconds(pid) - cpu_before;
    const double main_cpu = bench_support::cpu_seconds(pid, pid) - main_before;
    const QString load = bench_support::loadavg();
    // The answers on their way arrive before anything is counted.
    QThread::sleep(3);
    phase = 1;
    while (collected.load() < o.threads) QThread::msleep(20);
    phase = 2;
    for (auto& th : threads) th->wait();
    standin.terminate();
    standin.waitForFinished(5000);

    // A room whose links heard different numbers of events lost (or doubled) some.
    long lost = 0;
    for (auto it = heard.cbegin(); it != heard.cend(); ++it) {
        const QList<int>& n = it.value();
        const int most = *std::max_element(n.begin(), n.end());
        for (int k : n) lost += most - k;
        lost += long(4 - n.size()) * most;
    }
    std::printf("actions=%ld (%.1f/s, %.2f s per table) tables_finished=%d rooms=%lld\n",
                total.actions, double(total.actions) / run_s,
                double(o.tables) * run_s / std::max<double>(1.0, double(total.actions)),
                total.tables / 4, qlonglong(heard.size()));
    std::printf("action->answer rtt p50=%.2f ms p99=%.2f ms max=%.2f ms (goal p99 <= 5 ms)\n",
                bench_support::percentile_ms(total.rtt, 50), bench_support::percentile_ms(total.rtt, 99),
                bench_support::percentile_ms(total.rtt, 100));
    std::printf("ping->pong rtt on the same links p50=%.2f ms p99=%.2f ms (%zu pings)\n",
                bench_support::percentile_ms(total.ping, 50), bench_support::percentile_ms(total.ping, 99),
                total.ping.size());
    std::printf("events lost or doubled=%ld refused=%d unanswered=%d (goal 0)\n", lost,
                total.errors, total.unanswered);
    std::printf("stand-in cpu=%.1f%% of one core (game thread %.1f%%)\n", 100.0 * server_cpu / run_s,
                100.0 * main_cpu / run_s);
    if (total.actions > 0)
        std::printf("stand-in cpu per action=%.1f us (game thread %.1f us)\n",
                    1e6 * server_cpu / double(total.actions), 1e6 * main_cpu / double(total.actions));
    std::printf("loadavg: %s\n", qPrintable(load));
    return lost == 0 && total.errors == 0 && total.unanswered == 0 ? 0 : 1;
}
