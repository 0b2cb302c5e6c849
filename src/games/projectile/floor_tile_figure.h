#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Projectile {

// One slab of the floor grid (the children of BGmatrix): a rounded tile with a bevel.
class FloorTileFigure : public engine::Component {
  public:
    engine::Color color{200, 180, 140, 255};
    void Draw(engine::Painter& p) override;
};

}  // namespace Scuffleton::Projectile
