#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "chess/notation.h"
#include "search/search.h"

namespace {

constexpr std::string_view START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr std::string_view KIWIPETE =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr std::string_view MIDDLEGAME =
    "r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R2QK2R w KQ - 0 8";

chess::Rules load(std::string_view fen)
{
    return *chess::Notation::from_fen(fen);
}

// `nodes` is the node signature (leaves per run); it changes only when the board does.
void perft(benchmark::State& state, std::string_view fen)
{
    const chess::Rules position = load(fen);
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t nodes = 0;
    std::uint64_t last = 0;
    for (auto _ : state) {
        last = search::Search::perft(position, depth);
        nodes += last;
        benchmark::DoNotOptimize(last);
    }
    state.counters["nodes"] = static_cast<double>(last);
    state.counters["nodes_per_second"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State& state)
{
    perft(state, START);
}
void BM_PerftKiwipete(benchmark::State& state)
{
    perft(state, KIWIPETE);
}
BENCHMARK(BM_PerftStart)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PerftKiwipete)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fixed-depth call at each level on a new object (easy answers without searching, so it
// counts no nodes: its figure is the cost of making the object).
void search(benchmark::State& state, std::string_view level, int depth)
{
    const chess::Rules position = load(MIDDLEGAME);
    std::uint64_t nodes = 0;
    std::uint64_t last = 0;
    for (auto _ : state) {
        search::Search s(1);
        benchmark::DoNotOptimize(s.choose(position, level, 1000000, depth));
        last = s.last_metrics().nodes;
        nodes += last;
    }
    state.counters["nodes"] = static_cast<double>(last);
    state.counters["nodes_per_second"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_SearchEasy(benchmark::State& state)
{
    search(state, "easy", 1);
}
void BM_SearchMedium(benchmark::State& state)
{
    search(state, "medium", 5);
}
void BM_SearchHard(benchmark::State& state)
{
    search(state, "hard", 7);
}
void BM_SearchExpert(benchmark::State& state)
{
    search(state, "expert", 8);
}
// The same call on one kept object, rearmed for each, as the bot plays its moves: what a move
// costs once the object (and its 12 MiB table) is made. The BM_Search figures make an
// object per call, as every bot move once did.
void search_kept(benchmark::State& state, std::string_view level, int depth)
{
    const chess::Rules position = load(MIDDLEGAME);
    search::Search s(1);
    for (auto _ : state) {
        s.rearm(1);
        benchmark::DoNotOptimize(s.choose(position, level, 1000000, depth));
    }
    state.counters["nodes"] = static_cast<double>(s.last_metrics().nodes);
}

void BM_BotMoveEasy(benchmark::State& state)
{
    search_kept(state, "easy", 1);
}
void BM_BotMoveMedium(benchmark::State& state)
{
    search_kept(state, "medium", 5);
}
BENCHMARK(BM_BotMoveEasy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BotMoveMedium)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_SearchEasy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchMedium)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchHard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchExpert)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
