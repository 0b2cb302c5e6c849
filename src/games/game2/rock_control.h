#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game2 {

// On every rock: turns the rock's look when it bounces off a side wall (the bounce itself is
// the physics engine's).
class RockControl : public engine::Component {
  public:
    void SetDirection(float delta);
    void ContactBegin(const engine::Contact& c) override;
};

}  // namespace Scuffleton::Game2
