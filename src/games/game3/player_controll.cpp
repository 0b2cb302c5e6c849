#include "games/game3/player_controll.h"

#include "games/game3/game_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "util/tween_control.h"

namespace Scuffleton::Game3 {

using engine::Vec2;

GameManager* PlayerControll::gameManager() const {
    return dynamic_cast<GameManager*>(manager());
}

void PlayerControll::SceneStart() {
    PlayerControllBase::SceneStart();
    rec = &object();
    if (engine::Object* second = object().Child(1)) {
        armatureDie = second->Get<engine::Armature>();
        second->SetActive(false);
    }
}

void PlayerControll::PhysicsStep() {
    const bool stopping = isDie;
    PlayerControllBase::PhysicsStep();
    // Fallen, the character has no collider and has just been stopped: its body rests at
    // once instead of staying awake for another half second, an island of its own each step.
    if (stopping && fallen_ && rb) rb->Sleep();
}

void PlayerControll::PlayRun(bool playAnim) {
    if (playAnim)
        if (auto* a = armature.get()) a->Play("2-Run", -1);
}

Vec2 PlayerControll::RandomVectorUp(bool playAnim) {
    float r = engine::Engine::Get().random().Range(-kSway, kSway);
    PlayRun(playAnim);
    return Vec2{1, r}.Normalized();
}

Vec2 PlayerControll::RandomVectorRightLeft(bool playAnim, bool isRight) {
    float r = engine::Engine::Get().random().Range(-kSway, kSway);
    PlayRun(playAnim);
    return Vec2{r, isRight ? 1.0f : -1.0f}.Normalized();
}

void PlayerControll::BotStep() {
    timerChanceDerection += engine::Engine::Get().deltaTime();
    if (timerChanceDerection <= 1) return;
    Vec2 p = rec ? rec->anchoredPosition() : object().anchoredPosition();
    Vec2 v;
    if (p.y > kHeightLine) {
        if (p.x > kSideLine)
            v = RandomVectorRightLeft(true, false);
        else if (p.x < -kSideLine)
            v = RandomVectorRightLeft(true, true);
        else
            v = RandomOutCircle(true);
    } else {
        v = RandomVectorUp(true);
    }
    SetDirectionAndzRot(v);
    timerChanceDerection = 0;
}

void PlayerControll::GoOut() {
    // Touching the water at two places in one step is still one fall.
    if (fallen_) return;
    fallen_ = true;
    isDie = true;
    isDead = true;
    if (auto* a = armature.get()) a->object().SetActive(false);
    if (auto* d = armatureDie.get()) {
        d->object().SetActive(true);
        d->Play("Roi", 1);
    }
    if (auto* joy = joystick.get()) joy->isLockJoy = true;
    ShowOut();
    GameManagerBase* gm = manager();
    // The only person of a one-person match falling loses it at once; a bot's check still
    // pending from an earlier fall must not find a bot left and name it the winner.
    bool onlyPersonOut = gm && gm->is1Player && !isBot();
    if (gm) {
        gm->RemoveCharacter(&object());
        gm->timerChanceTarget = 0;
        if (!onlyPersonOut)
            TweenControl::GetInstance()->DelayCall(&object(), kCheckAfter, [this] {
                if (GameManagerBase* m = manager()) m->CheckWin();
            });
    }
    SetColliderEnabled(false);
    if (onlyPersonOut) gm->SetLose();
}

}  // namespace Scuffleton::Game3
