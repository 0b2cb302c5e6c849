/*
 * Drives the hazard as a chain of delayed cycles, started by AfterRelease and continued through
 * NextCycleIn, and switches steering or the deadly area on and off for objects that have the
 * needed component.
 */
#include "games/grid/grid_game_manager.h"

#include "games/grid/grid_player_controll.h"
#include "platform/physics/collider.h"
#include "util/tween_control.h"

namespace Scuffleton::Grid {

GridPlayerControll* GridGameManager::GridCharacter(const engine::Ref<engine::Object>& rect) {
    auto* o = rect.get();
    return o ? o->Get<GridPlayerControll>() : nullptr;
}

void GridGameManager::SetMoveAi(bool on) {
    for (auto& r : lstTransPlayer)
        if (auto* c = GridCharacter(r)) c->isMoveAi = on;
}

void GridGameManager::SetDeadly(const engine::Object* hazard, bool on) {
    if (auto* box = hazard ? hazard->Get<engine::BoxCollider>() : nullptr) box->SetEnabled(on);
}

void GridGameManager::AfterRelease() {
    Delay(1, [this] { HazardCycle(); });
}

// The match is checked when the delay ends, so a decision during the wait still stops the chain.
void GridGameManager::NextCycleIn(float seconds) {
    Delay(seconds, [this] {
        if (!isGameover) HazardCycle();
    });
}

void GridGameManager::HazardPause() {
    SetMoveAi(false);
}

}  // namespace Scuffleton::Grid
