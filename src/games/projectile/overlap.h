#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Projectile {

// Whether a circle (world pixels) overlaps the enabled box or circle collider of `o`, as the
// physics step would find it. Used to test a spot at once instead of a step later.
bool CircleOverlaps(engine::Vec2 center, float radius, const engine::Object& o);

// How far from its centre the collider of `o` reaches, in world pixels: a circle's radius, or
// a box's half diagonal (to its corners); 0 with neither.
float ColliderReach(const engine::Object& o);

// Whether `p` lies within the rectangle of `area` grown by `margin` world pixels all round.
bool InsideArea(engine::Vec2 p, const engine::Object& area, float margin = 0);

// How far from `from` a ray along the unit vector `dir` runs before it leaves the rectangle
// of `area` (0 when `from` lies outside it).
float DistanceToEdge(engine::Vec2 from, engine::Vec2 dir, const engine::Object& area);

}  // namespace Scuffleton::Projectile
