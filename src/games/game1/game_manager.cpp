/*
 * Drives the guard. Created draws a first target among the characters, and each PlayStep then
 * moves the guard towards the current one. That target is shared state: the 3 s timer replaces it
 * here, and PlayerControll does so when a character goes out.
 */
#include "games/game1/game_manager.h"

#include <cmath>

#include "platform/core/engine.h"
#include "shell/main_check.h"
#include "util/random_single_object.h"

namespace Scuffleton::Game1 {

void GameManager::Created() {
    GameManagerBase::Created();
    RandomTarget();
}

void GameManager::SceneStart() {
    auto* app = MainCheck::Instance;
    // The panel stays up only while an app exists and is playing the lobby; without a MainCheck it
    // is hidden at once.
    if (auto* panel = loadingPanel.get(); panel && !(app && app->isPlayingLobby))
        panel->SetActive(false);
    GameManagerBase::SceneStart();
}

void GameManager::SetUpHazard() {
    if (auto* g = gaur.get()) armatureGaur = g->GetInDescendants<engine::Armature>();
}

void GameManager::RandomTarget() {
    if (lstTransPlayer.empty()) return;
    // A fresh list at every draw: the pool has no history for it, so each pick is uniform.
    PoolList<engine::Ref<engine::Object>> copy(lstTransPlayer);
    target = RandomSingleObject<engine::Ref<engine::Object>>::GetRandom(copy);
}

void GameManager::TargetPlayer(engine::Object* toward) {
    engine::Object* g = gaur.get();
    if (!g || !toward) return;
    engine::Engine& e = engine::Engine::Get();
    float maxStep = e.referenceHeight() * 2.4f / 1920.0f;
    engine::Vec2 to = toward->position().xy();
    engine::Vec2 at = engine::Vec2::MoveTowards(g->position().xy(), to, maxStep);
    g->SetPosition({at.x, at.y, 0});
    engine::Vec2 dir = (to - at).Normalized();
    // The figure looks along its upward axis, hence the -90: a target straight above gives 90 from
    // atan2 and so a rotation of 0.
    g->SetLocalEuler({0, 0, std::atan2(dir.y, dir.x) * engine::kRad2Deg - 90});
}

void GameManager::PlaySoundGaur() {
    PlayClip("game1_bochay");
}

void GameManager::PlayStep() {
    TargetPlayer(target.get());
    timerChanceTarget += engine::Engine::Get().deltaTime();
    // A draw asked for by PlayerControll leaves this timer running, so that target can be replaced
    // in less than 3 s.
    if (timerChanceTarget > 3) {
        PlaySoundGaur();
        timerChanceTarget = 0;
        RandomTarget();
    }
    ClockStep();
}

void GameManager::StartHazard() {
    PlaySoundGaur();
    GuardPlays("Run1");
}

void GameManager::GuardPlays(const char* animation) {
    if (auto* a = armatureGaur.get()) a->Play(animation, -1);
}

}  // namespace Scuffleton::Game1
