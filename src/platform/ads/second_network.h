#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/video_ads.h"

namespace engine::ads {

// The state of the second network's SDK behind VideoAds: its placements, listeners and banner.
class SecondNetwork {
  public:
    using Kind = VideoAds::PlacementKind;

    SecondNetwork();

    void AddListener(VideoAdsListener* l);
    void RemoveListener(VideoAdsListener* l);
    void Initialize(const std::string& gameId, bool testMode);
    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    void Declare(const std::string& id, Kind kind);

    bool IsReady(const std::string& id) const;
    void Show(const std::string& id);
    void SetBannerPosition(BannerPosition p) { bannerPosition_ = p; }
    void ShowBanner(const std::string& id);
    void HideBanner(bool destroy);
    bool bannerOnScreen() const { return bannerScreenId_ != 0; }
    // How often the game has asked for the banner to be shown while it was ready.
    int bannerShows() const { return bannerShows_; }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

  private:
    enum class State { Idle, Loading, Ready, Waiting };
    struct Placement {
        Kind kind = Kind::Video;
        State state = State::Idle;
    };
    void StartLoad(const std::string& id);
    // Queues a notification for every listener registered when it is delivered.
    void Notify(std::function<void(VideoAdsListener&)> call);
    void Refuse(const std::string& id, const std::string& why);

    std::vector<VideoAdsListener*> listeners_;
    std::map<std::string, Placement> placements_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    std::string bannerPlacement_;
    int bannerScreenId_ = 0;
    int bannerShows_ = 0;
    // Tells the load answers and the screen that this network is still there.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::ads
