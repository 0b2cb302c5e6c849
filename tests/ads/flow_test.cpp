// The adverts in the game as it launches: the menu's reroll, the fallback video, and what the
// screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/google_ads_controller.h"
#include "game_fixture.h"
#include "menu/menu_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/second_network.h"
#include "platform/ads/video_ads.h"
#include "platform/core/render.h"
#include "platform/sdl/screenshot.h"
#include "shell/launch.h"
#include "shell/main_check.h"
#include "util/random_single_object.h"

using engine::ads::AdBehaviour;
using engine::ads::AdScreen;
using engine::ads::FormatBehaviour;
using Scuffleton::GoogleAdsController;
using Scuffleton::MenuManager;

namespace {

// The game launched headless on a fresh preferences file, with the ad networks answering as
// `behaviour` says from the first frame on.
class LaunchedGame : public testing_support::GameHarness {
  public:
    LaunchedGame(const AdBehaviour& behaviour, bool launchPass,
                 engine::EngineSettings settings = {1080, 1920, 5})
        : GameHarness(true, 5, settings, &behaviour) {
        if (!launchPass) {
            Frames(1);  // the menu's hand-over to the loading screen takes effect
            if (auto* app = Scuffleton::MainCheck::Instance) {
                app->isPlayingLobby = false;
                app->isFisrtTime = false;
            }
            engine().LoadScene("MainMenu");
            Frames(1);
        }
    }

    // From the menu as it opens (the list panel shown) to the adventure panel, popped in.
    void OpenAdventure() {
        ASSERT_TRUE(Click("btnBack"));
        ASSERT_TRUE(Click("btnAdvanture"));
        Run(0.5);
    }
    bool FullScreenUp() { return engine::ads::AdNetworks::Ensure().screen().fullScreenUp(); }
    // Adventure draws made by this visit of the menu.
    static int Draws() {
        MenuManager* menu = MenuManager::Instance;
        if (!menu) return -1;
        auto& table = Scuffleton::RandomSingleObject<std::int32_t>::SpawnRandomDic();
        auto it = table.find(menu->lstIndexGame.id());
        if (it == table.end()) return 0;
        int n = 0;
        for (auto& s : it->second.status) n += s.countUsed;
        return n;
    }
    int AdEvents(const std::string& network, const std::string& format,
                 const std::string& event) const {
        int n = 0;
        for (auto& e : EventsOf("ad"))
            if (e["network"] == network && e["format"] == format && e["event"] == event) ++n;
        return n;
    }
};

TEST(AdFlow, RerollInTheAdventurePanelPaysOneNewDraw) {
    LaunchedGame g({}, false);
    ASSERT_NE(MenuManager::Instance, nullptr);
    ASSERT_TRUE(g.RunUntil([] { return GoogleAdsController::instance->adsVideo->IsLoaded(); }, 3));
    g.OpenAdventure();
    int before = LaunchedGame::Draws();
    std::string shown;
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(g.Click("btnReroll"));
        EXPECT_TRUE(g.FullScreenUp());
        EXPECT_EQ(LaunchedGame::Draws(), before + round - 1);  // not before it has played
        ASSERT_TRUE(g.RunUntil([&] { return !g.FullScreenUp(); }, AdScreen::kVideoSeconds + 1));
        g.Frames(2);
        EXPECT_EQ(LaunchedGame::Draws(), before + round);
        // A visit never draws the same game twice running.
        EXPECT_NE(MenuManager::Instance->txtGameRandom->text, shown);
        shown = MenuManager::Instance->txtGameRandom->text;
    }
    EXPECT_EQ(g.AdEvents("first", "video", "finished"), 2);
}

TEST(AdFlow, RerollWithNoVideoReadyDrawsNothing) {
    AdBehaviour b;
    b.first.video.latency = 30;
    LaunchedGame g(b, false);
    g.Run(1);
    g.OpenAdventure();
    int before = LaunchedGame::Draws();
    ASSERT_TRUE(g.Click("btnReroll"));
    g.Run(AdScreen::kVideoSeconds + 1);
    EXPECT_EQ(LaunchedGame::Draws(), before);
    EXPECT_EQ(g.AdEvents("first", "video", "shown"), 0);
}

// The first network's video fails every time: the second network's plays instead, only when
// the player asks for one; a finished one draws once, a skipped one draws nothing.
TEST(AdFlow, WhenTheFirstVideoFailsTheSecondNetworksVideoPaysOnlyWhenWatched) {
    AdBehaviour b;
    b.first.video.outcome = FormatBehaviour::Outcome::Fail;
    LaunchedGame g(b, true);
    // The launch: the loading screen, the menu and its interstitial. The failed start-up load
    // brings no video nobody asked for.
    auto* app = Scuffleton::MainCheck::Instance;
    ASSERT_TRUE(
        g.RunUntil([&] { return !app->isFisrtTime && g.engine().sceneName() == "MainMenu"; }, 20));
    EXPECT_NEAR(g.engine().appTime(), 6, 0.1) << "the loading bar is not held up";
    EXPECT_EQ(g.AdEvents("second", "video", "shown"), 0);
    EXPECT_EQ(g.AdEvents("first", "interstitial", "shown"), 1);
    ASSERT_TRUE(g.RunUntil([&] { return !g.FullScreenUp(); }, 5));
    g.OpenAdventure();

    int before = LaunchedGame::Draws();
    ASSERT_TRUE(g.Click("btnReroll"));
    ASSERT_TRUE(g.RunUntil([&] { return g.FullScreenUp(); }, 2));
    EXPECT_EQ(g.AdEvents("second", "video", "shown"), 1);
    ASSERT_TRUE(g.RunUntil([&] { return !g.FullScreenUp(); }, AdScreen::kVideoSeconds + 1));
    g.Frames(2);
    EXPECT_EQ(LaunchedGame::Draws(), before + 1);

    ASSERT_TRUE(g.Click("btnReroll"));
    ASSERT_TRUE(g.RunUntil([&] { return g.FullScreenUp(); }, 2));
    g.Frames(30);
    ASSERT_TRUE(g.Click("adSkip"));
    g.Frames(2);
    EXPECT_FALSE(g.FullScreenUp());
    EXPECT_EQ(LaunchedGame::Draws(), before + 1);
    EXPECT_TRUE(g.Logged("Do not reward the user for skipping the ad"));
}

// The first network's banner fails in the menu: the second network's banner, still loading
// when a match starts, never comes up over the match; one already up goes with the menu.
TEST(AdFlow, TheFallbackBannerShowsOnlyOnTheMenu) {
    for (double latency : {5.0, 0.5}) {
        SCOPED_TRACE(latency);
        AdBehaviour b;
        b.first.banner.outcome = FormatBehaviour::Outcome::Fail;
        b.second.banner.latency = latency;
        LaunchedGame g(b, false);
        auto& second = engine::ads::AdNetworks::Ensure().second();
        GoogleAdsController::instance->LoadBannerAdmod(false);
        g.Run(2);
        EXPECT_EQ(second.bannerOnScreen(), latency < 1) << "on the menu it may show";
        g.engine().LoadScene("Game1");
        g.Run(15);
        EXPECT_FALSE(second.bannerOnScreen()) << "not in the match";
        EXPECT_EQ(second.bannerShows(), latency < 1 ? 1 : 0);
    }
}

// Records what is drawn, in order.
class RecordingPainter : public engine::Painter {
  public:
    std::vector<std::string> texts;
    std::vector<engine::Vec2> textAt;  // screen pixels, y up
    int drawn = 0;
    int fullScreenRectAt = -1;  // the last screen-sized rectangle
    void Rect(engine::Vec2, engine::Vec2 size, float, engine::Color c, float) override {
        if (size.x >= 1079 && size.y >= 1919 && c.a == 255) fullScreenRectAt = drawn;
        ++drawn;
    }
    void Circle(engine::Vec2, float, engine::Color) override { ++drawn; }
    void Ring(engine::Vec2, float, float, engine::Color) override { ++drawn; }
    void Polygon(const std::vector<engine::Vec2>&, engine::Color) override { ++drawn; }
    void Line(engine::Vec2, engine::Vec2, float, engine::Color) override { ++drawn; }
    void Text(const std::string& t, engine::Vec2 at, float, engine::Color, engine::TextAlign,
              float) override {
        texts.push_back(t);
        textAt.push_back(at);
        ++drawn;
    }
    float TextWidth(const std::string& t, float h) override { return t.size() * h * 0.5f; }
};

TEST(AdFlow, AnInterstitialCoversTheMenu) {
    LaunchedGame g({}, false);
    g.Run(1);
    GoogleAdsController::instance->ShowFullAdmod();
    g.Frames(2);
    ASSERT_TRUE(g.FullScreenUp());
    ASSERT_EQ(g.engine().sceneName(), "MainMenu");

    RecordingPainter p;
    engine::DrawScene(g.engine(), p);
    auto at = [&](const std::string& t) {
        auto it = std::find(p.texts.begin(), p.texts.end(), t);
        return it == p.texts.end() ? -1 : static_cast<int>(it - p.texts.begin());
    };
    // The menu is drawn, then the advert over all of it, ending with its close button.
    int title = at("SCUFFLETON");
    ASSERT_GE(title, 0);
    EXPECT_GT(at("SAMPLE AD"), title);
    EXPECT_GT(at("FIZZ POP"), title);
    EXPECT_EQ(p.texts.back().rfind("Ad ", 0), 0u);  // its countdown
    EXPECT_GT(at("X"), at("FIZZ POP"));
    EXPECT_GT(p.fullScreenRectAt, 0);

    // A picture to look at.
    std::filesystem::create_directories("test-output");
    std::string error;
    EXPECT_TRUE(engine::sdl::SaveScreenshot(g.engine(), "test-output/ads-interstitial.png", &error))
        << error;
    g.Run(AdScreen::kInterstitialSeconds);
    EXPECT_FALSE(g.FullScreenUp());
}

// The badge keeps to the top-left corner of the safe area, level with the close button in the
// top-right one, on every shape: not left behind in the middle of a wide or tall screen.
TEST(AdFlow, TheSampleBadgeSitsInTheCornerOppositeTheCloseButton) {
    struct Shape {
        int w, h;
        engine::Insets safe;
    };
    for (const Shape& s :
         {Shape{1080, 1920, {}}, Shape{1920, 1080, {}}, Shape{1080, 2400, {}},
          Shape{1080, 2400, {0, 110, 0, 70}}, Shape{2400, 1080, {100, 0, 100, 40}}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        LaunchedGame g({}, false, engine::EngineSettings{s.w, s.h, 5, s.safe});
        g.Run(1);
        GoogleAdsController::instance->ShowFullAdmod();
        g.Frames(2);
        ASSERT_TRUE(g.FullScreenUp());
        RecordingPainter p;
        engine::DrawScene(g.engine(), p);
        auto at = [&](const std::string& t) {
            auto it = std::find(p.texts.rbegin(), p.texts.rend(), t);
            EXPECT_NE(it, p.texts.rend()) << t;
            return it == p.texts.rend() ? engine::Vec2{} : p.textAt[p.texts.rend() - it - 1];
        };
        engine::Vec2 badge = at("SAMPLE AD"), close = at("X");
        const float scale = g.engine().canvasScale();
        EXPECT_NEAR(badge.y, close.y, 15 * scale);
        // The badge (about 330 units wide) starts 40 units in from the safe area's left edge.
        EXPECT_GT(badge.x, s.safe.left + 100 * scale);
        EXPECT_LT(badge.x, s.safe.left + 300 * scale);
        EXPECT_GT(close.x, s.w - s.safe.right - 150 * scale);
    }
}

TEST(AdFlow, PicturesOfTheBannersAndTheVideos) {
    LaunchedGame g({}, false);
    g.Run(1);
    GoogleAdsController::instance->LoadBannerAdmod(false);
    GoogleAdsController::instance->LoadBanerSquare();
    g.Run(1.1);
    std::filesystem::create_directories("test-output");
    std::string error;
    EXPECT_TRUE(engine::sdl::SaveScreenshot(g.engine(), "test-output/ads-banners.png", &error));
    GoogleAdsController::instance->HideBannerSquare();
    GoogleAdsController::instance->ShowVideoAds();
    g.Run(2);
    EXPECT_TRUE(engine::sdl::SaveScreenshot(g.engine(), "test-output/ads-video.png", &error));
    g.Run(AdScreen::kVideoSeconds);
    engine::ads::VideoAds::Show("rewardedVideo");
    g.Run(1);
    EXPECT_TRUE(
        engine::sdl::SaveScreenshot(g.engine(), "test-output/ads-second-video.png", &error));
}

}  // namespace
