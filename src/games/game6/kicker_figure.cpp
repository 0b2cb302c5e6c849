#include "games/game6/kicker_figure.h"

#include <cmath>

#include "games/game6/kicker.h"
#include "games/grid/warning_sign.h"
#include "match/figures.h"
#include "platform/core/painter.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game6 {

using engine::Color;
using engine::Vec2;

void KickerFigure::Draw(engine::Painter& p) {
    const engine::Object& o = object();
    float s = std::abs(o.worldScale().y);
    float r = radius * s;
    Vec2 c = o.position().xy();
    Pose pose = Pose::Of(o);
    const engine::Object* kicker = o.parent();
    // Waiting places are just off a 1080 x 1920 screen; a wider or taller one would show the
    // kickers standing there (over the clocks on a tall phone), so they show once they run.
    if (auto* k = kicker ? kicker->Get<Kicker>() : nullptr;
        k && kicker->anchoredPosition() == k->posBegin)
        return;
    auto* box = kicker ? kicker->Get<engine::BoxCollider>() : nullptr;
    bool deadly = box && box->enabled();
    bool ready = pose.animation == "1_Ready";
    bool running = pose.animation == "2_Run" && pose.playing;
    Vec2 f = forward, side{-forward.y, forward.x};

    if (ready) {
        float pulse = 0.5f + 0.5f * std::sin(pose.time * 14.0f);
        p.Circle(c, r * (1.6f + 0.25f * pulse),
                 Color{255, 40, 40, static_cast<unsigned char>(60 + 70 * pulse)});
        p.Ring(c, r * (1.5f + 0.25f * pulse), 6 * s, Color{255, 60, 40, 230});
        // The line it is about to take.
        for (int i = 1; i <= 3; ++i) {
            Vec2 a = c + f * (r * (1.4f + i * 1.3f));
            p.Polygon({a + f * (r * 0.7f), a + side * (r * 0.6f), a - side * (r * 0.6f)},
                      Color{255, 60, 40, static_cast<unsigned char>(250 - 50 * i)});
        }
    } else if (deadly && running) {
        // Streaks behind it: it is coming through.
        for (float k : {-0.5f, 0.0f, 0.5f})
            p.Line(c - f * (r * 1.1f) + side * (r * k), c - f * (r * 2.6f) + side * (r * k),
                   r * 0.14f, Color{255, 80, 50, 150});
    }
    // The body is drawn as the square its box collider is, so what a player sees is what hits.
    float corner = r * 0.12f;
    p.Rect(c + Vec2{5 * s, -7 * s}, {r * 2.04f, r * 2.04f}, 0, Color{0, 0, 0, 70}, corner);
    // Legs: striding while it runs, braced apart in the ready pose.
    Color boot{30, 30, 36, 255};
    if (running) {
        float step = std::sin(pose.time * 20.0f) * r * 0.55f;
        p.Circle(c + side * (r * 0.45f) + f * step, r * 0.28f, boot);
        p.Circle(c - side * (r * 0.45f) - f * step, r * 0.28f, boot);
    } else if (ready) {
        p.Circle(c + side * (r * 0.75f) - f * (r * 0.2f), r * 0.28f, boot);
        p.Circle(c - side * (r * 0.75f) - f * (r * 0.2f), r * 0.28f, boot);
    }
    // Crouched in the ready pose; the outline keeps the collider's size.
    float squash = ready ? 0.85f : 1.0f;
    p.Rect(c, {r * 2, r * 2}, 0, deadly ? Color{220, 40, 30, 255} : Color{150, 80, 20, 255},
           corner);
    p.Rect(c, {r * 1.72f * squash, r * 1.72f * squash}, 0, Color{255, 140, 40, 255}, corner);
    p.Line(c - side * (r * 0.6f), c + side * (r * 0.6f), r * 0.16f, Color{255, 255, 255, 220});
    // The head, looking along its line.
    p.Circle(c + f * (r * 0.15f), r * 0.42f, Color{232, 184, 140, 255});
    p.Circle(c + f * (r * 0.05f), r * 0.3f, Color{60, 40, 30, 255});
    if (ready) Grid::WarningSign(p, c + side * (r * 1.75f), r);
}

}  // namespace Scuffleton::Game6
