/*
 * Holds ShortestText to the output of std::to_chars, which without a format or precision writes
 * the fewest digits that read back as the same value. Reference makes the expected string. One
 * test feeds both functions picked edge values, the other 20000 random ones, each as double and as
 * float.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "platform/core/number_text.h"

using engine::ShortestText;

namespace {

template <class T>
std::string Reference(T v) {
    // The shortest form of a double takes at most 24 characters, so 64 bytes can't run out.
    // to_chars writes no terminator, which is why the string is cut at r.ptr.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The hand-written text must match the standard library's, byte for byte, where it has one:
// logs and the preferences file must read the same whichever library built the game.
TEST(NumberText, MatchesToCharsOnEdgeValues) {
    const double doubles[] = {0.0, -0.0, 1, 10, 2.5, -2.5, 0.1, 1.0 / 3, 100000, 1e15, 1e16,
                              1e20, 1e21, 123456789012345680.0, 1e-5, 0.0001, 0.001234,
                              5e-324, 1.7976931348623157e308, 4.35, 0.3, 120, 65536.5,
                              std::numeric_limits<double>::infinity(), -1e-7, 9.999999999999999e22};
    for (double v : doubles) EXPECT_EQ(ShortestText(v), Reference(v)) << Reference(v);
    const float floats[] = {0.0f, 1, 4, 0.25f, 0.1f, 0.75f, 3.4028235e38f, 1e-45f, 16777216.0f,
                            1e10f, 0.001f, -7.5f, 1234567.0f};
    for (float v : floats) EXPECT_EQ(ShortestText(v), Reference(v)) << Reference(v);
}

TEST(NumberText, MatchesToCharsOnRandomValues) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        double v = mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(ShortestText(v), Reference(v));
        ASSERT_EQ(ShortestText(float(v)), Reference(float(v)));
    }
}

}  // namespace
