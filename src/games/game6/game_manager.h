#pragma once
#include <vector>

#include "games/grid/grid_game_manager.h"
#include "games/grid/lanes.h"

namespace Scuffleton::Game6 {

class Kicker;

// Kickers around a grid: every 3 s some of them, no two on one row or column, run in, stand
// ready at the grid's edge for a second and dash across; the cells on their lines leave the
// safe set at once, and the bots run to safe cells picked at random. The number of kickers
// per cycle grows with the cycles played.
class GameManager : public Grid::GridGameManager {
  public:
    static constexpr float kCycle = 3.0f;

    GameManager() : GridGameManager("Game6") {}

    engine::Ref<engine::Object> BGmatrix;
    engine::Ref<engine::Object> boxKicker;
    std::vector<engine::Ref<engine::Object>> lstMatrix;
    // The kickers in play; the pool remembers its draws.
    Grid::UnitList lstKicker;
    std::vector<engine::Ref<engine::Object>> lstUseKicker;
    std::vector<engine::Ref<engine::Object>> lstSafe;
    int numCounter = 3;
    int countTurn = 0;

    void SetKicker();
    void GetLstRanDom();
    void PlaySoundKicker();
    // The kickers to choose in cycle n (counted from 1), drawn from its range.
    static int DrawCount(int n);

    static Kicker* KickerOf(const engine::Object* o);

  protected:
    void SetUpHazard() override;
    void HazardCycle() override { SetKicker(); }
    void HazardPause() override;
    void HazardResume() override;
    void HazardCleanUp() override;
    bool HomeWinClearsContinue() const override { return false; }
};

}  // namespace Scuffleton::Game6
