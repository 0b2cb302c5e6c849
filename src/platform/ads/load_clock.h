#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/ad_behaviour.h"

namespace engine::ads {

// The simulated networks' pending loads: each answers once its latency has passed on the app's
// clock (which runs on under a full-screen advert, as the network does), with the outcome
// decided when it started.
class LoadClock {
  public:
    using Done = std::function<void(bool filled, const std::string& message)>;

    // Starts a load; `noFill` is the message of a failure when the behaviour gives none. A
    // chance is drawn from the engine's generator now. Never answers within this call: a
    // latency of 0 answers at the next Advance.
    std::uint64_t Start(const FormatBehaviour& behaviour, const std::string& noFill, Done done);
    // A cancelled load never answers.
    void Cancel(std::uint64_t id);
    bool Pending(std::uint64_t id) const;
    // Answers the loads whose latency has passed by app time `now`, in the order they started.
    void Advance(double now);

  private:
    struct Load {
        std::uint64_t id;
        double due;  // app time
        bool fills;
        std::string message;
        Done done;
    };
    std::vector<Load> loads_;
    std::uint64_t next_ = 1;
};

}  // namespace engine::ads
