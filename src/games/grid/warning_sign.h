#pragma once
#include "platform/core/painter.h"

namespace Scuffleton::Grid {

// The yellow triangle with "!" that stands by a hazard about to strike; `size` is its
// height in pixels.
void WarningSign(engine::Painter& p, engine::Vec2 at, float size);

}  // namespace Scuffleton::Grid
