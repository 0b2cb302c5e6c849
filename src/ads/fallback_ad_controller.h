#pragma once
#include <string>

#include "platform/core/object.h"

namespace Scuffleton {

// The second ad network's controller, the fallback of the first for banners and videos.
class FallbackAdController : public engine::Component {
public:
    static inline FallbackAdController* Instance = nullptr;

    std::string GooglePlay_ID;
    bool GameMode = false;
    std::string bannerID;
    std::string rewardedVideoID;

    void ShowFallbackBannerAD();
    void HideFallbackBannerAD();
    void ShowFallbackVideoAD();
    void ShowFallbackInterstitialAD();

    void Created() override;
    void Destroyed() override;
};

}  // namespace Scuffleton
