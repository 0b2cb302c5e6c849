#pragma once
#include <functional>

#include "platform/core/object.h"

namespace Scuffleton::Projectile {

// An aim line: dashes marching from the object's position along its heading, as far as its
// length (size.x) or, with no length, to the edge of `area`. A warning, so it is red and
// moves; `strength` (0 to 1) fades it, 0 hides it.
class AimLineFigure : public engine::Component {
  public:
    std::function<float()> strength;
    engine::Ref<engine::Object> area;
    engine::Color color{255, 64, 48, 255};
    float width = 10;      // reference units
    bool reticle = false;  // rings at the far end: the spot the shot is going to
    float skip = 0;        // reference units left out at the start

    void Draw(engine::Painter& p) override;
};

}  // namespace Scuffleton::Projectile
