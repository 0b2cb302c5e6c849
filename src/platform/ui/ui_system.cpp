#include "platform/ui/ui_system.h"

#include "platform/ui/joystick.h"

namespace engine {

UiSystem& UiSystem::Ensure() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<UiSystem>()) return *s;
    return *e.AddSystem<UiSystem>();
}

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
    for (const PointerEvent& e : input.TakePointerEvents()) {
        switch (e.type) {
            case PointerEvent::Type::Down: Down(e); break;
            case PointerEvent::Type::Move: Move(e); break;
            case PointerEvent::Type::Up: Up(e); break;
        }
    }
    bool anyHeld = false;
    for (int seat = 1; seat <= Input::kSeats; ++seat) anyHeld = anyHeld || input.Stick(seat).held;
    if (!anyHeld) {
        // Nothing to press: only the joysticks a seat stick still holds need letting go, and
        // only a walk with a stick held can have taken one (the walk below is the frame's
        // costliest part, so it is not made when there is nothing for it to do).
        for (auto it = seatHeld_.begin(); it != seatHeld_.end();) {
            Joystick* j = it->get();
            if (j && j->enabled() && j->object().activeInHierarchy())
                j->ApplySeatStick(false, {});
            it = j && j->seatHeld() ? it + 1 : seatHeld_.erase(it);
        }
        return;
    }
    // The walk sees active joysticks only; the others keep their place in the list.
    std::vector<Ref<Joystick>> unseen;
    for (auto& r : seatHeld_)
        if (Joystick* j = r.get(); j && !(j->enabled() && j->object().activeInHierarchy()))
            unseen.push_back(r);
    seatHeld_ = std::move(unseen);
    Engine::Get().ForEachObject(
        [&](Object& o) {
            if (auto* j = o.Get<Joystick>(); j && j->enabled() && j->seat >= 1 &&
                                              j->seat <= Input::kSeats) {
                auto& s = input.Stick(j->seat);
                j->ApplySeatStick(s.held, s.value);
                if (j->seatHeld()) seatHeld_.emplace_back(j);
            }
        },
        true);
}

void UiSystem::Down(const PointerEvent& e) {
    if (presses_.count(e.id)) Up({PointerEvent::Type::Up, e.id, e.pos});
    Press p;
    p.data = {e.id, e.pos, e.pos, {}};
    auto* handler = dynamic_cast<PointerHandler*>(HitTest(e.pos));
    if (!handler) return;  // nothing, or a cover that swallows the press
    p.target = handler;
    for (Object* o = handler->object().parent(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && h->enabled() && h->StealsDrags()) p.scroller = h;
        }
        if (p.scroller) break;
    }
    presses_[e.id] = p;
    handler->PointerDown(p.data);
}

void UiSystem::Move(const PointerEvent& e) {
    auto it = presses_.find(e.id);
    if (it == presses_.end()) return;
    Press& p = it->second;
    p.data.delta = e.pos - p.data.pos;
    p.data.pos = e.pos;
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
    Press p = it->second;
    presses_.erase(it);
    p.data.delta = e.pos - p.data.pos;
    p.data.pos = e.pos;
    if (auto* t = p.target.get()) {
        Object& o = t->object();
        bool inside = o.activeInHierarchy() && o.ContainsWorldPoint(e.pos) &&
                      HitTest(e.pos) == t;
        t->PointerUp(p.data, inside);
    }
}

}  // namespace engine
