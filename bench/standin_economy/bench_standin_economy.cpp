// Match results as the match engine and the tables hand them over, fed to the stand-in's
// crowns service: each one settled in its transaction with its crowns (under the day's cap),
// missions, pass XP and, for XEQUE and MARCHA REAL, weekly points. 64 accounts share the
// results so the cap, missions and pass levels keep moving. The goal is 2,000 results a
// second or more.
//
//   bench_standin_economy [--benchmark_min_time=2]
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "standin/crowns_service.h"
#include "standin/standin_server.h"

#include "../support/standin_in_process.h"

namespace {

struct Server {
    QTemporaryDir dir;
    qint64 now = 1'800'025'200;
    std::unique_ptr<standin::StandinServer> server;

    Server()
    {
        standin::StandinConfig c = bench_support::in_process_config(dir.path());
        c.now_s = [this] { return now; };
        c.now_ms = [this] { return now * 1000; };
        server = std::make_unique<standin::StandinServer>(c);
        if (!server->start()) std::abort();
    }
};

void ResultsSettled(benchmark::State& state)
{
    Server s;
    standin::CrownsService& crowns = s.server->game().crowns();
    const QString games[] = {QStringLiteral("chess"), QStringLiteral("xeque"),
                             QStringLiteral("marcha")};
    qint64 n = 0;
    for (auto _ : state) {
        ++n;
        // A new day every 20,000 results, so the cap and missions start again.
        if (n % 20000 == 0) s.now += 86400;
        const standin::JudgedResult r{QStringLiteral("m%1").arg(n),
                                      QStringLiteral("bench-%1").arg(n % 64),
                                      games[n % 3],
                                      n % 2 == 0,
                                      20,
                                      20};
        benchmark::DoNotOptimize(crowns.settle(r));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["results_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ResultsSettled)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
