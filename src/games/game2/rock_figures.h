#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game2 {

class GameManager;

// One look of a rock: a boulder that rolls along its velocity ("1_Lan") and drops into the
// chasm, shrinking and darkening ("2_Roi").
class RockLookFigure : public engine::Component {
  public:
    // A character is out when its centre comes within 80 of a rock's: the drawn edges touch
    // then, with the character's radius of 55.
    static constexpr float kRadius = 25;
    // How far a falling rock is drawn past the brink.
    static constexpr float kFallReach = 36;
    int look = 0;
    void Frame() override;
    void Draw(engine::Painter& p) override;

  private:
    // Where the current fall began: the rock sinks there rather than trailing off with its body.
    engine::Vec2 fallFrom_{};
    int fallSerial_ = -1;
};

// The cave the rocks come out of, at the spawn point. Glows and flashes a warning in the last
// second before the next rock.
class RockCaveFigure : public engine::Component {
  public:
    engine::Ref<GameManager> gameManager;
    void Draw(engine::Painter& p) override;
};

// The floor: a sandy slope with downhill marks, rock walls at the sides and the chasm at the
// bottom edge where the rocks fall.
void DrawSlope(engine::Painter& p, engine::Vec2 center, engine::Vec2 size, float scale);

}  // namespace Scuffleton::Game2
