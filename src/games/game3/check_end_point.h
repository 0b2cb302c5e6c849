#pragma once
#include "platform/core/object.h"

namespace engine {
class Body;
}

namespace Scuffleton::Game3 {

class GameManager;

// Where the penguins leave the ice: a penguin that reaches it jumps ("3_Jump"), sliding on,
// and vanishes 1 s later. A character that reaches it loses its collider.
class CheckEndPoint : public engine::Component {
  public:
    static constexpr float kVanishAfter = 1.0f;

    engine::Ref<GameManager> gameManager;

    void ContactBegin(const engine::Contact& c) override;
};

// A penguin's slide after it has left the ice, off until then. Nothing can touch it any more,
// so its body is switched off (Box2D would solve it as an island of its own every step) and
// this moves it on at the body's speed, which the pause and the match's end still set.
class Leap : public engine::Component {
  public:
    void Enabled() override;
    void PhysicsStep() override;

  private:
    engine::Body* body_ = nullptr;  // the penguin's (a component lives as long as its object)
};

}  // namespace Scuffleton::Game3
