/*
 * Takes ad placements through loading, ready and shown, and reports each step to listeners through
 * the shared notification queue. StartLoad puts a placement in Loading; the answer makes it Ready,
 * or Waiting until a delayed retry calls StartLoad again. Show and ShowBanner need Initialize to
 * have run and the placement to be Ready. A shown video starts its next load at once, while a
 * banner stays Ready until it is hidden with destroy set. The VideoAds functions at the end
 * forward to the instance reached through AdNetworks.
 */
#include "platform/ads/second_network.h"

#include <algorithm>

#include "platform/ads/ad_networks.h"

namespace engine::ads {

namespace {
AdNetworks& Networks() {
    return AdNetworks::Ensure();
}
}  // namespace

SecondNetwork::SecondNetwork() {
    placements_[VideoAds::kDefaultPlacement] = {};
}

void SecondNetwork::AddListener(VideoAdsListener* l) {
    // Null and already registered listeners are ignored, so one notification reaches a listener
    // once however often it was added.
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void SecondNetwork::RemoveListener(VideoAdsListener* l) {
    std::erase(listeners_, l);
}

void SecondNetwork::Notify(std::function<void(VideoAdsListener&)> call) {
    // The closure is run later from a queue this object does not own, so it holds a weak reference
    // to alive_. Once the network is destroyed the reference has expired and `this` is not
    // touched.
    std::weak_ptr<int> alive = alive_;
    Networks().notifications().Push([this, alive, call = std::move(call)] {
        if (alive.expired()) return;
        // A listener removed by an earlier call of this delivery hears nothing more.
        auto now = listeners_;
        // Walks a copy because a handler may add or remove listeners, which would invalidate
        // iterators into listeners_. One added during this call first hears the next notification.
        for (VideoAdsListener* l : now)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    });
}

void SecondNetwork::Initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
    // A repeated call updates the id and test mode but starts no loads.
    if (initialized_) return;
    initialized_ = true;
    for (auto& [id, p] : placements_)
        if (p.state == State::Idle) StartLoad(id);
}

void SecondNetwork::Declare(const std::string& id, Kind kind) {
    Placement& p = placements_[id];
    p.kind = kind;
    // Before Initialize a declared placement stays Idle, and the loop there loads it. In the other
    // states a load is running, done or due for retry, so none is started here.
    if (initialized_ && p.state == State::Idle) StartLoad(id);
}

void SecondNetwork::StartLoad(const std::string& id) {
    auto it = placements_.find(id);
    if (it == placements_.end()) return;
    // Set before Start, so the answer overwrites Loading and not the other way round.
    it->second.state = State::Loading;
    const AdBehaviour& b = Networks().behaviour();
    const FormatBehaviour& f = it->second.kind == Kind::Banner ? b.second.banner : b.second.video;
    std::weak_ptr<int> alive = alive_;
    Networks().loads().Start(f, "No fill for placement '" + id + "'",
                             [this, alive, id](bool filled, const std::string& message) {
                                 if (alive.expired()) return;
                                 Placement& p = placements_[id];
                                 if (filled) {
                                     p.state = State::Ready;
                                     Notify([id](VideoAdsListener& l) { l.PlacementReady(id); });
                                     return;
                                 }
                                 // Waiting, unlike Idle, keeps Declare from starting a second load
                                 // while the retry is pending.
                                 p.state = State::Waiting;
                                 Notify([message](VideoAdsListener& l) { l.AdError(message); });
                                 // The load queue serves as a timer here: a stand-alone load with
                                 // a latency of kRetrySeconds (10), whose result is ignored, and
                                 // whose answer starts the real load.
                                 FormatBehaviour retry;
                                 retry.latency = VideoAds::kRetrySeconds;
                                 Networks().loads().Start(retry, "",
                                                          [this, alive, id](bool, auto&) {
                                                              if (!alive.expired()) StartLoad(id);
                                                          });
                             });
}

bool SecondNetwork::IsReady(const std::string& id) const {
    if (!initialized_) return false;
    auto it = placements_.find(id);
    return it != placements_.end() && it->second.state == State::Ready;
}

void SecondNetwork::Refuse(const std::string& id, const std::string& why) {
    // The queue keeps order, so listeners get the reason first and then the Failed result that
    // ends the request.
    Notify([why](VideoAdsListener& l) { l.AdError(why); });
    Notify([id](VideoAdsListener& l) { l.PlacementFinished(id, ShowResult::Failed); });
}

void SecondNetwork::Show(const std::string& id) {
    auto it = placements_.find(id);
    if (!initialized_) return Refuse(id, "The SDK is not initialised");
    // This test must come before the two below, which dereference the iterator. Each refusal
    // leaves the placement's state as it was.
    if (it == placements_.end()) return Refuse(id, "No placement '" + id + "'");
    if (it->second.kind != Kind::Video) return Refuse(id, "'" + id + "' is a banner placement");
    if (it->second.state != State::Ready) return Refuse(id, "Placement '" + id + "' is not ready");
    AdScreen& screen = Networks().screen();
    if (screen.fullScreenUp()) return Refuse(id, "Another advert is showing");
    std::weak_ptr<int> alive = alive_;
    FullScreenAd ad;
    ad.network = Network::Second;
    ad.format = Format::Video;
    ad.length = AdScreen::kVideoSeconds;
    ad.skippable = true;
    // Reports Finished or Skipped; Failed comes from Refuse, for adverts that did not start.
    ad.onClosed = [this, alive, id](bool finished) {
        if (alive.expired()) return;
        ShowResult r = finished ? ShowResult::Finished : ShowResult::Skipped;
        Notify([id, r](VideoAdsListener& l) { l.PlacementFinished(id, r); });
    };
    screen.ShowFullScreen(std::move(ad));
    Notify([id](VideoAdsListener& l) { l.PlacementStarted(id); });
    // The next one loads while this one plays.
    StartLoad(id);
}

void SecondNetwork::ShowBanner(const std::string& id) {
    auto it = placements_.find(id);
    // The end() test has to precede the reads through `it`; short-circuiting makes the order
    // matter.
    if (!initialized_ || it == placements_.end() || it->second.kind != Kind::Banner ||
        it->second.state != State::Ready) {
        Notify(
            [id](VideoAdsListener& l) { l.AdError("Banner placement '" + id + "' is not ready"); });
        return;
    }
    ++bannerShows_;
    if (bannerScreenId_ != 0 && bannerPlacement_ == id) return;  // already there
    // Takes down a banner of another placement, so one at most is on screen. Passing false leaves
    // that placement Ready for a later ShowBanner.
    HideBanner(false);
    BannerLook look;
    look.network = Network::Second;
    look.top = bannerPosition_ == BannerPosition::TopCenter;
    bannerPlacement_ = id;
    bannerScreenId_ = Networks().screen().AddBanner(std::move(look), alive_);
}

void SecondNetwork::HideBanner(bool destroy) {
    if (bannerScreenId_ != 0) Networks().screen().RemoveBanner(bannerScreenId_);
    bannerScreenId_ = 0;
    // bannerPlacement_ survives a plain hide, so a later call with destroy still reaches that
    // banner. StartLoad takes it out of Ready, and ShowBanner reports an error until the new load
    // fills.
    if (destroy && !bannerPlacement_.empty()) StartLoad(bannerPlacement_);
}

// --- the SDK's face ---

void VideoAds::AddListener(VideoAdsListener* l) {
    Networks().second().AddListener(l);
}
void VideoAds::RemoveListener(VideoAdsListener* l) {
    // Find may give null, and then there is no list to remove the listener from.
    if (auto* n = AdNetworks::Find()) n->second().RemoveListener(l);
}
void VideoAds::Initialize(const std::string& gameId, bool testMode) {
    Networks().second().Initialize(gameId, testMode);
}
bool VideoAds::initialized() {
    return Networks().second().initialized();
}
bool VideoAds::IsReady(const std::string& id) {
    return Networks().second().IsReady(id);
}
void VideoAds::Show() {
    Networks().second().Show(kDefaultPlacement);
}
void VideoAds::Show(const std::string& id) {
    Networks().second().Show(id);
}
void VideoAds::DeclarePlacement(const std::string& id, PlacementKind kind) {
    Networks().second().Declare(id, kind);
}
void VideoAds::Banner::SetPosition(BannerPosition p) {
    Networks().second().SetBannerPosition(p);
}
void VideoAds::Banner::Show(const std::string& id) {
    Networks().second().ShowBanner(id);
}
void VideoAds::Banner::Hide(bool destroy) {
    Networks().second().HideBanner(destroy);
}
bool VideoAds::Banner::onScreen() {
    return Networks().second().bannerOnScreen();
}

}  // namespace engine::ads
