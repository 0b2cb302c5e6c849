/*
 * Contact only ever clears the flag; PlaceMarker sets it again.
 */
#include "games/projectile/point_check.h"

namespace Scuffleton::Projectile {

void PointCheck::ContactBegin(const engine::Contact& c) {
    if (c.other && c.other->name == "line") isSafe = false;
}

}  // namespace Scuffleton::Projectile
