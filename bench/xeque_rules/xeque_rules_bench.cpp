// Simulated XEQUE matches of four bots a second (items/s), through the rules and the bots as
// the controller and the stand-in drive them: a public state per decision, then the action.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "xeque/ai.h"
#include "xeque/rules.h"

namespace {

using namespace xeque;

// Indexed by seat: seats 0 and 2 share a profile, 1 and 3 have their own.
constexpr std::array<std::string_view, SEATS> SEAT_PROFILES = {"equilibrado", "cauteloso",
                                                               "equilibrado", "blefador"};

// Plays one match to its end and returns how many decisions it took. `rules` is reused, so setup()
// has to come first.
int play_match(Rules& rules, Random& bots, std::uint64_t seed)
{
    rules.setup(seed);
    int actions = 0;
    while (rules.state() != State::MATCH_END) {
        // Between rounds nobody decides: the next round is started and not counted as an action.
        if (rules.state() == State::ROUND_END) {
            rules.next_round();
            continue;
        }
        const int seat = rules.turn();
        const Action a =
            Ai::decide(rules.public_state(seat), rules.hands()[seat], SEAT_PROFILES[seat], bots);
        switch (a.action) {
            case ActionKind::challenge:
                rules.challenge(seat);
                break;
            case ActionKind::accept:
                rules.accept(seat);
                break;
            case ActionKind::play:
                rules.play(seat, a.idx);
                break;
        }
        ++actions;
    }
    return actions;
}

void BM_BotMatches(benchmark::State& state)
{
    Rules rules;
    // Created once, so its sequence runs on from match to match while the match seeds go 1, 2, 3
    // and so on.
    Random bots(7);
    std::uint64_t seed = 1;
    std::int64_t actions = 0;
    for (auto _ : state) {
        actions += play_match(rules, bots, seed++);
        benchmark::DoNotOptimize(rules.winner());
    }
    // One iteration is one whole match, so items/s reads as matches per second.
    state.SetItemsProcessed(state.iterations());
    state.counters["actions_per_match"] =
        benchmark::Counter(double(actions) / double(state.iterations()));
}
BENCHMARK(BM_BotMatches)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
