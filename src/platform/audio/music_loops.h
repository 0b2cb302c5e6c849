#pragma once
#include <vector>

#include "platform/audio/mixer.h"

namespace engine {

// The music loops: "music_menu" and "music_game1" to "music_game8", four bars each, every
// scene in its own key and tempo. Each clip loops seamlessly.
std::vector<Clip> SynthesiseMusic();

}  // namespace engine
