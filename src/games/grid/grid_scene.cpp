/*
 * Builds a board of numbered cells from a Shape and paints its floor. CellGrid makes one child
 * object for each cell and attaches a GridFloor. On each draw the floor walks those children, so
 * moving a cell or switching it off shows in the picture without any call to the floor. Walls adds
 * the colliders around the board.
 */
#include "games/grid/grid_scene.h"

#include <algorithm>

#include "platform/core/painter.h"
#include "platform/physics/collider.h"
#include "util/ui_kit.h"

namespace Scuffleton::Grid {

using engine::Object;
using engine::Vec2;

// Positions are measured from the grid's centre, y upwards. With 6 columns, 8 rows and a pitch of
// 135, cell 8 is row 1, column 2, at (-67.5, 337.5).
Vec2 Shape::Cell(int n) const {
    return {ColumnX(n % cols), RowY(n / cols)};
}

void GridFloor::Draw(engine::Painter& p) {
    const Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 size = o.WorldSize();
    p.Rect(o.position().xy(), size + Vec2{16 * s, 16 * s}, 0, gap, 18 * s);
    Vec2 tile = shape.pitch * (s * 0.94f);
    Vec2 half = tile * 0.5f;
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        const Object* cell = o.Child(i);
        Vec2 c = cell->position().xy();
        int n = static_cast<int>(i);
        if (followActive && !cell->activeSelf()) {
            p.Rect(c, tile, 0, off, 14 * s);
            // Diagonal hazard stripes, clipped to the tile.
            for (float d = -tile.x; d < tile.x; d += 34 * s) {
                // A stripe is the line y = x - d, so keeping y inside the tile limits x to d plus
                // or minus half.y. On a 100 by 100 tile, d = 80 runs from x = 30 to x = 50.
                Vec2 a{std::max(-half.x, d - half.y), 0}, b{std::min(half.x, d + half.y), 0};
                if (a.x >= b.x) continue;
                a.y = a.x - d;
                b.y = b.x - d;
                p.Line(c + a, c + b, 11 * s, stripe);
            }
            continue;
        }
        // The row is added because with an even number of columns n % 2 alone would paint whole
        // columns in one shade.
        bool dark = ((n % shape.cols) + (n / shape.cols)) % 2 == 1;
        p.Rect(c, tile, 0, dark ? tileB : tileA, 14 * s);
    }
}

Object* CellGrid(Object* parent, const std::string& name, const std::string& cellName,
                 const Shape& shape, Vec2 at, GridFloor** floor) {
    Object* grid = Kit::Node(parent, name, at, shape.size());
    auto* f = grid->Add<GridFloor>();
    f->shape = shape;
    // Cells must be added in this order: Draw takes a child's index as its cell number.
    for (int n = 0; n < shape.count(); ++n)
        Kit::Node(grid, cellName + std::to_string(n), shape.Cell(n), shape.pitch);
    if (floor) *floor = f;
    return grid;
}

void Walls(Object* parent, Vec2 size, float t) {
    Vec2 half = size * 0.5f;
    struct Side {
        Vec2 at, size;
    };
    // The left and right walls reach t beyond the top and bottom, which closes the corners.
    for (const Side& side :
         {Side{{-half.x - t * 0.5f, 0}, {t, size.y + 2 * t}},
          Side{{half.x + t * 0.5f, 0}, {t, size.y + 2 * t}},
          Side{{0, half.y + t * 0.5f}, {size.x, t}}, Side{{0, -half.y - t * 0.5f}, {size.x, t}}}) {
        Object* w = Kit::Node(parent, "wall", side.at, side.size);
        auto* box = w->Add<engine::BoxCollider>();
        box->size = side.size;
        box->friction = 0;
    }
}

}  // namespace Scuffleton::Grid
