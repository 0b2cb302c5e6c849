#pragma once
#include "platform/core/object.h"

namespace engine {

// One press as the pointer routing hands it to the control that took it.
struct PointerData {
    int id = 0;
    Vec2 pressPos;  // world pixels
    Vec2 pos;
    Vec2 delta;  // since the last move
};

// A control that takes presses: buttons, sliders, joysticks, scroll views. The routing gives a
// press to the topmost active one under the pointer and keeps sending that pointer's moves and
// release to it.
class PointerHandler : public Component {
  public:
    bool TakesPointer() const override { return true; }
    virtual void PointerDown(const PointerData&) {}
    virtual void PointerDrag(const PointerData&) {}
    // `inside` tells whether the release happened over the control.
    virtual void PointerUp(const PointerData&, bool inside) { (void)inside; }
    // A scroll view lets a press that starts on one of its children turn into a drag of the
    // view once the pointer has moved far enough.
    virtual bool StealsDrags() const { return false; }
    virtual void PointerCancel(const PointerData&) {}
    // Whether keys and controllers can move the focus onto it, and what pressing it then does.
    virtual bool Focusable() const { return false; }
    virtual void FocusPress() {}
    // Where the focus starts on a screen that shows this control (the panel's main action).
    bool focusFirst = false;
};

}  // namespace engine
