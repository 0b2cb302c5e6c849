#pragma once
#include "match/player_controll_base.h"

namespace Scuffleton::Game3 {

class GameManager;

// A character on the ice: out when it reaches the water ("checkPoint" below the ice, "wall"
// at its sides). It then shows its falling figure and the match learns of it 1 s later. Bots
// head up the ice below the line y = 350 and wander above it, turning back towards the middle
// beyond x = ±270.
class PlayerControll : public PlayerControllBase {
  public:
    static constexpr float kHeightLine = 350;
    static constexpr float kSideLine = 270;
    static constexpr float kSway = 0.15f;
    static constexpr float kCheckAfter = 1.0f;

    engine::Ref<engine::Object> rec;
    engine::Ref<engine::Armature> armatureDie;
    engine::Vec2 vectorRandom;
    bool isStayColider = false;

    engine::Vec2 RandomVectorUp(bool playAnim);
    engine::Vec2 RandomVectorRightLeft(bool playAnim, bool isRight);
    GameManager* gameManager() const;
    bool fallen() const { return fallen_; }

    void SceneStart() override;
    void PhysicsStep() override;

  protected:
    void BotStep() override;
    bool IsHazard(const engine::Object& other) const override {
        return other.name == "checkPoint" || other.name == "wall";
    }
    void GoOut() override;
    bool BorderBegins(const engine::Object&) const override { return false; }
    bool BorderPersists(const engine::Object&) const override { return false; }

  private:
    void PlayRun(bool playAnim);
    bool fallen_ = false;
};

}  // namespace Scuffleton::Game3
