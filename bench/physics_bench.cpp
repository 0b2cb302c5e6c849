// One headless frame with 200 circles packed in a walled box, each taking a new heading once a
// second as the bots do, against the same bodies driven the same way in a bare b2World: the
// adapter's own cost (moves in and out, contact reports) should stay within half of Box2D's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace {

using namespace engine;

constexpr int kColumns = 14, kRows = 15, kBalls = 200;
constexpr float kRadius = 30, kSpacing = 66, kBox = 1000, kWall = 40, kSpeed = 192;
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kStepsPerHeading = 50;

// Start of ball i: a grid inside the box, heading in a direction of its own.
Vec2 StartOf(int i) {
    float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kSpacing;
    float y = (static_cast<float>(i / kColumns) - (kRows - 1) * 0.5f) * kSpacing;
    return {x, y};
}

// Heading of ball i at physics step `step`: ball i turns at steps i, i + 50, i + 100 ...
bool TurnsAt(int i, long step) {
    return step % kStepsPerHeading == i % kStepsPerHeading;
}
Vec2 VelocityOf(int i, long step) {
    // The golden angle spreads the headings evenly.
    float a = static_cast<float>(i + step / kStepsPerHeading * 7) * 2.39996f;
    return Vec2{std::cos(a), std::sin(a)} * kSpeed;
}

// The four walls: centre and size.
const std::pair<Vec2, Vec2> kWalls[] = {
    {{0, (kBox + kWall) * 0.5f}, {kBox + 2 * kWall, kWall}},
    {{0, -(kBox + kWall) * 0.5f}, {kBox + 2 * kWall, kWall}},
    {{(kBox + kWall) * 0.5f, 0}, {kWall, kBox}},
    {{-(kBox + kWall) * 0.5f, 0}, {kWall, kBox}},
};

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

void EngineFrame(benchmark::State& state) {
    testing_support::EngineHarness h;
    StepCounter* counter = nullptr;
    h.engine().RegisterScene("Box", [&](Object& canvas) {
        counter = canvas.Add<StepCounter>();
        counter->executionOrder = -1;  // the clock ticks first
        for (auto& [at, size] : kWalls) {
            Object* w = Object::Create("wall", &canvas);
            w->SetAnchored(at);
            w->size = size;
            w->Add<BoxCollider>();
        }
        for (int i = 0; i < kBalls; ++i) {
            Object* o = Object::Create("ball", &canvas);
            o->SetAnchored(StartOf(i));
            auto* body = o->Add<Body>();
            body->gravityScale = 0;
            body->SetVelocity(VelocityOf(i, 0));
            auto* c = o->Add<CircleCollider>();
            c->radius = kRadius;
            c->friction = 0;
            c->restitution = 0.5f;
            o->Add<Wanderer>(i, counter);
        }
    });
    h.engine().LoadScene("Box");
    for (auto _ : state) h.engine().Tick(kFrame);
    state.counters["steps/frame"] =
        static_cast<double>(counter->steps) / static_cast<double>(state.iterations());
}

void BareWorld(benchmark::State& state) {
    // Same scene in metres (100 px to the metre on the default screen).
    b2World world(b2Vec2(0, 0));
    std::vector<b2Body*> balls;
    for (auto& [at, size] : kWalls) {
        b2BodyDef def;
        def.position.Set(at.x / 100, at.y / 100);
        b2PolygonShape box;
        box.SetAsBox(size.x / 200, size.y / 200);
        world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    for (int i = 0; i < kBalls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.position.Set(StartOf(i).x / 100, StartOf(i).y / 100);
        Vec2 v = VelocityOf(i, 0);
        def.linearVelocity.Set(v.x / 100, v.y / 100);
        b2CircleShape circle;
        circle.m_radius = kRadius / 100;
        b2FixtureDef f;
        f.shape = &circle;
        f.density = 1;
        f.friction = 0;
        f.restitution = 0.5f;
        balls.push_back(world.CreateBody(&def));
        balls.back()->CreateFixture(&f);
    }
    float accumulator = 0;
    long steps = 0;
    for (auto _ : state) {
        // The engine's fixed-step clock: a step in five frames of six.
        accumulator += kFrame;
        while (accumulator + 1e-6f >= Engine::kPhysicsStep) {
            accumulator -= Engine::kPhysicsStep;
            ++steps;
            for (int i = 0; i < kBalls; ++i) {
                if (!TurnsAt(i, steps)) continue;
                Vec2 v = VelocityOf(i, steps);
                balls[static_cast<size_t>(i)]->SetLinearVelocity(b2Vec2(v.x / 100, v.y / 100));
            }
            world.Step(Engine::kPhysicsStep, 8, 3);
        }
    }
    state.counters["steps/frame"] =
        static_cast<double>(steps) / static_cast<double>(state.iterations());
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWorld)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.times.find("EngineFrame"), bare = reporter.times.find("BareWorld");
    if (ours != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
        std::printf("engine frame / bare world = %.2f (goal: at most 1.50)\n",
                    ours->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
