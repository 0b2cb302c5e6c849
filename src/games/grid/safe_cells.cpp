#include "games/grid/safe_cells.h"

namespace Scuffleton::Grid {

using engine::Vec2;

int NearestCell(Vec2 from, const std::vector<engine::Ref<engine::Object>>& cells) {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::Object* c = cells[i].get();
        if (!c) continue;
        float d = Vec2::Distance(c->position().xy(), from);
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
