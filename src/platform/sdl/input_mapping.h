#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace engine::sdl {

enum class StickDirection { Up, Down, Left, Right };

// A key that drives a keyboard seat's stick.
struct SeatKey {
    int seat = 0;  // 1..4
    StickDirection direction = StickDirection::Up;
};

// Seat 1 WASD, seat 2 arrows, seat 3 IJKL, seat 4 keypad 8/4/5/6; by scancode so every layout
// gets the same physical keys. Returns nothing for any other key.
std::optional<SeatKey> KeyboardSeatKey(int scancode);

// The scancode of an SDL key name ("Escape", "Return", "W", "Up"), or 0 for no such key. It asks
// SDL, so it is in the loaded part of the front end (FrontEnd::scancodeFromName); the rest of this
// file only needs SDL's constants.
int ScancodeFromName(const std::string& name);

// Enter, keypad Enter and Space press the focused control.
bool IsPressKey(int scancode);
Nav NavOf(StickDirection d);
// The focus move of a left stick pushed past half way (SDL axis values, y pointing down), along
// its stronger axis; nothing nearer the centre. Hysteresis comes from the caller's last value.
std::optional<StickDirection> StickNav(std::int16_t axisX, std::int16_t axisY);

// The stick value of a seat whose direction keys are down: unit length, or zero when opposite
// keys cancel (the seat still counts as held).
Vec2 StickFromKeys(bool up, bool down, bool left, bool right);

// A game controller's stick: the d-pad wins while any of it is pressed, otherwise the left stick
// (SDL axis values, y pointing down) outside a radial dead zone, rescaled so it starts at 0.
// Nothing when the controller is at rest.
constexpr float kControllerDeadZone = 0.24f;
std::optional<Vec2> StickFromController(std::int16_t axisX, std::int16_t axisY, bool up, bool down,
                                        bool left, bool right);

// Which seat each game controller drives. A new controller takes the lowest seat that no
// controller owns and that is not busy (its keyboard keys held); with none free it waits and
// gets the next seat a controller gives up.
class ControllerSeats {
  public:
    // Returns the seat given, or 0 while it waits.
    int Add(std::int32_t controller, const std::vector<int>& busySeats = {});
    // Returns the seat freed (0 if it had none); a waiting controller may take it at once.
    int Remove(std::int32_t controller);
    int SeatOf(std::int32_t controller) const;
    const std::map<std::int32_t, int>& seats() const { return seats_; }

  private:
    int FreeSeat(const std::vector<int>& busySeats) const;
    std::map<std::int32_t, int> seats_;  // 0 = waiting
    std::vector<std::int32_t> order_;    // connection order, for who waits longest
};

}  // namespace engine::sdl
