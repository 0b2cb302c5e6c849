// Memory and speed of the two physics mini-games over whole matches, from Play to the result
// (heap bytes in use, resident memory and its peak, each as growth over the match):
// a bots-only match, and a full two-minute penguin match (two people who stand where nothing
// reaches them, so the clock runs out and every wave of the match is made and kept).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

#include "game_fixture.h"
#include "games/game3/game_manager.h"
#include "platform/core/object.h"

namespace {

// Bytes the heap holds for the program now (glibc).
long HeapInUse() {
    return static_cast<long>(mallinfo2().uordblks);
}

// Resident memory of this process in KiB, and its peak so far.
struct Rss {
    long now = 0, peak = 0;
    static Rss Read() {
        Rss r;
        std::ifstream in("/proc/self/status");
        std::string key;
        long value;
        std::string unit;
        while (in >> key) {
            if (key == "VmRSS:" && in >> value >> unit)
                r.now = value;
            else if (key == "VmHWM:" && in >> value >> unit)
                r.peak = value;
        }
        return r;
    }
};

void Match(benchmark::State& state, const std::string& scene, bool fullClock) {
    double gameSeconds = 0;
    long growth = 0, peakGrowth = 0, heapGrowth = 0;
    double penguins = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<testing_support::GameHarness>(false, seed++);
        bool result = false;
        // A flag rather than a look through the kept events every frame.
        h->engine().events().AddSink(
            [&](const nlohmann::json& e) { result = result || e["kind"] == "result"; });
        h->Load(scene);
        if (fullClock) {
            h->ChooseSeats({"PLAYER", "PLAYER", "NONE", "NONE"});
            engine::Object::Find("Player 1")->SetAnchored({-100, 1150});
            engine::Object::Find("Player 2")->SetAnchored({100, 1150});
        } else {
            h->ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        }
        Rss before = Rss::Read();
        long heapBefore = HeapInUse();
        double start = h->engine().appTime();
        state.ResumeTiming();
        h->RunUntil([&] { return result; }, 200);
        state.PauseTiming();
        Rss after = Rss::Read();
        heapGrowth = std::max(heapGrowth, HeapInUse() - heapBefore);
        gameSeconds += h->engine().appTime() - start;
        growth = std::max(growth, after.now - before.now);
        peakGrowth = std::max(peakGrowth, after.peak - before.peak);
        if (auto* gm = engine::Object::Find("GameManager")->Get<Scuffleton::Game3::GameManager>())
            penguins += static_cast<double>(gm->lstPoolPenguin.size());
        h.reset();
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["game_s_per_match"] = benchmark::Counter(gameSeconds / n);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["rss_growth_KiB_max"] = benchmark::Counter(static_cast<double>(growth));
    state.counters["heap_growth_KiB_max"] =
        benchmark::Counter(static_cast<double>(heapGrowth) / 1024.0);
    state.counters["peak_growth_KiB_max"] = benchmark::Counter(static_cast<double>(peakGrowth));
    if (scene == "Game3") state.counters["penguins_per_match"] = benchmark::Counter(penguins / n);
}

BENCHMARK_CAPTURE(Match, Game2Bots, std::string("Game2"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Match, Game3Bots, std::string("Game3"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Match, Game3FullClock, std::string("Game3"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
