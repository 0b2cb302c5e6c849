#pragma once
#include <string>
#include <vector>

#include "match/player_controll_base.h"

namespace Scuffleton::Grid {

// What the grid mini-games' characters share: while isMoveAi is set a bot heads for a safe
// cell, picked anew every half second; otherwise it stands. Velocities take the vector as
// it is, the hazard is known by its tag, and a character that is out is drawn at the third
// sibling place.
class GridPlayerControll : public PlayerControllBase {
  public:
    static constexpr float kSteerEvery = 0.5f;

    bool isMoveAi = false;

    // The direction towards this mini-game's safe cell: unit length, or zero to stand.
    virtual engine::Vec2 Vectarget(bool playAnim) = 0;

  protected:
    // The tag of the hazard's deadly colliders.
    virtual const char* HazardTag() const = 0;
    // Whether a standing bot keeps facing where it last moved (instead of turning to 0).
    virtual bool IdleKeepsFacing() const { return false; }

    void BotStep() override;
    bool IsHazard(const engine::Object& other) const override { return other.tag == HazardTag(); }
    int OutSiblingIndex() const override { return 2; }
    bool BorderBegins(const engine::Object&) const override { return false; }
    bool BorderPersists(const engine::Object&) const override { return false; }
    bool ExchangesComponents() const override { return false; }

    // The unit vector towards the cell; zero, with "1-Idle", once it is near (or for none).
    engine::Vec2 Toward(const engine::Object* cell);
    // Toward the cell of `cells` nearest to this character (none when there are none).
    engine::Vec2 TowardNearest(const std::vector<engine::Ref<engine::Object>>& cells);
    // Loop "1-Idle" or "2-Run"; one already looping goes on rather than starting over, so a
    // bot held in every step still breathes.
    void PlayIdle() { PlayLoop("1-Idle"); }
    void PlayRun() { PlayLoop("2-Run"); }
    void PlayLoop(const char* animation);
};

}  // namespace Scuffleton::Grid
