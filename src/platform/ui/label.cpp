/*
 * Draws one line of text in the object's rectangle: it works out the pixel size, shrinks it if the
 * line is too wide, moves the anchor to the aligned edge, then paints the shadow first so that the
 * text covers it.
 */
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
        // Text 300 wide at 48 px in a rectangle 200 wide is drawn at 32 px.
        if (w > size.x) px *= size.x / w;
    }
    float deg = o.worldRotation();
    Vec2 anchor = center;
    if (align == TextAlign::Left) anchor -= Vec2::Rotate({size.x * 0.5f, 0}, deg);
    if (align == TextAlign::Right) anchor += Vec2::Rotate({size.x * 0.5f, 0}, deg);
    if (shadow.a > 0)
        p.Text(text, anchor + Vec2::Rotate({px * 0.05f, -px * 0.06f}, deg), px, shadow, align, deg);
    p.Text(text, anchor, px, color, align, deg);
}

}  // namespace engine
