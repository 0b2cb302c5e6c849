/*
 * Paints the menu's moving decorations straight from the clock and pops panel cards in. The three
 * Draw methods keep nothing between frames: they read their object's place and scale and the app
 * time, then derive shapes from sines or a turning angle. Fixed lengths are multiplied by the
 * object's world Y scale to follow the canvas. PopIn draws nothing and hands its animation to
 * TweenControl.
 */
#include "menu/menu_decor.h"

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/painter.h"
#include "util/tween_control.h"
#include "util/ui_kit.h"

namespace Scuffleton {

using engine::Color;
using engine::Vec2;

namespace {
float Now() {
    return static_cast<float>(engine::Engine::Get().appTime());
}
}  // namespace

void WaterWaves::Draw(engine::Painter& p) {
    engine::Object& o = object();
    Vec2 size = o.WorldSize();
    if (size.x < 2 || size.y < 2) return;
    Vec2 c = o.position().xy();
    float k = std::abs(o.worldScale().y);
    float t = Now();
    float left = c.x - size.x * 0.5f, bottom = c.y - size.y * 0.5f;
    // Three bands, back to front, each a polygon under a travelling sine crest.
    struct Band {
        float level, amp, length, speed;
        Color color;
    };
    // The phase subtracts dir * t, so the surge travels right and the calm water left. A crest
    // covers speed * k per second: the front calm band, 260 long at speed 80, repeats every 3.25
    // seconds.
    const float dir = surge ? 1.0f : -1.0f;
    const Band calm[3] = {{0.78f, 14, 420, 40, {52, 120, 200, 200}},
                          {0.58f, 12, 330, 60, {44, 100, 182, 230}},
                          {0.36f, 10, 260, 80, {36, 82, 160, 255}}};
    const Band rough[3] = {{0.86f, 26, 360, 140, {70, 150, 230, 210}},
                           {0.64f, 22, 280, 190, {52, 126, 210, 235}},
                           {0.40f, 18, 220, 240, {40, 100, 186, 255}}};
    const Band* bands = surge ? rough : calm;
    const int steps = 48;
    for (int b = 0; b < 3; ++b) {
        const Band& band = bands[b];
        float base = bottom + size.y * band.level;
        // k scales the wavelength but stays out of the time term, so the rhythm is the same at
        // every canvas scale.
        auto phase = [&](float x) {
            return (x - left) / (band.length * k) * 6.2831853f -
                   dir * t * band.speed / band.length * 6.2831853f + b;
        };
        auto crest = [&](float x) { return base + std::sin(phase(x)) * band.amp * k; };
        // Strips of quads keep each piece convex.
        for (int i = 0; i < steps; ++i) {
            float x0 = left + size.x * i / steps, x1 = left + size.x * (i + 1) / steps;
            p.Polygon({{x0, bottom}, {x1, bottom}, {x1, crest(x1)}, {x0, crest(x0)}}, band.color);
        }
        // Foam on the crests: a band of quads that share their edges, each edge across the
        // crest, so the joins neither overlap nor gap (round-capped lines cost six times the
        // triangles and blended twice where they met).
        Color foam{255, 255, 255, static_cast<unsigned char>(surge ? 150 : 70)};
        // slope is the crest's steepest gradient, amp * 2 pi / length, with k cancelled; for the
        // back surge band it is about 0.45. The lambda builds the normal at x from it and scales
        // that to half, so the foam is 4 * k thick on slopes too.
        const float half = 2 * k, slope = band.amp * 6.2831853f / band.length;
        auto across = [&](float x) {
            Vec2 normal{-std::cos(phase(x)) * slope, 1};
            return normal * (half / normal.Length());
        };
        for (int i = 0; i < steps; ++i) {
            float x0 = left + size.x * i / steps, x1 = left + size.x * (i + 1) / steps;
            Vec2 a{x0, crest(x0)}, b1{x1, crest(x1)}, na = across(x0), nb = across(x1);
            p.Polygon({a - na, b1 - nb, b1 + nb, a + na}, foam);
        }
    }
    if (surge) {
        // Spray thrown ahead of the surge.
        for (int i = 0; i < 10; ++i) {
            // f runs from 0 to 1 every 1.67 seconds, with the ten drops a tenth apart; meanwhile a
            // drop rises from 0.8 to 0.95 of the height, falls back and shrinks to half its
            // radius.
            float f = std::fmod(t * 0.6f + i * 0.1f, 1.0f);
            float x = left + size.x * std::fmod(i * 0.137f + t * 0.25f, 1.0f);
            float y = bottom + size.y * (0.8f + 0.15f * std::sin(f * 3.14159f));
            p.Circle({x, y}, (6 + 4 * (i % 3)) * k * (1 - f * 0.5f), Color{230, 245, 255, 200});
        }
    }
}

void MenuBackdrop::Draw(engine::Painter& p) {
    engine::Object& o = object();
    Vec2 size = o.WorldSize();
    Vec2 c = o.position().xy();
    float k = std::abs(o.worldScale().y);
    float t = Now();
    p.Rect(c, size * 4.0f, 0, Kit::Palette::kBackground);
    // Big faint blobs drifting slowly, one per seat colour.
    const Vec2 homes[4] = {{-0.35f, 0.3f}, {0.38f, 0.12f}, {-0.3f, -0.22f}, {0.32f, -0.36f}};
    for (int i = 0; i < 4; ++i) {
        Vec2 at = c + Vec2{homes[i].x * size.x + std::sin(t * 0.3f + i) * 40 * k,
                           homes[i].y * size.y + std::cos(t * 0.25f + i * 2) * 50 * k};
        p.Circle(at, 300 * k, Kit::Palette::kSeat[i].WithAlpha(22));
        p.Circle(at, 190 * k, Kit::Palette::kSeat[i].WithAlpha(18));
    }
}

void LoadingSpinner::Draw(engine::Painter& p) {
    engine::Object& o = object();
    Vec2 c = o.position().xy();
    float k = std::abs(o.worldScale().y);
    float t = Now();
    for (int i = 0; i < 8; ++i) {
        // Subtracting time turns the ring clockwise, once per 360 / 270 = 1.33 seconds. From dot 0
        // to dot 7 the alpha climbs from 60 to 230 and the unscaled radius from 10 to 17.
        float a = (i * 45.0f - t * 270.0f) * engine::kDeg2Rad;
        float fade = static_cast<float>(i) / 8.0f;
        Color col =
            Kit::Palette::kSeat[i % 4].WithAlpha(static_cast<unsigned char>(60 + 195 * fade));
        p.Circle(c + Vec2{std::cos(a), std::sin(a)} * (70 * k), (10 + 8 * fade) * k, col);
    }
}

void PopIn::Enabled() {
    // OutBack overshoots full size before settling, which makes the pop.
    TweenControl::GetInstance()->ScaleFromZero(&object(), seconds, nullptr, EaseType::OutBack);
}

}  // namespace Scuffleton
