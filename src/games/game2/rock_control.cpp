/*
 * Turns a rock to suit its new velocity after it meets a side wall, told by the wall's name.
 */
#include "games/game2/rock_control.h"

#include <cmath>

#include "platform/physics/body.h"

namespace Scuffleton::Game2 {

void RockControl::SetDirection(float delta) {
    auto* rb = object().Get<engine::Body>();
    if (!rb) return;
    engine::Vec2 v = rb->velocity().Normalized();
    // With x first the angle counts from straight up: velocity (1, 0) gives 90, and delta 45 makes
    // it 135.
    object().SetLocalRotation(std::atan2(v.x, v.y) * engine::kRad2Deg + delta);
}

void RockControl::ContactBegin(const engine::Contact& c) {
    if (!c.other) return;
    if (c.other->name == "wallright")
        SetDirection(45);
    else if (c.other->name == "wallleft")
        SetDirection(135);
}

}  // namespace Scuffleton::Game2
