// Scene "Game1", the guard.
//
// Choices this scene makes:
// - Arena: the shared 1040 x 1380 floor, walled on all sides (left and right walls tagged
//   "gameZone", top and bottom named "barrier"), so a character bounces off every edge.
// - Characters start at (+-260, +-345), half-way between the middle and the corners; the guard
//   starts in the middle. From the corners (+-330, +-450) the guard, retargeting every 3 s,
//   seldom reached a character that stood still there, and a person who never moved won
//   40 % of his matches against three bots; from here 25 %, a bot's share. Every character
//   is a dynamic body without gravity (a top-down arena) and a circle collider of radius 55.
// - The guard is a kinematic body with a circle collider of radius 40, drawn at that size,
//   moved by position: at most reference height x 2.4 / 1920 pixels per physics step (120 px/s
//   on the default screen), so a character that runs (192 px/s) gets away and a bot
//   wandering at random is caught now and then. With the starts nearer the middle a guard
//   of radius 70 ended bots-only matches in 13 s; at 40 they last 15 s.
// - The loading panel of the launch is the scene's last child, over everything.
#include "games/game1/game1_scene.h"

#include <cmath>

#include "games/game1/game_manager.h"
#include "games/game1/player_controll.h"
#include "match/figures.h"
#include "match/match_scene.h"
#include "platform/core/painter.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "shell/loading.h"
#include "util/ui_kit.h"

namespace Scuffleton::Game1 {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace P = Kit::Palette;

namespace {

constexpr float kGuardRadius = 40;

// The guard: a navy figure with a cap and a whistle, looking along its upward axis.
class GuardFigure : public engine::Component {
  public:
    void Draw(engine::Painter& p) override {
        const Object& o = object();
        float s = std::abs(o.worldScale().y);
        Vec2 c = o.position().xy();
        float rot = o.worldRotation();
        Pose pose = Pose::Of(o);
        bool running = pose.animation == "Run1" && pose.playing;
        Vec2 up = Vec2::Rotate({0, 1}, rot);
        Vec2 right = Vec2::Rotate({1, 0}, rot);
        float r = o.size.x * 0.5f * s;  // the collider's radius: the node is its size
        p.Circle(c + Vec2{r * 0.1f, -r * 0.15f}, r * 1.05f, Color{0, 0, 0, 70});
        if (running) {
            float step = std::sin(pose.time * 14.0f) * r * 0.4f;
            p.Circle(c + right * (r * 0.6f) + up * step, r * 0.3f, Color{30, 34, 60, 255});
            p.Circle(c - right * (r * 0.6f) - up * step, r * 0.3f, Color{30, 34, 60, 255});
        }
        p.Circle(c, r, Color{38, 52, 110, 255});
        p.Circle(c, r * 0.86f, Color{58, 78, 160, 255});
        // Cap with its peak towards the target.
        p.Circle(c - up * (r * 0.05f), r * 0.6f, Color{24, 30, 64, 255});
        p.Rect(c + up * (r * 0.55f), {r * 1.0f, r * 0.35f}, rot, Color{24, 30, 64, 255}, r * 0.15f);
        p.Circle(c + up * (r * 0.1f), r * 0.16f, Color{255, 204, 64, 255});
        // Angry eyebrows and eyes.
        for (float sd : {-1.0f, 1.0f}) {
            Vec2 e = c + up * (r * 0.72f) + right * (r * 0.32f * sd);
            p.Circle(e, r * 0.13f, Color{255, 255, 255, 255});
            p.Circle(e + up * (r * 0.04f), r * 0.07f, Color{20, 20, 20, 255});
        }
        if (running && std::fmod(pose.time, 3.0f) < 0.5f) {
            // Calls out: rings from the whistle.
            float t = std::fmod(pose.time, 3.0f) / 0.5f;
            p.Ring(c + up * (r * 1.1f), r * (0.3f + t * 0.6f), r * 0.06f,
                   Color{255, 255, 255, static_cast<unsigned char>(200 * (1 - t))});
        }
    }
};

Object* LoadingPanel(Object& canvas) {
    Object* panel = Kit::Node(&canvas, "loadingPanel", {0, 0}, {4000, 4000});
    Kit::Cover(panel, "Cover", P::kBackground);
    Kit::Text(panel, "Title", "SCUFFLETON", {0, 300}, 140, P::kAccent, {1000, 0});
    Kit::Text(panel, "Subtitle", "PARTY ARENA FOR 1-4 PLAYERS", {0, 170}, 54, P::kTextDim,
              {1000, 0});
    Kit::Box(panel, "BarBack", {0, -200}, {820, 70}, {20, 24, 40, 255}, 35);
    Object* bar = Kit::Box(panel, "loaddingProcess", {0, -200}, {800, 52}, P::kGo, 26);
    auto* img = bar->Get<engine::Image>();
    img->SetFillAmount(0);
    auto* label = Kit::Text(panel, "txtLoadding", "0 %", {0, -320}, 64, P::kText, {600, 0});
    auto* loading = panel->Add<Loading>();
    loading->loaddingProcess = img;
    loading->txtLoadding = label;
    return panel;
}

}  // namespace

void BuildScene(Object& canvas) {
    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {66, 128, 92, 255};
    style.pattern = [](engine::Painter& p, Vec2 c, Vec2 size, float s) {
        // Mown stripes.
        int n = 10;
        float w = size.y / n;
        for (int i = 0; i < n; i += 2)
            p.Rect({c.x, c.y - size.y * 0.5f + w * (i + 0.5f)}, {size.x, w}, 0,
                   Color{255, 255, 255, 14}, 0);
        p.Ring(c, 180 * s, 8 * s, Color{255, 255, 255, 40});
    };
    Object* arena = MatchScene::Arena(canvas, style);
    MatchScene::Border(arena);
    MatchScene::Characters<PlayerControll>(
        arena, gm, {Vec2{-260, -345}, Vec2{260, -345}, Vec2{260, 345}, Vec2{-260, 345}});

    Object* guard = Kit::Node(arena, "Gaur", {0, 0}, {kGuardRadius * 2, kGuardRadius * 2});
    guard->tag = "Gaur";
    guard->Add<engine::Body>()->SetKinematic(true);
    guard->Add<engine::CircleCollider>()->radius = kGuardRadius;
    Object* fig = Kit::Node(guard, "armature", {0, 0}, guard->size);
    fig->Add<engine::Armature>()->Play("Idle", -1);
    fig->Add<GuardFigure>();
    gm->gaur = guard;

    MatchScene::Frame(canvas, gm, "CATCH ME IF YOU CAN");
    gm->loadingPanel = LoadingPanel(canvas);
}

}  // namespace Scuffleton::Game1
