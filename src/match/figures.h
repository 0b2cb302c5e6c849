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
    bool bot = false;   // drawn with an antenna and a visor, so bots read apart from persons
    void Draw(engine::Painter& p) override;
};

// Seats 3 and 4 sit at the top of the screen, across the table from 1 and 2: what faces them
// is turned half round (degrees; 0 for seats 1 and 2 and for no seat).
inline float FacingSeat(int seat) {
    return seat == 3 || seat == 4 ? 180.0f : 0.0f;
}

// The seat marker: seat 1 a circle, 2 a square, 3 a triangle, 4 a diamond, with the number
// inside, so no seat depends on its colour alone. `size` is the shape's height in pixels;
// `degrees` turns it to face the seat's side. A bot's marker is hollow.
void DrawSeatMarker(engine::Painter& p, int seat, engine::Vec2 at, float size, float degrees,
                    engine::Color color, bool bot);

// A seat marker on its own, filling the object's height (the seat panel's badges).
class SeatMarker : public engine::Component {
  public:
    int seat = 1;
    engine::Color color;
    void Draw(engine::Painter& p) override;
};

// The win or lose figure of the result panel, animated by its "animtion0".
class ResultFigure : public engine::Component {
  public:
    bool win = true;
    bool draw = false;  // the win figure of a time-out with no winner: a stopped clock
    void Draw(engine::Painter& p) override;
};

// The burst of a character going out: a ring and sparks in its colour for half a second from
// when it is added.
class OutBurst : public engine::Component {
  public:
    static constexpr float kSeconds = 0.5f;
    engine::Color color{255, 255, 255, 255};
    OutBurst();
    void Draw(engine::Painter& p) override;

  private:
    double start_ = 0;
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
