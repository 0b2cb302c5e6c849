// Scene "Game4", bombs on a grid.
//
// Choices this scene makes:
// - Arena: the shared 1040 x 1380 floor, walled on all sides by solid walls that the
//   characters do not react to (no border handling here). The grid under "matrix" covers the
//   whole floor, so there is no bomb-free edge to hide on: 6 columns x 8 rows = 48 cells of
//   173.3 x 172.5, numbered in reading order from the top left. 48 is well over the 28 bombs
//   of the largest wave, which leaves at least 20 safe cells.
// - Each cell is a bomb "boom N": hidden until a wave draws it, tagged "boom", with a sensor
//   box of 135 x 135 as its deadly area, drawn at that size. A character (radius 55) within
//   the bots' 50-unit arrival radius of a safe cell's centre stays clear of every neighbour:
//   173 - 67.5 - 55 > 50. With 150 x 150 the neighbours reached 43 units into the safe cell
//   and burnt bots that had arrived (bots-only matches 67 s; now 97 s over 2000 matches).
//   Each has its own armature, "1_Warning" looping in 0.5 s pulses and "2_Boom" lasting the
//   1 s from explosion to hiding.
// - Characters start on the cells next to the four corners. No gravity (a top-down arena),
//   every character a dynamic body with a circle collider of radius 55 and the frame's mass.
// - Hazard start: the first wave 1 s after the release, then every 3.3 s.
#include "games/game4/game4_scene.h"

#include "games/game4/bomb_figure.h"
#include "games/game4/game_manager.h"
#include "games/game4/player_controll.h"
#include "games/grid/grid_scene.h"
#include "match/match_scene.h"
#include "platform/anim/armature.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game4 {

using engine::Object;
using engine::Vec2;

namespace {

constexpr Vec2 kDeadly{135, 135};

Grid::Shape BombShape() {
    Grid::Shape shape;
    shape.cols = 6;
    shape.rows = 8;
    shape.pitch = {MatchScene::kArenaSize.x / 6, MatchScene::kArenaSize.y / 8};
    return shape;
}

void MakeBomb(Object* cell) {
    cell->tag = "boom";
    auto* box = cell->Add<engine::BoxCollider>();
    box->size = kDeadly;
    box->isSensor = true;
    box->SetEnabled(false);  // deadly only while it burns
    auto* arm = cell->Add<engine::Armature>();
    arm->SetLength("1_Warning", 0.5f);
    arm->SetLength("2_Boom", GameManager::kExplosion);
    auto* fig = cell->Add<BombFigure>();
    fig->deadly = kDeadly;
    fig->warning = GameManager::kWarning;
}

}  // namespace

void BuildScene(Object& canvas) {
    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {92, 84, 76, 255};
    style.edge = {58, 52, 46, 255};
    Object* arena = MatchScene::Arena(canvas, style);

    Grid::Shape shape = BombShape();
    Grid::GridFloor* floor = nullptr;
    Object* matrix = Grid::CellGrid(arena, "matrix", "boom ", shape, {0, 0}, &floor);
    floor->tileA = {222, 212, 190, 255};
    floor->tileB = {204, 192, 168, 255};
    floor->gap = {120, 110, 96, 255};
    for (size_t i = 0; i < matrix->ChildCount(); ++i) MakeBomb(matrix->Child(i));
    gm->matrix = matrix;

    MatchScene::Border(arena);
    auto at = [&](int row, int col) { return shape.Cell(shape.At(row, col)); };
    MatchScene::Characters<PlayerControll>(arena, gm, {at(6, 1), at(6, 4), at(1, 4), at(1, 1)});
    MatchScene::Frame(canvas, gm, "MIND THE BOMBS");
}

}  // namespace Scuffleton::Game4
