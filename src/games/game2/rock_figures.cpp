/*
 * Draws the boulders, the cave they come out of and the sloping floor from plain shapes, with no
 * sprites. A boulder takes its heading and spin from its parent's body and its fall from the
 * armature's animation; Frame notes where a fall began, and Draw relies on that note to keep the
 * rock near the brink. The cave reads the game manager's spawn timer to time its warning. Sizes
 * are written in arena units and multiplied by the world scale.
 */
#include "games/game2/rock_figures.h"

#include <algorithm>
#include <cmath>

#include "games/game2/game_manager.h"
#include "match/figures.h"
#include "platform/core/painter.h"
#include "platform/physics/body.h"

namespace Scuffleton::Game2 {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kLookColor[GameManager::kLooks] = {
    {138, 134, 128, 255}, {178, 124, 78, 255}, {92, 92, 106, 255}};

// Scales brightness and keeps alpha; the clamp stops a factor above 1 from wrapping a channel
// round.
Color Scaled(Color c, float k) {
    auto ch = [k](unsigned char v) {
        return static_cast<unsigned char>(std::clamp(v * k, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

}  // namespace

void RockLookFigure::Frame() {
    // Every frame, drawn or not, so the brink is where the fall really began.
    auto* a = object().Get<engine::Armature>();
    if (!a || a->animation() != "2_Roi") {
        fallSerial_ = -1;
    } else if (a->playSerial() != fallSerial_) {
        // A new serial means a new play, so the brink is stored once per fall and a reused rock
        // gets a fresh one. Outside a fall the serial is -1, which tells Draw that there is no
        // brink to hold to.
        fallSerial_ = a->playSerial();
        fallFrom_ = object().position().xy();
    }
}

void RockLookFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    Pose pose = Pose::Of(o);
    bool falling = pose.animation == "2_Roi";
    // Limits the drawn distance from the brink while the body moves on: at scale 1, a body 100
    // units past it is drawn 36 past it, in the same direction.
    if (falling && fallSerial_ >= 0) {
        Vec2 on = c - fallFrom_;
        float reach = kFallReach * s;
        if (on.Length() > reach) c = fallFrom_ + on.Normalized() * reach;
    }
    // At phase 1 the rock is down to a quarter of its size and 0.4 of its brightness.
    float shrink = falling ? 1.0f - 0.75f * pose.phase : 1.0f;
    float dark = falling ? 1.0f - 0.6f * pose.phase : 1.0f;
    float r = kRadius * s * shrink;
    // Also keeps a zero scale from reaching the division in roll.
    if (r < 1) return;
    Color base = kLookColor[std::clamp(look, 0, GameManager::kLooks - 1)];

    // Rolling: surface spots slide along the heading and wrap round, as on a turning ball.
    Vec2 vel{};
    if (auto* parent = o.parent())
        if (auto* rb = parent->Get<engine::Body>()) vel = rb->velocity();
    float speed = vel.Length();
    // A rock that hardly moves has no usable heading: it faces straight down, and the division by
    // a speed near zero is avoided.
    Vec2 dir = speed > 1 ? vel / speed : Vec2{0, -1};
    Vec2 side{-dir.y, dir.x};
    // Turns made so far: distance over the circumference. At scale 1 the circumference is about
    // 157, so a speed of 157 makes one turn a second. It uses kRadius rather than r, so the
    // shrinking does not speed up the spin.
    float roll = pose.time * speed / (2 * 3.14159f * kRadius * s);

    if (!falling) {
        // Dust kicked up behind it, longer the faster it goes.
        float len = std::min(speed, 600.0f) / 600.0f;
        // Three puffs, smaller and fainter with distance. The last sits 2.07 r + 0.6 * 3 * 0.4 r
        // less its own share at rest, and 3.27 r behind the centre at speed 600 or more.
        for (int i = 1; i <= 3; ++i) {
            float wob = std::sin(pose.time * 11 + i * 2.1f) * r * 0.2f;
            p.Circle(c - dir * (r * (0.75f + 0.6f * i * (0.4f + len))) + side * wob,
                     r * (0.55f - 0.1f * i),
                     Color{240, 222, 184, static_cast<unsigned char>(190 - 45 * i)});
        }
        p.Circle(c + Vec2{r * 0.18f, -r * 0.22f}, r * 1.02f, Color{0, 0, 0, 80});
    }
    // Three discs from large to small leave a dark outline and a shaded rim around the base
    // colour.
    p.Circle(c, r * 1.06f, Scaled(base, 0.35f * dark));
    p.Circle(c, r, Scaled(base, 0.62f * dark));
    p.Circle(c, r * 0.9f, Scaled(base, dark));
    const float spots[4][3] = {
        {0.1f, -0.35f, 0.26f}, {0.45f, 0.3f, 0.22f}, {0.75f, -0.1f, 0.18f}, {0.3f, 0.05f, 0.14f}};
    for (const auto& sp : spots) {
        // The first spot starts at 0.1, which gives -0.8, near the trailing rim; half a turn later
        // 0.6 gives 0.2, just past the middle.
        float along = std::fmod(sp[0] + roll, 1.0f) * 2 - 1;  // -1..1 across the ball
        float across = sp[1];
        // Nearness to the viewer, which shrinks a spot towards the rim. At along = -1 or 1 it is 0
        // and the spot is skipped, so the jump from the front rim to the back one is never seen.
        // The max keeps the root's argument from going negative.
        float fore = std::sqrt(std::max(0.0f, 1 - along * along - across * across * 0.5f));
        if (fore < 0.25f) continue;
        Vec2 at = c + dir * (along * r * 0.7f) + side * (across * r);
        p.Circle(at, r * sp[2] * fore, Scaled(base, 0.7f * dark));
    }
    p.Circle(c + Vec2{-r * 0.32f, r * 0.32f}, r * 0.22f, Color{255, 255, 255, 45});
}

void RockCaveFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    // The cave mouth just above the spawn point, opening downhill.
    Vec2 mouth = c + Vec2{0, 30 * s};
    p.Rect(mouth + Vec2{0, 10 * s}, {260 * s, 90 * s}, 0, Color{96, 74, 52, 255}, 40 * s);
    p.Rect(mouth, {200 * s, 70 * s}, 0, Color{28, 20, 16, 255}, 34 * s);
    for (float x : {-120.0f, -60.0f, 70.0f, 125.0f})
        p.Circle(mouth + Vec2{x * s, 40 * s}, 26 * s, Color{120, 94, 66, 255});

    GameManager* gm = gameManager.get();
    if (!gm || !gm->released() || gm->isPauseGame) return;
    // The same counter that triggers the spawn, so the warning keeps step with it: at 3.5 s, left
    // is 0.5 and t is 0.5.
    float left = GameManager::kSpawnEvery - gm->countTime2;
    if (left > 1.0f) return;
    // Warning: a red pulse on the floor where the rock comes out, and arrows downhill.
    float t = 1.0f - left;
    // Four pulses in the warning second; the alpha made from them stays between 0 and 240, within
    // a byte.
    float pulse = 0.5f + 0.5f * std::sin(t * 6.2832f * 4);
    auto a = static_cast<unsigned char>(120 + 120 * pulse);
    p.Ring(c, (60 + 40 * t) * s, 10 * s, Color{236, 56, 48, a});
    p.Circle(c, 40 * s, Color{236, 56, 48, static_cast<unsigned char>(60 * pulse)});
    for (int i = 1; i <= 3; ++i) {
        Vec2 tip = c + Vec2{0, (-70.0f - 50.0f * i) * s};
        Color col{236, 56, 48, static_cast<unsigned char>(a * (1.0f - 0.25f * i))};
        p.Line(tip + Vec2{-28 * s, 24 * s}, tip, 10 * s, col);
        p.Line(tip + Vec2{28 * s, 24 * s}, tip, 10 * s, col);
    }
    p.Text("!", mouth, 70 * s, Color{255, 220, 90, a});
}

// The centre and size come in already scaled, while the literal distances are arena units and need
// s. Later shapes cover earlier ones, so the walls and the chasm come last.
void DrawSlope(engine::Painter& p, Vec2 c, Vec2 size, float s) {
    Vec2 half = size * 0.5f;
    // Downhill chevrons, faint, in rows.
    for (int row = 0; row < 7; ++row) {
        float y = c.y + half.y - 260 * s - row * 170 * s;
        for (int col = -2; col <= 2; ++col) {
            Vec2 tip{c.x + col * 200 * s, y};
            Color ink{120, 92, 58, 40};
            p.Line(tip + Vec2{-40 * s, 30 * s}, tip, 9 * s, ink);
            p.Line(tip + Vec2{40 * s, 30 * s}, tip, 9 * s, ink);
        }
    }
    // Pebbles.
    for (int i = 0; i < 24; ++i) {
        // A fixed scatter: a cheap integer hash per pebble.
        unsigned hx = (static_cast<unsigned>(i) * 2654435761u) >> 8, hy = (hx * 40503u + 977u) >> 4;
        // Remainders give fractions from 0 to 0.999, which the margins below keep off the walls
        // and the chasm. Pebble 0 has hx = 0 and hy = 977 >> 4 = 61, so it lies at the left
        // margin, 0.061 of the way up.
        float fx = (hx % 1000) / 1000.0f, fy = (hy % 1000) / 1000.0f;
        Vec2 at{c.x - half.x + 40 * s + fx * (size.x - 80 * s),
                c.y - half.y + 90 * s + fy * (size.y - 160 * s)};
        p.Circle(at, (6 + (i % 3) * 3) * s, Color{150, 118, 80, 120});
    }
    // Rock walls on both sides.
    for (float sd : {-1.0f, 1.0f}) {
        p.Rect({c.x + sd * (half.x - 10 * s), c.y}, {20 * s, size.y}, 0, Color{110, 84, 58, 255});
        for (int i = 0; i < 9; ++i)
            p.Circle({c.x + sd * (half.x - 4 * s), c.y - half.y + (80 + i * 152) * s}, 18 * s,
                     Color{128, 98, 68, 255});
    }
    // The chasm along the bottom edge, with a broken rim.
    float top = c.y - half.y + 40 * s;
    Color pit{24, 16, 12, 255};
    // Reaches from the rim to 20 units below the arena's edge, so the rounded lower corners fall
    // outside the floor.
    p.Rect({c.x, top - 30 * s}, {size.x, 60 * s}, 0, pit, 8 * s);
    const int teeth = 16;
    float w = size.x / teeth;
    for (int i = 0; i < teeth; ++i) {
        float x = c.x - half.x + w * i;
        // Tooth heights repeat as 6, 12 and 18 units, which looks broken yet stays the same from
        // frame to frame.
        float h = ((i * 7) % 3 + 1) * 6.0f * s;
        p.Polygon({{x, top}, {x + w * 0.5f, top + h}, {x + w, top}}, pit);
    }
}

}  // namespace Scuffleton::Game2
