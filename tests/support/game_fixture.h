#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/prefs/preferences_store.h"

namespace engine::ads {
struct AdBehaviour;
}

namespace testing_support {

// The game as the app launches it, headless, with its preferences in a fresh temporary file.
// `launch` true runs the whole launch (menu, loading pass); false sets everything up and
// registers the scenes without entering one, so a test can load the scene it drives.
// A fresh engine on a fresh preferences file. With `launch`, the game starts from its launch
// pass; otherwise as after it (the app state made, the loading screen done). The ad networks
// answer as `ads` says, or else fill no interstitial.
class GameHarness : public EngineHarness {
  public:
    explicit GameHarness(bool launch = false, std::uint64_t seed = 1,
                         engine::EngineSettings settings = {},
                         const engine::ads::AdBehaviour* ads = nullptr);
    ~GameHarness();

    engine::PreferencesStore& prefs() { return *prefs_; }
    const std::filesystem::path& prefsPath() const { return prefsPath_; }

    void Load(const std::string& scene);
    // A real tap through the pointer routing on the centre of the first active object of that
    // name that has a button; false when there is none. Runs the frames of the press.
    bool Click(const std::string& name);
    // Sets the seat panel to these four labels by clicking the seat buttons, then presses Play.
    void ChooseSeats(const std::vector<std::string>& seats);
    // Runs frames until `done` holds or `seconds` of game time pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    // The first "result" event, or null.
    nlohmann::json Result() const;
    bool RunToResult(double seconds = 200) {
        return RunUntil([this] { return !Result().is_null(); }, seconds);
    }

  private:
    std::filesystem::path dir_;
    std::filesystem::path prefsPath_;
    std::unique_ptr<engine::PreferencesStore> prefs_;
    // The first result once seen, and how far the events have been searched for it.
    mutable nlohmann::json result_;
    mutable size_t searched_ = 0;
};

// A bots-only quick game of `scene` in a fresh harness, from Play to its result: the result
// event with the frame it came at ("frames"), or null when no result came within 130 s.
nlohmann::json PlayBotsMatch(const std::string& scene, std::uint64_t seed);

}  // namespace testing_support
