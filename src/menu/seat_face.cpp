/*
 * Paints a seat's occupant afresh on each draw, keeping no state of its own: the parent's label
 * text picks the picture, so a click on the seat shows at the next draw. Sizes derive from the
 * object's world size, and shapes are layered back to front, so the order of the calls matters.
 */
#include "menu/seat_face.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/painter.h"
#include "platform/ui/label.h"
#include "util/ui_kit.h"

namespace Scuffleton {

using engine::Color;
using engine::Vec2;

using Kit::Darker;

namespace {
constexpr Color kInk{34, 34, 46, 255};
}  // namespace

void SeatFace::Draw(engine::Painter& p) {
    engine::Object& o = object();
    engine::Object* seat = o.parent();
    auto* label = seat ? seat->GetInDescendants<engine::Label>() : nullptr;
    std::string mode = label ? label->text : "";
    Vec2 size = o.WorldSize();
    if (size.x < 2 || size.y < 2) return;
    // Brings the veil's corner radius of 40 to the drawn scale; a mirrored object would otherwise
    // make it negative.
    float k = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    // A 410 x 380 area gives r = 83.6, with the face's centre 45.6 above the middle.
    float r = std::min(size.x, size.y) * 0.22f;
    Vec2 face = c + Vec2{0, size.y * 0.12f};
    float t = static_cast<float>(engine::Engine::Get().appTime());

    if (mode == "NONE") {
        p.Rect(c, size, 0, Color{16, 18, 30, 150}, 40 * k);
        // An empty spot: a dashed ring.
        for (int i = 0; i < 12; ++i) {
            // Each dash spans 16 of its 30 degrees and leaves a gap of 14: 0 to 16, 30 to 46, and
            // so on.
            float a = i * 30.0f * engine::kDeg2Rad, b = (i * 30.0f + 16) * engine::kDeg2Rad;
            p.Line(face + Vec2{std::cos(a), std::sin(a)} * r,
                   face + Vec2{std::cos(b), std::sin(b)} * r, r * 0.12f, Color{255, 255, 255, 150});
        }
        return;
    }
    // The x term shifts the phase, so seats side by side do not bob in step.
    float bob = std::sin(t * 3.0f + c.x * 0.01f) * r * 0.05f;
    face.y += bob;
    if (mode == "BOT") {
        p.Rect(face + Vec2{r * 0.08f, -r * 0.14f}, {r * 2.1f, r * 1.8f}, 0, Color{0, 0, 0, 60},
               r * 0.35f);
        // A robot head in the seat's colour: antenna, square visor, lit eyes.
        p.Line(face + Vec2{0, r * 0.9f}, face + Vec2{0, r * 1.35f}, r * 0.1f,
               Color{230, 230, 240, 255});
        // Ranges from 0.2 to 1, so the alpha below stays within about 51 to 255 and fits an
        // unsigned char.
        float blink = 0.6f + 0.4f * std::sin(t * 5.0f);
        p.Circle(face + Vec2{0, r * 1.4f}, r * 0.16f,
                 Color{255, 90, 80, static_cast<unsigned char>(255 * blink)});
        p.Rect(face, {r * 2.1f, r * 1.8f}, 0, Color{220, 224, 236, 255}, r * 0.35f);
        p.Rect(face, {r * 1.8f, r * 1.5f}, 0, Darker(color, 0.85f), r * 0.28f);
        p.Rect(face + Vec2{0, r * 0.1f}, {r * 1.4f, r * 0.6f}, 0, kInk, r * 0.2f);
        for (float s : {-1.0f, 1.0f})
            p.Rect(face + Vec2{r * 0.36f * s, r * 0.1f}, {r * 0.3f, r * 0.3f}, 0,
                   Color{120, 240, 255, 255}, r * 0.05f);
        p.Rect(face + Vec2{0, -r * 0.5f}, {r * 0.9f, r * 0.12f}, 0, kInk, r * 0.06f);
        return;
    }
    // A person: the round character of the matches.
    p.Circle(face + Vec2{r * 0.08f, -r * 0.14f}, r * 1.05f, Color{0, 0, 0, 60});
    // Each smaller disc covers the middle of the one before, leaving a dark rim and a white ring,
    // both 0.1 r wide.
    p.Circle(face, r, Darker(color, 0.65f));
    p.Circle(face, r * 0.9f, Color{255, 255, 255, 255});
    p.Circle(face, r * 0.8f, color);
    p.Circle(face + Vec2{-r * 0.3f, r * 0.3f}, r * 0.22f, Color{255, 255, 255, 70});
    for (float s : {-1.0f, 1.0f}) {
        Vec2 e = face + Vec2{r * 0.3f * s, r * 0.12f};
        p.Circle(e, r * 0.2f, Color{255, 255, 255, 255});
        p.Circle(e + Vec2{0, -r * 0.04f}, r * 0.1f, kInk);
    }
    p.Rect(face + Vec2{0, -r * 0.35f}, {r * 0.5f, r * 0.1f}, 0, kInk, r * 0.05f);
}

}  // namespace Scuffleton
