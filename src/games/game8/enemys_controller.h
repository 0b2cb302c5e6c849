#pragma once
#include "platform/anim/armature.h"
#include "platform/core/object.h"

namespace Scuffleton::Game8 {

// One enemy: it grows out of the ground, idles, attacks and dives, by its armature's
// animations. Its spot is no good once it touches the arena edge or another enemy. Child 0
// holds the armature, child 1 is the centre aim line, children 2 and 3 the side lines.
class EnemysController : public engine::Component {
  public:
    static constexpr const char* GROWUP = "1_Growup";
    static constexpr const char* IDLE = "2_Idle";
    static constexpr const char* ATTACK = "3_Attack";
    static constexpr const char* DIVE = "4_Dive";

    // Starts before the match controller, which makes the enemies inactive at its start.
    EnemysController() { executionOrder = -1; }

    bool isPosOK = true;
    engine::Ref<engine::Armature> anim;

    void SetGrowUp();
    void SetIdle();
    void SetAttack();
    void SetDive();

    void SceneStart() override;
    void ContactBegin(const engine::Contact& c) override;

  private:
    void PlayAnim(const char* name, int times);
};

}  // namespace Scuffleton::Game8
