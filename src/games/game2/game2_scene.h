#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game2 {

// Builds the scene "Game2": the rolling rocks' slope, its walls, the end point and the frame.
void BuildScene(engine::Object& canvas);

// The rock template: a rolling body tagged "rock" with three hidden looks.
engine::Object* MakeRock(engine::Object* parent);

}  // namespace Scuffleton::Game2
