/*
 * Fits a rectangle of one aspect into another and converts points between the two spaces.
 * FitScreen does the fitting, FitWindow reuses it on the room left inside a window's frame, and
 * the conversions scale by the resulting box and flip y.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Letterbox FitScreen(int targetWidth, int targetHeight, int screenWidth, int screenHeight) {
    Letterbox lb;
    lb.screenWidth = screenWidth;
    lb.screenHeight = screenHeight;
    // The box stays empty but keeps the screen size given; ToScreen then returns a zero point
    // instead of dividing by zero.
    if (targetWidth <= 0 || targetHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return lb;
    // The tighter side sets the scale: 1600x900 in 800x600 gives min(0.5, 0.67) = 0.5, so a box of
    // 800x450 with y = 75.
    double scale = std::min(double(targetWidth) / screenWidth, double(targetHeight) / screenHeight);
    // Rounded so the box never spills over the target and the bars are balanced.
    lb.w = std::clamp(int(std::lround(screenWidth * scale)), 1, targetWidth);
    lb.h = std::clamp(int(std::lround(screenHeight * scale)), 1, targetHeight);
    // With an odd remainder the spare pixel goes to the right or bottom bar.
    lb.x = (targetWidth - lb.w) / 2;
    lb.y = (targetHeight - lb.h) / 2;
    return lb;
}

WindowBox FitWindow(const WindowBox& usable, const WindowBorders& b, int aspectW, int aspectH) {
    // A frame larger than the usable area still leaves a room of 1.
    const int roomW = std::max(1, usable.w - b.left - b.right);
    const int roomH = std::max(1, usable.h - b.top - b.bottom);
    Letterbox fit = FitScreen(roomW, roomH, std::max(1, aspectW), std::max(1, aspectH));
    return {usable.x + b.left + fit.x, usable.y + b.top + fit.y, fit.w, fit.h};
}

Vec2 Letterbox::ToTarget(Vec2 s) const {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    return {x + s.x * float(w) / float(screenWidth),
            y + (float(screenHeight) - s.y) * float(h) / float(screenHeight)};
}

Vec2 Letterbox::ToScreen(Vec2 t) const {
    if (w <= 0 || h <= 0) return {};
    return {(t.x - float(x)) * float(screenWidth) / float(w),
            float(screenHeight) - (t.y - float(y)) * float(screenHeight) / float(h)};
}

bool Letterbox::Contains(Vec2 t) const {
    // Inclusive at the far edges: touch coordinates run from 0 to 1 both included.
    return t.x >= float(x) && t.x <= float(x + w) && t.y >= float(y) && t.y <= float(y + h);
}

}  // namespace engine::sdl
