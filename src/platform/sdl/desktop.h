#pragma once
#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace engine::sdl {

struct DesktopOptions {
    std::string title = "Scuffleton";
    // The window's inside at launch; 0 x 0 takes the largest of the screen's shape that fits
    // the display's usable area, title bar and frame included, centred.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    bool vsync = true;
    // Real seconds after which the loop ends by itself; 0 runs until the window is closed.
    double stopAfterSeconds = 0;
    // Each tick advances the game by this many seconds instead of the real time since the
    // last, so two runs draw the same frames (benchmarks comparing pictures); 0 is real time.
    float frameSeconds = 0;
    // Each frame after the input is in and before the engine ticks; false ends the loop.
    std::function<bool(Engine&)> onFrame;
    // The display's safe area in output pixels for an output of that size, where the platform
    // reports one (a notched phone's browser). Without it, the insets the engine started with
    // scale with the window.
    std::function<Insets(int outputWidth, int outputHeight)> safeArea;
    // Each frame once it is drawn and before it is shown: a non-empty path saves the shown
    // screen there as a PNG.
    std::function<std::string(Engine&)> screenshotPath;
};

// Shows the engine in a resizable window, letterboxed, with mouse, touch, keyboard seats and
// game controllers as input, until the window closes or a hook says stop. F11 toggles full
// screen. Whenever the window's size changes the engine's screen takes its shape
// (Engine::FitDisplay), so the layout follows the window; the picture is letterboxed only by
// rounding. Returns 0, or 1 with a message on stderr when the window cannot be made.
int RunDesktop(Engine& engine, const DesktopOptions& options);

}  // namespace engine::sdl
