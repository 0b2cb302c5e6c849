#pragma once
#include <string>

namespace Scuffleton {

// The ad networks' identifiers, as set for this build (see cmake/ads.cmake).
struct AdSettings {
    std::string appId;
    std::string videoUnit;
    std::string interstitialUnit;
    std::string bannerUnit;
    std::string bannerSquareUnit;
    std::string sampleUnit;
    std::string testDevice;
    std::string testDevice2;
    std::string secondGameId;
    std::string secondBanner;
    std::string secondVideo;

    static const AdSettings& Build();
};

}  // namespace Scuffleton
