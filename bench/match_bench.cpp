// One headless bots-only match of each built mini-game, from Play to the result line.
// Real time of a match is its game time; the counters report how much faster we run.
#include <benchmark/benchmark.h>

#include "game_fixture.h"
#include "shell/scene_list.h"

namespace {

void BotsMatch(benchmark::State& state, std::string scene) {
    double gameSeconds = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<testing_support::GameHarness>(false, seed++);
        h->Load(scene);
        h->ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        double start = h->engine().appTime();
        state.ResumeTiming();
        h->RunToResult(200);
        state.PauseTiming();
        gameSeconds += h->engine().appTime() - start;
        h.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_match"] =
        benchmark::Counter(gameSeconds / double(state.iterations()));
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

const bool registered = [] {
    for (const auto& g : Scuffleton::MiniGameScenes())
        if (g.build)
            benchmark::RegisterBenchmark(("BotsMatch/" + g.scene).c_str(), BotsMatch, g.scene)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
