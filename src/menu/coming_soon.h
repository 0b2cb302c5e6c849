#pragma once
#include <string>

#include "platform/core/object.h"

namespace Scuffleton {

// The scene that stands in for a mini-game not built yet: a card with its name and picture
// saying it is coming, and a home button ("btnHome") back to "MainMenu". It has no seat panel
// and no match.
void BuildComingSoonScene(engine::Object& canvas, const std::string& sceneName);

}  // namespace Scuffleton
