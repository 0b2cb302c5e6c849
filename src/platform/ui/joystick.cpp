/*
 * Turns a pointer or the seat's stick into a handle value no longer than 1. Both sources write
 * value_; pointer_ holds the id of the pointer on the stick (-1 for none) and external_ tells that
 * the seat's stick holds it. Whichever source takes hold runs Press, and letting go runs Release,
 * which zeroes the value before the end callback.
 */
#include "platform/ui/joystick.h"

#include "platform/core/engine.h"
#include "platform/core/painter.h"
#include "platform/ui/ui_system.h"

namespace engine {

void Joystick::Created() {
    if (auto* ui = Engine::Get().GetSystem<UiSystem>()) ui->AddJoystick(this);
}

void Joystick::SetFrom(Vec2 worldPos) {
    Object& o = object();
    float radius = o.WorldSize().x * 0.5f;
    if (radius <= 0) return;
    // With radius 50, an offset of (30, 40) gives (0.6, 0.8). Farther out, only the direction
    // counts.
    Vec2 v = (worldPos - o.position().xy()) / radius;
    if (v.Length() > 1.0f) v = v.Normalized();
    value_ = v;
}

void Joystick::Press() {
    if (onDragHandler) onDragHandler();
}

void Joystick::Release() {
    value_ = {};
    if (onEndDragHandler) onEndDragHandler();
}

void Joystick::PointerDown(const PointerData& d) {
    if (isLockJoy || external_) return;
    pointer_ = d.id;
    SetFrom(d.pos);
    Press();
}

void Joystick::PointerDrag(const PointerData& d) {
    if (isLockJoy || pointer_ != d.id) return;
    SetFrom(d.pos);
}

void Joystick::PointerUp(const PointerData& d, bool) {
    if (pointer_ != d.id) return;
    // The id is cleared before the lock is checked, so a release while locked still frees the
    // stick for its next user.
    pointer_ = -1;
    if (isLockJoy) return;
    Release();
}

void Joystick::ApplySeatStick(bool held, Vec2 v) {
    if (pointer_ >= 0) return;  // a finger on the stick wins
    if (held) {
        if (isLockJoy) return;
        if (v.Length() > 1.0f) v = v.Normalized();
        value_ = v;
        // Press runs on the first held call; later ones just refresh the value.
        if (!external_) {
            external_ = true;
            Press();
        }
    } else if (external_) {
        external_ = false;
        if (isLockJoy) return;
        Release();
    }
}

void Joystick::Draw(Painter& p) {
    Object& o = object();
    float r = o.WorldSize().x * 0.5f;
    if (r <= 1) return;
    Vec2 c = o.position().xy();
    p.Circle(c, r, baseColor);
    p.Ring(c, r, r * 0.06f, handleColor.WithAlpha(120));
    p.Circle(c + value_ * (r * 0.55f), r * 0.42f, handleColor);
}

}  // namespace engine
