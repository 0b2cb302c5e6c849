#pragma once
#include <array>
#include <functional>
#include <string>

#include "match/game_manager_base.h"
#include "match/player_controll_base.h"
#include "platform/core/object.h"
#include "util/ui_kit.h"

namespace Scuffleton::MatchScene {

// The layout every mini-game shares, in reference units: the arena in the middle, the seats'
// joysticks in the four corners (seat 1 bottom left, 2 bottom right, 3 top right, 4 top left,
// as people sit around a phone on a table), a clock at each end facing its side.
constexpr engine::Vec2 kArenaSize{1040, 1380};
constexpr float kCharacterRadius = 55;
constexpr std::array<engine::Vec2, 4> kJoystickAt{engine::Vec2{-370, -835}, engine::Vec2{370, -835},
                                                  engine::Vec2{370, 835}, engine::Vec2{-370, 835}};

struct ArenaStyle {
    engine::Color floor = Kit::Palette::kArena;
    engine::Color edge = Kit::Palette::kArenaEdge;
    // Draws the floor's own pattern (tiles, ice, sand ...) over the plain floor.
    std::function<void(engine::Painter&, engine::Vec2 center, engine::Vec2 size, float scale)>
        pattern;
};

// The arena: a floor object of kArenaSize under the canvas, parent of characters and hazards.
engine::Object* Arena(engine::Object& canvas, const ArenaStyle& style);
// Four walls just outside the arena's edge: left and right tagged "gameZone", top and bottom
// named "barrier". Mini-games without border handling may still use them as solid walls.
void Border(engine::Object* arena, float thickness = 60);

// The four characters "Player 1" ... "Player 4" in the seat colours, each with a dynamic body,
// a circle collider, the tag "Player" and an "armature" child with its figure.
template <class Controller>
std::array<Controller*, 4> Characters(engine::Object* arena, GameManagerBase* gm,
                                      const std::array<engine::Vec2, 4>& at);
// One character's object with its body, collider and figure (no controller yet).
engine::Object* CharacterObject(engine::Object* arena, int seat, engine::Vec2 at);
// Adds the character to the match controller's lists.
void Enlist(GameManagerBase* gm, PlayerControllBase* controller);

// Everything around the arena, drawn above it: the clocks, the pause button, the joysticks,
// the start, pause and result panels, the input cover and the seat panel. Sets the frame
// fields of `gm` and the joystick of each character.
void Frame(engine::Object& canvas, GameManagerBase* gm, const std::string& title);

// The match controller's object, first in the scene.
template <class Manager>
Manager* Controller(engine::Object& canvas) {
    return engine::Object::Create("GameManager", &canvas)->Add<Manager>();
}

template <class Controller>
std::array<Controller*, 4> Characters(engine::Object* arena, GameManagerBase* gm,
                                      const std::array<engine::Vec2, 4>& at) {
    std::array<Controller*, 4> out{};
    for (int i = 0; i < 4; ++i) {
        engine::Object* o = CharacterObject(arena, i + 1, at[static_cast<size_t>(i)]);
        auto* c = o->Add<Controller>();
        Enlist(gm, c);
        out[static_cast<size_t>(i)] = c;
    }
    return out;
}

}  // namespace Scuffleton::MatchScene
