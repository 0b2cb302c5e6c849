#pragma once
#include <string>

namespace Scuffleton {

// The ad networks' identifiers, as set for this build (see cmake/ads.cmake).
struct AdSettings {
    std::string appId;
    // The live ad units.
    std::string videoUnit;
    std::string interstitialUnit;
    std::string bannerUnit;
    std::string bannerSquareUnit;
    // The network's published sample units, which the controller's fields start with; the
    // banner's serves both banners.
    std::string sampleVideoUnit;
    std::string sampleInterstitialUnit;
    std::string sampleUnit;
    // The controller's two test-device fields, and the one registered with every ad request.
    std::string testDevice;
    std::string testDevice2;
    std::string requestTestDevice;
    // The second network.
    std::string secondGameId;
    std::string secondBanner;
    std::string secondVideo;

    static const AdSettings& Build();
};

}  // namespace Scuffleton
