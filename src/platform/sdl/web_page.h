#pragma once
// The browser's side of the desktop loop (the web build only): the page paces the frames, its
// storage keeps the preferences, and a small state hook lets the page and its tests see the game.
#ifdef __EMSCRIPTEN__
#include "platform/core/engine.h"
#include "platform/sdl/letterbox.h"

namespace engine::sdl::web {

// Before SDL opens the window: SDL must not yield to the browser by itself (that runs frames
// unpaced); the loop waits for the page's frame callback instead.
void PrepareSdl();
// The page's size in CSS pixels, which is the window's size (SDL draws at the pixel ratio).
void PageSize(int* width, int* height);
// The page's safe area (a notched phone's, from CSS env(safe-area-inset-*)) in output pixels for
// an output of that size.
Insets SafeArea(int outputWidth, int outputHeight);
// Waits for the browser's next animation frame (at the display's rate, none while hidden).
void WaitForNextFrame();
// After each frame: hands a changed preferences file to the browser's storage and records what
// the state hook reports. `view` is where the screen sits in the page, in CSS pixels.
void AfterFrame(Engine& engine, const Letterbox& view);
// The page was hidden: whatever is unsaved goes to the browser's storage now, as the page may
// never come back.
void SavePreferencesNow();

}  // namespace engine::sdl::web
#endif
