/*
 * Steps an engine harness frame by frame and checks what tweens and delayed calls have done by a
 * given moment. The fixture loads a scene with two objects and fetches the tween system; a test
 * then builds a tween, sets it up, hands it to Start and steps time with Frames or Run. Results
 * show in object transforms, in callback counters, or in the fixture's own float. The expected
 * times rest on a step of 1/60 s, so 30 frames make 0.5 s.
 */
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/tween/object_tweens.h"

using namespace engine;

namespace {

// A scene with two objects to tween.
class TweenLib : public ::testing::Test {
  protected:
    TweenLib() {
        // The callback fills box and other through this. The test bodies use both without stepping
        // a frame first, so the scene has to be built by the time LoadScene returns.
        h.engine().RegisterScene("A", [this](Object& canvas) {
            box = Object::Create("box", &canvas);
            other = Object::Create("other", &canvas);
        });
        h.engine().LoadScene("A");
        sys = &TweenSystem::Ensure();
    }

    std::shared_ptr<DelayedCall> Call(float delay, std::function<void()> body) {
        return std::make_shared<DelayedCall>(delay, std::move(body));
    }
    // A float that counts every write, to see whether a tween still touches it.
    std::shared_ptr<PropertyTween<float>> Value(float end, float duration) {
        // The getter gives the tween its starting value and the setter is its only way to write,
        // so writes counts each step it applies. Both capture this, so such a tween must not be
        // updated after the fixture is gone.
        return std::make_shared<PropertyTween<float>>([this] { return value; },
                                                      [this](const float& v) {
                                                          value = v;
                                                          ++writes;
                                                      },
                                                      end, duration);
    }

    testing_support::EngineHarness h;
    Object* box = nullptr;
    Object* other = nullptr;
    TweenSystem* sys = nullptr;
    float value = 0;
    int writes = 0;
};

}  // namespace

// The delay of 0.5 s is 30 frames: after 29 nothing may have run, and the 30th has to run body,
// completion and kill callbacks in that order.
TEST_F(TweenLib, DelayedCallRunsOnTimeThenCompletionThenKill) {
    std::vector<std::string> log;
    auto call = Call(0.5f, [&] { log.push_back("body"); });
    call->OnComplete([&] { log.push_back("complete"); }).OnKill([&] { log.push_back("kill"); });
    TweenHandle handle = sys->Start(call);
    // Gives up the test's own reference, so that the handle's validity below depends on whether
    // the system still keeps the tween.
    call.reset();
    h.Frames(29);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(handle.active());
    h.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"body", "complete", "kill"}));
    EXPECT_FALSE(handle.valid());  // dropped right after it ran
    handle.Kill(true);             // no effect on an ended tween
    h.Frames(60);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenLib, TweenerTakesItsStartWhenTheDelayEndsAndLandsExactly) {
    box->SetLocalScale({1, 1, 1});
    auto t = TweenLocalScale(box, {3, 3, 3}, 1.0f);
    t->SetEase(Ease::OutQuad).SetDelay(0.5f);
    sys->Start(t);
    // This is half of the 0.5 s delay, during which the scale must not be written.
    h.Run(0.25);
    EXPECT_EQ(box->localScale(), Vec3(1, 1, 1));
    box->SetLocalScale({2, 2, 2});  // moved during the delay: the run starts from here
    // The first 0.25 s uses up the delay and the other 0.5 s is half of the run. OutQuad gives
    // 0.75 there, so going from 2 to 3 yields 2.75. A start taken when the tween was handed over
    // would give 1 + 2 x 0.75 = 2.5 instead.
    h.Run(0.25 + 0.5);
    EXPECT_NEAR(box->localScale().x, 2 + Evaluate(Ease::OutQuad, 0.5f), 1e-3f);
    h.Run(0.5);
    // Compared exactly, without a tolerance: the last write has to be the end value itself and not
    // a sum of small steps.
    EXPECT_EQ(box->localScale(), Vec3(3, 3, 3));
    EXPECT_TRUE(t->completed());
}

TEST_F(TweenLib, KillStopsWhereItIsOrCompletes) {
    // Both passes kill at half time of a run from 0 to 10. Without completion the value stays at
    // 5; with it the value jumps to 10 and the completion callback runs. The kill callback runs
    // once either way.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        value = 0;
        int completions = 0, kills = 0;
        auto t = Value(10, 1.0f);
        t->OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        TweenHandle handle = sys->Start(t);
        h.Run(0.5);
        handle.Kill(complete);
        EXPECT_NEAR(value, complete ? 10.0f : 5.0f, 1e-4f);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        float held = value;
        // Asks for completion even in the pass that was killed without it, so a tween that has
        // ended must not be completed afterwards.
        handle.Kill(true);  // already ended: nothing
        h.Run(1.0);
        EXPECT_EQ(value, held);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenLib, CompletingATweenStillInItsDelayJumpsToTheEnd) {
    box->SetLocalPosition({5, 0, 0});
    auto t = TweenLocalPosition(box, {50, 0, 0}, 1.0f);
    // With a delay of 2 s the kill at 0.5 s comes before the run has begun, so completing has to
    // work for a tween that has not moved its target yet.
    t->SetDelay(2);
    int completions = 0;
    t->OnComplete([&] { ++completions; });
    TweenHandle handle = sys->Start(t);
    h.Run(0.5);
    handle.Kill(true);
    EXPECT_EQ(box->localPosition(), Vec3(50, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenLib, KillTargetHitsOnlyTweensOfThatTarget) {
    bool called = false;
    auto mine = TweenLocalPosition(box, {100, 0, 0}, 1.0f);
    auto theirs = TweenLocalPosition(other, {100, 0, 0}, 1.0f);
    auto owned = Call(0.5f, [&] { called = true; });
    owned->SetOwner(box);  // owned, not targeted
    sys->Start(mine);
    sys->Start(theirs);
    sys->Start(owned);
    h.Run(0.25);
    // The result is the number of tweens killed. The delayed call has box as its owner, which does
    // not count as a target, so it lives on and fires at 0.5 s.
    EXPECT_EQ(sys->KillTarget(box, false), 1);
    h.Run(1.0);
    EXPECT_TRUE(mine->ended() && !mine->completed());
    // A quarter of the way to 100 had been covered at the kill, and the further second must not
    // change it.
    EXPECT_NEAR(box->localPosition().x, 25, 1e-3f);
    EXPECT_EQ(other->localPosition().x, 100);
    EXPECT_TRUE(called);
}

TEST_F(TweenLib, PauseAllHoldsWhatRunsThenAndPlayAllResumesIt) {
    int early = 0, late = 0;
    auto a = Call(1.0f, [&] { ++early; });
    sys->Start(a);
    h.Run(0.25);
    // Pausing applies to the tweens known at this moment and is not a mode of the system, which is
    // why the call started next still fires after its own 0.5 s.
    sys->PauseAll();
    sys->Start(Call(0.5f, [&] { ++late; }));  // started while paused: runs normally
    h.Run(0.5);
    EXPECT_EQ(late, 1);
    h.Run(2.0);
    EXPECT_EQ(early, 0);
    EXPECT_TRUE(a->paused());
    // The call had used 0.25 s before the pause, which leaves 0.75 s or 45 frames. The 44 frames
    // below must not fire it and the one after them must.
    sys->PlayAll();
    h.Frames(44);  // 0.75 s remain
    EXPECT_EQ(early, 0);
    h.Frames(1);
    EXPECT_EQ(early, 1);
}

TEST_F(TweenLib, DestroyedTargetIsNeverTouchedAgain) {
    int completions = 0, kills = 0;
    auto t = Value(10, 1.0f);
    // The setter writes to the fixture's float and not to box, so a write after box is destroyed
    // shows up as a higher count.
    t->SetTarget(box);
    t->OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    TweenHandle handle = sys->Start(t);
    t.reset();
    h.Run(0.5);
    int before = writes;
    Object::Destroy(box);
    h.Run(1.0);
    EXPECT_EQ(writes, before);
    EXPECT_EQ(completions, 0);
    // Losing the target ends the tween as a kill without completion: the kill callback still runs,
    // once, and the completion callback does not.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(handle.valid());
}

TEST_F(TweenLib, DelayedCallOfADestroyedOwnerDoesNotRunEvenWhilePaused) {
    int ran = 0, kills = 0;
    auto call = Call(0.5f, [&] { ++ran; });
    call->SetOwner(other).OnComplete([&] { ++ran; }).OnKill([&] { ++kills; });
    // Paused before it starts, the call never advances, so its end can only come from a check of
    // the owner that covers paused tweens too.
    call->Pause();
    sys->Start(call);
    h.Frames(2);
    Object::Destroy(other);
    h.Frames(1);
    EXPECT_TRUE(call->ended());
    EXPECT_EQ(kills, 1);
    // Resuming a tween that has ended must not bring it back; ran would catch both the body and
    // the completion callback.
    call->Play();
    h.Run(1.0);
    EXPECT_EQ(ran, 0);
}

TEST_F(TweenLib, TweensStartedByTweenCallbacksJoinFromTheNextFrame) {
    std::vector<std::uint64_t> firedAt;
    // The closure refers to the variable next itself, so each call can start a successor until
    // four have fired. It holds references to locals, which therefore have to outlive the frames
    // stepped below.
    std::function<void()> next = [&] {
        firedAt.push_back(h.engine().frameCount());
        if (firedAt.size() < 4) sys->Start(Call(0.5f, next));
    };
    sys->Start(Call(0.5f, next));
    // A zero delay started by a callback waits for the next update, not this one.
    std::uint64_t zeroAt = 0;
    auto first =
        Call(0.25f, [&] { sys->Start(Call(0, [&] { zeroAt = h.engine().frameCount(); })); });
    sys->Start(first);
    std::uint64_t base = h.engine().frameCount();
    h.Run(3.0);
    // Each successor counts its 30 frames from the frame after the one that started it, so the
    // gaps neither shrink nor drift.
    EXPECT_EQ(firedAt, (std::vector<std::uint64_t>{base + 30, base + 60, base + 90, base + 120}));
    // The outer call fires after 0.25 s, at frame 15, and the call with no delay follows in frame
    // 16.
    EXPECT_EQ(zeroAt, base + 16);
}

TEST_F(TweenLib, CallbacksKillingOtherTweensMidUpdateAreSafe) {
    int ran = 0;
    auto victim = Call(0.5f, [&] { ++ran; });
    auto killer = Call(0.5f, [&] { victim->Kill(); });
    // Tweens update in the order they were started. The killer goes first, so the victim is
    // already ended when its own turn comes in that same update, although it is due.
    sys->Start(killer);  // runs first in the same update
    sys->Start(victim);
    auto selfKill = Call(0.5f, nullptr);
    // Asks for completion from inside the completion callback. If that completed the call again,
    // the callback would call itself without end. The call has no body, so this callback is all it
    // runs.
    selfKill->OnComplete([&] { selfKill->Kill(true); });
    sys->Start(selfKill);
    h.Run(1.0);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(victim->ended());
    EXPECT_EQ(sys->ActiveCount(), 0);
}

TEST_F(TweenLib, MoreTweensThanTheCapacityAllRun) {
    // The capacity does not limit how many tweens may run: 1300 are started below, and all have to
    // be counted and finish.
    sys->SetCapacity(200, 125);
    int ran = 0;
    // The delays repeat 0 to 0.49 s in steps of 0.01 s, so a second is enough for all of them, and
    // many end in the same update.
    for (int i = 0; i < 1000; ++i) sys->Start(Call(0.01f * (i % 50), [&] { ++ran; }));
    std::vector<std::shared_ptr<PropertyTween<Vec3>>> moves;
    for (int i = 0; i < 300; ++i) {
        // All 300 move the same object at once. Starting one must not end those before it, since
        // each is checked for completion.
        moves.push_back(TweenLocalPosition(box, {float(i), 0, 0}, 0.5f));
        sys->Start(moves.back());
    }
    EXPECT_EQ(sys->ActiveCount(), 1300);
    h.Run(1.0);
    EXPECT_EQ(ran, 1000);
    for (auto& m : moves) EXPECT_TRUE(m->completed());
    EXPECT_EQ(sys->ActiveCount(), 0);
}

TEST_F(TweenLib, TimeScalesAndTheFlagThatIgnoresTheGlobalOne) {
    int fast = 0, global = 0, ignoring = 0;
    auto a = Call(1.0f, [&] { ++fast; });
    a->SetTimeScale(2);
    auto b = Call(1.0f, [&] { ++global; });
    auto c = Call(1.0f, [&] { ++ignoring; });
    c->SetIgnoreTimeScale(true);
    // In one second the first call advances 2 x 0.5 = 1 s and fires, the one that ignores this
    // scale also gets its full second, and the plain one gets only 0.5 s and needs a second run.
    sys->timeScale = 0.5f;
    sys->Start(a);
    sys->Start(b);
    sys->Start(c);
    h.Run(1.0);
    EXPECT_EQ(fast, 1);  // 2 x 0.5
    EXPECT_EQ(ignoring, 1);
    EXPECT_EQ(global, 0);
    h.Run(1.0);
    EXPECT_EQ(global, 1);
}

TEST_F(TweenLib, LoopsRestartYoyoAndForever) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expect;
    };
    // Each loop lasts 1 s and goes from 0 to 10. At 1.25 s the second loop is a quarter done:
    // Restart gives 2.5, Yoyo runs back and gives 7.5. An even number of Yoyo loops ends at 0, an
    // odd one at 10. A count of -1 has no end, and at 10.25 s its eleventh loop runs forwards, so
    // both types give 2.5.
    const Case cases[] = {
        {2, LoopType::Restart, 1.25, 2.5f}, {2, LoopType::Yoyo, 1.25, 7.5f},
        {2, LoopType::Yoyo, 2.5, 0.0f},     {3, LoopType::Yoyo, 3.5, 10.0f},
        {-1, LoopType::Yoyo, 10.25, 2.5f},  {-1, LoopType::Restart, 10.25, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, at " << c.at);
        value = 0;
        auto t = Value(10, 1.0f);
        t->SetLoops(c.loops, c.type);
        sys->Start(t);
        h.Run(c.at);
        EXPECT_NEAR(value, c.expect, 1e-3f);
        EXPECT_EQ(t->completed(), c.loops > 0 && c.at >= c.loops);
        // Tweens that have not finished would go on writing to the shared float and spoil the next
        // case.
        t->Kill();
    }
}

TEST_F(TweenLib, HandlesControlWhileTheTweenLives) {
    // The test keeps only the handle, so everything below reaches the tween through it.
    TweenHandle handle = sys->Start(Value(10, 1.0f));
    handle.Pause();
    h.Run(0.5);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(handle.paused());
    handle.Play();
    // At double speed the run of 1 s fits into the 0.5 s stepped below. The pause took nothing
    // from it, as no write had happened.
    handle.SetTimeScale(2);
    int done = 0;
    // The callback is added after the tween has started and must still be called.
    handle.OnComplete([&] { ++done; });
    h.Run(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(handle.valid());
    EXPECT_TRUE(TweenHandle() == TweenHandle());
    EXPECT_FALSE(handle.active());
}
