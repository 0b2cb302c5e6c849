/*
 * Answers geometry questions directly from transforms and collider settings, without waiting for a
 * physics step. CircleOverlaps and ColliderReach read an object's colliders, while InsideArea and
 * DistanceToEdge use only an area's world size and position, as a rectangle along the axes
 * whatever its rotation.
 */
#include "games/projectile/overlap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"

namespace Scuffleton::Projectile {

using engine::Vec2;

bool CircleOverlaps(Vec2 center, float radius, const engine::Object& o) {
    if (!o.activeInHierarchy() || o.destroyed()) return false;
    Vec2 scale = o.worldScale();
    // Extents need positive scales, but the offsets below use the signed ones so that they follow
    // a mirrored object.
    Vec2 s{std::abs(scale.x), std::abs(scale.y)};
    float rot = o.worldRotation();
    Vec2 at = o.position().xy();
    if (auto* box = o.Get<engine::BoxCollider>(); box && box->enabled()) {
        // A collider size of zero stands for the object's own size.
        Vec2 size = box->size.get() == Vec2{} ? o.size : box->size.get();
        Vec2 half{size.x * s.x * 0.5f, size.y * s.y * 0.5f};
        Vec2 mid = at + Vec2::Rotate({box->offset.get().x * scale.x, box->offset.get().y * scale.y}, rot);
        // Turning the centre into the box's frame makes the nearest point a simple clamp. For half
        // extents 50 by 20 and local (60, 0) it is (50, 0), 10 away, so a radius of 15 overlaps
        // and one of exactly 10 does not.
        Vec2 local = Vec2::Rotate(center - mid, -rot);
        Vec2 nearest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y)};
        if (Vec2::Distance(local, nearest) < radius) return true;
    }
    if (auto* circle = o.Get<engine::CircleCollider>(); circle && circle->enabled()) {
        Vec2 mid = at + Vec2::Rotate({circle->offset.get().x * scale.x, circle->offset.get().y * scale.y}, rot);
        float r = circle->radius * std::max(s.x, s.y);
        if (Vec2::Distance(center, mid) < radius + r) return true;
    }
    return false;
}

// The collider's offset and enabled state are ignored, and a circle takes precedence over a box.
float ColliderReach(const engine::Object& o) {
    float s = std::max(std::abs(o.worldScale().x), std::abs(o.worldScale().y));
    if (auto* c = o.Get<engine::CircleCollider>()) return c->radius * s;
    if (auto* b = o.Get<engine::BoxCollider>()) {
        Vec2 size = b->size.get() == Vec2{} ? o.size : b->size.get();
        return 0.5f * size.Length() * s;
    }
    return 0;
}

bool InsideArea(Vec2 p, const engine::Object& area, float margin) {
    Vec2 half = area.WorldSize() * 0.5f + Vec2{margin, margin};
    Vec2 d = p - area.position().xy();
    return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y;
}

float DistanceToEdge(Vec2 from, Vec2 dir, const engine::Object& area) {
    Vec2 half = area.WorldSize() * 0.5f;
    Vec2 c = area.position().xy();
    Vec2 lo = c - half, hi = c + half;
    if (from.x < lo.x || from.x > hi.x || from.y < lo.y || from.y > hi.y) return 0;
    float best = std::numeric_limits<float>::max();
    // Each axis gives the distance to the side the ray is heading for, and the smaller one wins.
    // From the centre of a 600 by 400 area along (0.6, 0.8) these are 500 and 250, so the result
    // is 250. An axis with almost no movement is left out, which avoids dividing by zero.
    auto axis = [&](float p, float d, float a, float b) {
        if (d > 1e-6f) best = std::min(best, (b - p) / d);
        if (d < -1e-6f) best = std::min(best, (a - p) / d);
    };
    axis(from.x, dir.x, lo.x, hi.x);
    axis(from.y, dir.y, lo.y, hi.y);
    return best == std::numeric_limits<float>::max() ? 0 : best;
}

}  // namespace Scuffleton::Projectile
