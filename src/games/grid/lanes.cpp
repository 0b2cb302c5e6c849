/*
 * Chooses which units cross the grid in a cycle and works out which cells stay safe. DrawApart
 * tries random picks, tests each with Apart, and falls back to Greedy when none passes. MarkLanes
 * then takes the cells crossed by the chosen units, switches them off and returns those left.
 */
#include "games/grid/lanes.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace Scuffleton::Grid {

using engine::Object;

namespace {

// The unit itself is skipped, so Apart can test a list against itself. Sharing either coordinate
// is enough to fail: units at (0, 500) and (0, -500) are not apart.
bool ApartFrom(const Object* unit, const Units& kept) {
    engine::Vec2 a = unit->anchoredPosition();
    for (auto& k : kept) {
        const Object* other = k.get();
        if (!other || other == unit) continue;
        engine::Vec2 b = other->anchoredPosition();
        if (a.x == b.x || a.y == b.y) return false;
    }
    return true;
}

// One unit at a time, in a random order, each kept when apart from the kept ones.
Units Greedy(size_t count, const UnitList& units) {
    // The shuffle works on a copy, leaving the caller's pool in its order.
    std::vector<engine::Ref<Object>> order(units.begin(), units.end());
    auto& random = engine::Engine::Get().random();
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
        std::swap(order[static_cast<size_t>(i)],
                  order[static_cast<size_t>(random.Range(0, i + 1))]);
    Units kept;
    for (auto& u : order) {
        if (kept.size() >= count) break;
        if (const Object* o = u.get(); o && ApartFrom(o, kept)) kept.push_back(u);
    }
    // The first live unit has nothing to clash with, so a count of one or more yields at least one
    // unit if any is live.
    return kept;
}

}  // namespace

bool Apart(const Units& units) {
    for (auto& u : units)
        if (const Object* o = u.get(); o && !ApartFrom(o, units)) return false;
    return true;
}

Units DrawApart(int count, const UnitList& units) {
    // A negative count becomes 0, and a count of 5 with 3 units becomes 3.
    size_t n = std::min(static_cast<size_t>(std::max(count, 0)), units.size());
    if (n == 0) return {};
    for (int i = 0; i < kMaxDraws; ++i) {
        Units pick =
            RandomSingleObject<engine::Ref<Object>>::GetRandomList(static_cast<int>(n), units);
        if (Apart(pick)) return pick;
    }
    return Greedy(n, units);
}

Units MarkLanes(const Units& cells, const std::vector<const std::vector<int>*>& crossed) {
    auto cell = [&](int n) -> Object* {
        return n >= 0 && static_cast<size_t>(n) < cells.size() ? cells[static_cast<size_t>(n)].get()
                                                               : nullptr;
    };
    // Cells switched off in the previous cycle must come back on before the new lanes are marked,
    // or the safe area would shrink from cycle to cycle.
    for (size_t n = 0; n < cells.size(); ++n)
        if (Object* c = cell(static_cast<int>(n))) c->SetActive(!NeverSafe(static_cast<int>(n)));
    for (const std::vector<int>* lane : crossed) {
        if (!lane) continue;
        for (int n : *lane)
            if (Object* c = cell(n)) c->SetActive(false);
    }
    // A cell that is on under a switched-off parent does not count, so a hidden grid yields an
    // empty list.
    Units safe;
    for (auto& c : cells)
        if (c && c->activeInHierarchy()) safe.push_back(c);
    return safe;
}

}  // namespace Scuffleton::Grid
