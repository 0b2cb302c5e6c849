#include "ads/ad_routines.h"

#include "platform/core/engine.h"

namespace Scuffleton {

void AdRoutines::After(float seconds, std::function<void()> step) {
    steps_.push_back({seconds, engine::Engine::Get().frameCount(), std::move(step)});
}

void AdRoutines::Advance(float dt) {
    const std::uint64_t frame = engine::Engine::Get().frameCount();
    std::vector<std::function<void()>> due;
    for (auto it = steps_.begin(); it != steps_.end();) {
        // A wait started during this frame starts counting with the next one.
        if (it->madeInFrame < frame) it->left -= dt;
        // Frame times are floats: thirty frames of 1/60 s make half a second.
        if (it->left <= 1e-5f) {
            due.push_back(std::move(it->run));
            it = steps_.erase(it);
        } else {
            ++it;
        }
    }
    // Steps may wait again; their new waits start counting next frame.
    for (auto& run : due) run();
}

}  // namespace Scuffleton
