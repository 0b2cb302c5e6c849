/*
 * Checks how bots steer, how their markers are placed and what a pause holds still in Game7. Bots
 * run towards the markers in gm->lstP, which GetPointSafe puts on spots clear of the archers'
 * lanes, so the first two tests look at both ends of the same data. They only load the scene and
 * set positions by hand, while the pause tests play real matches. Times in those are taken from
 * appTime, which keeps running during a pause, so the length of the pause has to be subtracted.
 */
#include <cmath>

#include "archers_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"

using namespace engine;
using namespace game7_test;
using Scuffleton::Game7::PointCheck;
using TypePlayer = Scuffleton::PlayerControllBase::TypePlayer;

namespace {

// A bot let loose without a match running: only its own steering moves it.
PlayerControll* LooseBot(ArchersMatch& t, int seat) {
    PlayerControll* bot = t.Seat(seat);
    bot->typePlayer = TypePlayer::bot;
    // isDead also holds a character that was not hit, as a pause does to a person, so it has to be
    // cleared before the bot will move.
    bot->isDead = false;
    return bot;
}

// The sizes are asserted first: on a mismatch the helper returns before the loop can read past the
// end of the shorter list. The order counts, as entry i is compared with entry i.
void ExpectNear(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << i;
    }
}

}  // namespace

TEST_F(ArchersMatch, BotsRunToTheFirstOfTwoMarkersAndStandWhenThereOrWhenSteeringIsOff) {
    Load();
    // With two markers at known places the bot's choice can be foreseen; the six picks below would
    // soon show a random one.
    gm->lstP.resize(2);
    Object* first = gm->lstP[0].get();
    first->SetPosition({200, 300, 0});
    gm->lstP[1]->SetPosition({900, 1600, 0});
    PlayerControll* bot = LooseBot(*this, 1);
    bot->isMoveAi = true;
    for (int pick = 0; pick < 6; ++pick) {
        // Pushes the timer past its limit, so that the bot picks a marker within the next two
        // frames instead of about a second later.
        bot->timerChanceDerection = 1.01f;
        h.Frames(2);
        Vec2 want = (first->position().xy() - bot->object().position().xy()).Normalized();
        Vec2 v = bot->rb->velocity().Normalized();
        // Both vectors have length 1, so their dot product is the cosine of the angle between
        // them: 0.99 allows about 8 degrees.
        EXPECT_NEAR(Vec2::Dot(v, want), 1.0f, 0.01f) << "pick " << pick;
        EXPECT_NEAR(bot->rb->velocity().Length(), bot->power, 0.01f);
        EXPECT_EQ(bot->armature->animation(), "2-Run");
    }
    // Within 50 of its marker the bot stands and idles until its next pick.
    first->SetPosition(bot->object().position() + Vec3{30, 0, 0});
    bot->timerChanceDerection = 1.01f;
    h.Frames(2);
    EXPECT_EQ(bot->rb->velocity(), Vec2{});
    EXPECT_EQ(bot->armature->animation(), "1-Idle");

    // Steering off: it runs on for the rest of half a second, then stands facing 0.
    first->SetPosition({200, 300, 0});
    bot->timerChanceDerection = 1.01f;
    h.Frames(2);
    bot->isMoveAi = false;
    // 0.4 s and then 0.2 s more put one check on each side of the half second: still running at
    // 0.4, standing at 0.6.
    h.Run(0.4);
    EXPECT_GT(bot->rb->velocity().Length(), 1.0f);
    h.Run(0.2);
    EXPECT_EQ(bot->rb->velocity(), Vec2{});
    EXPECT_EQ(bot->zRot, 0.0f);
    EXPECT_EQ(bot->armature->animation(), "1-Idle");
}

TEST_F(ArchersMatch, SafePointsLandNearTheMiddleAndNotOnALane) {
    Load();
    Vec2 middle = gm->object().position().xy();
    // 1080 * 600 / 1920 = 337.5, the farthest a marker may lie from the middle.
    float radius = 1080.0f * 600.0f / 1920.0f;
    Object* marker = gm->lstP[0].get();
    auto* check = marker->Get<PointCheck>();
    for (int i = 0; i < 40; ++i) {
        gm->GetPointSafe(marker);
        EXPECT_LE(Vec2::Distance(marker->position().xy(), middle), radius + 0.01f);
        EXPECT_EQ(marker->position().xy(), gm->vecRan);
        EXPECT_TRUE(check->isSafe);
    }
    // A lane through the middle: spots on it are drawn again.
    Object* lane = Lane(0);
    Object* archer = gm->lstArchers[0].get();
    archer->SetPosition({middle.x - 600, middle.y, 0});
    archer->SetLocalRotation(0);
    // The lane starts at the archer, 600 left of the middle, and is 1200 long, so it ends 600
    // right of it and crosses the whole circle of radius 337.5. Its drawn size and its collider
    // box are separate values and are set alike.
    lane->size.x = 1200;
    auto* box = lane->Get<BoxCollider>();
    box->size = {1200, 14};
    box->offset = {600, 0};
    lane->SetActive(true);
    float reach = marker->Get<CircleCollider>()->radius;
    for (int i = 0; i < 40; ++i) {
        gm->GetPointSafe(marker);
        // The box is 14 high, 7 to each side of the middle line, so a marker is clear of it only
        // when its centre is at least its own radius plus 7 away.
        EXPECT_GE(std::abs(marker->position().y - middle.y), reach + 7 - 0.01f) << i;
        EXPECT_TRUE(check->isSafe);
    }
    // A lane over everything: the draws stop, and the marker says it is not safe.
    lane->size.y = 4000;
    // The box now reaches 2000 up and down and 600 to each side, beyond the 337.5 of the draws, so
    // no free spot exists.
    box->size = {1200, 4000};
    gm->GetPointSafe(marker);
    EXPECT_FALSE(check->isSafe);
    // The physics step reports a lane that comes over a marker.
    lane->SetActive(false);
    gm->GetPointSafe(marker);
    // The marker has to start out safe; GetPointSafe is not called again, so the change to false
    // comes from the contact alone.
    ASSERT_TRUE(check->isSafe);
    lane->SetActive(true);
    h.Frames(2);
    EXPECT_FALSE(check->isSafe);
}

TEST_F(ArchersMatch, PauseFreezesArrowsArchersBotsAndTheCycleAndResumeGoesOnFromThere) {
    Start({"BOT", "BOT", "PLAYER", "BOT"});
    FirstVolley();
    double shotAt = h.engine().appTime();
    h.Run(0.3);
    std::vector<Vec2> velocities = ArrowVelocities();
    ASSERT_TRUE(h.Click("btnPause"));
    double pausedAt = h.engine().appTime();
    // The places are read well into the pause and compared 2 s later, so movement up to the click
    // does not count.
    h.Run(0.6);
    std::vector<Vec2> where;
    for (auto& a : gm->lstArrUse) where.push_back(a->position().xy());
    float scale = gm->lstArrUse[0]->localScale().x;
    std::string clock = Label("txtTimeAllDown");
    h.Run(2);
    for (size_t i = 0; i < where.size(); ++i) {
        EXPECT_EQ(gm->lstArrUse[i]->position().xy(), where[i]);
        EXPECT_TRUE(gm->lstArrUse[i]->Get<Body>()->isKinematic());
    }
    EXPECT_EQ(gm->lstArrUse[0]->localScale().x, scale) << "the scale-in waits too";
    EXPECT_EQ(Label("txtTimeAllDown"), clock);
    EXPECT_FALSE(ArcherArm(0)->isPlaying());
    EXPECT_EQ(Seat(1)->rb->velocity(), Vec2{}) << "bots stop";
    EXPECT_FALSE(Seat(1)->isMoveAi);
    EXPECT_TRUE(Seat(3)->isDead) << "a person is frozen too";
    EXPECT_FALSE(Seat(3)->collider()->enabled()) << "and cannot be hit";
    // Saved speeds and arrows are matched by index, so lstArrUse must keep its order and length
    // while the game is paused.
    ExpectNear(gm->_lstPausedVelocity, velocities);

    ASSERT_TRUE(h.Click("btnResum"));
    Shield();  // the resume lets the characters be hit again
    EXPECT_FALSE(Seat(3)->isDead);
    double pause = h.engine().appTime() - pausedAt;
    h.Frames(1);
    ExpectNear(ArrowVelocities(), velocities);  // each arrow flies on as it was
    EXPECT_TRUE(ArcherArm(0)->isPlaying());
    EXPECT_TRUE(Seat(1)->isMoveAi);
    Ref<Object> firstArrow = gm->lstArrUse[0];
    ASSERT_TRUE(h.RunUntil([&] { return NextCycleCleared(firstArrow); }, 6));
    // With a pause of 2.7 s, say, the next volley comes 7.7 s after the first by appTime, and 5 s
    // once the pause is taken off.
    EXPECT_NEAR(h.engine().appTime() - shotAt - pause, 5.0, 0.05)
        << "the cycle waited out the pause";
    h.Run(0.6);
    EXPECT_FALSE(gm->panelPause->activeSelf());
}

TEST_F(ArchersMatch, APauseDuringTheCountdownHoldsItAndResumeDoesNotStartTheClockEarly) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    h.Run(1.2);
    h.engine().input().PressBack();
    h.Frames(2);
    ASSERT_TRUE(gm->panelPause->activeSelf());
    // 5 s would outlast the rest of the countdown if the pause did not hold it.
    h.Run(5);
    EXPECT_FALSE(gm->released()) << "the countdown is a delay of the tween facade";
    h.engine().input().PressBack();
    h.Frames(2);
    // The resume closes the panel but leaves this flag set, since it holds the match during the
    // countdown as well; the release clears it.
    EXPECT_TRUE(gm->isPauseGame);
    EXPECT_TRUE(h.RunUntil([&] { return gm->released(); }, 2.2));
    EXPECT_FALSE(gm->isPauseGame);
}
