#include "ads/fallback_ad_controller.h"

#include "ads/ad_settings.h"

namespace Scuffleton {

void FallbackAdController::Created() {
    const AdSettings& ids = AdSettings::Build();
    GooglePlay_ID = ids.secondGameId;
    bannerID = ids.secondBanner;
    rewardedVideoID = ids.secondVideo;
    object().KeepAcrossScenes();
    Instance = this;
}

void FallbackAdController::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void FallbackAdController::ShowFallbackBannerAD() {}
void FallbackAdController::HideFallbackBannerAD() {}
void FallbackAdController::ShowFallbackVideoAD() {}
void FallbackAdController::ShowFallbackInterstitialAD() {}

}  // namespace Scuffleton
