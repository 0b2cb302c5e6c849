/*
 * Keeps a list of simulated loads and answers each through its callback once its time has come.
 * Start fixes the outcome, message and due time at once; Advance only compares times and hands
 * over what was stored.
 */
#include "platform/ads/load_clock.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine::ads {

namespace {
// Frame times are floats; sixty frames of 1/60 s must make one second.
constexpr double kSlack = 1e-6;
}  // namespace

std::uint64_t LoadClock::Start(const FormatBehaviour& behaviour, const std::string& noFill,
                               Done done) {
    bool fills = true;
    switch (behaviour.outcome) {
        case FormatBehaviour::Outcome::Fill:
            fills = true;
            break;
        case FormatBehaviour::Outcome::Fail:
            fills = false;
            break;
        case FormatBehaviour::Outcome::Chance:
            // With a chance of 0.25, a draw of 0.2 fills and a draw of 0.25 does not.
            fills = Engine::Get().random().Value() < behaviour.chance;
            break;
    }
    std::uint64_t id = next_++;
    // A negative latency counts as 0.
    double due = Engine::Get().appTime() + std::max(0.0, behaviour.latency);
    loads_.push_back(
        {id, due, fills, behaviour.message.empty() ? noFill : behaviour.message, std::move(done)});
    return id;
}

void LoadClock::Cancel(std::uint64_t id) {
    std::erase_if(loads_, [id](const Load& l) { return l.id == id; });
}

bool LoadClock::Pending(std::uint64_t id) const {
    return std::any_of(loads_.begin(), loads_.end(), [id](const Load& l) { return l.id == id; });
}

void LoadClock::Advance(double now) {
    // Due loads leave the list before any is answered, since an answer may call Start or Cancel,
    // which would upset the iteration. From then on Cancel no longer finds them.
    std::vector<Load> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        if (it->due <= now + kSlack) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    // Answers may start new loads; those wait for the next Advance.
    for (auto& l : due) l.done(l.fills, l.message);
}

}  // namespace engine::ads
