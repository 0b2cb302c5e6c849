/*
 * Follows the archers of Game7 through their cycle: they aim, show their lanes, shoot one arrow
 * each and start again 5 s later, with a second volley in between once the clock is at 60 or less.
 * aimedTargets() fills shortly before a volley and is empty again after the cycle's last one, so
 * the tests use it as the sign that a cycle is near. Archers, targets and arrows are matched by
 * index: arrow a of a volley belongs to archer a and target a.
 */
#include <algorithm>
#include <cmath>

#include "archers_fixture.h"
#include "platform/core/engine.h"

using namespace engine;
using namespace game7_test;

namespace {

// Angle in degrees counter-clockwise from the x axis, the same measure as worldRotation(): (0, 1)
// gives 90, (-1, 0) gives 180.
float Heading(Vec2 d) {
    return std::atan2(d.y, d.x) * kRad2Deg;
}

// Compares without regard to order but with regard to repeats: {A, A, B} differs from {A, B, B}.
// The lists are taken by value, so sorting leaves the caller's order alone, and y breaks ties in x
// so that equal sets sort alike.
bool SamePlaces(std::vector<Vec2> a, std::vector<Vec2> b) {
    auto less = [](Vec2 p, Vec2 q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

}  // namespace

TEST_F(ArchersMatch, ArchersAimAtTheFourStartPlacesThenShootEveryFiveSeconds) {
    Start({"BOT", "NONE", "BOT", "NONE"});
    std::vector<Vec2> starts;
    for (int i = 1; i <= 4; ++i)
        starts.push_back(Object::Find("Player " + std::to_string(i))->position().xy());
    // The NONE seats still count as places to aim at, so four places are expected although only
    // two bots play.
    EXPECT_EQ(gm->lstPosPlayer.items(), starts) << "taken before the NONE seats are removed";
    ASSERT_EQ(gm->lstArchers.size(), 4u);
    RunToRelease();

    // The archers turn and show their lanes before the volley.
    EXPECT_NEAR(Until([&] { return !gm->aimedTargets().empty(); }, 2), 1.0 - GameManager::kAimLead,
                0.03);
    // A copy, because the checks after the shot still need the targets when the game's own list
    // may be empty.
    std::vector<Vec2> targets = gm->aimedTargets();
    EXPECT_TRUE(SamePlaces(targets, starts)) << "each start place once, NONE seats included";
    EXPECT_TRUE(gm->lstArrUse.empty());
    for (size_t a = 0; a < 4; ++a) {
        Vec2 from = gm->lstArchers[a]->position().xy();
        EXPECT_NEAR(gm->lstArchers[a]->worldRotation(), Heading(targets[a] - from), 0.01f);
        EXPECT_TRUE(Lane(a)->activeInHierarchy());
        // The lane is as long as the way to the target, so it ends at the place aimed at.
        EXPECT_NEAR(Lane(a)->WorldSize().x, Vec2::Distance(targets[a], from), 0.5f);
    }

    // The volley: 1 s after the release, one arrow per archer at its target.
    EXPECT_NEAR(Until([&] { return !gm->lstArrUse.empty(); }, 2), GameManager::kAimLead, 0.03);
    double shotAt = h.engine().appTime();
    ASSERT_EQ(gm->lstArrUse.size(), 4u);
    EXPECT_EQ(Clips("game7_banten"), 4u);
    // 1920 / 7.5 * 1.5 = 384 units a second.
    float speed = 1920.0f / 7.5f * 1.5f;
    EXPECT_FLOAT_EQ(gm->powerArrow, speed);
    for (size_t a = 0; a < 4; ++a) {
        Object* arrow = gm->lstArrUse[a].get();
        EXPECT_EQ(arrow->tag, "arrow");
        EXPECT_EQ(arrow->parent(), gm->BG.get());
        Vec2 dir = (targets[a] - gm->lstArchers[a]->position().xy()).Normalized();
        Vec2 v = arrow->Get<Body>()->velocity();
        EXPECT_NEAR(v.x, dir.x * speed, 0.05f);
        EXPECT_NEAR(v.y, dir.y * speed, 0.05f);
        EXPECT_NEAR(arrow->worldRotation(), Heading(dir), 0.01f);
        EXPECT_LT(arrow->localScale().x, 0.5f) << "arrows scale in";
        EXPECT_EQ(ArcherArm(a)->animation(), "2_Attack");
    }
    // 0.75 s after the shot the attack animation is over and the lane is hidden; the 0.3 s below
    // bring the time to 1.05 s, when the scale-in is finished.
    h.Run(0.75);
    for (size_t a = 0; a < 4; ++a) {
        EXPECT_EQ(ArcherArm(a)->animation(), "1_Idle");
        EXPECT_TRUE(ArcherArm(a)->isPlaying());
        EXPECT_FALSE(Lane(a)->activeSelf()) << "the lane goes with the shot";
    }
    h.Run(0.3);
    EXPECT_FLOAT_EQ(gm->lstArrUse[0]->localScale().x, 1.0f);
    // Arrows fly straight on, past their targets.
    Vec2 v0 = gm->lstArrUse[0]->Get<Body>()->velocity();
    h.Run(0.5);
    // An arrow destroyed on its way leaves an empty reference in its place, so this is checked
    // before the arrow is used.
    ASSERT_NE(gm->lstArrUse[0].get(), nullptr);
    EXPECT_EQ(gm->lstArrUse[0]->Get<Body>()->velocity(), v0);

    // The next cycle destroys the first volley's arrows.
    Ref<Object> firstArrow = gm->lstArrUse[0];
    ASSERT_TRUE(h.RunUntil([&] { return NextCycleCleared(firstArrow); }, 5));
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    EXPECT_FALSE(firstArrow);
    EXPECT_NEAR(h.engine().appTime() - shotAt, 5.0, 0.03) << "a volley every 5 s";
    EXPECT_EQ(gm->lstArrUse.size(), 4u);
    EXPECT_EQ(Clips("game7_banten"), 8u);
}

TEST_F(ArchersMatch, TwoVolleysASecondApartOnceTheClockShowsSixtyOrLess) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    FirstVolley();
    // The clock is set as a cycle is about to begin; countTime 0 keeps it there until then.
    auto nextCycleAt = [&](int clock) {
        // Targets appear kAimLead before the volley, which leaves time to set the clock before the
        // cycle reads it.
        ASSERT_TRUE(h.RunUntil([&] { return !gm->aimedTargets().empty(); }, 6));
        gm->timeAllGame = clock;
        gm->countTime = 0;
        Ref<Object> old = gm->lstArrUse[0];
        ASSERT_TRUE(h.RunUntil([&] { return NextCycleCleared(old); }, 2));
    };
    nextCycleAt(61);
    // 1.5 s is past the moment of a second volley, so 4 arrows mean there was none; 61 and 60 are
    // the two sides of the limit.
    h.Run(1.5);
    EXPECT_EQ(gm->lstArrUse.size(), 4u) << "one volley at 61";

    nextCycleAt(60);
    std::vector<Vec2> first = ArrowVelocities();
    ASSERT_EQ(first.size(), 4u);
    // 0.95 s and then 0.1 s more enclose the 1 s between the volleys: 4 arrows before it, 8 after
    // it.
    h.Run(0.95);
    EXPECT_EQ(gm->lstArrUse.size(), 4u);
    h.Run(0.1);
    ASSERT_EQ(gm->lstArrUse.size(), 8u) << "the second volley 1 s later";
    std::vector<Vec2> all = ArrowVelocities();
    for (size_t a = 0; a < 4; ++a) {
        // The second volley is added behind the first, so archer a has entries a and a + 4.
        EXPECT_NEAR(all[a + 4].x, first[a].x, 0.05f) << "same targets";
        EXPECT_NEAR(all[a + 4].y, first[a].y, 0.05f);
    }
    EXPECT_TRUE(gm->aimedTargets().empty());
}

TEST_F(ArchersMatch, ArrowsFarOutsideAndFlyingAwayAreDestroyedTheRestFlyOn) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    FirstVolley();
    ASSERT_EQ(gm->lstArrUse.size(), 4u);
    Object* bg = gm->BG.get();
    Vec2 mid = bg->position().xy();
    float edge = bg->WorldSize().x * 0.5f;
    struct Case {
        const char* what;
        Vec2 at;  // from the courtyard's middle
        Vec2 velocity;
        bool gone;
    };
    // Only being far out and flying away together destroy an arrow. In 0.25 s an arrow at 384
    // moves 96: the second case is then still 304 outside but heading in, and the fourth is 96
    // from the middle. The third moves 10, to 50 outside, which is too near to be removed.
    const Case cases[] = {{"far out, flying away", {edge + 400, 0}, {384, 0}, true},
                          {"far out, flying back in", {edge + 400, 0}, {-384, 0}, false},
                          // Within an arrow's reach of a character at the wall.
                          {"just out, flying away", {edge + 40, 0}, {40, 0}, false},
                          {"inside, flying out", {0, 0}, {384, 0}, false}};
    for (size_t i = 0; i < 4; ++i) {
        Object* arrow = gm->lstArrUse[i].get();
        ASSERT_NE(arrow, nullptr);
        arrow->SetPosition(Vec3(mid + cases[i].at));
        arrow->Get<Body>()->SetVelocity(cases[i].velocity);
    }
    h.Run(0.25);  // projectiles are looked at every tenth physics step
    // The list keeps its length: a destroyed arrow becomes an empty reference instead of being
    // erased, so the indices of the others do not shift.
    ASSERT_EQ(gm->lstArrUse.size(), 4u) << "each keeps its place, for the pause's saved speeds";
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(gm->lstArrUse[i].get() == nullptr, cases[i].gone) << cases[i].what;
}
