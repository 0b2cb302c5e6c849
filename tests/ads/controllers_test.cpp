// The two ad controllers in a small scene of their own, with the simulated networks behind them.
#include <gtest/gtest.h>

#include "ads/ad_settings.h"
#include "ads/fallback_ad_controller.h"
#include "ads/google_ads_controller.h"
#include "ads_fixture.h"
#include "platform/ads/second_network.h"
#include "platform/ads/video_ads.h"

using namespace engine::ads;
using ads_test::AdsHarness;
using Scuffleton::AdSettings;
using Scuffleton::FallbackAdController;
using Scuffleton::GoogleAdsController;

namespace {

FormatBehaviour Fails(double latency = 1, const std::string& message = "") {
    FormatBehaviour f;
    f.outcome = FormatBehaviour::Outcome::Fail;
    f.latency = latency;
    f.message = message;
    return f;
}

GoogleAdsController& First() {
    return *GoogleAdsController::instance;
}
FallbackAdController& Second() {
    return *FallbackAdController::Instance;
}

TEST(GoogleAdsControllerTest, StartsWithLiveUnitsAndLoadsOnceAtItsStart) {
    AdsHarness h;
    const AdSettings& ids = AdSettings::Build();
    ASSERT_NE(GoogleAdsController::instance, nullptr);
    EXPECT_EQ(First().idAdMobVideo, ids.videoUnit);
    EXPECT_EQ(First().idAdMobInterstitial, ids.interstitialUnit);
    EXPECT_EQ(First().idAdMobBanner, ids.bannerUnit);
    EXPECT_EQ(First().idAdMobBannerSquare, ids.bannerSquareUnit);
    EXPECT_EQ(MobileAds::appId(), ids.appId);
    GoogleAdsController fresh;  // before it is created: the sample units
    EXPECT_EQ(fresh.idAdMobBanner, ids.sampleUnit);
    EXPECT_EQ(fresh.idAdMobBannerSquare, ids.sampleUnit);
    EXPECT_EQ(fresh.idAdMobVideo, ids.sampleVideoUnit);

    // The three loads of its start, each with one test device; a later scene does not repeat them.
    ASSERT_TRUE(First().bannerView && First().interstitial && First().adsVideo);
    for (const AdRequest* r :
         {&First().bannerView->lastRequest(), &First().interstitial->lastRequest(),
          &First().adsVideo->lastRequest()})
        EXPECT_EQ(r->testDevices(), std::vector<std::string>{ids.requestTestDevice});
    EXPECT_EQ(First().adsVideo->adUnitId(), ids.videoUnit);
    h.engine().LoadScene("Blank");
    h.Frames(1);
    EXPECT_EQ(h.LogCount("Load banner ----"), 1);

    // A second controller does not take the published place.
    GoogleAdsController* published = GoogleAdsController::instance;
    engine::Object::Create("more ads")->Add<GoogleAdsController>();
    h.Frames(1);
    EXPECT_EQ(GoogleAdsController::instance, published);
}

TEST(FallbackAdControllerTest, SurvivesScenesListensAndInitialisesTheSecondSdk) {
    AdsHarness h;
    ASSERT_NE(FallbackAdController::Instance, nullptr);
    EXPECT_TRUE(Second().object().keptAcrossScenes());
    EXPECT_EQ(Second().GooglePlay_ID, AdSettings::Build().secondGameId);
    EXPECT_EQ(h.networks().second().gameId(), Second().GooglePlay_ID);
    EXPECT_FALSE(h.networks().second().testMode());
    EXPECT_EQ(h.networks().second().listenerCount(), 1);
    engine::Object::Destroy(&Second().object());
    h.Frames(1);
    EXPECT_EQ(FallbackAdController::Instance, nullptr);
    EXPECT_EQ(h.networks().second().listenerCount(), 0);
}

TEST(GoogleAdsControllerTest, ShowFullAdmodShowsAReadyInterstitialAndLoadsTheNext) {
    AdsHarness h;
    First().ShowFullAdmod();  // nothing loaded yet
    EXPECT_TRUE(h.Logged("LoadFullAds  ----False"));
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    h.Run(1);
    std::weak_ptr<InterstitialAd> shown = First().interstitial;
    ASSERT_TRUE(First().interstitial->IsLoaded());
    First().ShowFullAdmod();
    EXPECT_TRUE(h.Logged("LoadFullAds  ----True"));
    EXPECT_TRUE(h.networks().screen().fullScreenUp());
    EXPECT_NE(First().interstitial, shown.lock());  // a new one loads at once
    EXPECT_EQ(h.AdEvents("first", "interstitial", "shown"), 1);

    h.Run(AdScreen::kInterstitialSeconds + 0.05);
    EXPECT_EQ(h.AdEvents("first", "interstitial", "closed"), 1);
    EXPECT_EQ(h.LogCount("HandleAdClosed event received"), 1);
    EXPECT_EQ(h.LogCount("HandleInterstitialClosed event received"), 1);
    // Loaded while the advert was up, so the close handler kept it.
    EXPECT_TRUE(First().interstitial->IsLoaded());
}

TEST(GoogleAdsControllerTest, AFailedInterstitialLoadGoesUnnoticedUntilTheNextShow) {
    AdBehaviour b;
    b.first.interstitial = Fails();
    AdsHarness h(b);
    h.Run(1.5);
    auto before = First().interstitial;
    First().ShowFullAdmod();
    EXPECT_TRUE(h.Logged("LoadFullAds  ----False"));
    EXPECT_NE(First().interstitial, before);
    EXPECT_TRUE(before->destroyed());
    EXPECT_EQ(h.AdEvents("", "interstitial", ""), 0);
}

TEST(GoogleAdsControllerTest, CoShowFullAdmodLoadsAfterOneSecondAndShowsTwoLater) {
    AdsHarness h;
    h.Run(1);  // the start's interstitial has loaded
    First().CoShowFullAdmod();
    h.Run(2.9);
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    h.Run(0.2);
    EXPECT_TRUE(h.networks().screen().fullScreenUp());
}

TEST(GoogleAdsControllerTest, TheBannerIsShownWhenLoadedAndHideForgetsIt) {
    AdsHarness h;
    h.Run(1);
    EXPECT_EQ(h.LogCount("HandleAdLoaded event received"), 1);
    engine::Object* strip = h.Active("adBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_LT(strip->position().y, 300);  // at the bottom

    First().LoadBannerAdmod(true);
    EXPECT_EQ(h.LogCount("Load banner ----"), 2);
    h.Run(1);
    strip = h.Active("adBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_GT(strip->position().y, 1600);
    EXPECT_EQ(h.networks().screen().bannerCount(), 1);  // the old one went

    // A press on the banner opens the advertiser and comes back.
    ASSERT_TRUE(h.Click("adBanner"));
    EXPECT_TRUE(h.Logged("HandleAdOpened event received"));
    EXPECT_TRUE(h.Logged("HandleAdLeftApplication event received"));
    EXPECT_TRUE(h.Logged("HandleAdClosed event received"));

    First().HideBanner();
    EXPECT_EQ(First().bannerView, nullptr);
    First().HideBanner();  // none held: nothing
    First().ShowBanner();  // nothing until the next load
    h.Frames(2);
    EXPECT_EQ(h.Active("adBanner"), nullptr);
    EXPECT_EQ(h.networks().screen().bannerCount(), 0);
}

TEST(GoogleAdsControllerTest, TheSquareBannerLoadsAtTheTopAndItsHandlerShowsTheMainBanner) {
    AdsHarness h;
    h.Run(1);
    First().bannerView->Hide();
    First().LoadBanerSquare();
    EXPECT_TRUE(h.Logged("LoadBanerSquare  ----"));
    EXPECT_EQ(First().bannerViewSquare->size(), AdSize::MediumRectangle);
    h.Run(1);
    engine::Object* square = h.Active("adBannerSquare");
    ASSERT_NE(square, nullptr);
    EXPECT_GT(square->position().y, 1200);
    EXPECT_NE(h.Active("adBanner"), nullptr);  // shown again by the loaded handler
    First().HideBannerSquare();
    h.Frames(1);
    EXPECT_EQ(h.Active("adBannerSquare"), nullptr);
    EXPECT_EQ(First().bannerViewSquare, nullptr);
}

// Each failed banner of the first network starts a poller; each shows the second network's
// banner once its placement is ready.
TEST(FallbackAdControllerTest, TwoFailedBannersStartTwoPollersThatEachShowTheFallbackBanner) {
    AdBehaviour b;
    b.first.banner = Fails(1, "No ad to show");
    b.second.banner.latency = 4;
    AdsHarness h(b);
    h.Run(1);
    EXPECT_TRUE(h.Logged("HandleFailedToReceiveAd event received with message: No ad to show"));
    First().LoadBannerAdmod(false);
    h.Run(1);
    EXPECT_EQ(h.LogCount("HandleFailedToReceiveAd event received with message: No ad to show"), 2);
    EXPECT_EQ(Second().pollers(), 2);
    EXPECT_EQ(h.networks().second().bannerShows(), 0);
    h.Run(2.5);
    EXPECT_EQ(Second().pollers(), 0);
    EXPECT_EQ(h.networks().second().bannerShows(), 2);
    engine::Object* strip = h.Active("adFallbackBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_LT(strip->position().y, 300);  // bottom centre
    EXPECT_NEAR(strip->position().x, 540, 1);

    Second().HideFallbackBannerAD();
    h.Frames(1);
    EXPECT_EQ(h.Active("adFallbackBanner"), nullptr);
    EXPECT_EQ(h.AdEvents("second", "banner", "closed"), 1);
}

TEST(FallbackAdControllerTest, APollerWaitsWhileTheGameIsFrozen) {
    AdBehaviour b;
    b.second.banner.latency = 1.2;
    AdsHarness h(b);
    h.Run(1);
    Second().ShowFallbackBannerAD();  // not ready yet: polls again in 0.5 s
    ASSERT_TRUE(First().interstitial->IsLoaded());
    First().ShowFullAdmod();
    h.Run(1);  // the placement is ready now, but the poller stands still with the game
    EXPECT_EQ(h.networks().second().bannerShows(), 0);
    h.Run(1.6);
    EXPECT_EQ(h.networks().second().bannerShows(), 1);
}

TEST(GoogleAdsControllerTest, EachRewardedVideoPaysOnceAndRunsEvtOnce) {
    AdsHarness h;
    h.Run(1);
    int evtRuns = 0;
    First().evt = [&] { ++evtRuns; };
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(First().adsVideo->IsLoaded()) << i;
        First().ShowVideoAds();
        h.Run(AdScreen::kVideoSeconds + 0.1);
    }
    EXPECT_EQ(evtRuns, 1);
    EXPECT_EQ(First().evt, nullptr);
    EXPECT_EQ(h.LogCount("is play video ads "), 3);
    EXPECT_EQ(h.LogCount("HandleRewardBasedVideoRewarded event received for10 coins"), 3);
    EXPECT_EQ(h.LogCount("HandleRewardedAdClosed event received"), 3);
    EXPECT_EQ(h.AdEvents("first", "video", "finished"), 3);
    // ShowVideoAds logs the banner's line, as it always has.
    EXPECT_EQ(h.LogCount("Load banner ----"), 1 + 3);
}

TEST(GoogleAdsControllerTest, AVideoClosedBeforeItsEndPaysNothing) {
    AdsHarness h;
    h.Run(1);
    First().ShowVideoAds();
    h.Run(2);
    ASSERT_TRUE(h.Click("adClose"));
    h.Frames(1);
    EXPECT_FALSE(h.Logged("is play video ads "));
    EXPECT_EQ(h.LogCount("HandleRewardedAdClosed event received"), 1);
}

TEST(GoogleAdsControllerTest, ShowVideoAdsWithoutAVideoShowsNothingAndLoadsOne) {
    AdBehaviour b;
    b.first.video.latency = 3;
    AdsHarness h(b);
    First().ShowVideoAds();
    h.Frames(1);
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    h.Run(3);
    EXPECT_TRUE(First().adsVideo->IsLoaded());
}

// A failed video of the first network leaves the second network's waiting for the player's
// request; how that one ends decides the warning.
TEST(FallbackAdControllerTest, AFailedVideoLeavesTheSecondNetworksToTheNextRequest) {
    AdBehaviour b;
    b.first.video = Fails();
    b.first.interstitial = Fails();
    AdsHarness h(b);
    h.Run(6);  // the start's load fails
    EXPECT_EQ(h.AdEvents("second", "video", "shown"), 0) << "nobody asked for a video";
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    // From now on the second network's video takes long to load again.
    AdBehaviour slow = b;
    slow.second.video.latency = 30;
    AdNetworks::Configure(slow);
    First().ShowVideoAds();
    h.Frames(1);
    EXPECT_EQ(h.AdEvents("second", "video", "shown"), 1) << "the player asked";
    h.Run(AdScreen::kVideoSeconds + 0.1);
    EXPECT_EQ(h.LogCount("Reward the user for watching the ad to completion"), 1);

    // A request before it has loaded again shows nothing, and its load coming in later shows
    // nothing either.
    First().ShowVideoAds();
    h.Run(1.1);
    EXPECT_EQ(h.AdEvents("second", "video", "shown"), 1);
    h.Run(31);
    EXPECT_EQ(h.AdEvents("second", "video", "shown"), 1);
    First().ShowVideoAds();
    h.Frames(1);
    EXPECT_EQ(h.AdEvents("second", "video", "shown"), 2);
    ASSERT_TRUE(h.Click("adSkip"));
    h.Frames(1);
    EXPECT_EQ(h.LogCount("Do not reward the user for skipping the ad"), 1);
    EXPECT_EQ(h.LogCount("Reward the user for watching the ad to completion"), 1);
    for (auto& e : h.EventsOf("log")) {
        if (e["text"] == "Do not reward the user for skipping the ad") {
            EXPECT_EQ(e["level"], "warning");
        }
    }
}

TEST(FallbackAdControllerTest, ShowFallbackInterstitialADPlaysTheDefaultPlacement) {
    AdsHarness h;
    h.Run(1);
    Second().ShowFallbackInterstitialAD();
    h.Frames(1);
    EXPECT_EQ(h.AdEvents("second", "video", "shown"), 1);
}

}  // namespace
