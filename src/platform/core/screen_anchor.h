#pragma once
#include "platform/core/object.h"

namespace engine {

// Keeps an object laid out for the 1080 x 1920 reference at an edge or corner of the screen,
// or stretched over it, whatever the screen's shape: the object moves by what the screen has
// beyond the reference (the canvas fits the reference both ways, so that is width on wide
// screens and height on tall ones), now and whenever the screen changes.
// Objects between this one and its canvas are expected to sit at the canvas's centre,
// unscaled (full-screen views and panels), or be anchored themselves.
class ScreenAnchor : public Component {
  public:
    // Per axis: -1 to the left or bottom edge, 1 to the right or top edge, 0 stays centred.
    Vec2 edge{};
    // Per axis: the size grows by what the screen has beyond the reference.
    bool stretchX = false, stretchY = false;
    // To the edges of the whole screen rather than its safe area (backdrops, decoration).
    bool wholeScreen = false;

    void Apply();
    // How far this anchor has moved its object from the reference layout, in canvas units
    // (its descendants' anchors take it into account).
    Vec2 shift() const { return shift_; }

  private:
    Vec2 shift_{};    // total, in canvas units
    Vec2 applied_{};  // added to the local position (shift_ less the ancestors' shifts)
    Vec2 grown_{};    // added to the size
};

// Adds an anchor to `o` and applies it at once.
ScreenAnchor* AnchorToEdge(Object* o, Vec2 edge);
// Adds an anchor that stretches `o` over the whole screen on the axes asked for (and keeps it
// at `edge` on the others) and applies it at once.
ScreenAnchor* StretchOverScreen(Object* o, bool x, bool y, Vec2 edge = {});

}  // namespace engine
