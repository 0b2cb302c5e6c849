/*
 * Sends the penguins down the ice in waves and stops, freezes and thaws them as the match needs.
 * PlayStep counts up to the current interval and calls SpawnPenguin, which appends to
 * lstPoolPenguin; the stop, pause and resume methods walk that list. Pause and resume share
 * _lstPausedVelocity, matched to the list by index, so a pause must come before the resume that
 * uses it.
 */
#include "games/game3/game_manager.h"

#include "platform/anim/armature.h"
#include "platform/core/engine.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace Scuffleton::Game3 {

using engine::Body;
using engine::Object;
using engine::Vec2;

engine::Armature* PenguinArmature(Object& penguin) {
    // Relies on the figure being the first child, as MakePenguin builds it.
    Object* first = penguin.Child(0);
    return first ? first->Get<engine::Armature>() : nullptr;
}

void GameManager::PlayStep() {
    countTime2 += engine::Engine::Get().deltaTime();
    if (countTime2 > timeSpawn) {
        SpawnPenguin();
        countTime2 = 0;
        // The waits run 2, 1.99, 1.98 s and so on; SetUpHazard puts the first one back.
        timeSpawn -= kIntervalStep;
    }
    ClockStep();
}

void GameManager::SpawnPenguin() {
    Object* bg = BG.get();
    Object* begin = posBegin.get();
    if (!bg || !begin || !objPenguin) return;
    engine::Random& rnd = engine::Engine::Get().random();
    int n = rnd.Range(1, 5);
    // The row starts at place 0 or 1, and with four penguins ends at place 4 at most, 600 to 720
    // units to the right.
    int k = rnd.Range(0, 2);
    // Counts down per penguin, and the one that meets 0 is big. With b = 2 the third penguin is
    // big if the wave has three; a wave has one big penguin at most.
    int b = rnd.Range(0, 20);
    Vec2 at = begin->anchoredPosition();
    for (int i = 0; i < n; ++i) {
        Object* penguin = engine::ObjectPool::Spawn(objPenguin, bg, engine::Vec3(at));
        if (!penguin) continue;
        lstPoolPenguin.emplace_back(penguin);
        float size = b == 0 ? 1.0f : 0.4f;
        penguin->SetLocalScale({size, size, size});
        penguin->SetAnchored(at);
        // Added to the position just anchored, so the offsets start from the spawn point and not
        // from the previous penguin.
        penguin->SetAnchoredX(penguin->localPosition().x +
                              rnd.Range(150.0f, 180.0f) * static_cast<float>(k));
        penguin->SetActive(true);
        if (auto* a = PenguinArmature(*penguin)) a->Play("2_Run", -1);
        if (auto* col = penguin->Get<engine::CircleCollider>()) col->SetEnabled(true);
        if (auto* rb = penguin->Get<Body>()) rb->SetVelocity({0, -rnd.Range(200.0f, 300.0f)});
        ++k;
        --b;
    }
}

void GameManager::StopePenguin() {
    for (auto& ref : lstPoolPenguin) {
        Object* penguin = ref.get();
        if (!penguin) continue;
        // Done for hidden penguins too; only the animation below is left alone on them.
        if (auto* rb = penguin->Get<Body>()) {
            rb->SetVelocity({});
            rb->gravityScale = 0;
            // Stopped for good: it rests at once instead of being an island of its own in
            // every step of the next half second (a character it touches still wakes it).
            rb->Sleep();
        }
        if (!penguin->activeSelf()) continue;
        for (const auto& child : penguin->children())
            if (child->activeSelf())
                if (auto* a = child->Get<engine::Armature>()) a->Stop();
    }
}

void GameManager::HazardStopOnLose() {
    // The penguins stand up and stop in the first pose of their idle.
    for (auto& ref : lstPoolPenguin) {
        Object* penguin = ref.get();
        if (!penguin) continue;
        if (auto* rb = penguin->Get<Body>()) rb->gravityScale = 0;
        if (auto* a = PenguinArmature(*penguin)) a->Play("1_Idle", -1);
    }
    // Last, since it stops the armatures: called before the Play above, it would leave the idle
    // running.
    StopePenguin();
}

void GameManager::HazardPause() {
    _lstPausedVelocity.clear();
    _lstPausedVelocity.reserve(lstPoolPenguin.size());
    for (auto& ref : lstPoolPenguin) {
        Object* penguin = ref.get();
        if (penguin && penguin->activeSelf())
            if (auto* a = PenguinArmature(*penguin)) a->Stop();
        // Pushed even for a vanished penguin, so that index i means the same penguin here and in
        // HazardResume.
        _lstPausedVelocity.push_back(FreezeBody(penguin ? penguin->Get<Body>() : nullptr));
    }
}

void GameManager::HazardResume() {
    for (size_t i = 0; i < lstPoolPenguin.size(); ++i) {
        Object* penguin = lstPoolPenguin[i].get();
        if (!penguin) continue;
        if (penguin->activeSelf())
            if (auto* a = PenguinArmature(*penguin)) a->Resume();
        // A penguin that came while the pause panel was up has no saved speed: it keeps its own.
        ThawBody(penguin->Get<Body>(),
                 i < _lstPausedVelocity.size() ? &_lstPausedVelocity[i] : nullptr);
    }
}

}  // namespace Scuffleton::Game3
