#pragma once
#include "platform/core/object.h"
#include "platform/ui/sprite.h"

namespace engine {

// A rectangle of colour, or a sprite, filling the object's screen rectangle. The fill amount
// cuts it from the left (0 shows nothing, 1 all of it). With `blocksPointer` it stops presses
// from reaching what lies behind it (covers, panels).
class Image : public Component {
  public:
    Color color{255, 255, 255, 255};
    SpriteRef sprite;
    float cornerRadius = 0;  // reference units
    bool circle = false;
    bool blocksPointer = false;

    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = Clamp01(f); }

    void Draw(Painter& p) override;
    // The sprite's moving part.
    void DrawMoving(Painter& p) override;
    bool TakesPointer() const override { return blocksPointer; }

  private:
    // Where the image draws this frame; false when it shows nothing.
    bool Place(Vec2& center, Vec2& size, float& degrees) const;
    float fill_ = 1.0f;
};

}  // namespace engine
