/*
 * Fills the object's screen rectangle with a plain shape or a sprite drawn by code. Both drawing
 * passes first ask Place for the centre, size and angle and stop when it says there is nothing to
 * show, so the still and moving parts of a sprite share one geometry, fill cut included.
 */
#include "platform/ui/image.h"

#include "platform/core/engine.h"

namespace engine {

bool Image::Place(Vec2& center, Vec2& size, float& degrees) const {
    if (fill_ <= 0.0f || color.a == 0) return false;
    Object& o = object();
    size = o.WorldSize();
    if (size.x <= 0.5f || size.y <= 0.5f) return false;
    center = o.position().xy();
    degrees = o.worldRotation();
    if (fill_ < 1.0f) {
        // Keep the left edge, shorten from the right.
        float cut = size.x * (1.0f - fill_);
        // Moving the centre back by half the cut, along the rotated x axis, holds the left edge
        // still: width 100 at fill 0.75 loses 25, so the centre shifts by 12.5 and 75 remains.
        center = center - Vec2::Rotate({cut * 0.5f, 0}, degrees);
        size.x -= cut;
    }
    return true;
}

void Image::Draw(Painter& p) {
    Vec2 center, size;
    float deg = 0;
    if (!Place(center, size, deg)) return;
    if (sprite && sprite->draw) {
        SpriteRect r{center, size, deg, color, static_cast<float>(Engine::Get().appTime())};
        sprite->draw(p, r);
        return;
    }
    if (circle) {
        p.Circle(center, std::min(size.x, size.y) * 0.5f, color);
        return;
    }
    float scale = object().worldScale().y;
    p.Rect(center, size, deg, color, cornerRadius * std::abs(scale));
}

void Image::DrawMoving(Painter& p) {
    if (!sprite || !sprite->moving) return;
    Vec2 center, size;
    float deg = 0;
    if (!Place(center, size, deg)) return;
    sprite->moving(p, {center, size, deg, color, static_cast<float>(Engine::Get().appTime())});
}

}  // namespace engine
