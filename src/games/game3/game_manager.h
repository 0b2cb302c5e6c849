#pragma once
#include <vector>

#include "match/game_manager_base.h"
#include "platform/core/pool.h"

namespace Scuffleton::Game3 {

// Penguins slide down the ice in waves of one to four from the spawn point and shove the
// characters towards the water. The first wave comes at the release, then one after every
// interval, which starts at 2 s and shortens by 0.01 s with each timed wave.
class GameManager : public GameManagerBase {
  public:
    static constexpr float kFirstInterval = 2;
    static constexpr float kIntervalStep = 0.01f;

    GameManager() : GameManagerBase("Game3") {}

    engine::Ref<engine::Object> BG;
    engine::Ref<engine::Object> posBegin;
    engine::Ref<engine::Object> posEnd;
    engine::Template objPenguin;
    // Every penguin of the match, in spawn order; it only grows (a vanished penguin leaves
    // an empty reference in its place).
    std::vector<engine::Ref<engine::Object>> lstPoolPenguin;
    float countTime2 = 0;
    float timeSpawn = kFirstInterval;
    std::vector<engine::Vec2> _lstPausedVelocity;

    void SpawnPenguin();
    void StopePenguin();
    void PauseBot(bool isPause) { SetBotIdle(isPause); }
    // A result is decided once: a delayed check that finds the match over does nothing.

  protected:
    void SetUpHazard() override { timeSpawn = kFirstInterval; }
    bool ClockInPhysicsStep() const override { return false; }
    void PlayStep() override;
    void AfterRelease() override { SpawnPenguin(); }
    void HazardStop() override { StopePenguin(); }
    void HazardStopOnLose() override;
    void HazardPause() override;
    void HazardResume() override;
};

// The armature of a penguin: on its first child.
engine::Armature* PenguinArmature(engine::Object& penguin);

}  // namespace Scuffleton::Game3
