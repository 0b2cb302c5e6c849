#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace testing_support {

// A fresh engine for one test, with every event it emits kept for inspection.
class EngineHarness {
  public:
    explicit EngineHarness(engine::EngineSettings settings = {});
    ~EngineHarness();

    engine::Engine& engine() { return *engine_; }
    // Runs frames of exactly 1/60 s for `seconds` of game time.
    void Run(double seconds);
    void Frames(int count);
    const std::vector<nlohmann::json>& events() const { return events_; }
    std::vector<nlohmann::json> EventsOf(const std::string& kind) const;
    bool Logged(const std::string& text) const;

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::vector<nlohmann::json> events_;
};

}  // namespace testing_support
