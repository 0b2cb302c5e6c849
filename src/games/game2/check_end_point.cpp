/*
 * Takes a rock out of play in two stages: contact switches its collider off and starts the fall
 * animation, then a delayed call parks it at the spawn point. The rock itself stays active and
 * only its look is hidden, which is how GameManager::ShownRocks knows to leave it out.
 */
#include "games/game2/check_end_point.h"

#include "games/game2/game_manager.h"
#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/tween_control.h"

namespace Scuffleton::Game2 {

using engine::Object;
using engine::Ref;

void CheckEndPoint::ContactBegin(const engine::Contact& c) {
    if (!c.other || c.other->tag != "rock") return;
    Object* rock = c.other;
    // SpawnRock switches the collider on again when the rock is next drawn.
    if (auto* col = rock->Get<engine::CircleCollider>()) col->SetEnabled(false);
    // The delayed call holds Refs, so Park can check that the rock and its look still exist.
    Ref<Object> rockRef = rock;
    for (const auto& child : rock->children()) {
        if (!child->activeSelf()) continue;
        if (auto* a = child->Get<engine::Armature>()) a->Play("2_Roi", 1);
        Ref<Object> look = child.get();
        TweenControl::GetInstance()->DelayCall(&object(), kParkAfter,
                                               [this, rockRef, look] { Park(rockRef, look); });
    }
}

void CheckEndPoint::Park(const Ref<Object>& rockRef, const Ref<Object>& lookRef) {
    Object* rock = rockRef.get();
    if (!rock) return;
    if (auto* look = lookRef.get()) look->SetActive(false);
    if (auto* audio = rock->Get<engine::AudioSource>()) audio->SetMute(true);
    if (auto* gm = gameManager.get(); gm && gm->posBegin)
        rock->SetAnchored(gm->posBegin->anchoredPosition());
    if (auto* rb = rock->Get<engine::Body>()) rb->gravityScale = 0;
}

}  // namespace Scuffleton::Game2
