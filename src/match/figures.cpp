#include "match/figures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/painter.h"
#include "util/ui_kit.h"

namespace Scuffleton {

using engine::Color;
using engine::Vec2;

using Kit::Darker;

Pose Pose::Of(const engine::Object& o) {
    Pose pose;
    if (auto* a = o.Get<engine::Armature>()) {
        pose.animation = a->animation();
        pose.time = a->time();
        pose.phase = a->Phase();
        pose.playing = a->isPlaying();
    }
    return pose;
}

void CharacterFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    Vec2 scale = o.worldScale();
    float r = radius * std::abs(scale.y);
    if (r < 1) return;
    Vec2 c = o.position().xy();
    float heading = o.worldRotation();
    Pose pose = Pose::Of(o);
    bool out = pose.animation == "3-Die";
    bool running = pose.playing && (pose.animation == "2-Run" || pose.animation == "2_Run");

    if (out) {
        // Falls flat and fades: shadow shrinks, body greys out, eyes become crosses.
        float t = std::clamp(pose.time / 0.6f, 0.0f, 1.0f);
        Color body = Kit::Faded(Darker(color, 1.0f - 0.45f * t), 1.0f - 0.45f * t);
        p.Circle(c + Vec2{0, -r * 0.15f}, r * (1.05f - 0.1f * t), Color{0, 0, 0, 50});
        p.Rect(c, {r * 2.0f, r * (2.0f - 0.9f * t)}, heading + 20 * t, body, r * (1 - 0.4f * t));
        for (float side : {-1.0f, 1.0f}) {
            Vec2 e = c + Vec2{r * 0.35f * side, r * 0.15f};
            float d = r * 0.16f;
            Color ink{40, 40, 50, static_cast<unsigned char>(230 * (1 - 0.4f * t))};
            p.Line(e + Vec2{-d, -d}, e + Vec2{d, d}, r * 0.08f, ink);
            p.Line(e + Vec2{-d, d}, e + Vec2{d, -d}, r * 0.08f, ink);
        }
        return;
    }
    float bob = running ? std::sin(pose.time * 18.0f) : std::sin(pose.time * 3.0f) * 0.3f;
    Vec2 dir = Vec2::Rotate({1, 0}, heading);
    Vec2 side = Vec2::Rotate({0, 1}, heading);
    // Shadow, feet, body, outline.
    p.Circle(c + Vec2{r * 0.08f, -r * 0.12f}, r * 1.02f, Color{0, 0, 0, 60});
    if (running) {
        float step = std::sin(pose.time * 18.0f) * r * 0.35f;
        p.Circle(c + side * (r * 0.55f) + dir * step, r * 0.28f, Darker(color, 0.6f));
        p.Circle(c - side * (r * 0.55f) - dir * step, r * 0.28f, Darker(color, 0.6f));
    }
    float squash = 1.0f + 0.05f * bob;
    p.Circle(c, r * squash, Darker(color, 0.7f));
    p.Circle(c, r * squash * 0.9f, color);
    p.Circle(c + Vec2{-r * 0.3f, r * 0.3f}, r * 0.25f, Color{255, 255, 255, 60});
    // Eyes look along the heading.
    for (float s : {-1.0f, 1.0f}) {
        Vec2 e = c + dir * (r * 0.42f) + side * (r * 0.3f * s);
        p.Circle(e, r * 0.22f, Color{255, 255, 255, 255});
        p.Circle(e + dir * (r * 0.08f), r * 0.11f, Color{30, 30, 40, 255});
    }
    p.Text("P" + std::to_string(seat), c - dir * (r * 0.3f), r * 0.55f, Color{255, 255, 255, 230});
}

void ResultFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    Vec2 scale = o.worldScale();
    float s = std::abs(scale.y);
    if (s < 0.01f) return;
    Vec2 c = o.position().xy();
    Pose pose = Pose::Of(o);
    float t = std::clamp(pose.time / 1.0f, 0.0f, 1.0f);
    float pop = 1.0f + 0.25f * std::sin(t * 3.14159f);
    float u = 120 * s * pop;
    if (win) {
        // A trophy with rays.
        for (int i = 0; i < 12; ++i) {
            Vec2 d = Vec2::Rotate({1, 0}, i * 30.0f + pose.time * 40.0f);
            p.Line(c + d * (u * 1.1f), c + d * (u * (1.5f + 0.2f * t)), u * 0.08f,
                   Color{255, 220, 90, 160});
        }
        Color gold{255, 196, 64, 255};
        p.Rect(c + Vec2{0, u * 0.25f}, {u * 1.2f, u * 0.9f}, 0, gold, u * 0.4f);
        p.Ring(c + Vec2{-u * 0.7f, u * 0.35f}, u * 0.25f, u * 0.09f, gold);
        p.Ring(c + Vec2{u * 0.7f, u * 0.35f}, u * 0.25f, u * 0.09f, gold);
        p.Rect(c + Vec2{0, -u * 0.4f}, {u * 0.25f, u * 0.5f}, 0, Darker(gold, 0.85f));
        p.Rect(c + Vec2{0, -u * 0.72f}, {u * 0.9f, u * 0.22f}, 0, Darker(gold, 0.7f), u * 0.05f);
        p.Text("1", c + Vec2{0, u * 0.28f}, u * 0.6f, Color{255, 255, 255, 235});
    } else {
        // A grey rain cloud.
        Color cloud{150, 158, 180, 255};
        p.Circle(c + Vec2{-u * 0.45f, u * 0.1f}, u * 0.45f, cloud);
        p.Circle(c + Vec2{u * 0.45f, u * 0.1f}, u * 0.45f, cloud);
        p.Circle(c + Vec2{0, u * 0.35f}, u * 0.55f, cloud);
        p.Rect(c + Vec2{0, -u * 0.05f}, {u * 1.8f, u * 0.5f}, 0, cloud, u * 0.25f);
        for (int i = 0; i < 4; ++i) {
            float x = (i - 1.5f) * u * 0.4f;
            float fall = std::fmod(pose.time * 1.5f + i * 0.27f, 1.0f);
            p.Line(c + Vec2{x, -u * (0.4f + fall * 0.6f)},
                   c + Vec2{x - u * 0.08f, -u * (0.6f + fall * 0.6f)}, u * 0.07f,
                   Color{110, 170, 255, 220});
        }
        for (float sd : {-1.0f, 1.0f})
            p.Circle(c + Vec2{u * 0.25f * sd, u * 0.2f}, u * 0.07f, Color{50, 55, 70, 255});
    }
}

}  // namespace Scuffleton
