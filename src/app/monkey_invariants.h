#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Engine;
}

namespace Scuffleton::Monkey {

// What the checker looks at after a frame: plain values, so a test can make any state.
struct CharacterState {
    std::string name;
    engine::Vec2 position;  // world pixels
    bool hasArena = false;
    engine::Vec2 arenaMin, arenaMax;  // the arena floor, world pixels
    float slack = 0;                  // how far past the floor's edge a centre may be
};

struct MatchState {
    bool released = false;
    bool paused = true;  // the controller's isPauseGame
    bool decided = false;
    int clock = 120;                         // timeAllGame
    std::vector<CharacterState> characters;  // active ones
};

struct FrameState {
    std::uint64_t frame = 0;
    double time = 0;      // app time after the frame
    float frameTime = 0;  // the frame's length
    bool frozen = false;  // a full-screen advert holds the game
    std::string scene;
    std::optional<MatchState> match;
    std::optional<std::string> prefsText;  // the preferences file; none while it does not exist
    std::uint64_t inputs = 0;              // random inputs sent so far
};

struct Violation {
    std::string what;
    std::string where;  // scene, object, position
    std::uint64_t frame = 0;
    double time = 0;
};

// The rules every frame of the game must keep. Feed it the event log (OnEvent) and a state
// after every frame (Check); the first rule broken is returned.
class InvariantChecker {
  public:
    // The clock's 120 seconds each last until the summed step time passes one second, so up to
    // one step longer; this much unpaused play after the release is the most a match can run.
    static constexpr double kMatchRunLimit = 120 * (1 + 0.02) + 0.5;
    // A decided match shows its result panel one second later; this much unfrozen time
    // without it is a match that hangs.
    static constexpr double kResultWithin = 5;
    // The clock of a match in play ticks every second (a step longer at most).
    static constexpr double kClockStandsAtMost = 3;
    // So many inputs over so much game time with no new scene, no result and no tick of a
    // match clock: the game no longer answers.
    static constexpr std::uint64_t kStallInputs = 1000;
    static constexpr double kStallSeconds = 300;

    InvariantChecker();
    // The stored keys and their ranges (the game's by default).
    void SetPrefsRange(const std::string& key, double min, double max);

    // "scene" starts a new match count; "result" counts a result of the current one.
    void OnEvent(const nlohmann::json& event);
    std::optional<Violation> Check(const FrameState& state);

    // Unpaused seconds of the current scene's match since its release.
    double matchRunTime() const { return runTime_; }
    // The most inputs seen in a row without a new scene, a result or a tick of a match clock.
    std::uint64_t longestStall() const { return longestStall_; }

  private:
    std::optional<std::string> CheckPrefs(const std::string& text) const;

    std::map<std::string, std::pair<double, double>> ranges_;
    int results_ = 0;
    std::string resultScene_;
    double runTime_ = 0;
    double decidedFor_ = 0;   // unfrozen time since the match was decided, with no result yet
    double clockStill_ = 0;   // unpaused play time since the clock last changed
    int lastClock_ = -1;
    bool progress_ = true;    // a scene or a result since the last check
    std::uint64_t progressInputs_ = 0;
    double progressTime_ = 0;
    std::uint64_t longestStall_ = 0;
    bool prefsSeen_ = false;
    std::optional<std::string> lastPrefs_;  // the last text found good
};

// The state of the running game, for the checker. `prefsText` is passed in: the caller
// decides when the file is read.
FrameState CaptureState(const engine::Engine& engine, std::optional<std::string> prefsText);

}  // namespace Scuffleton::Monkey
