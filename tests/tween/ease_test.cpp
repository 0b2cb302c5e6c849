/*
 * Checks the easing curves at their ends, at known points and at the peak of their overshoot, and
 * that each curve can be found again by its name.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The first test loops over this list, so a curve added to the enum is covered there only once it
// is added here too.
const Ease kAll[] = {Ease::Linear,   Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                     Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                     Ease::OutCubic, Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                     Ease::InOutBack};

}  // namespace

TEST(Ease, EveryCurveStartsAndEndsExactlyAndIsFoundByItsName) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // Compared exactly, since a tween must land on its end value without a rounding error.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Times outside 0..1 are held to the nearest end.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        ASSERT_FALSE(EaseName(e).empty());
        EXPECT_EQ(EaseByName(EaseName(e)), e);
    }
    EXPECT_FALSE(EaseByName("Bounce").has_value());
    // Names are matched with their case, so "linear" does not find "Linear".
    EXPECT_FALSE(EaseByName("linear").has_value());
}

TEST(Ease, StandardValues) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    // The back curves with overshoot 1.70158.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutSine, 0.5f, 0.7071068f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        // InBack at 0.5, for example: 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f);
    }
}

TEST(Ease, BackCurvesOvershootByTheStandardAmount) {
    float outMax = 0, inMin = 0;
    for (int i = 0; i <= 1000; ++i) {
        // Worked out from i each time, so no rounding error builds up over the steps.
        float t = i / 1000.0f;
        outMax = std::max(outMax, Evaluate(Ease::OutBack, t));
        inMin = std::min(inMin, Evaluate(Ease::InBack, t));
    }
    // 1.70158 is the constant that makes the overshoot 10 %.
    EXPECT_NEAR(outMax, 1.0998f, 1e-3f);
    // InBack dips lowest near t = 0.42; OutBack is its mirror image and peaks near 0.58.
    EXPECT_NEAR(inMin, -0.0998f, 1e-3f);
}
