// The match frame's rules, the same in every mini-game, played through each real scene: a pause
// holds everything (the countdown, the clock, every character, persons' held sticks too), a
// quick pause and resume never locks the match, nothing is decided under the pause panel, and
// the only person of a one-person match going out loses at once.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "match/game_manager_base.h"
#include "match/player_controll_base.h"
#include "platform/physics/collider.h"
#include "shell/main_check.h"
#include "shell/scene_list.h"
#include "util/tween_control.h"

using Scuffleton::GameManagerBase;
using Scuffleton::MainCheck;
using Scuffleton::PlayerControllBase;

namespace {

// Takes a character out as its hazard would, through the mini-game's own going-out step.
struct GoingOut : PlayerControllBase {
    using PlayerControllBase::GoOut;
};
// The pointer is taken through GoingOut, whose using-declaration makes the name accessible, but
// its type is still a member pointer of PlayerControllBase. It can therefore be called on a seat's
// character without casting it to GoingOut.
void TakeOut(PlayerControllBase* c) {
    void (PlayerControllBase::*goOut)() = &GoingOut::GoOut;
    (c->*goOut)();
}

// One frame at 60 per second, the unit for the tolerances on measured times.
constexpr double kFrame = 1.0 / 60.0;

// Each test runs once per scene name, with a harness of its own. `gm` stays null until Load, so
// Start or Load has to come before the helpers that read it.
struct FrameRules : ::testing::TestWithParam<std::string> {
    testing_support::GameHarness h;
    GameManagerBase* gm = nullptr;

    // A failed ASSERT here returns from Load only; the calling test goes on.
    void Load() {
        h.Load(GetParam());
        gm = h.engine().canvas()->GetInChildren<GameManagerBase>();
        ASSERT_NE(gm, nullptr);
    }
    void Start(const std::vector<std::string>& seats) {
        Load();
        h.ChooseSeats(seats);
    }
    // The 4 s limit leaves room for the countdown, which takes 3.1 s when nothing pauses it.
    void RunToRelease() {
        ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
    }
    // Seats count from 1, as in the object names, so lists filled from them are read at seat - 1.
    PlayerControllBase* Seat(int i) {
        return engine::Object::Find("Player " + std::to_string(i))->Get<PlayerControllBase>();
    }
    engine::Vec2 Where(int seat) { return Seat(seat)->object().position().xy(); }
    // The same key pauses and resumes. The press takes effect in the frame that is run here, and
    // that frame counts in the measured times.
    void Esc() {
        h.engine().input().PressBack();
        h.Frames(1);
    }
    std::string Clock() const { return gm->txtTimeAllDown->text; }
    std::string Digit() const { return gm->txtCountDownStart->text; }
};

// Two states are told apart here: paused() follows the pause panel, while isPauseGame holds the
// match and is also true during the countdown. Resuming clears the first and must leave the second
// set until the release.
TEST_P(FrameRules, APauseInTheCountdownHoldsItAndResumeCarriesOnFromThere) {
    Start({"PLAYER", "BOT", "BOT", "BOT"});
    h.Run(1.2);
    ASSERT_EQ(Digit(), "2");
    // Held from before the pause until after the release, so the same stick shows that neither the
    // pause nor the rest of the countdown lets the person move.
    h.engine().input().HoldStick(1, {1, 0});
    Esc();
    ASSERT_TRUE(gm->paused());
    std::vector<engine::Vec2> at;
    for (int s = 1; s <= 4; ++s) at.push_back(Where(s));
    // Much longer than the 3.1 s countdown, so a timer that ignored the pause would have released
    // the match by now.
    h.Run(8);
    EXPECT_EQ(Digit(), "2") << "the digits stand still";
    EXPECT_FALSE(gm->released()) << "no release under the pause panel";
    EXPECT_TRUE(gm->isPauseGame);
    EXPECT_EQ(Clock(), "02:00");
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(Where(s), at[size_t(s - 1)]) << "seat " << s;

    Esc();
    EXPECT_FALSE(gm->paused());
    EXPECT_TRUE(gm->isPauseGame) << "the resume does not start the match before \"0\"";
    EXPECT_EQ(Where(1), at[0]) << "the characters wait for the release";
    // The rest of the countdown is timed from the resume: 3.1 - 1.2 - 1/60 is about 1.88 s, give
    // or take 2.5 frames (about 0.04 s).
    double resumed = h.engine().appTime();
    RunToRelease();
    // 1.2 s of the countdown had run (and the frame of the pause): 3.1 s in all.
    EXPECT_NEAR(h.engine().appTime() - resumed, 3.1 - 1.2 - kFrame, 2.5 * kFrame);
    h.Run(0.3);
    EXPECT_GT(Where(1).x, at[0].x + 10) << "the held stick moves the person once released";
    h.engine().input().ReleaseStick(1);
}

TEST_P(FrameRules, APauseFreezesEveryCharacterPersonsHeldSticksTooAndNothingIsDecided) {
    Start({"PLAYER", "PLAYER", "BOT", "BOT"});
    RunToRelease();
    h.engine().input().HoldStick(1, {0, 1});
    h.engine().input().HoldStick(2, {0, -1});
    h.Run(0.2);
    // Losing focus pauses without the key. Getting it back does not resume, which is why the clock
    // and positions below must hold although focus has returned.
    h.engine().input().SetFocus(false);  // the window goes away, as on a phone
    h.Frames(2);
    ASSERT_TRUE(gm->paused());
    h.engine().input().SetFocus(true);
    std::vector<engine::Vec2> at;
    for (int s = 1; s <= 4; ++s) at.push_back(Where(s));
    std::string clock = Clock();
    h.Run(4);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(Where(s), at[size_t(s - 1)]) << "seat " << s;
        // Hazards act through the collider, so it has to be off for as long as the pause lasts.
        EXPECT_FALSE(Seat(s)->collider()->enabled()) << "seat " << s << " can be taken out";
    }
    EXPECT_EQ(Clock(), clock);
    // All four still listed means that nobody went out during the pause.
    EXPECT_EQ(gm->lstTransPlayer.size(), 4u);
    EXPECT_TRUE(h.Result().is_null());

    Esc();
    h.Run(0.2);
    EXPECT_GT(Where(1).y, at[0].y + 10) << "a stick still held at the resume moves from then on";
    EXPECT_LT(Where(2).y, at[1].y - 10);
    h.engine().input().ReleaseStick(1);
    h.engine().input().ReleaseStick(2);
}

TEST_P(FrameRules, TheClockRunningOutUnderThePausePanelWaitsForTheResume) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    // With the colliders off no bot can be taken out, so only the clock can end the match.
    for (int s = 1; s <= 4; ++s) Seat(s)->SetColliderEnabled(false);
    // One second is left and half of it has run. Without the pause the match would be decided 0.5
    // s from now, far inside the 5 s spent under the panel; after the resume the same half second
    // must still be needed, hence the 0.6 s limit.
    gm->timeAllGame = 1;
    gm->countTime = 0.5f;
    Esc();
    h.Run(5);
    EXPECT_FALSE(gm->decided()) << "no result is decided while paused";
    EXPECT_TRUE(h.Result().is_null());
    Esc();
    EXPECT_TRUE(h.RunUntil([&] { return gm->decided(); }, 0.6)) << "the rest of the second";
}

TEST_P(FrameRules, QuickPausesAndResumesNeverLockTheMatch) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    for (int s = 1; s <= 4; ++s) Seat(s)->SetColliderEnabled(false);
    h.Run(1.5);
    // Esc and focus changes at every speed, around the panel's 0.5 s scalings.
    auto& in = h.engine().input();
    // Each pass presses Esc twice, so it must end unpaused. The focus loss falls between the
    // presses, while the match is already paused, and must not count as another toggle. Gaps under
    // 0.5 s cut the panel's scaling short, those above it let it finish.
    for (double gap : {0.1, 0.05, 0.3, 0.6, 0.45, 0.0, 0.2}) {
        Esc();
        h.Run(gap);
        in.SetFocus(false);
        h.Frames(1);
        in.SetFocus(true);
        Esc();
        h.Run(gap);
    }
    ASSERT_FALSE(gm->paused());
    h.Run(0.6);
    EXPECT_FALSE(gm->panelPause->activeSelf()) << "the panel has scaled out";
    EXPECT_FALSE(gm->isPauseGame);
    std::string clock = Clock();
    bool ran = false;
    // The flag is captured by reference and set only if delayed calls still run after all the
    // pausing.
    Scuffleton::TweenControl::GetInstance()->DelayCall(&gm->object(), 0.2f, [&] { ran = true; });
    // Longer than one second, so the clock's text must have changed at least once whatever part of
    // a second had already run.
    h.Run(1.1);
    EXPECT_NE(Clock(), clock) << "the clock runs";
    EXPECT_TRUE(ran) << "delayed steps run";

    // A pause now has a working panel: it scales in, and Resume takes it away.
    Esc();
    // Pause, resume and pause again within about 0.2 s: the scaling out begun by the resume is
    // still under way when the last pause opens the panel, and must not hide it afterwards.
    h.Run(0.1);
    Esc();
    h.Run(0.05);
    ASSERT_FALSE(gm->paused());
    Esc();
    h.Run(0.7);
    EXPECT_TRUE(gm->panelPause->activeSelf());
    EXPECT_EQ(gm->panelPause->localScale(), engine::Vec3::One());
    ASSERT_TRUE(h.Click("btnResum"));
    EXPECT_FALSE(gm->paused());
    h.Run(0.6);
    EXPECT_FALSE(gm->panelPause->activeSelf());
}

TEST_P(FrameRules, HomeFromThePausePanelGoesHomeWhileThePanelStillScalesIn) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    for (int s = 1; s <= 4; ++s) Seat(s)->SetColliderEnabled(false);
    Esc();
    // Just short of the 0.5 s scaling, so the button is clicked on a panel that is not yet full
    // size.
    h.Run(0.45);
    ASSERT_TRUE(h.Click("btnHomePause"));
    EXPECT_TRUE(h.RunUntil([&] { return h.engine().sceneName() == "MainMenu"; }, 1));
}

TEST_P(FrameRules, TheOnlyPersonOutLosesAtOnceAndTheLevelRisesOnlyWithThePersonIn) {
    struct Case {
        std::vector<int> out;  // seats taken out, in order (seat 1 is the person)
        bool win;
    };
    // The person out first, with three bots left; a bot and then the person in the same frame, so
    // the bot's fall may still be pending; and all three bots out, which is the win.
    const Case cases[] = {{{1}, false}, {{3, 1}, false}, {{2, 3, 4}, true}};
    // The harness keeps its events across the cases, so results are counted over the whole test
    // and each match must add exactly one.
    int results = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.out));
        // Set before Load, because the scene takes its seats from this flag as it starts and no
        // seats are chosen here.
        MainCheck::Instance->isAdvanture = true;
        h.prefs().SetInt("level", 10);
        Load();  // adventure: "PLAYER", "BOT", "BOT", "BOT" at once
        ASSERT_TRUE(gm->is1Player);
        RunToRelease();
        for (int seat : c.out) TakeOut(Seat(seat));
        if (!c.win) {
            EXPECT_TRUE(gm->decided()) << "lost at once, whatever bots are left or pending";
        }
        // A bot's fall in mini-game 3 is checked a second later.
        ASSERT_TRUE(h.RunUntil([&] { return int(h.EventsOf("result").size()) > results; }, 2.2));
        ++results;
        EXPECT_EQ(h.EventsOf("result").back()["win"], c.win);
        EXPECT_EQ(h.prefs().GetInt("level", 0), c.win ? 11 : 10);
        // Time for a late check to report a second result, if there were one.
        h.Run(2);
        EXPECT_EQ(int(h.EventsOf("result").size()), results) << "one result per match";
    }
}

// Quits from the pause panel and decided matches each ask for an interstitial at every third
// time, counted apart.
TEST(InterstitialPacing, EveryThirdQuitFromThePausePanelAndEveryThirdResultAskForOne) {
    testing_support::GameHarness h;
    auto asks = [&] {
        int n = 0;
        for (auto& e : h.EventsOf("log"))
            if (e["text"].get<std::string>().rfind("LoadFullAds  ----", 0) == 0) ++n;
        return n;
    };
    // Every call loads the scene again, so a manager returned earlier must not be used after the
    // next call.
    auto start = [&] {
        h.Load("Game1");
        h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
        auto* gm = h.engine().canvas()->GetInChildren<GameManagerBase>();
        EXPECT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
        return gm;
    };
    for (int quit = 1; quit <= 6; ++quit) {
        SCOPED_TRACE(quit);
        start();
        ASSERT_TRUE(h.Click("btnPause"));
        // Read once the panel is open, so only requests made by the Home button are counted.
        int before = asks();
        ASSERT_TRUE(h.Click("btnHomePause"));
        // Quits 1 and 2 leave the counter at 1 and 2; quit 3 makes the request and puts it back to
        // 0, and quits 4 to 6 repeat this.
        EXPECT_EQ(asks() - before, quit % 3 == 0 ? 1 : 0);
        EXPECT_EQ(MainCheck::Instance->countQuit, quit % 3);
    }
    for (int result = 1; result <= 6; ++result) {
        SCOPED_TRACE(result);
        GameManagerBase* gm = start();
        for (auto& r : gm->lstTransPlayer) GameManagerBase::Character(r)->SetColliderEnabled(false);
        gm->timeAllGame = 1;
        int before = asks();
        // The total must equal the loop's number, so this also relies on the six quits above
        // having reported no result.
        ASSERT_TRUE(h.RunUntil([&] { return int(h.EventsOf("result").size()) == result; }, 3));
        EXPECT_EQ(asks() - before, result % 3 == 0 ? 1 : 0);
        EXPECT_EQ(MainCheck::Instance->countWinLose, result % 3);
        EXPECT_EQ(MainCheck::Instance->countQuit, 0) << "counted apart";
    }
}

// The cases come from the game's own scene list, so a scene added there is put through all these
// rules too.
std::vector<std::string> Scenes() {
    std::vector<std::string> out;
    for (auto& g : Scuffleton::MiniGameScenes()) out.push_back(g.scene);
    return out;
}

// The scene name becomes the end of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryMiniGame, FrameRules, ::testing::ValuesIn(Scenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
