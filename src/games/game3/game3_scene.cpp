// Scene "Game3", the penguins.
//
// Choices this scene makes (arena units: the shared 1040 x 1380 floor, origin at its centre):
// - The floor is sea with an ice floe on it: x within ±440, from y = -560 up to the arena's top,
//   where a solid snow bank closes it. The bots' lines (y = 350, x = ±270) lie well inside.
// - A character falls when its centre passes the ice's edge: the sensors "checkPoint" (below
//   the floe) and "wall" (at both sides) start 55 units, one character radius, beyond the edge.
// - The end points, sensors that the penguins jump off, lie 15 units beyond those, so a
//   character always touches the water before an end point could take its collider (it could
//   not fall any more without one). Sensors, so a penguin keeps its speed through the jump.
// - Penguins come from posBegin (-250, 560); a wave's row reaches at most 720 to the right,
//   to the ice's edge. A row's first places come most often (its second in seven waves of
//   eight), so the penguins' mean place, 1.5 steps along, lies near the floe's middle.
//   Template collider radius 120: 48 at the usual scale 0.4, 120 for a big one (scale 1).
//   Density 30: a small penguin weighs about 22 kg, a big one 136 kg, against about 1 kg for
//   a character, so a penguin bowls a bot over and shoves even a person who stands still
//   (a person's velocity is set afresh every step) some 150 units before it slows down.
// - Gravity (0, -40) px/s² (times the canvas scale) on the penguins only (gravity scale 1;
//   characters 0): the floe tilts towards the sea at the bottom, so a penguin that a person
//   holds up still slides off in the end. No friction; restitution 0.2 on penguins.
// - Characters pass through each other (a collision layer of their own that meets everything
//   but itself); penguins, the snow bank and the water still meet them. Bots get a velocity
//   only once a second, so a bot that another character shoved glided on into the sea (167 of
//   184 bot falls in a sample), and a person standing still, whose velocity is set every step,
//   was a post the others bounced off: he won 52 % of his matches against three bots.
// - Characters start low on the floe, two 80 above its bottom edge and two 460 above it: the
//   bots run up at once, while a person who stays there is soon pushed over the edge.
// - Measured over 2000 bots-only matches (seed 21): seats 19 to 23 % (they were 16 to 27 %),
//   matches 16.6 s (14.8 s), and a standing person wins 17 % against a bot's 21 %. From
//   (-280, 560) the penguins' rows leaned to the left, where seats 1 and 4 start.
#include "games/game3/game3_scene.h"

#include <cstdint>
#include <string>

#include "games/game3/check_end_point.h"
#include "games/game3/game_manager.h"
#include "games/game3/penguin_figures.h"
#include "games/game3/player_controll.h"
#include "match/match_scene.h"
#include "platform/anim/armature.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "util/ui_kit.h"

namespace Scuffleton::Game3 {

using engine::Object;
using engine::Vec2;
namespace P = Kit::Palette;

namespace {

constexpr float kGravity = 40;
constexpr IceFloe kIce{440, -560};
constexpr Vec2 kSpawnAt{-250, 560};
// The characters' own collision layer: they do not meet each other.
constexpr std::uint16_t kCharacterLayer = 16;
// The bands past the ice's edge: only the characters fall there, so the penguins sliding
// through never pair with them.
constexpr std::uint16_t kFallLayer = 32;
constexpr float kFallReach = MatchScene::kCharacterRadius;
constexpr float kEndBeyond = 15;
constexpr float kBand = 300;

Object* Zone(Object* arena, const std::string& name, Vec2 at, Vec2 size, bool sensor) {
    Object* z = Kit::Node(arena, name, at, size);
    auto* box = z->Add<engine::BoxCollider>();
    box->isSensor = sensor;
    box->friction = 0;
    return z;
}

void Water(Object* arena, GameManager* gm) {
    float top = MatchScene::kArenaSize.y * 0.5f;
    float tall = top - kIce.bottom + kBand * 2;
    float midY = (top + kIce.bottom) * 0.5f;
    float side = kIce.halfWidth + kFallReach + kBand * 0.5f;
    float below = kIce.bottom - kFallReach - kBand * 0.5f;
    float wide = kIce.halfWidth * 2 + kBand * 4;
    for (Object* fall : {Zone(arena, "wall", {-side, midY}, {kBand, tall}, true),
                         Zone(arena, "wall", {side, midY}, {kBand, tall}, true),
                         Zone(arena, "checkPoint", {0, below}, {wide, kBand}, true)}) {
        auto* band = fall->Get<engine::BoxCollider>();
        band->layer = kFallLayer;
        band->collidesWith = kCharacterLayer;
    }
    struct End {
        const char* name;
        Vec2 at, size;
    };
    const End ends[] = {
        {"endPoint", {0, below - kEndBeyond}, {wide * 2, kBand}},
        {"endPointLeft", {-side - kEndBeyond, midY}, {kBand, tall}},
        {"endPointRight", {side + kEndBeyond, midY}, {kBand, tall}},
    };
    for (const End& e : ends)
        Zone(arena, e.name, e.at, e.size, true)->Add<CheckEndPoint>()->gameManager = gm;
    gm->posEnd = Kit::Node(arena, "posEnd", {0, kIce.bottom - kFallReach - kEndBeyond});
    Zone(arena, "snowBank", {0, top + kBand * 0.5f}, {MatchScene::kArenaSize.x, kBand}, false);
}

// The falling figure of each character, beside its standing one.
void FallingFigures(const std::array<PlayerControll*, 4>& characters) {
    for (int i = 0; i < 4; ++i) {
        Object& o = characters[static_cast<size_t>(i)]->object();
        Object* fig = Kit::Node(&o, "armatureDie", {0, 0}, o.size);
        fig->Add<engine::Armature>()->SetLength("Roi", FallFigure::kLength);
        auto* f = fig->Add<FallFigure>();
        f->color = P::kSeat[i];
        f->radius = MatchScene::kCharacterRadius;
    }
}

}  // namespace

Object* MakePenguin(Object* parent) {
    float d = PenguinFigure::kRadius * 2;
    Object* penguin = Kit::Node(parent, "Penguin", {0, 0}, {d, d});
    penguin->tag = "Penguin";
    auto* body = penguin->Add<engine::Body>();
    body->gravityScale = 1;
    body->fixedRotation = true;
    auto* col = penguin->Add<engine::CircleCollider>();
    col->radius = PenguinFigure::kRadius;
    col->density = 30;
    col->friction = 0;
    col->restitution = 0.2f;
    penguin->Add<Leap>()->SetEnabled(false);
    Object* fig = Kit::Node(penguin, "armature", {0, 0}, {d, d});
    auto* arm = fig->Add<engine::Armature>();
    arm->SetLength("2_Run", 0.6f);
    arm->SetLength("3_Jump", CheckEndPoint::kVanishAfter);
    arm->SetLength("1_Idle", 1.0f);
    fig->Add<PenguinFigure>();
    return penguin;
}

void BuildScene(Object& canvas) {
    engine::Engine& e = engine::Engine::Get();
    engine::PhysicsSystem::Ensure().SetGravity({0, -kGravity * e.canvasScale()});

    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {38, 98, 170, 255};
    style.edge = {26, 70, 128, 255};
    style.pattern = [](engine::Painter& p, Vec2 c, Vec2 size, float s) {
        kIce.Draw(p, c, size, s);
    };
    Object* arena = MatchScene::Arena(canvas, style);
    gm->BG = arena;

    Object* spawn = Kit::Node(arena, "posBegin", kSpawnAt, {80, 80});
    auto* ramp = spawn->Add<PenguinRampFigure>();
    ramp->gameManager = gm;
    ramp->halfWidth = kIce.halfWidth;
    gm->posBegin = spawn;
    gm->objPenguin = MakePenguin;

    auto characters = MatchScene::Characters<PlayerControll>(
        arena, gm, {Vec2{-220, -480}, Vec2{220, -480}, Vec2{220, -100}, Vec2{-220, -100}});
    FallingFigures(characters);
    for (auto* c : characters) {
        auto* col = c->object().Get<engine::CircleCollider>();
        col->layer = kCharacterLayer;
        col->collidesWith = static_cast<std::uint16_t>(0xFFFF & ~kCharacterLayer);
    }
    Water(arena, gm);

    MatchScene::Frame(canvas, gm, "PENGUIN PUSH");
}

}  // namespace Scuffleton::Game3
