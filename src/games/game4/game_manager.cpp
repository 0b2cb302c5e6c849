/*
 * Runs the bomb waves over the cells under `matrix`. SetUpHazard gathers and hides the cells;
 * SetBoom then draws some for a wave, and timers take them through Explode to deadly and back to
 * hidden. Visibility doubles as the wave's state: a hidden cell counts as safe, and pausing
 * touches just the visible ones. This relies on kWarning + kExplosion (2.5 s) being shorter than
 * kWaveEvery (3.3 s), so that one wave is hidden before the next is drawn.
 */
#include "games/game4/game_manager.h"

#include <algorithm>

#include "platform/anim/armature.h"
#include "platform/core/engine.h"

namespace Scuffleton::Game4 {

using engine::Object;
using engine::Ref;

namespace {
engine::Armature* ArmatureOf(const Object* cell) {
    return cell ? cell->GetInChildren<engine::Armature>() : nullptr;
}
}  // namespace

void GameManager::SetUpHazard() {
    if (Object* m = matrix.get())
        for (size_t i = 0; i < m->ChildCount(); ++i) {
            // Appends without clearing, so a second call would list the cells twice.
            lstBoom.push_back(m->Child(i));
            m->Child(i)->SetActive(false);
        }
}

void GameManager::PlayStep() {
    ClockStep();
    countTime2 += engine::Engine::Get().deltaTime();
    // Growing from 20 to 28 takes eight of these steps, a little over 80 s of play.
    if (countTime2 > kGrowEvery) {
        countTime2 = 0;
        numBoom = std::min(numBoom + 1, kLargestWave);
    }
}

void GameManager::SetBoom() {
    // Explode hides a burnt cell without clearing its deadly state; without this reset, a cell
    // drawn again would be deadly during its warning.
    for (auto& cell : lstBoom) SetDeadly(cell.get(), false);
    // A wave never asks for more cells than the grid has.
    int count = std::min(numBoom, static_cast<int>(lstBoom.size()));
    lstUseBoom = RandomSingleObject<Ref<Object>>::GetRandomList(count, lstBoom);
    for (auto& cell : lstUseBoom) {
        Object* c = cell.get();
        if (!c) continue;
        c->SetActive(true);
        if (auto* a = ArmatureOf(c)) a->Play("1_Warning", -1);
        PlaySoundBoom();
        Delay(kWarning, [this, cell] { Explode(cell); });
    }
    // Must follow the loop above, which shows the drawn cells; what is still hidden is safe.
    lstSafe.clear();
    for (auto& cell : lstBoom)
        if (cell && !cell->activeSelf()) lstSafe.push_back(cell);
    SetMoveAi(true);
    NextCycleIn(kWaveEvery);
}

void GameManager::Explode(const Ref<Object>& cell) {
    if (auto* a = ArmatureOf(cell.get())) a->Play("2_Boom", 1);
    // Both delays count from the explosion, so the cell is deadly for 1.0 - 0.2 = 0.8 s. The
    // lambdas hold their own copy of the Ref because they run after this call has returned.
    Delay(kArming, [cell] { SetDeadly(cell.get(), true); });
    Delay(kExplosion, [this, cell] {
        if (Object* c = cell.get()) c->SetActive(false);
        SetMoveAi(false);
    });
}

void GameManager::PlaySoundBoom() {
    PlayClip("game4_boomno");
}

void GameManager::HazardPause() {
    Grid::GridGameManager::HazardPause();
    for (auto& cell : lstBoom)
        if (cell && cell->activeSelf())
            if (auto* a = ArmatureOf(cell.get())) a->Stop();
}

void GameManager::HazardResume() {
    for (auto& cell : lstBoom)
        if (cell && cell->activeSelf())
            if (auto* a = ArmatureOf(cell.get())) a->Resume();  // from where it stood
}

void GameManager::HazardCleanUp() {
    for (auto& cell : lstBoom)
        if (Object* c = cell.get()) c->SetActive(false);
}

}  // namespace Scuffleton::Game4
