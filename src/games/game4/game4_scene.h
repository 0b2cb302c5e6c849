#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game4 {

// Builds the scene "Game4": the bomb grid over the whole arena and the match frame.
void BuildScene(engine::Object& canvas);

}  // namespace Scuffleton::Game4
