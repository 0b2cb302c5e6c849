// Synthesising the whole clip set happens at start-up, so it must stay well under 50 ms.
#include <benchmark/benchmark.h>

#include "platform/audio/music_loops.h"
#include "platform/audio/sound_effects.h"

static void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        auto effects = engine::SynthesiseEffects();
        auto music = engine::SynthesiseMusic();
        benchmark::DoNotOptimize(effects.data());
        benchmark::DoNotOptimize(music.data());
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
