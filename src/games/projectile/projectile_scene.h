#pragma once
#include "platform/core/object.h"

namespace engine {
class Body;
}

// Scene pieces the two projectile mini-games build alike.
namespace Scuffleton::Projectile {

// What a collider is in a projectile mini-game, for its collision layer. Box2D pairs only
// colliders of which one reacts to the other, or both are solid: the characters (the default
// layer's walls and platforms hold them in; they meet each other and the shots that take them
// out), the shots (they report only characters), the lanes (only the safe-point markers look
// for them, and the markers for nothing else) and the enemies that look for walls and each
// other. So a shot crossing a lane, a wall or a marker costs Box2D nothing.
enum class Role { Runner, Shot, Lane, Marker, Shooter };
void SetRole(engine::Object* o, Role role);

// A body that floats over the top-down floor: no gravity, turned only by code.
engine::Body* FloatingBody(engine::Object* o);

// The floor "BGmatrix" under `bg`: 5 x 6 tiles named "cell N" over the whole arena, in two
// alternating colours.
engine::Object* TiledFloor(engine::Object* bg, engine::Color dark, engine::Color light);

}  // namespace Scuffleton::Projectile
