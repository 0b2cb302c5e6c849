#pragma once
#include "platform/core/object.h"

namespace Scuffleton {

// Animated waves along the bottom of the menu, filling the object's rectangle. The list's two
// water decorations are two of these with different moods: calm, and a surge that rolls to
// the right while the list is pulled that way.
class WaterWaves : public engine::Component {
  public:
    bool surge = false;
    void Draw(engine::Painter& p) override;
};

// Soft floating blobs in the seat colours behind the menu.
class MenuBackdrop : public engine::Component {
  public:
    void Draw(engine::Painter& p) override;
};

// A ring of dots chasing each other, for the loading cover.
class LoadingSpinner : public engine::Component {
  public:
    void Draw(engine::Painter& p) override;
};

// Pops its object in from zero scale each time it is shown (panel cards).
class PopIn : public engine::Component {
  public:
    float seconds = 0.4f;
    void Enabled() override;
};

}  // namespace Scuffleton
