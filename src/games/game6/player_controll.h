#pragma once
#include "games/grid/grid_player_controll.h"

namespace Scuffleton::Game6 {

// A character among the kickers: out on a kicker ("kicker"); a bot heads for a safe cell
// picked at random every half second and, standing, keeps facing where it last went.
class PlayerControll : public Grid::GridPlayerControll {
  public:
    engine::Vec2 Vectarget(bool playAnim) override;

  protected:
    const char* HazardTag() const override { return "kicker"; }
    bool IdleKeepsFacing() const override { return true; }
};

}  // namespace Scuffleton::Game6
