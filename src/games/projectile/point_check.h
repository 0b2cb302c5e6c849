#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Projectile {

// A safe point's marker: it stops being safe once it touches an object named "line".
class PointCheck : public engine::Component {
  public:
    bool isSafe = true;

    void ContactBegin(const engine::Contact& c) override;
};

}  // namespace Scuffleton::Projectile
