#pragma once
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace Scuffleton {

// Spins its object about the vertical axis at 100 degrees per second.
class Rotate : public engine::Component {
  public:
    static constexpr float kDegreesPerSecond = 100.0f;

    engine::Vec3 angle{};

    void SceneStart() override;
    void Frame() override;
};

}  // namespace Scuffleton
