#pragma once
#include <cstdint>
#include <limits>
#include <random>

#include "platform/core/math.h"

namespace engine {

// The engine's one seeded generator. Same seed, same sequence, on every platform: the
// distributions are written here rather than taken from <random>, whose results differ
// between standard libraries.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) { gen_.seed(seed); }

    // Uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        // Rejection keeps the draw exactly uniform.
        std::uint64_t limit = (std::numeric_limits<std::uint64_t>::max() / span) * span;
        std::uint64_t r;
        do r = gen_();
        while (r >= limit);
        return static_cast<int>(min + static_cast<std::int64_t>(r % span));
    }
    // Uniform float in [0, 1).
    float Value() { return static_cast<float>((gen_() >> 40) * (1.0 / 16777216.0)); }
    // Uniform float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform point inside the unit circle.
    Vec2 InsideUnitCircle() {
        for (;;) {
            Vec2 p{Value() * 2 - 1, Value() * 2 - 1};
            if (p.SqrLength() <= 1.0f) return p;
        }
    }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
