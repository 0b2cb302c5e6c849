/*
 * Points a bot to the nearest cell in the manager's current safe list.
 */
#include "games/game5/player_controll.h"

#include "games/game5/game_manager.h"
#include "platform/core/engine.h"

namespace Scuffleton::Game5 {

engine::Vec2 PlayerControll::Vectarget(bool playAnim) {
    if (playAnim) PlayRun();
    auto* gm = dynamic_cast<GameManager*>(manager());
    if (!gm || gm->lstSafe.empty()) {
        engine::Engine::Get().Log("Safe empty");
        // Also ends a run just started above, as there is no target.
        PlayIdle();
        return {};
    }
    return TowardNearest(gm->lstSafe);
}

}  // namespace Scuffleton::Game5
