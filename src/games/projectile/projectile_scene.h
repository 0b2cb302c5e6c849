#pragma once
#include "platform/core/object.h"

namespace engine {
class Body;
}

// Scene pieces the two projectile mini-games build alike.
namespace Scuffleton::Projectile {

// A body that floats over the top-down floor: no gravity, turned only by code.
engine::Body* FloatingBody(engine::Object* o);

// The floor "BGmatrix" under `bg`: 5 x 6 tiles named "cell N" over the whole arena, in two
// alternating colours.
engine::Object* TiledFloor(engine::Object* bg, engine::Color dark, engine::Color light);

}  // namespace Scuffleton::Projectile
