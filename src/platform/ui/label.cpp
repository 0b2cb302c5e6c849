#include "platform/ui/label.h"

#include <cmath>

#include "platform/core/painter.h"

namespace engine {

void Label::Draw(Painter& p) {
    if (text.empty() || color.a == 0) return;
    Object& o = object();
    Vec2 scale = o.worldScale();
    float px = fontSize * std::abs(scale.y);
    if (px < 2.0f) return;
    Vec2 center = o.position().xy();
    Vec2 size = o.WorldSize();
    if (fitWidth && size.x > 0) {
        float w = p.TextWidth(text, px);
        if (w > size.x) px *= size.x / w;
    }
    Vec2 anchor = center;
    if (align == TextAlign::Left) anchor.x -= size.x * 0.5f;
    if (align == TextAlign::Right) anchor.x += size.x * 0.5f;
    if (shadow.a > 0) p.Text(text, anchor + Vec2{px * 0.05f, -px * 0.06f}, px, shadow, align);
    p.Text(text, anchor, px, color, align);
}

}  // namespace engine
