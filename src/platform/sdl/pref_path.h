#pragma once
#include <string>

namespace engine::sdl {

// The per-user data folder of the game (made if missing), ending in a separator; empty when
// the system has none to give.
std::string PrefPath();

}  // namespace engine::sdl
