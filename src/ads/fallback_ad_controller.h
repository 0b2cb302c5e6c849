#pragma once
#include <string>

#include "ads/ad_routines.h"
#include "platform/ads/video_ads.h"
#include "platform/core/object.h"

namespace Scuffleton {

// The second ad network's controller, the fallback of the first for banners and rewarded
// videos. It survives scene loads and listens to the second SDK for the whole run.
class FallbackAdController : public engine::Component, public engine::ads::VideoAdsListener {
  public:
    static inline FallbackAdController* Instance = nullptr;

    std::string GooglePlay_ID;
    bool GameMode = false;
    std::string bannerID;
    std::string rewardedVideoID;

    // Starts a poller that shows the banner once its placement is ready.
    void ShowFallbackBannerAD();
    // Hides the banner and drops a poller still waiting for it: it shows only on the screens
    // the first network's banner shows on.
    void HideFallbackBannerAD();
    void ShowFallbackVideoAD();
    // Whether the rewarded video's placement has loaded and can be shown now.
    bool FallbackVideoReady() const;
    void ShowFallbackInterstitialAD();
    // One round of the poller: show the banner if ready, else look again in 0.5 s.
    void ShowBannerWhenReady();
    int pollers() const { return static_cast<int>(routines_.pending()); }

    void PlacementReady(const std::string& placementId) override;
    void AdError(const std::string& message) override;
    void PlacementStarted(const std::string& placementId) override;
    void PlacementFinished(const std::string& placementId, engine::ads::ShowResult result) override;

    void Created() override;
    void SceneStart() override;
    void Frame() override;
    void Destroyed() override;

  private:
    AdRoutines routines_;
};

}  // namespace Scuffleton
