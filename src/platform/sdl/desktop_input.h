#pragma once
#include <SDL.h>

#include <array>
#include <map>
#include <optional>

#include "platform/core/input.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/letterbox.h"

namespace engine::sdl {

// Turns SDL's events into the engine's input: the mouse and each touch finger as pointers,
// keyboard seats and game controllers as seat sticks and focus moves, Enter and Space and a
// pad's A as presses, Esc and a pad's B as back, window focus.
class DesktopInput : public KeyAndFocusInput {
  public:
    static constexpr int kMousePointer = 0;
    static constexpr int kFirstFingerPointer = 100;
    static constexpr int kMaxFingers = 10;

    explicit DesktopInput(Input& input) : input_(input) {}
    ~DesktopInput() override;
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Where the screen is shown, in window coordinates (those of mouse events), and the window
    // size that touch coordinates (0..1) are relative to.
    void SetView(const Letterbox& windowBox, int windowWidth, int windowHeight);

    // Returns true when the event was input and has been handled.
    bool Handle(const SDL_Event& e);
    // The events a key press or release and a focus change would bring, for scripts; the seat
    // sticks follow in the same call, as in the window's loop.
    void SendKey(int scancode, bool down) override;
    void SendFocus(bool focused) override;
    // Once per frame after the events: reads the controllers and sends the seat sticks that
    // changed (only changes, so a script's own stick holds are left alone).
    void Update();

    const ControllerSeats& controllerSeats() const { return controllerSeats_; }

  private:
    struct Finger {
        bool down = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        Vec2 last;
    };

    void HandleKey(const SDL_KeyboardEvent& k);
    void HandlePadButton(const SDL_ControllerButtonEvent& b);
    void HandleFinger(const SDL_TouchFingerEvent& f);
    void AddController(int deviceIndex);
    void RemoveController(SDL_JoystickID id);
    // Lifts every pointer and key, as if the player let go when the window went away.
    void LetGoOfEverything();
    bool KeyboardHolds(int seat) const;
    void Pointer(PointerEvent::Type type, int id, Vec2 screen);

    Input& input_;
    Letterbox view_;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    std::array<Finger, kMaxFingers> fingers_{};
    // Per seat, which of up/down/left/right is down.
    std::array<std::array<bool, 4>, Input::kSeats> keys_{};
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    ControllerSeats controllerSeats_;
    std::array<Input::SeatStick, Input::kSeats> sent_{};
    // Per controller, the direction its left stick last pushed the focus (none: near centre).
    std::map<SDL_JoystickID, std::optional<StickDirection>> stickNav_;
};

}  // namespace engine::sdl
