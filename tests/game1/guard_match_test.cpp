/*
 * Plays matches in the scene "Game1" and checks seating, the guard, results, pausing and leaving
 * the scene. Start seats the match by hand, while the adventure tests set the flag and level first
 * and then call Load. RunToRelease then carries the game past the countdown. From there a test
 * either moves the guard through gm or lets simulated time run, and reads labels, objects,
 * preferences and recorded events.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "games/game1/game_manager.h"
#include "games/game1/player_controll.h"
#include "match_fixture.h"
#include "menu/mode_player_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "shell/main_check.h"

using namespace engine;
using Scuffleton::MainCheck;
using Scuffleton::Game1::GameManager;
using Scuffleton::Game1::PlayerControll;
using TypePlayer = Scuffleton::PlayerControllBase::TypePlayer;

namespace {

struct GuardMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    GuardMatch() : MatchFixture("Game1") {}

    // The countdown takes 3.1 s, plus the interstitial that Play asks for (it holds the game
    // while it is up).
    void RunToRelease() { MatchFixture::RunToRelease(8); }
    // Puts the guard on a character so that the next physics step catches it.
    void Catch(int seat) {
        Object* who = Object::Find("Player " + std::to_string(seat));
        // The target is moved together with the guard. With its target under it the guard stays
        // where it was put instead of walking off towards someone else before the physics step.
        gm->target = who;
        gm->gaur->SetPosition(who->position());
        h.Frames(3);
    }
};

}  // namespace

TEST_F(GuardMatch, SeatsGiveRolesAndTheCountdownReleasesAfterThreePointOneSeconds) {
    Start({"BOT", "NONE", "PLAYER", "NONE"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "Player 3"}));
    EXPECT_TRUE(gm->is1Player);
    EXPECT_EQ(Seat(3)->typePlayer, TypePlayer::player);
    EXPECT_TRUE(Object::Find("Joystick 3")->activeSelf());
    EXPECT_FALSE(Object::Find("Joystick 1")->activeSelf());
    EXPECT_FALSE(Object::Find("Player 2")->activeSelf());
    EXPECT_EQ(Label("txtCountDownStart"), "3");
    EXPECT_EQ(Label("txtTimeAllDown"), "02:00");
    // The count drops once a second, from 3 to 2 and then from 2 to 1, so 2.05 s is just past the
    // second drop and well before the release at 3.1 s.
    h.Run(2.05);
    EXPECT_EQ(Label("txtCountDownStart"), "1");
    // isDead is more than a mark for caught characters: it is also set before the release and
    // after the match ends, so on its own it doesn't show that someone was caught.
    EXPECT_TRUE(Seat(1)->isDead) << "characters wait until the release";
    RunToRelease();
    EXPECT_FALSE(Seat(1)->isDead);
    EXPECT_FALSE(gm->panelStart->activeSelf());
    // Slightly over a second lets the clock tick exactly once, from 02:00 to 01:59.
    h.Run(1.1);
    EXPECT_EQ(Label("txtTimeAllUp"), "01:59");
}

TEST_F(GuardMatch, BotsPickANewHeadingEverySecondAndTheGuardNeverOvershoots) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    Vec2 before = Seat(1)->rb->velocity();
    h.Run(1.1);
    EXPECT_NE(before, Seat(1)->rb->velocity());
    // The guard walks at most 2.4 px a step and stops on its target.
    Object* g = gm->gaur.get();
    Vec2 p0 = g->position().xy();
    h.Frames(6);  // five physics steps
    // Five steps of 2.4 px make 12 px at most; the 0.01 absorbs float rounding.
    EXPECT_LE(Vec2::Distance(p0, g->position().xy()), 2.4f * 5 + 0.01f);
    gm->TargetPlayer(Object::Find("Player 1"));
    Vec2 target = Object::Find("Player 1")->position().xy();
    // One unit away is less than a 2.4 px step, so a full step would pass the target by 1.4. The
    // call has to land exactly on it.
    g->SetPosition(Vec3(target + Vec2{1, 0}));
    gm->TargetPlayer(Object::Find("Player 1"));
    EXPECT_EQ(g->position().xy(), target);
}

TEST_F(GuardMatch, CaughtCharacterIsOutAndTheGuardTurnsToAnother) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    // Set close to the 3 s mark but below it. Left alone, the timer would stand a little above 2.5
    // after Catch, so a value under 0.1 proves that the catch reset it.
    gm->timerChanceTarget = 2.5f;
    Catch(2);
    PlayerControll* out = Seat(2);
    EXPECT_TRUE(out->isDead);
    EXPECT_EQ(out->armature->animation(), "3-Die");
    EXPECT_FALSE(out->collider()->enabled());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "Player 3", "Player 4"}));
    EXPECT_LT(gm->timerChanceTarget, 0.1f) << "the next call comes 3 s after a catch";
    EXPECT_NE(gm->target.get(), &out->object());
    EXPECT_EQ(out->object().SiblingIndex(), 0) << "drawn behind the others";
}

TEST_F(GuardMatch, LastCharacterStandingWinsAndNamesTheWinner) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    RunToRelease();
    Catch(1);
    ASSERT_TRUE(h.RunToResult(3));
    auto r = h.Result();
    EXPECT_EQ(r["scene"], "Game1");
    EXPECT_EQ(r["win"], true);
    EXPECT_EQ(r["winner"], "Player 2");
    EXPECT_EQ(Label("txtNotiWin"), "Player 2 win game");
    EXPECT_TRUE(gm->blockInput->activeSelf());
    EXPECT_TRUE(MainCheck::Instance->isWin);
}

TEST_F(GuardMatch, OnePersonCaughtLosesAtOnceWhateverTheBotsLeft) {
    // The flag and the level are set before Load because the scene takes its seats and the bots'
    // power from them; this test doesn't choose seats itself.
    MainCheck::Instance->isAdvanture = true;  // a loss must not raise the level
    h.prefs().SetInt("level", 4);
    Load();
    EXPECT_EQ(Scuffleton::ModePlayerController::Instance->lstModePlayer,
              (std::vector<std::string>{"PLAYER", "BOT", "BOT", "BOT"}));
    // Each level adds a hundredth to a bot's power, so level 4 gives 0.04.
    EXPECT_FLOAT_EQ(Seat(2)->power, Seat(1)->power + 0.04f) << "bots get the level bonus";
    RunToRelease();
    Catch(1);
    ASSERT_TRUE(h.RunToResult(3));
    EXPECT_EQ(h.Result()["win"], false);
    // Three bots are still in play when the match is lost, and that must not produce a second
    // result.
    EXPECT_EQ(h.EventsOf("result").size(), 1u);
    EXPECT_EQ(h.prefs().GetInt("level"), 4);
    EXPECT_FALSE(Object::Find("btnContinue")->activeSelf());
    EXPECT_TRUE(Object::Find("btnRePlay2")->activeSelf());
}

TEST_F(GuardMatch, AdventureWinRaisesTheLevelAtOnceAndOffersContinue) {
    MainCheck::Instance->isAdvanture = true;
    h.prefs().SetInt("level", 2);
    Load();
    RunToRelease();
    // The person survives the three bots.
    for (int seat : {2, 3, 4}) Catch(seat);
    EXPECT_EQ(h.prefs().GetInt("level"), 3) << "raised when the result is decided";
    ASSERT_TRUE(h.RunToResult(3));
    EXPECT_EQ(h.Result()["winner"], "Player 1");
    EXPECT_TRUE(Object::Find("btnContinue")->activeSelf());
    EXPECT_FALSE(Object::Find("btnRePlay2")->activeSelf());
}

TEST_F(GuardMatch, ClockRunningOutWithSeveralLeftIsAWinWithoutAName) {
    Start({"BOT", "BOT", "BOT", "NONE"});
    RunToRelease();
    gm->gaur->SetActive(false);  // nobody is caught
    // The clock starts at two minutes, so 125 s leaves a few seconds for the result to appear.
    ASSERT_TRUE(h.RunToResult(125));
    EXPECT_EQ(h.Result()["win"], true);
    EXPECT_TRUE(h.Result()["winner"].is_null());
    EXPECT_EQ(Label("txtTimeAllDown"), "00:00");
    EXPECT_FALSE(Object::Find("NotiWin")->activeSelf());
    for (int seat : {1, 2, 3}) EXPECT_TRUE(Seat(seat)->isDead);
}

TEST_F(GuardMatch, PauseFreezesCharactersClockAndGuardAndResumeGoesOn) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    h.Run(1.5);
    ASSERT_TRUE(h.Click("btnPause"));
    // Read after the click, so that time passing during the click itself doesn't count as a clock
    // that failed to stop.
    std::string clock = Label("txtTimeAllDown");
    Vec2 guard = gm->gaur->position().xy();
    Vec2 p1 = Object::Find("Player 1")->position().xy();
    h.Run(3);
    EXPECT_TRUE(gm->isPauseGame);
    EXPECT_EQ(Label("txtTimeAllDown"), clock);
    EXPECT_EQ(gm->gaur->position().xy(), guard);
    EXPECT_EQ(Object::Find("Player 1")->position().xy(), p1);
    EXPECT_EQ(gm->armatureGaur->animation(), "Idle");
    ASSERT_TRUE(h.Click("btnResum"));
    h.Run(1.2);
    EXPECT_NE(Label("txtTimeAllDown"), clock);
    EXPECT_EQ(gm->armatureGaur->animation(), "Run1");
    EXPECT_FALSE(gm->panelPause->activeSelf()) << "scaled out, then hidden";
}

TEST_F(GuardMatch, EscAndLosingFocusPauseTheMatch) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    h.engine().input().PressBack();
    h.Frames(2);
    EXPECT_TRUE(gm->panelPause->activeSelf());
    // The back button toggles: the first press opened the panel and this one closes it. The second
    // of running time lets the panel finish closing.
    h.engine().input().PressBack();
    h.Run(1);
    EXPECT_FALSE(gm->panelPause->activeSelf());
    // Counted after both presses, so sounds from those don't enter the comparison with the focus
    // pause.
    size_t clicks = h.EventsOf("sfx").size();
    h.engine().input().SetFocus(false);
    h.Frames(2);
    EXPECT_TRUE(gm->panelPause->activeSelf());
    EXPECT_EQ(h.EventsOf("sfx").size(), clicks) << "no click sound for a focus pause";
}

TEST_F(GuardMatch, ReplayReloadsTheSceneAndHomeGoesToTheMenuWithTheFlags) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    h.Click("btnPause");
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnRePlay1"));
    EXPECT_EQ(h.engine().sceneName(), "Game1");
    // Start loads the scene once and the replay button once more, which makes the two events.
    EXPECT_EQ(h.EventsOf("scene").size(), 2u);  // Game1, Game1 again
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    h.Click("btnPause");
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnHomePause"));
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_FALSE(MainCheck::Instance->isRePlay);
    EXPECT_EQ(MainCheck::Instance->countQuit, 1);
}

TEST(GuardDeterminism, SameSeedSameMatch) {
    auto play = [](std::uint64_t seed) {
        nlohmann::json r = testing_support::PlayBotsMatch("Game1", seed);
        // Two missing results would dump to the same text and compare equal, so a null has to fail
        // here.
        EXPECT_FALSE(r.is_null()) << "no result";
        return r.dump();
    };
    EXPECT_EQ(play(11), play(11));
}
