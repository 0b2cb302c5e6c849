#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game5 {

// Builds the scene "Game5": the grid, its drill units all around it and the match frame.
void BuildScene(engine::Object& canvas);

// A pillar named "Barrier" of `size` at `at` under `parent` (the scene places none): solid
// for the characters, and with a child "Barrier" that turns back a drill head meeting it, a
// sensor on a dynamic body that nothing moves, as the heads are static colliders.
engine::Object* Barrier(engine::Object* parent, engine::Vec3 at, engine::Vec2 size);

}  // namespace Scuffleton::Game5
