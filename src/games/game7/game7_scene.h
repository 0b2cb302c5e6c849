#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game7 {

// Builds the scene "Game7": the archers' courtyard and the match frame.
void BuildScene(engine::Object& canvas);

}  // namespace Scuffleton::Game7
