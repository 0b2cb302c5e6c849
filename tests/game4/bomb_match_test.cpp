/*
 * Plays matches of the Game4 scene and checks the bomb waves, the bots' flight to safe cells,
 * pausing and how a match is decided. The wave loop sets the pace: bombs warn, blast, burn and
 * hide, and the cells left out of a wave form the safe list that bots run to. Tests either wait
 * for a wave and measure times from it, or light a cell by hand under a character to put it out at
 * once. Sound events mark the start of a wave, and result events pile up over the matches of one
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/game4/game_manager.h"
#include "games/game4/player_controll.h"
#include "match_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "shell/main_check.h"
#include "util/tween_control.h"

using namespace engine;
using Scuffleton::MainCheck;
using Scuffleton::Game4::GameManager;
using Scuffleton::Game4::PlayerControll;
using TypePlayer = Scuffleton::PlayerControllBase::TypePlayer;

namespace {

struct BombMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    BombMatch() : MatchFixture("Game4") {}

    void Start(const std::vector<std::string>& seats) {
        MatchFixture::Start(seats);
        Release();
    }
    // An interstitial may hold the game for a while after Play.
    void Release() {
        // A fatal assertion leaves only this helper, not the test that called it, so after a
        // failure here the test still runs on with a game that has not been released.
        ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 10));
    }
    // Cells are numbered by their index in the grid list, which has 48 of them: 0 is the first and
    // 47 the last.
    Object* Cell(int n) { return gm->lstBoom[static_cast<size_t>(n)].get(); }
    BoxCollider* Box(const Object* cell) { return cell->Get<BoxCollider>(); }
    Armature* Arm(const Object* cell) { return cell->Get<Armature>(); }
    int Shown() {
        return static_cast<int>(std::count_if(gm->lstBoom.begin(), gm->lstBoom.end(),
                                              [](auto& c) { return c->activeSelf(); }));
    }
    // Counts the bombs that can kill: a cell has to be both shown and have its collider on. During
    // the warning a bomb is shown but its collider is off, so Shown and Armed differ.
    int Armed() {
        return static_cast<int>(std::count_if(gm->lstBoom.begin(), gm->lstBoom.end(), [&](auto& c) {
            return c->activeSelf() && Box(c.get())->enabled();
        }));
    }
    // Runs until the next wave comes up; returns the game time it did.
    double NextWave(double within = 4) {
        // Any new sound effect is taken for the wave, so nothing else may make a sound in the
        // meantime. If none comes in time the expectation fails and the time returned is simply
        // that of the timeout.
        size_t booms = h.EventsOf("sfx").size();
        EXPECT_TRUE(h.RunUntil([&] { return h.EventsOf("sfx").size() > booms; }, within));
        return h.engine().appTime();
    }
    // Puts the character on a burning bomb: out on the next physics step.
    void Blast(int seat, int cell = 0) {
        // The cell need not belong to the current wave. It is lit first and the character moved
        // onto it after, and two frames are enough for at least one physics step to see the
        // overlap.
        Object* c = Cell(cell);
        c->SetActive(true);
        Box(c)->SetEnabled(true);
        Object* who = Object::Find("Player " + std::to_string(seat));
        who->SetPosition(c->position());
        h.Frames(2);
    }
    nlohmann::json LastResult() {
        auto all = h.EventsOf("result");
        return all.empty() ? nlohmann::json() : all.back();
    }
};

}  // namespace

TEST_F(BombMatch, WaveTimelineWarnsExplodesBurnsAndHidesThenTheNextComes) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    // The test follows five waves and looks at all four bots on the way, so none of them may be
    // put out.
    Untouchable();
    double release = h.engine().appTime();
    EXPECT_EQ(Shown(), 0);
    double wave = NextWave(1.2);
    EXPECT_NEAR(wave - release, 1.0, 0.05) << "the first wave one second after the release";
    EXPECT_EQ(Shown(), 20);
    EXPECT_EQ(Clips("game4_boomno"), 20u) << "one clip per bomb";
    ASSERT_EQ(gm->lstUseBoom.size(), 20u);
    for (auto& c : gm->lstUseBoom) {
        EXPECT_EQ(Arm(c.get())->animation(), "1_Warning");
        EXPECT_FALSE(Box(c.get())->enabled());
    }
    // The safe list: exactly the cells outside the wave, in grid order.
    ASSERT_EQ(gm->lstSafe.size(), 28u);
    for (size_t i = 0; i + 1 < gm->lstSafe.size(); ++i)
        EXPECT_LT(gm->lstSafe[i]->SiblingIndex(), gm->lstSafe[i + 1]->SiblingIndex());
    for (auto& c : gm->lstSafe) EXPECT_FALSE(c->activeSelf());
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Seat(i)->isMoveAi);

    Object* bomb = gm->lstUseBoom[0].get();
    // Runs to a time counted from the start of the wave and not from the last step, so frame
    // rounding does not add up along the timeline. The stages it visits are the blast at 1.5 s,
    // the colliders on at 1.7, the bombs hidden at 2.5 and the next wave at 3.3.
    auto at = [&](double t) { h.RunUntil([&] { return h.engine().appTime() >= wave + t; }, 5); };
    at(1.45);
    EXPECT_EQ(Arm(bomb)->animation(), "1_Warning");
    at(1.55);
    EXPECT_EQ(Arm(bomb)->animation(), "2_Boom");
    EXPECT_EQ(Armed(), 0) << "the blast is harmless for its first 0.2 s";
    at(1.65);
    EXPECT_EQ(Armed(), 0);
    at(1.75);
    EXPECT_EQ(Armed(), 20);
    at(2.45);
    EXPECT_EQ(Armed(), 20);
    EXPECT_TRUE(Seat(1)->isMoveAi);
    at(2.55);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(Seat(1)->isMoveAi) << "bots stand once the bombs are gone";
    double next = NextWave(1);
    EXPECT_NEAR(next - wave, 3.3, 0.05);
    EXPECT_EQ(Shown(), 20);
    for (auto& c : gm->lstSafe) EXPECT_FALSE(c->activeSelf());

    // Every wave starts with every bomb harmless, those that burned in an earlier wave too:
    // a reused bomb must not kill during its warning.
    std::set<Object*> earlier;
    int reused = 0;
    for (int w = 2; w <= 5; ++w) {
        // The second wave is already up from the timeline above, so the loop waits only from the
        // third on.
        if (w > 2) NextWave(4);
        for (auto& c : gm->lstUseBoom) {
            EXPECT_FALSE(Box(c.get())->enabled()) << "wave " << w;
            // Reuse is counted before this wave's bombs are added, so a bomb is not matched with
            // itself. Four waves of 20 make 80 picks from 48 cells, so some must repeat; without a
            // repeat the collider check would prove nothing about used bombs.
            reused += earlier.count(c.get()) ? 1 : 0;
        }
        for (auto& c : gm->lstUseBoom) earlier.insert(c.get());
    }
    EXPECT_GT(reused, 0) << "the waves reuse bombs";
}

TEST_F(BombMatch, WavesGrowByOneBombPerTenSecondsOfPlayUpToTwentyEight) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    // The two readings at 9.9 and 10.1 s stand on either side of the first step.
    h.Run(9.9);
    EXPECT_EQ(gm->numBoom, 20);
    h.Run(0.2);
    EXPECT_EQ(gm->numBoom, 21);
    ASSERT_TRUE(h.Click("btnPause"));
    // 25 s would be worth two more bombs if paused time counted. Once resumed, 10 s bring the
    // played time to 20.1, just past the second step.
    h.Run(25);
    EXPECT_EQ(gm->numBoom, 21) << "paused time does not count";
    ASSERT_TRUE(h.Click("btnResum"));
    h.Run(10);
    EXPECT_EQ(gm->numBoom, 22);
    // Set by hand to save playing up to the limit. The next 10.1 s pass the 30 s mark, where a
    // missing limit would give 29.
    gm->numBoom = 28;
    h.Run(10.1);
    EXPECT_EQ(gm->numBoom, 28);
    NextWave();
    EXPECT_EQ(Shown(), 28);
    EXPECT_EQ(gm->lstSafe.size(), 20u);
}

TEST_F(BombMatch, PauseHoldsBurningBombsAndTheWaveLoopWhereTheyStand) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    double wave = NextWave(1.2);
    // 1.9 s into the wave the bombs are burning: they became deadly at 1.7 and hide at 2.5. That
    // leaves 0.6 s of burning and 1.4 s until the next wave at 3.3, the two times checked after
    // the resume.
    h.RunUntil([&] { return h.engine().appTime() >= wave + 1.9; }, 3);
    ASSERT_EQ(Armed(), 20);
    std::string clock = Label("txtTimeAllDown");
    Object* bomb = gm->lstUseBoom[0].get();
    ASSERT_TRUE(h.Click("btnPause"));
    float boomTime = Arm(bomb)->time();
    EXPECT_FALSE(Arm(bomb)->isPlaying());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Seat(i)->isMoveAi);
    size_t sfx = h.EventsOf("sfx").size();
    // Five seconds is more than the rest of the burn and of the wave loop together, so either of
    // them running on would show.
    h.Run(5);
    EXPECT_EQ(Armed(), 20) << "still deadly for the whole pause";
    EXPECT_EQ(Arm(bomb)->time(), boomTime);
    EXPECT_EQ(Label("txtTimeAllDown"), clock);
    EXPECT_EQ(h.EventsOf("sfx").size(), sfx) << "no wave comes while paused";
    EXPECT_TRUE(gm->panelPause->activeSelf());
    EXPECT_EQ(gm->panelPause->localScale(), Vec3::One()) << "the panel still scales in";

    ASSERT_TRUE(h.Click("btnResum"));
    double resumed = h.engine().appTime();
    EXPECT_TRUE(Arm(bomb)->isPlaying());
    h.RunUntil([&] { return Shown() == 0; }, 2);
    EXPECT_NEAR(h.engine().appTime() - resumed, 0.6, 0.1) << "the rest of the burn";
    double next = NextWave(2);
    EXPECT_NEAR(next - resumed, 1.4, 0.1) << "the rest of the 3.3 s";
    EXPECT_FALSE(gm->isPauseGame);
    EXPECT_NE(Label("txtTimeAllDown"), clock);
}

TEST_F(BombMatch, AfterAResumeBotsStandUntilTheNextWave) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    double wave = NextWave(1.2);
    h.RunUntil([&] { return h.engine().appTime() >= wave + 0.3; }, 1);
    ASSERT_TRUE(h.Click("btnPause"));
    h.Run(1);
    ASSERT_TRUE(h.Click("btnResum"));
    // This is only 0.9 s into the wave, with its bombs still up. The pause has cleared isMoveAi
    // and the resume does not set it again; that is left to the next wave.
    h.Run(0.6);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(Seat(i)->isMoveAi);
        EXPECT_EQ(Seat(i)->rb->velocity(), Vec2{}) << "seat " << i;
    }
    NextWave(4);
    EXPECT_TRUE(Seat(1)->isMoveAi);
}

TEST_F(BombMatch, PauseDuringTheCountdownHoldsItAndTheClockWaitsForTheRelease) {
    Load();
    h.ChooseSeats({"BOT", "BOT", "BOT", "BOT"});
    // The countdown is caught showing "2". The first press of back pauses it and the second lets
    // it go on.
    h.Run(1.2);
    ASSERT_EQ(Label("txtCountDownStart"), "2");
    h.engine().input().PressBack();  // the pause button is under the start panel
    h.Run(3);
    EXPECT_EQ(Label("txtCountDownStart"), "2");
    h.engine().input().PressBack();
    h.Run(1);
    // isPauseGame is true during the countdown as well, not just under the pause panel, and the
    // release is what clears it. That is why the match clock still stands at its full two minutes
    // here.
    EXPECT_TRUE(gm->isPauseGame) << "still counting down";
    EXPECT_EQ(Label("txtTimeAllDown"), "02:00");
    ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 2));
    EXPECT_FALSE(gm->isPauseGame);
}

TEST_F(BombMatch, BotsRunToTheNearestSafeCellAndStandOnIt) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    PlayerControll* bot = Seat(1);
    Object& o = bot->object();
    // Two cells 200 apart on either side of a point: exact distances, so ties are ties.
    Vec2 p{540, 960};
    Cell(0)->SetPosition(Vec3(p + Vec2{100, 0}));
    Cell(2)->SetPosition(Vec3(p + Vec2{-100, 0}));
    struct Case {
        Vec2 at;
        std::vector<int> safe;
        Vec2 want;  // zero: it stands
    };
    // The first two cases put the bot straight below or above one cell, 300 away, with the other
    // about 361 away. With both cells 100 away, the later in the list wins, so swapping the order
    // turns the bot round. At -149 it is 49 from the nearer cell and stands; at -151 it is 51 away
    // and runs. With no safe cell it stands too.
    for (const Case& c :
         {Case{p + Vec2{100, -300}, {0, 2}, {0, 1}}, Case{p + Vec2{-100, 300}, {2, 0}, {0, -1}},
          Case{p, {0, 2}, {-1, 0}},  // a tie goes to the later cell
          Case{p, {2, 0}, {1, 0}}, Case{p + Vec2{-149, 0}, {0, 2}, {}},
          Case{p + Vec2{-151, 0}, {0, 2}, {1, 0}}, Case{p, {}, {}}}) {
        o.SetPosition(Vec3(c.at));
        gm->lstSafe.clear();
        for (int n : c.safe) gm->lstSafe.push_back(Cell(n));
        Vec2 dir = bot->Vectarget(true);
        EXPECT_NEAR(dir.x, c.want.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(dir.y, c.want.y, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_EQ(bot->armature->animation(), c.want == Vec2{} ? "1-Idle" : "2-Run");
    }
    // The velocity takes the vector as it is.
    bot->SetDirectionAndzRot({1, 0});
    // A unit vector gives a speed of exactly power. The angle is in degrees, counted from the
    // right, so straight up is 90.
    EXPECT_EQ(bot->rb->velocity(), (Vec2{bot->power, 0}));
    EXPECT_FLOAT_EQ(bot->zRot, 0);
    bot->SetDirectionAndzRot({0, 1});
    EXPECT_FLOAT_EQ(bot->zRot, 90);
}

TEST_F(BombMatch, BotsSteerEveryHalfSecondDuringAWaveAndStandBetweenWaves) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    PlayerControll* bot = Seat(1);
    // 0.7 s after the release is still short of the first wave at 1.0 s.
    h.Run(0.7);
    EXPECT_EQ(bot->rb->velocity(), Vec2{}) << "no wave yet: it stands";
    EXPECT_EQ(bot->armature->animation(), "1-Idle");
    Untouchable();
    NextWave(1);
    // Put it far from any safe cell so it has to run.
    gm->lstSafe = {Cell(47)};
    bot->object().SetPosition(Cell(0)->position());
    // 0.55 s is just over the half second between two steerings, so the bot has chosen at least
    // once since it was moved and the safe list cut down to one cell.
    h.Run(0.55);
    Vec2 v = bot->rb->velocity();
    // The wanted direction is taken from where the bot is now. As it runs in a straight line
    // towards the cell, this is the same direction it chose at the start.
    Vec2 want = (Cell(47)->position().xy() - bot->object().position().xy()).Normalized();
    EXPECT_NEAR(v.Length(), bot->power, 1);
    EXPECT_GT(Vec2::Dot(v.Normalized(), want), 0.99f);
    EXPECT_NEAR(bot->object().localEuler().z, std::atan2(v.y, v.x) * kRad2Deg, 0.5f);
}

TEST_F(BombMatch, AHumanLeftWithABotLosesWhenOutAndTheLastHumanWins) {
    Start({"PLAYER", "BOT", "NONE", "PLAYER"});
    // One person and one bot are still in play after this, so the match must go on: a person going
    // out decides nothing while another person remains.
    Blast(1);
    EXPECT_TRUE(h.Result().is_null()) << "two still in play";
    EXPECT_TRUE(Seat(1)->isDead);
    EXPECT_EQ(Seat(1)->armature->animation(), "3-Die");
    EXPECT_EQ(Seat(1)->object().SiblingIndex(), 2) << "drawn at the third place";
    EXPECT_TRUE(Seat(1)->joystick->isLockJoy);
    // Now only the bot is left. That counts as a loss, not as a win for the bot, and it is marked
    // dead as well when the match closes.
    Blast(4, 5);
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["win"], false) << "a bot is the last one standing";
    EXPECT_EQ(h.EventsOf("result").size(), 1u);
    EXPECT_FALSE(MainCheck::Instance->isWin);
    EXPECT_TRUE(Seat(2)->isDead);
    EXPECT_EQ(Shown(), 0) << "the lose step hides every cell";

    Load();
    h.ChooseSeats({"PLAYER", "BOT", "NONE", "NONE"});
    Release();
    Blast(2);
    // The first match's result is still in the event list, so the second one is awaited as a count
    // of two and read as the newest.
    ASSERT_TRUE(h.RunUntil([&] { return h.EventsOf("result").size() == 2; }, 2));
    EXPECT_EQ(LastResult()["win"], true);
    EXPECT_EQ(LastResult()["winner"], "Player 1");
    EXPECT_EQ(Label("txtNotiWin"), "Player 1 win game");
}

TEST_F(BombMatch, TheOnlyPersonOutLosesAtOnceWhateverBotsAreLeft) {
    Start({"PLAYER", "BOT", "BOT", "BOT"});
    ASSERT_TRUE(gm->is1Player);
    // Three bots remain, unlike in the test above where the last person left just one. The match
    // must be decided within the two frames of the blast.
    Blast(1);
    EXPECT_TRUE(gm->decided()) << "the bots do not play on to the clock";
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["win"], false);
    EXPECT_TRUE(h.Result()["winner"].is_null());
    EXPECT_EQ(gm->lstTransPlayer.size(), 3u);
    EXPECT_NE(Label("txtTimeAllDown"), "00:00");
}

TEST_F(BombMatch, TwoOutInOneStepDecideOnceAndTheWaveFinishesAfterTheResult) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    double wave = NextWave(1.2);
    h.RunUntil([&] { return h.engine().appTime() >= wave + 0.5; }, 1);
    // Both onto one burning cell in the same step.
    Object* c = Cell(gm->lstSafe[0]->SiblingIndex());
    c->SetActive(true);
    Box(c)->SetEnabled(true);
    // Set 20 to either side of the centre, both characters overlap the same burning cell and go
    // out in the same physics step.
    Seat(1)->object().SetPosition(c->position() + Vec3{-20, 0, 0});
    Seat(2)->object().SetPosition(c->position() + Vec3{20, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(Seat(1)->isDead);
    EXPECT_TRUE(Seat(2)->isDead);
    EXPECT_TRUE(gm->isGameover);
    EXPECT_EQ(Shown(), 21) << "the wave goes on until the result step";
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.EventsOf("result").size(), 1u);
    EXPECT_EQ(Shown(), 0);
    size_t booms = Clips("game4_boomno");
    // Five seconds is longer than the 3.3 s from one wave to the next, so a loop still alive would
    // be heard.
    h.Run(5);
    EXPECT_EQ(Clips("game4_boomno"), booms) << "no wave after the result";
}

TEST_F(BombMatch, APersonRestingOnABombThatStartsBurningIsOut) {
    // A body at rest for half a second sleeps; the bomb must still catch it.
    Start({"PLAYER", "BOT", "NONE", "NONE"});
    // The bot is taken out of reach of the bombs, since its death would end the match before the
    // person's body has had time to sleep.
    Seat(2)->SetColliderEnabled(false);
    NextWave(1.2);
    Object* cell = gm->lstUseBoom[0].get();
    Seat(1)->object().SetPosition(cell->position());
    // The person is put down as the warning starts. At 1.2 s the bomb is still harmless and the
    // body asleep; 0.6 s later, at 1.8, the collider has been on for about 0.1 s and must have
    // caught it without any movement.
    h.Run(1.2);
    EXPECT_FALSE(Seat(1)->rb->IsAwake()) << "the person has not moved: its body sleeps";
    EXPECT_FALSE(Seat(1)->isDead);
    h.Run(0.6);
    EXPECT_TRUE(Seat(1)->isDead);
}

TEST_F(BombMatch, ReplayAndHomeWorkFromPauseAndTheResultPanel) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    ASSERT_TRUE(h.Click("btnPause"));
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnRePlay1"));
    EXPECT_EQ(h.engine().sceneName(), "Game4");
    // The replay has loaded the scene anew, so the game manager has to be looked up again before
    // anything else uses gm.
    gm = Object::Find("GameManager")->Get<GameManager>();
    h.ChooseSeats({"BOT", "BOT", "NONE", "NONE"});
    Release();
    NextWave(1.2);  // the pause of the old scene holds nothing of this one
    Blast(1);
    ASSERT_TRUE(h.RunToResult(2));
    // Set to true beforehand, so that finding it false after the click shows that going home has
    // cleared it.
    MainCheck::Instance->isContinue = true;
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnHomeWin"));
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_TRUE(MainCheck::Instance->isRePlay);
    EXPECT_FALSE(MainCheck::Instance->isContinue);
}

TEST_F(BombMatch, AdventureSeatsOnePersonAndFasterBotsAndAWinRaisesTheLevel) {
    MainCheck::Instance->isAdvanture = true;
    h.prefs().SetInt("level", 10);
    Load();
    EXPECT_FLOAT_EQ(Seat(3)->power, Seat(1)->power + 0.1f);
    // No seats are chosen in adventure mode; the loaded scene goes on to the release by itself.
    Release();
    EXPECT_EQ(Seat(1)->typePlayer, TypePlayer::player);
    // Each bot gets a burning cell of its own, numbered like its seat. The level is read straight
    // after the last one, before the result is awaited, because it is raised when the match is
    // decided.
    for (int seat : {2, 3, 4}) Blast(seat, seat);
    EXPECT_EQ(h.prefs().GetInt("level"), 11);
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["winner"], "Player 1");
    EXPECT_TRUE(Object::Find("btnContinue")->activeSelf());
}

TEST(BombDeterminism, ABotsOnlyMatchEndsWithAResultTheSameForTheSameSeed) {
    auto play = [](std::uint64_t seed) {
        // A missing result would dump as "null" both times and pass the comparison, so it is ruled
        // out here first.
        nlohmann::json r = testing_support::PlayBotsMatch("Game4", seed);
        EXPECT_FALSE(r.is_null()) << "no result";
        return r.dump();
    };
    std::string first = play(5);
    EXPECT_EQ(first, play(5));
}
