#include "games/game6/player_controll.h"

#include "games/game6/game_manager.h"
#include "platform/core/engine.h"

namespace Scuffleton::Game6 {

engine::Vec2 PlayerControll::Vectarget(bool playAnim) {
    if (playAnim) PlayRun();
    auto* gm = dynamic_cast<GameManager*>(manager());
    if (!gm || gm->lstSafe.empty()) {
        PlayIdle();
        return {};
    }
    // Any safe cell but the last: [0, n - 1), or 0 when there is only one.
    int n = static_cast<int>(gm->lstSafe.size());
    int i = n > 1 ? engine::Engine::Get().random().Range(0, n - 1) : 0;
    return Toward(gm->lstSafe[static_cast<size_t>(i)].get());
}

}  // namespace Scuffleton::Game6
