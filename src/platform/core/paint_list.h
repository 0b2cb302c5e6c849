#pragma once
#include <string>
#include <vector>

#include "platform/core/painter.h"

namespace engine {

// A painter that remembers what it is asked to draw, in order, so that it can be drawn again on
// another painter or compared with what another frame drew. Widths of texts are asked of the
// painter it measures with.
class PaintList : public Painter {
  public:
    explicit PaintList(Painter* measure = nullptr) : measure_(measure) {}
    void SetMeasure(Painter* measure) { measure_ = measure; }

    // Forgets what was drawn, keeping the room it took.
    void Clear();
    bool empty() const { return items_.empty(); }
    // Draws it all again, in the same order.
    void Replay(Painter& p) const;
    // The same drawing, call for call.
    bool operator==(const PaintList& o) const;
    // A box (world pixels) that holds everything drawn, give or take a pixel; texts are
    // measured with the painter it measures with. Empty (min above max) when nothing is.
    struct Box {
        Vec2 min, max;
    };
    Box Bounds();

    void Rect(Vec2 center, Vec2 size, float degrees, Color color, float radius = 0) override;
    void Circle(Vec2 center, float radius, Color color) override;
    void Ring(Vec2 center, float radius, float width, Color color) override;
    void Polygon(const std::vector<Vec2>& points, Color color) override;
    void Line(Vec2 a, Vec2 b, float width, Color color) override;
    void Text(const std::string& text, Vec2 anchor, float pixelHeight, Color color,
              TextAlign align = TextAlign::Center, float degrees = 0) override;
    float TextWidth(const std::string& text, float pixelHeight) override;

  private:
    enum class Kind : unsigned char { Rect, Circle, Ring, Polygon, Line, Text };
    struct Item {
        Kind kind;
        TextAlign align;
        Color color;
        float f[6];
        int index;  // into points_ (with `count`) or texts_
        int count;
        bool operator==(const Item&) const = default;
    };
    void Add(Kind kind, Color color, std::initializer_list<float> f, int index = 0, int count = 0,
             TextAlign align = TextAlign::Center);

    Painter* measure_;
    std::vector<Item> items_;
    std::vector<Vec2> points_;
    std::vector<std::string> texts_;
    size_t textsUsed_ = 0;  // texts_ beyond it are kept for their room
    mutable std::vector<Vec2> scratch_;
};

}  // namespace engine
