/*
 * Loads and shows the first network's banner, interstitial and rewarded video, and hands over to
 * the second network when a banner or video fails. SceneStart begins a load of each kind, and the
 * SDK's notifications then come back through handlers made by Bind. Banners and interstitials are
 * objects of this controller, replaced on reload, while the video object is shared and is
 * subscribed to once. Showing an interstitial or a video also asks for the next load, and delayed
 * steps move only while Frame runs.
 */
#include "ads/google_ads_controller.h"

#include "ads/ad_settings.h"
#include "ads/fallback_ad_controller.h"
#include "menu/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/number_text.h"

namespace Scuffleton {

namespace ads = engine::ads;

namespace {

void Log(const std::string& s) {
    engine::Engine::Get().Log(s);
}

// A number as the log writes it by default: the shortest text that reads back the same, so 10
// is "10" and 2.5 is "2.5".
std::string Number(double v) {
    return engine::ShortestText(v);
}

// Handlers reach the controller through a safe reference: a notification that arrives after
// the controller is gone does nothing.
template <class... A>
auto Bind(GoogleAdsController* c, void (GoogleAdsController::*method)(A...)) {
    engine::Ref<GoogleAdsController> self(c);
    return [self, method](A... args) {
        if (auto* ctl = self.get()) (ctl->*method)(args...);
    };
}

}  // namespace

GoogleAdsController::GoogleAdsController() {
    const AdSettings& ids = AdSettings::Build();
    idAdMobVideo = ids.sampleVideoUnit;
    idAdMobInterstitial = ids.sampleInterstitialUnit;
    idAdMobBanner = ids.sampleUnit;
    idAdMobBannerSquare = ids.sampleUnit;
    testDeviceId_01 = ids.testDevice;
    testDeviceId_02 = ids.testDevice2;
}

void GoogleAdsController::Created() {
    const AdSettings& ids = AdSettings::Build();
    ads::MobileAds::Initialize(ids.appId);
    // The live units have to replace the sample ones before SceneStart, whose loads read these
    // fields.
    idAdMobVideo = ids.videoUnit;
    idAdMobInterstitial = ids.interstitialUnit;
    idAdMobBanner = ids.bannerUnit;
    idAdMobBannerSquare = ids.bannerSquareUnit;
    // The first controller keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
}

void GoogleAdsController::SceneStart() {
    LoadBannerAdmod(false);
    LoadVideoAds();
    LoadFullAdmob();
}

void GoogleAdsController::Frame() {
    routines_.Advance(engine::Engine::Get().deltaTime());
}

void GoogleAdsController::Destroyed() {
    if (instance == this) instance = nullptr;
    if (bannerView) bannerView->Destroy();
    if (bannerViewSquare) bannerViewSquare->Destroy();
    if (interstitial) interstitial->Destroy();
    // The shared video object is not destroyed, only let go of. The indexes must match those in
    // LoadVideoAds: 0 rewarded, 1 closed, 2 failed, 3 loaded.
    if (adsVideo) {
        adsVideo->OnAdRewarded.Unsubscribe(videoHandlers_[0]);
        adsVideo->OnAdClosed.Unsubscribe(videoHandlers_[1]);
        adsVideo->OnAdFailedToLoad.Unsubscribe(videoHandlers_[2]);
        adsVideo->OnAdLoaded.Unsubscribe(videoHandlers_[3]);
    }
}

ads::AdRequest GoogleAdsController::CreateRequest() const {
    return ads::AdRequest::Builder().AddTestDevice(AdSettings::Build().requestTestDevice).Build();
}

// --- banners ---

void GoogleAdsController::SubscribeBanner(ads::BannerView& banner) {
    banner.OnAdLoaded += Bind(this, &GoogleAdsController::HandleAdLoaded);
    banner.OnAdFailedToLoad += Bind(this, &GoogleAdsController::HandleAdFailedToLoad);
    banner.OnAdOpening += Bind(this, &GoogleAdsController::HandleAdOpened);
    banner.OnAdClosed += Bind(this, &GoogleAdsController::HandleAdClosed);
    banner.OnAdLeavingApplication += Bind(this, &GoogleAdsController::HandleAdLeftApplication);
}

void GoogleAdsController::LoadBannerAdmod(bool isLoadHeader) {
    Log("Load banner ----");
    // Destroyed before the pointer is overwritten, because afterwards this controller could no
    // longer reach the old view.
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_shared<ads::BannerView>(
        idAdMobBanner, ads::AdSize::Banner,
        isLoadHeader ? ads::AdPosition::Top : ads::AdPosition::Bottom);
    // The handlers go on before LoadAd, so a result reported at once still finds them.
    SubscribeBanner(*bannerView);
    bannerView->LoadAd(CreateRequest());
}

void GoogleAdsController::LoadBanerSquare() {
    Log("LoadBanerSquare  ----");
    if (bannerViewSquare) bannerViewSquare->Destroy();
    bannerViewSquare = std::make_shared<ads::BannerView>(
        idAdMobBannerSquare, ads::AdSize::MediumRectangle, ads::AdPosition::Top);
    SubscribeBanner(*bannerViewSquare);
    bannerViewSquare->LoadAd(CreateRequest());
}

void GoogleAdsController::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void GoogleAdsController::HideBanner() {
    // Leaving the banner's screens takes the second network's banner away too, and any that
    // is still waiting to show: it must not come up over a match.
    if (auto* fallback = FallbackAdController::Instance) fallback->HideFallbackBannerAD();
    // This return comes after the second network's banner is hidden, since that one can be up or
    // waiting when there is no view here.
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
    // With the pointer empty, a load notification that arrives late finds nothing to show. The
    // banner returns only after another LoadBannerAdmod.
    bannerView.reset();
}

void GoogleAdsController::HideBannerSquare() {
    if (!bannerViewSquare) return;
    bannerViewSquare->Hide();
    bannerViewSquare->Destroy();
    bannerViewSquare.reset();
}

void GoogleAdsController::HandleAdLoaded() {
    Log("HandleAdLoaded event received");
    ShowBanner();
}

void GoogleAdsController::HandleAdFailedToLoad(const std::string& message) {
    Log("HandleFailedToReceiveAd event received with message: " + message);
    if (auto* fallback = FallbackAdController::Instance) fallback->ShowFallbackBannerAD();
}

void GoogleAdsController::HandleAdOpened() {
    Log("HandleAdOpened event received");
}

void GoogleAdsController::HandleAdClosed() {
    Log("HandleAdClosed event received");
}

void GoogleAdsController::HandleAdLeftApplication() {
    Log("HandleAdLeftApplication event received");
}

// --- interstitials ---

void GoogleAdsController::LoadFullAdmob() {
    // A loaded interstitial is kept. One that is still loading is not: it is destroyed and the
    // load begins again.
    if (interstitial && interstitial->IsLoaded()) return;
    if (interstitial) interstitial->Destroy();
    interstitial = std::make_shared<ads::InterstitialAd>(idAdMobInterstitial);
    // Each new interstitial is a new object, so it needs its own subscription, unlike the shared
    // video.
    interstitial->OnAdClosed += Bind(this, &GoogleAdsController::HandleInterstitialClosed);
    interstitial->LoadAd(CreateRequest());
}

void GoogleAdsController::HandleInterstitialClosed() {
    LoadFullAdmob();
    Log("HandleAdClosed event received");
    Log("HandleInterstitialClosed event received");
}

void GoogleAdsController::ShowFullAdmod() {
    bool loaded = interstitial && interstitial->IsLoaded();
    Log(std::string("LoadFullAds  ----") + (loaded ? "True" : "False"));
    if (loaded) interstitial->Show();
    // If nothing was loaded, this call shows nothing, but the load started here can serve a later
    // one.
    LoadFullAdmob();
}

void GoogleAdsController::CoShowFullAdmod() {
    // Called at 0 s, this loads at about 1 s and decides at about 3 s, as the inner wait is queued
    // only when the outer step runs. Both steps live in `routines_`, so neither can run after this
    // controller is gone.
    routines_.After(1.0f, [this] {
        LoadFullAdmob();
        routines_.After(2.0f, [this] {
            // An interstitial that was not ready in those 2 s is not shown late; a fresh load is
            // started instead.
            if (interstitial && interstitial->IsLoaded())
                interstitial->Show();
            else
                LoadFullAdmob();
        });
    });
}

// --- rewarded videos ---

void GoogleAdsController::LoadVideoAds() {
    if (adsVideo && adsVideo->IsLoaded()) return;
    // Subscribing happens on the first call only. The object stays the same across loads, so a
    // second set of handlers would pay out one reward twice.
    if (!adsVideo) {
        adsVideo = ads::RewardBasedVideoAd::Instance();
        videoHandlers_[0] = adsVideo->OnAdRewarded.Subscribe(
            Bind(this, &GoogleAdsController::HandleRewardBasedVideoRewarded));
        videoHandlers_[1] = adsVideo->OnAdClosed.Subscribe(
            Bind(this, &GoogleAdsController::HandleRewardBasedVideoClosed));
        videoHandlers_[2] = adsVideo->OnAdFailedToLoad.Subscribe(
            Bind(this, &GoogleAdsController::HandleRewardBasedVideoFailedToLoad));
        videoHandlers_[3] = adsVideo->OnAdLoaded.Subscribe(
            Bind(this, &GoogleAdsController::HandleRewardBasedVideoLoaded));
    }
    adsVideo->LoadAd(CreateRequest(), idAdMobVideo);
}

void GoogleAdsController::ShowVideoAds() {
    Log("Load banner ----");
    // A loaded video of the first network goes first. The second network is used only after a
    // failed load and when its own video is ready; while the first is merely still loading, the
    // request shows nothing.
    if (adsVideo && adsVideo->IsLoaded()) {
        adsVideo->Show();
    } else if (auto* fallback = FallbackAdController::Instance;
               fallback && videoFailed_ && fallback->FallbackVideoReady()) {
        // The first network's video failed: the second network's waits for this request.
        fallback->ShowFallbackVideoAD();
    }
    LoadVideoAds();
}

void GoogleAdsController::HandleRewardBasedVideoRewarded(const ads::Reward& reward) {
    Log("is play video ads ");
    if (evt) {
        // The callback is moved out and the field cleared before the call, so a callback that sets
        // a new `evt` does not have it wiped afterwards. The explicit null is needed because a
        // moved-from std::function is not guaranteed to be empty.
        auto once = std::move(evt);
        evt = nullptr;
        once();
    }
    LoadVideoAds();
    // The menu's reward is given besides `evt`, and is left out when no menu exists.
    if (auto* menu = MenuManager::Instance) menu->RandomGameInAdvanture();
    Log("HandleRewardBasedVideoRewarded event received for" + Number(reward.Amount) + " " +
        reward.Type);
}

void GoogleAdsController::HandleRewardBasedVideoClosed() {
    LoadVideoAds();
    Log("HandleRewardedAdClosed event received");
}

// A failed load shows nothing: a video comes only when the player asks for one, and a load
// can fail at launch or mid-match. The second network's video waits for the next request.
void GoogleAdsController::HandleRewardBasedVideoFailedToLoad(const std::string&) {
    // The mark stays until some later load succeeds, so requests in between may go to the second
    // network.
    videoFailed_ = true;
}

void GoogleAdsController::HandleRewardBasedVideoLoaded() {
    // Without this an old failure would still count while the next video is loading, and a request
    // made then could go to the second network.
    videoFailed_ = false;
}

}  // namespace Scuffleton
