/*
 * Checks the seat panel's labels, which choices Play accepts, how the panel closes, and how
 * choices carry over from scene to scene. SeatPanelTest registers a small scene with the panel and
 * a Referee that records what Play publishes, and the tests reach the panel through
 * ModePlayerController::Instance. Set startLabel and withInit before LoadSeats, because the scene
 * builder reads them. The later tests load the real mini-game scenes instead.
 */
#include "menu/seat_panel.h"

#include <string>
#include <vector>

#include "menu/init_advanture_mode.h"
#include "menu/mode_player_controller.h"
#include "menu/set_mode_player.h"
#include "menu_fixture.h"
#include "shell/scene_list.h"

using namespace menu_tests;
using Scuffleton::ModePlayerController;
using Seats = std::vector<std::string>;

namespace {

// Stands in for a match controller: hands the panel its callback and counts the calls.
class Referee : public engine::Component {
  public:
    int calls = 0;
    // Copied inside the callback, so it proves that the panel had filled its list before calling
    // SetModeDone.
    Seats seen;
    // Needs the panel to exist already: without an Instance no callback is set, and calls would
    // stay 0.
    void Created() override {
        if (auto* panel = ModePlayerController::Instance)
            panel->SetModeDone = [this] {
                ++calls;
                seen = ModePlayerController::Instance->lstModePlayer;
            };
    }
};

}  // namespace

class SeatPanelTest : public MenuTest {
  protected:
    // Belongs to the scene, not to the fixture; null until LoadSeats has run.
    Referee* referee = nullptr;
    bool withInit = false;
    std::string startLabel = "PLAYER";

    // The order of building matters: the panel first, so that the Referee finds an Instance, and
    // Init last, so that the callback is in place when Init seats an adventure.
    void LoadSeats() {
        h.engine().RegisterScene("SeatTest", [this](engine::Object& canvas) {
            auto* panel = Scuffleton::BuildSeatPanel(canvas);
            if (startLabel != "PLAYER")
                for (auto& seat : panel->lstBtnModePlayer)
                    ModePlayerController::SeatLabel(seat)->text = startLabel;
            referee = engine::Object::Create("Referee", &canvas)->Add<Referee>();
            if (withInit)
                engine::Object::Create("Init", &canvas)->Add<Scuffleton::InitAdvantureMode>();
        });
        h.Load("SeatTest");
    }
    // Looks the instance up at each call, because a scene change replaces or clears it. Call it
    // only while a panel exists.
    static ModePlayerController& Panel() { return *ModePlayerController::Instance; }
    // Seats count from 0 here but from 1 in the object names: Label(1) belongs to "Seat 2".
    static std::string Label(int seat) {
        return ModePlayerController::SeatLabel(Panel().lstBtnModePlayer[seat])->text;
    }
    Seats Labels() const {
        Seats out;
        for (int i = 0; i < 4; ++i) out.push_back(Label(i));
        return out;
    }
    // Clicks each seat until it shows the wanted label. The labels go round in a ring, PLAYER,
    // BOT, NONE, so two clicks are enough for any change, such as PLAYER to NONE. The guard ends
    // the loop if the label never comes, and the last comparison then reports it.
    void Choose(const Seats& seats) {
        for (int i = 0; i < 4; ++i)
            for (int guard = 0; guard < 3 && Label(i) != seats[i]; ++guard)
                ASSERT_TRUE(h.Click("Seat " + std::to_string(i + 1)));
        ASSERT_EQ(Labels(), seats);
    }
};

TEST_F(SeatPanelTest, ANewPanelSeatsOnePersonAndBotsAndEachClickShowsTheNextLabel) {
    LoadSeats();
    EXPECT_EQ(Labels(), (Seats{"PLAYER", "BOT", "BOT", "BOT"}));
    size_t sounds = h.EventsOf("sfx").size();
    const char* expected[] = {"NONE", "PLAYER", "BOT", "NONE"};
    for (const char* label : expected) {
        ASSERT_TRUE(h.Click("Seat 2"));
        EXPECT_EQ(Label(1), label);
    }
    auto* seat = Panel().lstBtnModePlayer[1]->object().Get<Scuffleton::SetModePlayer>();
    // The count runs on past a full turn of three labels: four clicks give 4, not 1.
    EXPECT_EQ(seat->countClick, 4);
    EXPECT_EQ(Label(0), "PLAYER");                // the others stay
    EXPECT_EQ(h.EventsOf("sfx").size(), sounds);  // seat buttons are silent
}

struct PlayCase {
    Seats seats;
    bool accepted;
};

class SeatChoice : public SeatPanelTest, public ::testing::WithParamInterface<PlayCase> {};

// At least two seats must be filled, by people or bots alike: two bots and two NONE pass without
// any person, while a lone PLAYER leaves three empty and is refused.
TEST_P(SeatChoice, PlayAcceptsAtMostTwoEmptySeats) {
    LoadSeats();
    Choose(GetParam().seats);
    ASSERT_TRUE(h.Click("btnPlay"));
    if (GetParam().accepted) {
        EXPECT_EQ(referee->calls, 1);
        EXPECT_EQ(referee->seen, GetParam().seats);
        EXPECT_EQ(Panel().lstModePlayer, GetParam().seats);
        // Play is off by the end of the click, so it cannot be pressed again while the panel
        // closes.
        EXPECT_FALSE(Panel().btnPlay->interactable);
    } else {
        // Refused silently: nothing published, called, played or animated.
        EXPECT_EQ(referee->calls, 0);
        EXPECT_TRUE(Panel().lstModePlayer.empty());
        EXPECT_TRUE(Panel().btnPlay->interactable);
        h.Run(0.3);
        // An accepted panel shrinks to scale 0, so a scale still at 1 shows that no closing began.
        EXPECT_EQ(Panel().object().localScale().x, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatChoice,
                         ::testing::Values(PlayCase{{"PLAYER", "PLAYER", "PLAYER", "PLAYER"}, true},
                                           PlayCase{{"BOT", "BOT", "NONE", "NONE"}, true},
                                           PlayCase{{"NONE", "PLAYER", "NONE", "BOT"}, true},
                                           PlayCase{{"NONE", "NONE", "NONE", "PLAYER"}, false},
                                           PlayCase{{"NONE", "NONE", "BOT", "NONE"}, false},
                                           PlayCase{{"NONE", "NONE", "NONE", "NONE"}, false}));

// A refusal must leave the panel usable. Two clicks take the first seat from NONE through PLAYER
// to BOT, which brings the empty seats from three down to two.
TEST_F(SeatPanelTest, RefusedThenOneSeatToBotAccepts) {
    LoadSeats();
    Choose({"NONE", "NONE", "NONE", "PLAYER"});
    ASSERT_TRUE(h.Click("btnPlay"));
    EXPECT_EQ(referee->calls, 0);
    Choose({"BOT", "NONE", "NONE", "PLAYER"});
    ASSERT_TRUE(h.Click("btnPlay"));
    EXPECT_EQ(referee->calls, 1);
    EXPECT_EQ(Panel().lstModePlayer, (Seats{"BOT", "NONE", "NONE", "PLAYER"}));
}

TEST_F(SeatPanelTest, PlayClosesThePanelAndAsksForAnInterstitialAfterPointSevenSeconds) {
    LoadSeats();
    int before = Interstitials();
    engine::Object& panel = Panel().object();
    ASSERT_TRUE(h.Click("btnPlay"));  // its release was the last of the two frames
    EXPECT_EQ(referee->calls, 1);     // within the click
    // The checks at about 0.55 s and 0.75 s stand on either side of the 0.7 s: before it the panel
    // is still visible and Play off, after it the scale is 0, Play is on again and the request has
    // gone out.
    h.Run(0.55);
    EXPECT_GT(panel.localScale().x, 0);
    EXPECT_FALSE(Panel().btnPlay->interactable);
    EXPECT_EQ(Interstitials(), before);
    h.Run(0.2);
    EXPECT_EQ(panel.localScale().x, 0);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(Panel().btnPlay->interactable);
    EXPECT_EQ(Interstitials(), before + 1);
    // Time enough for a repeated request to show up.
    h.Run(2);
    EXPECT_EQ(Interstitials(), before + 1);
}

// The labels all say NONE, a choice that Play would refuse, yet the published seats are one person
// and three bots. With countClick still 0, they cannot have come from clicks on the buttons.
TEST_F(SeatPanelTest, AdventureSeatsOnePersonThreeBotsWithoutThePanel) {
    App().isAdvanture = true;
    withInit = true;
    startLabel = "NONE";  // whatever the buttons show
    LoadSeats();
    EXPECT_EQ(referee->calls, 1);
    EXPECT_EQ(referee->seen, (Seats{"PLAYER", "BOT", "BOT", "BOT"}));
    EXPECT_FALSE(Panel().object().activeSelf());
    for (auto& seat : Panel().lstBtnModePlayer)
        EXPECT_EQ(seat->object().Get<Scuffleton::SetModePlayer>()->countClick, 0);
}

TEST_F(SeatPanelTest, QuickGameKeepsThePanelUp) {
    App().isAdvanture = false;
    withInit = true;
    LoadSeats();
    EXPECT_EQ(referee->calls, 0);
    EXPECT_TRUE(Panel().object().activeInHierarchy());
}

TEST_F(SeatPanelTest, CloseAsksForAnInterstitialAndGoesHome) {
    LoadSeats();
    int before = Interstitials();
    ASSERT_TRUE(h.Click("btnClose"));
    // No time is run after the click: the request and the change of scene must both be done within
    // its frames.
    EXPECT_EQ(Interstitials(), before + 1);
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    // The old panel is gone with its scene; no stale instance is left behind.
    EXPECT_EQ(ModePlayerController::Instance, nullptr);
}

TEST_F(SeatPanelTest, EveryMiniGameSceneCarriesAWorkingPanel) {
    // Every match scene wires its controller to the panel.
    for (const auto& game : Scuffleton::MiniGameScenes()) {
        App().isAdvanture = false;
        h.Load(game.scene);
        ASSERT_NE(ModePlayerController::Instance, nullptr) << game.scene;
        EXPECT_TRUE(Panel().SetModeDone) << game.scene;
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(engine::Object::Find("Seat " + std::to_string(i + 1)), nullptr);
        // The labels are left as the panel opened with them, and Play must accept them; a refusal
        // would leave the list empty.
        ASSERT_TRUE(h.Click("btnPlay"));
        EXPECT_EQ(Panel().lstModePlayer.size(), 4u) << game.scene;
    }
}

namespace {

// Serves the tests on plain MenuTest, which have no Labels(). A scene with a panel must be loaded,
// as Instance is not checked for null.
Seats PanelLabels() {
    Seats out;
    for (auto& seat : ModePlayerController::Instance->lstBtnModePlayer)
        out.push_back(ModePlayerController::SeatLabel(seat)->text);
    return out;
}

}  // namespace

TEST_F(MenuTest, TheSeatsLastChosenComeBackOnReplayAndTheNextQuickGameButNotFromAdventure) {
    h.Load("Game1");
    const Seats chosen{"BOT", "NONE", "PLAYER", "BOT"};
    h.ChooseSeats(chosen);
    ASSERT_TRUE(h.RunToResult());
    h.Run(1.5);
    ASSERT_TRUE(h.Click("btnRePlay2"));
    h.Frames(2);
    ASSERT_EQ(h.engine().sceneName(), "Game1");
    EXPECT_EQ(PanelLabels(), chosen);
    // Clicks go on from the restored label, in the seat's own order.
    ASSERT_TRUE(h.Click("Seat 2"));
    // No Play follows this click, so it must not be remembered: Game2 below opens with NONE on
    // this seat again.
    EXPECT_EQ(PanelLabels()[1], "PLAYER");

    // Home and another mini-game: the same group still sits there.
    h.Load("Game2");
    EXPECT_EQ(PanelLabels(), chosen);

    // Adventure seats one person and three bots, and that is not a choice to keep.
    App().isAdvanture = true;
    h.Load("Game3");
    App().isAdvanture = false;
    h.Load("Game3");
    EXPECT_EQ(PanelLabels(), chosen);
}

TEST_F(MenuTest, EachSeatSitsOnThePanelWhereItsJoystickIsOnTheScreen) {
    h.Load("Game1");
    engine::Vec2 panel = Centre("PanelModePlayer");
    // The middle of a 1080 by 1920 screen. Offsets from it are set against offsets from the
    // panel's own centre, so only the side counts, not the distance.
    engine::Vec2 screen{540, 960};
    for (int seat = 1; seat <= 4; ++seat) {
        engine::Vec2 button = Centre("Seat " + std::to_string(seat)) - panel;
        engine::Vec2 stick = Centre("Joystick " + std::to_string(seat)) - screen;
        // The product is positive only when both offsets have the same sign: -100 and -400 give
        // 40000, while -100 and 400 fail. An offset of 0 fails too.
        EXPECT_GT(button.x * stick.x, 0) << "seat " << seat;
        EXPECT_GT(button.y * stick.y, 0) << "seat " << seat;
    }
}
