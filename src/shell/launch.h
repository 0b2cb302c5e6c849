#pragma once
#include "platform/core/engine.h"

namespace Scuffleton {

// Sets up a run of the game on `engine`: the engine systems, the preferences ranges, the
// objects that survive every scene load, the scenes; then enters "MainMenu".
void Launch(engine::Engine& engine);

// Everything Launch does before it enters the first scene (tests that drive one scene start
// from here).
void SetUp(engine::Engine& engine);

// Registers "MainMenu" and "Game1" ... "Game8" (used by Launch, and by tests that drive a
// scene without the launch pass).
void RegisterScenes(engine::Engine& engine);

}  // namespace Scuffleton
