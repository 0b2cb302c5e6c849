/*
 * Keeps a character of the rock game clear of the rolling rocks, or puts it out when one comes too
 * near. After the base class's physics step, the character is tested against the rock positions
 * that the game manager works out. A bot picks a new random heading about once a second and then
 * corrects it for near rocks.
 */
#include "games/game2/player_controll.h"

#include "games/game2/game_manager.h"
#include "platform/core/engine.h"

namespace Scuffleton::Game2 {

using engine::Object;
using engine::Vec2;

GameManager* PlayerControll::gameManager() const {
    return dynamic_cast<GameManager*>(manager());
}

void PlayerControll::SceneStart() {
    PlayerControllBase::SceneStart();
    rec = &object();
}

void PlayerControll::PhysicsStep() {
    // Read before the base step, so a character that the base step puts out still gets its
    // distance test in that step.
    bool moving = !isDead;
    PlayerControllBase::PhysicsStep();
    if (moving) CheckDistance();
}

void PlayerControll::BotStep() {
    timerChanceDerection += engine::Engine::Get().deltaTime();
    if (timerChanceDerection > 1) {
        SetDirectionAndzRot(RandomOutCircle(true));
        // After the random heading, so that a near rock overrides it.
        AwayRock();
        timerChanceDerection = 0;
    }
}

void PlayerControll::AwayRock() {
    GameManager* gm = gameManager();
    if (!gm) return;
    engine::Engine& e = engine::Engine::Get();
    float range = e.referenceWidth() / 3.0f;
    Vec2 me = object().position().xy();
    // Each rock in range sets the heading anew, so the last one in pool order decides.
    for (auto& ref : gm->lstPoolRock) {
        Object* rock = ref.get();
        if (!rock) continue;
        Vec2 at = rock->position().xy();
        if (Vec2::Distance(me, at) >= range) continue;
        Vec2 away = me - at;
        away.x += static_cast<float>(e.random().Range(-30, 30));
        away.y += static_cast<float>(e.random().Range(-30, 30));
        // Away from the rock as it stands: the frame's exchange of the components would send
        // the bot towards the rock for half of the headings.
        SetHeading(away.Normalized());
    }
}

void PlayerControll::CheckDistance() {
    GameManager* gm = gameManager();
    Object* self = rec.get();
    if (!gm || !self) return;
    Vec2 me = self->anchoredPosition();
    // Both positions are anchored, so the limit is in arena units; exactly 80 apart is no hit.
    for (Vec2 rock : gm->ShownRocks())
        if (Vec2::Distance(me, rock) < kHitDistance) {
            GoOut();
            return;
        }
}

}  // namespace Scuffleton::Game2
