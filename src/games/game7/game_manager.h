#pragma once
#include <vector>

#include "games/projectile/projectile_manager.h"

namespace engine {
class Body;
}

namespace Scuffleton::Game7 {

// Archers at fixed places shoot at the four places where the characters started: one volley
// every 5 s, two volleys 1 s apart once the clock shows 60 or less. Each archer turns to its
// target and shows its lane kAimLead before the volley, so players see the shot coming.
class GameManager : public Projectile::ProjectileManager {
  public:
    static constexpr float kCycle = 5.0f;
    static constexpr float kSecondVolley = 1.0f;
    static constexpr float kIdleAfterShot = 0.7f;
    static constexpr float kAimLead = 0.8f;

    GameManager() : ProjectileManager("Game7") {}

    engine::Ref<engine::Object> boxArchers;
    std::vector<engine::Ref<engine::Object>> lstArchers;
    std::vector<engine::Template> lstPoolArrows;
    std::vector<engine::Ref<engine::Object>> lstArrUse;
    float powerArrow = 0;
    int indexTypeArr = 0;
    std::vector<engine::Vec2> lstTempPosPlayers;
    std::vector<engine::Vec2> lstTempPosArchers;

    void SetArchers(bool destroy);
    void SetArrows(const std::vector<engine::Vec2>& lstTarget);
    void GetPointSafe(engine::Object* obj);
    void PlaySoundSink();
    void SetDirectionAndzRot(engine::Body* rb, engine::Vec2 vec);
    // Draws the next cycle's targets and turns each archer to its own, showing the lane.
    void AimArchers();
    // The targets drawn for the coming volley (empty once it has been shot).
    const std::vector<engine::Vec2>& aimedTargets() const { return targets_; }

  protected:
    std::vector<engine::Ref<engine::Object>>& Projectiles() override { return lstArrUse; }
    void SetUpHazard() override;
    void StartHazard() override;
    void HazardPause() override;
    void HazardResume() override;
    void HazardCleanUp() override;
    float ResultDelay() const override { return 0; }
    float LoseDelay() const override { return 1; }

  private:
    // The aim, then the cycle kAimLead later, unless the match is over by then.
    void NextCycleIn(float seconds);
    void TurnArcher(size_t a, engine::Vec2 target);
    void ShowLane(size_t a, bool on);
    std::vector<engine::Ref<engine::Object>> archerLines_;  // per archer, its "line"
    std::vector<engine::Vec2> targets_;
    int volleysLeft_ = 0;
};

}  // namespace Scuffleton::Game7
