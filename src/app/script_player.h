#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/core/engine.h"

namespace engine::sdl {
class KeyAndFocusInput;
}

namespace Scuffleton {

// Plays a script on an engine's frames: call BeforeFrame before every Tick. Clicks and taps
// press on one frame and release on the next, as a real tap does, through the engine's input
// and so through the pointer routing. Keys and focus changes go through the desktop front
// end's own input handling, as SDL events, so a scripted key does what the real key does. A
// wait sees every event since the previous step ran.
class ScriptPlayer {
  public:
    enum class Status { Running, Stopped, Failed };

    // Scripted presses use pointer ids from here up, clear of the mouse's and the fingers'.
    static constexpr int kFirstPointerId = 1 << 20;
    // Slack for comparing step times with the summed frame time.
    static constexpr double kTimeSlack = 1e-6;

    // Watches the engine's events from now on: make it before the game's setup, so a wait for
    // the first scene sees it.
    ScriptPlayer(Script script, engine::Engine& engine, std::ostream& err);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Feeds the held presses and runs every step that is due; a fault is an "error" event, a
    // line on `err` and Failed.
    Status BeforeFrame();
    // Every step has run and no scripted press is still down.
    bool finished() const {
        return next_ >= script_.steps.size() && presses_.empty() && keys_.empty();
    }
    // An "until" step is waiting; the run ending now leaves it unmet.
    bool waiting() const;
    // Reports a fault of the run as the script's own faults are reported.
    void Fail(const std::string& message);

  private:
    struct HeldPress {
        int id = 0;
        engine::Vec2 from, to;
        double start = 0;
        double seconds = 0;
        bool drag = false;
    };
    struct Seen {
        std::string kind, name;
    };
    void FeedPresses();
    // Runs the step; false when it failed.
    bool Run(const ScriptStep& step);
    bool Click(const ScriptStep& step);
    bool Dump(const ScriptStep& step);
    void StartPress(engine::Vec2 from, engine::Vec2 to, double seconds, bool drag);
    // The window's key and focus handling, made for the first step that needs it; false (with
    // the failure reported) when the front end cannot be loaded.
    bool MakeKeyInput(const ScriptStep& step);
    void Key(int scancode, bool down);
    bool Met(const ScriptStep& wait) const;

    Script script_;
    engine::Engine& engine_;
    std::ostream& err_;
    int sink_ = 0;
    size_t next_ = 0;
    double previousTime_ = 0;  // when the previous step was due (a wait: when it was met)
    double waitStart_ = -1;    // when the current wait began, or -1
    std::vector<Seen> seen_;   // "scene" and "result" events since the previous step ran
    std::vector<HeldPress> presses_;
    int nextPointer_ = kFirstPointerId;
    std::vector<int> keys_;  // scancodes pressed this frame, released on the next
    // Made at the first key or focus step: only then is the front end needed.
    std::unique_ptr<engine::sdl::KeyAndFocusInput> keyInput_;
};

}  // namespace Scuffleton
