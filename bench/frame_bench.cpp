// The desktop frame at 540 x 960: the engine's front end (events, the frame's tick, the scene
// drawn through engine::sdl's painter, the present) on a real window. Run it under Xvfb where
// there is no display (xvfb-run -a build/bench/frame_bench). Without a display it falls back
// to SDL's offscreen video driver, which renders in software; the benchmark's name then says
// "offscreen" instead of "window".
//
// The time reported is the game thread's CPU time per frame (manual time), measured between the
// starts of successive frames, so the window loop's wait for the next frame does not count;
// process_cpu_ms adds every other thread of the process, such as the rasterizer threads of a
// software OpenGL (Mesa's llvmpipe under Xvfb, which has no GPU). SDL_RENDER_DRIVER=software
// draws with SDL's own software renderer, on the game thread.
// DrawWalk/... is the game's own share, headless: the tick and the walk that hands every shape
// to a painter that draws nothing.
// FRAME_BENCH_SHOTS=DIR ticks every frame by 1/60 s and saves each benchmark's last frame as
// DIR/<scene>.png, so two builds' pictures can be compared pixel for pixel.
// The goal: under 2.5 ms with the most crowded scene, the penguins near the end of a match.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sim_match.h"
#include "match/game_manager_base.h"
#include "platform/core/engine.h"
#include "platform/core/painter.h"
#include "platform/core/render.h"
#include "platform/prefs/preferences_store.h"
#include "platform/sdl/desktop.h"
#include "shell/scene_list.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 10;  // the text cache fills, the window settles
constexpr int kMeasuredFrames = 90;

double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// How the frame reaches the screen: a window on the display, or SDL's offscreen driver; with
// SDL_RENDER_DRIVER set (software, opengl ...), that renderer's name too.
std::string Surface() {
    std::string s = std::getenv("DISPLAY") ? "window" : "offscreen";
    if (const char* r = std::getenv("SDL_RENDER_DRIVER")) s += std::string("-") + r;
    return s;
}

// The moment to draw: the seed of the engine, and how a headless engine gets there; the window
// then carries on from that moment.
struct Moment {
    std::function<std::uint64_t()> seed = [] { return std::uint64_t{1}; };
    std::function<void(engine::Engine&)> reach;
};

void Frames(engine::Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Tick(kFrame);
}

// Bots in play, a few seconds after the countdown and the advert that Play asks for.
Moment InPlay(const std::string& scene) {
    Moment m;
    m.reach = [scene](engine::Engine& e) {
        e.LoadScene(scene);
        Frames(e, 1);
        Scuffleton::Sim::PressPlay({"BOT", "BOT", "BOT", "BOT"});
        Frames(e, 60 * 8);
    };
    return m;
}

// The longest of a few bots' matches, three seconds before it is decided: the hazard has had
// all the time it gets to fill the arena.
Moment NearTheEnd(const std::string& scene) {
    // Looked for once, for every benchmark that draws this moment.
    struct Longest {
        bool found = false;
        std::uint64_t seed = 1;
        double length = 0;
    };
    auto longest = std::make_shared<Longest>();
    Moment m;
    m.seed = [scene, longest] {
        for (int i = 0; i < 40 && !longest->found; ++i) {
            std::uint64_t s = Scuffleton::Sim::MatchSeed(1, scene, i);
            auto r = Scuffleton::Sim::PlayMatch({scene, i, {"BOT", "BOT", "BOT", "BOT"}, 0, s});
            if (r.length > longest->length) {
                longest->length = r.length;
                longest->seed = s;
            }
        }
        longest->found = true;
        return longest->seed;
    };
    m.reach = [scene, longest](engine::Engine& e) {
        // As PlayMatch plays it, so the seed gives the same match.
        e.LoadScene(scene);
        Frames(e, 1);
        auto* gm = e.canvas()->GetInChildren<Scuffleton::GameManagerBase>();
        Scuffleton::Sim::PressPlay({"BOT", "BOT", "BOT", "BOT"});
        double running = 0;
        while (gm && running < longest->length - 3 &&
               e.appTime() < Scuffleton::Sim::kMatchTimeout) {
            bool counts = gm->released() && !e.gameFrozen();
            e.Tick(kFrame);
            if (counts) running += e.frameTime();
        }
    };
    return m;
}

// Runs `measure` on a quick game's engine (preferences in memory) brought to the moment.
void AtMoment(const Moment& moment, const std::function<void(engine::Engine&)>& measure) {
    const std::uint64_t seed = moment.seed();
    engine::PreferencesStore prefs;
    engine::PreferencesStore::SetCurrent(&prefs);
    {
        engine::Engine e({1080, 1920, seed});
        Scuffleton::Sim::SetUpQuickGame(e);
        moment.reach(e);
        measure(e);
    }
    engine::PreferencesStore::SetCurrent(nullptr);
}

void DesktopFrame(benchmark::State& state, const std::string& what, const Moment& moment) {
    const char* shots = std::getenv("FRAME_BENCH_SHOTS");
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AtMoment(moment, [&](engine::Engine& e) {
        long objects = 0;
        double processMs = 0;
        e.ForEachObject([&](engine::Object&) { ++objects; }, true);
        for (auto _ : state) {
            int frame = 0;
            double first = 0, last = 0, firstAll = 0, lastAll = 0;
            engine::sdl::DesktopOptions options;
            options.windowWidth = 540;  // the window the figures were measured in
            options.windowHeight = 960;
            options.vsync = false;
            if (shots) {
                options.frameSeconds = kFrame;
                options.screenshotPath = [&](engine::Engine&) {
                    return frame == kWarmUpFrames + kMeasuredFrames
                               ? std::string(shots) + "/" + what + ".png"
                               : std::string();
                };
            }
            options.onFrame = [&](engine::Engine&) {
                double now = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                double all = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
                if (frame == kWarmUpFrames) {
                    first = now;
                    firstAll = all;
                }
                last = now;
                lastAll = all;
                return frame++ < kWarmUpFrames + kMeasuredFrames;
            };
            if (engine::sdl::RunDesktop(e, options) != 0) {
                state.SkipWithError("no window");
                break;
            }
            state.SetIterationTime((last - first) / kMeasuredFrames);
            processMs += (lastAll - firstAll) / kMeasuredFrames * 1000;
        }
        state.counters["objects"] = double(objects);
        state.counters["process_cpu_ms"] = processMs / double(state.iterations());
    });
}

// Counts what a frame asks to draw, and draws nothing.
class CountingPainter : public engine::Painter {
  public:
    long shapes = 0, texts = 0;
    void Rect(engine::Vec2, engine::Vec2, float, engine::Color, float) override { ++shapes; }
    void Circle(engine::Vec2, float, engine::Color) override { ++shapes; }
    void Ring(engine::Vec2, float, float, engine::Color) override { ++shapes; }
    void Polygon(const std::vector<engine::Vec2>&, engine::Color) override { ++shapes; }
    void Line(engine::Vec2, engine::Vec2, float, engine::Color) override { ++shapes; }
    void Text(const std::string&, engine::Vec2, float, engine::Color, engine::TextAlign,
              float) override {
        ++texts;
    }
    float TextWidth(const std::string& text, float pixelHeight) override {
        return float(text.size()) * pixelHeight * 0.5f;
    }
};

// The game's own share of a frame: the tick and the walk that hands every shape to the
// painter, without a renderer behind it (game-thread CPU, headless).
void DrawWalk(benchmark::State& state, const Moment& moment) {
    AtMoment(moment, [&](engine::Engine& e) {
        CountingPainter painter;
        long frames = 0;
        for (auto _ : state) {
            double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            e.Tick(kFrame);
            engine::DrawScene(e, painter);
            state.SetIterationTime(CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start);
            ++frames;
        }
        state.counters["shapes"] = double(painter.shapes) / double(frames);
        state.counters["texts"] = double(painter.texts) / double(frames);
    });
}

// Registered at start-up, but nothing is played until a benchmark runs.
const bool registered = [] {
    auto add = [](const std::string& what, Moment moment) {
        benchmark::RegisterBenchmark(("DesktopFrame/" + what + "/540x960/" + Surface()).c_str(),
                                     [what, moment](benchmark::State& s) { DesktopFrame(s, what, moment); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("DrawWalk/" + what).c_str(),
                                     [moment](benchmark::State& s) { DrawWalk(s, moment); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(120);
    };
    Moment menu;
    menu.reach = [](engine::Engine& e) {
        e.LoadScene("MainMenu");
        Frames(e, 60);
    };
    add("MainMenu", menu);
    for (const auto& g : Scuffleton::MiniGameScenes()) {
        add(g.scene + "-in-play", InPlay(g.scene));
        if (g.scene == "Game3") add(g.scene + "-near-the-end", NearTheEnd(g.scene));
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
