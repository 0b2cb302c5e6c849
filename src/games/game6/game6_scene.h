#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game6 {

// Builds the scene "Game6": the grid, the kickers waiting around it and the match frame.
void BuildScene(engine::Object& canvas);

}  // namespace Scuffleton::Game6
