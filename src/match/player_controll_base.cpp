/*
 * Moves one character and takes it out of the match. Each physics step sets velocity and facing,
 * from the joystick for a person and from random headings for a bot, while border contacts force a
 * new heading. Two flags steer this: isDead stops all steering, and isDie asks the next step for a
 * single stop. A hazard contact leads to GoOut, which sets both and reports to the match
 * controller.
 */
#include "match/player_controll_base.h"

#include <cmath>

#include "match/figures.h"
#include "match/game_manager_base.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "shell/game_config.h"
#include "sound/sound_controller.h"

namespace Scuffleton {

using engine::kRad2Deg;
using engine::Vec2;

void PlayerControllBase::Created() {
    power = GameConfig::SpeedMovePlayer();
}

void PlayerControllBase::SceneStart() {
    rb = object().Get<engine::Body>();
    armature = object().GetInDescendants<engine::Armature>();
    // Holds the character still from scene start: with isDead set and isDie clear, PhysicsStep
    // does nothing until isDead is cleared.
    isDead = true;
    auto* joy = joystick.get();
    if (!joy) return;
    if (typePlayer == TypePlayer::bot) {
        joy->object().SetActive(false);
    } else {
        joy->onDragHandler = [this] { OnDrag(); };
        joy->onEndDragHandler = [this] { OnEndDrag(); };
    }
}

void PlayerControllBase::OnDrag() {
    if (auto* a = armature.get()) a->Play("2-Run", -1);
}

void PlayerControllBase::OnEndDrag() {
    if (auto* a = armature.get()) a->Play("1-Idle", -1);
    object().SetLocalEuler({0, 0, zRot});
}

// Returns a unit vector, so every random heading gives the same speed.
Vec2 PlayerControllBase::RandomOutCircle(bool playAnim) {
    Vec2 v;
    // A point at the very centre has no heading; draw again.
    do v = engine::Engine::Get().random().InsideUnitCircle();
    while (v.SqrLength() < 1e-8f);
    if (playAnim)
        if (auto* a = armature.get()) a->Play("2-Run", -1);
    return v.Normalized();
}

// With the exchange, (1, 0) becomes (0, 1), and both velocity and facing follow the swapped
// vector.
void PlayerControllBase::SetDirectionAndzRot(Vec2 vec) {
    SetHeading(ExchangesComponents() ? Vec2{vec.y, vec.x} : vec);
}

// Expects a unit heading, as its length scales the speed. Heading (0, 1) gives velocity (0, power)
// and zRot 90.
void PlayerControllBase::SetHeading(Vec2 heading) {
    if (rb) rb->SetVelocity(heading * power);
    zRot = std::atan2(heading.y, heading.x) * kRad2Deg;
}

engine::CircleCollider* PlayerControllBase::collider() const {
    return object().Get<engine::CircleCollider>();
}

void PlayerControllBase::SetColliderEnabled(bool on) {
    if (auto* c = collider()) c->SetEnabled(on);
}

void PlayerControllBase::PhysicsStep() {
    if (!isDead) {
        if (isBot())
            BotStep();
        else
            PersonStep();
        object().SetLocalEuler({0, 0, zRot});
    } else if (isDie) {
        // Runs once per exit, in the step after GoOut; clearing isDie leaves the body alone
        // afterwards.
        if (rb) rb->SetVelocity({});
        isDie = false;
    }
}

void PlayerControllBase::BotStep() {
    timerChanceDerection += engine::Engine::Get().deltaTime();
    // Strictly greater: with steps of 0.25 the turn comes at 1.25, not at 1. The excess is dropped
    // by the reset to 0.
    if (timerChanceDerection > 1) {
        SetDirectionAndzRot(RandomOutCircle(true));
        timerChanceDerection = 0;
    }
}

// A half-tilted stick gives half speed, and a missing joystick counts as centred, which stops the
// character.
void PlayerControllBase::PersonStep() {
    auto* joy = joystick.get();
    float h = joy ? joy->Horizontal() : 0.0f;
    float v = joy ? joy->Vertical() : 0.0f;
    if (rb) rb->SetVelocity({h * power, v * power});
    zRot = std::atan2(v, h) * kRad2Deg;
}

void PlayerControllBase::ContactBegin(const engine::Contact& c) {
    if (!c.other) return;
    // Hazards are tested first and return, so a character that just went out gets no new heading.
    if (IsHazard(*c.other)) {
        GoOut();
        return;
    }
    if (BorderBegins(*c.other)) SetDirectionAndzRot(RandomOutCircle(true));
}

void PlayerControllBase::ContactPersist(const engine::Contact& c) {
    // A random heading may point back into the wall, so it is drawn again while the contact lasts.
    // The run clip is already playing and is not restarted.
    if (c.other && BorderPersists(*c.other)) SetDirectionAndzRot(RandomOutCircle(false));
}

bool PlayerControllBase::BorderBegins(const engine::Object& other) const {
    return other.tag == "gameZone" || other.name == "barrier";
}

// Narrower than BorderBegins: walls known only by the name "barrier" turn a character on first
// touch alone.
bool PlayerControllBase::BorderPersists(const engine::Object& other) const {
    return other.tag == "gameZone";
}

void PlayerControllBase::GoOut() {
    GameManagerBase* gm = manager();
    isDie = true;
    isDead = true;
    if (auto* a = armature.get()) a->Play("3-Die", 1);
    if (auto* joy = joystick.get()) joy->isLockJoy = true;
    ShowOut();
    if (!gm) return;
    // Must precede CheckWin, which should judge the list without this character.
    gm->RemoveCharacter(&object());
    gm->timerChanceTarget = 0;
    OnOutReaction();
    // CheckWin also loses a one-person match at once when its person is out, in every
    // mini-game: the bots left must not play on to a win panel.
    gm->CheckWin();
    SetColliderEnabled(false);
    // A negative index means the character keeps its place among its siblings.
    if (int place = OutSiblingIndex(); place >= 0) object().SetSiblingIndex(place);
}

void PlayerControllBase::ShowOut() {
    if (auto* s = SoundController::instance.get()) s->PlaySfx("out", false);
    auto* burst = object().Add<OutBurst>();
    // Without a figure the burst keeps its own default colour.
    if (auto* f = object().GetInDescendants<CharacterFigure>()) burst->color = f->color;
}

}  // namespace Scuffleton
