/*
 * Takes penguins off the ice at the end sensors and lets them glide on without physics. The
 * contact starts the jump animation, enables the penguin's Leap and books its removal; Leap then
 * switches the body off and moves the object by hand at the velocity the body still holds.
 */
#include "games/game3/check_end_point.h"

#include "games/game3/game_manager.h"
#include "platform/anim/armature.h"
#include "platform/core/engine.h"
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
        if (auto* leap = other->Get<Leap>()) leap->SetEnabled(true);
        // A reference, not a raw pointer: the penguin may be gone before the delay ends, and then
        // the call does nothing.
        engine::Ref<engine::Object> penguin = other;
        // Destroyed rather than hidden: a hidden penguin's body would stay in the physics
        // world, walked in every step for the rest of the match.
        TweenControl::GetInstance()->DelayCall(&object(), kVanishAfter, [penguin] {
            if (auto* p = penguin.get()) engine::Object::Destroy(p);
        });
    } else if (other->tag == "Player") {
        if (auto* col = other->Get<engine::CircleCollider>()) col->SetEnabled(false);
    }
}

void Leap::Enabled() {
    if (!body_) body_ = object().Get<engine::Body>();
    if (body_) body_->SetEnabled(false);
}

void Leap::PhysicsStep() {
    const engine::Body* rb = body_;
    // An enabled body is moved by the physics engine, and moving it here too would count its speed
    // twice.
    if (!rb || rb->enabled()) return;
    // Read afresh each step, so a velocity set to zero by a pause or a stop halts the glide.
    engine::Vec2 step = rb->velocity() * engine::Engine::Get().deltaTime();
    object().SetPosition(object().position() + engine::Vec3(step));
}

}  // namespace Scuffleton::Game3
