// Scene "Game6", kickers.
//
// Choices this scene makes:
// - Arena: the shared 1040 x 1380 floor as a pitch. The grid "BGmatrix" in its middle is 6
//   columns x 8 rows of 160 x 160 cells (960 x 1280), numbered in reading order from the top
//   left, closed in by solid walls named "wall" so the characters stay on it; "BGmatrix"
//   carries a sensor box of the grid's size, which a kicker touches when it reaches the grid.
//   Cells 0, 7 and 14, never safe, hold training cones (solid, named "cone"). With 135-unit
//   cells bots-only matches lasted 14 s; the wider pitch thins out the lanes a bot must cross
//   on its way to a safe cell (16.6 s over 2000 matches).
// - Kickers under "boxKicker", 16 of them: from the left on rows 0, 2, 4, 6, from the right on
//   rows 1, 2, 3, 5, 7, from below on columns 0, 2, 4 and from above on columns 0, 1, 3, 5.
//   They wait well off the screen (1100 beyond the grid's middle sideways, 1400 up and down)
//   so that their dash, always 1 s to the mirror place, crosses the grid quickly (and are not
//   drawn while they wait, as a wide screen has them in sight); each waits
//   8 units further out than the one before on its side, so two kickers share an anchored x
//   or y only when they run the same line from opposite sides (rows 2 and column 0), which
//   the choice must avoid. Every count from 1 to 5 has a valid choice (one kicker from each
//   side plus a second from the left, for instance). Each kicker's idTarget is its whole line.
// - Timing that follows from the places: a kicker reaches the grid's edge about 0.8 s into
//   its 2.5 s approach, stands ready 1 s and dashes 1 s, so it is done before the next cycle
//   3 s after its start.
// - Bodies: kickers are bare 60 x 60 sensor boxes tagged "kicker" (off until chosen), moved
//   by their tweens, and the grid's sensor is a still one (Grid::StillSensor), so their
//   contacts with the grid are reported; a kicker is drawn as that square (a circle drawn
//   inside a 90 x 90 box killed a character 118 units from the kicker's centre while the
//   drawn edges were 18 apart). The characters are the frame's (dynamic, circle of radius
//   55, no gravity).
// - Collision layers keep the pairs Box2D tests few: a kicker meets only the characters and
//   the grid's sensor, the grid's sensor only the kickers, and the characters everything else
//   (the walls, the cones and each other hold them).
// - Characters start on cells near the four corners; the first cycle comes 1 s after the
//   release.
#include "games/game6/game6_scene.h"

#include <cmath>
#include <cstdint>

#include "games/game6/game_manager.h"
#include "games/game6/kicker.h"
#include "games/game6/kicker_figure.h"
#include "games/game6/player_controll.h"
#include "games/grid/lane_scene.h"
#include "games/grid/lanes.h"
#include "match/match_scene.h"
#include "platform/anim/armature.h"
#include "platform/core/painter.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/ui_kit.h"

namespace Scuffleton::Game6 {

using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

constexpr float kWaitX = 1100;
constexpr float kWaitY = 1400;
constexpr float kDepthStep = 8;
constexpr Vec2 kKickerSize{60, 60};

constexpr std::uint16_t kDefaultLayer = 1, kKickerLayer = 2, kGridLayer = 4, kRunnerLayer = 8;

// A training cone: an orange disc with white rings, seen from above.
class ConeFigure : public engine::Component {
  public:
    void Draw(engine::Painter& p) override {
        const Object& o = object();
        float s = std::abs(o.worldScale().y);
        Vec2 c = o.position().xy();
        float r = o.WorldSize().x * 0.5f;
        p.Rect(c, {r * 2, r * 2}, 0, Color{230, 90, 20, 255}, r * 0.3f);
        p.Circle(c + Vec2{4 * s, -6 * s}, r * 0.8f, Color{0, 0, 0, 60});
        p.Circle(c, r * 0.8f, Color{255, 120, 30, 255});
        p.Ring(c, r * 0.55f, r * 0.14f, Color{255, 255, 255, 230});
        p.Circle(c, r * 0.22f, Color{255, 150, 60, 255});
    }
};

void MakeKicker(Object* box, const Grid::Shape& g, const Grid::Line& l, int depth) {
    float wait = (l.horizontal ? kWaitX : kWaitY) + depth * kDepthStep;
    Vec2 at = l.Beyond(g, wait);
    Object* k =
        Kit::Node(box, l.horizontal ? "kickerHorizontal" : "kickerVertical", at, kKickerSize);
    k->tag = "kicker";
    auto* deadly = k->Add<engine::BoxCollider>();
    deadly->isSensor = true;
    deadly->SetEnabled(false);  // on only while chosen
    deadly->layer = kKickerLayer;
    deadly->collidesWith = kRunnerLayer | kGridLayer;
    Object* fig = Kit::Node(k, "armature", {0, 0}, kKickerSize);
    fig->Add<engine::Armature>()->Play("2_Run", -1);
    auto* drawing = fig->Add<KickerFigure>();
    drawing->forward = l.forward();
    drawing->radius = kKickerSize.x * 0.5f;
    k->Add<Kicker>()->idTarget = Grid::LineCells(g, l);
}

}  // namespace

void BuildScene(Object& canvas) {
    auto* gm = MatchScene::Controller<GameManager>(canvas);
    MatchScene::ArenaStyle style;
    style.floor = {52, 128, 70, 255};
    style.edge = {36, 92, 50, 255};
    style.pattern = [](engine::Painter& p, Vec2 c, Vec2 size, float s) {
        // Touch lines just inside the edge.
        Vec2 h = size * 0.5f - Vec2{22 * s, 22 * s};
        Color line{255, 255, 255, 90};
        p.Line(c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, 6 * s, line);
        p.Line(c + Vec2{h.x, -h.y}, c + Vec2{h.x, h.y}, 6 * s, line);
        p.Line(c + Vec2{h.x, h.y}, c + Vec2{-h.x, h.y}, 6 * s, line);
        p.Line(c + Vec2{-h.x, h.y}, c + Vec2{-h.x, -h.y}, 6 * s, line);
    };
    Object* arena = MatchScene::Arena(canvas, style);

    Grid::Shape g{6, 8, {160, 160}};
    Grid::GridFloor* floor = nullptr;
    Object* grid = Grid::LaneGrid(arena, g, &floor);
    floor->tileA = {104, 184, 96, 255};
    floor->tileB = {90, 168, 84, 255};
    floor->gap = {40, 104, 56, 255};
    gm->BGmatrix = grid;
    engine::BoxCollider* edge = Grid::StillSensor(grid);
    edge->layer = kGridLayer;
    edge->collidesWith = kKickerLayer;
    Grid::Obstacles(arena, g, "Cones", "cone", {70, 70}, [](Object* o) { o->Add<ConeFigure>(); });

    auto at = [&](int row, int col) { return g.Cell(g.At(row, col)); };
    for (auto* c :
         MatchScene::Characters<PlayerControll>(arena, gm, {at(6, 1), at(6, 4), at(1, 4), at(1, 0)}))
        if (auto* col = c->object().Get<engine::Collider>()) {
            col->layer = kRunnerLayer;
            col->collidesWith = kDefaultLayer | kRunnerLayer | kKickerLayer;
        }

    Object* box = Kit::Node(arena, "boxKicker", {0, 0}, MatchScene::kArenaSize);
    int depth = 0;
    for (int row : {0, 2, 4, 6}) MakeKicker(box, g, {true, row, -1}, depth++);
    depth = 0;
    for (int row : {1, 2, 3, 5, 7}) MakeKicker(box, g, {true, row, +1}, depth++);
    depth = 0;
    for (int col : {0, 2, 4}) MakeKicker(box, g, {false, col, -1}, depth++);
    depth = 0;
    for (int col : {0, 1, 3, 5}) MakeKicker(box, g, {false, col, +1}, depth++);
    gm->boxKicker = box;

    MatchScene::Frame(canvas, gm, "WATCH THE KICKERS");
}

}  // namespace Scuffleton::Game6
