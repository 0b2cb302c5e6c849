#pragma once
#include <vector>

#include "platform/audio/mixer.h"

namespace engine {

// The game's short effects: "button", "win", "lose", "go" (the start signal), "count" (a
// countdown beat), "out" (a character going out) and one per hazard.
std::vector<Clip> SynthesiseEffects();

}  // namespace engine
