/*
 * Draws the archer, its arrow and the painted target from above. Each Draw reads position and
 * scale afresh from its object and multiplies its sizes by that scale; the archer and arrow also
 * follow the object's rotation. The archer's movement comes wholly from the current Pose, so
 * nothing is stored between frames.
 */
#include "games/game7/figures.h"

#include <cmath>

#include "games/projectile/overlap.h"
#include "match/figures.h"
#include "platform/core/painter.h"

namespace Scuffleton::Game7 {

using engine::Color;
using engine::Vec2;

void ArcherFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    float rot = o.worldRotation();
    // dir points ahead and side across it; building every part from these two makes the whole
    // figure turn with the heading.
    Vec2 dir = Vec2::Rotate({1, 0}, rot);
    Vec2 side = Vec2::Rotate({0, 1}, rot);
    Pose pose = Pose::Of(o);
    bool attack = pose.animation == "2_Attack" && pose.playing;
    // The string comes back over the first 0.25 of the shot, then snaps forward.
    float pull = attack ? (pose.phase < 0.25f ? pose.phase / 0.25f : 0.0f) : 0.0f;
    // Breathing changes the radius by 3 percent either way, about 42.7 to 45.3 at scale 1, and
    // stops during a shot.
    float breathe = attack ? 0.0f : std::sin(pose.time * 2.5f) * 0.03f;
    float r = 44 * s * (1 + breathe);

    // Platform.
    p.Rect(c, {136 * s, 136 * s}, 0, Color{92, 84, 78, 255}, 22 * s);
    p.Rect(c + Vec2{0, 4 * s}, {118 * s, 118 * s}, 0, Color{128, 118, 108, 255}, 16 * s);
    p.Circle(c + Vec2{6 * s, -8 * s}, r * 1.08f, Color{0, 0, 0, 70});
    // Quiver on the back.
    p.Rect(c - dir * (r * 0.7f) + side * (r * 0.45f), {r * 0.9f, r * 0.38f}, rot + 30,
           Color{110, 62, 30, 255}, r * 0.12f);
    // Cloak and hood.
    p.Circle(c, r, Color{34, 78, 44, 255});
    p.Circle(c, r * 0.86f, Color{52, 112, 62, 255});
    p.Circle(c - dir * (r * 0.3f), r * 0.5f, Color{34, 78, 44, 255});
    // Face and eyes, looking at the target.
    Vec2 face = c + dir * (r * 0.32f);
    p.Circle(face, r * 0.4f, Color{236, 196, 160, 255});
    for (float sd : {-1.0f, 1.0f})
        p.Circle(face + dir * (r * 0.16f) + side * (r * 0.15f * sd), r * 0.07f,
                 Color{30, 30, 40, 255});
    // The bow: an arc in front, the string behind it.
    Vec2 hub = c + dir * (r * 0.55f);
    float bowR = r * 0.95f;
    Vec2 prev{};
    // Eleven points from -65 to 65 degrees, 13 apart, give ten segments; the first point only sets
    // prev.
    for (int i = 0; i <= 10; ++i) {
        float a = -65.0f + 13.0f * static_cast<float>(i);
        Vec2 q = hub + Vec2::Rotate(dir, a) * bowR;
        if (i > 0) p.Line(prev, q, 7 * s, Color{120, 70, 30, 255});
        prev = q;
    }
    Vec2 tipA = hub + Vec2::Rotate(dir, -65) * bowR;
    Vec2 tipB = hub + Vec2::Rotate(dir, 65) * bowR;
    // At rest the nock sits 0.42 bowR ahead of the hub, close to cos 65, so the string looks
    // straight. Half drawn it is at 0.045, and near full draw at about -0.33, behind the hub.
    Vec2 nock = hub + dir * (bowR * (0.42f - 0.75f * pull));
    p.Line(tipA, nock, 2.5f * s, Color{240, 240, 230, 255});
    p.Line(tipB, nock, 2.5f * s, Color{240, 240, 230, 255});
    if (attack && pull > 0) {
        // The arrow on the string while it is drawn.
        p.Line(nock, hub + dir * (bowR * 1.2f), 4 * s, Color{150, 100, 50, 255});
    }
    if (attack && pose.phase >= 0.25f && pose.phase < 0.45f) {
        // Runs from 0 to 1 while the phase goes from 0.25 to 0.45. At 0.35 it is 0.5, so the ring
        // has a radius of 0.6 r and an alpha of 100.
        float t = (pose.phase - 0.25f) / 0.2f;
        p.Ring(hub + dir * bowR, r * (0.3f + 0.6f * t), 4 * s,
               Color{255, 255, 255, static_cast<unsigned char>(200 * (1 - t))});
    }
}

void ArrowFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    if (s < 0.02f) return;
    Vec2 c = o.position().xy();
    // Without an area the test is skipped and the arrow is drawn wherever it is.
    if (auto* a = area.get(); a && !Projectile::InsideArea(c, *a, 30 * s)) return;
    float rot = o.worldRotation();
    Vec2 dir = Vec2::Rotate({1, 0}, rot);
    Vec2 side = Vec2::Rotate({0, 1}, rot);
    float len = length * s;
    // The object's position is the middle of the arrow: at length 100 and scale 1 the tip is 50
    // ahead and the tail 50 behind.
    Vec2 tip = c + dir * (len * 0.5f);
    Vec2 tail = c - dir * (len * 0.5f);
    p.Line(tail + Vec2{4 * s, -6 * s}, tip + Vec2{4 * s, -6 * s}, 6 * s, Color{0, 0, 0, 60});
    // The shaft stops 14 short of the tip so it does not poke through the point; the head reaches
    // 24 back and covers its end.
    p.Line(tail, tip - dir * (14 * s), 6 * s, Color{140, 90, 40, 255});
    p.Polygon({tip, tip - dir * (24 * s) + side * (11 * s), tip - dir * (24 * s) - side * (11 * s)},
              Color{70, 74, 84, 255});
    for (float sd : {-1.0f, 1.0f})
        p.Polygon({tail + dir * (22 * s), tail + side * (10 * s * sd), tail + dir * (6 * s)},
                  Color{226, 60, 50, 255});
}

void TargetMarkFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    // Largest disc first: the colours are translucent and each smaller disc has to lie on top to
    // show as a ring.
    p.Circle(c, 72 * s, Color{190, 40, 40, 90});
    p.Circle(c, 54 * s, Color{255, 255, 255, 70});
    p.Circle(c, 36 * s, Color{190, 40, 40, 110});
    p.Circle(c, 16 * s, Color{255, 255, 255, 110});
}

}  // namespace Scuffleton::Game7
