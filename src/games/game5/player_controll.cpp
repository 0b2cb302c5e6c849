#include "games/game5/player_controll.h"

#include "games/game5/game_manager.h"
#include "games/grid/safe_cells.h"
#include "platform/core/engine.h"

namespace Scuffleton::Game5 {

engine::Vec2 PlayerControll::Vectarget(bool playAnim) {
    if (playAnim) PlayRun();
    auto* gm = dynamic_cast<GameManager*>(manager());
    if (!gm || gm->lstSafe.empty()) {
        engine::Engine::Get().Log("Safe empty");
        PlayIdle();
        return {};
    }
    engine::Vec2 at = object().position().xy();
    int nearest = Grid::NearestCell(at, gm->lstSafe);
    bool arrived = true;
    engine::Vec2 dir;
    if (nearest >= 0)
        dir = Grid::TowardCell(at, gm->lstSafe[static_cast<size_t>(nearest)].get(), arrived);
    if (arrived) PlayIdle();
    return dir;
}

}  // namespace Scuffleton::Game5
