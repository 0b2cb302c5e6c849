/*
 * Drives an engine in fixed steps and stores a copy of each event it emits, which the queries then
 * search by kind or log text.
 */
#include "engine_fixture.h"

#include <cmath>

namespace testing_support {

EngineHarness::EngineHarness(engine::EngineSettings settings)
    : engine_(std::make_unique<engine::Engine>(settings)) {
    // The sink holds this harness's address, so the object must not move while the engine lives.
    engine_->events().AddSink([this](const nlohmann::json& e) { events_.push_back(e); });
}

EngineHarness::~EngineHarness() {
    // The engine's teardown still emits events (components' disabled callbacks): end it while
    // the sink's list is alive.
    engine_.reset();
}

void EngineHarness::Run(double seconds) {
    // Rounds, so a product just below a whole number loses no frame; 2.0 gives 120.
    Frames(static_cast<int>(std::lround(seconds * 60.0)));
}

void EngineHarness::Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->Tick(1.0f / 60.0f);
}

std::vector<nlohmann::json> EngineHarness::EventsOf(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& e : events_)
        if (e["kind"] == kind) out.push_back(e);
    return out;
}

bool EngineHarness::Logged(const std::string& text) const {
    for (auto& e : events_)
        if (e["kind"] == "log" && e["text"] == text) return true;
    return false;
}

}  // namespace testing_support
