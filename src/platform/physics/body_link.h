#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/core/object.h"

class b2Body;

namespace engine {

class Body;

// What the adapter keeps about one b2Body: whose it is, and the transform last exchanged with
// it, so that a move made by code is told apart from a move made by the simulation.
struct BodyLink {
    // What the write-back after every step reads and writes for a moving body comes first.
    b2Body* body = nullptr;
    Object* object = nullptr;
    float bodyX = 0, bodyY = 0, bodyAngle = 0;  // the body's, in metres and radians
    bool sleepsAtOnce = false;                  // Body::SleepAtOnce
    Vec3 seenPosition{};  // the object's world position and z rotation (degrees) then
    float seenRotation = 0;
    Vec2 seenScale{};  // and its world scale, which the colliders were last checked against
    // What the three were worked out from: while the object's inputs are the same, so is
    // its world transform, and nothing moved it.
    Object::Inputs seenInputs{{}, 0, Object::kNoVersion};
    Body* owner = nullptr;  // null for the static body a collider makes for itself
    // physicsSettingWrites when the body's and its colliders' settings were last compared
    // with Box2D's; the first compare is due at once.
    std::uint64_t settingsAt = ~std::uint64_t{0};
    // A collider on the body takes its size from the object's rectangle, which is no
    // setting: its colliders are compared in every step in which that size is not the one
    // they were last compared with (or a collider was built since).
    bool sizeBound = false;
    bool sizeSeen = false;
    Vec2 seenSize{};
    // Due at the next push while queued: code touched the object (or it is new, switched on
    // again or takes its object's size). Rarely used, so it sits after what every step reads.
    TransformWatch watch;
    std::uint64_t serial = 0;  // larger for a newer b2Body: Box2D lists the newest first

    static BodyLink& Of(TransformWatch& w) {
        return *reinterpret_cast<BodyLink*>(reinterpret_cast<char*>(&w) -
                                            offsetof(BodyLink, watch));
    }
};

}  // namespace engine
