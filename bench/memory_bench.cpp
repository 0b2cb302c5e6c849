// The peak memory of a headless process after it has played N bots' matches in a row (the goal:
// under 40 MB whatever N is), in the two ways a process plays many:
// - FreshEngines/N: each match in an engine of its own, as `scuffleton sim` does;
// - Replays/N: one engine, the result panel's replay button after every match, as a person
//   (or a long script) does.
// The counters are the process's peak resident size and the heap in use after the N matches
// (for Replays, while the engine still holds its last scene); the sizes run in increasing
// order, since the peak never goes down.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

#include "app/sim_command.h"
#include "app/sim_match.h"
#include "app/sim_workers.h"
#include "match/game_manager_base.h"
#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

double PeakMb() {
    return double(Scuffleton::Sim::PeakMemoryKb()) / 1024.0;
}

double HeapMb() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void FreshEngines(benchmark::State& state) {
    const auto games = Scuffleton::Sim::PlayableGames();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < n; ++i) {
            const std::string& scene = games[static_cast<size_t>(i) % games.size()];
            Scuffleton::Sim::PlayMatch({scene,
                                        i,
                                        {"BOT", "BOT", "BOT", "BOT"},
                                        0,
                                        Scuffleton::Sim::MatchSeed(2, scene, i)});
        }
    state.counters["peak_MB"] = PeakMb();
    state.counters["heap_MB"] = HeapMb();
}

void Replays(benchmark::State& state) {
    const auto games = Scuffleton::Sim::PlayableGames();
    const int n = static_cast<int>(state.range(0));
    double heap = 0;
    for (auto _ : state) {
        engine::PreferencesStore prefs;
        engine::PreferencesStore::SetCurrent(&prefs);
        {
            engine::Engine engine({1080, 1920, 3});
            bool result = false;
            engine.events().AddSink(
                [&](const nlohmann::json& e) { result = result || e["kind"] == "result"; });
            Scuffleton::Sim::SetUpQuickGame(engine);
            // Each mini-game in turn, loaded once and then played again and again through
            // its result panel's replay button.
            const int each = std::max(1, n / static_cast<int>(games.size()));
            for (const std::string& scene : games) {
                engine.LoadScene(scene);
                for (int i = 0; i < each; ++i) {
                    engine.Tick(kFrame);
                    Scuffleton::Sim::PressPlay({"BOT", "BOT", "BOT", "BOT"});
                    result = false;
                    for (int f = 0; f < 60 * 200 && !result; ++f) engine.Tick(kFrame);
                    for (int f = 0; f < 40; ++f) engine.Tick(kFrame);
                    auto* gm = engine.canvas()->GetInChildren<Scuffleton::GameManagerBase>();
                    if (gm) gm->OnClickRePlayGame();
                    engine.Tick(kFrame);
                }
            }
            heap = HeapMb();  // while the engine and its last scene are still there
        }
        engine::PreferencesStore::SetCurrent(nullptr);
    }
    state.counters["peak_MB"] = PeakMb();
    state.counters["heap_MB"] = heap;
}

}  // namespace

BENCHMARK(FreshEngines)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Replays)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
