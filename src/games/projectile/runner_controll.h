#pragma once
#include <string>

#include "match/player_controll_base.h"

namespace Scuffleton::Projectile {

// A character of the projectile mini-games: taken out by one tag of projectile, no border
// handling, and bots that run to a random safe point every second while steering is on
// and stand still (after half a second) while it is off.
class RunnerControll : public PlayerControllBase {
  public:
    static constexpr float kArrival = 50;  // a marker this near counts as reached

    explicit RunnerControll(std::string hazardTag) : hazardTag_(std::move(hazardTag)) {}

    bool isMoveAi = false;

    // The unit direction towards a random safe point; (0, 0) when it is already there.
    engine::Vec2 Vectarget(bool playAnim);
    // A bot runs along `heading` and keeps it for `seconds` before it steers to a safe point
    // again (a person is left alone).
    void RunAside(engine::Vec2 heading, float seconds);

  protected:
    void BotStep() override;
    bool IsHazard(const engine::Object& other) const override { return other.tag == hazardTag_; }
    int OutSiblingIndex() const override { return 2; }
    bool BorderBegins(const engine::Object&) const override { return false; }
    bool BorderPersists(const engine::Object&) const override { return false; }
    bool ExchangesComponents() const override { return false; }

  private:
    std::string hazardTag_;
};

}  // namespace Scuffleton::Projectile
