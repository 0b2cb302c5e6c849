/*
 * Turns queued input into calls on controls: pointer events first, then the seats' sticks, then
 * the navigation presses for the focus. Down finds a target with HitTest and stores a Press under
 * the pointer's id; Move and Up look it up there, so a pointer without a stored press does
 * nothing. As sticks come after pointers, a joystick just pressed by a finger already ignores its
 * seat's stick.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/joystick.h"

namespace engine {

UiSystem& UiSystem::Ensure() {
    return Engine::Get().EnsureSystem<UiSystem>();
}

// Each match replaces the one before, so the last one drawn is returned. That may be a plain
// cover, which Down's cast turns into no target.
Component* UiSystem::HitTest(Vec2 pos) {
    Component* hit = nullptr;
    Engine::Get().ForEachObject(
        [&](Object& o) {
            // A control on the object wins over a plain cover on the same object.
            Component* best = nullptr;
            for (auto& c : o.components()) {
                if (!c->enabled() || !c->TakesPointer()) continue;
                if (!best || (dynamic_cast<PointerHandler*>(c.get()) &&
                              !dynamic_cast<PointerHandler*>(best)))
                    best = c.get();
            }
            if (best && o.ContainsWorldPoint(pos)) hit = best;  // later in draw order is on top
        },
        true);
    return hit;
}

void UiSystem::RouteInput(Input& input) {
    bool pointerUsed = false;
    for (const PointerEvent& e : input.TakePointerEvents()) {
        switch (e.type) {
            case PointerEvent::Type::Down:
                // Only a press counts as pointer use; moves and releases leave the focus ring as
                // it is.
                pointerUsed = true;
                Down(e);
                break;
            case PointerEvent::Type::Move:
                Move(e);
                break;
            case PointerEvent::Type::Up:
                Up(e);
                break;
        }
    }
    // Hand each joystick its seat's stick, in one look at each, then forget those found gone
    // (one that goes during this walk is found on the next).
    bool gone = false;
    // An index stays valid if a callback run by ApplySeatStick creates a joystick and the list
    // grows.
    for (size_t i = 0; i < joysticks_.size(); ++i) {
        Joystick* j = joysticks_[i].get();
        if (!j) {
            gone = true;
            continue;
        }
        if (!j->enabled() || !j->object().activeInHierarchy()) continue;
        if (j->seat < 1 || j->seat > Input::kSeats) continue;
        auto& s = input.Stick(j->seat);
        j->ApplySeatStick(s.held, s.value);
    }
    if (gone)
        joysticks_.erase(std::remove_if(joysticks_.begin(), joysticks_.end(),
                                        [](const Ref<Joystick>& j) { return !j; }),
                         joysticks_.end());
    focus_.Route(input.TakeNav(), pointerUsed, joysticks_);
}

void UiSystem::AddJoystick(Joystick* j) {
    joysticks_.emplace_back(j);
}

void UiSystem::Down(const PointerEvent& e) {
    // A second down with an id still pressed first ends the old press, so its control gets a
    // PointerUp.
    if (presses_.count(e.id)) Up({PointerEvent::Type::Up, e.id, e.pos});
    Press p;
    p.data = {e.id, e.pos, e.pos, {}};
    auto* handler = dynamic_cast<PointerHandler*>(HitTest(e.pos));
    if (!handler) return;  // nothing, or a cover that swallows the press
    p.target = handler;
    // The search starts at the parent and stops at the nearest ancestor that has an enabled
    // handler stealing drags.
    for (Object* o = handler->object().parent(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && h->enabled() && h->StealsDrags()) p.scroller = h;
        }
        if (p.scroller) break;
    }
    // Stored before the handler is called, so that presses cleared during PointerDown include this
    // one.
    presses_[e.id] = p;
    handler->PointerDown(p.data);
}

void UiSystem::Move(const PointerEvent& e) {
    auto it = presses_.find(e.id);
    if (it == presses_.end()) return;
    Press& p = it->second;
    p.data.delta = e.pos - p.data.pos;
    p.data.pos = e.pos;
    // Past the threshold the child is cancelled and the scroll view takes the press over. pressPos
    // stays the original one, so a first move from 100 to 125 scrolls by all 25 pixels at once,
    // not just by the part beyond 20.
    if (!p.scrolling && p.scroller && !p.target.Is(p.scroller.get()) &&
        Vec2::Distance(e.pos, p.data.pressPos) > dragThreshold) {
        if (auto* t = p.target.get()) t->PointerCancel(p.data);
        p.target = p.scroller;
        p.scrolling = true;
        if (auto* s = p.scroller.get()) s->PointerDown(p.data);
    }
    if (auto* t = p.target.get()) t->PointerDrag(p.data);
}

void UiSystem::Up(const PointerEvent& e) {
    auto it = presses_.find(e.id);
    if (it == presses_.end()) return;
    // Copied and erased before the handler runs, so a PointerUp that ends up clearing the presses
    // can't pull this one away.
    Press p = it->second;
    presses_.erase(it);
    p.data.delta = e.pos - p.data.pos;
    p.data.pos = e.pos;
    if (auto* t = p.target.get()) {
        Object& o = t->object();
        // The control must still be the topmost: if a panel opened over it during the press, the
        // release counts as outside.
        bool inside = o.activeInHierarchy() && o.ContainsWorldPoint(e.pos) && HitTest(e.pos) == t;
        t->PointerUp(p.data, inside);
    }
}

}  // namespace engine
