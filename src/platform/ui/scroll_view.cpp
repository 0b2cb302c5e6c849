/*
 * Moves the content sideways from where it stood at the press, and eases it back between minX and
 * maxX on frames without a drag. dragging_ chooses between the two, so the drag and the spring
 * don't fight over the position.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

void ScrollView::PointerDown(const PointerData&) {
    if (auto* c = content.get()) startX_ = c->anchoredPosition().x;
    dragging_ = true;
}

void ScrollView::PointerDrag(const PointerData& d) {
    Object* c = content.get();
    if (!c || !dragging_) return;
    // Pointer pixels to the content's anchored units.
    float unit = c->parent() ? c->parent()->worldScale().x : 1.0f;
    float x = startX_ + (d.pos.x - d.pressPos.x) / (unit != 0 ? unit : 1.0f);
    // With maxX at 0, a pull to 40 puts the content at 20.
    if (x > maxX) x = maxX + (x - maxX) * 0.5f;
    if (x < minX) x = minX + (x - minX) * 0.5f;
    c->SetAnchoredX(x);
}

void ScrollView::Frame() {
    Object* c = content.get();
    if (!c || dragging_) return;
    float x = c->anchoredPosition().x;
    float target = std::clamp(x, minX, maxX);
    if (x == target) return;
    // The cap at 1 keeps a long frame from carrying the content past its bound.
    float k = std::min(1.0f, Engine::Get().deltaTime() * springRate);
    float nx = x + (target - x) * k;
    if (std::abs(nx - target) < 0.5f) nx = target;
    c->SetAnchoredX(nx);
}

}  // namespace engine
