/*
 * Draws the enemies, their bullets and the spawn pits from plain shapes, keeping no state between
 * frames. An enemy's look follows from the animation name, time and phase in its armature's pose,
 * and AimStrength reads the same pose from outside, so aim lines and body agree. Sizes scale with
 * the object's world scale. Later shapes cover earlier ones, so the order of the draw calls
 * matters.
 */
#include "games/game8/figures.h"

#include <algorithm>
#include <cmath>

#include "games/projectile/overlap.h"
#include "match/figures.h"
#include "platform/core/painter.h"
#include "platform/tween/ease.h"

namespace Scuffleton::Game8 {

using engine::Color;
using engine::Vec2;

namespace {
// Clamped first because converting a float outside 0 to 255 to unsigned char is undefined.
unsigned char A(float a) {
    return static_cast<unsigned char>(std::clamp(a, 0.0f, 255.0f));
}
}  // namespace

// Expects the armature as child 0. An inactive enemy gives 0 before its pose is even read.
float AimStrength(const engine::Object& enemy) {
    const engine::Object* figure = enemy.Child(0);
    if (!figure || !enemy.activeInHierarchy()) return 0;
    Pose pose = Pose::Of(*figure);
    if (pose.animation == "3_Attack") return 1;
    if (pose.animation == "2_Idle") return 0.3f;
    return 0;
}

void EnemyFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    float rot = o.worldRotation();
    Vec2 dir = Vec2::Rotate({1, 0}, rot);
    Pose pose = Pose::Of(o);
    if (pose.animation.empty()) return;
    float r = 56 * s;
    float grow = 1, sink = 0, charge = 0, recoil = 0;
    if (pose.animation == "1_Growup") {
        // OutBack runs past 1 before it settles, so the body swells slightly beyond full size on
        // its way up.
        grow = engine::Evaluate(engine::Ease::OutBack, pose.phase);
        if (!pose.playing) grow = 1;
    } else if (pose.animation == "4_Dive") {
        // A finished dive holds sink at 1: the hole stays open while the body has shrunk to
        // nothing.
        sink = pose.playing ? pose.phase : 1;
    } else if (pose.animation == "3_Attack") {
        // Charges up to the shot at 0.2 s, then kicks back.
        charge = std::clamp(pose.time / 0.2f, 0.0f, 1.0f);
        if (pose.time >= 0.2f) {
            charge = 0;
            // The kick fades over 0.3 s: at 0.35 s recoil is 0.5, and from 0.5 s on it is 0.
            recoil = std::max(0.0f, 1 - (pose.time - 0.2f) / 0.3f);
        }
    }
    // The hole it comes out of and goes back into.
    float hole = pose.animation == "1_Growup" && pose.playing ? 1 - pose.phase : sink;
    if (hole > 0) {
        p.Circle(c, r * 1.1f, Color{20, 12, 28, A(200 * hole)});
        p.Ring(c, r * 1.15f, 8 * s, Color{110, 84, 60, A(220 * hole)});
    }
    float k = grow * (1 - sink);
    if (k <= 0.02f) return;
    float bob = pose.animation == "2_Idle" ? std::sin(pose.time * 4.0f) * 0.04f : 0.0f;
    float rr = r * k * (1 + bob);
    Vec2 at = c - dir * (recoil * 10 * s);
    p.Circle(at + Vec2{6 * s, -8 * s}, rr * 1.05f, Color{0, 0, 0, 80});
    // Spikes round the back.
    for (int i = 0; i < 5; ++i) {
        // Angles 110 to 250 degrees from the heading in steps of 35, even about 180, which leaves
        // the front free for the barrel.
        float a = 110.0f + 35.0f * static_cast<float>(i);
        Vec2 d = Vec2::Rotate(dir, a);
        Vec2 n = Vec2::Rotate(d, 90);
        p.Polygon({at + d * (rr * 1.3f), at + d * (rr * 0.8f) + n * (rr * 0.22f),
                   at + d * (rr * 0.8f) - n * (rr * 0.22f)},
                  Color{70, 30, 96, 255});
    }
    Color body = charge > 0 ? Color{static_cast<unsigned char>(130 + 110 * charge), 50, 120, 255}
                            : Color{122, 56, 170, 255};
    p.Circle(at, rr, Color{70, 30, 96, 255});
    p.Circle(at, rr * 0.88f, body);
    // The barrel along the heading.
    p.Rect(at + dir * (rr * 0.95f), {rr * 0.8f, rr * 0.42f}, rot, Color{60, 26, 80, 255},
           rr * 0.1f);
    // One big eye.
    Vec2 eye = at + dir * (rr * 0.25f);
    p.Circle(eye, rr * 0.42f, Color{255, 250, 230, 255});
    p.Circle(eye + dir * (rr * 0.14f), rr * 0.2f,
             charge > 0 ? Color{230, 30, 30, 255} : Color{40, 20, 50, 255});
    if (charge > 0) {
        Vec2 muzzle = at + dir * (rr * 1.4f);
        p.Circle(muzzle, rr * (0.15f + 0.3f * charge), Color{255, 80, 200, A(120 + 120 * charge)});
        // The ring closes from 0.9 to 0.4 of the body radius while the disc grows from 0.15 to
        // 0.45, so the two nearly meet at the moment of the shot.
        p.Ring(muzzle, rr * (0.9f - 0.5f * charge), 5 * s, Color{255, 120, 220, A(200 * charge)});
    }
    if (recoil > 0) {
        Vec2 muzzle = at + dir * (rr * 1.45f);
        p.Circle(muzzle, rr * 0.4f * recoil, Color{255, 240, 255, A(220 * recoil)});
    }
}

void BulletFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    if (s < 0.02f) return;
    Vec2 c = o.position().xy();
    if (auto* a = area.get(); a && !Projectile::InsideArea(c, *a, 24 * s)) return;
    Vec2 dir = Vec2::Rotate({1, 0}, o.worldRotation());
    float r = radius * s;
    // Farthest blob first, so that brighter ones cover it: i = 3 has 0.4 of the radius and alpha
    // 50, i = 1 has 0.8 and alpha 150.
    for (int i = 3; i >= 1; --i)
        p.Circle(c - dir * (r * 0.9f * static_cast<float>(i)),
                 r * (1 - 0.2f * static_cast<float>(i)),
                 Color{255, 80, 200, A(50.0f * static_cast<float>(4 - i))});
    p.Circle(c, r * 1.5f, Color{255, 80, 200, 70});
    p.Circle(c, r, Color{255, 60, 180, 255});
    p.Circle(c, r * 0.5f, Color{255, 230, 250, 255});
}

void SpawnPitFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    p.Circle(c, 120 * s, Color{40, 30, 52, 90});
    p.Ring(c, 120 * s, 6 * s, Color{30, 22, 40, 120});
    p.Circle(c, 60 * s, Color{30, 22, 40, 110});
}

}  // namespace Scuffleton::Game8
