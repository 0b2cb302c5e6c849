#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game5 {

class HeadCounterSink;

// A drill unit drawn from its state: a steel shaft with a bronze bit at its head end. Parked
// it is grey and still; while it shakes as a warning the bit flashes red and a warning sign
// stands over it; while its deadly collider is on the bit glows hot and spins ("2_Turned").
// Only the part over the arena is drawn, so parked units show just their heads at the edge.
class DrillFigure : public engine::Component {
  public:
    engine::Ref<HeadCounterSink> head;
    engine::Ref<engine::Object> clip;  // the arena
    engine::Vec2 forward{1, 0};        // the way it drives out
    float length = 1000;               // whole unit, head included (reference units)
    float width = 80;
    float headLength = 60;
    void Draw(engine::Painter& p) override;
};

}  // namespace Scuffleton::Game5
