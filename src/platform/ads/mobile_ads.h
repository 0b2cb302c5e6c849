#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_event.h"

// The first network's mobile ad SDK, simulated: what the game asks of it and nothing more.
// Loads answer after the latency that the ad behaviour gives (AdNetworks::Configure); every
// notification reaches its handlers on the game thread, in the frame loop.
namespace engine::ads {

class MobileAds {
  public:
    // Must come before the first load; loads made earlier fail.
    static void Initialize(const std::string& appId);
    static bool initialized();
    static std::string appId();
};

// One ad request, with the test devices registered on it.
class AdRequest {
  public:
    class Builder {
      public:
        Builder& AddTestDevice(const std::string& deviceId);
        AdRequest Build() const;

      private:
        std::vector<std::string> devices_;
    };
    const std::vector<std::string>& testDevices() const { return devices_; }

  private:
    std::vector<std::string> devices_;
};

// Banner sizes in points.
struct AdSize {
    int width;
    int height;
    static const AdSize Banner;           // 320 x 50
    static const AdSize MediumRectangle;  // 300 x 250
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

// A banner: once loaded it is on screen unless hidden, as the SDK's banners are. Hold it in a
// shared_ptr. A destroyed banner leaves the screen and reports nothing more.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // A new load replaces one under way.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    // A press on the banner opens the advertiser's page, which leaves the app and comes back.
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool onScreen() const { return screenId_ != 0; }
    bool destroyed() const { return destroyed_; }
    // The request of the last load (for checks of what the game sent).
    const AdRequest& lastRequest() const { return request_; }

  private:
    void Refresh();
    void Clicked();
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    AdRequest request_;
    std::uint64_t load_ = 0;
    int screenId_ = 0;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

// A full-screen advert, used once: after it has been shown it is no longer loaded. A destroyed
// interstitial reports nothing more, except one already on screen, which still reports its
// close (the screen it covers belongs to the SDK, not to the object).
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    // Does nothing unless loaded and no other full-screen advert is up.
    void Show();
    void Destroy();

    AdEvent<> OnAdClosed;

    const std::string& adUnitId() const { return adUnitId_; }
    bool destroyed() const { return destroyed_; }
    const AdRequest& lastRequest() const { return request_; }

  private:
    std::string adUnitId_;
    AdRequest request_;
    std::uint64_t load_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

// The SDK's one rewarded-video object. A load while one is under way is ignored; while a
// video plays the next one may load. The reward is reported when a video has played to its
// end, before it closes; a video closed early reports only its close.
class RewardBasedVideoAd : public std::enable_shared_from_this<RewardBasedVideoAd> {
  public:
    static std::shared_ptr<RewardBasedVideoAd> Instance();

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    // Does nothing unless loaded and no other full-screen advert is up.
    void Show();

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdClosed;
    AdEvent<const Reward&> OnAdRewarded;

    const std::string& adUnitId() const { return adUnitId_; }
    const AdRequest& lastRequest() const { return request_; }
    bool loading() const { return load_ != 0; }

    RewardBasedVideoAd() = default;
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  private:
    std::string adUnitId_;
    AdRequest request_;
    std::uint64_t load_ = 0;
    bool loaded_ = false;
};

}  // namespace engine::ads
