#pragma once
#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/focus.h"
#include "platform/ui/pointer.h"

namespace engine {

class Joystick;

// Pointer routing: a press goes to the topmost active control under it (covers such as a
// blocking image stop it there); that pointer's moves and release follow it. Also hands each
// seat's stick (keys, game controllers, scripts) to the joysticks of that seat, and the
// navigation presses to the focus.
class UiSystem : public System {
  public:
    static UiSystem& Ensure();

    void RouteInput(Input& input) override;
    void SceneUnloading() override { presses_.clear(); }
    // The control a press at `pos` would reach, or null (for tests and tools).
    static Component* HitTest(Vec2 pos);
    // Drags farther than this (pixels) turn a press on a scroll view's child into a scroll.
    float dragThreshold = 20;
    // Joysticks take their seat's stick from here; they sign up when created.
    void AddJoystick(Joystick* j);
    // The focus that keys and controllers move between the controls on screen.
    const FocusNavigator& focus() const { return focus_; }

  private:
    struct Press {
        Ref<PointerHandler> target;
        Ref<PointerHandler> scroller;
        PointerData data;
        bool scrolling = false;
    };
    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);
    std::map<int, Press> presses_;
    std::vector<Ref<Joystick>> joysticks_;
    FocusNavigator focus_;
};

}  // namespace engine
