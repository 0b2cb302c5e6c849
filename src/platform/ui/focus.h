#pragma once
#include <vector>

#include "platform/core/input.h"
#include "platform/ui/pointer.h"

namespace engine {

class Joystick;
class Painter;

// Keys and controllers working the screens: a direction moves the focus to the nearest
// control that way, Press presses the focused control. A control counts when a tap on its
// centre would reach it (active, on screen, not under a panel or cover), so the focus only ever
// sits on what a finger could press. The focus is drawn once keys or a controller are used and
// hidden again when a pointer presses.
class FocusNavigator {
  public:
    // Takes this frame's presses; `pointerUsed` hides the ring. `joysticks` are the ones the
    // pointer routing hands the seats' sticks to.
    void Route(const std::vector<NavPress>& presses, bool pointerUsed,
               const std::vector<Ref<Joystick>>& joysticks);

    PointerHandler* focused() const { return focused_.get(); }
    bool shown() const { return shown_; }
    // The controls the focus can be on now, in draw order.
    static std::vector<PointerHandler*> Candidates();

  private:
    void Handle(const NavPress& press, const std::vector<PointerHandler*>& candidates);
    // The control the focus starts on: the first in reading order (top row first, then left).
    static PointerHandler* First(const std::vector<PointerHandler*>& candidates);
    static PointerHandler* Toward(const PointerHandler* from, Nav direction,
                                  const std::vector<PointerHandler*>& candidates);
    Ref<PointerHandler> focused_;
    bool shown_ = false;
};

// Whether one of these seats' joysticks can be reached: then that seat is playing, and
// directions are steering, not menu moves.
bool SomeJoystickInPlay(const std::vector<Ref<Joystick>>& joysticks);

// Drawn by focusable controls over themselves when they hold the shown focus.
void DrawFocusRing(Painter& p, const PointerHandler& control);

}  // namespace engine
