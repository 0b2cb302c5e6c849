#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Easing curves: each maps run progress 0..1 to eased progress. Every curve starts exactly at
// 0 and ends exactly at 1; the back curves leave that range on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// Overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The curve of that name, or nothing for an unknown name.
std::optional<Ease> EaseByName(std::string_view name);

}  // namespace engine
