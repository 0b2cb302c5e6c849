/*
 * Plays sequences, jumps, shakes and punches frame by frame and compares what they write with
 * positions worked out by hand. The fixture loads scene "A", whose builder fills `box`, and then
 * fetches the tween system; a test builds a tween, starts it there, advances the harness and reads
 * back the object or the plain `value` float. One second is 60 frames, so times translate into
 * frame counts. RunShake takes one sample per frame until the shake ends, which makes the last
 * sample the resting value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixture.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_system.h"

using namespace engine;

namespace {

class Timelines : public ::testing::Test {
  protected:
    // The fixed default seed makes the random shakes repeat from run to run. `box` is filled
    // during LoadScene in the constructor body, after its initializer below has set it to null.
    explicit Timelines(std::uint64_t seed = 7) : h(EngineSettings{1080, 1920, seed}) {
        h.engine().RegisterScene("A",
                                 [this](Object& canvas) { box = Object::Create("box", &canvas); });
        h.engine().LoadScene("A");
        sys = &TweenSystem::Ensure();
    }
    std::shared_ptr<PropertyTween<float>> Value(float end, float duration) {
        return std::make_shared<PropertyTween<float>>(
            [this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }

    testing_support::EngineHarness h;
    Object* box = nullptr;
    TweenSystem* sys = nullptr;
    float value = 0;
};

// Every value the shake writes, from a frame-by-frame run.
std::vector<Vec3> RunShake(testing_support::EngineHarness& h, Object* box, const Vec3& (*field)(Object*),
                           const std::shared_ptr<ShakeTween>& shake) {
    // Nothing is sampled before the first frame, so a one second shake gives 60 entries. A shake
    // that never ends would keep this loop running forever.
    std::vector<Vec3> seen;
    TweenSystem::Ensure().Start(shake);
    while (!shake->ended()) {
        h.Frames(1);
        seen.push_back(field(box));
    }
    return seen;
}

const Vec3& Position(Object* o) {
    return o->localPosition();
}
const Vec3& Euler(Object* o) {
    return o->localEuler();
}
const Vec3& Scale(Object* o) {
    return o->localScale();
}

}  // namespace

TEST_F(Timelines, SequenceRunsItemsInOrderEachFromWhereThePreviousLeft) {
    std::vector<double> calls;
    // Timeline: up to 10 by 0.5 s, down to 0 by 1.0 s, a gap until 1.25 s, then the callback. The
    // inserted tween covers 0.4 to 0.5 s and adds nothing to the length.
    auto seq = std::make_shared<Sequence>();
    seq->Append(Value(10, 0.5f));
    seq->Append(Value(0, 0.5f));  // starts from 10, where the first one ended
    seq->AppendInterval(0.25f);
    seq->AppendCallback([&] { calls.push_back(h.engine().appTime()); });
    int itemDone = 0;
    float side = 0;
    auto late = std::make_shared<PropertyTween<float>>(
        [&] { return side; }, [&](const float& v) { side = v; }, 1.0f, 0.1f);
    late->OnComplete([&] { ++itemDone; });
    seq->Insert(0.4f, late);  // does not move where the next Append goes
    EXPECT_FLOAT_EQ(seq->duration(), 1.25f);
    int done = 0;
    seq->OnComplete([&] { ++done; });
    sys->Start(seq);

    h.Run(0.25);
    EXPECT_NEAR(value, 5, 1e-3f);
    h.Run(0.5);
    EXPECT_NEAR(value, 5, 1e-3f);  // 0.75 s: halfway back down
    EXPECT_EQ(itemDone, 1);
    EXPECT_EQ(side, 1);
    h.Run(0.25);
    EXPECT_EQ(value, 0);
    // The value is home at 1.0 s, but the interval still holds the callback back.
    EXPECT_TRUE(calls.empty());
    h.Run(0.25);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 1.25, 1e-6);
    EXPECT_EQ(done, 1);
}

TEST_F(Timelines, SequenceWithADestroyedItemTargetIsKilledUntouched) {
    Object* other = Object::Create("other", h.engine().canvas());
    auto seq = std::make_shared<Sequence>();
    seq->Append(TweenLocalPosition(box, {100, 0, 0}, 1.0f));
    seq->Append(TweenLocalPosition(other, {100, 0, 0}, 1.0f));
    sys->Start(seq);
    h.Run(0.5);
    // `other` belongs to the second item, which has not begun. Its loss ends the whole sequence
    // without completion, so the box stays at the 50 it had reached.
    Object::Destroy(other);
    h.Run(2.0);
    EXPECT_TRUE(seq->ended());
    EXPECT_FALSE(seq->completed());
    EXPECT_NEAR(box->localPosition().x, 50, 1e-3f);
}

TEST_F(Timelines, JumpArcsAboveTheLineAndLandsExactly) {
    box->SetAnchored({0, 100});
    auto jump = JumpAnchored(box, {400, 20}, 50, 2, 1.0f);
    sys->Start(jump);
    float peak = -1e9f;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        Vec2 a = box->anchoredPosition();
        peak = std::max(peak, a.y);
        if (i == 14) {  // a quarter through: top of the first arc, a quarter of the way
            EXPECT_NEAR(a.x, 100, 1e-2f);
            // After 15 of 60 frames the straight line from 100 to 20 is at 100 - 80 / 4 = 80, and
            // the arc adds its full height of 50.
            EXPECT_NEAR(a.y, 80 + 50, 1e-2f);
        }
        if (i == 29) {
            EXPECT_NEAR(a.y, 60, 1e-2f);  // back on the line between the arcs
        }
    }
    EXPECT_EQ(box->anchoredPosition(), Vec2(400, 20));
    EXPECT_NEAR(peak, 130, 1e-2f);
    EXPECT_TRUE(jump->completed());
}

TEST_F(Timelines, PositionShakeStaysInStrengthAndEndsExactlyAtTheStart) {
    box->SetLocalPosition({300.25f, 500.5f, 0});
    auto shake = ShakeLocalPosition(box, 1.0f, {40, 20, 0}, 10, 180, false, true);
    auto seen = RunShake(h, box, Position, shake);
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(box->localPosition(), Vec3(300.25f, 500.5f, 0));
    bool moved = false;
    for (const Vec3& p : seen) {
        EXPECT_LE(std::abs(p.x - 300.25f), 40 + 1e-3f);
        EXPECT_LE(std::abs(p.y - 500.5f), 20 + 1e-3f);
        // Without this, a shake that only ever writes the start would pass the limits above.
        moved |= std::abs(p.x - 300.25f) > 5;
    }
    EXPECT_TRUE(moved);
}

TEST_F(Timelines, ShakeAmplitudeFadesOrHoldsAndDirectionsFollowTheRandomness) {
    for (bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut);
        auto shake = ShakeLocalPosition(box, 1.0f, {10, 10, 0}, 10, 0, false, fadeOut);
        RunShake(h, box, Position, shake);
        const auto& w = shake->waypoints();
        ASSERT_EQ(w.size(), 10u);
        EXPECT_EQ(w.back(), Vec3{});
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            // The last of the ten waypoints is zero. Fading, the first has length 10 * (1 - 1 /
            // 10) = 9 and the ninth 1; holding, these nine stay at 10.
            float expect = fadeOut ? 10.0f * (1 - (i + 1) / 10.0f) : 10.0f;
            EXPECT_NEAR(w[i].xy().Length(), expect, 1e-3f);
            // Randomness 0: every swing goes exactly back the way it came.
            if (i > 0 && i + 2 < w.size()) {
                EXPECT_NEAR(Vec2::Dot(w[i].xy().Normalized(), w[i - 1].xy().Normalized()), -1,
                            1e-4f);
            }
        }
    }
}

TEST_F(Timelines, RotationAndScaleShakesMoveTheirAxesAndSettleBack) {
    box->SetLocalEuler({0, 0, 15});
    auto spin = ShakeLocalRotation(box, 0.5f, {0, 0, 30}, 12, 90, true);
    auto angles = RunShake(h, box, Euler, spin);
    float widest = 0;
    for (const Vec3& e : angles) widest = std::max(widest, std::abs(e.z - 15));
    EXPECT_GT(widest, 5);
    EXPECT_LE(widest, 30 + 1e-3f);
    EXPECT_EQ(box->localEuler(), Vec3(0, 0, 15));

    box->SetLocalScale({2, 2, 1});
    auto pulse = ShakeLocalScale(box, 0.5f, {0.5f, 0.5f, 0}, 10, 180, false);
    RunShake(h, box, Scale, pulse);
    EXPECT_EQ(box->localScale(), Vec3(2, 2, 1));
}

TEST_F(Timelines, SnappedShakeWritesWholeUnits) {
    box->SetLocalPosition({10, 10, 0});
    auto shake = ShakeLocalPosition(box, 0.5f, {30, 30, 0}, 20, 180, true, true);
    // The start is whole too, so the closing write back to (10, 10) also passes.
    for (const Vec3& p : RunShake(h, box, Position, shake)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
}

TEST(Shake, SameSeedSamePath) {
    auto path = [](std::uint64_t seed) {
        // A new engine for each path, so the seed alone tells the runs apart; the samples are
        // returned by value and outlive it.
        testing_support::EngineHarness h(EngineSettings{1080, 1920, seed});
        h.engine().RegisterScene("A", [](Object& c) { Object::Create("box", &c); });
        h.engine().LoadScene("A");
        Object* box = Object::Find("box");
        auto shake = ShakeLocalPosition(box, 1.0f, {40, 40, 0}, 10, 180, false, true);
        return RunShake(h, box, Position, shake);
    };
    auto a = path(3), b = path(3), c = path(4);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    // Taken from the middle of the run: the last samples would be equal for different seeds, since
    // a shake ends at its start.
    EXPECT_NE(a[10], c[10]);
}

TEST_F(Timelines, PunchSwingsTowardsThePunchFirstAndEndsAtTheStart) {
    box->SetLocalScale({1, 1, 1});
    auto punch = PunchLocalScale(box, {0.5f, 0.5f, 0}, 0.5f, 10, 0.5f);
    sys->Start(punch);
    h.Frames(1);
    EXPECT_GT(box->localScale().x, 1);
    float lowest = 1;
    while (!punch->ended()) {
        h.Frames(1);
        lowest = std::min(lowest, box->localScale().x);
    }
    EXPECT_LT(lowest, 1);
    // Punch 0.5 times elasticity 0.5 is 0.25, so the scale has to stay above 0.75.
    EXPECT_GT(lowest, 1 - 0.5f * 0.5f);  // the far side is only `elasticity` as wide
    EXPECT_EQ(box->localScale(), Vec3(1, 1, 1));
}
