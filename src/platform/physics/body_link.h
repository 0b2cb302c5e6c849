#pragma once
#include "platform/core/math.h"

class b2Body;

namespace engine {

class Body;
class Object;

// What the adapter keeps about one b2Body: whose it is, and the transform last exchanged with
// it, so that a move made by code is told apart from a move made by the simulation.
struct BodyLink {
    Object* object = nullptr;
    Body* owner = nullptr;  // null for the static body a collider makes for itself
    b2Body* body = nullptr;
    Vec3 seenPosition{};  // the object's world position and z rotation (degrees) then
    float seenRotation = 0;
    float bodyX = 0, bodyY = 0, bodyAngle = 0;  // the body's, in metres and radians
};

}  // namespace engine
