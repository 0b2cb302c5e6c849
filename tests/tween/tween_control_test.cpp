/*
 * Drives the tween facade through real frames and checks two things: where objects and values end
 * up, and which of two static tables holds the entry for their owner. Delayed calls, jumps and the
 * from-to value run are recorded in tweenDic, the slides, scales, fades, shakes and other property
 * tweens in tweenerDic, and the kill, pause and play operations choose what to act on by owner and
 * table. The fixture loads scene "A" before it asks for the instance. The tables outlast a single
 * operation, so tests that loop over cases call ClearDic or KillAll between rounds.
 */
#include "util/tween_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_system.h"

using namespace engine;
using Scuffleton::ColorAccess;
using Scuffleton::EaseType;
using Scuffleton::ShakeType;
using Scuffleton::TweenControl;

namespace {

// A scene "A" with a panel and a hazard, a scene "B" to load, and the facade.
class Facade : public ::testing::Test {
  protected:
    // The scene builder runs inside LoadScene and fills `panel` and `hazard`, so both point to
    // live objects before a test body starts. They dangle once a test loads "B" or destroys them.
    Facade() {
        e().RegisterScene("A", [this](Object& canvas) {
            panel = Object::Create("panel", &canvas);
            panel->size = {400, 300};
            hazard = Object::Create("hazard", &canvas);
            hazard->SetAnchored({0, 50});
        });
        e().RegisterScene("B", [](Object& canvas) { Object::Create("floor", &canvas); });
        e().LoadScene("A");
        tc = TweenControl::GetInstance();
    }
    Engine& e() { return h.engine(); }
    TweenSystem& sys() { return TweenSystem::Ensure(); }
    // A getter and setter over `color`, so the colour operations can be tested without a drawable
    // object. Both closures hold the fixture itself, not a copy of the colour.
    ColorAccess Paint() {
        return {[this] { return color; }, [this](Color c) { color = c; }};
    }

    testing_support::EngineHarness h;
    Object* panel = nullptr;
    Object* hazard = nullptr;
    TweenControl* tc = nullptr;
    // Four different channel values, so a fade that touched more than alpha would show.
    Color color{200, 100, 50, 255};
};

}  // namespace

TEST_F(Facade, TheInstanceIsMadeOnceAndSurvivesASceneLoadWithItsPendingTweens) {
    Object* carrier = Object::Find("Tween Control");
    ASSERT_NE(carrier, nullptr);
    // The instance is a component of an object with this name, which is kept across scenes; that
    // is what carries it and its own delayed calls through a load.
    EXPECT_EQ(carrier, &tc->object());
    EXPECT_EQ(carrier->Get<TweenControl>(), tc);
    EXPECT_EQ(TweenControl::GetInstance(), tc);
    EXPECT_TRUE(carrier->keptAcrossScenes());
    EXPECT_EQ(sys().tweenerCapacity(), 200);
    EXPECT_EQ(sys().sequenceCapacity(), 125);

    bool survivorRan = false, oldRan = false;
    // Both calls are due at 1.0 s and the load comes at 0.5 s, so only the owner decides which of
    // them still runs.
    tc->DelayCall(carrier, 1.0f, [&] { survivorRan = true; });
    tc->DelayCall(panel, 1.0f, [&] { oldRan = true; });
    tc->ScaleFromZero(panel, 1.0f);
    h.Run(0.5);
    e().LoadScene("B");
    h.Run(1.0);
    EXPECT_TRUE(survivorRan);
    EXPECT_FALSE(oldRan);
    EXPECT_EQ(Object::Find("Tween Control"), carrier);
    EXPECT_EQ(TweenControl::GetInstance(), tc);
    // The old panel's lists went with it; the survivor's stays.
    EXPECT_TRUE(TweenControl::tweenerDic.empty());
    // The carrier's call has already run by now, yet its key is still in the table.
    EXPECT_EQ(TweenControl::tweenDic.size(), 1u);
    EXPECT_EQ(TweenControl::tweenDic.count(carrier), 1u);
}

TEST_F(Facade, ADestroyedInstanceCountsAsAbsentAndInitStartsEmptyTables) {
    tc->DelayCall(panel, 5.0f, [] {});
    ASSERT_EQ(TweenControl::tweenDic.size(), 1u);
    Object::Destroy(&tc->object());
    // The panel is still alive and no frame has passed, so the tables are empty because a new
    // instance was set up, not because an owner was lost.
    TweenControl* again = TweenControl::GetInstance();
    EXPECT_NE(&again->object(), nullptr);
    EXPECT_FALSE(again->object().destroyed());
    EXPECT_TRUE(TweenControl::tweenDic.empty());
    EXPECT_TRUE(TweenControl::tweenerDic.empty());
}

TEST_F(Facade, ScaleFromZeroWithADelayShowsAtZeroThenGrows) {
    panel->SetActive(false);
    int done = 0;
    // Activation and the zero scale happen inside the call itself; only the growth waits for the
    // 0.3 s delay.
    tc->ScaleFromZero(
        panel, 0.5f, [&] { ++done; }, EaseType::OutBack, 0.3f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->localScale(), Vec3::Zero());
    // The delay of 0.3 s is 18 frames, so after 17 the panel must still be at zero.
    h.Frames(17);
    EXPECT_EQ(panel->localScale(), Vec3::Zero());
    // Frame 18 uses up the delay, and 15 of the 30 frames of a 0.5 s run bring the curve to 0.5.
    h.Frames(1 + 15);  // the delay, then half the run
    EXPECT_NEAR(panel->localScale().x, Evaluate(Ease::OutBack, 0.5f), 1e-2f);
    EXPECT_GT(panel->localScale().x, 1);  // OutBack overshoots on the way
    h.Run(0.25);
    EXPECT_EQ(panel->localScale(), Vec3::One());
    EXPECT_EQ(done, 1);
}

TEST_F(Facade, ScaleFromOneEndsAtZeroAndLeavesTheActiveFlagAlone) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        panel->SetActive(active);
        // A scale that is neither 0 nor 1, so the check for one right after the call proves that
        // the call itself resets it.
        panel->SetLocalScale({0.3f, 0.3f, 0.3f});
        int done = 0;
        tc->ScaleFromOne(panel, 0.5f, [&] { ++done; });
        EXPECT_EQ(panel->localScale(), Vec3::One());
        // Halfway through the 30 frames. The run goes on even in the round where the panel is
        // inactive.
        h.Frames(15);
        EXPECT_GT(panel->localScale().x, 1);  // InBack by default: it swells before it shrinks
        h.Run(0.5);
        EXPECT_EQ(panel->localScale(), Vec3::Zero());
        EXPECT_EQ(panel->activeSelf(), active);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(Facade, TwoScaleFromZeroCallsLeaveTwoTweensAndTwoEntries) {
    tc->ScaleFromZero(panel, 0.5f);
    tc->ScaleFromZero(panel, 0.5f);
    // The second call does not replace the first. Both write the same scale from the same start to
    // the same end, so the panel still arrives at one.
    auto list = TweenControl::GetTweener(panel);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0] == list[1]);
    h.Frames(5);
    EXPECT_TRUE(list[0].active() && list[1].active());
    EXPECT_EQ(sys().ActiveCount(), 2);
    h.Run(0.5);
    EXPECT_EQ(panel->localScale(), Vec3::One());
}

TEST_F(Facade, DelayCallAgainstPauseAllAndPlayAll) {
    int before = 0, during = 0, withDone = 0;
    std::vector<std::string> order;
    tc->DelayCall(panel, 1.0f, [&] { ++before; });
    h.Run(0.25);
    // Holds the tweens that exist at this moment and nothing started later. The first call has
    // used 0.25 s of its 1.0 s.
    tc->PauseAll();
    tc->DelayCall(
        panel, 0.5f,
        [&] {
            ++during;
            order.push_back("action");
        },
        [&] {
            ++withDone;
            order.push_back("complete");
        });
    // 0.5 s is 30 frames: nothing after 29, then the action and, in the same frame, the completion
    // callback after it.
    h.Frames(29);
    EXPECT_EQ(during, 0);
    h.Frames(1);  // started while paused: on time
    EXPECT_EQ(during, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "complete"}));
    h.Run(2.0);
    EXPECT_EQ(before, 0);  // started before the pause: held
    tc->PlayAll();
    // 0.75 s is 45 frames, so 44 are still one short. Time spent paused does not count towards the
    // delay.
    h.Frames(44);  // then the 0.75 s it had left
    EXPECT_EQ(before, 0);
    h.Frames(1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(withDone, 1);
}

TEST_F(Facade, KillTweenerStopsASlideAndLeavesTheDelayedCallsRunning) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        hazard->SetAnchored({0, 50});
        int slideDone = 0;
        bool delayed = false;
        // The slide goes to tweenerDic and the delayed call to tweenDic, under the same owner.
        // KillTweener must end the first and spare the second.
        tc->MoveRectX2(hazard, 600, 1.0f, [&] { ++slideDone; });
        tc->DelayCall(hazard, 1.5f, [&] { delayed = true; });
        // A tween of the hazard that the facade never recorded is stopped too.
        auto loose = TweenLocalScale(hazard, {3, 3, 3}, 1.0f);
        sys().Start(loose);
        h.Run(0.5);
        tc->KillTweener(hazard, complete);
        // Half of a one second slide to 600 is 300. With `complete` it jumps to its end and its
        // callback runs; without, it stops where it is and the callback never comes.
        EXPECT_NEAR(hazard->anchoredPosition().x, complete ? 600 : 300, 1e-2f);
        EXPECT_EQ(hazard->anchoredPosition().y, 50);
        EXPECT_TRUE(loose->ended());
        // The owner's key is gone altogether, not left behind with an empty list.
        EXPECT_EQ(TweenControl::tweenerDic.count(hazard), 0u);
        ASSERT_EQ(TweenControl::GetTween(hazard).size(), 1u);
        EXPECT_TRUE(TweenControl::GetTween(hazard)[0].active());
        float held = hazard->anchoredPosition().x;
        // Brings the total to 1.5 s, just when the delayed call is due, and shows that the slide
        // does not move again.
        h.Run(1.0);
        EXPECT_EQ(hazard->anchoredPosition().x, held);
        EXPECT_EQ(slideDone, complete ? 1 : 0);
        EXPECT_TRUE(delayed);
        // Drops the entries of this round, so that the counts of the next one start from nothing.
        TweenControl::ClearDic();
    }
}

TEST_F(Facade, KillTweenerOfAnOwnerWithoutEntriesDoesNothing) {
    auto loose = TweenLocalScale(panel, {3, 3, 3}, 1.0f);
    sys().Start(loose);
    // The counterpart of the test above: there an unrecorded tween was stopped along with the
    // recorded slide, but here the owner has no entry, so the call leaves the unrecorded tween
    // alone and it completes.
    tc->KillTweener(panel);
    h.Run(1.0);
    EXPECT_TRUE(loose->completed());
    EXPECT_TRUE(TweenControl::tweenerDic.empty());
}

TEST_F(Facade, ShakeEndsExactlyWhereItStartedForEveryType) {
    // Pointers to the getter and setter of the field that a shake type moves, so one loop body can
    // test position, rotation and scale.
    struct Case {
        ShakeType type;
        Vec3 strength;
        const Vec3& (Object::*field)() const;
        void (Object::*set)(Vec3);
    };
    const Case cases[] = {
        {ShakeType::ShakeTypePosition, {30, 30, 0}, &Object::localPosition,
         &Object::SetLocalPosition},
        {ShakeType::ShakeTypeRotate, {0, 0, 25}, &Object::localEuler, &Object::SetLocalEuler},
        {ShakeType::ShakeTypeScale, {0.4f, 0.4f, 0}, &Object::localScale, &Object::SetLocalScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Fractions that a float holds exactly, which lets the end be compared with the start
        // without a tolerance.
        Vec3 start{123.5f, 77.25f, 3};
        (hazard->*c.set)(start);
        int done = 0;
        tc->Shake(hazard, 0.8f, c.strength, 10, c.type, 180, false, true, [&] { ++done; });
        float widest = 0;
        // 48 frames are the whole 0.8 s, so the last pass leaves the field at its resting value.
        for (int i = 0; i < 48; ++i) {
            h.Frames(1);
            Vec3 d = (hazard->*c.field)() - start;
            widest = std::max({widest, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
        }
        // Guards against a shake that never moves, which would also end where it started.
        EXPECT_GT(widest, 0);
        EXPECT_EQ((hazard->*c.field)(), start);
        EXPECT_EQ(done, 1);
    }
    // The shakes have finished, but that alone does not leave the owner's list empty.
    EXPECT_EQ(TweenControl::GetTweener(hazard).size() > 0, true);
}

TEST_F(Facade, ShakeOfAnUnknownTypeStartsNothing) {
    int done = 0;
    // A value outside the enum: no tween is started, no entry is made and the callback is not
    // called either, so a caller that waits for it would wait forever.
    tc->Shake(hazard, 0.5f, {10, 10, 0}, 10, static_cast<ShakeType>(7), 180, false, true,
              [&] { ++done; });
    EXPECT_EQ(sys().ActiveCount(), 0);
    EXPECT_TRUE(TweenControl::tweenerDic.empty());
    h.Run(1.0);
    EXPECT_EQ(done, 0);
}

TEST_F(Facade, EveryEaseTypeFindsTheLibraryCurveOfItsName) {
    const EaseType all[] = {EaseType::Linear,    EaseType::OutBack,   EaseType::InBack,
                            EaseType::InOutBack, EaseType::InOutQuad, EaseType::InQuad,
                            EaseType::OutQuad};
    for (EaseType t : all) {
        // The facade's ease types are tied to the library's curves by their names. The round trip
        // fails if a name is unknown to the library or leads to a curve called something else.
        auto ease = EaseByName(Scuffleton::EaseTypeName(t));
        ASSERT_TRUE(ease.has_value()) << static_cast<int>(t);
        EXPECT_EQ(EaseName(*ease), Scuffleton::EaseTypeName(t));
    }
    // A value without a name gives an empty string.
    EXPECT_TRUE(Scuffleton::EaseTypeName(static_cast<EaseType>(42)).empty());
}

TEST_F(Facade, FurtherOperationsReachTheirEndAndRecordUnderTheirOwner) {
    using Start = std::function<void(TweenControl&, Object*, TweenControl::TweenCallback)>;
    // One row per operation. `start` launches it on a new object, `check` looks at the object or
    // value after the run, and the last two fields say which table must hold the owner's entry and
    // how many entries there are.
    struct Case {
        const char* name;
        Start start;
        std::function<void(Object*)> check;
        bool recordedAsTween = false;  // tweenDic rather than tweenerDic
        size_t entries = 1;
    };
    // Driven by the two ValueTo rows, which have no object property to look at.
    float plain = 0;
    // World positions are compared with a tolerance; anchored and local values are compared
    // exactly, since the operations must land on the given end.
    auto near3 = [](Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    };
    const Case cases[] = {
        {"Move",
         [](auto& t, auto* o, auto cb) {
             t.Move(o, {300, 400, 0}, 1, cb);
         },
         [&](Object* o) {
             // The target is a world position. The object's anchored (10, 20) is (550, 980) in
             // world units, which is why those numbers turn up as the unchanged axis in the rows
             // for MoveRectX and MoveRectY.
             near3(o->position(), {300, 400, 0});
         }},
        {"MoveLocal",
         [](auto& t, auto* o, auto cb) {
             t.MoveLocal(o, {5, 6, 0}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->localPosition(), Vec3(5, 6, 0)); }},
        {"MoveRect2",
         [](auto& t, auto* o, auto cb) {
             t.MoveRect2(o, {300, 400, 0}, 1, cb);
         },
         [&](Object* o) {
             near3(o->position(), {300, 400, 0});
         }},
        {"MoveRect",
         [](auto& t, auto* o, auto cb) {
             t.MoveRect(o, {70, 80}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(70, 80)); }},
        {"MoveRectNew",
         [](auto& t, auto* o, auto cb) {
             t.MoveRectNew(o, {-50, -50}, {70, 80}, 1, cb);
             // The starting point is applied inside the call, before a frame has run.
             EXPECT_EQ(o->anchoredPosition(), Vec2(-50, -50));
         },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(70, 80)); }},
        {"MoveRectXY", [](auto& t, auto* o, auto cb) { t.MoveRectXY(o, 70, 80, 1, cb); },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(70, 80)); }},
        {"MoveRectX", [](auto& t, auto* o, auto cb) { t.MoveRectX(o, 700, 1, cb); },
         [&](Object* o) {
             // This X is a world coordinate, while MoveRectX2 below takes an anchored one. The
             // other axis keeps its start in both.
             near3(o->position(), {700, 980, 0});
         }},
        {"MoveRectY", [](auto& t, auto* o, auto cb) { t.MoveRectY(o, 100, 1, cb); },
         [&](Object* o) {
             near3(o->position(), {550, 100, 0});
         }},
        {"MoveRectX2", [](auto& t, auto* o, auto cb) { t.MoveRectX2(o, 70, 1, cb); },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(70, 20)); }},
        {"MoveRectY2", [](auto& t, auto* o, auto cb) { t.MoveRectY2(o, 80, 1, cb); },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(10, 80)); }},
        {"ChangeRectSize",
         [](auto& t, auto* o, auto cb) {
             t.ChangeRectSize(o, {10, 20}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->size, Vec2(10, 20)); }},
        {"Scale",
         [](auto& t, auto* o, auto cb) {
             t.Scale(o, {2, 3, 1}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->localScale(), Vec3(2, 3, 1)); }},
        {"FadeAnfa", [this](auto& t, auto* o, auto cb) { t.FadeAnfa(o, Paint(), 0.2f, 1, cb); },
         [this](Object*) { EXPECT_EQ(color, (Color{200, 100, 50, 51})); }},
        {"FadeAnfaText",
         [this](auto& t, auto* o, auto cb) { t.FadeAnfaText(o, Paint(), 0, 1, cb); },
         [this](Object*) { EXPECT_EQ(color, (Color{200, 100, 50, 0})); }},
        {"ColorTo",
         [this](auto& t, auto* o, auto cb) {
             t.ColorTo(o, Paint(), {10, 20, 30, 40}, 1, cb);
         },
         [this](Object*) { EXPECT_EQ(color, (Color{10, 20, 30, 40})); }},
        {"Flip", [](auto& t, auto* o, auto cb) { t.Flip(o, 1, cb); },
         [](Object* o) { EXPECT_EQ(o->localEuler(), Vec3(0, 180, 10)); }},
        {"LocalRotate",
         [](auto& t, auto* o, auto cb) {
             // Two full turns are really made and the angle is stored as 720, not brought back to
             // 0.
             t.LocalRotate(o, {0, 0, 720}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->localEuler(), Vec3(0, 0, 720)); }},
        {"LocalRotateFast",
         [](auto& t, auto* o, auto cb) {
             // Takes the shorter way round: from 10 to 350 it turns by -20 instead of +340 and so
             // ends at -10.
             t.LocalRotateFast(o, {0, 0, 350}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->localEuler(), Vec3(0, 0, -10)); }},
        {"PunchPosition",
         [](auto& t, auto* o, auto cb) {
             t.PunchPosition(o, {600, 600, 0}, 0.5f, 2, cb);
         },
         [&](Object* o) {
             // A punch returns to its start; the vector is a direction and size, not a
             // destination.
             near3(o->position(), {550, 980, 0});
         }},
        {"PunchScale",
         [](auto& t, auto* o, auto cb) {
             t.PunchScale(o, {0.5f, 0.5f, 0}, 1, 10, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->localScale(), Vec3::One()); }},
        {"MoveRectLoop",
         [](auto& t, auto* o, auto cb) {
             // Two loops of 0.5 s go out and back, so the object ends at (10, 20), and the
             // callback comes once for both loops together.
             t.MoveRectLoop(o, {70, 80}, 0.5f, 2, cb);
         },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(10, 20)); }},
        {"ValueTo from-to",
         [&](auto& t, auto* o, auto cb) {
             // This form gets its start value, 1, as an argument and is recorded in tweenDic. The
             // form below reads its start through the getter and is recorded in tweenerDic.
             t.ValueTo(
                 o, 1, 5, 1, [&](float v) { plain = v; }, cb);
         },
         [&](Object*) { EXPECT_EQ(plain, 5); }, true},
        {"ValueTo property",
         [&](auto& t, auto* o, auto cb) {
             t.ValueTo(
                 o, [&] { return plain; }, [&](float v) { plain = v; }, 7, 1, cb);
         },
         [&](Object*) { EXPECT_EQ(plain, 7); }},
        {"Jump",
         [](auto& t, auto* o, auto cb) {
             t.Jump(o, {300, 400, 0}, 100, 2, 1, cb);
         },
         [&](Object* o) {
             near3(o->position(), {300, 400, 0});
         },
         true},
        {"JumpRect",
         [](auto& t, auto* o, auto cb) {
             t.JumpRect(o, {70, 80}, 100, 2, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(70, 80)); }, true},
        {"MoveFollowBenzier",
         [](auto& t, auto* o, auto cb) {
             // Two entries, but the shared check below still expects a single callback for the
             // pair.
             t.MoveFollowBenzier(o, {70, 80}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(70, 80)); }, false, 2},
        {"MoveFollowBenzierHorizontal",
         [](auto& t, auto* o, auto cb) {
             t.MoveFollowBenzierHorizontal(o, {70, 80}, 1, cb);
         },
         [](Object* o) { EXPECT_EQ(o->anchoredPosition(), Vec2(70, 80)); }, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared by several rows, so each starts from the same state. FadeAnfa, for example,
        // leaves alpha at 0.2 * 255 = 51, and the next fade would otherwise begin there.
        color = {200, 100, 50, 255};
        plain = 0;
        // A new object per row keeps one operation's leftovers from affecting the next. The
        // position, size and angle set here are the starting values that the checks above rely on.
        Object* o = Object::Create(c.name, e().canvas());
        o->SetAnchored({10, 20});
        o->size = {100, 100};
        o->SetLocalEuler({0, 0, 10});
        int done = 0;
        c.start(*tc, o, [&] { ++done; });
        auto& mine = c.recordedAsTween ? TweenControl::tweenDic : TweenControl::tweenerDic;
        auto& other = c.recordedAsTween ? TweenControl::tweenerDic : TweenControl::tweenDic;
        // Indexing would create an empty list for an unrecorded owner, and the count would then be
        // 0 and fail here.
        EXPECT_EQ(mine[o].size(), c.entries);
        EXPECT_EQ(other.count(o), 0u);
        // The rows last 1 s at most, so 1.5 s sees each of them finished.
        h.Run(1.5);
        c.check(o);
        EXPECT_EQ(done, 1);
        TweenControl::ClearDic();
    }
}

TEST_F(Facade, MoveFollowBenzierTracesAQuadraticArc) {
    hazard->SetAnchored({0, 0});
    tc->MoveFollowBenzier(hazard, {200, 100}, 1);
    h.Run(0.5);
    EXPECT_NEAR(hazard->anchoredPosition().x, 100, 1e-2f);
    // Half of a one second run: x is linear, 200 / 2 = 100, and y is 100 * 0.75 = 75. The
    // different curves on the two axes are what bend the path.
    EXPECT_NEAR(hazard->anchoredPosition().y, 75, 1e-2f);  // y eases out: 1 - 0.5^2
    panel->SetAnchored({0, 0});
    tc->MoveFollowBenzierHorizontal(panel, {200, 100}, 1);
    h.Run(0.5);
    // The horizontal form swaps the curves: x eases out to 200 * 0.75 = 150 while y is linear at
    // 50.
    EXPECT_NEAR(panel->anchoredPosition().x, 150, 1e-2f);
    EXPECT_NEAR(panel->anchoredPosition().y, 50, 1e-2f);
}

TEST_F(Facade, LoopingOperationsKeepGoing) {
    panel->SetLocalScale({2, 2, 1});
    // The factor applies to the scale the panel has now: 2 * 1.2 = 2.4 after one half of 0.5 s,
    // then back to 2.
    tc->HightLight(panel, 1, 1.2f, 0.5f);
    hazard->SetLocalEuler({0, 0, 30});
    // With `true` the angle falls: a quarter of a one second turn is -90, counted from the 30 it
    // began with.
    tc->LocalRotateLoop(hazard, 1, true);
    Object* card = Object::Create("card", e().canvas());
    // With `false` the angle rises: 0.5 s is a quarter of a two second turn, so 90.
    tc->LocalRotateLoopY(card, 2, false);
    h.Run(0.25);
    EXPECT_NEAR(hazard->localEuler().z, 30 - 90, 1e-2f);
    h.Run(0.25);
    EXPECT_NEAR(panel->localScale().x, 2.4f, 1e-3f);
    EXPECT_NEAR(card->localEuler().y, 90, 1e-2f);
    h.Run(0.5);
    EXPECT_NEAR(panel->localScale().x, 2.0f, 1e-3f);
    EXPECT_EQ(panel->localScale().z, 1);
    h.Run(0.25);
    // After 1.25 turns the angle reads -60, not -420: each turn starts again from 30.
    EXPECT_NEAR(hazard->localEuler().z, 30 - 90, 1e-2f);  // second turn, same place
    EXPECT_EQ(sys().ActiveCount(), 3);
}

TEST_F(Facade, PerOwnerPauseAndPlay) {
    int slide = 0, replaced = 0, delayed = 0;
    tc->MoveRectX2(hazard, 100, 1, [&] { ++slide; });
    tc->DelayCall(hazard, 1, [&] { ++delayed; });
    tc->PauseTweener(hazard);
    h.Run(1.0);
    EXPECT_EQ(delayed, 1);  // only the tweeners were held
    EXPECT_EQ(hazard->anchoredPosition().x, 0);
    // The callback given here takes the place of the slide's own, so `slide` stays 0. The slide
    // was paused before its first frame and needs its full second.
    tc->PlayTweener(hazard, [&] { ++replaced; });
    h.Run(1.0);
    EXPECT_EQ(hazard->anchoredPosition().x, 100);
    EXPECT_EQ(slide, 0);
    EXPECT_EQ(replaced, 1);

    tc->DelayCall(panel, 1, [&] { ++delayed; });
    tc->MoveRectX2(panel, 100, 1);
    // The mirror image of the case above: only the delayed call is held and the slide arrives.
    tc->PauseTween(panel);
    h.Run(1.0);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(panel->anchoredPosition().x, 100);
    tc->PlayTween(panel);
    h.Run(1.0);
    EXPECT_EQ(delayed, 2);

    tc->DelayCall(panel, 1, [&] { ++delayed; });
    tc->MoveRectX2(panel, 0, 1);
    // Reaches both tables. At double speed the one second call and slide are over after 0.5 s.
    tc->SetTimeScaleTrans(panel, 2);
    h.Run(0.5);
    EXPECT_EQ(delayed, 3);
    EXPECT_EQ(panel->anchoredPosition().x, 0);
}

TEST_F(Facade, KillOperationsByTable) {
    // The first four flags tell which callbacks ran by the end; the last two tell whether the
    // owner still had a key in each table right after the kill.
    struct Outcome {
        bool delayRan, slideDone, jumpDone, otherDone;
        bool tweenerList, tweenList;
    };
    struct Case {
        const char* name;
        std::function<void(TweenControl&, Object*)> kill;
        Outcome expect;
    };
    // The owner has a delayed call, a slide and a jump, all half done at the kill. KillDelayCall
    // ends the jump too but keeps the tweenDic key. KillFadeAnfa ends the slide and keeps both
    // keys. KillSequence removes the tweenDic key although the delayed call still runs. Only
    // KillAllTweenTrans leaves neither key behind.
    const Case cases[] = {
        // Also stops what targets the owner, its slide included.
        {"KillTween",
         [](auto& t, auto* o) { t.KillTween(o); },
         {false, false, false, true, true, false}},
        {"KillDelayCall",
         [](auto& t, auto* o) { t.KillDelayCall(o); },
         {false, true, false, true, true, true}},
        {"KillFadeAnfa",
         [](auto& t, auto* o) { t.KillFadeAnfa(o); },
         {true, false, true, true, true, true}},
        {"KillSequence",
         [](auto& t, auto* o) { t.KillSequence(o); },
         {true, false, false, true, true, false}},
        {"KillAllTweenTrans",
         [](auto& t, auto* o) { t.KillAllTweenTrans(o); },
         {false, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = Object::Create(c.name, e().canvas());
        Object* bystander = Object::Create("bystander", e().canvas());
        Outcome got{};
        tc->DelayCall(o, 1, [&] { got.delayRan = true; });
        tc->MoveRectX2(o, 100, 1, [&] { got.slideDone = true; });
        tc->JumpRect(bystander, {50, 0}, 10, 1, 1);  // a sequence of someone else
        tc->Jump(o, {0, 0, 0}, 10, 1, 1, [&] { got.jumpDone = true; });
        tc->DelayCall(bystander, 1, [&] { got.otherDone = true; });
        h.Run(0.5);
        c.kill(*tc, o);
        // Looked up before another frame runs, so the result is the kill's own doing.
        got.tweenerList = TweenControl::tweenerDic.count(o) > 0;
        got.tweenList = TweenControl::tweenDic.count(o) > 0;
        h.Run(1.0);
        EXPECT_EQ(got.delayRan, c.expect.delayRan);
        EXPECT_EQ(got.slideDone, c.expect.slideDone);
        EXPECT_EQ(got.jumpDone, c.expect.jumpDone);
        EXPECT_EQ(got.otherDone, c.expect.otherDone);
        EXPECT_EQ(got.tweenerList, c.expect.tweenerList);
        EXPECT_EQ(got.tweenList, c.expect.tweenList);
        // Whatever is killed for one owner, the jump of another still lands.
        EXPECT_EQ(bystander->anchoredPosition(), Vec2(50, 0));
        TweenControl::ClearDic();
    }
}

TEST_F(Facade, KillAllCompletesOrStopsEverythingAndClearsBothTables) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        int done = 0;
        // The round without completion leaves the hazard at 50, so the start is set again.
        hazard->SetAnchored({0, 0});
        tc->MoveRectX2(hazard, 100, 1, [&] { ++done; });
        tc->DelayCall(panel, 1, [&] { ++done; });
        auto loose = std::make_shared<DelayedCall>(1.0f, [&] { ++done; });
        sys().Start(loose);  // not the facade's: killed all the same
        h.Run(0.5);
        // At half time: with `complete` the three callbacks run inside this call and the slide
        // jumps to 100; without, none runs and the slide stays at 50.
        tc->KillAll(complete);
        EXPECT_EQ(done, complete ? 3 : 0);
        EXPECT_EQ(hazard->anchoredPosition().x, complete ? 100 : 50);
        EXPECT_TRUE(TweenControl::tweenerDic.empty());
        EXPECT_TRUE(TweenControl::tweenDic.empty());
        // The extra second shows that a killed tween neither runs later nor reports a second time.
        h.Run(1.0);
        EXPECT_EQ(done, complete ? 3 : 0);
    }
}

TEST_F(Facade, ClearDicForgetsTheEntriesButNotTheTweens) {
    bool ran = false;
    tc->DelayCall(panel, 0.5f, [&] { ran = true; });
    tc->ScaleFromZero(panel, 0.5f);
    // From here on the facade cannot find these tweens by owner, but the tween system still holds
    // them and runs them to their end.
    TweenControl::ClearDic();
    EXPECT_TRUE(TweenControl::GetTween(panel).empty());
    EXPECT_TRUE(TweenControl::GetTweener(panel).empty());
    EXPECT_TRUE(TweenControl::tweenDic.empty());  // lookups store nothing
    h.Run(0.5);
    EXPECT_TRUE(ran);
    EXPECT_EQ(panel->localScale(), Vec3::One());
}

TEST_F(Facade, TheKillHookKeepsAnOwnersListShort) {
    // A hazard loop: every delay starts the next one, for the whole match.
    int rounds = 0;
    // Refers to itself by reference, so it must stay alive until the last round. The 200th round
    // starts no further call, which ends the chain.
    std::function<void()> again = [&] {
        if (++rounds < 200) tc->DelayCall(hazard, 0.05f, again);
    };
    tc->DelayCall(hazard, 0.05f, again);
    size_t longest = 0;
    // 200 delays of 0.05 s take about 10 s; the loop runs for 11.
    for (int i = 0; i < 60 * 11; ++i) {
        h.Frames(1);
        longest = std::max(longest, TweenControl::GetTween(hazard).size());
    }
    EXPECT_EQ(rounds, 200);
    // Two are allowed because the next call is recorded from inside the callback of the one that
    // is just ending. Without the removal of ended calls the list would grow towards 200.
    EXPECT_LE(longest, 2u);
}

TEST_F(Facade, DestroyedOwnersLeaveTheTablesAndTheirTweensStop) {
    bool ran = false;
    tc->DelayCall(panel, 0.5f, [&] { ran = true; });
    tc->ScaleFromZero(panel, 0.5f, [&] { ran = true; });
    tc->MoveRectX2(hazard, 100, 0.5f);
    // Made while the panel is alive, to see how a key behaves once its object is gone: it then
    // gives null instead of a dangling pointer.
    TweenControl::OwnerKey oldPanel(panel);
    Object::Destroy(panel);
    EXPECT_EQ(oldPanel.get(), nullptr);
    // The entries of lost owners are swept out during a frame.
    h.Frames(1);
    EXPECT_EQ(TweenControl::tweenDic.size(), 0u);
    EXPECT_EQ(TweenControl::tweenerDic.size(), 1u);  // the hazard's
    Object* fresh = Object::Create("panel", e().canvas());
    TweenControl::OwnerKey newPanel(fresh);
    // Neither key being less than the other would make them the same key to the table. They must
    // differ even if the new object, which has the same name, also got the old one's address;
    // otherwise it would inherit the old entries.
    EXPECT_TRUE(oldPanel < newPanel || newPanel < oldPanel);
    EXPECT_TRUE(TweenControl::GetTweener(fresh).empty());
    h.Run(1.0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(hazard->anchoredPosition().x, 100);
    // Frames without a loss skip the sweep; the next loss is still seen.
    tc->MoveRectX2(hazard, 200, 5);
    Object::Destroy(hazard);
    h.Frames(1);
    EXPECT_TRUE(TweenControl::tweenerDic.empty());
}
