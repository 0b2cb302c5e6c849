#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

// The face of a seat button: who sits there, read from the seat's label each time it is
// drawn (a character for "PLAYER", a robot for "BOT", an empty chair for "NONE"), and a dim
// veil over an empty seat. Sits on a child that covers the whole button.
class SeatFace : public engine::Component {
  public:
    engine::Color color;
    void Draw(engine::Painter& p) override;
};

}  // namespace Scuffleton
