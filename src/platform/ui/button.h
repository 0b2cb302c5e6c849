#pragma once
#include <functional>
#include <vector>

#include "platform/ui/pointer.h"

namespace engine {

class Image;

// A button: a release over it after a press on it is a click. Handlers run in the order they
// were added. A non-interactable button still takes presses (so nothing behind it reacts) but
// does nothing with them.
class Button : public PointerHandler {
  public:
    bool interactable = true;
    // A control that belongs to one seat (1..4; 0 for none): that seat's own left and right
    // keys step it (right clicks, left runs `onStepBack` when set) wherever the focus is, and
    // the focus stays put.
    int seat = 0;
    std::function<void()> onStepBack;

    int AddListener(std::function<void()> f);
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the handlers as a click would (when interactable).
    void Click();
    bool pressed() const { return pressed_; }

    void PointerDown(const PointerData&) override;
    void PointerUp(const PointerData&, bool inside) override;
    void PointerCancel(const PointerData&) override { pressed_ = false; }
    bool Focusable() const override { return interactable; }
    void FocusPress() override { Click(); }
    void Draw(Painter& p) override;
    // The focus ring, which pulses.
    void DrawMoving(Painter& p) override;

  private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace engine
