#pragma once
#include <functional>
#include <string>
#include <vector>

#include "games/grid/grid_scene.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Grid {

// Scene pieces of the grids whose hazards cross them on lines (drill units, kickers).

// A line across the grid and the side its unit comes from.
struct Line {
    bool horizontal = true;
    int index = 0;  // row or column
    int side = -1;  // -1: waits on the negative side and runs towards +; +1 the other way

    // The way its unit runs.
    engine::Vec2 forward() const {
        float f = -static_cast<float>(side);
        return horizontal ? engine::Vec2{f, 0} : engine::Vec2{0, f};
    }
    // The point on the line `distance` from the grid's centre, on the side its unit waits.
    engine::Vec2 Beyond(const Shape& shape, float distance) const {
        float d = static_cast<float>(side) * distance;
        return horizontal ? engine::Vec2{d, shape.RowY(index)}
                          : engine::Vec2{shape.ColumnX(index), d};
    }
};

// The cells a unit on the line crosses, in the order it meets them.
std::vector<int> LineCells(const Shape& shape, const Line& line);

// The grid "BGmatrix" under `arena`: cells "cell N" with a floor that marks the cells off,
// a sensor box of the grid's size (the units tell by it when they reach or leave the grid),
// walls that keep the characters on it, and the never-safe cells off from the start.
engine::Object* LaneGrid(engine::Object* arena, const Shape& shape, GridFloor** floor);

// A solid obstacle of `size` named `name` on each never-safe cell, under a node named
// `group`; `dress` gives it its figure.
void Obstacles(engine::Object* arena, const Shape& shape, const std::string& group,
               const std::string& name, engine::Vec2 size,
               const std::function<void(engine::Object*)>& dress);

// Makes the box collider of `o` (a new one of the object's size if it has none) a sensor on
// a dynamic body without gravity that nothing moves. Box2D pairs a body-less collider only
// with a dynamic body, so hazards moved by their tweens can be bare colliders and still hear
// this one: a moving one wakes it, and one awake body costs each physics step less than one
// for every moving hazard.
engine::BoxCollider* StillSensor(engine::Object* o);

}  // namespace Scuffleton::Grid
