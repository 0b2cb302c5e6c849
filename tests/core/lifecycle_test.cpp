#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"
#include "platform/core/engine.h"

using namespace engine;

namespace {

// Records every callback it receives, in order, into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};

class Probe : public Component {
  public:
    Probe(Journal* j, std::string id) : j_(j), id_(std::move(id)) {}
    void Created() override { j_->lines.push_back(id_ + ":created"); }
    void SceneStart() override { j_->lines.push_back(id_ + ":start"); }
    void Frame() override { ++frames; }
    void PhysicsStep() override { ++steps; }
    void Disabled() override { j_->lines.push_back(id_ + ":disabled"); }
    void Destroyed() override { j_->lines.push_back(id_ + ":destroyed"); }
    int frames = 0;
    int steps = 0;

  private:
    Journal* j_;
    std::string id_;
};

}  // namespace

TEST(Lifecycle, SceneBuildRunsCreatedForAllThenStarts) {
    Journal j;  // outlives the engine, which reports its last callbacks on teardown
    testing_support::EngineHarness h;
    h.engine().RegisterScene("A", [&](Object& canvas) {
        Object::Create("a", &canvas)->Add<Probe>(&j, "a");
        Object* hidden = Object::Create("b", &canvas);
        hidden->Add<Probe>(&j, "b");
        hidden->SetActive(false);
        Object::Create("c", &canvas)->Add<Probe>(&j, "c");
    });
    h.engine().LoadScene("A");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:created", "c:created", "a:start", "c:start"}));

    // An inactive object is created when it is first activated, and starts before its frame.
    j.lines.clear();
    Object::Find("b")->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b:created"}));
    h.Frames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"b:created", "b:start"}));
}

TEST(Lifecycle, PhysicsStepsFollowTheFixedClockAndFramesAreCapped) {
    Journal j;
    testing_support::EngineHarness h;
    Probe* p = nullptr;
    h.engine().RegisterScene("A",
                             [&](Object& c) { p = Object::Create("p", &c)->Add<Probe>(&j, "p"); });
    h.engine().LoadScene("A");
    h.Run(1.0);  // 60 frames of 1/60 s: exactly 50 steps of 0.02 s
    EXPECT_EQ(p->frames, 60);
    EXPECT_EQ(p->steps, 50);
    // A stalled frame of 5 s counts as 1/3 s: 16 or 17 steps, never 250.
    h.engine().Tick(5.0f);
    EXPECT_LE(p->steps, 50 + 17);
    EXPECT_FLOAT_EQ(h.engine().frameTime(), Engine::kMaxFrameTime);
}

TEST(Lifecycle, DestroyIsDeferredAndReferencesReadEmpty) {
    Journal j;  // outlives the engine, which reports its last callbacks on teardown
    testing_support::EngineHarness h;
    h.engine().RegisterScene("A", [&](Object& c) {
        Object* parent = Object::Create("parent", &c);
        parent->Add<Probe>(&j, "parent");
        Object::Create("child", parent)->Add<Probe>(&j, "child");
    });
    h.engine().LoadScene("A");
    Ref<Object> parent = Object::Find("parent");
    Ref<Probe> child = Object::Find("child")->Get<Probe>();
    ASSERT_TRUE(parent && child);

    struct Killer : Component {
        Ref<Object> victim;
        void Frame() override {
            if (auto* v = victim.get()) Object::Destroy(v);
        }
    };
    Object::Create("killer", h.engine().canvas())->Add<Killer>()->victim = parent;
    j.lines.clear();
    h.Frames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_EQ(j.lines, (std::vector<std::string>{"parent:disabled", "child:disabled",
                                                 "parent:destroyed", "child:destroyed"}));
    EXPECT_EQ(Object::Find("child"), nullptr);
}

TEST(Lifecycle, SceneLoadTakesEffectAfterTheFrameAndKeepsSurvivors) {
    Journal j;  // outlives the engine, which reports its last callbacks on teardown
    testing_support::EngineHarness h;
    std::string seenDuringFrame;
    struct Loader : Component {
        std::string* seen;
        void Frame() override {
            Engine::Get().LoadScene("B");
            *seen = Engine::Get().sceneName();
        }
    };
    h.engine().RegisterScene("A", [&](Object& c) {
        Object::Create("loader", &c)->Add<Loader>()->seen = &seenDuringFrame;
        Object* kept = Object::Create("kept");
        kept->Add<Probe>(&j, "kept");
        kept->KeepAcrossScenes();
    });
    h.engine().RegisterScene("B", [&](Object& c) { Object::Create("b", &c)->Add<Probe>(&j, "b"); });
    h.engine().LoadScene("A");
    Ref<Object> kept = Object::Find("kept");
    h.Frames(1);
    EXPECT_EQ(seenDuringFrame, "A");
    EXPECT_EQ(h.engine().sceneName(), "B");
    EXPECT_TRUE(kept);
    EXPECT_EQ(Object::Find("loader"), nullptr);
    auto scenes = h.EventsOf("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "B");
}

TEST(Lifecycle, RefsToDeadObjectsNeverMatchNewOnes) {
    testing_support::EngineHarness h;
    h.engine().RegisterScene("A", [](Object& c) { Object::Create("x", &c); });
    h.engine().LoadScene("A");
    Ref<Object> old = Object::Find("x");
    h.engine().LoadScene("A");  // the old object is freed; a new one may take its address
    Ref<Object> fresh = Object::Find("x");
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(old == fresh);
}

TEST(Lifecycle, CanvasScalesReferenceUnitsToScreenPixels) {
    testing_support::EngineHarness h({720, 1280, 1});
    Object* o = nullptr;
    h.engine().RegisterScene("A", [&](Object& c) {
        o = Object::Create("o", &c);
        o->SetAnchored({300, -960});
        o->size = {100, 100};
    });
    h.engine().LoadScene("A");
    Vec3 p = o->position();
    EXPECT_FLOAT_EQ(p.x, 360 + 200);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_FLOAT_EQ(o->WorldSize().x, 100 * 1280.0f / 1920.0f);
    o->SetPosition({100, 100, 0});
    EXPECT_NEAR(o->anchoredPosition().x, (100 - 360) * 1.5f, 1e-3);
}

TEST(Lifecycle, SiblingOrderMoves) {
    testing_support::EngineHarness h;
    h.engine().RegisterScene("A", [](Object& c) {
        for (auto n : {"a", "b", "c"}) Object::Create(n, &c);
    });
    h.engine().LoadScene("A");
    Object* c = Object::Find("c");
    c->SetAsFirstSibling();
    EXPECT_EQ(h.engine().canvas()->Child(0)->name, "c");
    c->SetSiblingIndex(2);
    EXPECT_EQ(h.engine().canvas()->Child(2)->name, "c");
}

namespace {
// Adds a probe to its object from inside its first frame.
class Spawner : public Component {
  public:
    explicit Spawner(Journal* j) : j_(j) {}
    void Frame() override {
        if (!child) child = object().Add<Probe>(j_, "late");
    }
    Probe* child = nullptr;

  private:
    Journal* j_;
};
}  // namespace

TEST(Lifecycle, ComponentsSwitchedOnOrAddedLaterStartAndGetTheirFrames) {
    Journal j;
    testing_support::EngineHarness h;
    Probe* off = nullptr;
    Spawner* spawner = nullptr;
    h.engine().RegisterScene("A", [&](Object& c) {
        off = Object::Create("off", &c)->Add<Probe>(&j, "off");
        off->SetEnabled(false);
        spawner = Object::Create("spawner", &c)->Add<Spawner>(&j);
    });
    h.engine().LoadScene("A");
    h.Frames(3);
    ASSERT_NE(spawner->child, nullptr);
    EXPECT_EQ(off->frames, 0);
    // Added during frame 1: started before frame 2, and framed from then on.
    EXPECT_EQ(spawner->child->frames, 2);

    j.lines.clear();
    off->SetEnabled(true);
    h.Frames(2);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"off:start"}));
    EXPECT_EQ(off->frames, 2);
    off->SetEnabled(false);
    h.Frames(1);
    off->SetEnabled(true);
    h.Frames(1);
    EXPECT_EQ(off->frames, 3);
}

namespace {
// Runs `act` in its frame callback once, on the frame given; runs before the probes.
class Switcher : public Component {
  public:
    // Counts frames where the test can read them after the component is gone.
    struct Count : Component {
        explicit Count(int* n) : n_(n) {}
        void Frame() override { ++*n_; }
        int* n_;
    };

    Switcher(int onFrame, std::function<void()> act) : onFrame_(onFrame), act_(std::move(act)) {
        executionOrder = -1;
    }
    void Frame() override {
        if (++frames_ == onFrame_) act_();
    }

  private:
    int onFrame_;
    int frames_ = 0;
    std::function<void()> act_;
};
}  // namespace

// A frame callback that switches, disables or destroys a later component counts in the same
// pass, though passes only look at components that could run when nothing changes.
TEST(Lifecycle, ChangesMadeInAFrameCallbackCountForLaterComponentsOfThatPass) {
    struct Case {
        const char* name;
        bool startsActive;
        std::function<void(Object&, Component&)> act;
        int frames;  // the probe's frames after four frames; the act runs in frame 2
    };
    const Case cases[] = {
        {"deactivated", true, [](Object& o, Component&) { o.SetActive(false); }, 1},
        {"disabled", true, [](Object&, Component& p) { p.SetEnabled(false); }, 1},
        {"destroyed", true, [](Object& o, Component&) { Object::Destroy(&o); }, 1},
        {"reactivated", true,
         [](Object& o, Component&) {
             o.SetActive(false);
             o.SetActive(true);
         },
         4},
        // Started before it was hidden, so it runs again in the very pass that shows it.
        {"hidden, then shown", true, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frames = 0;
        testing_support::EngineHarness h;
        Object* target = nullptr;
        Component* probe = nullptr;
        h.engine().RegisterScene("A", [&](Object& canvas) {
            Object* sw = Object::Create("switcher", &canvas);
            target = Object::Create("target", &canvas);
            probe = target->Add<Switcher::Count>(&frames);
            if (c.act) {
                sw->Add<Switcher>(2, [&] { c.act(*target, *probe); });
            } else {
                sw->Add<Switcher>(2, [&] { target->SetActive(false); });
                Object::Create("shower", &canvas)->Add<Switcher>(3, [&] {
                    target->SetActive(true);
                });
            }
        });
        h.engine().LoadScene("A");
        h.Frames(4);
        EXPECT_EQ(frames, c.frames);
    }
}

namespace {
// Writes its name into a shared list on every frame.
class Named : public Component {
  public:
    Named(std::vector<std::string>* calls, std::string name, int order)
        : calls_(calls), name_(std::move(name)) {
        executionOrder = order;
    }
    void Frame() override { calls_->push_back(name_); }

  private:
    std::vector<std::string>* calls_;
    std::string name_;
};
}  // namespace

// Frames run by execution order, then creation order, however components come and go: made
// in later frames, destroyed between, or given a new order after they ran.
TEST(Lifecycle, FramesKeepExecutionThenCreationOrderAsComponentsComeAndGo) {
    std::vector<std::string> calls;
    testing_support::EngineHarness h;
    Object* doomed = nullptr;
    Named* late = nullptr;
    h.engine().RegisterScene("A", [&](Object& canvas) {
        Object::Create("a", &canvas)->Add<Named>(&calls, "a0", 0);
        doomed = Object::Create("b", &canvas);
        doomed->Add<Named>(&calls, "b1", 1);
        Object::Create("c", &canvas)->Add<Named>(&calls, "c-1", -1);
    });
    h.engine().LoadScene("A");
    h.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c-1", "a0", "b1"}));

    Object::Create("d", h.engine().canvas())->Add<Named>(&calls, "d0", 0);
    late = Object::Create("e", h.engine().canvas())->Add<Named>(&calls, "e-1", -1);
    Object::Destroy(doomed);
    calls.clear();
    h.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c-1", "e-1", "a0", "d0"}));

    late->executionOrder = 2;
    Object::Create("f", h.engine().canvas())->Add<Named>(&calls, "f0", 0);
    calls.clear();
    h.Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c-1", "a0", "d0", "f0", "e-1"}));
}
