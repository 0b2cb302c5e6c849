#pragma once
#include "platform/ui/sprite.h"

namespace Scuffleton {

// The picture of mini-game `index` (0 to 7, in menu order), drawn by code: the hazard of that
// mini-game with a few characters around it. Any size and aspect works; the arena fills the
// rectangle and the figures keep their proportions. Out-of-range indexes give an empty arena.
engine::SpriteRef GamePicture(int index);

}  // namespace Scuffleton
