/*
 * Draws a drill as a grooved shaft with a conical bit at its front, laid out along `forward` and
 * limited to the rectangle of `clip`. Three separate signals shape the picture: the head's
 * warning(), the parent's box collider being enabled (deadly), and the "2_Turned" animation, which
 * moves the grooves and flutes. Shaft parts are built as boxes and cut to the view before
 * painting, while the bit is either drawn whole or left out.
 */
#include "games/game5/drill_figure.h"

#include <algorithm>
#include <cmath>

#include "games/game5/head_counter_sink.h"
#include "games/grid/warning_sign.h"
#include "match/figures.h"
#include "platform/core/painter.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game5 {

using engine::Color;
using engine::Vec2;

namespace {

// An axis-aligned rectangle. Check empty() before using size(), which goes negative when `lo` lies
// past `hi`.
struct Box {
    Vec2 lo, hi;
    bool empty() const { return lo.x >= hi.x || lo.y >= hi.y; }
    Vec2 center() const { return (lo + hi) * 0.5f; }
    Vec2 size() const { return hi - lo; }
};

Box Cut(Box a, Box b) {
    return {{std::max(a.lo.x, b.lo.x), std::max(a.lo.y, b.lo.y)},
            {std::min(a.hi.x, b.hi.x), std::min(a.hi.y, b.hi.y)}};
}

Box Around(Vec2 c, Vec2 size) {
    return {c - size * 0.5f, c + size * 0.5f};
}

}  // namespace

void DrillFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    HeadCounterSink* h = head.get();
    const engine::Object* unit = o.parent();
    auto* deadlyBox = unit ? unit->Get<engine::BoxCollider>() : nullptr;
    bool deadly = deadlyBox && deadlyBox->enabled();
    bool warning = h && h->warning();
    Pose pose = Pose::Of(o);
    bool turning = pose.animation == "2_Turned";

    // Without a `clip` object the view is so large that it cuts nothing.
    Box view{{-1e9f, -1e9f}, {1e9f, 1e9f}};
    if (const engine::Object* a = clip.get()) view = Around(a->position().xy(), a->WorldSize());
    // `forward` has to be a unit vector along one axis: a non-zero x counts as horizontal, and
    // `across` is then vertical.
    bool horizontal = forward.x != 0;
    Vec2 across = horizontal ? Vec2{0, 1} : Vec2{1, 0};
    float len = length * s, w = width * s, hl = headLength * s;
    Vec2 along = forward;
    auto span = [&](float from, float to, float thick) {
        // A box along the unit from `from` to `to` (measured from its centre, forwards).
        Vec2 a = c + along * from, b = c + along * to;
        // Sorting the ends matters when `forward` is negative: with (-1, 0), `from` lies to the
        // right of `to`, and the box would otherwise count as empty.
        Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        Vec2 pad = across * (thick * 0.5f);
        return Box{lo - pad, hi + pad};
    };

    // The shaft, its grooves sliding while it turns.
    Box shaft = Cut(span(-len * 0.5f, len * 0.5f - hl, w * 0.6f), view);
    if (!shaft.empty()) {
        p.Rect(shaft.center() + Vec2{4 * s, -6 * s}, shaft.size(), 0, Color{0, 0, 0, 60});
        Color steel = deadly ? Color{150, 110, 100, 255} : Color{120, 128, 140, 255};
        p.Rect(shaft.center(), shaft.size(), 0, steel, 6 * s);
        float step = 40 * s;
        // Wrapping at one groove spacing makes the motion seamless, as a groove that has moved 40
        // units stands where its neighbour began. At scale 1, 0.13 s gives 52, wrapped to 12.
        float shift = turning ? std::fmod(pose.time * 400 * s, step) : 0;
        for (float d = -len * 0.5f + shift; d < len * 0.5f - hl; d += step) {
            Box g = Cut(span(d, d + 6 * s, w * 0.6f), view);
            if (!g.empty()) p.Rect(g.center(), g.size(), 0, Color{80, 86, 98, 255});
        }
        if (deadly)
            for (float side : {-1.0f, 1.0f}) {
                // Cut on the centre line, then moved sideways to 0.32 of the width, just beyond
                // the shaft's half thickness of 0.3.
                Box edge = Cut(span(-len * 0.5f, len * 0.5f - hl, 6 * s), view);
                if (!edge.empty())
                    p.Rect(edge.center() + across * (side * w * 0.32f), edge.size(), 0,
                           Color{255, 70, 40, 220});
            }
    }

    // The bit: a cone from the head's back to its point.
    Vec2 back = c + along * (len * 0.5f - hl), tip = c + along * (len * 0.5f);
    // A square of side hl + w covers the bit in either orientation. The test stands after the
    // shaft, so a shaft in view is still drawn when its bit is not.
    if (Cut(Around((back + tip) * 0.5f, {hl + w, hl + w}), view).empty()) return;
    bool blink = std::fmod(pose.time, 0.2f) < 0.1f;
    Color bit{196, 150, 70, 255};
    if (deadly) bit = Color{255, 120, 40, 255};
    // Set last so that a warning overrides the deadly colour; it swaps red and yellow every 0.1 s.
    if (warning) bit = blink ? Color{240, 40, 40, 255} : Color{255, 220, 60, 255};
    Vec2 half = across * (w * 0.5f);
    if (warning || deadly) p.Circle((back + tip) * 0.5f, w * 0.85f, Color{255, 60, 40, 70});
    p.Polygon({back + half, tip, back - half}, bit);
    // Spiral flutes, running along the bit while it turns.
    float turn = turning ? pose.time * 6.0f : 0;
    // Three flutes a third of the bit apart run from back to point six times a second. `k` narrows
    // them with the cone: at f = 0.75 a flute starts at a quarter of the half width.
    for (int i = 0; i < 3; ++i) {
        float f = std::fmod(i / 3.0f + turn, 1.0f);
        Vec2 at = back + along * (hl * f);
        float k = 1 - f;
        p.Line(at + half * k, at + along * (hl * 0.25f) - half * (k * 0.6f), 4 * s,
               Color{120, 80, 30, 255});
    }
    if (deadly) p.Circle(tip, w * 0.3f, Color{255, 200, 80, 170});
    if (warning) {
        // A warning sign just in front of the point.
        Grid::WarningSign(p, tip + along * (w * 0.75f), w * 0.75f);
    }
}

}  // namespace Scuffleton::Game5
