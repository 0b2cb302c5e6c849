#pragma once
#include <functional>
#include <vector>

#include "platform/ui/pointer.h"

namespace engine {

// A horizontal slider. Dragging sets the value from the pointer's place; a tap on a slider
// whose only values are 0 and 1 flips it, as an on/off switch.
class Slider : public PointerHandler {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Color trackColor{70, 78, 100, 255};
    Color fillColor{92, 200, 120, 255};
    Color knobColor{250, 250, 250, 255};

    float value() const { return value_; }
    void SetValue(float v);  // notifies when the value changes
    void SetValueWithoutNotify(float v) { value_ = Fit(v); }
    int AddListener(std::function<void(float)> f);

    void PointerDown(const PointerData&) override;
    void PointerDrag(const PointerData&) override;
    void PointerUp(const PointerData&, bool inside) override;
    // A focused switch flips; any other slider steps a tenth of its range, wrapping round.
    bool Focusable() const override { return true; }
    void FocusPress() override;
    void Draw(Painter& p) override;

  private:
    float Fit(float v) const;
    float ValueAt(Vec2 worldPos) const;
    bool IsSwitch() const { return wholeNumbers && minValue == 0 && maxValue == 1; }
    float value_ = 0;
    bool dragged_ = false;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
