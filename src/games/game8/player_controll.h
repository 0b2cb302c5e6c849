#pragma once
#include "games/projectile/point_check.h"
#include "games/projectile/runner_controll.h"

namespace Scuffleton::Game8 {

// A character of the enemies' mini-game: out when a bullet touches it.
class PlayerControll : public Projectile::RunnerControll {
  public:
    PlayerControll() : RunnerControll("bulet") {}
};

// The safe-point marker of this mini-game.
using PointCheck = Projectile::PointCheck;

}  // namespace Scuffleton::Game8
