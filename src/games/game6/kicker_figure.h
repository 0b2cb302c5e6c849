#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game6 {

// A kicker seen from above: a player in a square orange kit (the shape of its box collider),
// legs going while "2_Run" plays.
// In the ready pose ("1_Ready") it crouches in a pulsing red ring with a warning sign and an
// arrow along the line it is about to dash; while its collider is on it has a red outline.
class KickerFigure : public engine::Component {
  public:
    engine::Vec2 forward{1, 0};  // the way it dashes
    float radius = 45;
    void Draw(engine::Painter& p) override;
};

}  // namespace Scuffleton::Game6
