#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game2 {

class GameManager;

// Where the rocks leave the arena: a rock that reaches it falls ("2_Roi") and 0.4 s later is
// parked at the spawn point with no look shown, until it is drawn again.
class CheckEndPoint : public engine::Component {
  public:
    static constexpr float kParkAfter = 0.4f;

    engine::Ref<GameManager> gameManager;

    void ContactBegin(const engine::Contact& c) override;

  private:
    void Park(const engine::Ref<engine::Object>& rock, const engine::Ref<engine::Object>& look);
};

}  // namespace Scuffleton::Game2
