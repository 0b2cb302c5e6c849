#pragma once
#include <functional>

#include "platform/ui/pointer.h"

namespace engine {

// The on-screen joystick of one seat. A press inside it (mouse, finger) or the seat's keys,
// game controller or script stick move the handle; values are -1..1 on each axis and 0 while
// released. While `isLockJoy` is set presses and releases are ignored: no reset, no callbacks.
class Joystick : public PointerHandler {
  public:
    int seat = 1;  // 1..4, for keyboard seats, game controllers and scripts
    std::function<void()> onDragHandler;
    std::function<void()> onEndDragHandler;
    bool isLockJoy = false;
    Color baseColor{255, 255, 255, 70};
    Color handleColor{255, 255, 255, 220};

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vec2 value() const { return value_; }
    bool held() const { return pointer_ >= 0 || external_; }

    void PointerDown(const PointerData&) override;
    void PointerDrag(const PointerData&) override;
    void PointerUp(const PointerData&, bool inside) override;
    void PointerCancel(const PointerData& d) override { PointerUp(d, false); }
    void Draw(Painter& p) override;
    void Created() override;
    // Applies the seat's stick from keys, controllers or a script; called by the routing.
    void ApplySeatStick(bool held, Vec2 v);

  private:
    void SetFrom(Vec2 worldPos);
    void Press();
    void Release();
    Vec2 value_;
    int pointer_ = -1;
    bool external_ = false;
};

}  // namespace engine
