/*
 * Runs the kicker hazard of one match. SetUpHazard gathers the active kickers and the grid cells;
 * SetKicker then disarms the whole pool, draws new kickers, starts their run and hands their lanes
 * to MarkLanes, whose result in lstSafe is what the bots choose from. It ends by queuing the next
 * cycle, so the chain carries itself on.
 */
#include "games/game6/game_manager.h"

#include "games/game6/kicker.h"
#include "platform/core/engine.h"

namespace Scuffleton::Game6 {

using engine::Object;

Kicker* GameManager::KickerOf(const Object* o) {
    return o ? o->Get<Kicker>() : nullptr;
}

int GameManager::DrawCount(int n) {
    struct Range {
        int upTo, low, high;
    };
    // Cycles 1-6: 1 or 2, up to 3 to 5 from cycle 31 on.
    static constexpr Range kTable[] = {{6, 1, 2}, {12, 1, 3}, {18, 2, 3}, {24, 2, 4}, {30, 2, 5}};
    Range r{0, 3, 5};
    // Rows rise by upTo and the first match must win: without the break, cycle 5 would end on the
    // last row, {30, 2, 5}.
    for (const Range& row : kTable)
        if (n <= row.upTo) {
            r = row;
            break;
        }
    // Range leaves out its upper bound, hence the + 1: cycle 14 takes {18, 2, 3}, and Range(2, 4)
    // gives 2 or 3.
    return engine::Engine::Get().random().Range(r.low, r.high + 1);
}

void GameManager::SetUpHazard() {
    if (Object* box = boxKicker.get())
        for (auto& k : box->children())
            if (k->activeInHierarchy()) {
                lstKicker.push_back(k.get());
                // Mute has no effect on a kicker without a source.
                if (!k->Get<engine::AudioSource>()) k->Add<engine::AudioSource>();
            }
    if (Object* grid = BGmatrix.get())
        for (auto& cell : grid->children()) lstMatrix.push_back(cell.get());
}

void GameManager::GetLstRanDom() {
    lstUseKicker = Grid::DrawApart(numCounter, lstKicker);
}

void GameManager::SetKicker() {
    countTurn += 1;
    numCounter = DrawCount(countTurn);
    // Clears last cycle's choice first, so a kicker not drawn again does not stay deadly.
    for (auto& k : lstKicker) SetDeadly(k.get(), false);
    GetLstRanDom();
    std::vector<const std::vector<int>*> lanes;
    for (auto& k : lstUseKicker) {
        Kicker* kicker = KickerOf(k.get());
        if (!kicker) continue;
        SetDeadly(k.get(), true);
        kicker->MoveKicker(true);
        PlaySoundKicker();
        // Points at the kicker's own list, not a copy, so it is used within this call.
        lanes.push_back(&kicker->idTarget);
    }
    lstSafe = Grid::MarkLanes(lstMatrix, lanes);
    SetMoveAi(true);
    NextCycleIn(kCycle);
}

void GameManager::PlaySoundKicker() {
    PlayClip("game6_cauthuchay");
}

void GameManager::HazardPause() {
    Grid::GridGameManager::HazardPause();
    for (auto& k : lstKicker)
        if (Kicker* kicker = KickerOf(k.get())) {
            if (auto* a = kicker->anim.get()) a->Stop();
            kicker->Mute(true);
        }
}

void GameManager::HazardResume() {
    Grid::GridGameManager::HazardResume();
    for (auto& k : lstKicker)
        if (Kicker* kicker = KickerOf(k.get())) {
            if (auto* a = kicker->anim.get()) a->Resume();
            kicker->Mute(false);
        }
}

void GameManager::HazardCleanUp() {
    for (auto& k : lstKicker)
        if (Object* o = k.get()) o->SetActive(false);
}

}  // namespace Scuffleton::Game6
