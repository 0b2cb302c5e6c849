#pragma once
#include "match/game_manager_base.h"
#include "platform/anim/armature.h"

namespace Scuffleton::Game1 {

// The guard chases one character at a time; every 3 s it calls out and picks a new target,
// and at once when a character is caught.
class GameManager : public GameManagerBase {
  public:
    GameManager() : GameManagerBase("Game1") {}

    engine::Ref<engine::Object> loadingPanel;
    engine::Ref<engine::Object> gaur;
    engine::Ref<engine::Armature> armatureGaur;
    engine::Ref<engine::Object> target;
    int ran = -1;

    void RandomTarget();
    void TargetPlayer(engine::Object* toward);
    void PlaySoundGaur();

    void Created() override;
    void SceneStart() override;

  protected:
    void SetUpHazard() override;
    void StartHazard() override;
    void PlayStep() override;
    void HazardStop() override { GuardPlays("Idle"); }
    void HazardPause() override { GuardPlays("Idle"); }
    void HazardResume() override { GuardPlays("Run1"); }

  private:
    void GuardPlays(const char* animation);
};

}  // namespace Scuffleton::Game1
