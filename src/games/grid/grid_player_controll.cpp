#include "games/grid/grid_player_controll.h"

#include "games/grid/safe_cells.h"
#include "match/game_manager_base.h"
#include "platform/core/engine.h"

namespace Scuffleton::Grid {

void GridPlayerControll::BotStep() {
    timerChanceDerection += engine::Engine::Get().deltaTime();
    if (timerChanceDerection <= kSteerEvery) return;
    if (isMoveAi) {
        SetDirectionAndzRot(Vectarget(true));
        timerChanceDerection = 0;
        return;
    }
    // The timer is left running, so this holds the bot in every step until isMoveAi is set
    // again, and the next Vectarget follows at once.
    float facing = object().localEuler().z;
    SetDirectionAndzRot({0, 0});
    PlayIdle();
    if (IdleKeepsFacing()) zRot = facing;  // the frame turns the character to zRot next
}

engine::Vec2 GridPlayerControll::Toward(const engine::Object* cell) {
    bool arrived = true;
    engine::Vec2 dir = TowardCell(object().position().xy(), cell, arrived);
    if (arrived) PlayIdle();
    return dir;
}

engine::Vec2 GridPlayerControll::TowardNearest(
    const std::vector<engine::Ref<engine::Object>>& cells) {
    int nearest = NearestCell(object().position().xy(), cells);
    return Toward(nearest >= 0 ? cells[static_cast<size_t>(nearest)].get() : nullptr);
}

void GridPlayerControll::PlayLoop(const char* animation) {
    auto* a = armature.get();
    if (!a) return;
    if (a->animation() == animation && a->isPlaying() && a->playTimes() < 0) return;
    a->Play(animation, -1);
}

}  // namespace Scuffleton::Grid
