// Scene "Game7", the archers.
//
// Choices this scene makes:
// - Arena: the shared 1040 x 1380 courtyard (BG), paved by BGmatrix's 5 x 6 slabs and walled
//   all round; the walls only hold the characters in (no border reaction in this mini-game).
// - The characters' start places are painted as targets, since every volley flies at exactly
//   those four places. Top-down: no gravity anywhere.
// - Characters start far into the corners (380, 540 from the middle) and four archers stand
//   on stone platforms in the middle of each side: an archer's lanes to its two near targets
//   run along the edges and only those to the far targets cross the middle, where the safe
//   points are. Of the layouts tried (archers in the corners, at the ends, nearer starts)
//   this one let bots-only matches last longest. Each platform is a solid circle of radius
//   62 (the characters walk round it).
// - Arrows are dynamic bodies without gravity and with a sensor box of 100 x 22, the drawn
//   arrow (80 x 16 left the drawn tip 10 units ahead of what hit): they fly in a
//   straight line through everything and only report whom they touch. Mass plays no part.
// - Each archer has a child "line": its lane, shown from kAimLead (0.8 s) before a volley
//   until its archer goes back to idle. The archers turn to their targets at the same moment:
//   the targets are drawn then, the volley itself still comes on time. The lanes are sensor
//   boxes, and a safe point that lands on one is drawn again (at most 8 draws in all).
// - Five safe-point markers (invisible, sensor circles of radius 35 on bodies without
//   gravity); bots never pick the last one.
#include "games/game7/game7_scene.h"

#include <array>
#include <cmath>
#include <string>

#include "games/game7/figures.h"
#include "games/game7/game_manager.h"
#include "games/game7/player_controll.h"
#include "games/projectile/aim_line_figure.h"
#include "games/projectile/projectile_scene.h"
#include "match/match_scene.h"
#include "platform/anim/armature.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/ui_kit.h"

namespace Scuffleton::Game7 {

using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

constexpr std::array<Vec2, 4> kStarts{Vec2{-380, -540}, Vec2{380, -540}, Vec2{380, 540},
                                      Vec2{-380, 540}};
constexpr std::array<Vec2, 4> kArchers{Vec2{-452, 0}, Vec2{452, 0}, Vec2{0, 622}, Vec2{0, -622}};

Object* ArrowTemplate(Object* parent) {
    Object* a = Kit::Node(parent, "arrow", {0, 0}, {100, 22});
    a->tag = "arrow";
    Projectile::FloatingBody(a);
    auto* box = a->Add<engine::BoxCollider>();
    box->size = {100, 22};  // the drawn arrow, tail to tip and the head's width
    box->isSensor = true;
    Projectile::SetRole(a, Projectile::Role::Shot);
    a->Add<ArrowFigure>()->area = parent;
    return a;
}

Object* Archer(Object* box, int i, Vec2 at, Object* bg) {
    Object* a = Kit::Node(box, "archer " + std::to_string(i + 1), at, {136, 136});
    a->Add<engine::CircleCollider>()->radius = 62;
    Object* line = Kit::Node(a, "line", {0, 0}, {0, 14});
    auto* lane = line->Add<engine::BoxCollider>();
    lane->isSensor = true;
    Projectile::SetRole(line, Projectile::Role::Lane);
    auto* fig = line->Add<Projectile::AimLineFigure>();
    fig->reticle = true;
    fig->area = bg;
    line->SetActive(false);
    Object* arm = Kit::Node(a, "armature", {0, 0}, {136, 136});
    auto* armature = arm->Add<engine::Armature>();
    armature->SetLength("2_Attack", 0.7f);
    armature->SetLength("1_Idle", 2.5f);
    armature->Play("1_Idle", -1);
    arm->Add<ArcherFigure>();
    // Facing the middle of the courtyard to begin with.
    a->SetLocalRotation(std::atan2(-at.y, -at.x) * engine::kRad2Deg);
    return a;
}

}  // namespace

void BuildScene(Object& canvas) {
    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {176, 156, 118, 255};
    style.edge = {104, 92, 76, 255};
    Object* bg = MatchScene::Arena(canvas, style);
    gm->BG = bg;

    gm->BGmatrix = Projectile::TiledFloor(bg, Color{186, 164, 124, 255}, Color{200, 180, 140, 255});
    Object* marks = Kit::Node(bg, "targets", {0, 0});
    for (size_t i = 0; i < kStarts.size(); ++i)
        Kit::Node(marks, "target " + std::to_string(i + 1), kStarts[i], {144, 144})
            ->Add<TargetMarkFigure>();
    MatchScene::Border(bg);
    for (auto* c : MatchScene::Characters<PlayerControll>(bg, gm, kStarts))
        Projectile::SetRole(&c->object(), Projectile::Role::Runner);

    Object* box = Kit::Node(bg, "boxArchers", {0, 0});
    for (size_t i = 0; i < kArchers.size(); ++i) Archer(box, static_cast<int>(i), kArchers[i], bg);
    gm->boxArchers = box;
    gm->lstPoolArrows = {ArrowTemplate};

    for (int i = 0; i < 5; ++i) {
        Object* m = Kit::Node(bg, "point " + std::to_string(i + 1), {0, 0}, {70, 70});
        Projectile::FloatingBody(m);
        auto* c = m->Add<engine::CircleCollider>();
        c->radius = 35;
        c->isSensor = true;
        Projectile::SetRole(m, Projectile::Role::Marker);
        m->Add<PointCheck>();
        gm->lstP.emplace_back(m);
    }

    MatchScene::Frame(canvas, gm, "DODGE THE ARROWS");
}

}  // namespace Scuffleton::Game7
