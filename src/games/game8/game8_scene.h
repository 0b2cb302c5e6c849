#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game8 {

// Builds the scene "Game8": the enemies' arena and the match frame.
void BuildScene(engine::Object& canvas);

}  // namespace Scuffleton::Game8
