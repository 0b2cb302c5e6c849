#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game3 {

// Builds the scene "Game3": the ice floe, the water around it, the penguins' ramp and the frame.
void BuildScene(engine::Object& canvas);

// The penguin template: a heavy sliding body tagged "Penguin" with its figure as first child.
engine::Object* MakePenguin(engine::Object* parent);

}  // namespace Scuffleton::Game3
