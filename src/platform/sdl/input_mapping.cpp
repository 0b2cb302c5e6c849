/*
 * Turns scancodes and controller axis values into seats, directions and stick vectors, and tracks
 * which controller drives which seat. The mapping functions keep no state; ControllerSeats does,
 * in a map from controller to seat and a list in connection order that must hold the same
 * controllers. SDL's y axis points down, so both controller stick functions negate it to give y
 * up.
 */
#include "platform/sdl/input_mapping.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"

namespace engine::sdl {

std::optional<SeatKey> KeyboardSeatKey(int scancode) {
    using D = StickDirection;
    switch (scancode) {
        case SDL_SCANCODE_W:
            return SeatKey{1, D::Up};
        case SDL_SCANCODE_S:
            return SeatKey{1, D::Down};
        case SDL_SCANCODE_A:
            return SeatKey{1, D::Left};
        case SDL_SCANCODE_D:
            return SeatKey{1, D::Right};
        case SDL_SCANCODE_UP:
            return SeatKey{2, D::Up};
        case SDL_SCANCODE_DOWN:
            return SeatKey{2, D::Down};
        case SDL_SCANCODE_LEFT:
            return SeatKey{2, D::Left};
        case SDL_SCANCODE_RIGHT:
            return SeatKey{2, D::Right};
        case SDL_SCANCODE_I:
            return SeatKey{3, D::Up};
        case SDL_SCANCODE_K:
            return SeatKey{3, D::Down};
        case SDL_SCANCODE_J:
            return SeatKey{3, D::Left};
        case SDL_SCANCODE_L:
            return SeatKey{3, D::Right};
        case SDL_SCANCODE_KP_8:
            return SeatKey{4, D::Up};
        case SDL_SCANCODE_KP_5:
            return SeatKey{4, D::Down};
        case SDL_SCANCODE_KP_4:
            return SeatKey{4, D::Left};
        case SDL_SCANCODE_KP_6:
            return SeatKey{4, D::Right};
        default:
            return std::nullopt;
    }
}

bool IsPressKey(int scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER ||
           scancode == SDL_SCANCODE_SPACE;
}

Nav NavOf(StickDirection d) {
    switch (d) {
        case StickDirection::Up:
            return Nav::Up;
        case StickDirection::Down:
            return Nav::Down;
        case StickDirection::Left:
            return Nav::Left;
        default:
            return Nav::Right;
    }
}

std::optional<StickDirection> StickNav(std::int16_t axisX, std::int16_t axisY) {
    float x = axisX / 32767.0f, y = -axisY / 32767.0f;
    // The stronger axis decides: 16384 alone gives just over 0.5 and counts, 16383 falls just
    // short.
    if (std::max(std::abs(x), std::abs(y)) < 0.5f) return std::nullopt;
    // An exact diagonal goes to the horizontal axis.
    if (std::abs(x) >= std::abs(y)) return x > 0 ? StickDirection::Right : StickDirection::Left;
    return y > 0 ? StickDirection::Up : StickDirection::Down;
}

Vec2 StickFromKeys(bool up, bool down, bool left, bool right) {
    // Opposite keys cancel to 0. Up and right give (1, 1), which is normalized to about (0.71,
    // 0.71), so a diagonal is no stronger than a straight push.
    Vec2 v{float(right) - float(left), float(up) - float(down)};
    return v.Normalized();
}

std::optional<Vec2> StickFromController(std::int16_t axisX, std::int16_t axisY, bool up, bool down,
                                        bool left, bool right) {
    if (up || down || left || right) return StickFromKeys(up, down, left, right);
    // -32768 would read a little past -1.
    Vec2 v{std::max(axisX / 32767.0f, -1.0f), -std::max(axisY / 32767.0f, -1.0f)};
    float length = v.Length();
    // Leaving here also keeps a length of zero out of the division below.
    if (length <= kControllerDeadZone) return std::nullopt;
    // A length of 0.62 becomes (0.62 - 0.24) / 0.76 = 0.5. A push into a corner can be longer than
    // 1 and is capped.
    float scaled = std::min((length - kControllerDeadZone) / (1.0f - kControllerDeadZone), 1.0f);
    return v / length * scaled;
}

int ControllerSeats::FreeSeat(const std::vector<int>& busySeats) const {
    for (int seat = 1; seat <= Input::kSeats; ++seat) {
        bool taken = std::find(busySeats.begin(), busySeats.end(), seat) != busySeats.end();
        // Waiting controllers hold 0, which matches no seat because the search starts at 1.
        for (auto& [id, s] : seats_) taken = taken || s == seat;
        if (!taken) return seat;
    }
    return 0;
}

int ControllerSeats::Add(std::int32_t controller, const std::vector<int>& busySeats) {
    // Adding a known controller again returns its present seat, or 0 if it still waits, and puts
    // no second entry in order_.
    if (auto it = seats_.find(controller); it != seats_.end()) return it->second;
    int seat = FreeSeat(busySeats);
    seats_[controller] = seat;
    order_.push_back(controller);
    return seat;
}

int ControllerSeats::Remove(std::int32_t controller) {
    auto it = seats_.find(controller);
    if (it == seats_.end()) return 0;
    int seat = it->second;
    seats_.erase(it);
    // Must come before the loop below: seats_[id] would create the erased controller again with 0
    // and could hand it its own seat back.
    order_.erase(std::remove(order_.begin(), order_.end(), controller), order_.end());
    // The first controller in connection order that still has 0 takes the seat, without a check
    // for held keyboard keys. The freed seat is returned even when it has been passed on.
    if (seat != 0)
        for (auto id : order_)
            if (seats_[id] == 0) {
                seats_[id] = seat;
                break;
            }
    return seat;
}

// 0 stands both for an unknown controller and for one that waits.
int ControllerSeats::SeatOf(std::int32_t controller) const {
    auto it = seats_.find(controller);
    return it == seats_.end() ? 0 : it->second;
}

}  // namespace engine::sdl
