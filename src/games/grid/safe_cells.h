#pragma once
#include <vector>

#include "platform/core/object.h"

namespace Scuffleton::Grid {

// A bot this close to its safe cell's centre stands.
constexpr float kArrived = 50;

// Index of the cell nearest to `from` (world positions), the later one winning a tie; -1
// for no cells.
int NearestCell(engine::Vec2 from, const std::vector<engine::Ref<engine::Object>>& cells);

// The unit vector from `from` towards the cell, or zero when the cell is nearer than
// kArrived (or gone). `arrived` tells which.
engine::Vec2 TowardCell(engine::Vec2 from, const engine::Object* cell, bool& arrived);

}  // namespace Scuffleton::Grid
