/*
 * Plays Game7 matches up to their end and checks who is out, who wins, when the result appears and
 * what the result buttons do. FirstVolley brings a match to its first arrows and switches the
 * colliders off, so a character falls only once Hit switches its collider on again and moves the
 * newest arrow onto it. Result events pile up across the matches started in one test, so the tests
 * that read two results compare counts or take the last event.
 */
#include "archers_fixture.h"
#include "platform/physics/collider.h"
#include "shell/main_check.h"

using namespace engine;
using namespace game7_test;
using Scuffleton::MainCheck;

TEST_F(ArchersMatch, AnArrowTakesACharacterOutAndTheRestPlayOn) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    FirstVolley();
    Hit(2);
    PlayerControll* out = Seat(2);
    EXPECT_TRUE(out->isDead);
    EXPECT_EQ(out->armature->animation(), "3-Die");
    EXPECT_FALSE(out->collider()->enabled());
    EXPECT_EQ(out->object().SiblingIndex(), 2) << "third place among its siblings";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "Player 3", "Player 4"}));
    EXPECT_TRUE(h.Result().is_null());
}

TEST_F(ArchersMatch, TheOnlyPersonHitLosesAtOnceAndWithTwoPersonsTheBotsPlayOn) {
    Start({"PLAYER", "BOT", "BOT", "NONE"});
    FirstVolley();
    Hit(1);
    EXPECT_TRUE(gm->decided()) << "no play-on with two bots left";
    ASSERT_TRUE(h.RunToResult(1.2));
    EXPECT_EQ(h.Result()["win"], false);

    Start({"PLAYER", "PLAYER", "BOT", "NONE"});
    FirstVolley();
    // FirstVolley has switched these colliders off. With them on again, the check on seat 3 below
    // shows that one person's fall leaves the others in play.
    for (int seat : {2, 3}) Seat(seat)->SetColliderEnabled(true);
    Hit(1);
    EXPECT_FALSE(gm->decided()) << "the other person plays on";
    EXPECT_TRUE(Seat(3)->collider()->enabled());
    Hit(2);
    // The first match of this test already left one event, so the second result brings the count
    // to 2.
    ASSERT_TRUE(h.RunUntil([&] { return h.EventsOf("result").size() == 2; }, 1.2));
    EXPECT_EQ(h.EventsOf("result").back()["win"], false) << "a bot survivor is a loss";
}

TEST_F(ArchersMatch, APersonSurvivorWinsAtOnceABotSurvivorLosesASecondLater) {
    struct Case {
        int hit;
        bool win;
        double after;
    };
    for (Case c : {Case{2, true, 0.0}, Case{1, false, 1.0}}) {
        SCOPED_TRACE(c.hit);
        Start({"PLAYER", "BOT", "NONE", "NONE"});
        FirstVolley();
        // Counted before the hit, because Hit runs two frames and a win can be reported within
        // them; a count taken afterwards would already include it.
        size_t results = h.EventsOf("result").size();
        Hit(c.hit);
        double t = Until([&] { return h.EventsOf("result").size() > results; }, 2);
        EXPECT_NEAR(t, c.after, 0.05);
        auto r = h.EventsOf("result").back();
        EXPECT_EQ(r["win"], c.win);
        if (c.win) {
            EXPECT_EQ(r["winner"], "Player 1");
        } else {
            EXPECT_TRUE(r["winner"].is_null());
        }
        EXPECT_TRUE(gm->isGameover);
        EXPECT_TRUE(gm->blockInput->activeSelf());
        for (auto& a : gm->lstArrUse) EXPECT_FALSE(a->activeSelf()) << "arrows hidden";
        EXPECT_EQ(MainCheck::Instance->isWin, c.win);
        // No cycle after the result.
        size_t shots = Clips("game7_banten");
        // 6 s is longer than the 5 s between volleys, so a cycle still running would be heard.
        h.Run(6);
        EXPECT_EQ(Clips("game7_banten"), shots);
    }
}

TEST_F(ArchersMatch, TheClockRunningOutWithTwoBotsIsAWinWithoutAName) {
    Start({"BOT", "NONE", "NONE", "BOT"});
    RunToRelease();
    // One second is left and no fraction of it is used up, so the clock runs out inside the 1.5 s
    // limit.
    gm->timeAllGame = 1;
    gm->countTime = 0;
    ASSERT_TRUE(h.RunToResult(1.5));
    EXPECT_EQ(h.Result()["win"], true);
    EXPECT_TRUE(h.Result()["winner"].is_null());
    EXPECT_FALSE(Object::Find("NotiWin")->activeSelf());
    // Nobody has to be hit for this: the end of the match marks the survivors dead and switches
    // their colliders off too.
    EXPECT_TRUE(Seat(1)->isDead);
    EXPECT_FALSE(Seat(4)->collider()->enabled());
}

TEST_F(ArchersMatch, AdventureWinRaisesTheLevelAndOffersContinueAtOnce) {
    // Mode and level are set before the scene loads, and the match then runs without the test
    // choosing seats through Start.
    MainCheck::Instance->isAdvanture = true;
    h.prefs().SetInt("level", 3);
    Load();
    FirstVolley();
    for (int seat : {2, 3, 4}) Hit(seat);
    EXPECT_EQ(h.prefs().GetInt("level"), 4);
    // On the disk at once, as the volumes are: a crash now must not lose it.
    EXPECT_FALSE(h.prefs().unsaved());
    // A second store opened on the same path knows only what was written to the file, not what the
    // first one holds in memory.
    EXPECT_EQ(engine::PreferencesStore(h.prefsPath(), [](const std::string&) {}).GetInt("level"),
              4);
    ASSERT_FALSE(h.Result().is_null()) << "the win step runs at once";
    EXPECT_EQ(h.Result()["winner"], "Player 1");
    EXPECT_TRUE(Object::Find("btnContinue")->activeSelf());
    EXPECT_FALSE(Object::Find("btnRePlay2")->activeSelf());
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnContinue"));
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_TRUE(MainCheck::Instance->isContinue);
    EXPECT_TRUE(MainCheck::Instance->isRePlay);
}

TEST_F(ArchersMatch, ReplayReloadsAndHomeFromTheResultClearsContinue) {
    Start({"PLAYER", "BOT", "NONE", "NONE"});
    FirstVolley();
    Hit(2);
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnRePlay2"));
    EXPECT_EQ(h.engine().sceneName(), "Game7");
    Start({"PLAYER", "BOT", "NONE", "NONE"});
    FirstVolley();
    Hit(2);
    h.Run(0.6);
    // Set by hand, so that the false below can only come from leaving through the Home button.
    MainCheck::Instance->isContinue = true;
    ASSERT_TRUE(h.Click("btnHomeWin"));
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_FALSE(MainCheck::Instance->isContinue);
    EXPECT_TRUE(MainCheck::Instance->isRePlay);
}

TEST_F(ArchersMatch, NoSecondVolleyAfterTheMatchIsWon) {
    Start({"PLAYER", "BOT", "NONE", "NONE"});
    RunToRelease();
    gm->timeAllGame = 60;  // two volleys a cycle
    FirstVolley();
    size_t shots = Clips("game7_banten");
    Hit(2);
    ASSERT_FALSE(h.Result().is_null());
    // The second volley would leave 1 s after the first, so 1.5 s covers its moment; 4 arrows
    // instead of 8 show that it was dropped.
    h.Run(1.5);
    EXPECT_EQ(Clips("game7_banten"), shots) << "it would fly over the result panel";
    EXPECT_EQ(gm->lstArrUse.size(), 4u);
}
