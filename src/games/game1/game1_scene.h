#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game1 {

// Builds the scene "Game1": the guard's arena, the match frame and the launch's loading panel.
void BuildScene(engine::Object& canvas);

}  // namespace Scuffleton::Game1
