/*
 * Generates the random input, a frame at a time. BeforeFrame first moves on the taps, drags and
 * lost focus left from earlier frames, then, once the wait has run down, has Send pick one new
 * input, which may leave a pointer down for later frames to finish. Every choice draws from one
 * generator in a fixed order, so adding, removing or reordering a draw changes all the inputs
 * after it for a given seed.
 */
#include "app/monkey_inputs.h"

#include <cmath>
#include <cstdio>

#include "match/game_manager_base.h"
#include "platform/core/engine.h"
#include "platform/sdl/input_mapping.h"
#include "shell/main_check.h"

namespace Scuffleton::Monkey {

namespace {

using engine::PointerEvent;
using engine::Vec2;

constexpr size_t kRecent = 12;
// The order is shared with the key columns in keys_ and with kNav in PressKey; the three must
// change together.
const char* const kDirections[] = {"up", "down", "left", "right"};

std::string Point(Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

InputMonkey::InputMonkey(std::uint64_t seed, int events) : gen_(seed), events_(events) {}

// Both ends are included: Int(2, 24) has a span of 23, so a draw of 50 leaves 4 and gives 6. hi
// must not be below lo, or the span can reach 0. The plain remainder gives the same value with
// every standard library, which std::uniform_int_distribution does not promise.
int InputMonkey::Int(int lo, int hi) {
    auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(gen_() % span);
}

// The shift keeps the top 24 bits, as many as a float holds exactly, so the fraction lies in [0,
// 1) and is not rounded up to 1. Top bits of 8388608 make 0.5, and Real(-300, 300) then gives 0.
float InputMonkey::Real(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>((gen_() >> 40) * (1.0 / 16777216.0));
}

// The number is the count sent before this one, so the first input is "input 0". The note about
// focus coming back isn't an input and bears the number of the next.
void InputMonkey::Note(std::string what) {
    char head[32];
    std::snprintf(head, sizeof head, "input %d: ", sent_);
    recent_.push_back(head + what);
    if (recent_.size() > kRecent) recent_.pop_front();
}

// Braces evaluate left to right, so x is drawn before y on every compiler; function arguments
// would not promise that.
Vec2 InputMonkey::AnyPoint(const engine::Engine& engine) {
    return {Real(0, float(engine.screenWidth())), Real(0, float(engine.screenHeight()))};
}

bool InputMonkey::ControlPoint(const engine::Engine& engine, Vec2* at, std::string* name) {
    std::vector<const engine::Object*> controls;
    engine.ForEachObject(
        [&](engine::Object& o) {
            for (auto& c : o.components())
                if (c->enabled() && c->TakesPointer()) {
                    controls.push_back(&o);
                    // Leaves the lambda for this object only, so an object with several pointer
                    // components is listed once and isn't likelier to be picked.
                    return;
                }
        },
        true);
    if (controls.empty()) return false;
    // Now and then the way on to a match, and to the next level, rather than any control: the
    // adventure, its Play and Continue are few among many.
    std::vector<const engine::Object*> onward;
    for (const engine::Object* o : controls)
        if (o->name == "btnAdvanture" || o->name == "btnPlay" || o->name == "btnContinue")
            onward.push_back(o);
    // One time in three when such a button is there; the other draws still include it among all
    // the controls.
    if (!onward.empty() && Int(0, 2) == 0) controls = onward;
    const engine::Object* o = controls[static_cast<size_t>(Int(0, int(controls.size()) - 1))];
    // Keeps the point within the middle 80% of each side: a control 200 wide gets offsets of -80
    // to 80, 20 short of either edge.
    Vec2 half = o->WorldSize() * 0.4f;
    *at = o->position().xy() + Vec2{Real(-half.x, half.x), Real(-half.y, half.y)};
    *name = o->name;
    return true;
}

void InputMonkey::BeforeFrame(engine::Engine& engine) {
    engine::Input& in = engine.input();
    // A tap goes down in one call and up in the next, so the engine ticks once with the pointer
    // held.
    for (const Tap& t : taps_) in.Push({PointerEvent::Type::Up, t.id, t.at});
    taps_.clear();
    for (auto it = drags_.begin(); it != drags_.end();) {
        // Counted before the position is taken, so a drag of 2 frames is halfway in the first call
        // and at its end in the second, where it is lifted.
        ++it->frame;
        Vec2 p = it->Position();
        in.Push({PointerEvent::Type::Move, it->id, p});
        if (it->frame >= it->frames) {
            in.Push({PointerEvent::Type::Up, it->id, p});
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
    // Set to 1, this reaches 0 in the next call and gives the focus back in the one after, so 2
    // frames run without it; hence the + 1 in Focus's note.
    if (focusBackIn_ >= 0 && focusBackIn_-- == 0) {
        in.SetFocus(true);
        Note("the window has its focus back");
    }
    // Comes after the steps above, so pointers still down are finished once the last input is
    // sent; done() waits for that.
    if (sent_ >= events_) return;
    if (wait_-- > 0) return;
    Send(engine);
    ++sent_;
    // Mostly a few inputs a second, now and then a burst or a long look.
    int roll = Int(0, 99);
    // Rolls below 15 send again in the next frame, 15 to 89 skip 2 to 24 frames, and the last ten
    // skip 25 to 150.
    wait_ = roll < 15 ? 0 : roll < 90 ? Int(2, 24) : Int(25, 150);
}

bool InputMonkey::InAdventurePlay(const engine::Engine& engine) {
    const MainCheck* app = MainCheck::Instance;
    if (!app || !app->isAdvanture) return false;
    const engine::Object* canvas = engine.canvas();
    const GameManagerBase* gm = canvas ? canvas->GetInChildren<GameManagerBase>() : nullptr;
    return gm && gm->released() && !gm->decided() && !gm->isPauseGame;
}

void InputMonkey::PlayThePerson(engine::Engine& engine) {
    // Runs about as a bot does, a new heading every few moments, so the person wins now and
    // then and the level rises.
    float angle = Real(0, 6.2831853f);
    Vec2 v{std::cos(angle), std::sin(angle)};
    engine.input().HoldStick(1, v);
    char buf[80];
    std::snprintf(buf, sizeof buf, "the adventure's person (seat 1) runs towards (%.2f, %.2f)", v.x,
                  v.y);
    Note(buf);
}

void InputMonkey::Send(engine::Engine& engine) {
    // An adventure match is played to its end, mostly: the rest of the inputs would pause or
    // leave it long before the person could win.
    if (InAdventurePlay(engine) && Int(0, 19) != 0) return PlayThePerson(engine);
    // The limits add up: 36% taps on a control, 12% taps anywhere, 12% drags, 10% sticks held, 6%
    // let go, 16% keys, 3% each Esc and Enter, 2% focus. Widening one share means shifting every
    // limit after it.
    int roll = Int(0, 99);
    if (roll < 36)
        TapControl(engine);
    else if (roll < 48)
        TapAnywhere(engine);
    else if (roll < 60)
        StartDrag(engine);
    else if (roll < 70)
        HoldStick(engine);
    else if (roll < 76)
        ReleaseStick(engine);
    else if (roll < 92)
        PressKey(engine);
    else if (roll < 95)
        engine.input().PressBack(), Note("Esc");
    else if (roll < 98)
        engine.input().PressNav(engine::Nav::Press), Note("Enter");
    else
        Focus(engine);
}

void InputMonkey::TapControl(engine::Engine& engine) {
    Vec2 at;
    std::string name;
    if (!ControlPoint(engine, &at, &name)) return TapAnywhere(engine);
    // Each pointer gets a number of its own, so a tap doesn't get mixed up with drags still under
    // way.
    int id = nextId_++;
    engine.input().Push({PointerEvent::Type::Down, id, at});
    taps_.push_back({id, at});
    Note("tap on \"" + name + "\" at " + Point(at));
}

void InputMonkey::TapAnywhere(engine::Engine& engine) {
    Vec2 at = AnyPoint(engine);
    int id = nextId_++;
    engine.input().Push({PointerEvent::Type::Down, id, at});
    taps_.push_back({id, at});
    Note("tap at " + Point(at));
}

void InputMonkey::StartDrag(engine::Engine& engine) {
    Drag d;
    std::string name;
    // Half of them start on a control: a joystick's handle, a slider, a scroll view.
    bool onControl = Int(0, 1) == 0 && ControlPoint(engine, &d.from, &name);
    if (!onControl) d.from = AnyPoint(engine);
    // One drag in three ends anywhere on the screen; the rest end within 300 of the start on each
    // axis, possibly off the screen.
    d.to = Int(0, 2) == 0 ? AnyPoint(engine) : d.from + Vec2{Real(-300, 300), Real(-300, 300)};
    d.frames = Int(2, 90);
    d.id = nextId_++;
    engine.input().Push({PointerEvent::Type::Down, d.id, d.from});
    drags_.push_back(d);
    Note("drag " + (onControl ? "from \"" + name + "\" " : std::string()) + Point(d.from) + " to " +
         Point(d.to) + " over " + std::to_string(d.frames) + " frames");
}

void InputMonkey::HoldStick(engine::Engine& engine) {
    int seat = Int(1, 4);
    Vec2 v{Real(-1, 1), Real(-1, 1)};
    engine.input().HoldStick(seat, v);
    char buf[80];
    std::snprintf(buf, sizeof buf, "seat %d stick held at (%.2f, %.2f)", seat, v.x, v.y);
    Note(buf);
}

void InputMonkey::ReleaseStick(engine::Engine& engine) {
    int seat = Int(1, 4);
    engine.input().ReleaseStick(seat);
    // Without this the seat's keys would still count as down, and the next press of one would be
    // taken for its release.
    keys_[static_cast<size_t>(seat - 1)] = {};
    Note("seat " + std::to_string(seat) + " stick let go");
}

void InputMonkey::PressKey(engine::Engine& engine) {
    int seat = Int(1, 4);
    int dir = Int(0, 3);
    auto& keys = keys_[static_cast<size_t>(seat - 1)];
    // Each pick flips the key: up then right holds both, and up again leaves right alone. The
    // stick is let go only when no key of the seat is left down.
    bool down = !keys[static_cast<size_t>(dir)];
    keys[static_cast<size_t>(dir)] = down;
    // As the desktop front end turns a keyboard seat's keys into its stick.
    if (keys[0] || keys[1] || keys[2] || keys[3])
        engine.input().HoldStick(seat,
                                 engine::sdl::StickFromKeys(keys[0], keys[1], keys[2], keys[3]));
    else
        engine.input().ReleaseStick(seat);
    // and a key going down also moves the focus outside a match.
    constexpr engine::Nav kNav[] = {engine::Nav::Up, engine::Nav::Down, engine::Nav::Left,
                                    engine::Nav::Right};
    if (down) engine.input().PressNav(kNav[dir], seat);
    Note("seat " + std::to_string(seat) + " key " + kDirections[dir] + (down ? " down" : " up"));
}

void InputMonkey::Focus(engine::Engine& engine) {
    // Already away: nothing is sent or noted, though BeforeFrame still counts it as an input.
    if (focusBackIn_ >= 0) return;
    LetGoOfEverything(engine);
    engine.input().SetFocus(false);
    focusBackIn_ = Int(1, 120);
    Note("the window loses its focus for " + std::to_string(focusBackIn_ + 1) + " frames");
}

void InputMonkey::LetGoOfEverything(engine::Engine& engine) {
    engine::Input& in = engine.input();
    for (const Tap& t : taps_) in.Push({PointerEvent::Type::Up, t.id, t.at});
    // Emptied here, and the drags below, so BeforeFrame doesn't lift the same pointers a second
    // time.
    taps_.clear();
    for (const Drag& d : drags_) in.Push({PointerEvent::Type::Up, d.id, d.Position()});
    drags_.clear();
    for (int seat = 1; seat <= 4; ++seat) in.ReleaseStick(seat);
    keys_ = {};
}

}  // namespace Scuffleton::Monkey
