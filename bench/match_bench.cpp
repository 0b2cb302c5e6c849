// One headless bots-only match of each built mini-game.
// - BotsMatch/GameN: from Play to the result line, in the launched game's engine (what a person
//   waits for); x_real_time is game time over wall time (the goal: at least 2000).
// - SimMatch/GameN: a whole match as `scuffleton sim` plays it, fresh engine and scene included
//   (what a thousand simulated matches cost).
#include <benchmark/benchmark.h>

#include "app/sim_match.h"
#include "game_fixture.h"
#include "shell/scene_list.h"

namespace {

void BotsMatch(benchmark::State& state, std::string scene) {
    double gameSeconds = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<testing_support::GameHarness>(false, seed++);
        bool result = false;
        // A flag rather than a look through the kept events every frame, which would cost
        // more than the frame.
        h->engine().events().AddSink(
            [&](const nlohmann::json& e) { result = result || e["kind"] == "result"; });
        h->Load(scene);
        h->ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        double start = h->engine().appTime();
        state.ResumeTiming();
        for (int frame = 0; frame < 60 * 200 && !result; ++frame) h->engine().Tick(1.0f / 60.0f);
        state.PauseTiming();
        if (!result) state.SkipWithError("no result within 200 s of game time");
        gameSeconds += h->engine().appTime() - start;
        h.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_match"] =
        benchmark::Counter(gameSeconds / double(state.iterations()));
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void SimMatch(benchmark::State& state, std::string scene) {
    int index = 0;
    double length = 0;
    for (auto _ : state) {
        auto r = Scuffleton::Sim::PlayMatch({scene,
                                             index,
                                             {"BOT", "BOT", "BOT", "BOT"},
                                             0,
                                             Scuffleton::Sim::MatchSeed(1, scene, index)});
        length += r.length;
        ++index;
    }
    state.counters["match_s"] = benchmark::Counter(length / double(state.iterations()));
}

const bool registered = [] {
    for (const auto& g : Scuffleton::MiniGameScenes()) {
        if (!g.build) continue;
        benchmark::RegisterBenchmark(("BotsMatch/" + g.scene).c_str(), BotsMatch, g.scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("SimMatch/" + g.scene).c_str(), SimMatch, g.scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
