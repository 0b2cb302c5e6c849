#pragma once
#include "menu/mode_player_controller.h"
#include "platform/core/object.h"

namespace Scuffleton {

// Builds the seat panel on top of a mini-game scene's canvas: the title, four seat buttons
// "Seat 1" ... "Seat 4" (each starting on "PLAYER" and cycling "PLAYER", "BOT", "NONE"), Play
// ("btnPlay") and close ("btnClose"). The panel is active, so it publishes itself before the
// scene's match controller starts.
ModePlayerController* BuildSeatPanel(engine::Object& canvas);

}  // namespace Scuffleton
