#include "games/game3/check_end_point.h"

#include "games/game3/game_manager.h"
#include "platform/anim/armature.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/tween_control.h"

namespace Scuffleton::Game3 {

void CheckEndPoint::ContactBegin(const engine::Contact& c) {
    engine::Object* other = c.other;
    if (!other) return;
    if (other->tag == "Penguin") {
        if (auto* col = other->Get<engine::CircleCollider>()) col->SetEnabled(false);
        if (auto* a = PenguinArmature(*other)) a->Play("3_Jump", 1);
        if (auto* rb = other->Get<engine::Body>()) rb->gravityScale = 0;
        engine::Ref<engine::Object> penguin = other;
        TweenControl::GetInstance()->DelayCall(&object(), kVanishAfter, [penguin] {
            if (auto* p = penguin.get()) p->SetActive(false);
        });
    } else if (other->tag == "Player") {
        if (auto* col = other->Get<engine::CircleCollider>()) col->SetEnabled(false);
    }
}

}  // namespace Scuffleton::Game3
