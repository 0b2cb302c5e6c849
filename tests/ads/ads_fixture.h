#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine_fixture.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/engine.h"

namespace ads_test {

// Counts what the game gets: frames and physics steps.
class FrameCounter : public engine::Component {
  public:
    int frames = 0;
    int steps = 0;
    void Frame() override { ++frames; }
    void PhysicsStep() override { ++steps; }
};

// A fresh engine with pointer routing, the ad networks set to `behaviour`, and a scene "Blank"
// holding a FrameCounter. With `controllers`, the launch's "Ads" object with both controllers
// is made before the scene, as the game makes it.
class AdsHarness : public testing_support::EngineHarness {
  public:
    explicit AdsHarness(const engine::ads::AdBehaviour& behaviour = {}, bool controllers = true,
                        std::uint64_t seed = 1);

    engine::ads::AdNetworks& networks() { return engine::ads::AdNetworks::Ensure(); }
    FrameCounter& counter();
    // The active object of that name, or null.
    engine::Object* Active(const std::string& name);
    // A press and release through the pointer routing on the active button of that name (two
    // frames); false when there is none.
    bool Click(const std::string& name);
    // "ad" events of that network, format and event ("" matches any).
    int AdEvents(const std::string& network, const std::string& format,
                 const std::string& event) const;
    int LogCount(const std::string& text) const;

  private:
    engine::Ref<FrameCounter> counter_;
};

}  // namespace ads_test
