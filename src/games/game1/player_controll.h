#pragma once
#include "match/player_controll_base.h"

namespace Scuffleton::Game1 {

class GameManager;

// A character of the guard mini-game: the reference character, caught by "Gaur".
class PlayerControll : public PlayerControllBase {
  public:
    engine::Vec2 vectorRandom;
    bool isStayColider = false;

  protected:
    bool IsHazard(const engine::Object& other) const override { return other.name == "Gaur"; }
    void OnOutReaction() override;
};

}  // namespace Scuffleton::Game1
