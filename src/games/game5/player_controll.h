#pragma once
#include "games/grid/grid_player_controll.h"

namespace Scuffleton::Game5 {

// A character among the drill units: out on a unit tagged "CounterSink"; a bot runs to the
// nearest safe cell. A "Barrier" it keeps pushing against turns it at random.
class PlayerControll : public Grid::GridPlayerControll {
  public:
    engine::Vec2 Vectarget(bool playAnim) override;

  protected:
    const char* HazardTag() const override { return "CounterSink"; }
    bool BorderPersists(const engine::Object& other) const override {
        return other.name == "Barrier";
    }
};

}  // namespace Scuffleton::Game5
