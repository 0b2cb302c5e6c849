// One headless bots-only match of each built mini-game.
// - BotsMatch/GameN: from Play on the seat panel to the result line (the countdown and the
//   advert Play asks for included); x_real_time is game time over wall time (the goal: at
//   least 2000).
// - SimMatch/GameN: a whole match as `scuffleton sim` plays it, fresh engine and scene included
//   (what a thousand simulated matches cost); x_play is seconds of play (release to decision)
//   over the seconds the matches took, everything included (the goal: at least 4000).
#include <benchmark/benchmark.h>

#include "app/sim_match.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "shell/scene_list.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BotsMatch(benchmark::State& state, std::string scene) {
    double gameSeconds = 0;
    int index = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::PreferencesStore prefs;
        engine::PreferencesStore::SetCurrent(&prefs);
        {
            engine::Engine e({1080, 1920, Scuffleton::Sim::MatchSeed(1, scene, index++)});
            bool result = false;
            e.events().AddSink([&](const nlohmann::json&) { result = true; }, "result");
            Scuffleton::Sim::SetUpQuickGame(e);
            e.LoadScene(scene);
            e.Tick(kFrame);
            Scuffleton::Sim::PressPlay({"BOT", "BOT", "BOT", "BOT"});
            const double start = e.appTime();
            state.ResumeTiming();
            for (int frame = 0; frame < 60 * 200 && !result; ++frame) e.Tick(kFrame);
            state.PauseTiming();
            if (!result) state.SkipWithError("no result within 200 s of game time");
            gameSeconds += e.appTime() - start;
        }
        engine::PreferencesStore::SetCurrent(nullptr);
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
    state.counters["x_play"] = benchmark::Counter(length, benchmark::Counter::kIsRate);
}

const bool registered = [] {
    for (const auto& g : Scuffleton::MiniGameScenes()) {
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
