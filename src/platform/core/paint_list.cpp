/*
 * Records drawing calls as a flat list of items and plays them back in order on a given Painter.
 * An item's numbers sit in one float array whose meaning depends on its kind, so Replay and Bounds
 * must read the slots as the drawing methods filled them. Polygon points and texts are kept in
 * side arrays, which items refer to by index.
 */
#include "platform/core/paint_list.h"

#include <algorithm>
#include <atomic>

namespace engine {

KeptPicture::KeptPicture() {
    // Engines run on several threads at once in simulations.
    static std::atomic<std::uint64_t> next{1};
    // Atomic, so pictures made on different threads still get different numbers.
    id_ = next++;
}

void Painter::DrawKept(const KeptPicture&, const PaintList& picture) {
    // Nothing is kept in this form: the list is played back in full on each call.
    picture.Replay(*this);
}

void PaintList::Clear() {
    items_.clear();
    points_.clear();
    // The strings themselves stay in texts_, for Text to overwrite in the next recording.
    textsUsed_ = 0;
}

bool PaintList::operator==(const PaintList& o) const {
    // Strings past textsUsed_ are left from earlier recordings and do not count. The counts are
    // compared first, so the other list has enough strings to read.
    return items_ == o.items_ && points_ == o.points_ && textsUsed_ == o.textsUsed_ &&
           std::equal(texts_.begin(), texts_.begin() + std::ptrdiff_t(textsUsed_),
                      o.texts_.begin());
}

void PaintList::Add(Kind kind, Color color, std::initializer_list<float> f, int index, int count,
                    TextAlign align) {
    // Slots that a kind does not fill stay zero. The list passed in must fit the array; Rect
    // passes the most, six.
    Item item{kind, align, color, {}, index, count};
    std::copy(f.begin(), f.end(), item.f);
    items_.push_back(item);
}

void PaintList::Rect(Vec2 center, Vec2 size, float degrees, Color color, float radius) {
    Add(Kind::Rect, color, {center.x, center.y, size.x, size.y, degrees, radius});
}

void PaintList::Circle(Vec2 center, float radius, Color color) {
    Add(Kind::Circle, color, {center.x, center.y, radius});
}

void PaintList::Ring(Vec2 center, float radius, float width, Color color) {
    Add(Kind::Ring, color, {center.x, center.y, radius, width});
}

void PaintList::Polygon(const std::vector<Vec2>& points, Color color) {
    // The start index must be taken before the points are appended.
    Add(Kind::Polygon, color, {}, int(points_.size()), int(points.size()));
    points_.insert(points_.end(), points.begin(), points.end());
}

void PaintList::Line(Vec2 a, Vec2 b, float width, Color color) {
    Add(Kind::Line, color, {a.x, a.y, b.x, b.y, width});
}

void PaintList::Text(const std::string& text, Vec2 anchor, float pixelHeight, Color color,
                     TextAlign align, float degrees) {
    if (textsUsed_ == texts_.size())
        texts_.push_back(text);
    else
        texts_[textsUsed_] = text;
    Add(Kind::Text, color, {anchor.x, anchor.y, pixelHeight, degrees}, int(textsUsed_++), 0, align);
}

float PaintList::TextWidth(const std::string& text, float pixelHeight) {
    return measure_ ? measure_->TextWidth(text, pixelHeight) : 0.0f;
}

PaintList::Box PaintList::Bounds() {
    // Starts inside out, so the first shape sets both corners. An empty list returns it that way,
    // with min above max.
    Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    auto add = [&](Vec2 c, float rx, float ry) {
        box.min = {std::min(box.min.x, c.x - rx), std::min(box.min.y, c.y - ry)};
        box.max = {std::max(box.max.x, c.x + rx), std::max(box.max.y, c.y + ry)};
    };
    for (const Item& i : items_) {
        const float* f = i.f;
        switch (i.kind) {
            case Kind::Rect: {
                // Whatever the turn, within the circle through the corners.
                float r = Vec2{f[2], f[3]}.Length() * 0.5f;
                // A 30 by 40 rectangle has a diagonal of 50, so it reaches 25 from its centre at
                // any angle.
                add({f[0], f[1]}, r, r);
                break;
            }
            case Kind::Circle:
                add({f[0], f[1]}, f[2], f[2]);
                break;
            case Kind::Ring:
                // The stroke lies half on each side of the radius: radius 10 and width 4 reach 12.
                add({f[0], f[1]}, f[2] + f[3] * 0.5f, f[2] + f[3] * 0.5f);
                break;
            case Kind::Polygon:
                for (int k = 0; k < i.count; ++k) add(points_[size_t(i.index + k)], 0, 0);
                break;
            case Kind::Line:
                // Half the width around both ends covers the stroke in any direction.
                add({f[0], f[1]}, f[4] * 0.5f, f[4] * 0.5f);
                add({f[2], f[3]}, f[4] * 0.5f, f[4] * 0.5f);
                break;
            case Kind::Text: {
                const float h = f[2];
                // Glyphs reach a little past the measured width and the line's height.
                float w = (measure_ ? measure_->TextWidth(texts_[size_t(i.index)], h) : 0) + h;
                Vec2 c{f[0], f[1]};
                // Turned text may run any way from its anchor, so a square around it takes the
                // full length. Without a measure the width is unknown and a huge reach stands in.
                if (f[3] != 0 || !measure_) {
                    float r = (measure_ ? w : 1e6f) + h;
                    add(c, r, r);
                } else if (i.align == TextAlign::Left) {
                    // Here w already includes h. Measured width 100 at height 20 gives 120, so the
                    // box runs from 10 before the anchor to 110 after it.
                    add({c.x + w * 0.5f - h * 0.5f, c.y}, w * 0.5f, h);
                } else if (i.align == TextAlign::Right) {
                    add({c.x - w * 0.5f + h * 0.5f, c.y}, w * 0.5f, h);
                } else {
                    add(c, w * 0.5f, h);
                }
                break;
            }
        }
    }
    return box;
}

void PaintList::Replay(Painter& p) const {
    for (const Item& i : items_) {
        const float* f = i.f;
        switch (i.kind) {
            case Kind::Rect:
                p.Rect({f[0], f[1]}, {f[2], f[3]}, f[4], i.color, f[5]);
                break;
            case Kind::Circle:
                p.Circle({f[0], f[1]}, f[2], i.color);
                break;
            case Kind::Ring:
                p.Ring({f[0], f[1]}, f[2], f[3], i.color);
                break;
            case Kind::Polygon:
                // Polygon takes a whole vector, so this item's points are copied out of the shared
                // array into a reused buffer.
                scratch_.assign(points_.begin() + i.index, points_.begin() + i.index + i.count);
                p.Polygon(scratch_, i.color);
                break;
            case Kind::Line:
                p.Line({f[0], f[1]}, {f[2], f[3]}, f[4], i.color);
                break;
            case Kind::Text:
                p.Text(texts_[size_t(i.index)], {f[0], f[1]}, f[2], i.color, i.align, f[3]);
                break;
        }
    }
}

}  // namespace engine
