#pragma once
#include <string>

// The second network's video-ad SDK, simulated: placements that load by themselves once the
// SDK is initialised (and again after each show, or some seconds after a failed load), a
// banner, and one listener interface. Notifications reach the listeners on the game thread,
// in the frame loop.
namespace engine::ads {

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { TopCenter, BottomCenter };

class VideoAdsListener {
  public:
    virtual ~VideoAdsListener() = default;
    virtual void PlacementReady(const std::string& placementId) = 0;
    virtual void AdError(const std::string& message) = 0;
    virtual void PlacementStarted(const std::string& placementId) = 0;
    virtual void PlacementFinished(const std::string& placementId, ShowResult result) = 0;
};

class VideoAds {
  public:
    // The placement that Show() without a name plays: a skippable video.
    static constexpr const char* kDefaultPlacement = "video";
    // A failed placement load is tried again after this many seconds.
    static constexpr double kRetrySeconds = 10;

    // A listener must stay alive until it is removed.
    static void AddListener(VideoAdsListener* listener);
    static void RemoveListener(VideoAdsListener* listener);
    static void Initialize(const std::string& gameId, bool testMode);
    static bool initialized();
    static bool IsReady(const std::string& placementId);
    // Shows the default placement, or a named one. One that is not ready, or that comes while
    // another full-screen advert is up, reports an error and finishes as failed.
    static void Show();
    static void Show(const std::string& placementId);

    class Banner {
      public:
        static void SetPosition(BannerPosition position);
        // Shows the banner of a ready banner placement; otherwise reports an error.
        static void Show(const std::string& placementId);
        // `destroy` false keeps the banner loaded for the next Show.
        static void Hide(bool destroy = false);
        static bool onScreen();
    };

    // The network's own set-up of the app's placements (on a real network, its dashboard):
    // which placements exist and what they serve. The default placement always exists.
    enum class PlacementKind { Video, Banner };
    static void DeclarePlacement(const std::string& placementId, PlacementKind kind);
};

}  // namespace engine::ads
