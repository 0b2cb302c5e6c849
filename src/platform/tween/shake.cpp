/*
 * Moves a Vec3 property by an offset that returns to zero. Both tweens read the property in Begin
 * and afterwards write that value plus an offset, so Begin must precede Apply. The shake draws its
 * whole path at the start and interpolates along it, while the punch computes a fading sine from
 * progress alone.
 */
#include "platform/tween/shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

ShakeTween::ShakeTween(Getter get, Setter set, float duration, Vec3 strength, int vibrato,
                       float randomness, bool snapping, bool fadeOut)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::clamp(randomness, 0.0f, 180.0f)),
      snapping_(snapping),
      fadeOut_(fadeOut) {}

void ShakeTween::Begin() {
    start_ = get_();
    // Two segments at least, so there is one random waypoint before the closing zero. A vibrato of
    // 10 over 0.5 s gives 5 segments.
    int n = std::max(2, static_cast<int>(std::lround(vibrato_ * duration())));
    Random& rnd = Engine::Get().random();
    points_.assign(static_cast<size_t>(n), Vec3{});
    float angle = rnd.Range(0.0f, 360.0f);
    // Stops one short, leaving the last waypoint at zero. With 5 segments and fadeOut_, the
    // amplitudes are 0.8, 0.6, 0.4 and 0.2.
    for (int i = 0; i + 1 < n; ++i) {
        if (i > 0) angle = angle - 180.0f + rnd.Range(-randomness_, randomness_);
        float amp = fadeOut_ ? 1.0f - static_cast<float>(i + 1) / n : 1.0f;
        float c = std::cos(angle * kDeg2Rad) * amp;
        float s = std::sin(angle * kDeg2Rad) * amp;
        points_[static_cast<size_t>(i)] = {strength_.x * c, strength_.y * s, strength_.z * c};
    }
}

void ShakeTween::Apply(float e) {
    if (e >= 1 || points_.empty()) {
        set_(start_);
        return;
    }
    // With 5 waypoints, e = 0.5 gives pos 2.5: segment 2, halfway from points_[1] to points_[2].
    // Segment 0 begins at no offset.
    float pos = std::max(e, 0.0f) * static_cast<float>(points_.size());
    size_t seg = std::min(static_cast<size_t>(pos), points_.size() - 1);
    float f = pos - static_cast<float>(seg);
    Vec3 a = seg == 0 ? Vec3{} : points_[seg - 1];
    Vec3 b = points_[seg];
    Vec3 v = start_ + a + (b - a) * f;
    // Rounds the final value, not the offset. The end branch above skips this, so a fractional
    // start value is restored exactly.
    if (snapping_) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    set_(v);
}

PunchTween::PunchTween(Getter get, Setter set, float duration, Vec3 punch, int vibrato,
                       float elasticity)
    : Tween(duration),
      get_(std::move(get)),
      set_(std::move(set)),
      punch_(punch),
      halfSwings_(std::max(1, static_cast<int>(std::lround(vibrato * duration)))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchTween::Apply(float e) {
    // The ends are written directly because the float sine of a multiple of kPi is not exactly
    // zero.
    if (e <= 0 || e >= 1) {
        set_(start_);
        return;
    }
    float swing = std::sin(kPi * halfSwings_ * e);
    // Negative half-swings are the ones away from `punch`; an elasticity of 0 flattens them.
    if (swing < 0) swing *= elasticity_;
    set_(start_ + punch_ * (swing * (1 - e)));
}

}  // namespace engine
