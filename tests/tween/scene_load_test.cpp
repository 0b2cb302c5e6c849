#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_system.h"

using namespace engine;

namespace {

// Lives on the heap with its object, so a callback that reaches it after the object is gone is
// a use after free (caught under AddressSanitizer), not a silent read.
class Counter : public Component {
  public:
    int touches = 0;
};

}  // namespace

// Tweens outlive scenes; those of the old scene's objects must never act again.
TEST(TweenSceneLoad, PendingTweensOfTheOldSceneNeverTouchItsObjects) {
    testing_support::EngineHarness h;
    Engine& e = h.engine();
    e.RegisterScene("Old", [](Object& canvas) {
        for (const char* name : {"a", "b", "c"}) Object::Create(name, &canvas)->Add<Counter>();
    });
    e.RegisterScene("New", [](Object& canvas) { Object::Create("fresh", &canvas); });
    e.LoadScene("Old");
    TweenSystem& sys = TweenSystem::Ensure();

    Object* keeper = Object::Create("keeper");
    keeper->KeepAcrossScenes();
    Object* a = Object::Find("a");
    Object* b = Object::Find("b");
    Object* c = Object::Find("c");
    Counter* ca = a->Get<Counter>();
    Counter* cb = b->Get<Counter>();
    Counter* cc = c->Get<Counter>();

    int callbacks = 0, kills = 0;
    auto count = [&](Tween& t) { t.OnComplete([&] { ++callbacks; }).OnKill([&] { ++kills; }); };
    // A delayed call owned by an old object, reaching into its component.
    auto call = std::make_shared<DelayedCall>(1.0f, [ca] { ++ca->touches; });
    call->SetOwner(a);
    count(*call);
    sys.Start(call);
    // A property tween whose setter reaches into the component.
    auto value = std::make_shared<PropertyTween<float>>(
        [] { return 0.0f; }, [cb](const float&) { ++cb->touches; }, 1.0f, 2.0f);
    value->SetTarget(b);
    count(*value);
    sys.Start(value);
    // A paused one, a sequence and a shake of old objects.
    auto paused = TweenLocalScale(c, {2, 2, 2}, 1.0f);
    paused->Pause();
    count(*paused);
    sys.Start(paused);
    auto seq = JumpAnchored(a, {100, 0}, 50, 1, 2.0f);
    seq->Append(std::make_shared<DelayedCall>(0.0f, [cc] { ++cc->touches; }));
    count(*seq);
    sys.Start(seq);
    auto shake = ShakeLocalPosition(c, 3.0f, {10, 10, 0}, 10, 180, false, true);
    count(*shake);
    sys.Start(shake);
    // The survivor's own tween goes on through the load.
    bool keeperDone = false;
    auto survivor = TweenLocalPosition(keeper, {100, 0, 0}, 1.0f);
    survivor->OnComplete([&] { keeperDone = true; });
    sys.Start(survivor);

    h.Run(0.5);
    int touchedBefore = cb->touches;
    EXPECT_GT(touchedBefore, 0);
    // Requested from inside a frame, so it happens between this frame's tween update and the
    // next one.
    auto loader = std::make_shared<DelayedCall>(0.0f, [&] { e.LoadScene("New"); });
    loader->SetOwner(keeper);
    sys.Start(loader);
    h.Frames(1);
    ASSERT_EQ(e.sceneName(), "New");
    ca = cb = cc = nullptr;  // gone with their objects

    h.Run(4.0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(kills, 5);
    EXPECT_TRUE(keeperDone);
    EXPECT_EQ(keeper->localPosition(), Vec3(100, 0, 0));
    EXPECT_EQ(sys.ActiveCount(), 0);
}
