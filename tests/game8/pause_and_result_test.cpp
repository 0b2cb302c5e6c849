/*
 * Checks what a pause keeps in Game8, how its matches end, and how enemies and markers find their
 * places. The match tests run to the release, call Shield so that real shots miss, and then use
 * Hit to take out the character they want. A resume switches the colliders on again, so Shield has
 * to be repeated after it. The placement tests only load the scene and call SpawnEnemy or SetEnemy
 * themselves.
 */
#include <cmath>

#include "enemies_fixture.h"
#include "games/projectile/overlap.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_mixer.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "shell/main_check.h"

using namespace engine;
using namespace game8_test;
using Scuffleton::MainCheck;

TEST_F(EnemiesMatch, APauseBetweenAttackAndShotKeepsTheAimAndTheRestOfTheWait) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    RunToRelease();
    Shield();
    ASSERT_TRUE(h.RunUntil([&] { return Anim(0) == "3_Attack"; }, 3));
    // Stops halfway through the 0.2 s between attack and shot, so there is both an aim to keep and
    // a wait to finish.
    h.Run(0.1);
    float aim = Enemy(0)->object().Child(1)->worldRotation();  // the aim line
    ASSERT_TRUE(h.Click("btnPause"));
    double pausedAt = h.engine().appTime();
    EXPECT_FALSE(Enemy(0)->anim->isPlaying());
    EXPECT_TRUE(Enemy(0)->object().Get<AudioSource>()->mute());
    // Everyone moves off during the pause: the shot still goes where it was aimed.
    for (int seat = 1; seat <= 4; ++seat) Seat(seat)->object().SetPosition({540, 1500, 0});
    // Far longer than the 0.1 s still to wait, so a timer that ran on during the pause would have
    // shot by now.
    h.Run(2);
    EXPECT_TRUE(gm->lstBuletUsed.empty());
    ASSERT_TRUE(h.Click("btnResum"));
    Shield();  // the resume lets the characters be hit again
    double paused = h.engine().appTime() - pausedAt;
    EXPECT_TRUE(Enemy(0)->anim->isPlaying());
    EXPECT_FALSE(Enemy(0)->object().Get<AudioSource>()->mute());
    // Counted from the resume: of the 0.2 s wait 0.1 s had passed before the pause, so about 0.1 s
    // is left.
    double t = Until([&] { return !gm->lstBuletUsed.empty(); }, 1);
    EXPECT_NEAR(t + paused, 0.1 + paused, 0.05) << "the rest of the 0.2 s";
    Vec2 v = gm->lstBuletUsed[0]->Get<Body>()->velocity();
    // The bullet's direction is compared with the line's angle from before the pause, although all
    // characters have been moved to one spot since.
    EXPECT_NEAR(std::atan2(v.y, v.x) * kRad2Deg, aim, 0.05f);

    // Bullets in flight stand still under a pause and fly on with their own velocity.
    h.Run(0.6);
    Vec2 before = gm->lstBuletUsed[0]->Get<Body>()->velocity();
    ASSERT_TRUE(h.Click("btnPause"));
    // The place is read after the click and the velocity before it, so flight up to the click is
    // not taken for movement under the pause.
    Vec2 where = gm->lstBuletUsed[0]->position().xy();
    h.Run(1);
    EXPECT_EQ(gm->lstBuletUsed[0]->position().xy(), where);
    ASSERT_TRUE(h.Click("btnResum"));
    Vec2 after = gm->lstBuletUsed[0]->Get<Body>()->velocity();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

TEST_F(EnemiesMatch, APersonSurvivorWinsASecondLaterAndHomeLeavesContinueAlone) {
    // Set before the match, so that the check at the end shows that leaving by Home does not clear
    // it.
    MainCheck::Instance->isContinue = true;
    Start({"PLAYER", "BOT", "NONE", "NONE"});
    RunToRelease();
    Shield();
    ASSERT_TRUE(h.RunUntil([&] { return !gm->lstBuletUsed.empty(); }, 3));
    Hit(2);
    // The match is decided at once, but the result waits: for that second the game is over while
    // the bullets are still visible.
    EXPECT_TRUE(gm->isGameover);
    EXPECT_TRUE(h.Result().is_null()) << "the result panel comes a second later";
    EXPECT_TRUE(gm->lstBuletUsed[0]->activeSelf()) << "bullets are hidden by the result step";
    double t = Until([&] { return !h.Result().is_null(); }, 2);
    EXPECT_NEAR(t, 1.0, 0.05);
    EXPECT_EQ(h.Result()["winner"], "Player 1");
    for (auto& b : gm->lstBuletUsed) EXPECT_FALSE(b->activeSelf());
    size_t attacks = Clips("game8_attack");
    // A whole cycle takes 7.5 s, so 8 s would contain at least one attack if the enemies went on.
    h.Run(8);
    EXPECT_EQ(Clips("game8_attack"), attacks) << "no attack after the result";
    ASSERT_TRUE(h.Click("btnHomeWin"));
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_TRUE(MainCheck::Instance->isContinue);
    EXPECT_TRUE(MainCheck::Instance->isRePlay);
}

TEST_F(EnemiesMatch, ABotSurvivorLosesAndReplayReloadsTheScene) {
    Start({"PLAYER", "PLAYER", "BOT", "NONE"});
    RunToRelease();
    Shield();
    ASSERT_TRUE(h.RunUntil([&] { return !gm->lstBuletUsed.empty(); }, 3));
    Hit(1);
    EXPECT_TRUE(h.Result().is_null()) << "the other person and the bot play on";
    EXPECT_FALSE(gm->isGameover);
    // Now only the bot is left. Its survival counts as a loss, reported after the same wait of
    // about a second.
    Hit(2);
    ASSERT_TRUE(h.RunToResult(1.2));
    EXPECT_EQ(h.Result()["win"], false);
    EXPECT_EQ(Seat(2)->object().SiblingIndex(), 2);
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnRePlay2"));
    EXPECT_EQ(h.engine().sceneName(), "Game8");
}

TEST_F(EnemiesMatch, EnemySpotsAvoidEachOtherAndTheirFlagFollowsTheContacts) {
    Load();
    // Loading leaves numEnemy at 0, and SpawnEnemy is called here without the cycle that would set
    // it.
    gm->numEnemy = 3;
    float reach = Enemy(0)->object().Get<CircleCollider>()->radius;
    for (int round = 0; round < 30; ++round) {
        for (size_t i = 0; i < 3; ++i) gm->SpawnEnemy(Enemy(i));
        for (size_t i = 0; i < 3; ++i) {
            // An enemy that found no free spot is left where the last draw put it, with isPosOK
            // false, so no distance can be demanded of it.
            if (!Enemy(i)->isPosOK) continue;  // every draw was taken
            // Each spot was drawn off the enemies placed before it.
            for (size_t j = 0; j < i; ++j) {
                Vec2 a = Enemy(i)->object().position().xy(), b = Enemy(j)->object().position().xy();
                // Two circles of equal radius stay apart only when their centres are at least two
                // radii away from each other. Looking only at j < i fits the order of placing,
                // since an earlier enemy could not avoid a later one.
                EXPECT_GE(Vec2::Distance(a, b), 2 * reach - 0.01f) << round;
            }
        }
    }
    // An enemy moved onto another hears of it from the physics step.
    for (size_t i = 0; i < 3; ++i) gm->SpawnEnemy(Enemy(i));
    // Lets the contacts of the last placing be reported first. The flag is then set to true by
    // hand, so the false below must come from the new contact.
    h.Frames(2);
    Enemy(1)->isPosOK = true;
    Enemy(1)->object().SetPosition(Enemy(0)->object().position());
    h.Frames(2);
    EXPECT_FALSE(Enemy(1)->isPosOK);
}

TEST_F(EnemiesMatch, SafePointsLieNearASpawnPointAndOffTheAimLines) {
    Load();
    gm->timeAllGame = 45;
    gm->SetEnemy(true);
    // 0.05 s into the 0.2 s of aiming: the lines are up and no bullet has left yet.
    h.Run(GameManager::kFirstAttack + 0.05);  // centre lines up
    // 1080 * 600 / 1920 = 337.5, measured from the nearer of the two spawn points.
    float radius = 1080.0f * 600.0f / 1920.0f;
    for (auto& m : gm->lstP) {
        Vec2 p = m->position().xy();
        float d = std::min(Vec2::Distance(p, gm->lstPointSpawn[0]->position().xy()),
                           Vec2::Distance(p, gm->lstPointSpawn[1]->position().xy()));
        EXPECT_LE(d, radius + 0.01f);
        auto* check = m->Get<Scuffleton::Game8::PointCheck>();
        // A marker may be reported as not safe when no free spot was found or a line came over it;
        // only those that claim to be safe are held to it.
        if (!check->isSafe) continue;
        float r = 30;
        for (auto& line : gm->lines())
            EXPECT_FALSE(Scuffleton::Projectile::CircleOverlaps(p, r, *line)) << m->name;
    }
}

TEST_F(EnemiesMatch, TheEnemiesVoicesFollowTheSoundSetting) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Start({"BOT", "BOT", "BOT", "BOT"});
        gm->soundSlider->SetValue(on ? 1.0f : 0.0f);
        RunToRelease();
        Shield();
        auto* mixer = engine::AudioSystem::Ensure().nullMixer();
        // Drops what was played up to the release, so that only sounds from the enemies'
        // appearance on are looked at.
        mixer->ClearRecords();
        ASSERT_TRUE(h.RunUntil([&] { return Anim(0) == "1_Growup"; }, 3));
        h.Frames(1);
        int voices = 0;
        for (auto& r : mixer->played())
            if (r.clip == "game5_khoan") {
                ++voices;
                EXPECT_FLOAT_EQ(r.volume, on ? 0.35f : 0.0f);
            }
        // With the sound off the clip is still played, at volume 0. Without this count the loop
        // would also pass if no voice had been played at all.
        EXPECT_GT(voices, 0);
    }
}
