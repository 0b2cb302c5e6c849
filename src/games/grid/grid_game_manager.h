#pragma once
#include <functional>
#include <string>

#include "match/game_manager_base.h"

namespace Scuffleton::Grid {

class GridPlayerControll;

// What the grid mini-games' match controllers share: the hazard runs in cycles of delayed
// calls from one second after the release until the match is decided, a bot survivor loses,
// and pause holds the whole tween facade where it stands instead of freezing the characters.
class GridGameManager : public GameManagerBase {
  public:
    using GameManagerBase::GameManagerBase;

    bool isGameover = false;

    // Always freezes: these mini-games have no release counterpart.
    using GameManagerBase::SetBotIdle;
    void SetBotIdle() { GameManagerBase::SetBotIdle(true); }

    // The character controller of a character list entry (null when it has none).
    static GridPlayerControll* GridCharacter(const engine::Ref<engine::Object>& rect);
    // Sets or clears isMoveAi on every character still in play.
    void SetMoveAi(bool on);
    // Switches the deadly area of a hazard object: its own box collider (none: nothing).
    static void SetDeadly(const engine::Object* hazard, bool on);

  protected:
    // One cycle of the hazard; the first runs one second after the release.
    virtual void HazardCycle() = 0;
    // The next cycle `seconds` from now, unless the match is decided by then.
    void NextCycleIn(float seconds);
    void AfterRelease() override;
    // The bots stop steering; the next hazard cycle starts them again.
    void HazardPause() override;
    bool BotSurvivorLoses() const override { return true; }
    void HazardStop() override { isGameover = true; }
};

}  // namespace Scuffleton::Grid
