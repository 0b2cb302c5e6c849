#pragma once
#include <string>

#include "platform/core/object.h"

namespace Scuffleton::Grid {

// The shape of a grid of cells: cell n sits in row n / cols (row 0 at the top) and column
// n % cols (column 0 on the left), so cells are numbered in reading order.
struct Shape {
    int cols = 6;
    int rows = 8;
    engine::Vec2 pitch{135, 135};

    int count() const { return cols * rows; }
    engine::Vec2 size() const { return {cols * pitch.x, rows * pitch.y}; }
    int At(int row, int col) const { return row * cols + col; }
    // Anchored position of cell n in its grid object.
    engine::Vec2 Cell(int n) const;
    float ColumnX(int col) const { return (col - (cols - 1) * 0.5f) * pitch.x; }
    float RowY(int row) const { return ((rows - 1) * 0.5f - row) * pitch.y; }
};

// The floor of a grid: a tile under each child of its object, in two shades like a board.
// With `followActive` a cell that is off shows `off` with hazard stripes instead, so the
// cells taken out of play stand out at a glance.
class GridFloor : public engine::Component {
  public:
    Shape shape;
    bool followActive = false;
    engine::Color tileA{214, 204, 180, 255};
    engine::Color tileB{196, 184, 158, 255};
    engine::Color gap{70, 60, 52, 255};
    engine::Color off{120, 34, 30, 255};
    engine::Color stripe{250, 196, 40, 120};
    void Draw(engine::Painter& p) override;
};

// A grid object of the shape's size under `parent` at `at`, with one child per cell, named
// `cellName` followed by its number, in cell order. Its floor is returned in `floor`.
engine::Object* CellGrid(engine::Object* parent, const std::string& name,
                         const std::string& cellName, const Shape& shape, engine::Vec2 at,
                         GridFloor** floor = nullptr);

// Four solid walls just outside a rectangle of `size` centred on `parent`, named "wall":
// they keep the characters on it and mean nothing to the hazards.
void Walls(engine::Object* parent, engine::Vec2 size, float thickness = 60);

}  // namespace Scuffleton::Grid
