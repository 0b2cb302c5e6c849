#pragma once
#include <nlohmann/json.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace Scuffleton {

// One step of a script. Points are world pixels (origin bottom-left, y up).
struct ScriptStep {
    enum class Action { Click, Tap, Drag, Stick, Release, Key, Focus, Dump, Screenshot, Stop, Until };
    enum class Wait { Result, Scene };

    int number = 0;  // 1-based place in the file, for messages
    Action action = Action::Stop;
    // "at": seconds since launch; otherwise seconds after the previous step's time.
    bool absolute = false;
    double time = 0;

    std::string name;    // click and dump: object; screenshot: file; until scene: scene; key
    engine::Vec2 from;   // tap point, drag start
    engine::Vec2 to;     // drag end
    double seconds = 0;  // drag length
    int seat = 0;        // stick and release, 1..4
    engine::Vec2 stick;  // -1..1 on each axis
    int scancode = 0;    // key: SDL scancode of the key's name
    bool focus = true;   // focus: the window gains (true) or loses (false) focus
    Wait wait = Wait::Result;
    double timeout = 0;  // until

    // How a message names the step: `step 3 (click "Play")`.
    std::string Describe() const;
};

struct Script {
    std::vector<ScriptStep> steps;
};

// A wait without a "timeout" gives up after this many seconds of game time.
constexpr double kDefaultWaitTimeout = 60.0;
// No time, timeout or drag in a script is longer than a day of game time, so every wait ends.
constexpr double kMaxScriptSeconds = 86400.0;
// A script is a few kilobytes; a file this large is surely not one.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

// Checks every step; on the first fault returns nothing and says which step and why.
std::optional<Script> ParseScript(const nlohmann::json& doc, std::string* error);
// Reads and parses the file at exactly `path`.
std::optional<Script> LoadScript(const std::string& path, std::string* error);

}  // namespace Scuffleton
