#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Engine;
}

namespace Scuffleton::Monkey {

// Random input fed to the engine as the desktop front end feeds it: taps (anywhere, or on a
// control so the menus and panels get explored), drags, seat sticks held and let go, the
// keyboard seats' direction keys, Esc, and the window losing and regaining focus. Draws come
// from its own generator, so one seed gives the same inputs every time.
class InputMonkey {
  public:
    // Pointer ids from here up, clear of the mouse's, the fingers' and the scripts'.
    static constexpr int kFirstPointerId = 1 << 22;

    InputMonkey(std::uint64_t seed, int events);

    // Before every frame: moves what is in flight and, when due, sends the next input.
    void BeforeFrame(engine::Engine& engine);
    // Every input has been sent and nothing is held by a pointer any more.
    bool done() const { return sent_ >= events_ && drags_.empty() && taps_.empty(); }
    int sent() const { return sent_; }
    // The latest inputs, newest last, for a report.
    const std::deque<std::string>& recent() const { return recent_; }

  private:
    struct Drag {
        int id = 0;
        engine::Vec2 from, to;
        int frame = 0, frames = 1;
        engine::Vec2 Position() const {
            float k = frame >= frames ? 1.0f : float(frame) / float(frames);
            return from + (to - from) * k;
        }
    };
    struct Tap {
        int id = 0;
        engine::Vec2 at;
    };

    void Send(engine::Engine& engine);
    static bool InAdventurePlay(const engine::Engine& engine);
    void PlayThePerson(engine::Engine& engine);
    void TapControl(engine::Engine& engine);
    void TapAnywhere(engine::Engine& engine);
    void StartDrag(engine::Engine& engine);
    void HoldStick(engine::Engine& engine);
    void ReleaseStick(engine::Engine& engine);
    void PressKey(engine::Engine& engine);
    void Focus(engine::Engine& engine);
    // As the front end does when the window goes away: every pointer and key lets go.
    void LetGoOfEverything(engine::Engine& engine);
    void Note(std::string what);

    engine::Vec2 AnyPoint(const engine::Engine& engine);
    // The centre of a random active control, near enough: somewhere inside its middle.
    bool ControlPoint(const engine::Engine& engine, engine::Vec2* at, std::string* name);
    int Int(int lo, int hi);  // [lo, hi]
    float Real(float lo, float hi);

    std::mt19937_64 gen_;
    int events_ = 0;
    int sent_ = 0;
    int wait_ = 0;  // frames until the next input
    int nextId_ = kFirstPointerId;
    int focusBackIn_ = -1;  // frames until focus returns, or -1
    std::vector<Drag> drags_;
    std::vector<Tap> taps_;
    std::array<std::array<bool, 4>, 4> keys_{};  // per seat: up, down, left, right
    std::deque<std::string> recent_;
};

}  // namespace Scuffleton::Monkey
