// N circles packed in a walled box, each taking a new heading once a second as the bots do:
// one headless engine frame against the same bodies driven the same way in a bare b2World, so
// what is left over is the adapter's own cost (moves in and out, contact reports). Both are
// the same Box2D, the game's: its profiling timer reads no clock (physics_system.cpp).
// - EngineVsBare/N: both worlds in one process, frames run in turns (a block of the engine,
//   then a block of the bare world, the same number of frames each), so a load that comes and
//   goes on a shared machine falls on both alike; `ratio` is engine time over bare time (the
//   goal: at most 1.10 at every N). A turn lasts some 5 ms at every N: with much shorter
//   turns (10 frames of 50 bodies take 0.24 ms) the figure mostly shows how long each world
//   takes to get its code and data back into the caches after the other ran, which a game,
//   running one world, never does.
// - EngineFrame/N, BareWorld/N: each alone, for instruction counts:
//     valgrind --tool=callgrind --toggle-collect='*RunFrames*'
//       build/bench/physics_bench --benchmark_filter='EngineFrame/200$'
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace {

using namespace engine;

constexpr float kRadius = 30, kSpacing = 66, kWall = 40, kSpeed = 192;
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kStepsPerHeading = 50;

// A square grid of N places with room to move, as 200 balls have in a 1000 px box.
struct Layout {
    explicit Layout(int n)
        : balls(n), columns(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))))),
          box(static_cast<float>(columns) * kSpacing + 76) {}
    int balls, columns;
    float box;
    Vec2 StartOf(int i) const {
        float half = static_cast<float>(columns - 1) * 0.5f;
        return {(static_cast<float>(i % columns) - half) * kSpacing,
                (static_cast<float>(i / columns) - half) * kSpacing};
    }
    // The four walls: centre and size.
    std::vector<std::pair<Vec2, Vec2>> Walls() const {
        return {{{0, (box + kWall) * 0.5f}, {box + 2 * kWall, kWall}},
                {{0, -(box + kWall) * 0.5f}, {box + 2 * kWall, kWall}},
                {{(box + kWall) * 0.5f, 0}, {kWall, box}},
                {{-(box + kWall) * 0.5f, 0}, {kWall, box}}};
    }
};

// Heading of ball i at physics step `step`: ball i turns at steps i, i + 50, i + 100 ...
bool TurnsAt(int i, long step) {
    return step % kStepsPerHeading == i % kStepsPerHeading;
}
Vec2 VelocityOf(int i, long step) {
    // The golden angle spreads the headings evenly.
    float a = static_cast<float>(i + step / kStepsPerHeading * 7) * 2.39996f;
    return Vec2{std::cos(a), std::sin(a)} * kSpeed;
}

class StepCounter : public Component {
  public:
    void PhysicsStep() override { ++steps; }
    long steps = 0;
};

class Wanderer : public Component {
  public:
    Wanderer(int index, const StepCounter* clock) : index_(index), clock_(clock) {}
    void PhysicsStep() override {
        if (TurnsAt(index_, clock_->steps)) body_->SetVelocity(VelocityOf(index_, clock_->steps));
    }
    void SceneStart() override { body_ = object().Get<Body>(); }

  private:
    int index_;
    const StepCounter* clock_;
    Body* body_ = nullptr;
};

// The scene in a headless engine.
class EngineBox {
  public:
    explicit EngineBox(const Layout& l) {
        harness_.engine().RegisterScene("Box", [&](Object& canvas) {
            counter_ = canvas.Add<StepCounter>();
            counter_->executionOrder = -1;  // the clock ticks first
            for (auto& [at, size] : l.Walls()) {
                Object* w = Object::Create("wall", &canvas);
                w->SetAnchored(at);
                w->size = size;
                w->Add<BoxCollider>();
            }
            for (int i = 0; i < l.balls; ++i) {
                Object* o = Object::Create("ball", &canvas);
                o->SetAnchored(l.StartOf(i));
                auto* body = o->Add<Body>();
                body->gravityScale = 0;
                body->SetVelocity(VelocityOf(i, 0));
                auto* c = o->Add<CircleCollider>();
                c->radius = kRadius;
                c->friction = 0;
                c->restitution = 0.5f;
                o->Add<Wanderer>(i, counter_);
            }
        });
        harness_.engine().LoadScene("Box");
    }
    // Out of line, so an instruction count can be limited to it.
    [[gnu::noinline]] void RunFrames(int n) {
        for (int i = 0; i < n; ++i) harness_.engine().Tick(kFrame);
    }
    long steps() const { return counter_->steps; }

  private:
    testing_support::EngineHarness harness_;
    StepCounter* counter_ = nullptr;
};

// The same scene in metres (100 px to the metre on the default screen) in a bare b2World,
// stepped on the engine's fixed-step clock. Places and sizes are worked out as the engine
// does (the canvas' centre is the screen's, sizes go through its metres per pixel), so that
// both worlds hold the very same numbers and Box2D does the same work in each.
class BareBox {
  public:
    explicit BareBox(const Layout& l) : world_(b2Vec2(0, 0)), balls_(l.balls) {
        const Vec2 centre{540, 960};        // of the default 1080 x 1920 screen
        const float metresPerPixel = 1.0f / 100;
        for (auto& [at, size] : l.Walls()) {
            b2BodyDef def;
            def.position.Set((centre.x + at.x) / 100, (centre.y + at.y) / 100);
            b2PolygonShape box;
            box.SetAsBox(size.x * metresPerPixel * 0.5f, size.y * metresPerPixel * 0.5f);
            world_.CreateBody(&def)->CreateFixture(&box, 0);
        }
        for (int i = 0; i < l.balls; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.gravityScale = 0;
            def.position.Set((centre.x + l.StartOf(i).x) / 100, (centre.y + l.StartOf(i).y) / 100);
            Vec2 v = VelocityOf(i, 0);
            def.linearVelocity.Set(v.x / 100, v.y / 100);
            b2CircleShape circle;
            circle.m_radius = kRadius * metresPerPixel;
            b2FixtureDef f;
            f.shape = &circle;
            f.density = 1;
            f.friction = 0;
            f.restitution = 0.5f;
            bodies_.push_back(world_.CreateBody(&def));
            bodies_.back()->CreateFixture(&f);
        }
    }
    [[gnu::noinline]] void RunFrames(int n) {
        for (int frame = 0; frame < n; ++frame) {
            // The engine's clock: a step in five frames of six.
            accumulator_ += kFrame;
            while (accumulator_ + 1e-6 >= Engine::kPhysicsStep) {
                accumulator_ -= Engine::kPhysicsStep;
                ++steps_;
                for (int i = 0; i < balls_; ++i) {
                    if (!TurnsAt(i, steps_)) continue;
                    Vec2 v = VelocityOf(i, steps_);
                    bodies_[static_cast<size_t>(i)]->SetLinearVelocity(
                        b2Vec2(v.x / 100, v.y / 100));
                }
                world_.Step(Engine::kPhysicsStep, 8, 3);
            }
        }
    }
    long steps() const { return steps_; }

  private:
    b2World world_;
    int balls_;
    std::vector<b2Body*> bodies_;
    float accumulator_ = 0;  // as the engine's
    long steps_ = 0;
};

// Frames per turn: about 5 ms of either world.
int BlockFor(int balls) {
    return std::max(10, 10000 / balls);
}

void EngineVsBare(benchmark::State& state) {
    Layout layout(static_cast<int>(state.range(0)));
    const int block = BlockFor(layout.balls);
    EngineBox ours(layout);
    BareBox bare(layout);
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> oursTime{}, bareTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.RunFrames(block);
        auto t1 = Clock::now();
        bare.RunFrames(block);
        auto t2 = Clock::now();
        oursTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations()) * block;
    state.counters["engine_us"] = oursTime.count() / frames * 1e6;
    state.counters["bare_us"] = bareTime.count() / frames * 1e6;
    state.counters["ratio"] = oursTime.count() / bareTime.count();
    // Both ran the same steps, or the ratio compares different work.
    if (ours.steps() != bare.steps()) state.SkipWithError("the two worlds ran different steps");
}

void EngineFrame(benchmark::State& state) {
    EngineBox ours(Layout(static_cast<int>(state.range(0))));
    for (auto _ : state) ours.RunFrames(1);
}

void BareWorld(benchmark::State& state) {
    BareBox bare(Layout(static_cast<int>(state.range(0))));
    for (auto _ : state) bare.RunFrames(1);
}

BENCHMARK(EngineVsBare)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWorld)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
