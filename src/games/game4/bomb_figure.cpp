/*
 * Paints a bomb cell from what its armature and collider report at that moment, keeping nothing
 * between calls. Draw reads the pose first: "1_Warning" gives the red frame and the bomb with its
 * countdown ring, "2_Boom" gives the flash or the fire, and another animation draws nothing.
 * Within "2_Boom" the box collider decides, so the fire shows exactly while the collider is
 * enabled. Sizes come from `deadly` times the world scale, which keeps the picture in step with
 * the area that burns.
 */
#include "games/game4/bomb_figure.h"

#include <algorithm>
#include <cmath>

#include "match/figures.h"
#include "platform/core/painter.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game4 {

using engine::Color;
using engine::Vec2;

namespace {
// The clamp must come before the cast, since converting a float outside 0..255 to unsigned char is
// undefined. The cast truncates: 0.5 gives 127.
unsigned char Alpha(float a) {
    return static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255);
}

// `left` is the share of the warning still to run, 1 down to 0; `time` drives the spark alone,
// whose size swings between 0.5 and 1.
void Bomb(engine::Painter& p, Vec2 c, float r, float time, float left) {
    p.Circle(c + Vec2{r * 0.12f, -r * 0.15f}, r * 1.02f, Color{0, 0, 0, 70});
    p.Circle(c, r, Color{30, 30, 36, 255});
    p.Circle(c + Vec2{-r * 0.35f, r * 0.35f}, r * 0.25f, Color{255, 255, 255, 70});
    // Cap and fuse, the spark flickering at its end.
    Vec2 cap = c + Vec2{r * 0.55f, r * 0.65f};
    p.Rect(cap, {r * 0.45f, r * 0.3f}, -40, Color{70, 70, 80, 255}, r * 0.05f);
    Vec2 tip = cap + Vec2{r * 0.35f, r * 0.4f};
    p.Line(cap, tip, r * 0.1f, Color{150, 120, 80, 255});
    float flick = 0.75f + 0.25f * std::sin(time * 40.0f);
    p.Circle(tip, r * 0.28f * flick, Color{255, 150, 30, 230});
    p.Circle(tip, r * 0.14f * flick, Color{255, 245, 170, 255});
    // The time left before the explosion, as a ring that shrinks to nothing.
    int steps = std::max(1, static_cast<int>(24 * left));
    // The ring starts at 90 degrees and spans 360 * left. At left = 0.5 there are 12 pieces of 15
    // degrees, ending at -90. Keeping at least one step avoids a division by zero.
    for (int i = 0; i < steps; ++i) {
        float a0 = 90 - 360.0f * left * i / steps, a1 = 90 - 360.0f * left * (i + 1) / steps;
        Vec2 d0 = Vec2::Rotate({1, 0}, a0), d1 = Vec2::Rotate({1, 0}, a1);
        p.Line(c + d0 * (r * 1.35f), c + d1 * (r * 1.35f), r * 0.14f, Color{255, 220, 60, 240});
    }
}
}  // namespace

void BombFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    Vec2 area = deadly * s;
    Pose pose = Pose::Of(o);
    auto* box = o.Get<engine::BoxCollider>();
    bool armed = box && box->enabled();
    if (pose.animation == "1_Warning") {
        float pulse = 0.5f + 0.5f * std::sin(pose.time * 12.0f);
        p.Rect(c, area, 0, Color{230, 40, 40, Alpha(0.25f + 0.25f * pulse)}, 16 * s);
        // A red frame, thicker at each pulse.
        float w = (6 + 6 * pulse) * s;
        Color frame{235, 40, 40, 255};
        Vec2 h = area * 0.5f;
        p.Line(c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, w, frame);
        p.Line(c + Vec2{h.x, -h.y}, c + Vec2{h.x, h.y}, w, frame);
        p.Line(c + Vec2{h.x, h.y}, c + Vec2{-h.x, h.y}, w, frame);
        p.Line(c + Vec2{-h.x, h.y}, c + Vec2{-h.x, -h.y}, w, frame);
        // With a `warning` of 1.5 s, 0.75 s into the pose leaves 0.5. The clamp holds the ring at
        // zero if the pose runs on longer; `warning` must be above zero.
        float left = std::clamp(1.0f - pose.time / warning, 0.0f, 1.0f);
        Bomb(p, c, area.x * 0.26f, pose.time, left);
        return;
    }
    if (pose.animation != "2_Boom") return;
    float t = pose.time;
    if (!armed) {
        // The blast before it can hurt: a white flash that swells.
        float k = std::clamp(t / 0.2f, 0.0f, 1.0f);
        // The swelling takes 0.2 s, equal to GameManager::kArming, so the flash reaches full size
        // as the collider comes on.
        p.Circle(c, area.x * (0.25f + 0.35f * k), Color{255, 250, 220, Alpha(1.0f - 0.3f * k)});
        p.Ring(c, area.x * (0.3f + 0.3f * k), 8 * s, Color{255, 200, 80, 255});
        return;
    }
    // Deadly: fire over the whole area, flickering, dimming towards its end.
    float fade = std::clamp(1.2f - t, 0.35f, 1.0f);
    // `fade` stays at 1 until t = 0.2, is 0.5 at t = 0.7 and stops at 0.35 from t = 0.85, so the
    // fire remains visible while it can still hurt.
    p.Rect(c, area, 0, Color{200, 40, 20, Alpha(0.85f * fade)}, 20 * s);
    p.Rect(c, area * 0.8f, 0, Color{255, 120, 20, Alpha(0.9f * fade)}, 18 * s);
    // Seven blobs 51.4 degrees apart close the circle (7 * 51.4 is about 360) and turn 90 degrees
    // a second; adding i to the sine keeps them from swelling together.
    for (int i = 0; i < 7; ++i) {
        float a = i * 51.4f + t * 90.0f;
        float rr = area.x * (0.18f + 0.06f * std::sin(t * 20.0f + i));
        Vec2 at = c + Vec2::Rotate({area.x * 0.22f, 0}, a);
        p.Circle(at, rr, Color{255, 200, 40, Alpha(0.8f * fade)});
    }
    p.Circle(c, area.x * 0.2f, Color{255, 245, 190, Alpha(fade)});
}

}  // namespace Scuffleton::Game4
