/*
 * Turns SDL events into the engine's Input: pointers, Back, moves of the focus, window focus and a
 * held stick per seat. Handle passes pointer events and presses on as they arrive, but direction
 * keys are also kept as state, and pads are polled. Update then combines keys and pads into one
 * stick per seat and reports only what changed, so it has to run after a batch of events, as
 * RunDesktop does each frame. SetView must come first, because mouse and finger positions are
 * mapped through the view it stores.
 */
#include "platform/sdl/desktop_input.h"

#include <vector>

namespace engine::sdl {

// SDL answers an unknown name with SDL_SCANCODE_UNKNOWN, so the result is then 0.
int ScancodeFromName(const std::string& name) {
    return static_cast<int>(SDL_GetScancodeFromName(name.c_str()));
}

// SDL's controller subsystem must still be up here; in RunDesktop the input is declared after the
// session, so it is destroyed first.
DesktopInput::~DesktopInput() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

// The box and size are in window units, not output pixels: SDL reports the mouse in window units,
// and finger positions are scaled by this size.
void DesktopInput::SetView(const Letterbox& windowBox, int windowWidth, int windowHeight) {
    view_ = windowBox;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
}

void DesktopInput::Pointer(PointerEvent::Type type, int id, Vec2 screen) {
    input_.Push(PointerEvent{type, id, screen});
}

// True means the event is of a kind dealt with here, even if it was then ignored, such as a right
// click or a press on the bars.
bool DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            // A press on the bars leaves mouseDown_ false, so the drag and release that follow it
            // are dropped as well. A drag begun on the screen is followed even over the bars.
            if (!mouseDown_) {
                Vec2 at{float(e.button.x), float(e.button.y)};
                // A press on the bars is not a press on the screen.
                if (!view_.Contains(at)) return true;
                mouseDown_ = true;
                mouseLast_ = view_.ToScreen(at);
                Pointer(PointerEvent::Type::Down, kMousePointer, mouseLast_);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            mouseLast_ = view_.ToScreen({float(e.motion.x), float(e.motion.y)});
            Pointer(PointerEvent::Type::Move, kMousePointer, mouseLast_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return true;
            mouseDown_ = false;
            mouseLast_ = view_.ToScreen({float(e.button.x), float(e.button.y)});
            Pointer(PointerEvent::Type::Up, kMousePointer, mouseLast_);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e.tfinger);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(e.key);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            AddController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            HandlePadButton(e.cbutton);
            return true;
        case SDL_WINDOWEVENT:
            // A hidden window (minimised, or a page in a background tab) is out of play too.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // The releases are pushed while the input still has its focus, ahead of the
                // change.
                LetGoOfEverything();
                input_.SetFocus(false);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN) {
                input_.SetFocus(true);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// SDL gives finger positions as fractions of the window: x = 0.5 in a window 540 wide is 270. A
// finger keeps one slot from down to up, and the slot's index makes its pointer id, so index 2 is
// kFirstFingerPointer + 2.
void DesktopInput::HandleFinger(const SDL_TouchFingerEvent& f) {
    // Mouse clicks may come back as touches; the mouse events already carry them.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 window{f.x * float(windowWidth_), f.y * float(windowHeight_)};
    const Vec2 at = view_.ToScreen(window);
    Finger* slot = nullptr;
    for (auto& s : fingers_)
        if (s.down && s.touch == f.touchId && s.finger == f.fingerId) slot = &s;
    int id = slot ? kFirstFingerPointer + int(slot - fingers_.data()) : -1;

    if (f.type == SDL_FINGERDOWN) {
        if (slot) return;  // a repeated down for a finger already down
        if (!view_.Contains(window)) return;
        // The lowest free slot is taken, so pointer ids are reused once a finger lifts.
        for (auto& s : fingers_)
            if (!s.down) {
                slot = &s;
                break;
            }
        if (!slot) return;  // more fingers than anyone plays with
        *slot = {true, f.touchId, f.fingerId, at};
        Pointer(PointerEvent::Type::Down, kFirstFingerPointer + int(slot - fingers_.data()), at);
        return;
    }
    // A finger that landed on the bars, or found no free slot, has none, so its moves and its
    // release are ignored too.
    if (!slot) return;
    slot->last = at;
    if (f.type == SDL_FINGERMOTION) {
        Pointer(PointerEvent::Type::Move, id, at);
    } else {
        slot->down = false;
        Pointer(PointerEvent::Type::Up, id, at);
    }
}

// Takes the same path as a real key press, never marked as a repeat. Update runs at once, so a
// stick change reaches the input without waiting for the next frame.
void DesktopInput::SendKey(int scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    Handle(e);
    Update();
}

// Losing focus clears the held keys, and the Update here releases the sticks they held.
void DesktopInput::SendFocus(bool focused) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Handle(e);
    Update();
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& k) {
    bool down = k.type == SDL_KEYDOWN;
    SDL_Scancode code = k.keysym.scancode;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
        if (down && !k.repeat) input_.PressBack();
        return;
    }
    if (IsPressKey(code)) {
        if (down && !k.repeat) input_.PressNav(Nav::Press);
        return;
    }
    // The direction's value is the index into the seat's keys; Update hands entries 0 to 3 to
    // StickFromKeys in that order.
    if (auto key = KeyboardSeatKey(code)) {
        keys_[size_t(key->seat - 1)][size_t(key->direction)] = down;
        // Held keys repeat, so the focus runs along a row as long as the key is down.
        if (down) input_.PressNav(NavOf(key->direction), key->seat);
    }
}

// Only presses come here. The d-pad works twice: a press moves the focus here, and Update polls it
// as a held stick.
void DesktopInput::HandlePadButton(const SDL_ControllerButtonEvent& b) {
    int seat = controllerSeats_.SeatOf(b.which);
    switch (b.button) {
        // Start and Back do on a pad what Esc does on the keyboard; B backs out as well.
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_B:
            input_.PressBack();
            break;
        case SDL_CONTROLLER_BUTTON_A:
            input_.PressNav(Nav::Press, seat);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            input_.PressNav(Nav::Up, seat);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            input_.PressNav(Nav::Down, seat);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            input_.PressNav(Nav::Left, seat);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            input_.PressNav(Nav::Right, seat);
            break;
        default:
            break;
    }
}

// Seats count from 1; a seat of 0 would index far outside keys_.
bool DesktopInput::KeyboardHolds(int seat) const {
    for (bool k : keys_[size_t(seat - 1)])
        if (k) return true;
    return false;
}

void DesktopInput::AddController(int deviceIndex) {
    // An added event carries a device index, which can shift as pads come and go, while the
    // removed event carries the instance id. Everything is therefore keyed by the id.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || controllers_.count(id)) return;  // SDL may announce a pad twice
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        SDL_Log("game controller %d could not be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    controllers_[id] = c;
    // Only keys held at this moment make a seat busy.
    std::vector<int> busy;
    for (int seat = 1; seat <= Input::kSeats; ++seat)
        if (KeyboardHolds(seat)) busy.push_back(seat);
    controllerSeats_.Add(id, busy);
}

void DesktopInput::RemoveController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    stickNav_.erase(id);
    // Update() releases the seat's stick unless another device now drives it.
    controllerSeats_.Remove(id);
}

// The real releases may go to another window, so each pointer is lifted where it was last seen.
// With the flags cleared, a late release or a second call sends nothing more.
void DesktopInput::LetGoOfEverything() {
    if (mouseDown_) {
        mouseDown_ = false;
        Pointer(PointerEvent::Type::Up, kMousePointer, mouseLast_);
    }
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].down) {
            fingers_[i].down = false;
            Pointer(PointerEvent::Type::Up, kFirstFingerPointer + int(i), fingers_[i].last);
        }
    keys_ = {};
}

void DesktopInput::Update() {
    for (int seat = 1; seat <= Input::kSeats; ++seat) {
        Input::SeatStick want;
        auto& k = keys_[size_t(seat - 1)];
        // Held keys win over the seat's pads, which are then not read at all. Among several pads
        // on one seat, the last one giving a value wins.
        if (KeyboardHolds(seat)) {
            want = {true, StickFromKeys(k[0], k[1], k[2], k[3])};
        } else {
            for (auto& [id, pad] : controllers_) {
                if (controllerSeats_.SeatOf(id) != seat) continue;
                SDL_GameController* c = pad;  // a lambda may not capture a structured binding
                auto b = [c](SDL_GameControllerButton button) {
                    return SDL_GameControllerGetButton(c, button) != 0;
                };
                auto v = StickFromController(
                    SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                    SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY),
                    b(SDL_CONTROLLER_BUTTON_DPAD_UP), b(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                    b(SDL_CONTROLLER_BUTTON_DPAD_LEFT), b(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
                if (v) want = {true, *v};
                // A left stick pushed well over is one move of the focus, like a d-pad press.
                auto dir = StickNav(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                    SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
                auto& last = stickNav_[id];
                // Only a change of direction counts: right, right, centre, right over four updates
                // gives two presses.
                if (dir && dir != last) input_.PressNav(NavOf(*dir), seat);
                last = dir;
            }
        }
        auto& sent = sent_[size_t(seat - 1)];
        // An idle seat matches what was last sent, so a release goes out once and not every frame.
        if (want.held == sent.held && want.value == sent.value) continue;
        if (want.held)
            input_.HoldStick(seat, want.value);
        else
            input_.ReleaseStick(seat);
        sent = want;
    }
}

}  // namespace engine::sdl
