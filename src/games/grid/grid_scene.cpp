#include "games/grid/grid_scene.h"

#include <algorithm>

#include "platform/core/painter.h"
#include "platform/physics/collider.h"
#include "util/ui_kit.h"

namespace Scuffleton::Grid {

using engine::Object;
using engine::Vec2;

Vec2 Shape::Cell(int n) const { return {ColumnX(n % cols), RowY(n / cols)}; }

void GridFloor::Draw(engine::Painter& p) {
    const Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    Vec2 size = o.WorldSize();
    p.Rect(c, size + Vec2{16 * s, 16 * s}, 0, under, 18 * s);
    if (followActive && stripe.a > 0) {
        // Diagonal stripes across the whole floor; tiles cover them where cells are on.
        float step = 70 * s;
        float half = (size.x + size.y) * 0.5f;
        for (float d = -half; d < half; d += step) {
            Vec2 a = c + Vec2{d - size.y * 0.5f, -size.y * 0.5f};
            Vec2 b = c + Vec2{d + size.y * 0.5f, size.y * 0.5f};
            // Clip the stripe to the floor's box along x.
            float lo = c.x - size.x * 0.5f, hi = c.x + size.x * 0.5f;
            float t0 = 0, t1 = 1;
            float dx = b.x - a.x;
            if (a.x < lo) t0 = std::max(t0, (lo - a.x) / dx);
            if (b.x > hi) t1 = std::min(t1, (hi - a.x) / dx);
            if (t0 >= t1) continue;
            p.Line(a + (b - a) * t0, a + (b - a) * t1, step * 0.3f, stripe);
        }
    }
    Vec2 tile = shape.pitch * (s * 0.94f);
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        const Object* cell = o.Child(i);
        if (followActive && !cell->activeSelf()) continue;
        int n = static_cast<int>(i);
        bool dark = ((n % shape.cols) + (n / shape.cols)) % 2 == 1;
        p.Rect(cell->position().xy(), tile, 0, dark ? tileB : tileA, 14 * s);
    }
}

Object* CellGrid(Object* parent, const std::string& name, const std::string& cellName,
                 const Shape& shape, Vec2 at, GridFloor** floor) {
    Object* grid = Kit::Node(parent, name, at, shape.size());
    auto* f = grid->Add<GridFloor>();
    f->shape = shape;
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
    for (const Side& side : {Side{{-half.x - t * 0.5f, 0}, {t, size.y + 2 * t}},
                             Side{{half.x + t * 0.5f, 0}, {t, size.y + 2 * t}},
                             Side{{0, half.y + t * 0.5f}, {size.x, t}},
                             Side{{0, -half.y - t * 0.5f}, {size.x, t}}}) {
        Object* w = Kit::Node(parent, "wall", side.at, side.size);
        auto* box = w->Add<engine::BoxCollider>();
        box->size = side.size;
        box->friction = 0;
    }
}

}  // namespace Scuffleton::Grid
