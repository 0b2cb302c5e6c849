/*
 * Runs the shots of a round: spawning, launching, pausing and removing them, and placing markers
 * clear of the lines. SetUpHazard must run first, because PlaceMarker tests against the lines it
 * gathers. SpawnProjectile adds each shot to the list from Projectiles(), and the physics step,
 * pause, resume and clean-up all work through that list.
 */
#include "games/projectile/projectile_manager.h"

#include <algorithm>
#include <cmath>

#include "games/projectile/overlap.h"
#include "games/projectile/point_check.h"
#include "games/projectile/runner_controll.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "util/tween_control.h"

namespace Scuffleton::Projectile {

using engine::Object;
using engine::Vec2;

// The lists are emptied first, so a repeated set-up does not double them. Player positions are
// copied as they are now and do not follow the players later.
void ProjectileManager::SetUpHazard() {
    lstMatrix.clear();
    if (auto* m = BGmatrix.get())
        for (auto& c : m->children()) lstMatrix.emplace_back(c.get());
    lstPosPlayer.clear();
    for (auto& r : lstTransPlayer)
        if (auto* o = r.get()) lstPosPlayer.push_back(o->position().xy());
    lines_.clear();
    auto isLine = [](const Object& o) { return o.name == "line"; };
    if (auto* bg = BG.get()) CollectUnder(*bg, isLine, lines_);
}

void ProjectileManager::CollectUnder(Object& root, const std::function<bool(const Object&)>& pick,
                                     std::vector<engine::Ref<Object>>& out) {
    for (auto& c : root.children()) {
        if (pick(*c)) out.emplace_back(c.get());
        // The search goes on below a picked object too, so nested matches are also collected.
        CollectUnder(*c, pick, out);
    }
}

// The value goes straight into isMoveAi: false stops the bots and true sets them moving.
void ProjectileManager::StopMoveAi(bool istrue) {
    for (auto& r : lstTransPlayer)
        if (auto* o = r.get())
            if (auto* c = o->Get<RunnerControll>()) c->isMoveAi = istrue;
}

Object* ProjectileManager::SpawnProjectile(const engine::Template& templ, Vec2 anchored) {
    Object* bg = BG.get();
    if (!bg || !templ) return nullptr;
    Object* p = engine::ObjectPool::Spawn(templ, bg, {anchored.x, anchored.y, 0});
    if (!p) return nullptr;
    p->SetLocalEuler({});
    Projectiles().emplace_back(p);
    TweenControl::GetInstance()->ScaleFromZero(p, 1.0f, nullptr, EaseType::OutBack);
    return p;
}

// The speed is the length of vec times power, so vec should be a unit vector if power is to be the
// speed. A vec of (0, 1) with power 300 flies up at 300 and turns the object to 90 degrees, which
// suits a figure drawn pointing along +x.
void ProjectileManager::Launch(engine::Body* rb, Vec2 vec, float power) {
    if (!rb) return;
    rb->SetVelocity(vec * power);
    SetWorldRotation(rb->object(), std::atan2(vec.y, vec.x) * engine::kRad2Deg);
}

void ProjectileManager::DestroyProjectiles() {
    for (auto& r : Projectiles())
        if (auto* o = r.get()) Object::Destroy(o);
    Projectiles() = {};
}

void ProjectileManager::PhysicsStep() {
    GameManagerBase::PhysicsStep();
    // A few steps more in flight cost less than looking every step.
    if (++stepsSinceLook_ < kLookEvery) return;
    stepsSinceLook_ = 0;
    DestroyGoneProjectiles();
}

void ProjectileManager::DestroyGoneProjectiles() {
    Object* area = BG.get();
    // A shot with zero velocity passes the test below, so looking during a pause could remove
    // shots that are merely held still.
    if (!area || paused()) return;
    Vec2 half = area->WorldSize() * 0.5f;
    Vec2 mid = area->position().xy();
    // A tenth of the width (104 units): beyond a shot's reach (an arrow's corner, scaled up
    // as it grows in, is 57 from its middle; the characters stay inside the walls) and the
    // margin its figure is drawn in (30).
    float margin = half.x * 0.2f;
    for (auto& r : Projectiles()) {
        Object* o = r.get();
        auto* rb = o ? o->Get<engine::Body>() : nullptr;
        if (!rb || !o->activeInHierarchy()) continue;
        Vec2 p = o->position().xy() - mid;
        // Inside the area the nearest point is p itself and out is zero, so the shot stays. With
        // half.x = 520 and margin 104, a shot at (650, 0) has out = (130, 0): it goes if its x
        // velocity is 0 or more, and stays if it is flying back in. Its list entry is not erased
        // here.
        Vec2 nearest{std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y)};
        Vec2 out = p - nearest;
        // Moving away from the nearest point of a rectangle, a straight flight never comes
        // nearer to it.
        if (out.Length() > margin && Vec2::Dot(out, rb->velocity()) >= 0) Object::Destroy(o);
    }
}

void ProjectileManager::HideProjectiles() {
    for (auto& r : Projectiles())
        if (auto* o = r.get()) o->SetActive(false);
}

Vec2 ProjectileManager::RandomAround(Vec2 center, float units) {
    engine::Engine& e = engine::Engine::Get();
    // The units belong to a layout 1920 wide: 192 units at a reference width of 1080 make a radius
    // of 108.
    float radius = e.referenceWidth() * units / 1920.0f;
    return center + e.random().InsideUnitCircle() * radius;
}

void ProjectileManager::SetWorldRotation(Object& o, float degrees) {
    // Only the local angle can be set, so the parent's is taken off: 90 degrees under a parent at
    // 30 needs a local 60.
    float parent = o.parent() ? o.parent()->worldRotation() : 0.0f;
    o.SetLocalEuler({0, 0, degrees - parent});
}

// Draws spots until one is clear of every line. If all kMaxDraws fail, the marker stays at the
// last spot with isSafe false, so callers should check the flag. vecRan holds the last spot drawn
// in either case.
void ProjectileManager::PlaceMarker(Object* marker, const std::function<Vec2()>& draw) {
    if (!marker) return;
    auto* check = marker->Get<PointCheck>();
    engine::Collider* collider = marker->Get<engine::Collider>();
    // For a box this is the half diagonal, so the test covers its corners at any rotation.
    float radius = ColliderReach(*marker);
    for (int n = 0; n < kMaxDraws; ++n) {
        Vec2 p = draw();
        vecRan = p;
        // An earlier contact or failed draw may have cleared the flag, so each try starts afresh.
        if (check) check->isSafe = true;
        if (collider) collider->SetEnabled(false);
        marker->SetPosition({p.x, p.y, 0});
        if (collider) collider->SetEnabled(true);
        bool onLine = false;
        for (auto& l : lines_)
            if (auto* o = l.get(); o && CircleOverlaps(p, radius, *o)) onLine = true;
        if (!onLine) return;
        if (check) check->isSafe = false;
    }
}

void ProjectileManager::HazardPause() {
    // Velocities from an earlier pause would shift the indexes, so they are dropped first.
    _lstPausedVelocity.clear();
    // One entry per projectile, so resume restores them by index.
    for (auto& r : Projectiles())
        _lstPausedVelocity.push_back(FreezeBody(r.get() ? r->Get<engine::Body>() : nullptr));
    StopMoveAi(false);
}

void ProjectileManager::HazardResume() {
    auto& list = Projectiles();
    // The second bound leaves alone any shot added since the pause, which has no saved velocity.
    for (size_t i = 0; i < list.size() && i < _lstPausedVelocity.size(); ++i)
        ThawBody(list[i].get() ? list[i]->Get<engine::Body>() : nullptr, &_lstPausedVelocity[i]);
    StopMoveAi(true);
}

}  // namespace Scuffleton::Projectile
