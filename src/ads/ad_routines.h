#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Scuffleton {

// Steps that wait across frames, run from their owner's frame callback: what a coroutine with
// waits does. While the game stands still under a full-screen advert they wait too, and they
// go with their owner.
class AdRoutines {
  public:
    // Runs `step` once `seconds` of frame time have passed, counted from the next frame.
    void After(float seconds, std::function<void()> step);
    // From the owner's frame callback.
    void Advance(float dt);
    std::size_t pending() const { return steps_.size(); }
    // Drops every waiting step.
    void Clear() { steps_.clear(); }

  private:
    struct Step {
        float left;
        std::uint64_t madeInFrame;
        std::function<void()> run;
    };
    std::vector<Step> steps_;
};

}  // namespace Scuffleton
