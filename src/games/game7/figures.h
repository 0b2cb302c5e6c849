#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game7 {

// An archer on its stone platform, facing along the object's heading, bow in front. "2_Attack"
// draws the string back and lets go; "1_Idle" breathes.
class ArcherFigure : public engine::Component {
  public:
    void Draw(engine::Painter& p) override;
};

// An arrow along the object's heading; not drawn once it has flown out of `area`.
class ArrowFigure : public engine::Component {
  public:
    engine::Ref<engine::Object> area;
    float length = 100;  // tail to tip; the head is 22 across
    void Draw(engine::Painter& p) override;
};

// A start place painted on the floor as a target: the arrows fly there.
class TargetMarkFigure : public engine::Component {
  public:
    void Draw(engine::Painter& p) override;
};

}  // namespace Scuffleton::Game7
