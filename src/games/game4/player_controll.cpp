#include "games/game4/player_controll.h"

#include "games/game4/game_manager.h"
#include "games/grid/safe_cells.h"

namespace Scuffleton::Game4 {

engine::Vec2 PlayerControll::Vectarget(bool playAnim) {
    if (playAnim) PlayRun();
    auto* gm = dynamic_cast<GameManager*>(manager());
    int nearest = gm ? Grid::NearestCell(object().position().xy(), gm->lstSafe) : -1;
    return Toward(nearest >= 0 ? gm->lstSafe[static_cast<size_t>(nearest)].get() : nullptr);
}

}  // namespace Scuffleton::Game4
