/*
 * Counts frame time while MainCheck's isPlayingLobby is set and shows the progress on the bar and
 * the label. At the end it loads the main menu, calls the ad controller if there is one, and
 * clears the flags.
 */
#include "shell/loading.h"

#include <cmath>

#include "ads/google_ads_controller.h"
#include "platform/core/engine.h"
#include "shell/main_check.h"

namespace Scuffleton {

void Loading::Frame() {
    if (MainCheck::Instance && MainCheck::Instance->isPlayingLobby) LoaddingSceneLobby();
}

void Loading::LoaddingSceneLobby() {
    currentTime += engine::Engine::Get().deltaTime();
    float progress = currentTime / kSeconds;
    auto* bar = loaddingProcess.get();
    if (bar) bar->SetFillAmount(progress);
    // At 3 of 6 seconds this shows 50 %; a last frame ending at 6.3 seconds shows 105 %, though
    // the bar stops at full.
    if (auto* label = txtLoadding.get()) {
        // std::nearbyint rounds halves to the even neighbour; the number is not capped.
        long percent = std::lrint(std::nearbyint(static_cast<double>(progress) * 100.0));
        label->text = std::to_string(percent) + " %";
    }
    // Without a bar the raw progress decides, so loading still ends.
    if (bar ? bar->fillAmount() >= 1.0f : progress >= 1.0f) {
        OpenMain();
        if (auto* app = MainCheck::Instance) {
            // Clearing this stops Frame from counting on and opening the menu again.
            app->isPlayingLobby = false;
            app->isFisrtTime = false;
        }
    }
}

void Loading::OpenMain() {
    engine::Engine::Get().LoadScene("MainMenu");
    if (auto* ads = GoogleAdsController::instance) ads->ShowFullAdmod();
}

}  // namespace Scuffleton
