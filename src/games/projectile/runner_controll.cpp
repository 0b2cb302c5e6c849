#include "games/projectile/runner_controll.h"

#include "games/projectile/projectile_manager.h"
#include "platform/core/engine.h"

namespace Scuffleton::Projectile {

using engine::Vec2;

void RunnerControll::BotStep() {
    timerChanceDerection += engine::Engine::Get().deltaTime();
    if (isMoveAi) {
        if (timerChanceDerection > 1) {
            SetDirectionAndzRot(Vectarget(true));
            timerChanceDerection = 0;
        }
    } else if (timerChanceDerection > 0.5f) {
        // Not reset: the bot keeps standing until steering is switched on again.
        SetDirectionAndzRot({0, 0});
        // Asked for in every step: a loop already going goes on, so the figure still breathes.
        if (auto* a = armature.get(); a && !(a->animation() == "1-Idle" && a->isPlaying()))
            a->Play("1-Idle", -1);
    }
}

void RunnerControll::RunAside(Vec2 heading, float seconds) {
    if (!isBot() || isDead || !isMoveAi) return;
    if (auto* a = armature.get()) a->Play("2-Run", -1);
    SetDirectionAndzRot(heading.Normalized());
    // The next safe point is picked once the timer passes 1 s.
    timerChanceDerection = 1 - seconds;
}

Vec2 RunnerControll::Vectarget(bool playAnim) {
    if (playAnim)
        if (auto* a = armature.get()) a->Play("2-Run", -1);
    auto* gm = dynamic_cast<ProjectileManager*>(manager());
    if (!gm || gm->lstP.empty()) return {};
    int n = static_cast<int>(gm->lstP.size());
    // The last of several markers is never picked.
    int i = n > 1 ? engine::Engine::Get().random().Range(0, n - 1) : 0;
    engine::Object* marker = gm->lstP[static_cast<size_t>(i)].get();
    if (!marker) return {};
    Vec2 d = marker->position().xy() - object().position().xy();
    if (d.Length() < kArrival) {
        d = {};
        if (auto* a = armature.get()) a->Play("1-Idle", -1);
    }
    return d.Normalized();
}

}  // namespace Scuffleton::Projectile
