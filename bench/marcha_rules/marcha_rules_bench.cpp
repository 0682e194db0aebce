// The MARCHA REAL rules and bots as the screen, the bots and the stand-in drive them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "marcha/ai.h"
#include "marcha/rules.h"

namespace {

using namespace marcha;

Cell on_track(int cell)
{
    return {Zone::track, cell};
}

// A mid-game table: four pawns of every seat out on the track, spread so that splits,
// captures, shields and a locked entrance all come up. Seat 0 holds a five-card hand with a
// 7; the others hold four cards.
Rules mid_game()
{
    Rules g;
    const int cells[SEATS][PAWNS] = {
        {0, 9, 33, 70}, {19, 27, 45, 74}, {5, 38, 52, 63}, {14, 24, 57, 66}};
    for (int s = 0; s < SEATS; ++s) {
        for (int i = 0; i < PAWNS; ++i) {
            g.pawns[s][i] = on_track(cells[s][i]);
        }
    }
    for (Rank r : {Rank::R7, Rank::A, Rank::R5, Rank::J, Rank::R10}) {
        g.hands[0].push_back(r);
    }
    for (int s = 1; s < SEATS; ++s) {
        for (Rank r : {Rank::R9, Rank::R3, Rank::Q, Rank::R4}) {
            g.hands[s].push_back(r);
        }
    }
    return g;
}

void BM_SevenLegalMoves(benchmark::State& state)
{
    const Rules g = mid_game();
    std::size_t moves = 0;
    for (auto _ : state) {
        const auto list = g.legal_moves(0, 0);
        moves = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["moves"] = double(moves);
}
BENCHMARK(BM_SevenLegalMoves)->Unit(benchmark::kMicrosecond);

void BM_BotDecision(benchmark::State& state)
{
    const Rules g = mid_game();
    for (auto _ : state) {
        auto move = Ai::choose(g, 0);
        benchmark::DoNotOptimize(move);
    }
}
BENCHMARK(BM_BotDecision)->Unit(benchmark::kMicrosecond);

// Plays one game of four bots through the checked rules, as the local table does; a game is
// cut at 3000 plays.
int play_game(Rules& g, std::uint64_t seed)
{
    g.setup(seed);
    int plays = 0;
    while (g.winner == -1 && plays < 3000) {
        const int seat = g.turn;
        if (g.hands[seat].empty()) {
            g.next_turn();
            continue;
        }
        g.apply(seat, *Ai::choose(g, seat));
        ++plays;
        if (g.winner == -1) {
            g.next_turn();
        }
    }
    return plays;
}

// Games a second over a run of 10,000 seeded games, with how they ended.
void BM_BotGames(benchmark::State& state)
{
    Rules g;
    std::uint64_t seed = 1;
    std::int64_t plays = 0;
    std::int64_t capped = 0;
    std::int64_t team0 = 0;
    for (auto _ : state) {
        plays += play_game(g, seed++);
        capped += g.winner == -1 ? 1 : 0;
        team0 += g.winner == 0 ? 1 : 0;
    }
    const double games = double(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["plays_per_game"] = double(plays) / games;
    state.counters["team0_share"] = double(team0) / games;
    state.counters["capped"] = double(capped);
}
BENCHMARK(BM_BotGames)->Iterations(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
