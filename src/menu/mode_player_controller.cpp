/*
 * Turns the labels on the seat buttons into the seat list a match starts with. While the panel is
 * open the choice lives in those labels; an accepted Play copies them to lstModePlayer, then calls
 * SetModeDone. Outside adventure runs the list is also kept in MainCheck, from which the next
 * panel restores its labels.
 */
#include "menu/mode_player_controller.h"

#include <algorithm>

#include "ads/fallback_ad_controller.h"
#include "ads/google_ads_controller.h"
#include "menu/set_mode_player.h"
#include "platform/core/engine.h"
#include "platform/ui/label.h"
#include "shell/main_check.h"
#include "util/tween_control.h"

namespace Scuffleton {

void ModePlayerController::Created() {
    Instance = this;
}

void ModePlayerController::Destroyed() {
    // A newer panel may already have taken Instance, and destroying the older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

void ModePlayerController::SceneStart() {
    if (auto* b = btnPlay.get()) b->AddListener([this] { OnClickBtnPlay(); });
    if (auto* b = btnClose.get()) b->AddListener([this] { OnClickClose(); });
    RestoreLastSeats();
}

void ModePlayerController::RestoreLastSeats() {
    MainCheck* app = MainCheck::Instance;
    if (!app || app->lastSeats.size() != lstBtnModePlayer.size()) return;
    for (size_t i = 0; i < lstBtnModePlayer.size(); ++i) {
        auto* l = SeatLabel(lstBtnModePlayer[i]);
        auto* b = lstBtnModePlayer[i].get();
        auto* mode = b ? b->object().Get<SetModePlayer>() : nullptr;
        if (!l || !mode) continue;
        // Cycles differ between seats, so the position is looked up in this seat's own: "PLAYER"
        // in {"BOT", "NONE", "PLAYER"} gives countClick 2, and the next click shows index 3 % 3 =
        // 0, "BOT".
        auto& cycle = mode->lstStringMode;
        auto at = std::find(cycle.begin(), cycle.end(), app->lastSeats[i]);
        if (at == cycle.end()) continue;
        l->text = *at;
        // The next click goes on from the restored label.
        mode->countClick = static_cast<std::int32_t>(at - cycle.begin());
    }
}

engine::Label* ModePlayerController::SeatLabel(const engine::Ref<engine::Button>& seat) {
    auto* b = seat.get();
    return b ? b->object().GetInDescendants<engine::Label>() : nullptr;
}

bool ModePlayerController::CheckMode() const {
    int none = 0;
    for (auto& seat : lstBtnModePlayer)
        if (auto* l = SeatLabel(seat); l && l->text == "NONE") ++none;
    return none > 2;
}

void ModePlayerController::OnClickBtnPlay() {
    // Fewer than two characters make no match: refused without a word.
    if (CheckMode()) return;
    // The callback captures this Ref instead of the panel, so it does not need the panel to be
    // alive.
    engine::Ref<engine::Button> play = btnPlay;
    if (auto* b = play.get()) b->interactable = false;
    std::vector<std::string> seats;
    for (auto& seat : lstBtnModePlayer) {
        auto* l = SeatLabel(seat);
        // A seat without a label still adds an entry, which keeps index i on the same seat.
        seats.push_back(l ? l->text : std::string());
    }
    lstModePlayer = std::move(seats);
    // The fixed seats of an adventure run must not replace the player's own last choice.
    if (MainCheck* app = MainCheck::Instance; app && !app->isAdvanture)
        app->lastSeats = lstModePlayer;
    TweenControl::GetInstance()->ScaleFromOne(
        &object(), 0.7f,
        [play] {
            if (auto* b = play.get()) b->interactable = true;
            if (auto* ads = GoogleAdsController::instance) ads->ShowFullAdmod();
        },
        EaseType::InBack);
    if (SetModeDone) SetModeDone();
    if (auto* ads = GoogleAdsController::instance) ads->HideBanner();
    if (auto* fallback = FallbackAdController::Instance) fallback->HideFallbackBannerAD();
}

void ModePlayerController::OnClickClose() {
    if (auto* ads = GoogleAdsController::instance) ads->ShowFullAdmod();
    engine::Engine::Get().LoadScene("MainMenu");
}

void ModePlayerController::SetAdvantureMode() {
    // No seat is left on "NONE", so CheckMode cannot refuse the Play call below.
    for (size_t i = 0; i < lstBtnModePlayer.size(); ++i)
        if (auto* l = SeatLabel(lstBtnModePlayer[i])) l->text = i == 0 ? "PLAYER" : "BOT";
    object().SetActive(false);
    OnClickBtnPlay();
}

}  // namespace Scuffleton
