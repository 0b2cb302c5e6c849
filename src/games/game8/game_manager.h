#pragma once
#include <vector>

#include "games/game8/enemys_controller.h"
#include "games/projectile/projectile_manager.h"

namespace engine {
class Body;
}

namespace Scuffleton::Game8 {

// Enemies come up near one of two spawn points, attack three times, each turning to the
// nearest character and showing its aim line 0.2 s before it shoots, then dive; the next
// cycle follows 7.5 s after the last began. More enemies and bullets as the clock runs down.
class GameManager : public Projectile::ProjectileManager {
  public:
    static constexpr float kFirstAttack = 0.7f;
    static constexpr float kAttackEvery = 2.0f;
    static constexpr float kAim = 0.2f;  // aim line up before the shot
    static constexpr float kIdleAfterAttack = 0.7f;
    static constexpr float kSecondBullet = 0.5f;
    static constexpr float kDive = 7.0f;
    static constexpr float kAfterDive = 0.5f;
    static constexpr float kSideSpread = 0.3f;
    // Bots this near the line of a shot, ahead of the enemy, run out of it sideways and keep
    // running for kAsideFor before they steer to a safe point again.
    static constexpr float kAsideReach = 200;
    static constexpr float kAsideFor = 1.5f;

    GameManager() : ProjectileManager("Game8") {}

    engine::Ref<engine::Object> boxEnemy;
    std::vector<engine::Ref<EnemysController>> lstEnemy;
    engine::Template bulet;
    std::vector<engine::Ref<engine::Object>> lstBuletUsed;
    float powerBulet = 0;
    int numEnemy = 0;
    bool is3BuletInOne = false;
    bool is2Bulet = false;
    std::vector<engine::Ref<engine::Object>> lstPointSpawn;

    void SetEnemy(bool destroy);
    void SpawnEnemy(EnemysController* enemy);
    void SetBulet();
    void SpawnBulet(int indexEnemy, engine::Vec2 vec);
    // Lines `from` to 3 (children 1 to 3 of the enemy).
    void ActiveLine(EnemysController* enemy, bool isActive, size_t from = 1);
    void PlaySoundEnemy();
    engine::Vec2 FindPlayerNearest(engine::Vec2 posSpawn);
    void GetPointSafe(engine::Object* obj);
    void SetDirectionAndzRot(engine::Body* rb, engine::Vec2 vec);

    void SceneStart() override;

    // Every bot in the lane of a shot from `from` along the unit vector `aim` runs out of it.
    void StepAside(engine::Vec2 from, engine::Vec2 aim);

  protected:
    std::vector<engine::Ref<engine::Object>>& Projectiles() override { return lstBuletUsed; }
    void SetUpHazard() override;
    void StartHazard() override;
    void HazardPause() override;
    void HazardResume() override;
    bool HomeWinClearsContinue() const override { return false; }

  private:
    // The shot of enemy i along the unit vector v, 0.2 s after its attack began.
    void Shot(int i, engine::Vec2 v);
    EnemysController* Enemy(int i) const;
    engine::Object* SpawnPoint();
    // Whether an enemy at p would overlap the arena edge or another enemy.
    bool SpotTaken(const EnemysController* enemy, engine::Vec2 p) const;
    std::vector<engine::Ref<engine::Object>> zones_;  // the objects tagged "gameZone"
};

}  // namespace Scuffleton::Game8
