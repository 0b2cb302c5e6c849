#include "platform/ui/button.h"

#include "platform/core/painter.h"
#include "platform/ui/focus.h"

namespace engine {

int Button::AddListener(std::function<void()> f) {
    listeners_.push_back(std::move(f));
    return static_cast<int>(listeners_.size()) - 1;
}

void Button::Click() {
    if (!interactable) return;
    // A handler may add listeners or load a scene; run over a copy.
    auto run = listeners_;
    for (auto& f : run) f();
}

void Button::PointerDown(const PointerData&) {
    pressed_ = interactable;
}

void Button::PointerUp(const PointerData&, bool inside) {
    bool was = pressed_;
    pressed_ = false;
    if (was && inside) Click();
}

void Button::Draw(Painter& p) {
    // Pressed and disabled looks, drawn over the button's own image.
    Object& o = object();
    if (!pressed_ && interactable) return;
    Vec2 size = o.WorldSize();
    if (size.x <= 0 || size.y <= 0) return;
    Color shade = pressed_ ? Color{0, 0, 0, 60} : Color{40, 40, 40, 110};
    p.Rect(o.position().xy(), size, o.worldRotation(), shade, size.y * 0.2f);
}

void Button::DrawMoving(Painter& p) {
    DrawFocusRing(p, *this);
}

}  // namespace engine
