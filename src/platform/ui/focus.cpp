/*
 * Lets keys move a focus between on-screen controls and press them. Route decides whether this
 * frame's presses count at all, gathers the controls that can be reached now, and passes each
 * press to Handle, which repairs a lost focus, then serves seat buttons, reveals the ring, presses
 * or moves. Focus and ring visibility are separate state: pointer use hides the ring but keeps the
 * focused control. DrawFocusRing is called by the controls themselves and paints for the focused
 * one.
 */
#include "platform/ui/focus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/painter.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

Vec2 Centre(const PointerHandler& h) {
    return h.object().position().xy();
}

// A control counts when a hit test at its centre returns that very control. One whose centre is
// off screen or covered by another handler is therefore skipped, even if its edges show.
bool Reachable(const PointerHandler& h) {
    const Object& o = h.object();
    if (!h.enabled() || !o.activeInHierarchy()) return false;
    Vec2 size = o.WorldSize();
    if (size.x < 2 || size.y < 2) return false;
    Engine& e = Engine::Get();
    Vec2 at = Centre(h);
    if (at.x < 0 || at.y < 0 || at.x > float(e.screenWidth()) || at.y > float(e.screenHeight()))
        return false;
    return UiSystem::HitTest(at) == &h;
}

// Unit vectors with y pointing up. Nav::Press has no direction and yields zero, for which Toward
// finds nothing.
Vec2 DirectionOf(Nav n) {
    switch (n) {
        case Nav::Up:
            return {0, 1};
        case Nav::Down:
            return {0, -1};
        case Nav::Left:
            return {-1, 0};
        case Nav::Right:
            return {1, 0};
        default:
            return {};
    }
}

}  // namespace

std::vector<PointerHandler*> FocusNavigator::Candidates() {
    std::vector<PointerHandler*> out;
    Engine::Get().ForEachObject(
        [&](Object& o) {
            for (auto& c : o.components())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->Focusable())
                    out.push_back(h);
        },
        true);
    out.erase(std::remove_if(out.begin(), out.end(), [](auto* h) { return !Reachable(*h); }),
              out.end());
    return out;
}

// Joysticks that are destroyed, have isLockJoy set or cannot be reached do not hold the keys back.
bool SomeJoystickInPlay(const std::vector<Ref<Joystick>>& joysticks) {
    return std::any_of(joysticks.begin(), joysticks.end(), [](const Ref<Joystick>& r) {
        const Joystick* j = r.get();
        return j && !j->isLockJoy && Reachable(*j);
    });
}

// Returns null for an empty list. A focusFirst control beats one without it wherever they lie;
// position decides between equals.
PointerHandler* FocusNavigator::First(const std::vector<PointerHandler*>& candidates) {
    PointerHandler* best = nullptr;
    for (auto* h : candidates) {
        if (!best) {
            best = h;
            continue;
        }
        if (h->focusFirst != best->focusFirst) {
            if (h->focusFirst) best = h;
            continue;
        }
        Vec2 a = Centre(*h), b = Centre(*best);
        // Reading order: the higher row, then the left one; rows within a few pixels are one.
        if (a.y > b.y + 4 || (std::abs(a.y - b.y) <= 4 && a.x < b.x)) best = h;
    }
    return best;
}

PointerHandler* FocusNavigator::Toward(const PointerHandler* from, Nav direction,
                                       const std::vector<PointerHandler*>& candidates) {
    Vec2 d = DirectionOf(direction);
    Vec2 start = Centre(*from);
    PointerHandler* best = nullptr;
    float bestScore = 0;
    for (auto* h : candidates) {
        if (h == from) continue;
        Vec2 v = Centre(*h) - start;
        // `along` is the distance in the pressed direction and `across` the distance to the side
        // of it. Controls level with the start or behind it are dropped by the next check.
        float along = v.x * d.x + v.y * d.y;
        if (along <= 1) continue;
        // Straight ahead beats off to the side: sideways distance weighs double.
        float across = std::abs(v.x * d.y - v.y * d.x);
        // Lowest score wins. Pressing Right, a control at offset (100, 0) scores 100 and one at
        // (60, 30) scores 60 + 2 * 30 = 120, so the farther one straight ahead is chosen. On a tie
        // the earlier candidate stays.
        float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = h;
            bestScore = score;
        }
    }
    return best;
}

void FocusNavigator::Route(const std::vector<NavPress>& presses, bool pointerUsed,
                           const std::vector<Ref<Joystick>>& joysticks) {
    if (pointerUsed) shown_ = false;
    if (presses.empty()) {
        // Keys in use: a new screen shows its focus at once.
        PointerHandler* f = focused_.get();
        // Picks again when the focused control is gone, covered or no longer focusable, but not
        // while the ring is hidden. First may give null here, which leaves nothing focused.
        if (shown_ && !(f && Reachable(*f) && f->Focusable())) focused_ = First(Candidates());
        return;
    }
    // While someone steers a character, the keys belong to the match (Esc still pauses).
    if (SomeJoystickInPlay(joysticks)) return;
    auto candidates = Candidates();
    for (const NavPress& press : presses) Handle(press, candidates);
}

void FocusNavigator::Handle(const NavPress& press, const std::vector<PointerHandler*>& candidates) {
    if (candidates.empty()) return;
    PointerHandler* f = focused_.get();
    // The list is not empty, so `f` is non-null from here on.
    if (!f || std::find(candidates.begin(), candidates.end(), f) == candidates.end())
        focused_ = f = First(candidates);
    bool sideways = press.nav == Nav::Left || press.nav == Nav::Right;
    // Seat presses come before the reveal step below, so they act at once even when the ring was
    // hidden. Up, Down and Press from a seat, and sideways presses with no matching button, fall
    // through to the shared focus.
    if (press.seat > 0 && sideways)
        for (auto* h : candidates) {
            auto* b = dynamic_cast<Button*>(h);
            if (!b || b->seat != press.seat) continue;
            // The focus stays where it is (on the panel's Play, say), so each person sets their
            // own seat and anyone can start.
            shown_ = true;
            // Without onStepBack, Left clicks just as Right does.
            if (press.nav == Nav::Left && b->onStepBack)
                b->onStepBack();
            else
                b->Click();
            return;
        }
    if (!shown_) {
        // The first press only shows where the focus is, so nothing happens unseen.
        shown_ = true;
        return;
    }
    if (press.nav == Nav::Press) {
        f->FocusPress();
        return;
    }
    // With nothing in that direction the focus stays put; it does not wrap around.
    if (PointerHandler* next = Toward(f, press.nav, candidates)) focused_ = next;
}

void DrawFocusRing(Painter& p, const PointerHandler& control) {
    // Engine::Get must not be reached when there is no engine, so this check comes first.
    if (!Engine::Exists()) return;
    auto* ui = Engine::Get().GetSystem<UiSystem>();
    if (!ui || !ui->focus().shown() || ui->focus().focused() != &control) return;
    const Object& o = control.object();
    Vec2 size = o.WorldSize();
    // Line widths and padding follow the control's scale. The absolute value copes with a mirrored
    // control, and the floor keeps the ring from vanishing at a scale near zero.
    float k = std::max(std::abs(o.worldScale().y), 0.05f);
    float pad = 14 * k;
    Vec2 half = size * 0.5f + Vec2{pad, pad};
    float deg = o.worldRotation();
    Vec2 c = Centre(control);
    // Swings between 0 and 1 about once a second, which takes the light pass from alpha 190 to
    // 255, the most an unsigned char holds.
    float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Engine::Get().appTime()) * 6.0f);
    const Vec2 corners[4] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // Dark under light, so the ring shows on pale and dark faces alike.
    for (int pass = 0; pass < 2; ++pass) {
        float width = (pass == 0 ? 18 : 9) * k;
        Color color = pass == 0
                          ? Color{20, 20, 30, 200}
                          : Color{255, 255, 255, static_cast<unsigned char>(190 + 65 * pulse)};
        for (int i = 0; i < 4; ++i) {
            // Corners are turned about the centre so the ring follows a rotated control; the
            // modulo joins the last corner to the first.
            Vec2 a = c + Vec2::Rotate(corners[i], deg);
            Vec2 b = c + Vec2::Rotate(corners[(i + 1) % 4], deg);
            p.Line(a, b, width, color);
            // A disc as wide as the line rounds the corner where two sides meet.
            p.Circle(a, width * 0.5f, color);
        }
    }
}

}  // namespace engine
