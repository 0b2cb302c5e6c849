/*
 * Sets up the arena for hazards that cross the grid on lines. LaneGrid builds the board with its
 * sensor and walls, Obstacles puts solid bodies on the never-safe cells, and LineCells lists what
 * a given line covers. LaneGrid and Obstacles both read kNeverSafe, so the cells switched off and
 * the blocked ones stay the same.
 */
#include "games/grid/lane_scene.h"

#include "games/grid/lanes.h"
#include "platform/physics/body.h"
#include "util/ui_kit.h"

namespace Scuffleton::Grid {

using engine::Object;

std::vector<int> LineCells(const Shape& shape, const Line& line) {
    std::vector<int> cells;
    int count = line.horizontal ? shape.cols : shape.rows;
    for (int i = 0; i < count; ++i) {
        // With 6 columns, row 1 from side +1 gives cells 11, 10 and so on down to 6. With 8 rows,
        // column 2 from side -1 gives 44, 38 and so on up the screen to 2.
        int along = line.side < 0 ? i : count - 1 - i;
        // Rows count down the screen, so a unit from below (side -1) meets the last row first.
        int n =
            line.horizontal ? shape.At(line.index, along) : shape.At(count - 1 - along, line.index);
        cells.push_back(n);
    }
    return cells;
}

Object* LaneGrid(Object* arena, const Shape& shape, GridFloor** floor) {
    GridFloor* f = nullptr;
    Object* grid = CellGrid(arena, "BGmatrix", "cell ", shape, {0, 0}, &f);
    f->followActive = true;
    if (floor) *floor = f;
    grid->Add<engine::BoxCollider>()->isSensor = true;
    // Child index equals cell number here, so the shape needs at least 15 cells to hold cell 14.
    for (int n : kNeverSafe) grid->Child(static_cast<size_t>(n))->SetActive(false);
    Walls(arena, shape.size());
    return grid;
}

void Obstacles(Object* arena, const Shape& shape, const std::string& group, const std::string& name,
               engine::Vec2 size, const std::function<void(Object*)>& dress) {
    Object* node = Kit::Node(arena, group, {0, 0});
    for (int n : kNeverSafe) {
        Object* o = Kit::Node(node, name, shape.Cell(n), size);
        o->Add<engine::BoxCollider>()->friction = 0;
        if (dress) dress(o);
    }
}

engine::BoxCollider* StillSensor(Object* o) {
    auto* still = o->Add<engine::Body>();
    still->gravityScale = 0;
    still->fixedRotation = true;
    // A box already on the object is reused, which keeps the size it was given.
    auto* box = o->Get<engine::BoxCollider>();
    if (!box) box = o->Add<engine::BoxCollider>();
    box->isSensor = true;
    return box;
}

}  // namespace Scuffleton::Grid
