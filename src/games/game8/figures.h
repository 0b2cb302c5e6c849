#pragma once
#include "platform/core/object.h"

namespace Scuffleton::Game8 {

// An enemy, posed by its armature: it heaves out of the ground ("1_Growup"), bobs with its eye
// on its heading ("2_Idle"), glows red and recoils as it fires ("3_Attack"), and sinks back
// leaving a hole ("4_Dive").
class EnemyFigure : public engine::Component {
  public:
    void Draw(engine::Painter& p) override;
};

// A bullet: a glowing orb with a short trail behind it.
class BulletFigure : public engine::Component {
  public:
    engine::Ref<engine::Object> area;  // not drawn once it has flown out of it
    float radius = 22;                 // the solid core; the glow round it is faint
    void Draw(engine::Painter& p) override;
};

// A spawn point: a dark pit in the ground, where the enemies come up.
class SpawnPitFigure : public engine::Component {
  public:
    void Draw(engine::Painter& p) override;
};

// How strongly an enemy's aim lines show for its current animation: full while it attacks,
// faint while it idles (the lanes of the last shot), not at all while it grows or dives.
float AimStrength(const engine::Object& enemy);

}  // namespace Scuffleton::Game8
