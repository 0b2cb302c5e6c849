/*
 * Draws the penguins, a character's fall into the water, the snow ramp and the ice floe from plain
 * shapes. PenguinFigure picks a standing, sliding or leaping look from the armature's animation;
 * its Frame records where a leap began, and Draw needs that to place the splash. The ramp reads
 * the game manager's timer to announce a wave. Arena units are multiplied by the world scale, and
 * shapes are painted from back to front.
 */
#include "games/game3/penguin_figures.h"

#include <algorithm>
#include <cmath>

#include "games/game3/game_manager.h"
#include "match/figures.h"
#include "platform/core/painter.h"
#include "platform/physics/body.h"

namespace Scuffleton::Game3 {

using engine::Color;
using engine::Vec2;

namespace {
constexpr float kPi = 3.14159265f;
constexpr Color kBlack{28, 32, 44, 255};
constexpr Color kWhite{246, 248, 252, 255};
constexpr Color kOrange{250, 150, 40, 255};
// The same colour as the arena floor in BuildScene, so a sinking character blends into the water;
// change both together.
constexpr Color kSea{38, 98, 170, 255};

// Multiplies the colour's own alpha rather than replacing it: 0.5 on an alpha of 60 gives 30.
Color Alpha(Color c, float a) {
    return c.WithAlpha(static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * c.a));
}

// From a at t = 0 to b at t = 1: 200 and 100 at 0.25 give 175. The channels are subtracted as int,
// so a falling channel does not wrap.
Color Mix(Color a, Color b, float t) {
    auto m = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(x + (y - x) * std::clamp(t, 0.0f, 1.0f));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The upright pose, always facing the viewer. The feet come before the body so that it covers
// their upper part.
void StandingPenguin(engine::Painter& p, Vec2 c, float r, float a) {
    p.Circle(c + Vec2{0, -r * 0.9f}, r * 0.5f, Alpha(Color{0, 0, 0, 60}, a));
    for (float sd : {-1.0f, 1.0f})
        p.Circle(c + Vec2{sd * r * 0.3f, -r * 0.85f}, r * 0.2f, Alpha(kOrange, a));
    p.Rect(c, {r * 1.5f, r * 1.9f}, 0, Alpha(kBlack, a), r * 0.72f);
    p.Rect(c + Vec2{0, -r * 0.12f}, {r * 1.05f, r * 1.45f}, 0, Alpha(kWhite, a), r * 0.5f);
    for (float sd : {-1.0f, 1.0f}) {
        p.Rect(c + Vec2{sd * r * 0.78f, -r * 0.05f}, {r * 0.28f, r * 0.9f}, sd * 12,
               Alpha(kBlack, a), r * 0.14f);
        Vec2 e = c + Vec2{sd * r * 0.24f, r * 0.5f};
        p.Circle(e, r * 0.13f, Alpha(kWhite, a));
        p.Circle(e, r * 0.07f, Alpha(kBlack, a));
    }
    p.Polygon(
        {c + Vec2{-r * 0.16f, r * 0.32f}, c + Vec2{r * 0.16f, r * 0.32f}, c + Vec2{0, r * 0.1f}},
        Alpha(kOrange, a));
}

// dir must have length 1, because offsets along it and along side, its left-hand normal, are given
// in multiples of r.
void SlidingPenguin(engine::Painter& p, Vec2 c, float r, Vec2 dir, float time, float a) {
    Vec2 side{-dir.y, dir.x};
    float heading = std::atan2(dir.y, dir.x) * engine::kRad2Deg;
    // Spray behind.
    for (int i = 1; i <= 3; ++i)
        p.Circle(c - dir * (r * (0.9f + 0.35f * i)) + side * (r * 0.25f * std::sin(time * 9 + i)),
                 r * (0.2f - 0.04f * i), Alpha(Color{255, 255, 255, 150}, a));
    p.Rect(c + Vec2{r * 0.1f, -r * 0.15f}, {r * 2.0f, r * 1.3f}, heading,
           Alpha(Color{0, 0, 0, 50}, a), r * 0.65f);
    // Flippers paddle.
    float flap = std::sin(time * 12) * 25;
    // The angle to the heading swings between 10 and 60 degrees, and sd mirrors it for the other
    // flipper.
    for (float sd : {-1.0f, 1.0f})
        p.Rect(c + side * (sd * r * 0.68f) - dir * (r * 0.1f), {r * 0.9f, r * 0.26f},
               heading + sd * (35 + flap), Alpha(kBlack, a), r * 0.13f);
    for (float sd : {-1.0f, 1.0f})
        p.Circle(c - dir * (r * 0.95f) + side * (sd * r * 0.22f), r * 0.16f, Alpha(kOrange, a));
    // Painted after the flippers and feet to hide where they join.
    p.Rect(c, {r * 2.0f, r * 1.3f}, heading, Alpha(kBlack, a), r * 0.65f);
    p.Rect(c - dir * (r * 0.05f), {r * 1.4f, r * 0.8f}, heading, Alpha(kWhite, a), r * 0.4f);
    Vec2 head = c + dir * (r * 0.72f);
    p.Circle(head, r * 0.48f, Alpha(kBlack, a));
    for (float sd : {-1.0f, 1.0f}) {
        Vec2 e = head + dir * (r * 0.16f) + side * (sd * r * 0.2f);
        p.Circle(e, r * 0.12f, Alpha(kWhite, a));
        p.Circle(e + dir * (r * 0.04f), r * 0.06f, Alpha(kBlack, a));
    }
    p.Polygon({head + dir * (r * 0.68f), head + dir * (r * 0.34f) + side * (r * 0.14f),
               head + dir * (r * 0.34f) - side * (r * 0.14f)},
              Alpha(kOrange, a));
}

}  // namespace

void PenguinFigure::Frame() {
    // Every frame, drawn or not, so the splash is where the leap really began. Only a new
    // Play can start a leap, so the animation's name is looked at only after one.
    if (!armature_) armature_ = object().Get<engine::Armature>();
    const engine::Armature* a = armature_;
    if (!a) {
        jumpSerial_ = -1;
        return;
    }
    if (a->playSerial() == seenSerial_) return;
    // Noted for other animations as well, so the name is compared once per Play and not in each
    // frame.
    seenSerial_ = a->playSerial();
    if (a->animation() == "3_Jump") {
        jumpSerial_ = seenSerial_;
        jumpFrom_ = object().position().xy();
    } else {
        // Another animation ends the leap, so Draw cannot use an old starting point.
        jumpSerial_ = -1;
    }
}

void PenguinFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    float r = kRadius * s;
    if (r < 1) return;
    Vec2 c = o.position().xy();
    Pose pose = Pose::Of(o);
    Vec2 vel{};
    if (auto* parent = o.parent())
        if (auto* rb = parent->Get<engine::Body>()) vel = rb->velocity();
    // At a speed of 5 or less the heading would be unsteady or undefined, so the penguin faces
    // straight down the ice.
    Vec2 dir = vel.Length() > 5 ? vel.Normalized() : Vec2{0, -1};
    if (pose.animation == "1_Idle") {
        StandingPenguin(p, c, r * 0.85f, 1);
    } else if (pose.animation == "3_Jump") {
        // A leap off the ice: up and bigger, then down into a splash and gone. The body slides
        // on out of sight; the drawing stops where the penguin hits the water.
        if (jumpSerial_ >= 0 && pose.time > kFlight)
            c = jumpFrom_ + (c - jumpFrom_) * (kFlight / pose.time);
        // The jump lasts 1 s, as CheckEndPoint::kVanishAfter does, so t equals the seconds played
        // and kFlight can serve as a time above and as a share of t below.
        float t = std::clamp(pose.time / 1.0f, 0.0f, 1.0f);
        // Half a sine wave: 0 at take-off, 1 halfway through the flight and 0 again at the water.
        float hop = std::sin(std::min(t / kFlight, 1.0f) * kPi);
        if (t < kFlight) {
            // The shadow stays at ground level and shrinks as the penguin rises, which makes the
            // hop read as height.
            p.Circle(c, r * (0.9f - 0.3f * hop), Color{0, 0, 0, 50});
            SlidingPenguin(p, c + Vec2{0, r * 0.8f * hop}, r * (1 + 0.3f * hop), dir, pose.time, 1);
        } else {
            // Runs from 0 at the splash to 1 at the end of the jump, so the rings have faded out
            // when the penguin is removed.
            float u = (t - kFlight) / (1 - kFlight);
            for (int i = 0; i < 2; ++i)
                p.Ring(c, r * (0.4f + u * (0.6f + 0.4f * i)), r * 0.1f,
                       Alpha(Color{230, 245, 255, 220}, 1 - u));
            p.Circle(c, r * 0.6f * (1 - u), Alpha(kBlack, 1 - u));
        }
    } else {
        SlidingPenguin(p, c, r, dir, pose.time, 1);
    }
}

void FallFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    float r = radius * s;
    if (r < 1) return;
    Vec2 c = o.position().xy();
    Pose pose = Pose::Of(o);
    // Clamped, so the figure holds its end state if the animation's time runs past kLength.
    float t = std::clamp(pose.time / kLength, 0.0f, 1.0f);
    // Splash rings throughout, the body tipping then sinking under a blue tint.
    for (int i = 0; i < 3; ++i) {
        // Each ring starts later than the one before: the third has u = 0 until t is about 0.28.
        // The factor 1.3 makes up for the delay, so the third still gets to 0.94 by the end.
        float u = std::clamp(t * 1.3f - i * 0.18f, 0.0f, 1.0f);
        if (u <= 0) continue;
        p.Ring(c, r * (0.6f + 1.4f * u), r * 0.12f, Alpha(Color{235, 248, 255, 230}, 1 - u));
    }
    // Sinking starts at t = 0.15 and is complete at 0.9. Halfway, at t = 0.525, sink is 0.5 and
    // the body is drawn at 0.575 of its radius.
    float sink = std::clamp((t - 0.15f) / 0.75f, 0.0f, 1.0f);
    float body = r * (1.0f - 0.85f * sink);
    if (sink < 1) {
        Color tint = Mix(color, kSea, 0.3f + 0.6f * sink);
        p.Circle(c, body, Alpha(Mix(tint, Color{0, 0, 0, 255}, 0.25f), 1 - sink * 0.6f));
        p.Circle(c, body * 0.88f, Alpha(tint, 1 - sink * 0.6f));
        // Arms up, waving.
        float wave = std::sin(pose.time * 20) * 0.3f;
        for (float sd : {-1.0f, 1.0f})
            p.Line(c + Vec2{sd * body * 0.7f, 0}, c + Vec2{sd * body * (1.2f + wave), body * 0.9f},
                   r * 0.16f * (1 - sink), Alpha(color, 1 - sink));
    }
    // Bubbles where it went under.
    for (int i = 0; i < 4; ++i) {
        // Bubbles run a quarter of a cycle apart and restart low when u wraps; they fade as they
        // rise, so the restart does not show as a jump.
        float u = std::fmod(pose.time * 1.6f + i * 0.25f, 1.0f);
        Vec2 at = c + Vec2{(i - 1.5f) * r * 0.35f, r * (0.2f + u * 0.9f)};
        p.Ring(at, r * 0.1f, r * 0.04f, Alpha(Color{235, 248, 255, 200}, (1 - u) * (1 - t * 0.5f)));
    }
}

void PenguinRampFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    // The spawn point lies left of the middle, so the drift is centred on the parent arena
    // instead.
    float middle = o.parent() ? o.parent()->position().x : c.x;
    Vec2 mid{middle, c.y + 50 * s};
    float width = 2 * halfWidth * s;
    // A snow drift behind the row the penguins come from.
    p.Rect(mid + Vec2{0, 40 * s}, {width + 80 * s, 110 * s}, 0, Color{236, 244, 252, 255}, 55 * s);
    p.Rect(mid + Vec2{0, 10 * s}, {width + 40 * s, 40 * s}, 0, Color{206, 224, 242, 255}, 20 * s);
    GameManager* gm = gameManager.get();
    if (!gm || !gm->released() || gm->isPauseGame) return;
    // Measured against the current interval, so the warning stays 0.6 s long as the waves come
    // faster. With an interval of 1.9 and a count of 1.6, due is 0.3 and t is 0.5.
    float due = gm->timeSpawn - gm->countTime2;
    if (due > 0.6f) return;
    // The next wave is coming: arrows down the ice along the row.
    float t = 1.0f - due / 0.6f;
    // Three pulses over the warning, with an alpha between 110 and 240.
    float pulse = 0.5f + 0.5f * std::sin(t * kPi * 6);
    auto a = static_cast<unsigned char>(110 + 130 * pulse);
    for (int i = 0; i < 5; ++i) {
        // Arrows 180 apart from the spawn point reach 720, the farthest offset SpawnPenguin can
        // give, and creep 30 units downhill as the wave nears.
        Vec2 tip = c + Vec2{i * 180.0f * s, -60 * s - 30 * t * s};
        Color col{230, 60, 70, a};
        p.Line(tip + Vec2{-30 * s, 26 * s}, tip, 11 * s, col);
        p.Line(tip + Vec2{30 * s, 26 * s}, tip, 11 * s, col);
    }
}

void IceFloe::Draw(engine::Painter& p, Vec2 c, Vec2 size, float s) const {
    Vec2 half = size * 0.5f;
    // Waves on the sea.
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 6; ++col) {
            // Odd rows shift by half a step so that the waves do not line up in columns.
            Vec2 at{c.x - half.x + (col + 0.5f * (row % 2)) * size.x / 5.5f,
                    c.y - half.y + (row + 0.5f) * size.y / 12};
            p.Line(at, at + Vec2{40 * s, 8 * s}, 6 * s, Color{120, 180, 230, 90});
        }
    float top = c.y + half.y;
    // bottom is an offset from the arena's centre in arena units, whereas c and size are already
    // scaled; the ice runs from there to the arena's top.
    float bottomY = c.y + bottom * s;
    float h = top - bottomY;
    Vec2 mid{c.x, bottomY + h * 0.5f};
    // Foam, the floe's blue rim, the ice, its cracks.
    p.Rect(mid, {(halfWidth * 2 + 30) * s, h + 30 * s}, 0, Color{230, 244, 255, 160}, 40 * s);
    p.Rect(mid, {halfWidth * 2 * s, h}, 0, Color{150, 196, 232, 255}, 30 * s);
    // Set 12 units inside the rim and raised by 6, so the blue shows 18 units deep at the bottom
    // but 6 at the top, like the thick front edge of a slab.
    p.Rect(mid + Vec2{0, 6 * s}, {(halfWidth * 2 - 24) * s, h - 24 * s}, 0,
           Color{222, 238, 250, 255}, 24 * s);
    Color crack{170, 204, 232, 255};
    p.Line(c + Vec2{-300 * s, 200 * s}, c + Vec2{-120 * s, 60 * s}, 6 * s, crack);
    p.Line(c + Vec2{-120 * s, 60 * s}, c + Vec2{-160 * s, -140 * s}, 6 * s, crack);
    p.Line(c + Vec2{180 * s, -300 * s}, c + Vec2{320 * s, -380 * s}, 6 * s, crack);
    p.Line(c + Vec2{100 * s, 320 * s}, c + Vec2{260 * s, 380 * s}, 6 * s, crack);
}

}  // namespace Scuffleton::Game3
