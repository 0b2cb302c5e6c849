#pragma once
#include <vector>

#include "games/grid/grid_game_manager.h"
#include "util/random_single_object.h"

namespace Scuffleton::Game4 {

// Bombs on a grid: every 3.3 s a wave of bombs comes up on cells drawn at random, warns for
// 1.5 s, explodes and is deadly from 1.7 s to 2.5 s; the bots run to the nearest cell without
// a bomb. The wave grows by one bomb every 10 s of play, up to 28.
class GameManager : public Grid::GridGameManager {
  public:
    static constexpr float kWaveEvery = 3.3f;
    static constexpr float kWarning = 1.5f;     // wave start to explosion
    static constexpr float kArming = 0.2f;      // explosion to deadly
    static constexpr float kExplosion = 1.0f;   // explosion to hidden
    static constexpr float kGrowEvery = 10.0f;  // seconds of play per extra bomb
    static constexpr int kFirstWave = 20;
    static constexpr int kLargestWave = 28;

    GameManager() : GridGameManager("Game4") {}

    float countTime2 = 0;
    engine::Ref<engine::Object> matrix;
    // Every bomb cell, in the child order of matrix; the pool remembers its draws.
    PoolList<engine::Ref<engine::Object>> lstBoom;
    std::vector<engine::Ref<engine::Object>> lstUseBoom;
    std::vector<engine::Ref<engine::Object>> lstSafe;
    int numBoom = kFirstWave;

    void SetBoom();
    void PlaySoundBoom();

  protected:
    void SetUpHazard() override;
    void HazardCycle() override { SetBoom(); }
    void PlayStep() override;
    void HazardPause() override;
    void HazardResume() override;
    void HazardCleanUp() override;

  private:
    void Explode(const engine::Ref<engine::Object>& cell);
};

}  // namespace Scuffleton::Game4
