/*
 * Turns a tween's linear progress into eased progress and translates curves to and from their
 * names. Evaluate keeps no state: it settles both ends first, then applies the chosen curve's
 * formula. The two name lookups scan one table, so a curve left out of it could still be evaluated
 * but would have no name in either direction.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The size must follow the list: too small fails to compile, too large leaves default pairs that
// both lookups would scan.
constexpr std::array<std::pair<Ease, std::string_view>, 13> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends, so a finished tween lands precisely on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        // As c3 - c1 is 1, the formula ends at 1. It first dips below 0: t = 0.5 gives 0.338 -
        // 0.425, about -0.088.
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2 * t;
                return u * u * ((c2 + 1) * u - c2) / 2;
            }
            // Here u runs from -1 to 0. At t = 0.5 the result is (-(c2 + 1) + c2 + 2) / 2 = 0.5,
            // which is where the first half ends, so the two halves meet.
            float u = 2 * t - 2;
            return (u * u * ((c2 + 1) * u + c2) + 2) / 2;
        }
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    for (auto& [e, name] : kNames)
        if (e == ease) return name;
    return {};
}

std::optional<Ease> EaseByName(std::string_view name) {
    for (auto& [e, n] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine
