/*
 * Turns a character's out reaction into a new target draw for the guard.
 */
#include "games/game1/player_controll.h"

#include "games/game1/game_manager.h"

namespace Scuffleton::Game1 {

void PlayerControll::OnOutReaction() {
    if (auto* gm = dynamic_cast<GameManager*>(manager())) gm->RandomTarget();
}

}  // namespace Scuffleton::Game1
