#pragma once
#include "games/projectile/point_check.h"
#include "games/projectile/runner_controll.h"

namespace Scuffleton::Game7 {

// A character of the archers' mini-game: out when an arrow touches it.
class PlayerControll : public Projectile::RunnerControll {
  public:
    PlayerControll() : RunnerControll("arrow") {}
};

// The safe-point marker of this mini-game.
using PointCheck = Projectile::PointCheck;

}  // namespace Scuffleton::Game7
