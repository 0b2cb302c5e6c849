/*
 * Simulates the first network's banners, interstitials and rewarded videos on top of the shared
 * AdNetworks system. LoadAd starts a load on the clock, whose answer sets loaded_; showing then
 * hands the advert to the AdScreen, and what happens there comes back through callbacks. Events
 * are not raised inside those callbacks but pushed to the notification queue. The callbacks mostly
 * hold weak pointers, so the objects must be owned by a shared_ptr before they load or show
 * anything.
 */
#include "platform/ads/mobile_ads.h"

#include "platform/ads/ad_networks.h"

namespace engine::ads {

namespace {

constexpr const char* kNoFill = "No fill";
constexpr const char* kNotInitialised = "The Mobile Ads SDK is not initialised";

AdNetworks& Networks() {
    return AdNetworks::Ensure();
}

// Queues `f` for the object, to run on the game thread if the object is still there then.
template <class T, class F>
void Post(const std::weak_ptr<T>& target, F f) {
    // The weak capture keeps a queued notification from prolonging the object's life. The
    // destroyed check runs at delivery, so a Destroy made after the push still silences it.
    Networks().notifications().Push([target, f = std::move(f)] {
        if (auto t = target.lock(); t && !t->destroyed()) f(*t);
    });
}

// Starts a load for `behaviour`, failing it when the SDK has not been initialised.
std::uint64_t StartLoad(const FormatBehaviour& behaviour, LoadClock::Done done) {
    // A copy, so that forcing a failure leaves the configured behaviour alone. The failure still
    // goes through the clock and arrives after the usual latency.
    FormatBehaviour b = behaviour;
    if (!Networks().first().initialized) {
        b.outcome = FormatBehaviour::Outcome::Fail;
        b.message = kNotInitialised;
    }
    return Networks().loads().Start(b, kNoFill, std::move(done));
}

}  // namespace

// --- MobileAds, AdRequest, AdSize ---

void MobileAds::Initialize(const std::string& appId) {
    // The flag is read when a load starts, so loads begun before this call still fail. A second
    // call only replaces the app id.
    auto& first = Networks().first();
    first.initialized = true;
    first.appId = appId;
}

bool MobileAds::initialized() {
    return Networks().first().initialized;
}
std::string MobileAds::appId() {
    return Networks().first().appId;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& deviceId) {
    devices_.push_back(deviceId);
    return *this;
}

AdRequest AdRequest::Builder::Build() const {
    AdRequest r;
    // Copied, so the builder can go on adding devices without changing requests already built.
    r.devices_ = devices_;
    return r;
}

const AdSize AdSize::Banner{320, 50};
const AdSize AdSize::MediumRectangle{300, 250};

// --- BannerView ---

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// The screen lets go of a banner whose object is gone by itself; a pending load finds it gone.
BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    request_ = request;
    // 0 means no load under way; the clock's ids start at 1. loaded_ is left alone, so a banner
    // already up stays up during the reload, and also if that fails.
    if (load_) Networks().loads().Cancel(load_);
    std::weak_ptr<BannerView> self = weak_from_this();
    load_ = StartLoad(
        Networks().behaviour().first.banner, [self](bool filled, const std::string& message) {
            auto b = self.lock();
            // Cancel cannot stop a load that the clock has already taken out to answer, so the
            // state is checked again here.
            if (!b || b->destroyed_) return;
            b->load_ = 0;
            if (filled) {
                b->loaded_ = true;
                // Comes before the notification, so a banner that is not hidden is already on
                // screen when the OnAdLoaded handlers run.
                b->Refresh();
                Post(self, [](BannerView& v) { v.OnAdLoaded.Raise(); });
            } else {
                Post(self, [message](BannerView& v) { v.OnAdFailedToLoad.Raise(message); });
            }
        });
}

void BannerView::Show() {
    if (destroyed_) return;
    hidden_ = false;
    Refresh();
}

void BannerView::Hide() {
    if (destroyed_) return;
    hidden_ = true;
    Refresh();
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (load_) Networks().loads().Cancel(load_);
    // With destroyed_ set, Refresh takes the banner off the screen if it was there.
    load_ = 0;
    Refresh();
}

void BannerView::Refresh() {
    // Brings the screen in line with the flags, and does nothing when they already agree. A loaded
    // banner with screenId_ 0 is added; after Hide it is removed and the id returns to 0, so Show
    // adds it again under a new id.
    bool want = loaded_ && !hidden_ && !destroyed_;
    AdScreen& screen = Networks().screen();
    if (want && screenId_ == 0) {
        BannerLook look;
        look.network = Network::First;
        look.points = {static_cast<float>(size_.width), static_cast<float>(size_.height)};
        look.top = position_ == AdPosition::Top;
        // Weak both in the click handler and as the owner: a strong reference held by the screen
        // would keep the banner alive, and the screen would never see its owner expire.
        std::weak_ptr<BannerView> self = weak_from_this();
        look.onClick = [self] {
            if (auto b = self.lock()) b->Clicked();
        };
        screenId_ = screen.AddBanner(std::move(look), self);
    } else if (!want && screenId_ != 0) {
        screen.RemoveBanner(screenId_);
        screenId_ = 0;
    }
}

void BannerView::Clicked() {
    // The advertiser's page opens outside the app, and the person comes back.
    std::weak_ptr<BannerView> self = weak_from_this();
    // Each of the three is checked at its own delivery, so a handler that destroys the banner
    // silences those still to come.
    Post(self, [](BannerView& v) { v.OnAdOpening.Raise(); });
    Post(self, [](BannerView& v) { v.OnAdLeavingApplication.Raise(); });
    Post(self, [](BannerView& v) { v.OnAdClosed.Raise(); });
}

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    request_ = request;
    if (load_) Networks().loads().Cancel(load_);
    // Unlike a banner, an interstitial that was ready is given up as soon as a new load starts.
    loaded_ = false;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    // A failed load is not reported: the next show finds it not loaded.
    load_ = StartLoad(Networks().behaviour().first.interstitial,
                      [self](bool filled, const std::string&) {
                          auto a = self.lock();
                          if (!a || a->destroyed_) return;
                          a->load_ = 0;
                          a->loaded_ = filled;
                      });
}

void InterstitialAd::Show() {
    AdScreen& screen = Networks().screen();
    // Checked before loaded_ is cleared, so a show refused because another advert is up does not
    // use this one up.
    if (!IsLoaded() || screen.fullScreenUp()) return;
    loaded_ = false;
    FullScreenAd ad;
    ad.network = Network::First;
    ad.format = Format::Interstitial;
    ad.length = AdScreen::kInterstitialSeconds;
    // Held until the close is delivered, destroyed or not.
    std::shared_ptr<InterstitialAd> self = shared_from_this();
    ad.onClosed = [self](bool) {
        // Pushed directly, since the destroyed check in Post would swallow the close of an
        // interstitial destroyed while on screen.
        Networks().notifications().Push([self] { self->OnAdClosed.Raise(); });
    };
    screen.ShowFullScreen(std::move(ad));
}

void InterstitialAd::Destroy() {
    if (destroyed_) return;
    // The screen is not touched: an advert already up stays until it closes.
    destroyed_ = true;
    loaded_ = false;
    if (load_) Networks().loads().Cancel(load_);
    load_ = 0;
}

// --- RewardBasedVideoAd ---

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
    auto& first = Networks().first();
    // Kept in the networks' state, so the object belongs to the running engine. It must be made as
    // a shared_ptr for weak_from_this to work in LoadAd and Show.
    if (!first.video) first.video = std::make_shared<RewardBasedVideoAd>();
    return first.video;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    if (load_) return;  // one load at a time
    request_ = request;
    adUnitId_ = adUnitId;
    std::weak_ptr<RewardBasedVideoAd> self = weak_from_this();
    load_ = StartLoad(Networks().behaviour().first.video,
                      [self](bool filled, const std::string& message) {
                          auto v = self.lock();
                          if (!v) return;
                          // Cleared before the notification is queued, so a handler of either
                          // event can call LoadAd again at once.
                          v->load_ = 0;
                          // A failure leaves loaded_ as it was, so a video that was ready before
                          // can still be shown.
                          if (filled) v->loaded_ = true;
                          // Post needs a destroyed() on its target, which this class does not
                          // have.
                          Networks().notifications().Push([self, filled, message] {
                              auto video = self.lock();
                              if (!video) return;
                              if (filled)
                                  video->OnAdLoaded.Raise();
                              else
                                  video->OnAdFailedToLoad.Raise(message);
                          });
                      });
}

void RewardBasedVideoAd::Show() {
    AdScreen& screen = Networks().screen();
    if (!loaded_ || screen.fullScreenUp()) return;
    // Cleared at the start rather than at the close, so a load that fills while this video plays
    // is not lost.
    loaded_ = false;
    std::weak_ptr<RewardBasedVideoAd> self = weak_from_this();
    FullScreenAd ad;
    ad.network = Network::First;
    ad.format = Format::Video;
    ad.length = AdScreen::kVideoSeconds;
    ad.onFinished = [self] {
        // Read when the video ends and carried by value, so a later change of the reward does not
        // alter one already queued.
        Reward reward = Networks().first().reward;
        Networks().notifications().Push([self, reward] {
            if (auto v = self.lock()) v->OnAdRewarded.Raise(reward);
        });
    };
    // The screen calls onFinished before onClosed, so the reward is queued ahead of the close.
    // Closed early, the video never reaches onFinished and only this runs.
    ad.onClosed = [self](bool) {
        Networks().notifications().Push([self] {
            if (auto v = self.lock()) v->OnAdClosed.Raise();
        });
    };
    screen.ShowFullScreen(std::move(ad));
}

}  // namespace engine::ads
