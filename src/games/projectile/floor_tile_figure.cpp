/*
 * Paints a floor tile as two rounded rectangles, a darker base under a smaller face.
 */
#include "games/projectile/floor_tile_figure.h"

#include "platform/core/painter.h"

namespace Scuffleton::Projectile {

void FloorTileFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    engine::Vec2 size = o.WorldSize();
    float s = o.worldScale().y;
    engine::Vec2 c = o.position().xy();
    auto shade = [](engine::Color k, int d) {
        auto ch = [d](unsigned char v) {
            // Clamping stops a dark channel from wrapping round: 10 - 22 gives 0, not 244.
            int x = v + d;
            return static_cast<unsigned char>(x < 0 ? 0 : (x > 255 ? 255 : x));
        };
        return engine::Color{ch(k.r), ch(k.g), ch(k.b), k.a};
    };
    p.Rect(c, size - engine::Vec2{6 * s, 6 * s}, 0, shade(color, -22), 14 * s);
    // The shift up and left leaves a rim of 3 on the left, 7 on the right, 2 above and 8 below, at
    // scale 1.
    p.Rect(c + engine::Vec2{-2 * s, 3 * s}, size - engine::Vec2{16 * s, 16 * s}, 0, color, 10 * s);
}

}  // namespace Scuffleton::Projectile
