/*
 * Plays kicker matches inside a test engine and checks how many kickers a cycle sends, their run,
 * pose and dash, pausing, bot choices and the end of a match. After Start has run to the release,
 * the manager's countTurn marks each new cycle, and NextCycle waits on it to give the timed checks
 * their starting point. The draws of kickers and of bot targets are random, so they are repeated
 * many times and judged by the set or number of outcomes. The last test instead compares two
 * matches played from one seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "games/game6/game_manager.h"
#include "games/game6/kicker.h"
#include "games/game6/player_controll.h"
#include "games/grid/lanes.h"
#include "match_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "shell/main_check.h"

using namespace engine;
using Scuffleton::MainCheck;
using Scuffleton::Game6::GameManager;
using Scuffleton::Game6::Kicker;
using Scuffleton::Game6::PlayerControll;
namespace Grid = Scuffleton::Grid;

namespace {

struct KickerMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    KickerMatch() : MatchFixture("Game6") {}

    // Every test here starts from the release.
    void Start(const std::vector<std::string>& seats) {
        // Qualified for the same reason as any hiding override: unqualified, it would call itself.
        MatchFixture::Start(seats);
        RunToRelease();
    }
    static bool Deadly(const Object* k) { return k->Get<BoxCollider>()->enabled(); }
    int Sounds() { return static_cast<int>(Clips("game6_cauthuchay")); }
    // Cycles are 3 s apart, so 3.5 is enough for any but a stalled one. The counter is compared
    // with its value on entry, so a cycle already under way does not count.
    double NextCycle(double within = 3.5) {
        int before = gm->countTurn;
        EXPECT_TRUE(h.RunUntil([&] { return gm->countTurn > before; }, within));
        return h.engine().appTime();
    }
};

}  // namespace

TEST_F(KickerMatch, KickersPerCycleFollowTheTableOfCycles) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    struct Row {
        int from, to, low, high;
    };
    // Only the two ends of each range are drawn, since a wrong boundary shows there: 6 must still
    // give 1 to 2, and 7 already 1 to 3. The 800 draws per row make it very unlikely that one of
    // at most four values is missed.
    for (const Row& r : {Row{1, 6, 1, 2}, Row{7, 12, 1, 3}, Row{13, 18, 2, 3}, Row{19, 24, 2, 4},
                         Row{25, 30, 2, 5}, Row{31, 60, 3, 5}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            for (int n : {r.from, r.to}) seen.insert(GameManager::DrawCount(n));
        // Comparing whole sets catches both a value that never comes and one outside the range.
        std::set<int> all;
        for (int k = r.low; k <= r.high; ++k) all.insert(k);
        EXPECT_EQ(seen, all) << "cycles " << r.from << "-" << r.to;
    }
}

TEST_F(KickerMatch, ACycleSendsApartKickersAndTakesTheirLinesOutOfTheSafeSet) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    double release = h.engine().appTime();
    for (int turn = 1; turn <= 3; ++turn) {
        double cycle = NextCycle(turn == 1 ? 1.2 : 3.2);
        if (turn == 1) {
            EXPECT_NEAR(cycle - release, 1.0, 0.05);
        }
        EXPECT_EQ(gm->countTurn, turn);
        EXPECT_EQ(gm->lstUseKicker.size(), static_cast<size_t>(gm->numCounter));
        // Turns 1 to 3 all fall into the first row of the table, which allows one or two kickers.
        EXPECT_GE(gm->numCounter, 1);
        EXPECT_LE(gm->numCounter, 2);
        EXPECT_TRUE(Grid::Apart(gm->lstUseKicker));
        std::set<Object*> chosen;
        for (auto& k : gm->lstUseKicker) chosen.insert(k.get());
        // Checks both ways: a chosen kicker must be deadly and one not chosen must be harmless,
        // including those left on by the cycle before.
        for (auto& k : gm->lstKicker) EXPECT_EQ(Deadly(k.get()), chosen.count(k.get()) == 1);
        // A set, because lines can share cells with each other or with 0, 7 and 14; a cell counted
        // twice would make the size of lstSafe come out too small below.
        std::set<int> off{0, 7, 14};
        for (auto& k : gm->lstUseKicker)
            for (int n : GameManager::KickerOf(k.get())->idTarget) off.insert(n);
        for (size_t n = 0; n < gm->lstMatrix.size(); ++n)
            EXPECT_EQ(gm->lstMatrix[n]->activeSelf(), off.count(static_cast<int>(n)) == 0) << n;
        EXPECT_EQ(gm->lstSafe.size(), gm->lstMatrix.size() - off.size());
        for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Seat(i)->isMoveAi);
    }
    // Three cycles with at least one kicker each give three sounds or more.
    EXPECT_GE(Sounds(), 3) << "one run sound per chosen kicker";
}

TEST_F(KickerMatch, AKickerRunsInStandsReadyOneSecondDashesAndIsBackAtOnce) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    double cycle = NextCycle(1.2);
    Object* k = gm->lstUseKicker[0].get();
    Kicker* kicker = GameManager::KickerOf(k);
    EXPECT_EQ(kicker->anim->animation(), "2_Run");
    ASSERT_TRUE(h.RunUntil([&] { return kicker->anim->animation() == "1_Ready"; }, 2.5));
    double ready = h.engine().appTime();
    EXPECT_LT(ready - cycle, 0.8) << "it reaches the grid early in its approach";
    EXPECT_TRUE(kicker->audio()->mute());
    Vec2 edge = k->anchoredPosition();
    // Stops short of the full second of the pose, so any movement up to here would be too early.
    h.Run(0.9);
    EXPECT_EQ(k->anchoredPosition(), edge) << "stands at the grid's edge";
    ASSERT_TRUE(h.RunUntil([&] { return kicker->anim->animation() == "2_Run"; }, 0.3));
    EXPECT_NEAR(h.engine().appTime() - ready, 1.0, 0.05);
    EXPECT_FALSE(kicker->audio()->mute());
    Vec2 before = k->anchoredPosition();
    h.Run(0.5);
    EXPECT_GT(Vec2::Distance(before, k->anchoredPosition()), 300) << "the dash crosses fast";
    // Back at its waiting place at once, not by sliding: a frame before it was far across.
    Vec2 last = k->anchoredPosition();
    // The predicate stores the position until the kicker is home, so afterwards last holds where
    // it was one check earlier. A gap of over 1000 from there can only be a jump.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (k->anchoredPosition() == kicker->posBegin) return true;
            last = k->anchoredPosition();
            return false;
        },
        0.7));
    EXPECT_GT(Vec2::Distance(last, kicker->posBegin), 1000);
    EXPECT_TRUE(kicker->audio()->mute());
    EXPECT_TRUE(Deadly(k)) << "still on until the next cycle";
    // Just past the 3 s cycle, so the second one has begun.
    RunTo(cycle + 3.05);
    EXPECT_EQ(gm->countTurn, 2);
}

TEST_F(KickerMatch, PauseInTheReadyPoseLengthensItAndResumeUnmutesEveryKicker) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    NextCycle(1.2);
    Kicker* kicker = GameManager::KickerOf(gm->lstUseKicker[0].get());
    ASSERT_TRUE(h.RunUntil([&] { return kicker->anim->animation() == "1_Ready"; }, 2.5));
    // Taken before the pause on purpose: appTime runs on while paused, so the pause shows up in
    // the measured length of the pose.
    double ready = h.engine().appTime();
    h.Run(0.4);
    ASSERT_TRUE(h.Click("btnPause"));
    for (auto& k : gm->lstKicker) {
        EXPECT_TRUE(GameManager::KickerOf(k.get())->audio()->mute());
        EXPECT_FALSE(GameManager::KickerOf(k.get())->anim->isPlaying());
    }
    h.Run(3);
    EXPECT_EQ(kicker->anim->animation(), "1_Ready");
    ASSERT_TRUE(h.Click("btnResum"));
    // This includes the kicker in its ready pose, which was silent before the pause: resuming does
    // not restore the earlier state but unmutes them all.
    for (auto& k : gm->lstKicker) EXPECT_FALSE(GameManager::KickerOf(k.get())->audio()->mute());
    EXPECT_TRUE(kicker->anim->isPlaying());
    ASSERT_TRUE(h.RunUntil([&] { return kicker->anim->animation() == "2_Run"; }, 1));
    // 1 s of pose, 3 s held and three frames of a 60th make 4.05 s, with 0.08 allowed either way.
    EXPECT_NEAR(h.engine().appTime() - ready, 1.0 + 3 + 3.0 / 60, 0.08)
        << "1 s of ready, plus the pause";
    EXPECT_FALSE(Seat(1)->isMoveAi) << "bots wait for the next cycle";
}

TEST_F(KickerMatch, BotsPickARandomSafeCellButNeverTheLastAndKeepFacingWhenTheyStand) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    PlayerControll* bot = Seat(1);
    Object* a = gm->lstMatrix[20].get();
    Object* b = gm->lstMatrix[40].get();
    // Straight above cell 20, so picking that cell gives exactly (0, -1) and picking cell 40 would
    // give another heading.
    bot->object().SetPosition(a->position() + Vec3{0, 400, 0});
    gm->lstSafe = {gm->lstMatrix[20], gm->lstMatrix[40]};
    for (int i = 0; i < 20; ++i) {
        Vec2 dir = bot->Vectarget(true);
        EXPECT_NEAR(dir.x, 0, 1e-4f);
        EXPECT_NEAR(dir.y, -1, 1e-4f) << "always the first of two";
    }
    std::map<Object*, int> picks;
    gm->lstSafe = {gm->lstMatrix[20], gm->lstMatrix[22], gm->lstMatrix[40]};
    for (int i = 0; i < 200; ++i) {
        Vec2 dir = bot->Vectarget(true);
        for (auto& c : gm->lstSafe) {
            // Vectarget returns only a heading, so the picked cell is found by comparing it with
            // the unit vector towards each candidate.
            Vec2 want = (c->position().xy() - bot->object().position().xy()).Normalized();
            if (Vec2::Distance(dir, want) < 1e-3f) ++picks[c.get()];
        }
    }
    // With the last cell left out, 200 draws over two cells give about 100 each; 50 leaves wide
    // room for chance.
    EXPECT_GT(picks[gm->lstMatrix[20].get()], 50);
    EXPECT_GT(picks[gm->lstMatrix[22].get()], 50);
    EXPECT_EQ(picks[b], 0);
    // A list of one is the exception: its only cell is also the last, yet it is used. Being 20
    // away counts as arrived.
    gm->lstSafe = {gm->lstMatrix[40]};
    bot->object().SetPosition(b->position() + Vec3{20, 0, 0});
    EXPECT_EQ(bot->Vectarget(true), Vec2{}) << "one cell, and it is there";
    EXPECT_EQ(bot->armature->animation(), "1-Idle");

    // Standing between cycles it keeps its heading.
    bot->object().SetLocalRotation(135);
    bot->isMoveAi = false;
    bot->timerChanceDerection = 1;
    h.Run(0.3);
    EXPECT_EQ(bot->rb->velocity(), Vec2{});
    EXPECT_FLOAT_EQ(bot->object().localEuler().z, 135);
}

TEST_F(KickerMatch, EveryCountUpToFiveHasAnApartChoiceAndABadSceneStillEnds) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    for (int count = 1; count <= 5; ++count)
        for (int i = 0; i < 20; ++i) {
            Grid::Units pick = Grid::DrawApart(count, gm->lstKicker);
            EXPECT_EQ(pick.size(), static_cast<size_t>(count));
            EXPECT_TRUE(Grid::Apart(pick));
        }
    // A scene where every kicker waits at the same place: no two can ever go together.
    Grid::UnitList stacked;
    for (int i = 0; i < 6; ++i) {
        // These objects have a name and a place but no Kicker, so the draw has to work from their
        // positions alone.
        Object* o = Object::Create("k", h.engine().canvas());
        o->SetAnchored({100, 100});
        stacked.push_back(o);
    }
    for (int count : {1, 3, 5, 6, 40}) {
        Grid::Units pick = Grid::DrawApart(count, stacked);
        // The first kicker always fits and no second one can join it, so the answer is 1 even for
        // a count of 1 or for 40, which exceeds the six in the list.
        EXPECT_EQ(pick.size(), 1u) << count;
    }
    // Nothing asked for, or nothing to choose from, gives an empty choice and not an endless
    // search.
    EXPECT_TRUE(Grid::DrawApart(0, stacked).empty());
    EXPECT_TRUE(Grid::DrawApart(3, Grid::UnitList{}).empty());
}

TEST_F(KickerMatch, ABotLeftLastLosesAndHomeFromTheResultKeepsContinue) {
    Start({"PLAYER", "BOT", "NONE", "NONE"});
    Object* k = gm->lstKicker[0].get();
    // Switching the box on makes the waiting kicker deadly without a cycle, so the test decides
    // who is hit and when.
    k->Get<BoxCollider>()->SetEnabled(true);
    Seat(1)->object().SetPosition(k->position());
    h.Frames(2);
    EXPECT_TRUE(Seat(1)->isDead);
    EXPECT_EQ(Seat(1)->object().SiblingIndex(), 2);
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["win"], false);
    EXPECT_FALSE(k->activeSelf()) << "the result step hides the kickers";
    // Set by hand so that the check after Home can tell a kept flag from one that was cleared.
    MainCheck::Instance->isContinue = true;
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnHomeWin"));
    EXPECT_EQ(h.engine().sceneName(), "MainMenu") << "at once";
    EXPECT_TRUE(MainCheck::Instance->isContinue);
    EXPECT_TRUE(MainCheck::Instance->isRePlay);
}

TEST(KickerDeterminism, ABotsOnlyMatchEndsWithAResultTheSameForTheSameSeed) {
    auto play = [](std::uint64_t seed) {
        // The result is compared as dumped text, so a difference in any field fails the test, not
        // just another winner.
        nlohmann::json r = testing_support::PlayBotsMatch("Game6", seed);
        EXPECT_FALSE(r.is_null()) << "no result";
        return r.dump();
    };
    std::string first = play(3);
    EXPECT_EQ(first, play(3));
}
