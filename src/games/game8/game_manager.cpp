/*
 * Runs the enemies as a chain of delayed calls that restarts itself. SetEnemy picks the difficulty
 * from the clock, places the enemies and schedules three attacks and the dive, after which it
 * calls itself again. Each attack goes through SetBulet, which aims and warns the runners, and
 * then Shot, which fires along the direction fixed at aiming. The callbacks of the cycle test
 * isGameover when they run, so the chain ends once the match is decided. Enemies are addressed by
 * their index in lstEnemy, filled once at set-up.
 */
#include "games/game8/game_manager.h"

#include <algorithm>
#include <cmath>

#include "games/projectile/overlap.h"
#include "games/projectile/runner_controll.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "shell/main_check.h"

namespace Scuffleton::Game8 {

using engine::Object;
using engine::Vec2;

void GameManager::SceneStart() {
    if (auto* app = MainCheck::Instance) app->isRePlay = true;
    if (auto* b = btnContinue.get()) b->object().SetActive(false);
    ProjectileManager::SceneStart();
}

// Enemies are collected while still active and then switched off until their first spawn; one that
// is inactive at this point never joins the list. Their own SceneStart has run earlier, so each
// already holds its armature.
void GameManager::SetUpHazard() {
    lstEnemy.clear();
    if (auto* box = boxEnemy.get())
        for (auto& c : box->children())
            if (c->activeSelf())
                if (auto* e = c->Get<EnemysController>()) {
                    lstEnemy.emplace_back(e);
                    c->SetActive(false);
                }
    ProjectileManager::SetUpHazard();
    // The edge objects are gathered once here, and SpotTaken reads this list for each draw of a
    // spot.
    zones_.clear();
    auto isZone = [](const Object& o) { return o.tag == "gameZone"; };
    if (auto* bg = BG.get()) CollectUnder(*bg, isZone, zones_);
}

void GameManager::StartHazard() {
    Delay(kFirstCycleDelay, [this] {
        if (!isGameover) SetEnemy(true);
    });
}

// Gives null for an index outside the list, so numEnemy may exceed the enemies in the scene; the
// callers test for it.
EnemysController* GameManager::Enemy(int i) const {
    return i >= 0 && i < static_cast<int>(lstEnemy.size()) ? lstEnemy[static_cast<size_t>(i)].get()
                                                           : nullptr;
}

// A clock value outside the four ranges keeps the numbers of the previous cycle.
void GameManager::SetEnemy(bool destroy) {
    // Works out to a fifth of the reference height: 1000 would give 200.
    powerBulet = engine::Engine::Get().referenceHeight() / 7.5f * 1.5f;
    if (timeAllGame >= 91 && timeAllGame <= 120) {
        is2Bulet = false;
        numEnemy = 2;
    } else if (timeAllGame >= 61 && timeAllGame <= 90) {
        is2Bulet = true;
        numEnemy = 2;
    } else if (timeAllGame >= 31 && timeAllGame <= 60) {
        is2Bulet = true;
        numEnemy = 3;
    } else if (timeAllGame >= 1 && timeAllGame <= 30) {
        is2Bulet = true;
        numEnemy = 2;
    }
    if (destroy) DestroyProjectiles();
    StopMoveAi(true);
    for (int i = 0; i < numEnemy; ++i) SpawnEnemy(Enemy(i));
    // Attacks begin 0.7, 2.7 and 4.7 s into the cycle. The first wait outlasts the 0.6 s the scene
    // gives the grow-up animation, so an enemy is fully out before it aims.
    Delay(kFirstAttack, [this] {
        if (isGameover) return;
        SetBulet();
        Delay(kAttackEvery, [this] {
            if (isGameover) return;
            SetBulet();
            Delay(kAttackEvery, [this] {
                if (!isGameover) SetBulet();
            });
        });
    });
    // Counted from the start of the cycle, not from the last attack: the dive at 7.0 s comes 2.3 s
    // after that attack began, and the next cycle starts at 7.5 s.
    Delay(kDive, [this] {
        if (isGameover) return;
        for (auto& r : lstEnemy)
            if (auto* e = r.get(); e && e->object().activeSelf()) e->SetDive();
        Delay(kAfterDive, [this] {
            if (!isGameover) SetEnemy(true);
        });
    });
}

// Draws among the first two entries at most, however long the list is; null when it is empty.
Object* GameManager::SpawnPoint() {
    int n = std::min<int>(2, static_cast<int>(lstPointSpawn.size()));
    if (n == 0) return nullptr;
    return lstPointSpawn[static_cast<size_t>(engine::Engine::Get().random().Range(0, n))].get();
}

// Tests the spot by geometry, as a circle with the enemy's own collider reach, so the answer is
// there at once instead of after the physics step that would report a contact.
bool GameManager::SpotTaken(const EnemysController* enemy, Vec2 p) const {
    float reach = Projectile::ColliderReach(enemy->object());
    for (auto& z : zones_)
        if (auto* o = z.get(); o && Projectile::CircleOverlaps(p, reach, *o)) return true;
    for (auto& r : lstEnemy) {
        const EnemysController* other = r.get();
        if (!other || other == enemy || other->object().name != "enemy") continue;
        if (Projectile::CircleOverlaps(p, reach, other->object())) return true;
    }
    return false;
}

void GameManager::SpawnEnemy(EnemysController* enemy) {
    if (!enemy) return;
    Object& e = enemy->object();
    // The figure stays hidden while spots are tried, so a rejected one never shows.
    if (auto* a = enemy->anim.get()) a->object().SetActive(false);
    // A spot on the edge or on another enemy is drawn again, a bounded number of times.
    for (int n = 0; n < kMaxDraws; ++n) {
        Object* s = SpawnPoint();
        if (!s) return;
        Vec2 p = RandomAround(s->position().xy(), 250);
        enemy->isPosOK = true;
        e.SetActive(true);
        e.SetPosition({p.x, p.y, 0});
        if (!SpotTaken(enemy, p)) break;
        // When the last draw is taken too, the enemy stays there with isPosOK false and still
        // comes up.
        enemy->isPosOK = false;
    }
    if (auto* a = enemy->anim.get()) a->object().SetActive(true);
    enemy->SetGrowUp();
}

// Splits each runner's offset into a part along the shot and a part across it. With aim (1, 0) and
// a runner at (300, -150) from the enemy, along is 300 and side is -150, so it runs towards (0,
// -1). This holds only while aim has length 1, otherwise both parts are scaled.
void GameManager::StepAside(Vec2 from, Vec2 aim) {
    Vec2 across{-aim.y, aim.x};
    for (auto& r : lstTransPlayer) {
        Object* o = r.get();
        auto* c = o ? o->Get<Projectile::RunnerControll>() : nullptr;
        if (!c) continue;
        Vec2 d = o->position().xy() - from;
        float along = Vec2::Dot(d, aim), side = Vec2::Dot(d, across);
        if (along <= 0 || std::abs(side) > kAsideReach) continue;
        // Away from the line, on the side it stands; one exactly on it picks a side.
        bool left = side > 0 || (side == 0 && engine::Engine::Get().random().Range(0, 2) == 0);
        c->RunAside(left ? across : across * -1.0f, kAsideFor);
    }
}

void GameManager::ActiveLine(EnemysController* enemy, bool isActive, size_t from) {
    if (!enemy) return;
    for (size_t c = from; c <= 3; ++c)
        if (auto* line = enemy->object().Child(c)) line->SetActive(isActive);
}

// Starts one attack of each enemy in this cycle: old lines go down first, then each enemy turns,
// shows its lane and schedules its shot.
void GameManager::SetBulet() {
    // The first line of an enemy about to aim stays up: switching it off and on again would
    // rebuild its collider for nothing.
    size_t from = lstTransPlayer.empty() ? 1 : 2;
    for (int i = 0; i < numEnemy; ++i) ActiveLine(Enemy(i), false, from);
    for (int i = 0; i < numEnemy; ++i) {
        EnemysController* enemy = Enemy(i);
        if (!enemy) continue;
        if (i > 1) is3BuletInOne = true;
        enemy->SetAttack();
        PlaySoundEnemy();
        // Nobody to aim at (only once the match is over): no shot.
        if (lstTransPlayer.empty()) continue;
        Object& e = enemy->object();
        Vec2 from = e.position().xy();
        Vec2 v = FindPlayerNearest(from) - from;
        if (auto* line = e.Child(1)) line->SetActive(true);
        // The figure and the first line turn, not the enemy: its collider is round, and a
        // turned body would stay awake for half a second for nothing.
        float aim = std::atan2(v.y, v.x) * engine::kRad2Deg;
        for (size_t part = 0; part <= 1; ++part)
            if (Object* o = e.Child(part)) SetWorldRotation(*o, aim);
        // StepAside measures distances with this vector and Shot adds a fixed spread to it, so
        // both need unit length.
        v = v.Normalized();
        StepAside(from, v);
        // The direction is copied now and not looked up again, so a character that leaves the lane
        // within 0.2 s is not followed.
        Delay(kAim, [this, i, v] { Shot(i, v); });
        engine::Ref<EnemysController> ref = enemy;
        Delay(kIdleAfterAttack, [ref] {
            if (auto* en = ref.get()) en->SetIdle();
        });
    }
    // Markers move last, once the lanes have turned, so that they are placed against the new aim
    // lines.
    for (auto& m : lstP) GetPointSafe(m.get());
}

void GameManager::Shot(int i, Vec2 v) {
    EnemysController* enemy = Enemy(i);
    if (!enemy) return;
    SpawnBulet(i, v);
    // The second bullet repeats the same direction half a second later, without aiming again.
    if (is2Bulet && (i == 0 || i == 1)) Delay(kSecondBullet, [this, i, v] { SpawnBulet(i, v); });
    if (is3BuletInOne) {
        Object& e = enemy->object();
        // For a horizontal shot (1, 0) these are (1, -0.3) and (1, 0.3), about 17 degrees to
        // either side.
        Vec2 low{v.x, v.y - kSideSpread}, high{v.x, v.y + kSideSpread};
        SpawnBulet(i, low);
        if (auto* line = e.Child(2)) {
            SetWorldRotation(*line, std::atan2(low.y, low.x) * engine::kRad2Deg);
            line->SetActive(true);
        }
        SpawnBulet(i, high);
        if (auto* line = e.Child(3)) {
            SetWorldRotation(*line, std::atan2(high.y, high.x) * engine::kRad2Deg);
            line->SetActive(true);
        }
    }
}

void GameManager::SpawnBulet(int indexEnemy, Vec2 vec) {
    EnemysController* enemy = Enemy(indexEnemy);
    if (!enemy) return;
    if (Object* b = SpawnProjectile(bulet, enemy->object().anchoredPosition()))
        SetDirectionAndzRot(b->Get<engine::Body>(), vec);
}

// With no characters it returns posSpawn itself, which would give a zero direction; SetBulet skips
// aiming in that case.
Vec2 GameManager::FindPlayerNearest(Vec2 posSpawn) {
    if (lstTransPlayer.empty()) return posSpawn;
    Object* first = lstTransPlayer[0].get();
    Vec2 best = first ? first->position().xy() : posSpawn;
    float bestDistance = Vec2::Distance(best, posSpawn);
    // Not greater than the best so far: between equals the later one wins.
    for (auto& r : lstTransPlayer) {
        Object* o = r.get();
        if (!o) continue;
        Vec2 at = o->position().xy();
        float d = Vec2::Distance(at, posSpawn);
        if (d <= bestDistance) {
            best = at;
            bestDistance = d;
        }
    }
    return best;
}

// The callback makes a fresh draw each time it is called, from a wider range than the 250 used for
// enemies.
void GameManager::GetPointSafe(Object* obj) {
    PlaceMarker(obj, [this] {
        Object* s = SpawnPoint();
        return RandomAround(s ? s->position().xy() : object().position().xy(), 600);
    });
}

void GameManager::PlaySoundEnemy() {
    PlayClip("game8_attack");
}

void GameManager::SetDirectionAndzRot(engine::Body* rb, Vec2 vec) {
    Launch(rb, vec, powerBulet);
}

// The base class handles its share first; the armatures and voices are held here, and HazardResume
// must undo both.
void GameManager::HazardPause() {
    Projectile::ProjectileManager::HazardPause();
    for (auto& r : lstEnemy)
        if (auto* e = r.get()) {
            if (auto* a = e->anim.get()) a->Stop();
            if (auto* voice = e->object().Get<engine::AudioSource>()) voice->SetMute(true);
        }
}

void GameManager::HazardResume() {
    Projectile::ProjectileManager::HazardResume();
    for (auto& r : lstEnemy)
        if (auto* e = r.get()) {
            if (auto* a = e->anim.get()) a->Resume();
            if (auto* voice = e->object().Get<engine::AudioSource>()) voice->SetMute(false);
        }
}

}  // namespace Scuffleton::Game8
