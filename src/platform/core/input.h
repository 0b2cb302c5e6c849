#pragma once
#include <array>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// One pointer event in screen pixels (origin bottom-left, y up). Each mouse, touch finger or
// scripted tap has its own id, so several people can hold several controls at once.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int id = 0;
    Vec2 pos;
};

// A key or controller press that works the menus and panels: a direction moves the focus
// between the controls on screen, Press presses the focused one. `seat` says whose keys or
// controller it came from (1..4), 0 for keys of no seat (Enter, Space).
enum class Nav { Up, Down, Left, Right, Press };
struct NavPress {
    Nav nav = Nav::Press;
    int seat = 0;
};

// What the front ends feed in and the game's input routing reads, once per frame.
class Input {
  public:
    static constexpr int kSeats = 4;

    // A seat's stick held by a keyboard seat, a game controller or a script. Values in -1..1.
    struct SeatStick {
        bool held = false;
        Vec2 value;
    };

    void Push(PointerEvent e) { pending_.push_back(e); }
    // Takes the events queued since the last frame.
    std::vector<PointerEvent> TakePointerEvents() {
        std::vector<PointerEvent> out;
        out.swap(pending_);
        return out;
    }

    // seat is 1..4
    SeatStick& Stick(int seat) { return sticks_[static_cast<size_t>(seat - 1)]; }
    void HoldStick(int seat, Vec2 v) { Stick(seat) = {true, v}; }
    void ReleaseStick(int seat) { Stick(seat) = {}; }

    // Back / Esc: a one-shot request, taken by whoever handles it this frame.
    void PressBack() { back_ = true; }
    bool TakeBack() {
        bool b = back_;
        back_ = false;
        return b;
    }

    void PressNav(Nav nav, int seat = 0) { nav_.push_back({nav, seat}); }
    std::vector<NavPress> TakeNav() {
        std::vector<NavPress> out;
        out.swap(nav_);
        return out;
    }

    // Focus of the window (a phone app going to the background).
    void SetFocus(bool focused) {
        if (focused != focused_) focusChanged_ = true;
        focused_ = focused;
    }
    bool focused() const { return focused_; }
    bool TakeFocusChange() {
        bool c = focusChanged_;
        focusChanged_ = false;
        return c;
    }

  private:
    std::vector<PointerEvent> pending_;
    std::array<SeatStick, kSeats> sticks_{};
    std::vector<NavPress> nav_;
    bool back_ = false;
    bool focused_ = true;
    bool focusChanged_ = false;
};

}  // namespace engine
