#include "ads/google_ads_controller.h"

#include "ads/ad_settings.h"
#include "platform/core/engine.h"

namespace Scuffleton {

namespace {
void Log(const std::string& s) { engine::Engine::Get().Log(s); }
}  // namespace

void GoogleAdsController::Created() {
    const AdSettings& ids = AdSettings::Build();
    idAdMobVideo = idAdMobInterstitial = idAdMobBanner = idAdMobBannerSquare = ids.sampleUnit;
    testDeviceId_01 = ids.testDevice;
    testDeviceId_02 = ids.testDevice2;
    // The live units replace the samples at once.
    idAdMobVideo = ids.videoUnit;
    idAdMobInterstitial = ids.interstitialUnit;
    idAdMobBanner = ids.bannerUnit;
    idAdMobBannerSquare = ids.bannerSquareUnit;
    if (!instance) instance = this;
}

void GoogleAdsController::Destroyed() {
    if (instance == this) instance = nullptr;
}

void GoogleAdsController::SceneStart() {
    LoadBannerAdmod(false);
    LoadVideoAds();
    LoadFullAdmob();
}

void GoogleAdsController::LoadBannerAdmod(bool) { Log("Load banner ----"); }
void GoogleAdsController::ShowBanner() {}
void GoogleAdsController::HideBanner() {}
void GoogleAdsController::LoadBanerSquare() { Log("LoadBanerSquare  ----"); }
void GoogleAdsController::HideBannerSquare() {}
void GoogleAdsController::LoadFullAdmob() {}

void GoogleAdsController::ShowFullAdmod() {
    // No network behind the controller yet: nothing is ever loaded.
    Log("LoadFullAds  ----False");
    LoadFullAdmob();
}

void GoogleAdsController::LoadVideoAds() {}

void GoogleAdsController::ShowVideoAds() {
    Log("Load banner ----");
    LoadVideoAds();
}

}  // namespace Scuffleton
