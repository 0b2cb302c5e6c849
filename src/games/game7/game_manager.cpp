/*
 * Runs the archers' volleys. NextCycleIn splits its wait in two: AimArchers draws the targets and
 * shows the lanes kAimLead early, then SetArchers fires at those targets, places the safe points
 * and queues the next cycle. targets_ carries the draw from aim to volley and is empty when no aim
 * is pending, while volleysLeft_ tells the return to idle whether another volley is due. The
 * delayed steps that aim or fire check isGameover, which ends the chain.
 */
#include "games/game7/game_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/armature.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game7 {

using engine::Object;
using engine::Vec2;

namespace {
engine::Armature* ArmatureOf(const engine::Ref<Object>& archer) {
    Object* o = archer.get();
    return o ? o->GetInChildren<engine::Armature>() : nullptr;
}
}  // namespace

void GameManager::SetUpHazard() {
    lstArchers.clear();
    archerLines_.clear();
    if (auto* box = boxArchers.get())
        for (auto& c : box->children())
            if (c->activeSelf()) {
                lstArchers.emplace_back(c.get());
                // Pushed together with the archer, so one index means the same archer in both
                // lists.
                archerLines_.emplace_back(c->FindChild("line"));
            }
    ProjectileManager::SetUpHazard();
}

void GameManager::StartHazard() {
    NextCycleIn(kFirstCycleDelay);
}

void GameManager::NextCycleIn(float seconds) {
    // The wait includes the lead: with a lead of 0.8, a wait of 3 aims at 2.2 and fires at 3.
    // Seconds should not be less than kAimLead.
    Delay(seconds - kAimLead, [this] {
        if (isGameover) return;
        AimArchers();
        Delay(kAimLead, [this] {
            if (!isGameover) SetArchers(true);
        });
    });
}

void GameManager::AimArchers() {
    targets_ = RandomSingleObject<Vec2>::GetRandomList(4, lstPosPlayer);
    for (size_t a = 0; a < lstArchers.size() && a < targets_.size(); ++a) {
        TurnArcher(a, targets_[a]);
        ShowLane(a, true);
    }
}

void GameManager::SetArchers(bool destroy) {
    if (timeAllGame <= 120) {
        indexTypeArr = 0;
        // A reference height of 1920 gives 1920 / 7.5 * 1.5 = 384. Above 120 on timeAllGame, type
        // and power keep their earlier values.
        powerArrow = engine::Engine::Get().referenceHeight() / 7.5f * 1.5f;
    }
    // Done here and not in SetArrows, so a second volley leaves the first one's arrows flying.
    if (destroy) DestroyProjectiles();
    StopMoveAi(true);
    // Normally drawn by the aim; a cycle started directly draws its own.
    std::vector<Vec2> lstTarget =
        targets_.empty() ? RandomSingleObject<Vec2>::GetRandomList(4, lstPosPlayer) : targets_;
    // Emptied once copied, because a filled targets_ means a new aim and would keep the lanes
    // showing after the shot.
    targets_.clear();
    bool twice = timeAllGame <= 60;
    // Set before SetArrows, which counts it down: 2 becomes 1 after the first volley and 0 after
    // the second.
    volleysLeft_ = twice ? 2 : 1;
    SetArrows(lstTarget);
    if (twice)
        Delay(kSecondVolley, [this, lstTarget] {
            // A volley after the result would fly over the result panel.
            if (!isGameover) SetArrows(lstTarget);
        });
    // Follows SetArrows, which has turned the lanes by then; a point that lands on a lane is drawn
    // again.
    for (auto& m : lstP) GetPointSafe(m.get());
    NextCycleIn(kCycle);
}

void GameManager::SetArrows(const std::vector<Vec2>& lstTarget) {
    volleysLeft_ = std::max(0, volleysLeft_ - 1);
    size_t n = std::min(lstArchers.size(), lstTarget.size());
    for (size_t a = 0; a < n; ++a) {
        Object* archer = lstArchers[a].get();
        if (!archer) continue;
        if (auto* arm = ArmatureOf(lstArchers[a])) arm->Play("2_Attack", 1);
        Vec2 d = lstTarget[a] - archer->position().xy();
        TurnArcher(a, lstTarget[a]);
        ShowLane(a, true);
        PlaySoundSink();
        if (indexTypeArr >= 0 && indexTypeArr < static_cast<int>(lstPoolArrows.size()))
            if (Object* arrow = SpawnProjectile(lstPoolArrows[static_cast<size_t>(indexTypeArr)],
                                                archer->anchoredPosition()))
                SetDirectionAndzRot(arrow->Get<engine::Body>(), d.Normalized());
        // Captures the index and checks it again later, as the archer list can be rebuilt. The
        // lane is also kept if the next aim has already filled targets_.
        Delay(kIdleAfterShot, [this, a] {
            if (a >= lstArchers.size()) return;
            if (auto* arm = ArmatureOf(lstArchers[a])) arm->Play("1_Idle", -1);
            // The lane stays up through a second volley at the same targets.
            if (volleysLeft_ == 0 && targets_.empty()) ShowLane(a, false);
        });
    }
}

void GameManager::TurnArcher(size_t a, Vec2 target) {
    Object* archer = lstArchers[a].get();
    if (!archer) return;
    Vec2 d = target - archer->position().xy();
    SetWorldRotation(*archer, std::atan2(d.y, d.x) * engine::kRad2Deg);
    Object* line = a < archerLines_.size() ? archerLines_[a].get() : nullptr;
    if (!line) return;
    // The lane ends on the target; its length is in the line's own units.
    float scale = std::abs(line->worldScale().x);
    // Converts world distance to the line's units: 600 at scale 0.5 gives 1200. A zero scale gives
    // length 0 instead of a division by zero.
    float length = scale > 0 ? d.Length() / scale : 0;
    line->size.x = length;
    if (auto* box = line->Get<engine::BoxCollider>()) {
        box->size = {length, line->size.y};
        // Shifts the box by half its length, so it starts at the archer instead of being centred
        // on it.
        box->offset = {length * 0.5f, 0};
    }
}

void GameManager::ShowLane(size_t a, bool on) {
    if (a < archerLines_.size())
        if (auto* line = archerLines_[a].get()) line->SetActive(on);
}

void GameManager::GetPointSafe(Object* obj) {
    Vec2 center = object().position().xy();
    // Passes a function, not a point, so that PlaceMarker can draw another place when one is
    // rejected.
    PlaceMarker(obj, [center] { return RandomAround(center, 600); });
}

void GameManager::PlaySoundSink() {
    PlayClip("game7_banten");
}

void GameManager::SetDirectionAndzRot(engine::Body* rb, Vec2 vec) {
    Launch(rb, vec, powerArrow);
}

void GameManager::HazardPause() {
    Projectile::ProjectileManager::HazardPause();
    // The armatures are stopped here and restarted in HazardResume, so a half-drawn bow waits out
    // the pause.
    for (auto& a : lstArchers)
        if (auto* arm = ArmatureOf(a)) arm->Stop();
}

void GameManager::HazardResume() {
    Projectile::ProjectileManager::HazardResume();
    for (auto& a : lstArchers)
        if (auto* arm = ArmatureOf(a)) arm->Resume();
}

void GameManager::HazardCleanUp() {
    Projectile::ProjectileManager::HazardCleanUp();
    // Hides the lanes directly, whatever volleysLeft_ and targets_ hold at that moment.
    for (size_t a = 0; a < archerLines_.size(); ++a) ShowLane(a, false);
}

}  // namespace Scuffleton::Game7
