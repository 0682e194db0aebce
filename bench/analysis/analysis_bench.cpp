// Analyses a fixed set of records with the installed Stockfish, once on one engine and once on
// a pool, in the product profile (depth 14, 1600 ms a position) unless told otherwise. Per
// game it prints the wall time, the summed engine time of every query, their ratio, the pool's
// speed-up over one engine, and the share of moves whose class differs between the two runs.
// Engines are started before the clock runs; their start-up is printed apart.
//
// Usage: bench_analysis [--pool N] [--depth D] [--ms T] [--deterministic] [--game NAME]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "analysis/analyzer.h"
#include "analysis/engine_pool.h"
#include "analysis/uci_process_transport.h"

namespace {

using analysis::AnalysisReport;
using analysis::Analyzer;
using analysis::EnginePool;
using analysis::MatchRecord;

struct Game {
    const char* name;
    const char* start_fen;  // empty: the ordinary start
    const char* moves;
};

// A miniature, a whole 80-ply game, and a game recorded from the middle.
const Game GAMES[] = {
    {"short", "", "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7"},
    {"long80", "",
     "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 c1g5 e7e6 f1d3 d8b6 g5f6 g7f6 d4b3 "
     "b8d7 e1g1 h7h5 g1h1 b6c7 h2h3 b7b5 a2a4 b5b4 c3a2 c8b7 a2b4 d6d5 d1e1 h8g8 f2f4 d5e4 "
     "d3e4 f6f5 e4f3 d7f6 b4d3 f6e4 h1h2 a8c8 e1a5 c7d6 a1c1 f8h6 h2g1 h6f4 d3f4 d6f4 a5b6 "
     "b7a8 b6e6 f7e6 f3h5 e8f8 f1f4 e4d2 b3d2 g8g2 g1f1 g2d2 f4f2 d2d4 c1e1 d4e4 e1e4 a8e4 "
     "c2c3 a6a5 h5f3 e4f3 f2f3 c8b8 f3f2 f8f7 f2e2 b8d8 e2e5 d8d1"},
    {"partial", "r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R2QK2R w KQ - 0 8",
     "f3e5 c5d4 d3h7 f6h7 e5c6 b7c6 d2b1 c8a6 e3e4 a8b8 d1a4 a6b5 a4c2 d4d3 c2d2 d5e4 e1g1 "
     "e7g5 f2f4 d8b6 g1h1 e4e3 d2e1 d3d2"},
};

// The defaults are the product profile at the largest pool size. main() overwrites them from the
// command line, clamping each number, so analyse() gets values already in range.
struct Options {
    int pool = EnginePool::MAX_SIZE;
    int depth = 14;
    int ms = 1600;
    bool deterministic = false;
    // Empty runs every game; otherwise bench() skips each game whose name differs.
    QString only;
};

// The figures are copied out of the analyzer and the pool while both still exist, because
// analyse() destroys them on return and bench() prints afterwards.
struct Run {
    AnalysisReport report;
    qint64 wall_ms = 0;
    qint64 engine_ms = 0;
    int queries = 0;
    qint64 startup_ms = 0;
    int engines = 0;
};

MatchRecord record_of(const Game& g)
{
    MatchRecord r;
    r.mode = QStringLiteral("bot");
    r.start_fen = QString::fromLatin1(g.start_fen);
    // The long move lists are joined from literals that end in a space. Dropping empty parts means
    // a doubled or trailing space can never become an empty move.
    r.moves = QString::fromLatin1(g.moves).split(u' ', Qt::SkipEmptyParts);
    r.finished = true;
    return r;
}

// One analysis on a fresh pool; nothing when it did not finish.
std::optional<Run> analyse(const MatchRecord& record, int engines, const Options& o)
{
    // Declared before the analyzer, which keeps a pointer to it, so that the analyzer is destroyed
    // first.
    EnginePool pool;
    pool.set_size(engines);
    pool.set_deterministic(o.deterministic);
    pool.set_allow_builtin(false);
    QEventLoop loop;
    // Tells whether the continuation below has already run. If the start is complete by the time
    // then() is called, quit() reaches a loop that is not running and has no effect; entering
    // exec() after that would wait for a quit that has already passed.
    bool started = false;
    pool.start().then(&pool, [&](const QString&) {
        started = true;
        loop.quit();
    });
    if (!started) loop.exec();
    // With no engine there is nothing to measure, and the caller sees the same empty result as for
    // an unfinished analysis.
    if (pool.engines().isEmpty()) return std::nullopt;

    Analyzer analyzer(&pool);
    analyzer.depth = o.depth;
    analyzer.max_ms_per_pos = o.ms;
    std::optional<Run> run;
    // Runs inside loop.exec() below and fills the result before leaving the loop, so a filled
    // result means the analysis reached its end.
    QObject::connect(&analyzer, &Analyzer::finished, &loop, [&](const AnalysisReport& report) {
        run = Run{report, analyzer.wall_ms(), analyzer.engine_ms(), analyzer.queries(),
                  pool.startup_ms(), int(pool.engines().size())};
        loop.quit();
    });
    // Leaves the loop without filling the result, so a cancelled analysis returns nothing instead
    // of partial timings.
    QObject::connect(&analyzer, &Analyzer::cancelled, &loop, &QEventLoop::quit);
    // A refused record returns here, before the loop is entered, since no signal could be counted
    // on to end the wait.
    if (!analyzer.analyze(record)) return std::nullopt;
    loop.exec();
    return run;
}

// Compares the two reports ply by ply over the length of the shorter one, so surplus moves in the
// longer are not counted. With 80 plies each and 4 differing classes the result is 4 / 80 = 0.05;
// with no moves it is 0.
double class_difference(const AnalysisReport& a, const AnalysisReport& b)
{
    const qsizetype n = std::min(a.moves.size(), b.moves.size());
    if (n == 0) return 0.0;
    int differ = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (a.moves[i].move_class != b.moves[i].move_class) ++differ;
    }
    return double(differ) / double(n);
}

void print_run(const char* game, const char* label, const Run& r)
{
    // Falls as queries overlap: 1000 ms of wall time for 4000 ms of summed engine time gives
    // 0.250. Zero engine time prints as 0 instead of dividing by zero.
    const double ratio = r.engine_ms > 0 ? double(r.wall_ms) / double(r.engine_ms) : 0.0;
    std::printf("%-8s %-7s engines=%d startup_ms=%lld plies=%lld queries=%d wall_ms=%lld "
                "engine_ms=%lld wall_per_engine=%.3f\n",
                game, label, r.engines, static_cast<long long>(r.startup_ms),
                static_cast<long long>(r.report.moves.size()), r.queries,
                static_cast<long long>(r.wall_ms), static_cast<long long>(r.engine_ms), ratio);
}

// Returns the process exit code: 0 when the loop completes, 1 when no engine is found or an
// analysis does not finish. The first unfinished game ends the run, so later games are not tried.
int bench(const Options& o)
{
    if (EnginePool::find_engine().isEmpty()) {
        std::printf("no Stockfish installed (set VELDOR_STOCKFISH)\n");
        return 1;
    }
    std::printf("profile depth=%d ms=%d %s, engine %s\n", o.depth, o.ms,
                o.deterministic ? "deterministic" : "product",
                EnginePool::find_engine().toUtf8().constData());
    for (const Game& g : GAMES) {
        if (!o.only.isEmpty() && o.only != QLatin1String(g.name)) continue;
        const MatchRecord record = record_of(g);
        // analyse() blocks until its own loop ends, so the single-engine run is over before the
        // pool run begins and the two analyses do not overlap.
        const auto one = analyse(record, 1, o);
        const auto many = analyse(record, o.pool, o);
        if (!one || !many) {
            std::printf("%-8s analysis did not finish\n", g.name);
            return 1;
        }
        print_run(g.name, "one", *one);
        print_run(g.name, "pool", *many);
        // The two figures are reciprocals: 8000 ms on one engine and 2000 ms on the pool give a
        // speed-up of 4.00 and a share of 0.250. A wall time of zero in the divisor gives 0.
        const double speedup = many->wall_ms > 0 ? double(one->wall_ms) / double(many->wall_ms) : 0.0;
        const double share = many->wall_ms > 0 && one->wall_ms > 0
                                 ? double(many->wall_ms) / double(one->wall_ms)
                                 : 0.0;
        std::printf("%-8s speedup=%.2f pool_wall_share=%.3f class_differs=%.3f\n", g.name, speedup,
                    share, class_difference(one->report, many->report));
        // Piped output is normally held in a buffer, so flushing after each game shows its lines
        // while the next one is still running.
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Empty when the option is the last argument. toInt() turns that, like any text that is
        // not a number, into 0, which the clamps raise to the lowest allowed value: 1 for the pool
        // and the depth, 10 for the time.
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == u"--pool") {
            o.pool = std::clamp(next.toInt(), 1, EnginePool::MAX_SIZE);
            ++i;
        } else if (a == u"--depth") {
            o.depth = std::clamp(next.toInt(), 1, 30);
            ++i;
        } else if (a == u"--ms") {
            o.ms = std::clamp(next.toInt(), 10, 60000);
            ++i;
        } else if (a == u"--game") {
            o.only = next;
            ++i;
        } else if (a == u"--deterministic") {
            o.deterministic = true;
        } else {
            std::fprintf(stderr,
                         "usage: bench_analysis [--pool N] [--depth D] [--ms T] [--deterministic] "
                         "[--game short|long80|partial]\n");
            return 2;
        }
    }
    int code = 0;
    // QCoreApplication::exit() has no effect before the event loop runs, so the work is queued to
    // start from inside exec(). The code is also kept in a local, which main() returns.
    QTimer::singleShot(0, &app, [&] {
        code = bench(o);
        QCoreApplication::exit(code);
    });
    QCoreApplication::exec();
    return code;
}
