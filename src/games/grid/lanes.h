#pragma once
#include <array>
#include <vector>

#include "platform/core/object.h"
#include "util/random_single_object.h"

namespace Scuffleton::Grid {

// Units that cross the grid on lines (drill units, kickers): the choice of a cycle's units
// and the cells they leave safe.
using UnitList = PoolList<engine::Ref<engine::Object>>;
using Units = std::vector<engine::Ref<engine::Object>>;

// Random draws tried before giving up on a choice of units that are all apart.
constexpr int kMaxDraws = 100;
// Cells that are never safe, whatever the cycle.
constexpr std::array<int, 3> kNeverSafe{0, 7, 14};
// Whether cell n is one of them.
constexpr bool NeverSafe(int n) {
    for (int c : kNeverSafe)
        if (c == n) return true;
    return false;
}

// No two of the units share an anchored x or an anchored y (exactly).
bool Apart(const Units& units);

// `count` distinct units drawn through the random pool, drawn again until they are Apart.
// A scene (or a count) without such a choice must not stall the match: after kMaxDraws
// draws the units are taken one by one in a random order, each kept when it is apart from
// those already kept, so the choice may then hold fewer than `count`. The count is capped
// at the number of units.
Units DrawApart(int count, const UnitList& units);

// Marks the cells of a cycle: the never-safe cells off and every other cell on, then off
// every cell that a chosen unit crosses (numbers outside the grid are skipped). Returns the
// cells still active in the hierarchy, in cell order.
Units MarkLanes(const Units& cells, const std::vector<const std::vector<int>*>& crossed);

}  // namespace Scuffleton::Grid
