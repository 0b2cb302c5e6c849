#pragma once
#include <vector>

#include "match/game_manager_base.h"
#include "platform/core/pool.h"
#include "util/random_single_object.h"

namespace engine {
class Body;
}

namespace Scuffleton::Game2 {

// Rocks roll down the arena from the spawn point: one at the release, one more every 4 s, each
// 10 % faster for every 10 s of play. The pool of ten rocks is made once and reused.
class GameManager : public GameManagerBase {
  public:
    static constexpr int kPoolSize = 10;
    static constexpr int kLooks = 3;
    static constexpr float kStartPower = 180;
    static constexpr float kSpawnEvery = 4;
    static constexpr float kSpeedUpEvery = 10;
    static constexpr float kSpeedUp = 1.1f;
    static constexpr float kRockGravityScale = 3;

    GameManager() : GameManagerBase("Game2") {}

    engine::Ref<engine::Object> BG;
    engine::Ref<engine::Object> posBegin;
    engine::Template objRock;
    PoolList<engine::Ref<engine::Object>> lstPoolRock;
    float powerRock = kStartPower;
    float countTime1 = 0;
    float countTime2 = 0;
    std::vector<engine::Vec2> _lstPausedVelocity;

    void SpawnRock();
    void SetDirectionAndzRot(engine::Body* rb, engine::Vec2 vec, float pow);
    void PlaySoundRock();
    void PauseRock();
    void PauseBot(bool isPause) { SetBotIdle(isPause); }

    void Created() override;
    void PhysicsStep() override;

    // Where the rocks that are on show stand (anchored), worked out once a physics step for
    // every character's hit test.
    const std::vector<engine::Vec2>& ShownRocks();

  protected:
    bool ClockInPhysicsStep() const override { return false; }
    void PlayStep() override;
    void AfterRelease() override { SpawnRock(); }
    void HazardStop() override { PauseRock(); }
    // A lost match leaves the rocks rolling; none come any more since the match is paused.
    void HazardStopOnLose() override {}
    void HazardPause() override;
    void HazardResume() override;
    float HomeDelay() const override { return 0.1f; }

  private:
    std::vector<engine::Vec2> shownRocks_;
    bool shownStale_ = true;
};

}  // namespace Scuffleton::Game2
