#pragma once
#include <vector>

#include "games/grid/grid_game_manager.h"
#include "games/grid/lanes.h"

namespace Scuffleton::Game5 {

class HeadCounterSink;

// Drill units around a grid: every 3.8 s three of them, no two on one row or column, shake
// for 1.2 s and then drive across along their lines; the cells they will sweep leave the
// safe set at once, and the bots run to the nearest cell still safe.
class GameManager : public Grid::GridGameManager {
  public:
    static constexpr float kCycle = 3.8f;

    GameManager() : GridGameManager("Game5") {}

    engine::Ref<engine::Object> BGmatrix;
    engine::Ref<engine::Object> boxCounterSink;
    std::vector<engine::Ref<engine::Object>> lstMatrix;
    // The drill units in play; the pool remembers its draws.
    Grid::UnitList lstCounterSink;
    std::vector<engine::Ref<engine::Object>> lstUseCounterSink;
    std::vector<engine::Ref<engine::Object>> lstSafe;
    int numCounter = 3;
    // The units' heads, for their sensors to follow the grid's edges in every step.
    std::vector<engine::Ref<HeadCounterSink>> heads;

    void SetCounterSink();
    void GetLstRanDom();
    void PlaySoundSink();

    static HeadCounterSink* HeadOf(const engine::Object* unit);

    void PhysicsStep() override;

  protected:
    void SetUpHazard() override;
    void HazardCycle() override { SetCounterSink(); }
    void HazardPause() override;
    void HazardResume() override;
    void HazardCleanUp() override;
    float HomeDelay() const override { return 0.1f; }
};

}  // namespace Scuffleton::Game5
