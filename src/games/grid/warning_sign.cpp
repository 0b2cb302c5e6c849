/*
 * Draws a yellow triangle with a dark "!" inside it, every measure following from the given size.
 */
#include "games/grid/warning_sign.h"

namespace Scuffleton::Grid {

void WarningSign(engine::Painter& p, engine::Vec2 at, float size) {
    // Top to bottom the triangle spans 1.7 r, about size.
    float r = size * 0.6f;
    p.Polygon({at + engine::Vec2{0, r}, at + engine::Vec2{-r * 0.95f, -r * 0.7f},
               at + engine::Vec2{r * 0.95f, -r * 0.7f}},
              engine::Color{255, 214, 40, 255});
    p.Text("!", at + engine::Vec2{0, -r * 0.1f}, r * 1.1f, engine::Color{40, 30, 20, 255});
}

}  // namespace Scuffleton::Grid
