/*
 * Drives the second ad network: it declares the two placements, starts the SDK, shows ads on
 * request and turns a finished one into a reward through the menu. A banner that is not ready is
 * waited for by a step in `routines_` that queues itself again, and Frame has to run for that wait
 * to move on. Videos are not waited for, so callers ask FallbackVideoReady first.
 */
#include "ads/fallback_ad_controller.h"

#include "ads/ad_settings.h"
#include "menu/menu_manager.h"
#include "platform/core/engine.h"

namespace Scuffleton {

namespace ads = engine::ads;

namespace {

constexpr float kPollSeconds = 0.5f;

void Warn(const std::string& s) {
    engine::Engine::Get().events().Emit("log", {{"text", s}, {"level", "warning"}});
}

}  // namespace

void FallbackAdController::Created() {
    const AdSettings& ids = AdSettings::Build();
    GooglePlay_ID = ids.secondGameId;
    bannerID = ids.secondBanner;
    rewardedVideoID = ids.secondVideo;
    // What the network's dashboard would hold for this game: its two placements.
    ads::VideoAds::DeclarePlacement(bannerID, ads::VideoAds::PlacementKind::Banner);
    ads::VideoAds::DeclarePlacement(rewardedVideoID, ads::VideoAds::PlacementKind::Video);
    object().KeepAcrossScenes();
    // The newest controller takes the slot, which is why Destroyed clears it only when it still
    // points to itself.
    Instance = this;
}

void FallbackAdController::SceneStart() {
    // Listening starts before Initialize, so a notification raised during start-up is not missed.
    ads::VideoAds::AddListener(this);
    ads::VideoAds::Initialize(GooglePlay_ID, GameMode);
}

void FallbackAdController::Frame() {
    routines_.Advance(engine::Engine::Get().deltaTime());
}

void FallbackAdController::Destroyed() {
    ads::VideoAds::RemoveListener(this);
    if (Instance == this) Instance = nullptr;
}

void FallbackAdController::ShowFallbackBannerAD() {
    ShowBannerWhenReady();
}

void FallbackAdController::ShowBannerWhenReady() {
    if (ads::VideoAds::IsReady(bannerID)) {
        ads::VideoAds::Banner::SetPosition(ads::BannerPosition::BottomCenter);
        ads::VideoAds::Banner::Show(bannerID);
        return;
    }
    // Each round queues at most one successor. A banner that becomes ready 1.2 s after the first
    // look is shown at the third repeat, about 1.5 s in. Capturing `this` is enough because the
    // step is stored in this controller and goes with it.
    routines_.After(kPollSeconds, [this] { ShowBannerWhenReady(); });
}

void FallbackAdController::HideFallbackBannerAD() {
    // The banner's rounds are all that `routines_` holds here, so clearing it drops no other work.
    // Without this a waiting round would bring the banner back after the hide.
    routines_.Clear();
    ads::VideoAds::Banner::Hide(false);
}

bool FallbackAdController::FallbackVideoReady() const {
    return ads::VideoAds::IsReady(rewardedVideoID);
}

void FallbackAdController::ShowFallbackVideoAD() {
    ads::VideoAds::Show(rewardedVideoID);
}

void FallbackAdController::ShowFallbackInterstitialAD() {
    ads::VideoAds::Show();
}

void FallbackAdController::PlacementReady(const std::string&) {}
void FallbackAdController::AdError(const std::string&) {}
void FallbackAdController::PlacementStarted(const std::string&) {}

void FallbackAdController::PlacementFinished(const std::string&, ads::ShowResult result) {
    switch (result) {
        case ads::ShowResult::Failed:
            Warn("The ad did not finish due to an error.");
            break;
        case ads::ShowResult::Skipped:
            Warn("Do not reward the user for skipping the ad");
            break;
        case ads::ShowResult::Finished:
            Warn("Reward the user for watching the ad to completion");
            // Only a video watched to its end pays out, and in a scene without a menu the result
            // is just logged.
            if (auto* menu = MenuManager::Instance) menu->RandomGameInAdvanture();
            break;
    }
}

}  // namespace Scuffleton
