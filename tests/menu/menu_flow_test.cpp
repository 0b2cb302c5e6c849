/*
 * Drives the real main menu with clicks and pointer events, then reads back what is shown, which
 * scene is loaded and what the shared state holds. Most tests begin with EnterMenu, while
 * ReturnFromMatch sets the MainCheck flags first, because the menu acts on them as its scene
 * starts. MainCheck and its counters outlive scene loads, but the MenuManager does not, so it has
 * to be fetched again through Menu() after each load. Interstitial and banner requests are counted
 * from log lines, as differences from a count taken earlier.
 */
#include <algorithm>
#include <set>

#include "menu_fixture.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "shell/scene_list.h"
#include "util/random_single_object.h"

using namespace menu_tests;
using Scuffleton::MenuManager;

namespace {

// Adventure draws made by the current menu so far.
int Draws() {
    // The table is shared and keyed by the id of a list. Looking up the current menu's list keeps
    // draws made through another list out of the sum, and a list without an entry has had no
    // draws.
    auto& table = Scuffleton::RandomSingleObject<std::int32_t>::SpawnRandomDic();
    auto it = table.find(MenuManager::Instance->lstIndexGame.id());
    if (it == table.end()) return 0;
    int n = 0;
    for (auto& s : it->second.status) n += s.countUsed;
    return n;
}

// Labels read "Game 7" where scenes and list entries are named "Game7".
std::string Spaceless(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

}  // namespace

// What the menu reopens on the way back from a match, for each combination of the flags.
struct ReturnCase {
    const char* name;
    // The cases below fill these fields by position, so a change of order here has to be made in
    // every case too.
    bool isRePlay, isAdvanture, isWin, isContinue;
    // Expected:
    bool listShown, adventureShown;
    // Draws made while the menu opens, not over the whole visit.
    int draws;
    bool bannerLoaded;
    bool playsDrawnGame;  // the drawn mini-game's scene is requested at once
};

// MenuTest is already a fixture, so the parameter comes in through the interface class rather than
// TestWithParam.
class ReturnFromMatch : public MenuTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnFromMatch, OpensTheViewOfTheFlags) {
    const ReturnCase& c = GetParam();
    // A stored level is needed: without the key the menu makes a first draw of its own, which
    // would upset the expected number of draws.
    h.prefs().SetInt("level", 3);
    auto& app = App();
    app.isRePlay = c.isRePlay;
    app.isAdvanture = c.isAdvanture;
    app.isWin = c.isWin;
    app.isContinue = c.isContinue;
    app.countTurnPlay = 0;
    // Taken before the load, since the banner request is made while the menu starts.
    int banners = BannerLoads();

    h.engine().LoadScene("MainMenu");  // outside a frame: the scene starts at once
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Shown("SelectMap"), c.listShown);
    EXPECT_EQ(Shown("panelAdvanture"), c.adventureShown);
    // The draw is made during the load itself, before any frame has run.
    EXPECT_EQ(Draws(), c.draws);
    EXPECT_EQ(BannerLoads() - banners, c.bannerLoaded ? 1 : 0);
    // Only an adventure panel left open keeps the mode; opening it counts a play.
    EXPECT_EQ(app.isAdvanture, c.adventureShown);
    EXPECT_EQ(app.countTurnPlay, c.adventureShown ? 1 : 0);
    EXPECT_EQ(Menu()->txtLevel->text, "Level 3");
    if (c.adventureShown && c.draws == 0) {
        // Without a draw the panel shows what the scene placed on it.
        EXPECT_EQ(Menu()->txtGameRandom->text, "Game 1");
    }

    // Copied before the frame below, which may leave the menu and clear its instance.
    std::string drawn = Spaceless(Menu()->txtGameRandom->text);
    h.Frames(1);
    // The scene request is carried out during the frame, so a continued win has already reached
    // the drawn mini-game here.
    if (c.playsDrawnGame)
        EXPECT_EQ(h.engine().sceneName(), drawn);
    else
        EXPECT_EQ(h.engine().sceneName(), "MainMenu");
}

// The rows follow a simple pattern. The banner needs replay; the adventure panel needs replay and
// adventure; a draw needs a win on top of those, and playing at once needs continue as well. So
// ContinueAdventureWin, with all four set, draws once and plays, while PauseHomeFromAdventure
// lacks only replay and gets just the list.
INSTANTIATE_TEST_SUITE_P(
    Flags, ReturnFromMatch,
    ::testing::Values(
        // name, replay, adventure, win, continue -> list, adventure panel, draws, banner, plays
        ReturnCase{"FirstEntry", false, false, false, false, true, false, 0, false, false},
        ReturnCase{"PauseHomeFromAdventure", false, true, true, true, true, false, 0, false, false},
        ReturnCase{"ResultHomeQuickGame", true, false, true, false, true, false, 0, true, false},
        ReturnCase{"ResultHomeAdventureWin", true, true, true, false, true, true, 1, true, false},
        ReturnCase{"ContinueAdventureWin", true, true, true, true, true, true, 1, true, true},
        ReturnCase{"ResultHomeAdventureLoss", true, true, false, false, true, true, 0, true, false},
        // A stale continue flag after a loss does not start anything.
        ReturnCase{"LossWithStaleContinue", true, true, false, true, true, true, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, LevelLineAtFirstLaunchThenStoredLevel) {
    // Puts the preferences back to the state of a first launch.
    h.prefs().DeleteKey("level");
    EnterMenu();
    // The key is written after the first level line, together with a first draw.
    EXPECT_EQ(Menu()->txtLevel->text, "Level 0");
    EXPECT_TRUE(h.prefs().HasKey("level"));
    EXPECT_EQ(h.prefs().GetInt("level"), 1);
    EXPECT_EQ(Draws(), 1);
    EXPECT_FALSE(Shown("panelAdvanture"));

    // The list has to be closed before the adventure button can be used.
    ASSERT_TRUE(h.Click("btnBack"));
    ASSERT_TRUE(h.Click("btnAdvanture"));
    EXPECT_TRUE(Shown("panelAdvanture"));
    EXPECT_TRUE(App().isAdvanture);
    // Opening the panel writes the line again, now from the stored 1; until then it still reads 0.
    EXPECT_EQ(Menu()->txtLevel->text, "Level 1");

    // Wins raise the stored level; the next visit shows it and makes no draw of its own.
    h.prefs().SetInt("level", 7);
    EnterMenu();
    EXPECT_EQ(Menu()->txtLevel->text, "Level 7");
    // The earlier draw is not counted, because this visit's menu is a new one and its level key
    // already exists.
    EXPECT_EQ(Draws(), 0);
}

// List picks and adventure openings raise the same countTurnPlay; the third makes the request and
// sets it back to 0. Here that is pick, pick, opening, and then three more picks for the second
// request.
TEST_F(MenuTest, ListPicksAndAdventureOpeningsShareTheInterstitialPace) {
    App().countTurnPlay = 0;
    int before = Interstitials();
    EnterMenu();
    ASSERT_TRUE(h.Click("Game3"));
    EXPECT_EQ(h.engine().sceneName(), "Game3");
    EXPECT_EQ(App().countTurnPlay, 1);
    EnterMenu();
    ASSERT_TRUE(h.Click("Game2"));
    EXPECT_EQ(h.engine().sceneName(), "Game2");
    EXPECT_EQ(App().countTurnPlay, 2);
    EXPECT_EQ(Interstitials(), before);

    EnterMenu();
    ASSERT_TRUE(h.Click("btnBack"));
    ASSERT_TRUE(h.Click("btnAdvanture"));  // the third play action
    EXPECT_EQ(Interstitials(), before + 1);
    EXPECT_EQ(App().countTurnPlay, 0);
    // Closing the panel ends adventure mode, so the picks that follow are quick games.
    ASSERT_TRUE(h.Click("btnCloseAdvanture"));
    EXPECT_FALSE(App().isAdvanture);
    EXPECT_FALSE(Shown("panelAdvanture"));

    // Brings back the list that btnBack closed.
    ASSERT_TRUE(h.Click("btnQuickGame"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(h.Click("Game1"));
        EXPECT_EQ(h.engine().sceneName(), "Game1");
        EnterMenu();
    }
    EXPECT_EQ(Interstitials(), before + 2);
}

TEST_F(MenuTest, DrawnLabelWithASpaceLoadsTheSceneWithout) {
    EnterMenu();
    ASSERT_TRUE(h.Click("btnBack"));
    ASSERT_TRUE(h.Click("btnAdvanture"));
    // Overwrites whatever was on the panel, to show that Play goes by the label's text and only
    // drops the space.
    Menu()->txtGameRandom->text = "Game 7";
    ASSERT_TRUE(h.Click("btnPlay"));
    EXPECT_EQ(h.engine().sceneName(), "Game7");
    // Adventure mode goes with it.
    EXPECT_TRUE(App().isAdvanture);
}

// Makes exactly as many draws as there are entries, so a single repeat would leave the set of
// labels smaller than the list.
TEST_F(MenuTest, AdventureDrawShowsEveryMiniGameOnceBeforeRepeating) {
    EnterMenu();
    MenuManager* menu = Menu();
    engine::Object* entries = engine::Object::Find("lstGame");
    ASSERT_EQ(entries->ChildCount(), Scuffleton::MiniGameScenes().size());
    ASSERT_EQ(menu->lstIndexGame.size(), entries->ChildCount());
    std::set<std::string> seen;
    for (size_t i = 0; i < entries->ChildCount(); ++i) {
        // Called directly rather than by reopening the panel, so no play is counted.
        menu->RandomGameInAdvanture();
        std::string label = menu->txtGameRandom->text;
        seen.insert(label);
        engine::Object* entry = entries->FindChild(Spaceless(label));
        ASSERT_NE(entry, nullptr) << label;
        // An entry's second child holds its picture; the panel must show that very sprite, so
        // label and picture belong to the same mini-game.
        EXPECT_EQ(menu->ImgGameRandom->sprite, entry->Child(1)->Get<engine::Image>()->sprite);
    }
    EXPECT_EQ(seen.size(), entries->ChildCount());
}

TEST_F(MenuTest, ListEntriesNameTheirScenesAndAllFitOnTheScreen) {
    EnterMenu();
    engine::Object* content = Find("lstGame");
    const auto& games = Scuffleton::MiniGameScenes();
    ASSERT_EQ(games.size(), 8u);
    ASSERT_EQ(content->ChildCount(), 8u);
    // Fixes where the list sits in the scene: the first child of SelectMap's first child.
    EXPECT_EQ(Find("SelectMap")->Child(0)->Child(0), content);
    for (size_t i = 0; i < games.size(); ++i) {
        engine::Object* entry = content->Child(i);
        EXPECT_EQ(entry->name, "Game" + std::to_string(i + 1));
        auto* label = entry->GetInDescendants<engine::Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Spaceless(label->text), entry->name);
        ASSERT_NE(entry->Child(1)->Get<engine::Image>(), nullptr);
        EXPECT_NE(entry->Child(1)->Get<engine::Image>()->sprite, nullptr);
        // On screen, and a tap on its centre reaches it.
        engine::Vec2 c = entry->position().xy(), half = entry->WorldSize() * 0.5f;
        EXPECT_GE(c.x - half.x, 0);
        EXPECT_LE(c.x + half.x, h.engine().screenWidth());
        EXPECT_GE(c.y - half.y, 0);
        EXPECT_LE(c.y + half.y, h.engine().screenHeight());
        auto* hit = engine::UiSystem::HitTest(c);
        // Comparing with the entry's own button also shows that nothing lies over it at that
        // point.
        EXPECT_EQ(hit, entry->Get<engine::Button>()) << entry->name;
    }
}

TEST_F(MenuTest, PullingTheListRightSwapsTheWaterAndItSpringsBack) {
    EnterMenu();
    engine::Object* content = Find("lstGame");
    // The drag starts on an entry on purpose, so that the release could be mistaken for a pick.
    engine::Vec2 at = Centre("Game3");
    EXPECT_TRUE(Shown("Water1"));
    EXPECT_FALSE(Shown("Water0"));

    auto& input = h.engine().input();
    input.Push({engine::PointerEvent::Type::Down, 5, at});
    h.Frames(1);
    // Both moves are measured from the point of the press: 40 and then 240 to the right, not 280
    // in all.
    input.Push({engine::PointerEvent::Type::Move, 5, at + engine::Vec2{40, 0}});
    h.Frames(1);
    input.Push({engine::PointerEvent::Type::Move, 5, at + engine::Vec2{240, 0}});
    h.Frames(1);
    EXPECT_GT(content->anchoredPosition().x, 0);
    EXPECT_TRUE(Shown("Water0"));
    EXPECT_FALSE(Shown("Water1"));

    input.Push({engine::PointerEvent::Type::Up, 5, at + engine::Vec2{240, 0}});
    h.Run(1.0);
    // The comparison is exact: the list has to settle on 0, not merely come near it.
    EXPECT_EQ(content->anchoredPosition().x, 0);
    EXPECT_TRUE(Shown("Water1"));
    EXPECT_FALSE(Shown("Water0"));
    // A drag is not a pick.
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");

    // Pulled left the calm water stays.
    input.Push({engine::PointerEvent::Type::Down, 5, at});
    // Press and move are queued together here and both are handled in the one frame that follows.
    input.Push({engine::PointerEvent::Type::Move, 5, at - engine::Vec2{240, 0}});
    h.Frames(1);
    EXPECT_LT(content->anchoredPosition().x, 0);
    EXPECT_TRUE(Shown("Water1"));
    // The release lets the list spring back before the test ends.
    input.Push({engine::PointerEvent::Type::Up, 5, at - engine::Vec2{240, 0}});
    h.Run(1.0);
}

TEST_F(MenuTest, SettingsPanelPopsInAndOutAndBackClosesPanels) {
    EnterMenu();
    engine::Object* panel = Find("PanelSetting");
    // A scale of 0 is the panel's closed state, so the tests go by its scale and not by whether it
    // is active.
    EXPECT_EQ(panel->localScale().x, 0);
    ASSERT_TRUE(h.Click("btnSetting"));
    // Caught part of the way through the scaling; a panel that jumped straight to full size would
    // fail here.
    h.Run(0.1);
    EXPECT_GT(panel->localScale().x, 0);
    EXPECT_LT(panel->localScale().x, 1);
    h.Run(0.5);
    EXPECT_EQ(panel->localScale().x, 1);

    // Back closes one thing at a time: the first press takes the settings panel and leaves the
    // list, the second takes the list.
    h.engine().input().PressBack();
    h.Run(0.6);
    EXPECT_EQ(panel->localScale().x, 0);
    EXPECT_TRUE(panel->activeSelf());  // closed by scale, not hidden
    EXPECT_TRUE(Shown("SelectMap"));
    h.engine().input().PressBack();
    h.Frames(1);
    EXPECT_FALSE(Shown("SelectMap"));
    EXPECT_TRUE(Shown("btnAdvanture"));
}

TEST_F(MenuTest, EveryMenuButtonPlaysTheClickSound) {
    EnterMenu();
    // Sounds from entering the menu are left out of the count.
    size_t before = h.EventsOf("sfx").size();
    ASSERT_TRUE(h.Click("btnBack"));
    ASSERT_TRUE(h.Click("btnAds"));
    ASSERT_TRUE(h.Click("btnAdvanture"));
    ASSERT_TRUE(h.Click("btnCloseAdvanture"));
    auto sfx = h.EventsOf("sfx");
    // Four clicks must give exactly four sounds, so a button that plays its sound twice fails as
    // well as a silent one.
    ASSERT_EQ(sfx.size(), before + 4);
    for (size_t i = before; i < sfx.size(); ++i) EXPECT_EQ(sfx[i]["clip"], "button");
}

TEST_F(MenuTest, ReEnteringKeepsOneAppStateAndItsCounters) {
    EnterMenu();
    Scuffleton::MainCheck* app = &App();
    // Values other than 0, so that a state built afresh by the second visit would show.
    app->countQuit = 2;
    app->countTurnPlay = 1;
    EnterMenu();
    h.Frames(1);
    EXPECT_EQ(Scuffleton::MainCheck::Instance, app);
    EXPECT_EQ(app->countQuit, 2);
    EXPECT_EQ(app->countTurnPlay, 1);
    int copies = 0;
    // The instance pointer alone would not reveal a second MainCheck left on another object, so
    // the whole scene is searched.
    h.engine().ForEachObject(
        [&](engine::Object& o) {
            if (o.Get<Scuffleton::MainCheck>()) ++copies;
        },
        false);
    EXPECT_EQ(copies, 1);
}

// Once a match scene is loaded Menu() gives null, and other tests must enter the menu again before
// using it.
TEST_F(MenuTest, LeavingTheMenuClearsItsInstance) {
    EnterMenu();
    ASSERT_TRUE(h.Click("Game4"));
    EXPECT_EQ(MenuManager::Instance, nullptr);
}

TEST(MenuLaunch, RedirectsToTheFirstMiniGameUnderTheLoadingCover) {
    // Passing true runs the launch with its loading pass, which the MenuTest fixture leaves out by
    // passing false.
    testing_support::GameHarness h(true);
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    engine::Object* cover = engine::Object::Find("loading");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeInHierarchy());
    // The menu only requests the mini-game as it starts; the change of scene comes with this first
    // frame.
    h.Frames(1);
    EXPECT_EQ(h.engine().sceneName(), "Game1");
    ASSERT_TRUE(h.RunUntil([&] { return h.engine().sceneName() == "MainMenu"; }, 7));
    // One more frame, because a repeated redirect would show only after the menu has started.
    h.Frames(1);
    // With the launch flags still set the menu would hand over to the first mini-game again.
    ASSERT_EQ(h.engine().sceneName(), "MainMenu") << "the loading pass left the launch flags set";
    // Looked up again, since the menu was loaded anew and the earlier pointer belongs to the scene
    // that was left.
    cover = engine::Object::Find("loading");
    ASSERT_NE(cover, nullptr) << "the menu has no loading cover";
    EXPECT_FALSE(cover->activeInHierarchy());
}
