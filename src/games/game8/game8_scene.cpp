// Scene "Game8", enemies and bullets.
//
// Choices this scene makes:
// - Arena: the shared 1040 x 1380 floor (BG), dark ground tiled by BGmatrix's 5 x 6 slabs,
//   walled all round (left and right walls tagged "gameZone"); the walls only hold the
//   characters in. Top-down: no gravity anywhere.
// - Characters start near the four corners. The two spawn points lie on the long axis,
//   400 above and below the middle, drawn as pits: enemies come up within reference width
//   x 250 / 1920 of one of them, some 400 from the nearest start place, and the middle of
//   the arena stays open to run through.
// - Three enemies under boxEnemy, each named "enemy": a dynamic body without gravity and a
//   sensor circle of radius 64 (it is not pushed and does not push; it only learns whom it
//   overlaps), an armature child, three aim lines named "line" (sensor boxes, drawn to the
//   arena edge, bright while the enemy attacks, faint after, hidden while it grows or
//   dives) and an audio source with a digging rumble for when it comes up.
// - A spot that overlaps a wall or another enemy is drawn again, and so is a safe point that
//   lands on an aim line: at most 8 draws in all.
// - Bullets are dynamic bodies without gravity with a sensor circle of radius 22, their drawn
//   core (the faint glow round it does not hit): straight lines through everything. Mass
//   plays no part.
// - Five safe-point markers (invisible, sensor boxes of 60 x 60 on bodies without gravity);
//   bots never pick the last one.
// - The bots' one rule of their own: when an enemy aims, every bot within 200 units of the
//   line of its shot, ahead of it, runs sideways out of that line and keeps running for 1.5 s
//   before it steers to a safe point again (GameManager::StepAside). The safe points lie
//   around the enemies' own spawn points, so without it bots ran into the shots: bots-only
//   matches lasted 6.3 s on average, none reached the second phase (31 s in) and a person
//   who never moved won 40 % against three bots. Scene choices alone did not get there:
//   spawn points 1040 apart, 600 apart or side by side, lanes that keep safe points off the
//   bullets' paths, smaller bullets, safe points around the spawn point away from the enemies
//   and enemies of a cycle sharing one spawn point gave 6 to 15 s. With the rule matches
//   last 27 s, a third of them reach the later phases, and the standing person wins 4 %.
#include "games/game8/game8_scene.h"

#include <array>
#include <string>

#include "games/game8/enemys_controller.h"
#include "games/game8/figures.h"
#include "games/game8/game_manager.h"
#include "games/game8/player_controll.h"
#include "games/projectile/aim_line_figure.h"
#include "games/projectile/projectile_scene.h"
#include "match/match_scene.h"
#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/ui_kit.h"

namespace Scuffleton::Game8 {

using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

constexpr std::array<Vec2, 4> kStarts{Vec2{-380, -540}, Vec2{380, -540}, Vec2{380, 540},
                                      Vec2{-380, 540}};
constexpr std::array<Vec2, 2> kSpawns{Vec2{0, 400}, Vec2{0, -400}};

Object* BulletTemplate(Object* parent) {
    Object* b = Kit::Node(parent, "bulet", {0, 0}, {44, 44});
    b->tag = "bulet";
    Projectile::FloatingBody(b);
    auto* c = b->Add<engine::CircleCollider>();
    c->isSensor = true;
    Projectile::SetRole(b, Projectile::Role::Shot);
    auto* fig = b->Add<BulletFigure>();
    fig->area = parent;
    c->radius = fig->radius;
    return b;
}

void Enemy(Object* box, Object* bg) {
    Object* e = Kit::Node(box, "enemy", {0, 0}, {112, 112});
    Projectile::FloatingBody(e);
    auto* col = e->Add<engine::CircleCollider>();
    col->radius = 64;  // the spikes included, so that spots drawn apart look apart
    col->isSensor = true;
    Projectile::SetRole(e, Projectile::Role::Shooter);
    Object* fig = Kit::Node(e, "armature", {0, 0}, {112, 112});
    auto* arm = fig->Add<engine::Armature>();
    arm->SetLength(EnemysController::GROWUP, 0.6f);
    arm->SetLength(EnemysController::IDLE, 1.5f);
    arm->SetLength(EnemysController::ATTACK, 0.7f);
    arm->SetLength(EnemysController::DIVE, 0.5f);
    fig->Add<EnemyFigure>();
    engine::Ref<Object> self = e;
    for (int i = 0; i < 3; ++i) {
        Object* line = Kit::Node(e, "line", {0, 0}, {0, 12});
        auto* lane = line->Add<engine::BoxCollider>();
        lane->size = {1800, 12};
        lane->offset = {900, 0};
        lane->isSensor = true;
        Projectile::SetRole(line, Projectile::Role::Lane);
        auto* aim = line->Add<Projectile::AimLineFigure>();
        aim->area = bg;
        aim->width = i == 0 ? 12 : 8;
        aim->skip = 70;  // drawn after the body (child 0), so it starts outside it
        aim->strength = [self] {
            Object* o = self.get();
            return o ? AimStrength(*o) : 0.0f;
        };
        line->SetActive(false);
    }
    auto* voice = e->Add<engine::AudioSource>();
    voice->clip = "game5_khoan";
    voice->SetVolume(0.35f);
    e->Add<EnemysController>();
}

}  // namespace

void BuildScene(Object& canvas) {
    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {74, 66, 92, 255};
    style.edge = {44, 36, 60, 255};
    Object* bg = MatchScene::Arena(canvas, style);
    gm->BG = bg;

    gm->BGmatrix = Projectile::TiledFloor(bg, Color{78, 70, 96, 255}, Color{88, 80, 108, 255});
    for (size_t i = 0; i < kSpawns.size(); ++i) {
        Object* s = Kit::Node(bg, "spawnPoint " + std::to_string(i + 1), kSpawns[i], {240, 240});
        s->Add<SpawnPitFigure>();
        gm->lstPointSpawn.emplace_back(s);
    }
    MatchScene::Border(bg);
    for (auto* c : MatchScene::Characters<PlayerControll>(bg, gm, kStarts))
        Projectile::SetRole(&c->object(), Projectile::Role::Runner);

    Object* box = Kit::Node(bg, "boxEnemy", {0, 0});
    for (int i = 0; i < 3; ++i) Enemy(box, bg);
    gm->boxEnemy = box;
    gm->bulet = BulletTemplate;

    for (int i = 0; i < 5; ++i) {
        Object* m = Kit::Node(bg, "point " + std::to_string(i + 1), {0, 0}, {60, 60});
        Projectile::FloatingBody(m);
        auto* c = m->Add<engine::BoxCollider>();
        c->size = {60, 60};
        c->isSensor = true;
        Projectile::SetRole(m, Projectile::Role::Marker);
        m->Add<PointCheck>();
        gm->lstP.emplace_back(m);
    }

    MatchScene::Frame(canvas, gm, "DODGE THE BULLETS");
}

}  // namespace Scuffleton::Game8
