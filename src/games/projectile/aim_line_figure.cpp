/*
 * Draws a pulsing, moving dashed line from its object along the object's heading. Each draw first
 * settles the strength and the length, stopping early if nothing would show, then paints a faint
 * band, the dashes over it and, if asked, two rings at the end. Nothing is kept between draws: the
 * motion comes from the app time alone.
 */
#include "games/projectile/aim_line_figure.h"

#include <algorithm>
#include <cmath>

#include "games/projectile/overlap.h"
#include "platform/core/engine.h"
#include "platform/core/painter.h"

namespace Scuffleton::Projectile {

using engine::Color;
using engine::Vec2;

void AimLineFigure::Draw(engine::Painter& p) {
    float k = strength ? std::clamp(strength(), 0.0f, 1.0f) : 1.0f;
    if (k <= 0) return;
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 from = o.position().xy();
    Vec2 dir = Vec2::Rotate({1, 0}, o.worldRotation());
    float length = o.size.x * std::abs(o.worldScale().x);
    if (auto* a = area.get()) {
        float edge = DistanceToEdge(from, dir, *a);
        // A set length is still cut at the area's edge: 500 with the edge at 300 gives 300.
        length = length > 0 ? std::min(length, edge) : edge;
    }
    float start = skip * s;
    if (length <= start) return;
    float t = static_cast<float>(engine::Engine::Get().appTime());
    float pulse = 0.75f + 0.25f * std::sin(t * 12.0f);
    auto alpha = [&](float a) {
        return static_cast<unsigned char>(std::clamp(a * k, 0.0f, 255.0f));
    };
    float w = width * s;
    // A soft band under the dashes, so the lane reads even where dashes have gaps.
    p.Line(from + dir * start, from + dir * length, w * 2.2f, color.WithAlpha(alpha(45 * pulse)));
    float dash = 34 * s, gap = 20 * s;
    float shift = std::fmod(t * 160.0f * s, dash + gap);
    // Starting one period early lets a dash slide in at the start. At scale 1 and t = 0.5 the
    // shift is 80 mod 54 = 26, so the first dash covers -28 to 6 and is trimmed to begin at the
    // start.
    for (float d = shift - (dash + gap); d < length; d += dash + gap) {
        float a = std::max(d, start), b = std::min(d + dash, length);
        if (b <= a) continue;
        p.Line(from + dir * a, from + dir * b, w, color.WithAlpha(alpha(230 * pulse)));
    }
    if (reticle) {
        Vec2 end = from + dir * length;
        p.Ring(end, 40 * s, 7 * s, color.WithAlpha(alpha(230 * pulse)));
        p.Ring(end, 18 * s, 6 * s, Color{255, 255, 255, alpha(200)});
    }
}

}  // namespace Scuffleton::Projectile
