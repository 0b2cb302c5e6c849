#pragma once
#include "match/player_controll_base.h"

namespace Scuffleton::Game2 {

class GameManager;

// A character of the rolling rocks: out when its centre comes within 80 units of a rock's;
// bots also run away from rocks within a third of the reference width.
class PlayerControll : public PlayerControllBase {
  public:
    static constexpr float kHitDistance = 80;

    engine::Ref<engine::Object> rec;
    bool checkDistance = false;
    engine::Vec2 vectorRandom;
    bool isStayColider = false;

    void AwayRock();
    void CheckDistance();
    GameManager* gameManager() const;

    void SceneStart() override;
    void PhysicsStep() override;

  protected:
    void BotStep() override;
    int OutSiblingIndex() const override { return 1; }
    bool BorderBegins(const engine::Object& other) const override {
        return other.tag == "gameZone";
    }
};

}  // namespace Scuffleton::Game2
