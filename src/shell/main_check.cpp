/*
 * Keeps one instance alive across scene loads and lets a full-screen advert through once an event
 * counter has reached three.
 */
#include "shell/main_check.h"

#include "ads/google_ads_controller.h"

namespace Scuffleton {

void MainCheck::Created() {
    if (Instance && Instance != this) {
        engine::Object::Destroy(&object());
        return;
    }
    Instance = this;
    object().KeepAcrossScenes();
    isPlayingLobby = true;
    isFisrtTime = true;
}

void MainCheck::Destroyed() {
    // A duplicate destroyed by Created can also end here, and it must not clear the pointer to the
    // survivor.
    if (Instance == this) Instance = nullptr;
}

void MainCheck::Pace(std::int32_t& counter) {
    // Counts of 0 to 2 pass without an advert; 3 or more goes back to 0, even when no ads
    // controller exists.
    if (counter <= 2) return;
    counter = 0;
    if (auto* ads = GoogleAdsController::instance) ads->ShowFullAdmod();
}

void MainCheck::ShowFullAds5Play() {
    Pace(countTurnPlay);
}
void MainCheck::ShowFullAdsQuit() {
    Pace(countQuit);
}
void MainCheck::ShowFullAdsWinLose() {
    Pace(countWinLose);
}

void MainCheck::ShowBanner() {
    if (auto* ads = GoogleAdsController::instance) ads->ShowBanner();
}

}  // namespace Scuffleton
