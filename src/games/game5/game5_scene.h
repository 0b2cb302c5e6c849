#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game5 {

// Builds the scene "Game5": the grid, its drill units all around it and the match frame.
void BuildScene(engine::Object& canvas);

}  // namespace Scuffleton::Game5
