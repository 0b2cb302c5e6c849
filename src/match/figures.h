#pragma once
#include "platform/anim/armature.h"
#include "platform/core/object.h"

namespace Scuffleton {

// A character drawn by code: a round body in its seat colour, eyes looking along its heading,
// a bob while running, a fall and fade when out. Reads the armature on the same object.
class CharacterFigure : public engine::Component {
  public:
    engine::Color color;
    int seat = 1;
    float radius = 55;  // reference units
    void Draw(engine::Painter& p) override;
};

// The win or lose figure of the result panel, animated by its "animtion0".
class ResultFigure : public engine::Component {
  public:
    bool win = true;
    void Draw(engine::Painter& p) override;
};

// Helpers for hazard figures: the armature on the object, its animation and phase.
struct Pose {
    std::string animation;
    float time = 0;
    float phase = 0;
    bool playing = false;
    static Pose Of(const engine::Object& o);
};

}  // namespace Scuffleton
