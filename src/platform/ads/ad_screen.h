#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_kinds.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/painter.h"

namespace engine::ads {

class AdCard;

// Where a banner goes and how big it is, in density-independent points as the SDKs size them
// (the screen is taken to be 360 points wide).
struct BannerLook {
    Network network = Network::First;
    Vec2 points{320, 50};
    bool top = false;
    // A press on the banner; may be empty.
    std::function<void()> onClick;
};

// A full-screen advert as the networks hand it over.
struct FullScreenAd {
    Network network = Network::First;
    Format format = Format::Interstitial;
    double length = 2;  // seconds it plays
    // The second network's videos have a skip button.
    bool skippable = false;
    // A video has played to its end (the reward point).
    std::function<void()> onFinished;
    // The advert is gone; `finished` tells whether it had played to its end.
    std::function<void(bool finished)> onClosed;
};

// What a person sees of the adverts, for both networks: banners at the top or bottom edge
// and one full-screen advert at a time, drawn above every scene on an object that survives
// scene loads. While a full-screen advert is up the game stands still, from the frame after it
// is shown until it closes; only the advert takes input. It writes an "ad" event for each
// advert shown, finished, skipped and closed.
class AdScreen {
  public:
    static constexpr double kInterstitialSeconds = 2;
    static constexpr double kVideoSeconds = 5;

    ~AdScreen();

    // Headless, a full-screen advert closes by itself once it has played; on the desktop it
    // waits for the person's close button.
    void SetClosesByItself(bool on) { closesByItself_ = on; }
    bool closesByItself() const { return closesByItself_; }

    // Shows a banner until RemoveBanner, or until `owner` is gone. Returns its id.
    int AddBanner(BannerLook look, std::weak_ptr<const void> owner);
    void RemoveBanner(int id);
    int bannerCount() const { return static_cast<int>(banners_.size()); }

    // False, and nothing shown, while another full-screen advert is up.
    bool ShowFullScreen(FullScreenAd ad);
    bool fullScreenUp() const { return full_.has_value(); }
    // The close button ("adClose"): a video closed before its end counts as skipped.
    void Close();
    // The skip button ("adSkip") of a skippable video.
    void Skip();

    // Once per frame, frozen or not: the freeze, the advert's clock, its countdown.
    void Advance(double dt);
    // Back (Esc) while a full-screen advert is up belongs to the advert: it closes an
    // interstitial or a video that has finished, and is ignored during a video.
    void RouteBack(Input& input);

  private:
    struct Banner {
        int id;
        BannerLook look;
        std::weak_ptr<const void> owner;
    };
    struct Full {
        FullScreenAd ad;
        std::uint64_t shownFrame;
        double elapsed = 0;
        bool finished = false;
    };
    void Emit(Network n, Format f, const char* what);
    void End(bool skipped);
    // Makes the view anew: the root goes last among the survivors, so it is drawn on top.
    void Rebuild();
    void BuildBanner(Object* root, const Banner& b);
    void BuildFullScreen(Object* root);
    void UpdateCountdown();
    void PruneBanners();

    bool closesByItself_ = true;
    std::vector<Banner> banners_;
    std::optional<Full> full_;
    int nextBanner_ = 1;
    Ref<Object> root_;
    Ref<AdCard> card_;
    Ref<Object> countdown_;
    bool froze_ = false;
};

}  // namespace engine::ads
