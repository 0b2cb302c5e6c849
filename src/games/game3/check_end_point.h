#pragma once
#include "platform/core/object.h"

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

}  // namespace Scuffleton::Game3
