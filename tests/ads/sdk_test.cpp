// The simulated SDKs on their own, without the game's controllers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/second_network.h"
#include "platform/ads/video_ads.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer.h"

using namespace engine::ads;
using ads_test::AdsHarness;
using Outcome = FormatBehaviour::Outcome;

namespace {

AdRequest Request() {
    return AdRequest::Builder().AddTestDevice("ABC").Build();
}

// The load fails once its latency has passed, not at once, so a test must run past that many
// seconds before it looks for the message.
FormatBehaviour Fails(const std::string& message = "", double latency = 1) {
    FormatBehaviour f;
    f.outcome = Outcome::Fail;
    f.message = message;
    f.latency = latency;
    return f;
}

// Records what the second SDK tells its listener.
struct Listener : VideoAdsListener {
    // One line for each call, in the order heard: the event, then the placement or the message, as
    // in "finish rewardedVideo skipped". Tests match whole lines.
    std::vector<std::string> heard;
    void PlacementReady(const std::string& id) override { heard.push_back("ready " + id); }
    void AdError(const std::string& m) override { heard.push_back("error " + m); }
    void PlacementStarted(const std::string& id) override { heard.push_back("start " + id); }
    void PlacementFinished(const std::string& id, ShowResult r) override {
        // Indexed by the numeric value of the ShowResult, so the names must stay in the order of
        // its enumerators.
        const char* names[] = {"failed", "skipped", "finished"};
        heard.push_back("finish " + id + " " + names[static_cast<int>(r)]);
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), line));
    }
};

// --- the first network ---

TEST(FirstNetwork, ABannerAnswersAfterItsLatencyAndThenShowsAtItsEdge) {
    AdBehaviour b;
    b.first.banner.latency = 0.5;
    AdsHarness h(b, false);
    MobileAds::Initialize("app");
    for (AdPosition pos : {AdPosition::Top, AdPosition::Bottom}) {
        auto banner = std::make_shared<BannerView>("unit", AdSize::Banner, pos);
        int loaded = 0;
        banner->OnAdLoaded += [&] { ++loaded; };
        banner->LoadAd(Request());
        // At 60 frames a second the latency of 0.5 s is 30 frames: after 29 nothing has been
        // heard, and the next frame brings the answer.
        h.Frames(29);
        EXPECT_EQ(loaded, 0);
        EXPECT_FALSE(banner->onScreen());
        h.Frames(1);
        EXPECT_EQ(loaded, 1);
        ASSERT_TRUE(banner->onScreen());
        h.Frames(1);
        engine::Object* strip = h.Active("adBanner");
        ASSERT_NE(strip, nullptr);
        // y runs upwards and the position is the strip's centre, so half its height is added to
        // reach the top edge or taken off to reach the bottom one.
        float edge = pos == AdPosition::Top ? strip->position().y + strip->WorldSize().y / 2
                                            : strip->position().y - strip->WorldSize().y / 2;
        EXPECT_NEAR(edge, pos == AdPosition::Top ? 1920 : 0, 1);
        // The strip takes 320 parts in 360 of the screen's width: 1080 * 320 / 360 = 960.
        EXPECT_NEAR(strip->WorldSize().x, 1080 * 320 / 360.0f, 1);
        // Taken down before the next position is tried, so that the lookup by name can only find
        // the strip of the current pass. It also gives one closed event a pass, the two counted at
        // the end.
        banner->Destroy();
        h.Frames(1);
        EXPECT_EQ(h.Active("adBanner"), nullptr);
    }
    EXPECT_EQ(h.AdEvents("first", "banner", "shown"), 2);
    EXPECT_EQ(h.AdEvents("first", "banner", "closed"), 2);
}

// A failure reaches the caller through OnAdFailedToLoad whatever its cause. The third case would
// fill if it could, but Initialize is never called, and that is reported the same way as a
// network's refusal.
TEST(FirstNetwork, FailedLoadsReportTheirMessage) {
    struct Case {
        bool initialise;
        FormatBehaviour behaviour;
        std::string message;
    } cases[] = {
        {true, Fails(), "No fill"},
        {true, Fails("Network error"), "Network error"},
        {false, FormatBehaviour{}, "The Mobile Ads SDK is not initialised"},
    };
    for (const Case& c : cases) {
        AdBehaviour b;
        b.first.banner = c.behaviour;
        b.first.video = c.behaviour;
        AdsHarness h(b, false);
        if (c.initialise) MobileAds::Initialize("app");
        auto banner = std::make_shared<BannerView>("unit", AdSize::Banner, AdPosition::Bottom);
        std::vector<std::string> failures;
        banner->OnAdFailedToLoad += [&](const std::string& m) { failures.push_back(m); };
        banner->LoadAd(Request());
        auto video = RewardBasedVideoAd::Instance();
        video->OnAdFailedToLoad += [&](const std::string& m) { failures.push_back(m); };
        video->LoadAd(Request(), "unit");
        // Just past the one-second latency that Fails sets by default.
        h.Run(1.1);
        // The same message is expected twice, once from the banner and once from the video, as
        // both add to one list.
        EXPECT_EQ(failures, (std::vector<std::string>{c.message, c.message}));
        EXPECT_FALSE(banner->onScreen());
        EXPECT_FALSE(video->IsLoaded());
    }
}

// Callers can finish setting up after LoadAd returns, and can drop an advert without hearing from
// it later. The latency is zero here, the case in which an answer would most easily come too
// early.
TEST(FirstNetwork, NothingIsReportedDuringTheCallOrAfterADestroy) {
    AdBehaviour b;
    b.first.banner.latency = 0;
    AdsHarness h(b, false);
    MobileAds::Initialize("app");
    auto kept = std::make_shared<BannerView>("a", AdSize::Banner, AdPosition::Bottom);
    auto dropped = std::make_shared<BannerView>("b", AdSize::Banner, AdPosition::Bottom);
    int keptLoaded = 0, droppedLoaded = 0;
    kept->OnAdLoaded += [&] { ++keptLoaded; };
    dropped->OnAdLoaded += [&] { ++droppedLoaded; };
    kept->LoadAd(Request());
    dropped->LoadAd(Request());
    EXPECT_EQ(keptLoaded, 0);  // never inside LoadAd, even with no latency
    // Destroyed between the request and its answer: the load still under way must neither call the
    // handler nor put the banner up.
    dropped->Destroy();
    h.Frames(2);
    EXPECT_EQ(keptLoaded, 1);
    EXPECT_EQ(droppedLoaded, 0);
    EXPECT_FALSE(dropped->onScreen());

    // A banner that is let go leaves the screen by itself.
    kept.reset();
    h.Frames(1);
    EXPECT_EQ(h.networks().screen().bannerCount(), 0);
    // Only the kept banner was ever on the screen, so there is one close to count; the dropped one
    // adds none.
    EXPECT_EQ(h.AdEvents("first", "banner", "closed"), 1);
}

// The outcome of a chance is drawn from the engine's seeded generator: a seed replays it.
TEST(FirstNetwork, AChanceOfFillIsTheSameForTheSameSeed) {
    // Plays 24 loads in a game of its own and spells the results as a string, F for a fill and -
    // for none, so that whole runs can be compared.
    auto outcomes = [](std::uint64_t seed) {
        AdBehaviour b;
        b.first.interstitial.outcome = Outcome::Chance;
        b.first.interstitial.chance = 0.5;
        b.first.interstitial.latency = 0.1;
        AdsHarness h(b, false, seed);
        MobileAds::Initialize("app");
        std::string out;
        for (int i = 0; i < 24; ++i) {
            auto ad = std::make_shared<InterstitialAd>("unit");
            ad->LoadAd(Request());
            // Seven frames are about 0.117 s, just past the latency of 0.1 s, so each load has
            // been answered before its letter is written.
            h.Frames(7);
            out += ad->IsLoaded() ? 'F' : '-';
        }
        return out;
    };
    std::string a = outcomes(11);
    EXPECT_EQ(a, outcomes(11));
    // Both letters must turn up: a chance that came out the same way every time would also pass
    // the comparison of equal seeds.
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
    EXPECT_NE(a, outcomes(12));
}

// An advert's owner may let go of it as soon as it is showing. The screen then has to keep the
// advert and its close handler alive, since a game that waits for the close to carry on would
// otherwise wait for good.
TEST(FirstNetwork, AnInterstitialIsUsedOnceAndItsCloseOutlivesADestroy) {
    AdsHarness h({}, false);
    MobileAds::Initialize("app");
    auto ad = std::make_shared<InterstitialAd>("unit");
    int closed = 0;
    ad->OnAdClosed += [&] { ++closed; };
    ad->Show();  // not loaded: nothing
    h.Frames(1);
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    ad->LoadAd(Request());
    h.Run(1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_TRUE(h.networks().screen().fullScreenUp());
    // Showing uses up the load at once, not at the close, so another Show would need another
    // LoadAd first.
    EXPECT_FALSE(ad->IsLoaded());
    ad->Destroy();
    ad.reset();  // the screen keeps what it shows
    // Nobody presses anything: the advert closes by itself when its time is up, and the extra 0.1
    // s takes the run past that moment.
    h.Run(AdScreen::kInterstitialSeconds + 0.1);
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(h.AdEvents("first", "interstitial", "shown"), 1);
    EXPECT_EQ(h.AdEvents("first", "interstitial", "closed"), 1);
}

// The reward depends on the video being played to its end, while the close is reported either way.
// Code that pays the player must therefore listen to OnAdRewarded and not to OnAdClosed.
TEST(FirstNetwork, ARewardedVideoPaysAtItsEndAndNotWhenClosedEarly) {
    AdsHarness h({}, false);
    MobileAds::Initialize("app");
    auto video = RewardBasedVideoAd::Instance();
    // There is one rewarded video object for the whole network, so handlers added through one call
    // of Instance are heard by users of another.
    EXPECT_EQ(video, RewardBasedVideoAd::Instance());
    std::vector<std::string> heard;
    video->OnAdRewarded += [&](const Reward& r) {
        heard.push_back("reward " + r.Type + " " + std::to_string(int(r.Amount)));
    };
    video->OnAdClosed += [&] { heard.push_back("closed"); };
    video->OnAdLoaded += [&] { heard.push_back("loaded"); };

    video->LoadAd(Request(), "unit");
    h.Run(1);
    video->Show();
    video->LoadAd(Request(), "unit");  // the next one loads while this one plays
    h.Run(AdScreen::kVideoSeconds + 0.1);
    // The second "loaded" is the next video arriving during the first, ahead of the reward. The
    // reward in turn comes before the close, so a close handler can already tell whether the
    // player was paid.
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "loaded", "reward coins 10", "closed"}));
    EXPECT_EQ(h.AdEvents("first", "video", "finished"), 1);

    heard.clear();
    // The video loaded during the first one is still there after the close and can be shown
    // without another request.
    ASSERT_TRUE(video->IsLoaded());
    video->Show();
    h.Run(1);
    ASSERT_TRUE(h.Click("adClose"));
    // Closed after one second of play, so only the close is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(h.AdEvents("first", "video", "skipped"), 1);
    // Both videos count as closed, the one that finished and the one that was skipped.
    EXPECT_EQ(h.AdEvents("first", "video", "closed"), 2);
}

// --- the screen ---

// A component's frames and physics steps and the tween library stop from the frame after the
// advert is shown until it closes; the app's clock runs on.
TEST(AdScreenTest, AFullScreenAdvertFreezesTheGameFromTheNextFrame) {
    AdsHarness h({}, false);
    MobileAds::Initialize("app");
    struct Counting : engine::Tween {
        // Long enough at 100 seconds that the tween cannot end during the test, so a count that
        // stands still can only come from the freeze.
        Counting() : Tween(100) {}
        int applies = 0;
        void Apply(float) override { ++applies; }
    };
    auto tween = std::make_shared<Counting>();
    engine::TweenSystem::Ensure().Start(tween);
    auto ad = std::make_shared<InterstitialAd>("unit");
    ad->LoadAd(Request());
    h.Run(1);

    // Shown from a component's frame callback, as the game does.
    struct Shower : engine::Component {
        std::shared_ptr<InterstitialAd> ad;
        bool go = false;
        void Frame() override {
            // The reference is dropped right after the show, so the advert is shown once although
            // go stays true in later frames.
            if (go && ad) ad->Show();
            if (go) ad.reset();
        }
    };
    auto* shower = engine::Object::Create("shower", h.engine().canvas())->Add<Shower>();
    shower->ad = ad;
    h.Frames(1);
    int frames = h.counter().frames;
    shower->go = true;
    h.Frames(1);  // shows the advert; this frame still runs to its end
    ASSERT_TRUE(h.networks().screen().fullScreenUp());
    // The freeze does not cut the current frame short: the counter still gets its call in the
    // frame that shows the advert, and the figures to hold still are taken after it.
    EXPECT_EQ(h.counter().frames, frames + 1);
    frames = h.counter().frames;
    int steps = h.counter().steps, applies = tween->applies;
    double elapsed = tween->elapsed();
    double clock = h.engine().appTime();
    // Checked after each frame and not just at the end, so a single frame slipping through is
    // caught where it happens.
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        ASSERT_TRUE(h.engine().gameFrozen());
        ASSERT_EQ(h.counter().frames, frames);
        ASSERT_EQ(h.counter().steps, steps);
        ASSERT_EQ(tween->applies, applies);
        ASSERT_EQ(tween->elapsed(), elapsed);
    }
    // Sixty frames are one second of the app's clock, which the advert itself needs in order to
    // run out.
    EXPECT_NEAR(h.engine().appTime(), clock + 1, 1e-4);
    // With the second already spent above, this is long enough for the interstitial to close by
    // itself.
    h.Run(1.1);
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    EXPECT_FALSE(h.engine().gameFrozen());
    int after = h.counter().frames;
    h.Frames(3);
    // One call a frame again, with no burst to make up for the frames missed during the freeze.
    EXPECT_EQ(h.counter().frames, after + 3);
    EXPECT_GT(tween->applies, applies);
}

// While an advert is up, input stops at it. A press that went through would work the menu
// underneath unseen, and a Back that went through would be acted on twice, by the advert and by
// the game.
TEST(AdScreenTest, TheAdvertTakesEveryPressAndTheBackKey) {
    AdsHarness h({}, false);
    MobileAds::Initialize("app");
    struct Pressable : engine::PointerHandler {
        int downs = 0;
        void PointerDown(const engine::PointerData&) override { ++downs; }
    };
    engine::Object* under = engine::Object::Create("under", h.engine().canvas());
    // Covers the whole 1080 by 1920 canvas, so the press at (540, 900) would land on it if the
    // advert let it through.
    under->size = {1080, 1920};
    auto* pressable = under->Add<Pressable>();
    auto ad = std::make_shared<InterstitialAd>("unit");
    ad->LoadAd(Request());
    h.Run(1);
    ad->Show();
    h.Frames(1);
    h.engine().input().Push({engine::PointerEvent::Type::Down, 1, {540, 900}});
    h.engine().input().Push({engine::PointerEvent::Type::Up, 1, {540, 900}});
    h.Frames(1);
    EXPECT_EQ(pressable->downs, 0);
    // A press in the middle of the advert does not close it either.
    EXPECT_TRUE(h.networks().screen().fullScreenUp());
    h.engine().input().PressBack();
    h.Frames(1);
    EXPECT_FALSE(h.networks().screen().fullScreenUp());
    EXPECT_FALSE(h.engine().input().TakeBack());  // the advert took it, not the game
}

// With SetClosesByItself(false) the end of the time no longer takes the advert down; it only
// changes which button or key will do so.
TEST(AdScreenTest, OnTheDesktopAnAdvertWaitsForItsCloseButton) {
    AdsHarness h({}, false);
    h.networks().screen().SetClosesByItself(false);
    MobileAds::Initialize("app");
    // Started this early so that its video has loaded by the time the interstitial is out of the
    // way.
    VideoAds::Initialize("1234567", false);
    auto ad = std::make_shared<InterstitialAd>("unit");
    ad->LoadAd(Request());
    h.Run(1);
    ad->Show();
    h.Run(AdScreen::kInterstitialSeconds + 3);
    EXPECT_TRUE(h.networks().screen().fullScreenUp());
    ASSERT_TRUE(h.Click("adClose"));
    EXPECT_FALSE(h.networks().screen().fullScreenUp());

    // The second network's video: skip while it plays, close once it has played; Back does
    // nothing until then.
    VideoAds::Show();
    // The two buttons are never offered together: adSkip is there during play and adClose takes
    // its place at the end.
    h.Frames(2);
    EXPECT_NE(h.Active("adSkip"), nullptr);
    EXPECT_EQ(h.Active("adClose"), nullptr);
    h.engine().input().PressBack();
    h.Frames(1);
    EXPECT_TRUE(h.networks().screen().fullScreenUp());
    h.Run(AdScreen::kVideoSeconds);
    EXPECT_EQ(h.Active("adSkip"), nullptr);
    EXPECT_NE(h.Active("adClose"), nullptr);
    auto* countdown = h.Active("adCountdown")->Get<engine::Label>();
    EXPECT_EQ(countdown->text, "Thanks for watching");
    ASSERT_TRUE(h.Click("adClose"));
    // The result is settled by the video having played out, so closing it with a click afterwards
    // counts as finished, not as skipped.
    EXPECT_EQ(h.AdEvents("second", "video", "finished"), 1);
    EXPECT_EQ(h.AdEvents("second", "video", "skipped"), 0);
    EXPECT_EQ(h.AdEvents("second", "video", "closed"), 1);
}

TEST(AdScreenTest, TheAdvertsStayAboveEverythingMadeLater) {
    AdsHarness h({}, false);
    MobileAds::Initialize("app");
    auto banner = std::make_shared<BannerView>("unit", AdSize::Banner, AdPosition::Bottom);
    banner->LoadAd(Request());
    h.Run(1.1);
    // A root made after the adverts' own and kept across scenes, which would come after them in
    // the list if nothing moved them back to the end.
    engine::Object* later = engine::Object::Create("later survivor");
    later->KeepAcrossScenes();
    h.Frames(2);
    // The order of the roots is what keeps the adverts on top, so theirs has to be the last again.
    EXPECT_EQ(h.engine().Roots().back()->name, "Adverts");
    h.engine().LoadScene("Blank");
    h.Frames(1);
    EXPECT_NE(h.Active("adBanner"), nullptr);  // banners outlive scene loads
}

// --- the second network ---

TEST(SecondNetworkTest, PlacementsLoadOnceInitialisedAndReportHowTheyFinish) {
    AdBehaviour b;
    b.second.video.latency = 0.5;
    AdsHarness h(b, false);
    Listener l;
    VideoAds::AddListener(&l);
    // Declared before Initialize, which then starts its load along with that of the default
    // placement.
    VideoAds::DeclarePlacement("rewardedVideo", VideoAds::PlacementKind::Video);
    VideoAds::Show("rewardedVideo");  // before Initialize
    h.Frames(1);
    // A show that cannot happen still ends in a finish with the result failed, so a caller waiting
    // for the finish is not left hanging.
    EXPECT_EQ(l.Count("finish rewardedVideo failed"), 1);
    EXPECT_FALSE(VideoAds::IsReady("rewardedVideo"));

    VideoAds::Initialize("1234567", false);
    // Exactly the latency set above, so both placements are ready on the last of these 30 frames.
    h.Run(0.5);
    EXPECT_TRUE(VideoAds::IsReady("rewardedVideo"));
    EXPECT_TRUE(VideoAds::IsReady(VideoAds::kDefaultPlacement));
    EXPECT_EQ(l.Count("ready rewardedVideo"), 1);

    VideoAds::Show("rewardedVideo");
    VideoAds::Show("rewardedVideo");  // a second one while the first plays: refused
    h.Frames(1);
    EXPECT_EQ(l.Count("start rewardedVideo"), 1);
    // One from the call before Initialize and one from the refused second show. The refusal leaves
    // the playing video alone, as its skip further down proves.
    EXPECT_EQ(l.Count("finish rewardedVideo failed"), 2);
    h.Run(1);
    ASSERT_TRUE(h.Click("adSkip"));
    EXPECT_EQ(l.Count("finish rewardedVideo skipped"), 1);
    EXPECT_EQ(h.AdEvents("second", "video", "skipped"), 1);

    ASSERT_TRUE(VideoAds::IsReady("rewardedVideo"));  // loaded again while it played
    VideoAds::Show("rewardedVideo");
    h.Run(AdScreen::kVideoSeconds + 0.1);
    EXPECT_EQ(l.Count("finish rewardedVideo finished"), 1);

    VideoAds::Show("noSuchPlacement");
    h.Frames(1);
    // An id that was never declared is answered like any other show that fails.
    EXPECT_EQ(l.Count("finish noSuchPlacement failed"), 1);

    VideoAds::RemoveListener(&l);
    // After the removal the same call that was heard a moment ago must add nothing to the list.
    size_t heard = l.heard.size();
    VideoAds::Show("noSuchPlacement");
    h.Frames(1);
    EXPECT_EQ(l.heard.size(), heard);
}

// A failed placement is not lost: the network waits kRetrySeconds and loads it again without being
// asked, for as long as it fails.
TEST(SecondNetworkTest, AFailedPlacementIsTriedAgainLater) {
    AdBehaviour b;
    b.second.banner = Fails("no banner today", 1);
    AdsHarness h(b, false);
    Listener l;
    VideoAds::AddListener(&l);
    VideoAds::DeclarePlacement("banner", VideoAds::PlacementKind::Banner);
    VideoAds::Initialize("1234567", false);
    h.Run(1);
    EXPECT_EQ(l.Count("error no banner today"), 1);
    // Tried again after the retry wait, and answered after the load's own latency.
    h.Run(VideoAds::kRetrySeconds + 0.9);
    EXPECT_EQ(l.Count("error no banner today"), 1);
    h.Run(0.2);
    EXPECT_EQ(l.Count("error no banner today"), 2);
    b.second.banner = FormatBehaviour{};
    // The changed behaviour takes effect only once it is passed to Configure; the retry already
    // being waited for then loads under it and fills.
    AdNetworks::Configure(b);
    h.Run(VideoAds::kRetrySeconds + 1.1);
    EXPECT_TRUE(VideoAds::IsReady("banner"));
    VideoAds::Banner::SetPosition(BannerPosition::BottomCenter);
    VideoAds::Banner::Show("banner");
    h.Frames(1);
    engine::Object* strip = h.Active("adFallbackBanner");
    ASSERT_NE(strip, nullptr);
    // Bottom edge of the strip on the bottom edge of the screen, where y is 0.
    EXPECT_NEAR(strip->position().y - strip->WorldSize().y / 2, 0, 1);
    VideoAds::Banner::Hide(false);
    h.Frames(1);
    EXPECT_EQ(h.Active("adFallbackBanner"), nullptr);
    EXPECT_TRUE(VideoAds::IsReady("banner"));  // hidden, not destroyed
}

}  // namespace
