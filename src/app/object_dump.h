#pragma once
#include <iosfwd>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace Scuffleton {

// Rounds to 4 decimals so that logs read the same on every run and machine (and -0 reads 0).
double RoundForLog(double v);

// The fields of a "dump" event: name, active and those the object has among text, position,
// anchored, scale, fill, interactable, value and animation.
nlohmann::json DumpObject(const engine::Object& object);

// Prints every object of the scene and the survivors as an indented tree, marking what a
// script can click, tap or hold, with world centres, so script writers can find names.
void ListObjects(const engine::Engine& engine, std::ostream& out);

}  // namespace Scuffleton
