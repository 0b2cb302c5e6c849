/*
 * Keeps one value within its range and turns drags, taps and focus presses into changes of it.
 * They all go through SetValue, which fits the value and calls the listeners only if it changed. A
 * press becomes a drag once it has moved 12 pixels; dragged_ remembers that, so the release
 * doesn't count as a tap as well.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/painter.h"
#include "platform/ui/focus.h"

namespace engine {

float Slider::Fit(float v) const {
    v = std::clamp(v, minValue, maxValue);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float nv = Fit(v);
    if (nv == value_) return;
    value_ = nv;
    // Walking a copy lets a listener add another one without upsetting this loop; the new one
    // first hears the next change.
    auto run = listeners_;
    for (auto& f : run) f(value_);
}

int Slider::AddListener(std::function<void(float)> f) {
    listeners_.push_back(std::move(f));
    return static_cast<int>(listeners_.size()) - 1;
}

float Slider::ValueAt(Vec2 worldPos) const {
    Object& o = object();
    Vec2 size = o.WorldSize();
    if (size.x <= 0) return value_;
    // Undoing the rotation measures along the slider's own axis: on a slider 200 wide, 50 right of
    // the centre gives t = 0.75.
    Vec2 local = Vec2::Rotate(worldPos - o.position().xy(), -o.worldRotation());
    float t = std::clamp(local.x / size.x + 0.5f, 0.0f, 1.0f);
    return minValue + (maxValue - minValue) * t;
}

void Slider::PointerDown(const PointerData&) {
    dragged_ = false;
}

void Slider::PointerDrag(const PointerData& d) {
    if (!dragged_ && Vec2::Distance(d.pos, d.pressPos) < 12.0f) return;
    dragged_ = true;
    SetValue(ValueAt(d.pos));
}

void Slider::PointerUp(const PointerData& d, bool inside) {
    if (dragged_ || !inside) return;
    if (IsSwitch())
        SetValue(value_ >= 0.5f ? 0.0f : 1.0f);
    else
        SetValue(ValueAt(d.pos));
}

void Slider::FocusPress() {
    if (IsSwitch()) {
        SetValue(value_ >= 0.5f ? 0.0f : 1.0f);
        return;
    }
    float next = value_ + (maxValue - minValue) * 0.1f;
    // On a range of 0 to 10, 9 steps to 10 and 10 wraps to 0. The small tolerance keeps a rounding
    // error from skipping the maximum.
    SetValue(next > maxValue + 1e-4f ? minValue : next);
}

void Slider::Draw(Painter& p) {
    Object& o = object();
    DrawFocusRing(p, *this);
    Vec2 size = o.WorldSize();
    if (size.x <= 1 || size.y <= 1) return;
    Vec2 c = o.position().xy();
    float deg = o.worldRotation();
    float t = maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    float h = size.y * 0.45f;
    p.Rect(c, {size.x, h}, deg, trackColor, h * 0.5f);
    if (t > 0) {
        float w = std::max(size.x * t, h);
        p.Rect(c + Vec2::Rotate({(w - size.x) * 0.5f, 0}, deg), {w, h}, deg, fillColor, h * 0.5f);
    }
    // The knob is size.y across, so it travels size.x - size.y and stays within the ends.
    Vec2 knob = c + Vec2::Rotate({(t - 0.5f) * (size.x - size.y), 0}, deg);
    p.Circle(knob, size.y * 0.5f, knobColor);
}

}  // namespace engine
