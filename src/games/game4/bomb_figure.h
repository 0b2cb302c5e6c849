#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game4 {

// A bomb on its cell, drawn from the cell's armature and collider: while "1_Warning" plays a
// black bomb with a burning fuse sits in a pulsing red frame, with a ring that runs out as
// the explosion comes; "2_Boom" is a flash, then fire over the deadly area for as long as
// its collider is on. A cell without a bomb is hidden and shows only its floor tile.
class BombFigure : public engine::Component {
  public:
    engine::Vec2 deadly{150, 150};  // the deadly area, in reference units
    float warning = 1.5f;           // seconds from "1_Warning" to "2_Boom"
    void Draw(engine::Painter& p) override;
};

}  // namespace Scuffleton::Game4
