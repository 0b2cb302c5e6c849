/*
 * Checks the enemies of Game8: where they appear, whom they aim at, and how many bullets they
 * shoot in each phase of the clock. The first tests look at the scene start and at one whole cycle
 * timed in a real match; the later ones load the scene and call SetEnemy or FindPlayerNearest
 * directly, so no countdown is in the way. Bullets are told apart by their place in lstBuletUsed,
 * which grows in the order of the shots and is emptied when a new cycle begins.
 */
#include <cmath>

#include "enemies_fixture.h"
#include "platform/core/engine.h"
#include "shell/main_check.h"

using namespace engine;
using namespace game8_test;
using Scuffleton::MainCheck;

namespace {
// Angle in degrees counter-clockwise from the x axis, comparable with worldRotation(): (1, 1)
// gives 45.
float Heading(Vec2 d) {
    return std::atan2(d.y, d.x) * kRad2Deg;
}
}  // namespace

TEST_F(EnemiesMatch, SceneStartSetsReplayHidesContinueAndPutsTheEnemiesAway) {
    // Set to the opposite first, so that the true below must come from loading the scene.
    MainCheck::Instance->isRePlay = false;
    Load();
    EXPECT_TRUE(MainCheck::Instance->isRePlay);
    EXPECT_FALSE(Object::Find("btnContinue")->activeSelf());
    ASSERT_EQ(gm->lstEnemy.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Enemy(i)->object().activeSelf());
        EXPECT_NE(Enemy(i)->anim.get(), nullptr) << "found before it was put away";
        EXPECT_EQ(Enemy(i)->object().name, "enemy");
    }
    EXPECT_EQ(gm->numEnemy, 0);
}

TEST_F(EnemiesMatch, ACycleGrowsAttacksThreeTimesDivesAndStartsAgain) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    Shield();
    EXPECT_NEAR(Until([&] { return Enemy(0)->object().activeSelf(); }, 2), 1.0, 0.03);
    double t0 = h.engine().appTime();
    // Seconds from the enemies' appearance until `done` holds.
    auto when = [&](const std::function<bool()>& done, double limit) {
        // Until gives a negative number when the limit passes. It is kept as -1, so a missed event
        // cannot look like a plausible time.
        return Until(done, limit) < 0 ? -1.0 : h.engine().appTime() - t0;
    };
    // 1080 * 250 / 1920 = 140.625, the farthest an enemy may appear from a spawn point.
    float spawnReach = 1080.0f * 250.0f / 1920.0f;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Anim(i), "1_Growup");
        Vec2 p = Enemy(i)->object().position().xy();
        // Either spawn point may have been used, so the nearer of the two counts.
        float d = std::min(Vec2::Distance(p, gm->lstPointSpawn[0]->position().xy()),
                           Vec2::Distance(p, gm->lstPointSpawn[1]->position().xy()));
        EXPECT_LE(d, spawnReach + 0.01f);
    }
    EXPECT_FALSE(Enemy(2)->object().activeSelf()) << "two enemies before 91";

    // The first attack: each enemy turns to the nearest character and shows its aim line
    // before the bullet leaves.
    EXPECT_NEAR(when([&] { return Anim(0) == "3_Attack"; }, 1), 0.7, 0.03);
    EXPECT_EQ(Clips("game8_attack"), 2u);
    std::vector<Vec2> aim;
    for (size_t i = 0; i < 2; ++i) {
        Object& e = Enemy(i)->object();
        Vec2 from = e.position().xy();
        // Asked in the same frame in which the attack begins, because the bots move on and the
        // nearest character may soon be another.
        Vec2 target = gm->FindPlayerNearest(from);
        // What is seen turns: the enemy's figure and its aim line.
        for (size_t part : {0u, 1u})
            EXPECT_NEAR(e.Child(part)->worldRotation(), Heading(target - from), 0.01f) << part;
        EXPECT_TRUE(e.Child(1)->activeSelf()) << "aim line up";
        EXPECT_FALSE(e.Child(2)->activeSelf());
        // Kept for the bullets, which leave 0.2 s later and must follow this aim, not the
        // characters' new places.
        aim.push_back((target - from).Normalized());
    }
    EXPECT_TRUE(gm->lstBuletUsed.empty());
    EXPECT_NEAR(when([&] { return !gm->lstBuletUsed.empty(); }, 1), 0.9, 0.03);
    ASSERT_EQ(gm->lstBuletUsed.size(), 2u);
    // 1920 / 7.5 * 1.5 = 384 units a second.
    float speed = 1920.0f / 7.5f * 1.5f;
    for (size_t i = 0; i < 2; ++i) {
        Object* b = gm->lstBuletUsed[i].get();
        EXPECT_EQ(b->tag, "bulet");
        Vec2 v = b->Get<Body>()->velocity();
        EXPECT_NEAR(v.x, aim[i].x * speed, 0.05f);
        EXPECT_NEAR(v.y, aim[i].y * speed, 0.05f);
    }
    EXPECT_NEAR(when([&] { return Anim(0) == "2_Idle"; }, 1), 1.4, 0.03);

    // Attacks at 2.7 and 4.7, one bullet per enemy each before 91.
    EXPECT_NEAR(when([&] { return gm->lstBuletUsed.size() == 4; }, 3), 2.9, 0.03);
    EXPECT_NEAR(when([&] { return gm->lstBuletUsed.size() == 6; }, 3), 4.9, 0.03);
    // Two enemies with three attacks each: the clip plays once per enemy and attack.
    EXPECT_EQ(Clips("game8_attack"), 6u);
    EXPECT_NEAR(when([&] { return Anim(0) == "4_Dive"; }, 3), 7.0, 0.03);
    EXPECT_EQ(Anim(1), "4_Dive");
    // Held as a Ref, which turns false once the bullet is destroyed; the list itself will be empty
    // by then.
    Ref<Object> oldBullet = gm->lstBuletUsed[0];
    EXPECT_NEAR(when([&] { return Anim(0) == "1_Growup"; }, 1), 7.5, 0.03);
    EXPECT_FALSE(oldBullet) << "the new cycle destroys the last one's bullets";
    EXPECT_TRUE(gm->lstBuletUsed.empty());
}

TEST_F(EnemiesMatch, PhasesByTheClockAndSideBulletsThatStayOn) {
    struct Case {
        int clock;
        bool fansBefore;  // a cycle with three enemies came first
        int enemies;
        size_t atShot, halfSecondLater;
    };
    // Each phase in its middle and at both of its ends: 120-91, 90-61, 60-31, 30-1.
    for (Case c : {Case{100, false, 2, 2, 2}, Case{91, false, 2, 2, 2}, Case{90, false, 2, 2, 4},
                   Case{75, false, 2, 2, 4}, Case{61, false, 2, 2, 4}, Case{60, false, 3, 9, 11},
                   Case{45, false, 3, 9, 11}, Case{31, false, 3, 9, 11}, Case{30, false, 2, 2, 4},
                   Case{20, false, 2, 2, 4}, Case{20, true, 2, 6, 8}}) {
        SCOPED_TRACE(c.clock);
        Load();  // a fresh match; the clock stands while the seat panel waits
        // Stands in for an earlier cycle between 60 and 31, the phase that turns the side bullets
        // on.
        gm->is3BuletInOne = c.fansBefore;
        gm->timeAllGame = c.clock;
        gm->SetEnemy(true);
        EXPECT_EQ(gm->numEnemy, c.enemies);
        // Ends 0.05 s after the first shot, before the second bullets. At 45 that is 3 enemies
        // with 3 bullets, 9; at 20 after a fan phase 2 enemies with 3 bullets, 6.
        h.Run(GameManager::kFirstAttack + GameManager::kAim + 0.05);
        EXPECT_EQ(gm->lstBuletUsed.size(), c.atShot);
        h.Run(GameManager::kSecondBullet);
        // From 90 down the second shot adds 2 bullets, with three enemies as with two and with
        // side bullets as without: 2 to 4, 9 to 11, 6 to 8.
        EXPECT_EQ(gm->lstBuletUsed.size(), c.halfSecondLater);
        // The flag is set from 60 to 31 and not cleared by the later phase, so at 20 its value
        // depends on whether such a cycle came before.
        EXPECT_EQ(gm->is3BuletInOne, (c.clock >= 31 && c.clock <= 60) || c.fansBefore);
    }
}

TEST_F(EnemiesMatch, SideBulletsFlyOffTheAimUnnormalisedAndShowTheirLines) {
    Load();
    gm->timeAllGame = 45;
    gm->SetEnemy(true);
    h.Run(GameManager::kFirstAttack + GameManager::kAim + 0.05);
    ASSERT_EQ(gm->lstBuletUsed.size(), 9u);
    Object& e = Enemy(0)->object();
    // The aim as a vector of length 1, taken back from the angle of the line so that it does not
    // depend on where the characters are now.
    Vec2 v = Vec2::Rotate({1, 0}, e.Child(1)->worldRotation());  // the aim line
    float power = gm->powerBulet;
    // Enemy 0 spawns its centre bullet, then the low and the high one.
    Vec2 low = gm->lstBuletUsed[1]->Get<Body>()->velocity();
    Vec2 high = gm->lstBuletUsed[2]->Get<Body>()->velocity();
    EXPECT_NEAR(low.x, v.x * power, 0.1f);
    // Only y is shifted, by 0.3, and the length is not brought back to 1, so the speed changes
    // with the aim. For an aim straight up, (0, 1), the low bullet flies at 0.7 and the high one
    // at 1.3 times the power; for (1, 0) both fly at about 1.04 times.
    EXPECT_NEAR(low.y, (v.y - 0.3f) * power, 0.1f);
    EXPECT_NEAR(high.y, (v.y + 0.3f) * power, 0.1f);
    EXPECT_TRUE(e.Child(2)->activeSelf());
    EXPECT_TRUE(e.Child(3)->activeSelf());
    // The side lines follow the same shifted vectors as the bullets: for an aim of (1, 0) they
    // stand about 16.7 degrees below and above it.
    EXPECT_NEAR(e.Child(2)->worldRotation(), Heading({v.x, v.y - 0.3f}), 0.05f);
    EXPECT_NEAR(e.Child(3)->worldRotation(), Heading({v.x, v.y + 0.3f}), 0.05f);
}

TEST_F(EnemiesMatch, EnemiesAimAtTheNearestAndTheLaterOfEquals) {
    Load();
    Vec2 spot{540, 960};
    auto place = [&](int seat, Vec2 at) { Seat(seat)->object().SetPosition({at.x, at.y, 0}); };
    struct Case {
        float a, b, c;  // distances of characters 1, 2, 3 from the spot (4 far away)
        int want;
    };
    // On a tie the higher seat is taken: 300, 100, 100 gives 3, and so does 100, 100, 100. A lower
    // seat still wins when it is strictly nearer, as with 50, 100, 100.
    for (Case k : {Case{300, 100, 200, 2}, Case{300, 100, 100, 3}, Case{100, 100, 100, 3},
                   Case{50, 100, 100, 1}}) {
        place(1, spot + Vec2{k.a, 0});
        place(2, spot + Vec2{0, k.b});
        place(3, spot + Vec2{-k.c, 0});
        // At 600 this one is farther off than the others in each case, so it is never the answer.
        place(4, spot + Vec2{0, -600});
        Vec2 got = gm->FindPlayerNearest(spot);
        EXPECT_EQ(got, Seat(k.want)->object().position().xy()) << k.a << " " << k.b << " " << k.c;
    }
}
