#include "games/projectile/projectile_scene.h"

#include <cstdint>
#include <string>

#include "games/projectile/floor_tile_figure.h"
#include "match/match_scene.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/ui_kit.h"

namespace Scuffleton::Projectile {

using engine::Object;
using engine::Vec2;

namespace {
constexpr std::uint16_t kWorld = 1;  // walls and platforms keep the default layer
constexpr std::uint16_t kRunner = 2, kShot = 4, kLane = 8, kMarker = 16, kShooter = 32;
struct Layers {
    std::uint16_t layer, collidesWith;
};
// By Role.
constexpr Layers kLayers[] = {{kRunner, kWorld | kRunner | kShot},
                              {kShot, kRunner},
                              {kLane, kMarker},
                              {kMarker, kLane},
                              {kShooter, kWorld | kShooter}};
}  // namespace

void SetRole(Object* o, Role role) {
    auto* c = o ? o->Get<engine::Collider>() : nullptr;
    if (!c) return;
    const Layers& l = kLayers[static_cast<int>(role)];
    c->layer = l.layer;
    c->collidesWith = l.collidesWith;
    // Markers and enemies are placed and then stand; they only look for lanes, walls and each
    // other. Awake, each would be solved on its own for half a second after every move.
    if (role == Role::Marker || role == Role::Shooter)
        if (auto* b = o->Get<engine::Body>()) b->SleepAtOnce(true);
}

engine::Body* FloatingBody(Object* o) {
    auto* b = o->Add<engine::Body>();
    b->gravityScale = 0;
    b->fixedRotation = true;
    return b;
}

Object* TiledFloor(Object* bg, engine::Color dark, engine::Color light) {
    Object* matrix = Kit::Node(bg, "BGmatrix", {0, 0}, MatchScene::kArenaSize);
    const int cols = 5, rows = 6;
    Vec2 cell{MatchScene::kArenaSize.x / cols, MatchScene::kArenaSize.y / rows};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            Vec2 at{(x + 0.5f) * cell.x - MatchScene::kArenaSize.x * 0.5f,
                    (y + 0.5f) * cell.y - MatchScene::kArenaSize.y * 0.5f};
            Object* t = Kit::Node(matrix, "cell " + std::to_string(y * cols + x), at, cell);
            t->Add<FloorTileFigure>()->color = (x + y) % 2 == 0 ? dark : light;
        }
    return matrix;
}

}  // namespace Scuffleton::Projectile
