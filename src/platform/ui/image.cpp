#include "platform/ui/image.h"

#include "platform/core/engine.h"

namespace engine {

void Image::Draw(Painter& p) {
    if (fill_ <= 0.0f || color.a == 0) return;
    Object& o = object();
    Vec2 size = o.WorldSize();
    if (size.x <= 0.5f || size.y <= 0.5f) return;
    Vec2 center = o.position().xy();
    float deg = o.worldRotation();
    if (fill_ < 1.0f) {
        // Keep the left edge, shorten from the right.
        float cut = size.x * (1.0f - fill_);
        center = center - Vec2::Rotate({cut * 0.5f, 0}, deg);
        size.x -= cut;
    }
    if (sprite && sprite->draw) {
        SpriteRect r{center, size, deg, color, static_cast<float>(Engine::Get().appTime())};
        sprite->draw(p, r);
        return;
    }
    if (circle) {
        p.Circle(center, std::min(size.x, size.y) * 0.5f, color);
        return;
    }
    float scale = o.worldScale().y;
    p.Rect(center, size, deg, color, cornerRadius * std::abs(scale));
}

}  // namespace engine
