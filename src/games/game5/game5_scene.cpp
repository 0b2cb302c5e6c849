// Scene "Game5", drill heads.
//
// Choices this scene makes:
// - Arena: the shared 1040 x 1380 floor. The grid "BGmatrix" in its middle is 6 columns x 8
//   rows of 135 x 135 cells (810 x 1080), numbered in reading order from the top left; solid
//   walls named "wall" close it in, so the characters stay on the cells, and the margin
//   between the walls and the arena's edge holds the parked drill heads. "BGmatrix" carries a
//   sensor box of the grid's size: a drill head that leaves it turns back.
// - Cells 0, 7 and 14, never safe, are only marked on the floor: no "Barrier" stands on them.
//   Stone pillars there made a pocket beside them from which a bot had one way out (seat 4,
//   starting there, was still in at the end of 29 % of bots-only matches against 52 to 73 %
//   for the others), so every line is swept across the whole grid.
// - Drill units under "boxCounterSink", 16 of them: from the left on rows 2, 4, 6, from the
//   right on rows 0, 1, 3, 4, 5, 7, from below on columns 0, 1, 3, 5 and from above on
//   columns 2, 3, 4 (row 4 and column 3 from both sides). Sixteen keep the physics light
//   while every row and column has a drill. A unit is a long shaft with its head at the front,
//   parked off the arena with only the head in the margin, 25 units clear of the grid (more
//   than the warning shake's 20). Horizontal units are 1000 long, vertical ones 1260, so that
//   driving to coordinate 0 takes the head out of "BGmatrix" at the far side. Units on one
//   side are parked 4 units deeper one after the other: no two share an anchored x or y
//   unless they drive along the same line from opposite sides, which is what the choice must
//   avoid. Each unit is tagged "CounterSink" with a sensor box over its whole length (its
//   deadly collider, off until its shake ends), drawn at its size, 75 wide: a character
//   (radius 55) within 42 units of a safe cell's centre is clear of the next line's unit.
//   Bots stop anywhere within 50 and shove each other off the centre when two pick the same
//   cell, so the crowded ones are caught at the edge. At 70 wide that happened so seldom that
//   77 % of bots-only matches ran to the clock (113 s on average); at 75 they last 34 s.
//   Its idTarget lists the cells its line crosses in the order it drives.
// - Bodies: one a unit, dynamic without gravity and moved by its tweens, carrying two sensor
//   boxes: the deadly one over its whole length and the head's at its front (HeadSense hands
//   the head's contacts to the head). A moving unit is one awake body, and Box2D need not
//   wake what it passes over as it must for a moved static collider. The head's box is on
//   only where it can meet what it looks for: short of the edge it drives towards, or
//   anywhere while a "Barrier" stands on the grid. The characters are the frame's (dynamic,
//   circle of radius 55, no gravity: a top-down arena).
// - Collision layers keep the pairs Box2D tests few: a unit's deadly box meets only the
//   default layer (the characters; the walls, which its drive crosses, have one of their own),
//   its head's box only what turns it back (the grid's sensor, and any "Barrier" placed on
//   that layer), and the grid's sensor nothing else.
// - Characters start on cells near the corners: rows 6 and 1 at columns 1 and 4, and, away
//   from the never-safe cells of the top left, seat 4 on the left edge of row 4 (from the
//   cell beside them seat 4 outlived the others: 36 % in at the end against 21 %). The
//   first cycle comes 1 s after the release, then one every 3.8 s.
#include "games/game5/game5_scene.h"

#include <cmath>
#include <cstdint>

#include "games/game5/drill_figure.h"
#include "games/game5/game_manager.h"
#include "games/game5/head_counter_sink.h"
#include "games/game5/player_controll.h"
#include "games/grid/lane_scene.h"
#include "games/grid/lanes.h"
#include "match/match_scene.h"
#include "platform/anim/armature.h"
#include "platform/core/painter.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/ui_kit.h"

namespace Scuffleton::Game5 {

using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

constexpr float kClear = 25;  // parked head to grid edge
constexpr float kDepthStep = 4;
constexpr float kHeadLength = 60;
constexpr float kWidth = 75;
constexpr float kLengthH = 1000;
constexpr float kLengthV = 1260;

constexpr std::uint16_t kDefaultLayer = 1, kUnitLayer = 2, kHeadLayer = 4, kStopLayer = 8,
                        kWallLayer = 16;

Grid::Shape DrillShape() {
    return {6, 8, {135, 135}};
}

void Unit(Object* box, Object* arena, Object* grid, const Grid::Shape& g, const Grid::Line& l,
          int depth) {
    Vec2 half = g.size() * 0.5f;
    float length = l.horizontal ? kLengthH : kLengthV;
    float park = (l.horizontal ? half.x : half.y) + kClear + length * 0.5f + depth * kDepthStep;
    Vec2 at = l.Beyond(g, park);
    Vec2 forward = l.forward();
    Vec2 size = l.horizontal ? Vec2{length, kWidth} : Vec2{kWidth, length};
    Object* unit =
        Kit::Node(box, l.horizontal ? "counterSinkHorizontal" : "counterSinkVertical", at, size);
    unit->tag = "CounterSink";
    auto* deadly = unit->Add<engine::BoxCollider>();
    deadly->isSensor = true;
    deadly->SetEnabled(false);  // deadly only from the end of its shake
    deadly->layer = kUnitLayer;
    deadly->collidesWith = kDefaultLayer;

    Object* fig = Kit::Node(unit, "armature", {0, 0}, size);
    fig->Add<engine::Armature>()->Play("1_Idle", -1);
    auto* drawing = fig->Add<DrillFigure>();

    Vec2 headSize = l.horizontal ? Vec2{kHeadLength, kWidth} : Vec2{kWidth, kHeadLength};
    Vec2 headAt = forward * ((length - kHeadLength) * 0.5f);
    Object* head = Kit::Node(unit, "HeadCounterSink", headAt, headSize);
    auto* sink = head->Add<HeadCounterSink>();
    sink->idTarget = Grid::LineCells(g, l);
    sink->grid = grid;
    // One body a unit: moved by its tweens, it wakes nothing and stays one awake body.
    auto* body = unit->Add<engine::Body>();
    body->gravityScale = 0;
    body->fixedRotation = true;
    auto* stop = unit->Add<engine::BoxCollider>();
    stop->size = headSize;
    stop->offset = headAt;
    stop->isSensor = true;
    // Massless: switched off and on as the unit drives, it leaves the unit's mass as it is.
    stop->density = 0;
    stop->layer = kHeadLayer;
    stop->collidesWith = kStopLayer;
    auto* sense = unit->Add<HeadSense>();
    sense->head = sink;
    sense->sensor = stop;

    drawing->head = sink;
    drawing->clip = arena;
    drawing->forward = forward;
    drawing->length = length;
    drawing->width = kWidth;
    drawing->headLength = kHeadLength;
}

}  // namespace

void BuildScene(Object& canvas) {
    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {62, 66, 76, 255};
    style.edge = {40, 42, 50, 255};
    Object* arena = MatchScene::Arena(canvas, style);

    Grid::Shape g = DrillShape();
    Grid::GridFloor* floor = nullptr;
    Object* grid = Grid::LaneGrid(arena, g, &floor);
    floor->tileA = {176, 186, 198, 255};
    floor->tileB = {158, 168, 182, 255};
    floor->gap = {44, 48, 58, 255};
    gm->BGmatrix = grid;
    auto* edge = grid->Get<engine::BoxCollider>();
    edge->layer = kStopLayer;
    edge->collidesWith = kHeadLayer;
    for (auto& o : arena->children())
        if (o->name == "wall") o->Get<engine::BoxCollider>()->layer = kWallLayer;
    auto at = [&](int row, int col) { return g.Cell(g.At(row, col)); };
    MatchScene::Characters<PlayerControll>(arena, gm, {at(6, 1), at(6, 4), at(1, 4), at(4, 0)});

    Object* box = Kit::Node(arena, "boxCounterSink", {0, 0}, MatchScene::kArenaSize);
    int depth = 0;
    for (int row : {2, 4, 6}) Unit(box, arena, grid, g, {true, row, -1}, depth++);
    depth = 0;
    for (int row : {0, 1, 3, 4, 5, 7}) Unit(box, arena, grid, g, {true, row, +1}, depth++);
    depth = 0;
    for (int col : {0, 1, 3, 5}) Unit(box, arena, grid, g, {false, col, -1}, depth++);
    depth = 0;
    for (int col : {2, 3, 4}) Unit(box, arena, grid, g, {false, col, +1}, depth++);
    gm->boxCounterSink = box;

    MatchScene::Frame(canvas, gm, "DODGE THE DRILLS");
}

}  // namespace Scuffleton::Game5
