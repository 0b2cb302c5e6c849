#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class PaintList;

// Names a picture that a painter may keep from frame to frame (Painter::DrawKept); each one made
// has a number of its own.
class KeptPicture {
  public:
    KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    std::uint64_t id() const { return id_; }

  private:
    std::uint64_t id_;
};

// What components draw with. Coordinates are world pixels (origin bottom-left, y up); the
// desktop front end implements it on SDL, tests can implement it to see what was drawn.
class Painter {
  public:
    virtual ~Painter() = default;
    // A rectangle centred on `center`, rotated by `degrees`; `radius` rounds its corners.
    virtual void Rect(Vec2 center, Vec2 size, float degrees, Color color, float radius = 0) = 0;
    virtual void Circle(Vec2 center, float radius, Color color) = 0;
    virtual void Ring(Vec2 center, float radius, float width, Color color) = 0;
    // A filled convex or star-shaped polygon (fanned from its first point).
    virtual void Polygon(const std::vector<Vec2>& points, Color color) = 0;
    virtual void Line(Vec2 a, Vec2 b, float width, Color color) = 0;
    // Text of `pixelHeight` centred vertically on `anchor.y`, placed by `align` on anchor.x,
    // turned by `degrees` about the anchor (180 reads right way up from the far side).
    virtual void Text(const std::string& text, Vec2 anchor, float pixelHeight, Color color,
                      TextAlign align = TextAlign::Center, float degrees = 0) = 0;
    // Width in pixels of `text` at that height.
    virtual float TextWidth(const std::string& text, float pixelHeight) = 0;
    // Draws `picture`, a part of the frame that seldom changes, as `kept`. A painter that can
    // keeps it as an image and shows that again for as long as `picture` stays the same, so
    // it costs one image a frame instead of every shape in it; this one draws it.
    virtual void DrawKept(const KeptPicture& kept, const PaintList& picture);
};

}  // namespace engine
