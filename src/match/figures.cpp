/*
 * Paints characters, seat markers, the result picture and the burst of an out from plain shapes,
 * afresh at every draw. Characters and result pictures take their motion from a Pose read off the
 * armature on their own object, while the burst runs on app time from its construction. A
 * character also asks the controller on its parent, and through it the manager, who plays it and
 * how long ago the match was released. Shapes drawn later cover earlier ones, so the order of
 * painter calls matters throughout.
 */
#include "match/figures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/game_manager_base.h"
#include "match/player_controll_base.h"
#include "platform/core/engine.h"
#include "platform/core/painter.h"
#include "util/ui_kit.h"

namespace Scuffleton {

using engine::Color;
using engine::Vec2;

using Kit::Darker;

// An object without an armature gets the default pose: no animation name, time 0, not playing. A
// character then draws as standing and a result picture as in its first moment.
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
    // Just the y scale counts, so the body stays round under uneven scaling, and the absolute
    // value keeps a flipped figure's radius positive.
    float r = radius * std::abs(scale.y);
    if (r < 1) return;
    Vec2 c = o.position().xy();
    float heading = o.worldRotation();
    Pose pose = Pose::Of(o);
    bool out = pose.animation == "3-Die";
    // Both spellings are in use: RunnerControll plays "2-Run", while SetBotIdle plays "2_Run" on
    // resume. Dropping either would leave some running characters drawn as standing.
    bool running = pose.playing && (pose.animation == "2-Run" || pose.animation == "2_Run");
    // In a match the character's controller says who plays it and when the match started:
    // the marker is large through the countdown and the first seconds of play, then steady.
    bool robot = bot;
    // This size holds when the parent has no controller or the controller has no manager.
    float markerScale = 1.1f;
    const engine::Object* parent = o.parent();
    const auto* ctl = parent ? parent->Get<PlayerControllBase>() : nullptr;
    if (ctl) {
        robot = ctl->isBot();
        if (const GameManagerBase* gm = ctl->manager()) {
            constexpr float kLarge = 1.7f;
            // Until the release this stays 0, which keeps the marker at its large size however
            // long the countdown is paused.
            float since =
                gm->released()
                    ? static_cast<float>(engine::Engine::Get().appTime() - gm->releasedAt())
                    : 0.0f;
            // The size holds for 2 s and then shrinks over 0.8 s: at 2.4 s k is 0.5, so the scale
            // is 1.7 - 0.6 × 0.5 = 1.4.
            float k = std::clamp((since - 2.0f) / 0.8f, 0.0f, 1.0f);
            markerScale = kLarge + (markerScale - kLarge) * k;
        }
    }
    if (robot) markerScale *= 0.75f;

    // This branch returns before the seat marker is drawn, so a character that is out shows none.
    if (out) {
        // Falls flat and fades: shadow shrinks, body greys out, eyes become crosses.
        float t = std::clamp(pose.time / 0.6f, 0.0f, 1.0f);
        Color body = Kit::Faded(Darker(color, 1.0f - 0.45f * t), 1.0f - 0.45f * t);
        p.Circle(c + Vec2{0, -r * 0.15f}, r * (1.05f - 0.1f * t), Color{0, 0, 0, 50});
        // At t = 0 this is a square of side 2r with corner radius r, in effect the round body, so
        // the fall starts without a jump. At t = 1 it is 1.1r high and tilted by 20 degrees.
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
    // The bob spans -1 to 1 when running and -0.3 to 0.3 when standing, so the squash below
    // changes the radius by at most 5 % or 1.5 %.
    float bob = running ? std::sin(pose.time * 18.0f) : std::sin(pose.time * 3.0f) * 0.3f;
    // Unit vectors ahead of and across the heading; the eyes, antenna and visor are placed with
    // them and so turn with the character.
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
    // Nine tenths of the darker disc beneath, which leaves a rim as the outline.
    p.Circle(c, r * squash * 0.9f, color);
    p.Circle(c + Vec2{-r * 0.3f, r * 0.3f}, r * 0.25f, Color{255, 255, 255, 60});
    // Eyes look along the heading.
    for (float s : {-1.0f, 1.0f}) {
        Vec2 e = c + dir * (r * 0.42f) + side * (r * 0.3f * s);
        p.Circle(e, r * 0.22f, Color{255, 255, 255, 255});
        p.Circle(e + dir * (r * 0.08f), r * 0.11f, Color{30, 30, 40, 255});
    }
    if (robot) {
        // A bot: an antenna with a lit tip and a visor across the eyes.
        Vec2 top = c - dir * (r * 0.55f);
        p.Line(top, top - dir * (r * 0.55f), r * 0.12f, Color{220, 224, 236, 255});
        p.Circle(top - dir * (r * 0.6f), r * 0.17f, Color{255, 90, 80, 255});
        // Drawn after the eyes and partly transparent, so they still show through.
        p.Rect(c + dir * (r * 0.42f), {r * 0.5f, r * 1.25f}, heading, Color{30, 30, 44, 150},
               r * 0.2f);
    }
    // The seat marker does not turn with the character. In a match it faces the seat's side of
    // the screen and sits beyond the body on that side; elsewhere (menu, result panel) it reads
    // the way the panel holding the figure does, under the figure like a name tag.
    float size = r * markerScale;
    float degrees = 0, along = 1;
    if (ctl) {
        degrees = FacingSeat(seat);
    } else {
        degrees = parent ? parent->worldRotation() : 0.0f;
        along = -1;
    }
    // With r = 55 and a steady person's marker, size is 60.5 and the distance 55 + 37.5 = 92.5. A
    // circle marker reaches 0.61 × size with its outline, so 0.62 keeps it just off the resting
    // body.
    Vec2 offset = Vec2::Rotate({0, along * (r + size * 0.62f)}, degrees);
    DrawSeatMarker(p, seat, c + offset, size, degrees, color, robot);
}

void SeatMarker::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float h = o.WorldSize().y;
    if (h < 2) return;
    // With the outline a circle takes 0.8 × 1.22 = 0.976 of the height, so it just fits.
    DrawSeatMarker(p, seat, o.position().xy(), h * 0.8f, o.worldRotation(), color, false);
}

void DrawSeatMarker(engine::Painter& p, int seat, Vec2 at, float size, float degrees, Color color,
                    bool bot) {
    // Draws the seat's shape at height h; the calls below stack it in shrinking sizes to get the
    // outline, the fill and a bot's inner core.
    auto shape = [&](float h, Color fill) {
        // Takes the points by value and turns them around the marker's centre, not the world
        // origin.
        auto turned = [&](std::vector<Vec2> pts) {
            for (auto& q : pts) q = at + Vec2::Rotate(q, degrees);
            return pts;
        };
        switch (seat) {
            case 1:
                p.Circle(at, h * 0.5f, fill);
                break;
            case 2:
                p.Rect(at, {h * 0.9f, h * 0.9f}, degrees, fill, h * 0.12f);
                break;
            case 3:
                // Drawn a size up: a triangle holds less than the other shapes.
                p.Polygon(turned({{0, h * 0.78f}, {-h * 0.76f, -h * 0.5f}, {h * 0.76f, -h * 0.5f}}),
                          fill);
                break;
            // Seat 4, and also any number outside 1 to 3.
            default:
                p.Polygon(turned({{0, h * 0.6f}, {-h * 0.5f, 0}, {0, -h * 0.6f}, {h * 0.5f, 0}}),
                          fill);
                break;
        }
    };
    Color ink{24, 24, 34, 255};
    shape(size * 1.22f, ink);
    shape(size, bot ? Color{70, 74, 92, 255} : color);
    if (bot) shape(size * 0.72f, Darker(color, 0.55f));
    // The triangle's middle sits low: the number goes where the shape is widest.
    Vec2 numberAt = at + Vec2::Rotate({0, seat == 3 ? -size * 0.1f : 0}, degrees);
    float h = size * (seat == 3 ? 0.56f : 0.62f);
    Color number = bot ? Color{255, 255, 255, 255} : Kit::ReadableOn(color);
    // The red channel stands for the number's brightness: a light number gets a dark shadow, drawn
    // first so that it lies beneath.
    if (number.r > 128)
        p.Text(std::to_string(seat),
               numberAt + Vec2::Rotate({size * 0.03f, -size * 0.03f}, degrees), h,
               Color{0, 0, 0, 150}, engine::TextAlign::Center, degrees);
    p.Text(std::to_string(seat), numberAt, h, number, engine::TextAlign::Center, degrees);
}

void ResultFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    Vec2 scale = o.worldScale();
    float s = std::abs(scale.y);
    // ResultStep hides the picture that does not apply by scaling its object to zero, and this
    // check then skips it.
    if (s < 0.01f) return;
    Vec2 c = o.position().xy();
    Pose pose = Pose::Of(o);
    float t = std::clamp(pose.time / 1.0f, 0.0f, 1.0f);
    // Swells to 1.25 at half a second and is back at 1 after one second. Every measure below is a
    // multiple of u, so the whole picture pops together.
    float pop = 1.0f + 0.25f * std::sin(t * 3.14159f);
    float u = 120 * s * pop;
    // The draw flag counts only together with win; a lost match shows the cloud whatever it says.
    if (win && draw) {
        // A stopped clock: nobody won before the time ran out.
        Color face{236, 238, 246, 255}, ink{44, 48, 66, 255};
        p.Circle(c, u * 0.95f, Color{150, 158, 180, 255});
        p.Circle(c, u * 0.82f, face);
        for (int i = 0; i < 12; ++i) {
            Vec2 d = Vec2::Rotate({0, 1}, i * 30.0f);
            p.Line(c + d * (u * 0.64f), c + d * (u * 0.74f), u * 0.06f, ink);
        }
        p.Line(c, c + Vec2{0, u * 0.6f}, u * 0.09f, ink);
        p.Line(c, c + Vec2{0, u * 0.42f}, u * 0.14f, ink);
        p.Circle(c, u * 0.1f, Kit::Palette::kRed);
        p.Rect(c + Vec2{0, u * 1.05f}, {u * 0.36f, u * 0.18f}, 0, Color{150, 158, 180, 255},
               u * 0.05f);
    } else if (win) {
        // A trophy with rays.
        for (int i = 0; i < 12; ++i) {
            // Twelve rays 30 degrees apart, turning 40 degrees per second of animation time.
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
            // Each drop runs from 0 to 1 and starts over, 1.5 times a second. The 0.27 step
            // staggers them: at time 1 the third drop is at 1.5 + 0.54 = 2.04, so 0.04.
            float fall = std::fmod(pose.time * 1.5f + i * 0.27f, 1.0f);
            p.Line(c + Vec2{x, -u * (0.4f + fall * 0.6f)},
                   c + Vec2{x - u * 0.08f, -u * (0.6f + fall * 0.6f)}, u * 0.07f,
                   Color{110, 170, 255, 220});
        }
        for (float sd : {-1.0f, 1.0f})
            p.Circle(c + Vec2{u * 0.25f * sd, u * 0.2f}, u * 0.07f, Color{50, 55, 70, 255});
    }
}

// The clock starts at construction, not at the first draw, so a burst made early would be partly
// or wholly over when first seen.
OutBurst::OutBurst() : start_(engine::Engine::Get().appTime()) {}

void OutBurst::Draw(engine::Painter& p) {
    float t = static_cast<float>(engine::Engine::Get().appTime() - start_) / kSeconds;
    // A finished burst draws nothing, but the component is not removed here.
    if (t < 0 || t >= 1) return;
    const engine::Object& o = object();
    float k = std::abs(o.worldScale().y);
    Vec2 c = o.position().xy();
    float r = (60 + 110 * t) * k;
    // The check above keeps 1 - t above 0 and at most 1, so the result fits a byte for any a up to
    // 255.
    auto alpha = [t](float a) { return static_cast<unsigned char>(a * (1 - t)); };
    p.Ring(c, r, 14 * k * (1 - t) + 2 * k, Kit::Faded(Color{255, 255, 255, 255}, 0.9f * (1 - t)));
    for (int i = 0; i < 8; ++i) {
        Vec2 d = Vec2::Rotate({1, 0}, i * 45.0f + 22.5f);
        // The sparks straddle the ring, from 0.7 to 1.15 of its radius, and thin out with it from
        // 14k to 2k wide.
        p.Line(c + d * (r * 0.7f), c + d * (r * 1.15f), 12 * k * (1 - t) + 2 * k,
               color.WithAlpha(alpha(255)));
    }
}

}  // namespace Scuffleton
