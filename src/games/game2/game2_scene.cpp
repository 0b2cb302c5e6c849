// Scene "Game2", the rolling rocks.
//
// Choices this scene makes (arena units: the shared 1040 x 1380 floor, origin at its centre):
// - The arena is a slope: gravity (0, -40) px/s² (times the canvas scale), which the rocks
//   feel three times over (gravity scale 3, 120 px/s²). A rock leaves the spawn point at 180
//   px/s and crosses the floor in about 3.3 s, so a new one comes as the last one falls.
// - The spawn point posBegin is at (0, 600), under a cave drawn at the top; the cave flashes
//   red with arrows in the last second before each rock.
// - Side walls "wallleft" and "wallright" are also tagged "gameZone": rocks bounce off them
//   (restitution 0.9) and characters turn away from them. A "gameZone" wall closes the top.
// - The end point is a 40-unit sensor band inside the bottom edge, drawn as a chasm; a rock
//   that reaches it keeps its speed and drops in (a solid one would stop it dead before its
//   collider is switched off). The characters' own "gameZone" wall is below the band, so the
//   rocks, whose colliders are off by then, fall through while the characters cannot.
// - A rock is drawn with radius 25, so that a character (radius 55) is out when the drawn
//   edges touch, as its centre comes within 80 (drawn at 40, a rock took characters out while
//   15 units of floor still showed between them). It collides with radius 22, so the test of
//   distance comes before the bodies would touch and rocks run people over instead of
//   shoving them. Rocks weigh 3 kg, a character about 1 kg; rocks turn
//   only as the code turns them (fixed rotation) and their looks draw the rolling.
// - Characters are dynamic bodies without gravity and start side by side on one row low on
//   the slope (y = -450, x = -390, -130, 130, 390; seat 1 at the left, seat 2 at the right).
//   That far down the rocks' drift has spread them over the whole width, walls included, so
//   the inner places see as many rocks as the outer ones. Two pairs started at different
//   heights left the lower pair 15 to 19 % of the wins and the upper one 32 to 33 %.
#include "games/game2/game2_scene.h"

#include <cstdint>
#include <string>

#include "games/game2/check_end_point.h"
#include "games/game2/game_manager.h"
#include "games/game2/player_controll.h"
#include "games/game2/rock_control.h"
#include "games/game2/rock_figures.h"
#include "match/match_scene.h"
#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "util/ui_kit.h"

namespace Scuffleton::Game2 {

using engine::Object;
using engine::Vec2;

namespace {

constexpr float kGravity = 40;
constexpr float kRockRadius = 22;
constexpr float kWall = 60;
constexpr Vec2 kSpawnAt{0, 600};
constexpr float kEndBand = 40;

// Only rocks drop into the end point: the characters on their own layer never pair with it.
constexpr std::uint16_t kDefaultLayer = 1, kEndLayer = 2, kCharacterLayer = 4;

Object* Wall(Object* arena, const std::string& name, Vec2 at, Vec2 size) {
    Object* w = Kit::Node(arena, name, at, size);
    w->tag = "gameZone";
    w->Add<engine::BoxCollider>();
    return w;
}

}  // namespace

Object* MakeRock(Object* parent) {
    float d = RockLookFigure::kRadius * 2;
    Object* rock = Kit::Node(parent, "Rock", {0, 0}, {d, d});
    rock->tag = "rock";
    auto* body = rock->Add<engine::Body>();
    body->gravityScale = 0;
    body->fixedRotation = true;
    auto* col = rock->Add<engine::CircleCollider>();
    col->radius = kRockRadius;
    col->restitution = 0.9f;
    col->friction = 0;
    col->density = 20;
    rock->Add<engine::AudioSource>("game2_dalan");
    rock->Add<RockControl>();
    for (int i = 0; i < GameManager::kLooks; ++i) {
        Object* look = Kit::Node(rock, "Look " + std::to_string(i + 1), {0, 0}, {d, d});
        auto* arm = look->Add<engine::Armature>();
        arm->SetLength("1_Lan", 1.0f);
        arm->SetLength("2_Roi", CheckEndPoint::kParkAfter);
        look->Add<RockLookFigure>()->look = i;
        look->SetActive(false);
    }
    return rock;
}

void BuildScene(Object& canvas) {
    engine::Engine& e = engine::Engine::Get();
    engine::PhysicsSystem::Ensure().SetGravity({0, -kGravity * e.canvasScale()});

    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {204, 170, 118, 255};
    style.edge = {118, 88, 58, 255};
    style.pattern = DrawSlope;
    Object* arena = MatchScene::Arena(canvas, style);
    gm->BG = arena;

    // First child of the arena: a character that is out goes to the second place, behind
    // the ones still running and in front of the cave.
    Object* spawn = Kit::Node(arena, "posBegin", kSpawnAt, {80, 80});
    spawn->Add<RockCaveFigure>()->gameManager = gm;
    gm->posBegin = spawn;
    gm->objRock = MakeRock;

    for (auto* c : MatchScene::Characters<PlayerControll>(
             arena, gm, {Vec2{-390, -450}, Vec2{390, -450}, Vec2{130, -450}, Vec2{-130, -450}}))
        if (auto* col = c->object().Get<engine::Collider>()) {
            col->layer = kCharacterLayer;
            col->collidesWith = static_cast<std::uint16_t>(0xFFFF & ~kEndLayer);
        }

    Vec2 half = MatchScene::kArenaSize * 0.5f;
    float tall = MatchScene::kArenaSize.y + 2 * kWall;
    Wall(arena, "wallleft", {-half.x - kWall * 0.5f, 0}, {kWall, tall});
    Wall(arena, "wallright", {half.x + kWall * 0.5f, 0}, {kWall, tall});
    Wall(arena, "wallTop", {0, half.y + kWall * 0.5f}, {MatchScene::kArenaSize.x, kWall});
    Wall(arena, "wallBottom", {0, -half.y - kWall * 0.5f}, {MatchScene::kArenaSize.x, kWall});

    Object* end = Kit::Node(arena, "endPoint", {0, -half.y + kEndBand * 0.5f},
                            {MatchScene::kArenaSize.x, kEndBand});
    auto* band = end->Add<engine::BoxCollider>();
    band->isSensor = true;
    band->layer = kEndLayer;
    band->collidesWith = kDefaultLayer;
    end->Add<CheckEndPoint>()->gameManager = gm;

    MatchScene::Frame(canvas, gm, "ROLLING ROCKS");
}

}  // namespace Scuffleton::Game2
