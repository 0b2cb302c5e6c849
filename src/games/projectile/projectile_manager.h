#pragma once
#include <functional>
#include <vector>

#include "match/game_manager_base.h"
#include "platform/core/pool.h"
#include "util/random_single_object.h"

namespace engine {
class Body;
}

namespace Scuffleton::Projectile {

// What the two projectile mini-games (archers, enemies) share on top of the match frame:
// the start positions, the safe points the bots run to, bot steering switched on and off,
// and the projectiles: spawned from templates, flown in straight lines, frozen by index on
// pause and thawed on resume, destroyed by the next cycle and hidden by the result. Pause
// and resume hold the whole tween facade instead of freezing the characters.
class ProjectileManager : public GameManagerBase {
  public:
    // A spot that overlaps what it must not is drawn again, at most this many times in all.
    static constexpr int kMaxDraws = 8;
    // The first cycle follows the release after this long.
    static constexpr float kFirstCycleDelay = 1.0f;

    using GameManagerBase::GameManagerBase;

    engine::Ref<engine::Object> BG;  // parent of every projectile
    // Where the characters stood when the scene started, in seat order (all four seats).
    PoolList<engine::Vec2> lstPosPlayer;
    bool isGameover = false;
    engine::Ref<engine::Object> BGmatrix;
    std::vector<engine::Ref<engine::Object>> lstMatrix;
    std::vector<engine::Ref<engine::Object>> lstP;  // safe-point markers
    engine::Vec2 vecRan;
    std::vector<engine::Vec2> _lstPausedVelocity;

    void StopMoveAi(bool istrue);

    void PhysicsStep() override;

    // The objects named "line" under BG, collected when the scene starts.
    const std::vector<engine::Ref<engine::Object>>& lines() const { return lines_; }

  protected:
    // The mini-game's own list of the projectiles spawned since the last cycle began.
    virtual std::vector<engine::Ref<engine::Object>>& Projectiles() = 0;

    // Collects lstMatrix, lstPosPlayer and the "line" objects; mini-games add their hazard.
    void SetUpHazard() override;
    bool BotSurvivorLoses() const override { return true; }
    void HazardStop() override { isGameover = true; }
    void HazardCleanUp() override { HideProjectiles(); }
    // The projectiles in flight stop and take their speed back; the bots stop steering.
    void HazardPause() override;
    void HazardResume() override;

    // Spawns `templ` under BG at `anchored` (BG's units), records it and scales it in.
    engine::Object* SpawnProjectile(const engine::Template& templ, engine::Vec2 anchored);
    // Velocity `vec` × `power`; the projectile turns to the heading of `vec`.
    static void Launch(engine::Body* rb, engine::Vec2 vec, float power);
    void DestroyProjectiles();
    void HideProjectiles();
    // Destroys the projectiles that have left the arena for good: far outside it and flying
    // away, they can neither touch a character nor be drawn again, yet each would be a body
    // Box2D solves every step until the next cycle. They keep their places in the list.
    void DestroyGoneProjectiles();
    // Marks the marker safe and moves it, collider off, to a spot from `draw`; a spot on a
    // "line" is drawn again (bounded), so bots are not sent into a lane.
    void PlaceMarker(engine::Object* marker, const std::function<engine::Vec2()>& draw);
    // A random point of the disc of radius reference width × `units` / 1920 around `center`.
    static engine::Vec2 RandomAround(engine::Vec2 center, float units);
    // Sets the world z rotation of `o` (its parent may be turned).
    static void SetWorldRotation(engine::Object& o, float degrees);
    // Appends every object under `root`, at any depth and in tree order, for which `pick` holds.
    static void CollectUnder(engine::Object& root,
                             const std::function<bool(const engine::Object&)>& pick,
                             std::vector<engine::Ref<engine::Object>>& out);

  private:
    static constexpr int kLookEvery = 10;  // physics steps between looks for gone projectiles
    std::vector<engine::Ref<engine::Object>> lines_;
    int stepsSinceLook_ = 0;
};

}  // namespace Scuffleton::Projectile
