/*
 * Runs the rocks from a pool that is filled once. Created makes them inactive, two timers in
 * PlayStep raise the launch speed and draw the next rock, and CheckEndPoint parks the ones that
 * fall, still active but with their look hidden. A rock therefore counts as present only while it
 * is active and shows a look. Pausing and resuming pair velocities with rocks by pool index, so
 * the pool must keep its order in between.
 */
#include "games/game2/game_manager.h"

#include <cmath>

#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game2 {

using engine::Body;
using engine::Object;
using engine::Vec2;

namespace {
Body* BodyOf(Object* rock) {
    return rock ? rock->Get<Body>() : nullptr;
}

// Calls fn on the armature of every active look of an active rock.
template <class F>
void ForShownLooks(Object* rock, F&& fn) {
    // A null rock is accepted, so callers can pass what a Ref returns without checking it.
    if (!rock || !rock->activeSelf()) return;
    for (const auto& look : rock->children())
        if (look->activeSelf())
            if (auto* a = look->Get<engine::Armature>()) fn(*a);
}
}  // namespace

void GameManager::Created() {
    GameManagerBase::Created();
    Object* bg = BG.get();
    // Without a background or a template the pool stays empty, and SpawnRock then returns at once.
    if (!bg || !objRock) return;
    // Never-spawned rocks wait at the spawn point, so that is what bots steer clear of.
    engine::Vec3 at = posBegin ? engine::Vec3(posBegin->anchoredPosition()) : engine::Vec3{};
    for (int i = 0; i < kPoolSize; ++i) {
        Object* rock = objRock(bg);
        if (!rock) continue;
        rock->SetLocalPosition(at);
        rock->SetActive(false);
        lstPoolRock.push_back(rock);
    }
}

void GameManager::PhysicsStep() {
    GameManagerBase::PhysicsStep();
    // Runs before the characters' steps (the match controller is made first); the rocks
    // change only outside physics steps.
    shownStale_ = true;
}

// The first call after a physics step rebuilds the list, and later calls share it until
// PhysicsStep marks it stale. The reference is to that one buffer, so its contents change at the
// next rebuild.
const std::vector<Vec2>& GameManager::ShownRocks() {
    if (!shownStale_) return shownRocks_;
    shownStale_ = false;
    shownRocks_.clear();
    for (auto& ref : lstPoolRock) {
        Object* rock = ref.get();
        if (!rock || !rock->activeSelf()) continue;
        // A rock whose looks are all hidden has been parked after its fall: nothing of it is
        // on screen, so it must not take anyone out.
        bool shown = false;
        for (const auto& look : rock->children()) shown = shown || look->activeSelf();
        if (shown) shownRocks_.push_back(rock->anchoredPosition());
    }
    return shownRocks_;
}

void GameManager::PlayStep() {
    float dt = engine::Engine::Get().deltaTime();
    countTime1 += dt;
    countTime2 += dt;
    // The speed-up comes before the spawn, so a rock due in the same step already leaves at the
    // raised speed.
    if (countTime1 > kSpeedUpEvery) {
        countTime1 = 0;
        powerRock *= kSpeedUp;
    }
    if (countTime2 > kSpawnEvery) {
        SpawnRock();
        countTime2 = 0;
    }
    ClockStep();
}

void GameManager::SpawnRock() {
    if (lstPoolRock.empty()) return;
    engine::Random& rnd = engine::Engine::Get().random();
    int look = rnd.Range(0, kLooks);
    Object* rock = RandomSingleObject<engine::Ref<Object>>::GetRandom(lstPoolRock).get();
    if (!rock) return;
    // Puts back what parking or the template left: the place, the gravity and the collider that
    // CheckEndPoint switched off.
    if (auto* p = posBegin.get()) rock->SetAnchored(p->anchoredPosition());
    Body* rb = BodyOf(rock);
    if (rb) rb->gravityScale = kRockGravityScale;
    if (auto* col = rock->Get<engine::CircleCollider>()) col->SetEnabled(true);
    rock->SetActive(true);
    // The looks are the rock's first children, in order, so the look number is also the child
    // index.
    if (Object* shown = rock->Child(static_cast<size_t>(look))) {
        shown->SetActive(true);
        if (auto* a = shown->Get<engine::Armature>()) a->Play("1_Lan", -1);
    }
    float r = rnd.Range(-1.0f, 1.0f);
    SetDirectionAndzRot(rb, {-1, r}, powerRock);
    PlaySoundRock();
}

// The components of vec are swapped for the velocity: x sets the speed along the slope and y the
// drift. With vec (-1, 0.5) and pow 180 the rock gets (90, -180), and atan2(-1, 0.5) turns it to
// about -63 degrees, the same heading. SpawnRock's fixed -1 keeps the downhill speed equal to pow
// whatever the drift.
void GameManager::SetDirectionAndzRot(Body* rb, Vec2 vec, float pow) {
    if (!rb) return;
    rb->SetVelocity({vec.y * pow, vec.x * pow});
    rb->object().SetLocalRotation(std::atan2(vec.x, vec.y) * engine::kRad2Deg);
}

void GameManager::PlaySoundRock() {
    PlayClip("game2_dalan");
}

// Unlike HazardPause this saves no velocities, so the motion it stops cannot be restored from
// here.
void GameManager::PauseRock() {
    for (auto& ref : lstPoolRock) {
        Object* rock = ref.get();
        if (Body* rb = BodyOf(rock)) {
            rb->SetVelocity({});
            rb->gravityScale = 0;
        }
        ForShownLooks(rock, [](engine::Armature& a) { a.Stop(); });
    }
}

void GameManager::HazardPause() {
    _lstPausedVelocity.clear();
    _lstPausedVelocity.reserve(lstPoolRock.size());
    for (auto& ref : lstPoolRock) {
        Object* rock = ref.get();
        auto* audio = rock ? rock->Get<engine::AudioSource>() : nullptr;
        ForShownLooks(rock, [audio](engine::Armature& a) {
            if (audio) audio->SetMute(true);
            a.Stop();
        });
        // Pushed for every pool entry, even a missing or inactive rock, so that index i here stays
        // rock i in HazardResume.
        _lstPausedVelocity.push_back(FreezeBody(BodyOf(rock)));
    }
}

void GameManager::HazardResume() {
    for (size_t i = 0; i < lstPoolRock.size(); ++i) {
        Object* rock = lstPoolRock[i].get();
        auto* audio = rock ? rock->Get<engine::AudioSource>() : nullptr;
        ForShownLooks(rock, [audio](engine::Armature& a) {
            a.Resume();
            if (audio) audio->SetMute(false);
        });
        // A rock with no saved entry, as when no pause came first, is passed on with null instead
        // of reading past the end.
        ThawBody(BodyOf(rock), i < _lstPausedVelocity.size() ? &_lstPausedVelocity[i] : nullptr);
    }
}

}  // namespace Scuffleton::Game2
