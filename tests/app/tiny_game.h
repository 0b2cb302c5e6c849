#pragma once
#include "platform/core/engine.h"

namespace app_tests {

// A two-scene game for the runner's tests. "Menu": a "Play" button (label "PLAY") that logs
// "Play clicked" and loads "Arena"; a "Covered" button under a pointer-blocking "Cover"; an
// inactive "Hidden" button; a "Volume" slider at 0.25 across 600 px; a half-filled "Bar"; a
// "Hero" with a voice at half volume, whose child "Body" plays "2-Run"; seat 2's joystick "Stick2",
// which logs its value as it changes; the canvas logs "back" for Esc and "focus lost" / "focus
// gained". "Arena": a "Referee" that logs random draws and after 1 s emits a "result" naming a
// random winner.
void TinyGame(engine::Engine& engine);

// Frames ticked since the last TinyGame setup.
int TinyGameFrames();

}  // namespace app_tests
