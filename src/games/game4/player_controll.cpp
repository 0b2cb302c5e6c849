/*
 * Steers a bot to the nearest cell in the manager's lstSafe, which SetBoom refills with each wave.
 */
#include "games/game4/player_controll.h"

#include "games/game4/game_manager.h"

namespace Scuffleton::Game4 {

engine::Vec2 PlayerControll::Vectarget(bool playAnim) {
    if (playAnim) PlayRun();
    auto* gm = dynamic_cast<GameManager*>(manager());
    return gm ? TowardNearest(gm->lstSafe) : Toward(nullptr);
}

}  // namespace Scuffleton::Game4
