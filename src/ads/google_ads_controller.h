#pragma once
#include <functional>
#include <string>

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
    float totalTimeLoadAds = 120;
    int numFailVideo = 0;
    int numFailInters = 0;
    bool isloadBanner = false;
    bool testAds = false;
    std::function<void()> evt;

    void LoadBannerAdmod(bool isLoadHeader);
    void ShowBanner();
    void HideBanner();
    void LoadBanerSquare();
    void HideBannerSquare();
    void LoadFullAdmob();
    void ShowFullAdmod();
    void LoadVideoAds();
    void ShowVideoAds();

    void Created() override;
    void SceneStart() override;
    void Destroyed() override;
};

}  // namespace Scuffleton
