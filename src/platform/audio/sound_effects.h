#pragma once
#include <vector>

#include "platform/audio/mixer.h"

namespace engine {

// The game's short effects: "button", "win", "lose", "go" and one per hazard.
std::vector<Clip> SynthesiseEffects();

}  // namespace engine
