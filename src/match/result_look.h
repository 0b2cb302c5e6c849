#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

class GameManagerBase;

// How the result panel reads: a title in words, the winner's character in the winner's colour
// and the panel turned to face the side of the screen where the winner (or, for a loss, the
// person) sits. A time-out with no winner reads as a draw.
namespace ResultLook {

enum class Kind { Win, Draw, Lose };

// The panel's own parts, made by the scene builder inside the result panel's box.
void Build(engine::Object* box);
// Called by the result step once the panel is shown; `winner` is the named winner, if any.
void Show(GameManagerBase& gm, Kind kind, engine::Object* winner);
// Seat 1..4 of a character of the match (0 when it is none of the four).
int SeatOf(const GameManagerBase& gm, const engine::Object* character);

}  // namespace ResultLook

}  // namespace Scuffleton
