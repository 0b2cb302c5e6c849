#pragma once
#include "platform/core/math.h"

namespace engine::sdl {

// Where the game's screen sits inside a window or render target: the largest rectangle of the
// screen's aspect that fits, centred, with bars on the other sides.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // target pixels, origin top-left
    int screenWidth = 0, screenHeight = 0;

    // Screen pixels (origin bottom-left, y up) to target pixels (origin top-left, y down).
    Vec2 ToTarget(Vec2 screen) const;
    // Target pixels to screen pixels; points in the bars map outside the screen.
    Vec2 ToScreen(Vec2 target) const;
    bool Contains(Vec2 target) const;
    // Target pixels per screen pixel.
    float scale() const { return screenHeight > 0 ? float(h) / float(screenHeight) : 0.0f; }
};

Letterbox FitScreen(int targetWidth, int targetHeight, int screenWidth, int screenHeight);

// A window's place on the desktop, in desktop coordinates (origin top-left).
struct WindowBox {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const WindowBox&) const = default;
};
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;  // the frame a window manager adds
};

// The window's inside: the largest of the aspect `aspectW`:`aspectH` that fits the usable
// area together with its frame, centred in it (at least 1 x 1).
WindowBox FitWindow(const WindowBox& usable, const WindowBorders& borders, int aspectW,
                    int aspectH);

}  // namespace engine::sdl
