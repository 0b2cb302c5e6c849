/*
 * Sets up an engine for the advert tests and gives them ways to act and to count. The constructor
 * configures the simulated networks, adds the controllers if asked, then loads the scene. Click
 * drives a button through pointer events, and the counting methods read back the recorded events.
 */
#include "ads_fixture.h"

#include "ads/fallback_ad_controller.h"
#include "ads/google_ads_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace ads_test {

AdsHarness::AdsHarness(const engine::ads::AdBehaviour& behaviour, bool controllers,
                       std::uint64_t seed)
    : EngineHarness(engine::EngineSettings{1080, 1920, seed}) {
    engine::UiSystem::Ensure();
    // This comes before the controllers are added, because they start loading adverts as they
    // start.
    engine::ads::AdNetworks::Configure(behaviour);
    if (controllers) {
        engine::Object* ads = engine::Object::Create("Ads");
        ads->Add<Scuffleton::GoogleAdsController>();
        ads->Add<Scuffleton::FallbackAdController>();
        ads->KeepAcrossScenes();
        engine().FlushCreated();
    }
    // The builder runs on each load of the scene, so counter_ then refers to a new counter that
    // begins at zero.
    engine().RegisterScene("Blank", [this](engine::Object& canvas) {
        counter_ = engine::Object::Create("counter", &canvas)->Add<FrameCounter>();
    });
    engine().LoadScene("Blank");
}

FrameCounter& AdsHarness::counter() {
    return *counter_;
}

engine::Object* AdsHarness::Active(const std::string& name) {
    engine::Object* found = nullptr;
    engine().ForEachObject(
        [&](engine::Object& o) {
            // The walk visits every object it is given, so the check on `found` keeps the first
            // match.
            if (!found && o.name == name) found = &o;
        },
        true);
    return found;
}

bool AdsHarness::Click(const std::string& name) {
    engine::Object* o = Active(name);
    if (!o || !o->Get<engine::Button>()) return false;
    engine::Vec2 at = o->position().xy();
    engine().input().Push({engine::PointerEvent::Type::Down, 7, at});
    // The press gets a frame of its own before the release, which reuses the position read at the
    // start.
    Frames(1);
    engine().input().Push({engine::PointerEvent::Type::Up, 7, at});
    Frames(1);
    return true;
}

int AdsHarness::AdEvents(const std::string& network, const std::string& format,
                         const std::string& event) const {
    int n = 0;
    for (auto& e : EventsOf("ad"))
        if ((network.empty() || e["network"] == network) &&
            (format.empty() || e["format"] == format) && (event.empty() || e["event"] == event))
            ++n;
    return n;
}

int AdsHarness::LogCount(const std::string& text) const {
    int n = 0;
    // The whole text must be equal; a longer line that contains it is not counted.
    for (auto& e : EventsOf("log"))
        if (e["text"] == text) ++n;
    return n;
}

}  // namespace ads_test
