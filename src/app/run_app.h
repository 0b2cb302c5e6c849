#pragma once
#include <functional>
#include <iostream>

#include "app/app_options.h"
#include "platform/core/engine.h"

namespace Scuffleton {

// Registers the scenes, builds the survivors and loads the first scene (Launch, in the game).
using GameSetup = std::function<void(engine::Engine&)>;

// Headless, a run without --seconds or --script lasts this long rather than forever.
constexpr double kDefaultHeadlessSeconds = 10.0;
// Headless frames are exactly this long.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

// One run of the game: makes the engine, the preferences store and the event log, calls
// `setup`, then plays frames headless or in the desktop window, with the script if there is
// one, until the script stops, --seconds pass or (headless) the script has run out.
// `out` gets --list-objects; `err` gets every message. Returns the exit code.
int RunApp(const AppOptions& options, const GameSetup& setup, std::ostream& out = std::cout,
           std::ostream& err = std::cerr);

}  // namespace Scuffleton
