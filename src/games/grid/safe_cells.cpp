#include "games/grid/safe_cells.h"

namespace Scuffleton::Grid {

using engine::Vec2;

int NearestCell(Vec2 from, const std::vector<engine::Ref<engine::Object>>& cells) {
    int best = -1;
    float bestDistance = 0;
    // The cells of a grid share their parent: its world transform is worked out once, not
    // once a cell (composing it with the cell's own gives position() exactly).
    const engine::Object* parent = nullptr;
    engine::Object::World parentWorld{};
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::Object* c = cells[i].get();
        if (!c) continue;
        if (c->parent() && c->parent() != parent) {
            parent = c->parent();
            parentWorld = parent->WorldTransform();
        }
        Vec2 at = c->parent() ? c->ComposeWith(parentWorld).position.xy() : c->position().xy();
        float d = Vec2::Distance(at, from);
        if (best < 0 || d <= bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

Vec2 TowardCell(Vec2 from, const engine::Object* cell, bool& arrived) {
    arrived = true;
    if (!cell) return {};
    Vec2 d = cell->position().xy() - from;
    if (d.Length() < kArrived) return {};
    arrived = false;
    return d.Normalized();
}

}  // namespace Scuffleton::Grid
