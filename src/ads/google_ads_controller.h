#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_routines.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/object.h"

namespace Scuffleton {

// The first ad network's controller: banner, interstitial and rewarded video. Made once at
// launch on an object that survives scene loads, so every scene reaches it through `instance`
// and its start-up loads run once per run, not at every scene start.
class GoogleAdsController : public engine::Component {
  public:
    static inline GoogleAdsController* instance = nullptr;

    std::string idAdMobVideo;
    std::string idAdMobInterstitial;
    std::string idAdMobBanner;
    std::string idAdMobBannerSquare;
    std::string testDeviceId_01;
    std::string testDeviceId_02;
    std::shared_ptr<engine::ads::InterstitialAd> interstitial;
    std::shared_ptr<engine::ads::BannerView> bannerView;
    std::shared_ptr<engine::ads::BannerView> bannerViewSquare;
    std::shared_ptr<engine::ads::RewardBasedVideoAd> adsVideo;
    float totalTimeLoadAds = 120;
    int numFailVideo = 0;
    int numFailInters = 0;
    bool isloadBanner = false;
    bool testAds = false;
    // Run once when a rewarded video pays out, then cleared.
    std::function<void()> evt;

    // The fields start with the network's sample units; Created puts the live ones in.
    GoogleAdsController();

    void LoadBannerAdmod(bool isLoadHeader);
    void ShowBanner();
    void HideBanner();
    void LoadBanerSquare();
    void HideBannerSquare();
    void LoadFullAdmob();
    void ShowFullAdmod();
    // Waits 1 s, loads, waits 2 s, then shows the interstitial if it has loaded.
    void CoShowFullAdmod();
    void LoadVideoAds();
    void ShowVideoAds();

    // Banner notifications (main and square banner alike).
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial.
    void HandleInterstitialClosed();
    // Rewarded video.
    void HandleRewardBasedVideoRewarded(const engine::ads::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoLoaded();

    void Created() override;
    void SceneStart() override;
    void Frame() override;
    void Destroyed() override;

  private:
    // Every request registers one test device.
    engine::ads::AdRequest CreateRequest() const;
    void SubscribeBanner(engine::ads::BannerView& banner);

    AdRoutines routines_;
    // Handlers on the SDK's shared video object, which outlives this controller.
    int videoHandlers_[4] = {0, 0, 0, 0};
    // The last load of the first network's video failed: a request may take the second's.
    bool videoFailed_ = false;
};

}  // namespace Scuffleton
