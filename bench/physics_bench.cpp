// One headless frame with 200 moving circles packed in a walled box, against the same bodies
// stepped by a bare b2World: the adapter's own cost (moves in and out, contact reports) should
// stay within half of Box2D's.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace {

using namespace engine;

constexpr int kColumns = 14, kRows = 15, kBalls = 200;
constexpr float kRadius = 30, kSpacing = 66, kBox = 1000, kWall = 40, kSpeed = 400;
constexpr float kFrame = 1.0f / 60.0f;

// Start of ball i: a grid inside the box, heading in a direction of its own.
Vec2 StartOf(int i) {
    float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kSpacing;
    float y = (static_cast<float>(i / kColumns) - (kRows - 1) * 0.5f) * kSpacing;
    return {x, y};
}

Vec2 VelocityOf(int i) {
    float a = static_cast<float>(i) * 2.39996f;  // golden angle: even spread of headings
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

void EngineFrame(benchmark::State& state) {
    testing_support::EngineHarness h;
    StepCounter* counter = nullptr;
    h.engine().RegisterScene("Box", [&](Object& canvas) {
        counter = canvas.Add<StepCounter>();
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
            body->SetVelocity(VelocityOf(i));
            auto* c = o->Add<CircleCollider>();
            c->radius = kRadius;
            c->friction = 0;
            c->restitution = 1;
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
        def.linearVelocity.Set(VelocityOf(i).x / 100, VelocityOf(i).y / 100);
        b2CircleShape circle;
        circle.m_radius = kRadius / 100;
        b2FixtureDef f;
        f.shape = &circle;
        f.density = 1;
        f.friction = 0;
        f.restitution = 1;
        world.CreateBody(&def)->CreateFixture(&f);
    }
    float accumulator = 0;
    long steps = 0;
    for (auto _ : state) {
        // The engine's fixed-step clock: a step in five frames of six.
        accumulator += kFrame;
        while (accumulator + 1e-6f >= Engine::kPhysicsStep) {
            accumulator -= Engine::kPhysicsStep;
            world.Step(Engine::kPhysicsStep, 8, 3);
            ++steps;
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
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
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
