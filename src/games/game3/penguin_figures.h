#pragma once
#include "platform/core/object.h"

namespace engine {
class Armature;
}

namespace Scuffleton::Game3 {

class GameManager;

// A penguin: belly-sliding along its velocity ("2_Run"), leaping into the sea ("3_Jump"),
// standing ("1_Idle"). Drawn on the penguin's first child, in the penguin's own units.
class PenguinFigure : public engine::Component {
  public:
    static constexpr float kRadius = 120;
    // Seconds of the leap drawn in flight; the dive and its splash stay where it landed.
    static constexpr float kFlight = 0.25f;
    void Frame() override;
    void Draw(engine::Painter& p) override;

  private:
    // The armature beside this figure (a component lives as long as its object).
    const engine::Armature* armature_ = nullptr;
    int seenSerial_ = -1;
    engine::Vec2 jumpFrom_{};
    int jumpSerial_ = -1;
};

// A character's falling figure ("Roi"): it tips over the edge and sinks in a splash.
class FallFigure : public engine::Component {
  public:
    static constexpr float kLength = 1.2f;
    engine::Color color;
    float radius = 55;
    void Draw(engine::Painter& p) override;
};

// The snow ramp the penguins slide down from, across the floe behind the spawn row; arrows
// along the row flash in the last moments before each wave.
class PenguinRampFigure : public engine::Component {
  public:
    engine::Ref<GameManager> gameManager;
    float halfWidth = 440;  // the floe's, around the middle of the figure's parent
    void Draw(engine::Painter& p) override;
};

// The sea with the ice floe on it; x in ±halfWidth, from `bottom` up to the arena's top.
struct IceFloe {
    float halfWidth = 440;
    float bottom = -560;
    void Draw(engine::Painter& p, engine::Vec2 center, engine::Vec2 size, float scale) const;
};

}  // namespace Scuffleton::Game3
