/*
 * Gathers the drill units, their heads and the grid's cells at setup, then runs its cycles on
 * those lists. A cycle disarms all units, draws a few and shakes them; the end of a shake arms its
 * unit and starts the drive. Safe cells are marked as the shakes begin, giving bots the warning
 * time to move.
 */
#include "games/game5/game_manager.h"

#include "games/game5/head_counter_sink.h"

namespace Scuffleton::Game5 {

using engine::Object;
using engine::Ref;

HeadCounterSink* GameManager::HeadOf(const Object* unit) {
    return unit ? unit->GetInChildren<HeadCounterSink>() : nullptr;
}

void GameManager::SetUpHazard() {
    if (Object* box = boxCounterSink.get())
        for (auto& unit : box->children())
            if (unit->activeInHierarchy()) lstCounterSink.push_back(unit.get());
    // Cached for PhysicsStep, which needs them every step; a unit without a head is skipped.
    for (auto& unit : lstCounterSink)
        if (HeadCounterSink* h = HeadOf(unit.get())) heads.emplace_back(h);
    if (Object* grid = BGmatrix.get())
        for (auto& cell : grid->children()) lstMatrix.push_back(cell.get());
}

void GameManager::PhysicsStep() {
    GridGameManager::PhysicsStep();
    // Paused, decided or not: the units that drive on still turn back at the edge.
    for (auto& ref : heads)
        if (HeadCounterSink* h = ref.get()) h->FollowEdges();
}

void GameManager::GetLstRanDom() {
    lstUseCounterSink = Grid::DrawApart(numCounter, lstCounterSink);
}

void GameManager::SetCounterSink() {
    // Units still out from the last cycle become harmless.
    for (auto& unit : lstCounterSink) SetDeadly(unit.get(), false);
    GetLstRanDom();
    std::vector<const std::vector<int>*> lanes;
    for (auto& unit : lstUseCounterSink) {
        HeadCounterSink* head = HeadOf(unit.get());
        if (!head) continue;
        PlaySoundSink();
        Ref<HeadCounterSink> h = head;
        // Runs when the 1.2 s shake ends, so the head is checked again before it drives.
        head->Shake([unit, h] {
            SetDeadly(unit.get(), true);
            if (auto* hh = h.get()) hh->MoveCounterSink(false);
        });
        lanes.push_back(&head->idTarget);
    }
    lstSafe = Grid::MarkLanes(lstMatrix, lanes);
    SetMoveAi(true);
    // Shake 1.2 s, drive 1 s and return 1.5 s take 3.7 s, just inside the 3.8 s cycle.
    NextCycleIn(kCycle);
}

void GameManager::PlaySoundSink() {
    PlayClip("game5_khoan");
}

void GameManager::HazardPause() {
    Grid::GridGameManager::HazardPause();
    // Goes over all units, as one from an earlier draw may still be out.
    for (auto& unit : lstCounterSink)
        if (auto* h = HeadOf(unit.get()); h && h->anim) h->anim->Stop();
}

void GameManager::HazardResume() {
    Grid::GridGameManager::HazardResume();
    for (auto& unit : lstCounterSink)
        if (auto* h = HeadOf(unit.get()); h && h->anim) h->anim->Resume();
}

void GameManager::HazardCleanUp() {
    for (auto& unit : lstCounterSink)
        if (Object* u = unit.get()) u->SetActive(false);
}

}  // namespace Scuffleton::Game5
