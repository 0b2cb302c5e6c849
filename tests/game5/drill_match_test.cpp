/*
 * Plays drill matches inside a test engine and checks cycle timing, the path of a unit, pausing,
 * bot choices, losing and the walls. The fixture's tests share one pattern: Start seats the
 * players and runs to the release, game time is moved on by Run, RunTo or RunUntil, and then the
 * manager's lists and flags are read. A cycle is recognised by its new drill sounds, so NextCycle
 * gives the time that the timed checks count from. Several tests write to the manager or a
 * collider directly to force a situation, which works only after Start has set up the match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "games/game5/game_manager.h"
#include "games/game5/head_counter_sink.h"
#include "games/game5/player_controll.h"
#include "match_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "shell/main_check.h"

using namespace engine;
using Scuffleton::MainCheck;
using Scuffleton::Game5::GameManager;
using Scuffleton::Game5::HeadCounterSink;
using Scuffleton::Game5::PlayerControll;

namespace {

struct DrillMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    DrillMatch() : MatchFixture("Game5") {}

    // Every test here starts from the release.
    void Start(const std::vector<std::string>& seats) {
        // The call is qualified because this Start hides the base one; a plain call would recurse
        // without end.
        MatchFixture::Start(seats);
        RunToRelease();
    }
    static HeadCounterSink* Head(const Object* unit) { return GameManager::HeadOf(unit); }
    static bool Deadly(const Object* unit) { return unit->Get<BoxCollider>()->enabled(); }
    int Sounds() { return static_cast<int>(Clips("game5_khoan")); }
    // Runs until the next cycle starts; returns the game time it did.
    double NextCycle(double within = 4.5) {
        // The count grows over the whole match, so it is taken before running; only a sound that
        // starts from here on ends the wait.
        int before = Sounds();
        EXPECT_TRUE(h.RunUntil([&] { return Sounds() > before; }, within));
        return h.engine().appTime();
    }
    // The first unit whose name, side (sign of its parked coordinate) and line match.
    Object* UnitOn(const std::string& name, float side, float line) {
        for (auto& u : gm->lstCounterSink) {
            // The parked place is compared, not the current one, so a unit is found even while it
            // is out on its drive.
            Vec2 a = Head(u.get())->posBegin;
            bool horizontal = name == "counterSinkHorizontal";
            // A horizontal unit drives along x, so x tells its side and y its line; for a vertical
            // one they swap. With side -1 and line -67.5, a horizontal unit matches if its parked
            // x is negative and its y lies within 1 of -67.5.
            float parked = horizontal ? a.x : a.y, across = horizontal ? a.y : a.x;
            if (u->name == name && parked * side > 0 && std::abs(across - line) < 1) return u.get();
        }
        return nullptr;
    }
    // A solid "Barrier" of 100 x 100 on a cell, where a drill head meets it: the arena has
    // none of its own.
    Object* PlaceBarrier(int cell) {
        Object* grid = gm->BGmatrix.get();
        Object* b = Object::Create("Barrier", grid->parent());
        // Copying position() rather than localPosition puts the barrier on the cell even though
        // the two may have different parents.
        b->SetPosition(gm->lstMatrix[static_cast<size_t>(cell)]->position());
        auto* box = b->Add<BoxCollider>();
        box->size = {100, 100};
        box->layer = grid->Get<BoxCollider>()->layer;  // the layer the heads look for
        return b;
    }
};

}  // namespace

TEST_F(DrillMatch, ACycleWarnsDrivesAndMarksTheCellsItWillSweep) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    double release = h.engine().appTime();
    double cycle = NextCycle(1.2);
    EXPECT_NEAR(cycle - release, 1.0, 0.05);
    // This one is an ASSERT because the test later indexes the list.
    ASSERT_EQ(gm->lstUseCounterSink.size(), 3u);
    EXPECT_EQ(Sounds(), 3) << "one drill sound per chosen unit";
    EXPECT_TRUE(Scuffleton::Grid::Apart(gm->lstUseCounterSink));
    // The marking: never-safe cells and the chosen lines are off, the rest on, in order.
    std::vector<bool> swept(gm->lstMatrix.size(), false);
    // Cells 0, 7 and 14 count as swept whichever units were chosen.
    for (int n : {0, 7, 14}) swept[static_cast<size_t>(n)] = true;
    for (auto& u : gm->lstUseCounterSink)
        for (int n : Head(u.get())->idTarget) swept[static_cast<size_t>(n)] = true;
    // Filled in rising cell order; the vector comparison below also checks order, so lstSafe must
    // hold exactly the cells left on, in that order.
    std::vector<Object*> want;
    for (size_t n = 0; n < swept.size(); ++n) {
        EXPECT_EQ(gm->lstMatrix[n]->activeSelf(), !swept[n]) << "cell " << n;
        if (!swept[n]) want.push_back(gm->lstMatrix[n].get());
    }
    std::vector<Object*> safe;
    for (auto& c : gm->lstSafe) safe.push_back(c.get());
    EXPECT_EQ(safe, want);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Seat(i)->isMoveAi);

    // The warning shake: harmless, the unit's figure jitters while the parked unit stays put.
    Object* unit = gm->lstUseCounterSink[0].get();
    HeadCounterSink* head = Head(unit);
    // The animation sits on an object of its own. The shake moves that one, so the unit's anchored
    // position, and with it the start of the drive, is not disturbed.
    Object* figure = &head->anim->object();
    RunTo(cycle + 0.6);
    EXPECT_TRUE(head->warning());
    EXPECT_FALSE(Deadly(unit));
    EXPECT_EQ(unit->anchoredPosition(), head->posBegin);
    float jitter = figure->localPosition().xy().Length();
    EXPECT_GT(jitter, 0);
    // A shift of up to 20 on each axis has a length of at most 20 times the root of 2, about
    // 28.28; the 0.01 takes up rounding.
    EXPECT_LE(jitter, 20 * std::sqrt(2.0f) + 0.01f);
    // The warning lasts 1.2 s, so 1.25 is just inside the drive.
    RunTo(cycle + 1.25);
    EXPECT_FALSE(head->warning());
    EXPECT_EQ(figure->localPosition(), Vec3{}) << "drawn where its colliders are again";
    EXPECT_TRUE(Deadly(unit)) << "the drive is deadly";
    EXPECT_EQ(head->anim->animation(), "2_Turned");
    RunTo(cycle + 1.45);
    bool horizontal = unit->name == "counterSinkHorizontal";
    // The distance from the middle along the drive axis. Taking the absolute value lets one check
    // serve units from either side: it shrinks as the unit comes in.
    auto along = [&](Vec2 v) { return std::abs(horizontal ? v.x : v.y); };
    EXPECT_LT(along(unit->anchoredPosition()), along(head->posBegin) - 150) << "on its way across";

    double next = NextCycle();
    EXPECT_NEAR(next - cycle, 3.8, 0.05);
    for (auto& u : gm->lstCounterSink) EXPECT_FALSE(Deadly(u.get())) << "all harmless again";
}

TEST_F(DrillMatch, AUnitTurnsBackWhereItLeavesTheGridOrMeetsAPillar) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    Untouchable();
    PlaceBarrier(0);
    PlaceBarrier(7);
    gm->isGameover = true;  // after the first cycle the test drives the units itself
    // Six seconds outlast a full 3.8 s cycle, so a unit already sent out is parked again before
    // the test drives it.
    h.Run(6);
    struct Case {
        const char* name;
        // Lines lie 135 apart: row r is at y = 472.5 - 135r and column c at x = -337.5 + 135c. Row
        // 4 gives -67.5 and column 3 gives 67.5. The sign of side picks one of the two units that
        // share a line.
        float side, line;
        float stopsNear;  // the coordinate along its line where the head turns it back
    };
    // Row 4 from the left leaves the grid on the right, column 3 from above at the bottom;
    // row 0 from the right meets the pillar on cell 0; column 1 from below the one on cell 7.
    for (const Case& c : {Case{"counterSinkHorizontal", -1, -67.5f, -35},
                          Case{"counterSinkVertical", +1, 67.5f, 30},
                          Case{"counterSinkHorizontal", +1, 472.5f, 205},
                          Case{"counterSinkVertical", -1, -202.5f, -350}}) {
        Object* unit = UnitOn(c.name, c.side, c.line);
        ASSERT_NE(unit, nullptr) << c.name << " " << c.line;
        HeadCounterSink* head = Head(unit);
        bool horizontal = std::string(c.name) == "counterSinkHorizontal";
        // Signed, unlike a distance from the middle, because stopsNear tells on which side of the
        // middle the unit turns.
        auto along = [&] {
            return horizontal ? unit->anchoredPosition().x : unit->anchoredPosition().y;
        };
        head->MoveCounterSink(false);
        // The head switches to "1_Idle" as it turns back, so the wait ends on that frame and the
        // position read next is the turning point.
        ASSERT_TRUE(h.RunUntil([&] { return head->anim->animation() == "1_Idle"; }, 1.2));
        EXPECT_NEAR(along(), c.stopsNear, 25) << c.name << " " << c.line;
        double turned = h.engine().appTime();
        Vec2 home = head->posBegin;
        // Exact equality is meant: the return has to end on posBegin itself, or the next drive
        // would start from a shifted place.
        ASSERT_TRUE(h.RunUntil([&] { return unit->anchoredPosition() == home; }, 4));
        EXPECT_GE(h.engine().appTime() - turned, 1.5 - 0.05) << "the return takes 1.5 s or more";
    }
}

TEST_F(DrillMatch, ALongFrameThatCarriesTheHeadOutOfTheGridStillTurnsItBack) {
    // Frames of a third of a second (the longest the engine takes) move a driving unit some
    // 300 units at once: its head goes from deep inside the grid to beyond its far edge.
    Start({"BOT", "BOT", "NONE", "NONE"});
    Untouchable();
    gm->isGameover = true;  // no cycles of its own
    h.Run(6);
    Object* unit = UnitOn("counterSinkHorizontal", -1, -67.5f);
    ASSERT_NE(unit, nullptr);
    HeadCounterSink* head = Head(unit);
    head->MoveCounterSink(false);
    // Tick is called on the engine itself to choose the frame length. Five frames of a third of a
    // second give the drive about 1.67 s; the loop ends either way, so the animation is checked
    // again after it.
    for (int i = 0; i < 5 && head->anim->animation() != "1_Idle"; ++i) h.engine().Tick(1.0f / 3);
    EXPECT_EQ(head->anim->animation(), "1_Idle") << "turned back";
    ASSERT_TRUE(h.RunUntil([&] { return unit->anchoredPosition() == head->posBegin; }, 4));
}

TEST_F(DrillMatch, AUnitThatNeverTurnsBackStaysAtTheMiddleUntilTheNextCycle) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    double cycle = NextCycle(1.2);
    Object* unit = gm->lstUseCounterSink[0].get();
    // A zero mask matches no layer, so the head gets no contact to turn on. The unit's own box is
    // untouched, which is why it can still be deadly later.
    unit->Get<Scuffleton::Game5::HeadSense>()->sensor->collidesWith = 0;  // it senses nothing
    // This is well past the 1.2 s warning and the drive, yet before the next cycle at 3.8 s.
    RunTo(cycle + 3.0);
    EXPECT_EQ(Head(unit)->anim->animation(), "2_Turned");
    // The middle is 0 on the drive axis only; the other coordinate stays that of the unit's line.
    Vec2 mid = unit->name == "counterSinkHorizontal" ? Vec2{0, Head(unit)->posBegin.y}
                                                     : Vec2{Head(unit)->posBegin.x, 0};
    EXPECT_EQ(unit->anchoredPosition(), mid);
    EXPECT_TRUE(Deadly(unit));
    NextCycle();
    EXPECT_FALSE(Deadly(unit)) << "the next cycle switches it off";
}

TEST_F(DrillMatch, PauseInTheWarningShakeHoldsShakeDriveAndCycleAndResumeGoesOn) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    double cycle = NextCycle(1.2);
    // Pausing 0.5 s into the cycle leaves 0.7 s of the 1.2 s shake and 3.3 s of the 3.8 s cycle,
    // the two values checked after the resume.
    RunTo(cycle + 0.5);
    Object* unit = gm->lstUseCounterSink[0].get();
    ASSERT_TRUE(h.Click("btnPause"));
    Object* figure = &Head(unit)->anim->object();
    Vec3 held = figure->localPosition();
    int sounds = Sounds();
    // Longer than a whole cycle, so a timer that ran on during the pause would show up as a new
    // sound or a deadly unit.
    h.Run(6);
    EXPECT_EQ(figure->localPosition(), held) << "the shake stands still";
    EXPECT_TRUE(Head(unit)->warning());
    EXPECT_FALSE(Deadly(unit));
    EXPECT_EQ(Sounds(), sounds) << "no new cycle while paused";
    EXPECT_FALSE(Head(unit)->anim->isPlaying());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Seat(i)->isMoveAi);

    ASSERT_TRUE(h.Click("btnResum"));
    // appTime keeps counting through a pause, so what is left is measured from here and not from
    // the start of the cycle.
    double resumed = h.engine().appTime();
    EXPECT_TRUE(Head(unit)->anim->isPlaying());
    ASSERT_TRUE(h.RunUntil([&] { return Deadly(unit); }, 2));
    EXPECT_NEAR(h.engine().appTime() - resumed, 0.7, 0.1) << "the rest of the 1.2 s shake";
    EXPECT_EQ(Head(unit)->anim->animation(), "2_Turned");
    h.Run(0.6);
    EXPECT_FALSE(Seat(1)->isMoveAi) << "bots wait for the next cycle";
    EXPECT_EQ(Seat(1)->rb->velocity(), Vec2{});
    double next = NextCycle();
    EXPECT_NEAR(next - resumed, 3.3, 0.1) << "the rest of the 3.8 s";
    EXPECT_TRUE(Seat(1)->isMoveAi);
}

TEST_F(DrillMatch, BotsHeadForTheNearestSafeCellWhichIsNeverAPillarCell) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    for (int i = 0; i < 4; ++i) {
        NextCycle();
        for (auto& c : gm->lstSafe)
            for (int n : {0, 7, 14})
                EXPECT_NE(c.get(), gm->lstMatrix[static_cast<size_t>(n)].get());
    }
    PlayerControll* bot = Seat(1);
    Object* cell = gm->lstMatrix[20].get();
    // The farther cell is put first, so taking the head of the list instead of the nearest cell
    // would fail.
    gm->lstSafe = {gm->lstMatrix[47], gm->lstMatrix[20]};
    // Straight below the cell, so the heading must be the unit vector (0, 1) whatever the distance
    // of 300.
    bot->object().SetPosition(cell->position() + Vec3{0, -300, 0});
    Vec2 dir = bot->Vectarget(true);
    EXPECT_NEAR(dir.x, 0, 1e-4f);
    EXPECT_NEAR(dir.y, 1, 1e-4f);
    // An offset of (30, 30) is about 42 from the centre and already counts as arrived: the bot
    // gets no heading and idles.
    bot->object().SetPosition(cell->position() + Vec3{30, 30, 0});
    EXPECT_EQ(bot->Vectarget(true), Vec2{});
    EXPECT_EQ(bot->armature->animation(), "1-Idle");
    // With no safe cell left the bot stands still and logs it, instead of reading from an empty
    // list.
    gm->lstSafe.clear();
    EXPECT_EQ(bot->Vectarget(true), Vec2{});
    EXPECT_TRUE(h.Logged("Safe empty"));
}

TEST_F(DrillMatch, AChoiceThatCannotBeApartStillEndsAndIsApart) {
    // Asking for every unit at once: no such choice exists; the cycle must still come round.
    Start({"BOT", "BOT", "BOT", "BOT"});
    Untouchable();
    gm->numCounter = 24;
    NextCycle(1.2);
    EXPECT_TRUE(Scuffleton::Grid::Apart(gm->lstUseCounterSink));
    // The upper bound shows that the draw settled for fewer than asked; the lower one that it did
    // not give up after a single unit.
    EXPECT_GE(gm->lstUseCounterSink.size(), 2u);
    EXPECT_LT(gm->lstUseCounterSink.size(), 24u);
    // More than there are units, so here the list itself runs out before the count is met.
    gm->numCounter = 99;
    NextCycle();
    EXPECT_TRUE(Scuffleton::Grid::Apart(gm->lstUseCounterSink));
}

TEST_F(DrillMatch, TheOnlyPersonOutLosesAtOnceAndWithTwoPersonsABotLeftLastLoses) {
    // Before the first cycle: a deadly unit run through characters one by one.
    Object* unit = nullptr;
    auto hit = [&](int seat) {
        // The character is put onto the unit rather than the unit driven at it; the two frames let
        // the physics step report the contact.
        Seat(seat)->object().SetPosition(unit->position());
        h.Frames(2);
    };
    auto arm = [&] {
        unit = gm->lstCounterSink[0].get();
        unit->Get<BoxCollider>()->SetEnabled(true);
    };

    Start({"PLAYER", "BOT", "BOT", "NONE"});
    arm();
    hit(1);
    EXPECT_TRUE(gm->decided()) << "the bots do not play on";
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["win"], false);
    // Of three seats the person is gone and the two bots remain, although the match is over.
    EXPECT_EQ(gm->lstTransPlayer.size(), 2u);

    Start({"PLAYER", "PLAYER", "BOT", "NONE"});
    arm();
    hit(1);
    EXPECT_TRUE(Seat(1)->isDead);
    EXPECT_FALSE(gm->decided()) << "the other person plays on";
    EXPECT_TRUE(Seat(3)->collider()->enabled()) << "the bot can still be hit";
    EXPECT_EQ(Seat(1)->object().SiblingIndex(), 2);
    hit(2);
    // Events of both matches add up in the harness, so the second result is the one that makes
    // two, and back() is the newest.
    ASSERT_TRUE(h.RunUntil([&] { return h.EventsOf("result").size() == 2; }, 2));
    EXPECT_EQ(h.EventsOf("result").back()["win"], false) << "a bot is the last one";
    EXPECT_FALSE(unit->activeSelf()) << "the result step hides the units";
    EXPECT_TRUE(Seat(3)->isDead) << "frozen";
}

TEST_F(DrillMatch, PushingAgainstAPillarTurnsACharacterAtRandom) {
    Start({"PLAYER", "BOT", "NONE", "NONE"});
    Object* pillar = PlaceBarrier(20);
    PlayerControll* p = Seat(1);
    // The box reaches 50 from its centre, so the character starts just below it and the upward
    // stick presses it on.
    p->object().SetPosition(pillar->position() + Vec3{0, -100, 0});
    h.engine().input().HoldStick(1, {0, 1});  // keep pushing into it
    h.Run(0.5);
    Vec2 seen = p->rb->velocity();
    bool turned = false;
    for (int i = 0; i < 10 && !turned; ++i) {
        h.Frames(1);
        // A turn must differ both from the velocity seen before and from (0, power), the plain
        // upward push; otherwise an unhindered step would pass for a random heading.
        turned = p->rb->velocity() != seen && p->rb->velocity() != Vec2{0, p->power};
    }
    EXPECT_TRUE(turned) << "the contact gives it random headings";
    h.engine().input().ReleaseStick(1);
}

TEST_F(DrillMatch, TheWallsAroundTheGridHoldCharactersIn) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    Object* grid = gm->BGmatrix.get();
    Vec2 half = grid->size * 0.5f, centre = grid->position().xy();
    // A wall stops the rim of the circle, so the character's centre comes to rest one radius
    // inside the grid's edge. The two pairs of checks pin it there to within 2 units.
    float radius = Seat(1)->object().Get<CircleCollider>()->radius;
    h.engine().input().HoldStick(1, {0, -1});  // seat 1 starts on the second row from below
    h.engine().input().HoldStick(4, {-1, 0});  // seat 4 on the left edge
    h.Run(0.9);                                // before the first units are deadly
    EXPECT_GT(Seat(1)->object().position().y, centre.y - half.y + radius - 2);
    EXPECT_GT(Seat(4)->object().position().x, centre.x - half.x + radius - 2);
    EXPECT_LT(Seat(1)->object().position().y, centre.y - half.y + radius + 2) << "at the wall";
    EXPECT_LT(Seat(4)->object().position().x, centre.x - half.x + radius + 2) << "at the wall";
    h.engine().input().ReleaseStick(1);
    h.engine().input().ReleaseStick(4);
}

TEST_F(DrillMatch, HomeLeavesATenthOfASecondAfterTheButton) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    ASSERT_TRUE(h.Click("btnPause"));
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnHomePause"));
    EXPECT_EQ(h.engine().sceneName(), "Game5") << "not at once";
    // The delay is 0.1 s; 0.15 leaves a few frames to spare.
    h.Run(0.15);
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_FALSE(MainCheck::Instance->isRePlay);
}

TEST(DrillDeterminism, ABotsOnlyMatchEndsWithAResultTheSameForTheSameSeed) {
    auto play = [](std::uint64_t seed) {
        nlohmann::json r = testing_support::PlayBotsMatch("Game5", seed);
        // Two missing results would both dump as "null" and compare equal, so this check keeps the
        // comparison meaningful.
        EXPECT_FALSE(r.is_null()) << "no result";
        return r.dump();
    };
    std::string first = play(7);
    EXPECT_EQ(first, play(7));
}
