#pragma once
#include "games/grid/grid_player_controll.h"

namespace Scuffleton::Game4 {

// A character of the bomb grid: out on a deadly bomb ("boom"); a bot runs to the nearest
// cell without a bomb. When the only person is out the bots left can no longer be hit.
class PlayerControll : public Grid::GridPlayerControll {
  public:
    engine::Vec2 Vectarget(bool playAnim) override;

  protected:
    const char* HazardTag() const override { return "boom"; }
};

}  // namespace Scuffleton::Game4
