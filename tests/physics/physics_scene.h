#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace physics_test {

using namespace engine;

// Writes every contact callback as "<step> <self> <kind> <other>:<tag>" into a shared list,
// and runs an optional action from inside the callback.
class ContactRecorder : public Component {
  public:
    explicit ContactRecorder(std::vector<std::string>* lines) : lines_(lines) {}
    void PhysicsStep() override { ++steps; }
    void ContactBegin(const Contact& c) override { Note("begin", c, onBegin); }
    void ContactPersist(const Contact& c) override { Note("persist", c, onPersist); }
    void ContactEnd(const Contact& c) override { Note("end", c, onEnd); }

    int steps = 0;
    std::function<void(const Contact&)> onBegin, onPersist, onEnd;

  private:
    void Note(const char* kind, const Contact& c, const std::function<void(const Contact&)>& act) {
        lines_->push_back(std::to_string(steps) + " " + object().name + " " + kind + " " +
                          c.other->name + ":" + c.other->tag);
        if (act) act(c);
    }
    std::vector<std::string>* lines_;
};

// A fresh engine with one empty scene loaded; objects go under its canvas.
class PhysicsScene {
  public:
    explicit PhysicsScene(EngineSettings settings = {}) : harness_(settings) {
        harness_.engine().RegisterScene("Physics", [](Object&) {});
        harness_.engine().RegisterScene("Other", [](Object&) {});
        harness_.engine().LoadScene("Physics");
    }
    Engine& engine() { return harness_.engine(); }
    Object& canvas() { return *engine().canvas(); }
    PhysicsSystem& physics() { return PhysicsSystem::Ensure(); }
    // Runs `n` frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine().Tick(Engine::kPhysicsStep);
    }

    // A circle collider with a body, at `at` in the canvas' units.
    Object* Ball(const std::string& name, Vec2 at, float radius,
                 BodyType type = BodyType::Dynamic) {
        Object* o = Node(name, at);
        o->Add<Body>(type)->gravityScale = 0;
        o->Add<CircleCollider>()->radius = radius;
        engine().FlushCreated();
        return o;
    }
    // A box collider without a body: it gets a static body of its own.
    Object* Wall(const std::string& name, Vec2 at, Vec2 size) {
        Object* o = Node(name, at);
        o->size = size;
        o->Add<BoxCollider>();
        engine().FlushCreated();
        return o;
    }
    Object* Node(const std::string& name, Vec2 at) {
        Object* o = Object::Create(name, &canvas());
        o->SetAnchored(at);
        engine().FlushCreated();
        return o;
    }
    std::vector<std::string> lines;
    ContactRecorder* Record(Object* o) {
        auto* r = o->Add<ContactRecorder>(&lines);
        engine().FlushCreated();
        return r;
    }
    // The recorded lines that contain `text`.
    std::vector<std::string> With(const std::string& text) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

  private:
    testing_support::EngineHarness harness_;
};

}  // namespace physics_test
