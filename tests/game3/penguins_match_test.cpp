/*
 * Plays matches of the Game3 scene frame by frame and checks the penguin waves, falls into the
 * water, bot steering, pausing and how a match is decided. Most tests seat people or bots, run to
 * the release, then place characters and penguins at chosen coordinates and read the state after a
 * measured stretch of game time. They share the game manager's penguin list: waves append to it,
 * vanished penguins leave null slots, and the pause saves velocities under the same index. Many
 * time limits rest on the one second between a fall and its check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "games/game3/check_end_point.h"
#include "games/game3/game_manager.h"
#include "games/game3/player_controll.h"
#include "match_fixture.h"
#include "platform/anim/armature.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "shell/main_check.h"

using namespace engine;
using Scuffleton::MainCheck;
using Scuffleton::Game3::CheckEndPoint;
using Scuffleton::Game3::GameManager;
using Scuffleton::Game3::PenguinArmature;
using Scuffleton::Game3::PlayerControll;

namespace {

struct PenguinMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    PenguinMatch() : MatchFixture("Game3") {}

    // Hides the base Start and goes on to the release, so a test that uses it begins with the
    // first wave already in the list. A test that needs the state before the release calls Load
    // and ChooseSeats itself.
    void Start(const std::vector<std::string>& seats) {
        MatchFixture::Start(seats);
        // An interstitial may stand the game still for a while after a scene load.
        RunToRelease(8);
    }
    // People who never touch their stick stand still; put them above the snow bank, where no
    // penguin goes and no water is.
    void OutOfReach(int seat) { Seat(seat)->object().SetAnchored({seat * 120.0f - 300, 1150}); }
    // Where the water begins below the ice, as the sensors say.
    static float WaterLine() {
        // Anchored y grows upwards, so the sensor's top edge is its centre plus half its height. A
        // sensor centred at -600 and 40 high would give -580.
        Object* cp = Object::Find("checkPoint");
        return cp->anchoredPosition().y + cp->size.y * 0.5f;
    }
    static Body* BodyOf(Object* o) { return o->Get<Body>(); }
};

}  // namespace

TEST_F(PenguinMatch, WavesComeAtTheReleaseAndThenEverShorterIntervals) {
    // Load and ChooseSeats are called apart here because the interval has to be read before the
    // release, and the size of the release wave right at it.
    Load();
    EXPECT_FLOAT_EQ(gm->timeSpawn, 2);
    h.ChooseSeats({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(1);
    OutOfReach(4);
    ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
    size_t first = gm->lstPoolPenguin.size();
    EXPECT_GE(first, 1u);
    EXPECT_LE(first, 4u);
    EXPECT_FLOAT_EQ(gm->timeSpawn, 2) << "the release wave is not timed";
    // Timed waves fall due when the time since the last one exceeds the interval.
    std::vector<double> waves;
    size_t seen = first;
    double t = 0;
    // A vanished penguin keeps its slot, so a change in the list's size means a new wave and not a
    // loss. Six waves need 2.00 + 1.99 + ... + 1.95 = 11.85 s, well inside the limit of 20.
    while (waves.size() < 6 && t < 20) {
        h.Frames(1);
        t += 1.0 / 60;
        if (gm->lstPoolPenguin.size() != seen) {
            seen = gm->lstPoolPenguin.size();
            waves.push_back(t);
        }
    }
    ASSERT_EQ(waves.size(), 6u);
    double last = 0;
    for (size_t w = 0; w < waves.size(); ++w) {
        // Each timed wave takes 0.01 off the interval: wave 1 is due after 2.00 s, wave 2 after
        // 1.99, wave 6 after 1.95. Waves can only come on a frame, so the gap is checked to about
        // one frame of 1/60 s, with less room for coming early than for coming late.
        double interval = 2.0 - 0.01 * static_cast<double>(w);
        EXPECT_NEAR(waves[w] - last, interval, 1.5 / 60) << "wave " << w + 1;
        EXPECT_GT(waves[w] - last, interval - 1.0 / 60);
        last = waves[w];
    }
    // The sixth wave has already shortened the interval for the seventh: six steps of 0.01 leave
    // 1.94.
    EXPECT_NEAR(gm->timeSpawn, 2 - 0.06, 1e-4);
    for (auto& p : gm->lstPoolPenguin) {  // those still on the ice; the first have vanished
        if (Object* o = p.get()) {
            EXPECT_EQ(o->parent(), gm->BG.get());
        }
    }
}

TEST_F(PenguinMatch, AWaveIsARowOfOneToFourAtMostOneOfThemBig) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    Vec2 spawn = gm->posBegin->anchoredPosition();
    int bigWaves = 0, atSpawn = 0, sizes[5] = {};
    // SpawnPenguin is called directly and no frame runs inside the loop, so each penguin is read
    // as it was spawned, before physics can move it. An even spread would give 75 waves of each
    // size, and the bound of 40 at the end leaves wide room for chance.
    for (int wave = 0; wave < 300; ++wave) {
        size_t from = gm->lstPoolPenguin.size();
        gm->SpawnPenguin();
        size_t n = gm->lstPoolPenguin.size() - from;
        ASSERT_GE(n, 1u);
        ASSERT_LE(n, 4u);
        ++sizes[n];
        int big = 0;
        float prevX = 0;
        for (size_t i = from; i < gm->lstPoolPenguin.size(); ++i) {
            Object* p = gm->lstPoolPenguin[i].get();
            EXPECT_TRUE(p->activeSelf());
            EXPECT_EQ(p->tag, "Penguin");
            float s = p->localScale().x;
            EXPECT_TRUE(s == 0.4f || s == 1.0f);
            if (s == 1.0f) ++big;
            Vec2 a = p->anchoredPosition();
            EXPECT_EQ(a.y, spawn.y);
            // The first penguin is measured from the spawn point, each later one from its
            // neighbour. A step may be slightly negative: a first penguin set 180 aside, followed
            // by one at 150, gives -30, which is the lowest step allowed.
            float step = a.x - (i == from ? spawn.x : prevX);
            if (i == from && step == 0) ++atSpawn;
            // The first stands at the spawn point or one place to the side; each next one
            // stands its own place number times 150 to 180 from the spawn point.
            if (i == from)
                EXPECT_TRUE(step == 0 || (step >= 150 && step <= 180)) << step;
            else
                EXPECT_GE(step, -30.0f);
            prevX = a.x;
            Vec2 v = BodyOf(p)->velocity();
            EXPECT_EQ(v.x, 0);
            // Penguins run straight down at 200 to 300 units a second; the extra 0.01 on either
            // bound is for float rounding.
            EXPECT_LE(v.y, -199.99f);
            EXPECT_GE(v.y, -300.01f);
            EXPECT_EQ(PenguinArmature(*p)->animation(), "2_Run");
            EXPECT_TRUE(p->Get<CircleCollider>()->enabled());
        }
        EXPECT_LE(big, 1);
        if (big) ++bigWaves;
    }
    // One wave in eight has a big penguin (b below the wave size); half start at the spawn point.
    EXPECT_GT(bigWaves, 15);
    // One in eight of 300 waves is about 37, and half of them is 150. The bounds sit far from
    // both, so they catch a wrong rule and not an unlucky draw.
    EXPECT_LT(bigWaves, 65);
    EXPECT_GT(atSpawn, 100);
    for (int n = 1; n <= 4; ++n) EXPECT_GT(sizes[n], 40) << n;
}

TEST_F(PenguinMatch, PenguinsShoveACharacterTowardsTheWater) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(4);
    // The release wave is switched off and only the first penguin of a new wave is kept, so
    // whatever moves the person can be put down to that one penguin.
    for (auto& p : gm->lstPoolPenguin) p->SetActive(false);
    Object* person = &Seat(1)->object();
    person->SetAnchored({0, 0});
    size_t from = gm->lstPoolPenguin.size();
    gm->SpawnPenguin();
    Object* penguin = gm->lstPoolPenguin[from].get();
    for (size_t i = from + 1; i < gm->lstPoolPenguin.size(); ++i)
        gm->lstPoolPenguin[i]->SetActive(false);
    // The spawn may have made this penguin big or set it aside, so its size and place are fixed by
    // hand. Its spawn speed is kept: at 200 to 300 a second it would cover 300 to 450 in the 1.5
    // s, enough to reach a person 200 below.
    penguin->SetLocalScale({0.4f, 0.4f, 0.4f});
    penguin->SetAnchored({0, 200});
    h.Run(1.5);
    EXPECT_LT(person->anchoredPosition().y, -100) << "pushed down the ice";
    EXPECT_LT(BodyOf(penguin)->velocity().y, 0) << "and the penguin slides on";
}

// A bot that a running character bumps must not be sent gliding into the sea, and a person
// standing still must not be a post the others bounce off: characters pass through each other.
TEST_F(PenguinMatch, CharactersPassThroughEachOther) {
    Start({"PLAYER", "PLAYER", "NONE", "NONE"});
    for (auto& p : gm->lstPoolPenguin) p->SetActive(false);
    Object* still = &Seat(1)->object();
    Object* runner = &Seat(2)->object();
    still->SetAnchored({0, 0});
    // Both stand on the line y = 0, so the runner's path leads straight through the other. Ending
    // beyond 150 means it has covered at least 350 and passed the spot at 0.
    runner->SetAnchored({-200, 0});
    h.engine().input().HoldStick(2, {1, 0});
    h.Run(2.0);
    h.engine().input().ReleaseStick(2);
    EXPECT_GT(runner->anchoredPosition().x, 150) << "ran straight through";
    EXPECT_NEAR(still->anchoredPosition().x, 0, 1) << "not pushed";
    EXPECT_NEAR(still->anchoredPosition().y, 0, 1);
}

TEST_F(PenguinMatch, APenguinJumpsOffTheEndPointSlidingOnAndVanishesASecondLater) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(1);
    OutOfReach(4);
    size_t from = gm->lstPoolPenguin.size();
    gm->SpawnPenguin();
    Object* penguin = gm->lstPoolPenguin[from].get();
    // Starting 80 above the water line gives the penguin a short run to the end point, so it
    // arrives with its own spawn speed. People are out of the way, as a bump would change that
    // speed.
    penguin->SetAnchored({0, WaterLine() + 80});
    auto* col = penguin->Get<CircleCollider>();
    // The end point switches the collider off on contact, which makes this the first sign of the
    // jump. The one second until the penguin vanishes is counted from here.
    ASSERT_TRUE(h.RunUntil([&] { return !col->enabled(); }, 2));
    EXPECT_EQ(PenguinArmature(*penguin)->animation(), "3_Jump");
    EXPECT_EQ(PenguinArmature(*penguin)->playTimes(), 1);
    EXPECT_FLOAT_EQ(BodyOf(penguin)->gravityScale, 0);
    float speed = BodyOf(penguin)->velocity().y;
    EXPECT_LT(speed, -150) << "a sensor: it keeps its speed";
    // It slides on at that speed (where its splash is drawn), and stands still under the pause.
    float from_y = penguin->position().y;
    h.Run(0.4);
    // The speed is negative, so -speed * 0.03f is a positive tolerance: at -250 it allows 7.5
    // units, the travel of 30 ms or about two frames.
    EXPECT_NEAR(penguin->position().y - from_y, speed * 0.4f, -speed * 0.03f);
    gm->OnClickPauseGame();
    float held = penguin->position().y;
    h.Run(0.5);
    EXPECT_EQ(penguin->position().y, held);
    gm->OnClickResum();
    h.Run(0.5);
    // Only 0.4 + 0.5 = 0.9 s of play has passed since the jump, because the half second under the
    // pause moves nothing and does not count towards the vanishing.
    EXPECT_NEAR(penguin->position().y - from_y, speed * 0.9f, -speed * 0.03f);
    EXPECT_TRUE(penguin->activeSelf());
    EXPECT_NEAR(BodyOf(penguin)->velocity().y, speed, 0.01f);
    // This brings the played time to 1.05 s, just over the second. The object is gone, but its
    // slot stays as null, so the indexes of the other penguins do not shift.
    h.Run(0.15);
    ASSERT_GT(gm->lstPoolPenguin.size(), from) << "its place in the list stays, for the pause";
    EXPECT_EQ(gm->lstPoolPenguin[from].get(), nullptr) << "gone";
}

TEST_F(PenguinMatch, TheEndPointTakesACharactersColliderWithoutEndingIt) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    auto* end = Object::Find("endPoint")->Get<CheckEndPoint>();
    // The contact is handed to the end point directly, so its reaction is seen alone, without the
    // water sensors that would end the character.
    end->ContactBegin(Contact{&Seat(1)->object()});
    EXPECT_FALSE(Seat(1)->collider()->enabled());
    EXPECT_FALSE(Seat(1)->isDead);
    EXPECT_EQ(gm->lstTransPlayer.size(), 2u);
}

TEST_F(PenguinMatch, ACharacterFallsIntoTheWaterAndTheMatchLearnsOfItASecondLater) {
    struct Case {
        const char* what;
        Vec2 at;  // just past the ice's edge
    };
    // The three places cover the water below the ice and the walls on the right and left. Start
    // runs again for each, so every case has a fresh match, while the harness's events pile up
    // across them.
    for (Case c :
         {Case{"checkPoint", {0, -565}}, Case{"wall", {445, 0}}, Case{"wall", {-445, 100}}}) {
        SCOPED_TRACE(c.what);
        Start({"BOT", "BOT", "NONE", "NONE"});
        PlayerControll* p2 = Seat(2);
        // The place among the siblings is noted before the fall, since swapping to the second
        // armature must not change the drawing order.
        int place = p2->object().SiblingIndex();
        p2->object().SetAnchored(c.at);
        h.Frames(2);
        ASSERT_TRUE(p2->fallen());
        EXPECT_TRUE(p2->isDead);
        EXPECT_FALSE(p2->armature->object().activeSelf());
        ASSERT_TRUE(p2->armatureDie);
        EXPECT_TRUE(p2->armatureDie->object().activeSelf());
        EXPECT_EQ(p2->armatureDie->animation(), "Roi");
        EXPECT_EQ(p2->armatureDie->playTimes(), 1);
        EXPECT_FALSE(p2->collider()->enabled());
        EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1"})) << "removed at once";
        EXPECT_EQ(p2->object().SiblingIndex(), place);
        // Results of earlier cases are still in the event list, so the test waits for the count to
        // rise and then reads the newest one.
        size_t results = h.EventsOf("result").size();
        // After 0.9 s the check is still to come, and within the next 0.2 s it must have run,
        // which pins the delay to about one second. The result event follows the decision by up to
        // 1.1 s more.
        h.Run(0.9);
        EXPECT_FALSE(gm->decided()) << "checked one second later";
        ASSERT_TRUE(h.RunUntil([&] { return gm->decided(); }, 0.2));
        ASSERT_TRUE(h.RunUntil([&] { return h.EventsOf("result").size() > results; }, 1.1));
        EXPECT_EQ(h.EventsOf("result").back()["winner"], "Player 1");
    }
}

TEST_F(PenguinMatch, StandingJustInsideTheEdgeIsSafe) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    // These spots lie 15 units inside the ones that count as fallen in the test above: -550
    // against -565 downwards, and 430 against 445 sideways.
    Seat(1)->object().SetAnchored({0, -550});
    Seat(4)->object().SetAnchored({430, 300});
    h.Frames(5);
    EXPECT_FALSE(Seat(1)->fallen());
    EXPECT_FALSE(Seat(4)->fallen());
}

TEST_F(PenguinMatch, AnOnlyPersonFallingLosesAndThePenguinsStandIdle) {
    Start({"BOT", "BOT", "PLAYER", "BOT"});
    h.Run(0.5);
    // Three bots are still standing, so the match ends here because no person is left and not
    // because one character remains.
    Seat(3)->object().SetAnchored({0, -600});
    h.Frames(2);
    ASSERT_TRUE(Seat(3)->fallen());
    ASSERT_TRUE(gm->decided()) << "lost at once, without waiting for the fall's check";
    EXPECT_TRUE(gm->isPauseGame);
    EXPECT_TRUE(gm->blockInput->activeSelf());
    // Every slot is used without a null check, which holds only because the match ends so soon
    // after the release that no penguin has had time to vanish.
    for (auto& ref : gm->lstPoolPenguin) {
        Object* p = ref.get();
        EXPECT_EQ(BodyOf(p)->velocity(), Vec2{});
        EXPECT_FLOAT_EQ(BodyOf(p)->gravityScale, 0);
        Armature* a = PenguinArmature(*p);
        EXPECT_EQ(a->animation(), "1_Idle");
        // Penguins that are switched off have the same speed, gravity and animation checked, but
        // whether they are playing is only asked of the active ones.
        if (p->activeSelf()) {
            EXPECT_FALSE(a->isPlaying()) << "stopped in its first pose";
        }
    }
    for (int s : {1, 2, 4}) EXPECT_TRUE(Seat(s)->isDead);
    ASSERT_TRUE(h.RunToResult(1.1));
    EXPECT_EQ(h.Result()["win"], false);
}

TEST_F(PenguinMatch, AWinStopsThePenguinsWithoutTheIdlePose) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    h.Run(0.5);
    // With bots only there is no person to lose, so the decision waits for the check one second
    // after the fall. The penguins are then halted in the middle of their run, where a loss would
    // have put them in the idle pose.
    Seat(1)->object().SetAnchored({0, -600});
    ASSERT_TRUE(h.RunUntil([&] { return gm->decided(); }, 1.2));
    for (auto& ref : gm->lstPoolPenguin) {
        Object* p = ref.get();
        EXPECT_EQ(BodyOf(p)->velocity(), Vec2{});
        EXPECT_FLOAT_EQ(BodyOf(p)->gravityScale, 0);
        EXPECT_EQ(PenguinArmature(*p)->animation(), "2_Run");
        if (p->activeSelf()) {
            EXPECT_FALSE(PenguinArmature(*p)->isPlaying());
        }
    }
}

TEST_F(PenguinMatch, ASecondDelayedCheckAfterTheMatchIsDecidedDoesNothing) {
    Start({"BOT", "BOT", "BOT", "NONE"});
    // The second fall comes half a second after the first. Both are off the list at once, so the
    // first check already finds a single character left and decides, and the second check falls
    // due about half a second after that.
    Seat(2)->object().SetAnchored({0, -600});
    h.Run(0.5);
    Seat(3)->object().SetAnchored({-445, 0});
    ASSERT_TRUE(h.RunUntil([&] { return gm->decided(); }, 1));
    PlayerControll* winner = Seat(1);
    EXPECT_TRUE(winner->isDead);
    // Anything the first decision did that a second one would redo shows it ran again.
    winner->armature->Play("2-Run", -1);
    // The decision left the winner marked dead, so its animation and collider are put back by
    // hand. Were the decision taken again in the next second, it would undo one or both.
    winner->SetColliderEnabled(true);
    h.Run(1);
    EXPECT_EQ(winner->armature->animation(), "2-Run");
    EXPECT_TRUE(winner->collider()->enabled());
    ASSERT_TRUE(h.RunToResult(1));
    EXPECT_EQ(h.EventsOf("result").size(), 1u);
    EXPECT_EQ(h.Result()["winner"], "Player 1");
}

TEST_F(PenguinMatch, BotsHeadUpBelowTheLineAndTurnBackBeyondTheSides) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    for (auto& p : gm->lstPoolPenguin) p->SetActive(false);
    gm->isPauseGame = true;  // no more waves; the bots still move
    PlayerControll* bot = Seat(1);
    // Puts the bot at a spot and returns the heading it picks there. The idle pose is set first,
    // so that finding the run animation proves the bot has steered, and the timer is wound on so
    // that a new choice is due. Dividing by power leaves a vector of length 1.
    auto steer = [&](Vec2 at) {
        bot->object().SetAnchored(at);
        bot->armature->Play("1-Idle", -1);
        bot->timerChanceDerection = 1.0f;
        h.Frames(2);  // one or two physics steps: the first picks the heading
        EXPECT_EQ(bot->armature->animation(), "2-Run");
        return bot->rb->velocity() / bot->power;
    };
    struct Case {
        Vec2 at;
        Vec2 heading;  // roughly
    };
    // Height goes before the sides: at {300, 200} the bot is beyond the side line, yet low enough
    // to head up. From 400 up, x = 271 sends it left and x = -271 right, back towards the middle.
    const Case cases[] = {
        {{0, 0}, {0, 1}},      {{0, 350}, {0, 1}},    {{300, 200}, {0, 1}},
        {{271, 400}, {-1, 0}}, {{-271, 400}, {1, 0}}, {{400, 600}, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        Vec2 v = steer(c.at);
        // A dot product of 0.98 with the wanted heading allows about 11 degrees of spread to
        // either side.
        EXPECT_GT(Vec2::Dot(v, c.heading), 0.98f);
        EXPECT_NEAR(v.Length(), 1, 1e-3);
    }
    // On the side lines and between them, above the height line, bots wander every way.
    int down = 0, left = 0, right = 0;
    // The samples take turns between the two side lines, which do not themselves count as beyond.
    // The downward count tells most: neither heading up nor turning back to the middle would ever
    // give one.
    for (int i = 0; i < 40; ++i) {
        Vec2 v = steer({i % 2 ? 270.0f : -270.0f, 400});
        down += v.y < -0.5f;
        left += v.x < -0.5f;
        right += v.x > 0.5f;
    }
    EXPECT_GT(down, 0);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(PenguinMatch, PauseFreezesEveryPenguinAndResumeRestoresEachByIndex) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(1);
    OutOfReach(4);
    h.Run(3);
    gm->lstPoolPenguin[0]->SetActive(false);  // one that has left play
    std::vector<Vec2> speed;
    // The speeds are taken before the pause, since pausing stops the bodies. The list of saved
    // velocities must match the penguin list slot by slot, inactive penguins included, or the
    // resume would hand out speeds to the wrong ones.
    for (auto& p : gm->lstPoolPenguin) speed.push_back(BodyOf(p.get())->velocity());
    // The inactive penguin is set playing so that the pause has something to leave alone; if it
    // were already stopped, the check further down could not tell.
    PenguinArmature(*gm->lstPoolPenguin[0])->Play("2_Run", -1);
    gm->OnClickPauseGame();
    size_t n = gm->lstPoolPenguin.size();
    ASSERT_EQ(gm->_lstPausedVelocity.size(), n);
    std::vector<Vec2> at;
    for (auto& p : gm->lstPoolPenguin) at.push_back(p->position().xy());
    std::string clock = Label("txtTimeAllDown");
    float waveClock = gm->countTime2;
    // 2.5 s is longer than any wave interval, so a wave clock that ran on under the pause would
    // add penguins here.
    h.Run(2.5);
    EXPECT_EQ(gm->lstPoolPenguin.size(), n) << "no waves while paused";
    EXPECT_EQ(gm->countTime2, waveClock);
    EXPECT_EQ(Label("txtTimeAllDown"), clock);
    for (size_t i = 0; i < n; ++i) {
        Object* p = gm->lstPoolPenguin[i].get();
        EXPECT_EQ(gm->_lstPausedVelocity[i], speed[i]);
        EXPECT_TRUE(BodyOf(p)->isKinematic());
        EXPECT_FALSE(BodyOf(p)->IsAwake());
        EXPECT_EQ(p->position().xy(), at[i]);
        // Only the penguins in play stop their animation.
        EXPECT_EQ(PenguinArmature(*p)->isPlaying(), !p->activeSelf());
    }
    gm->OnClickResum();
    for (size_t i = 0; i < n; ++i) {
        Object* p = gm->lstPoolPenguin[i].get();
        EXPECT_FALSE(BodyOf(p)->isKinematic());
        Vec2 v = BodyOf(p)->velocity();
        EXPECT_NEAR(v.x, speed[i].x, 0.01f);
        EXPECT_NEAR(v.y, speed[i].y, 0.01f);
        if (p->activeSelf()) {
            EXPECT_TRUE(PenguinArmature(*p)->isPlaying());
        }
    }
    // The label shows whole seconds, so 1.2 s of play is sure to change it.
    h.Run(1.2);
    EXPECT_NE(Label("txtTimeAllDown"), clock);
}

TEST_F(PenguinMatch, APendingCheckWaitsForTheResume) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    RunToRelease();
    Seat(2)->object().SetAnchored({0, -600});
    h.Frames(2);
    ASSERT_TRUE(Seat(2)->fallen());
    ASSERT_TRUE(h.Click("btnPause"));
    // The pause lasts three times as long as the delay of the check. A delay that ran on
    // regardless would decide the match before the resume.
    h.Run(3);
    EXPECT_FALSE(gm->decided()) << "no result is decided under the pause panel";
    ASSERT_TRUE(h.Click("btnResum"));
    EXPECT_TRUE(h.RunUntil([&] { return gm->decided(); }, 1)) << "the rest of the second";
}

TEST_F(PenguinMatch, ClockAtZeroWithSeveralLeftIsAWinWithoutAName) {
    Start({"PLAYER", "PLAYER", "NONE", "NONE"});
    OutOfReach(1);
    OutOfReach(2);
    // Two people stay above the ice to the end, so nobody can be named: the result is a win with a
    // null winner.
    ASSERT_TRUE(h.RunToResult(125));
    EXPECT_EQ(h.Result()["win"], true);
    EXPECT_TRUE(h.Result()["winner"].is_null());
    EXPECT_EQ(Label("txtTimeAllDown"), "00:00");
    // Waves add one to four slots each and vanished penguins keep theirs, so the size counts every
    // penguin made in the match.
    EXPECT_GT(gm->lstPoolPenguin.size(), 120u) << "a match makes its penguins and keeps them";
}

TEST_F(PenguinMatch, HomeLoadsTheMenuAtOnceAndReplayReloads) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    ASSERT_TRUE(h.Click("btnPause"));
    h.Run(0.6);
    // The scene events are counted just before the click and again straight after it, with no
    // frame between, so the reload has to happen within the click itself.
    size_t scenes = h.EventsOf("scene").size();
    ASSERT_TRUE(h.Click("btnRePlay1"));
    EXPECT_EQ(h.engine().sceneName(), "Game3");
    EXPECT_EQ(h.EventsOf("scene").size(), scenes + 1);
    Start({"BOT", "BOT", "BOT", "BOT"});
    ASSERT_TRUE(h.Click("btnPause"));
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnHomePause"));
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_FALSE(MainCheck::Instance->isRePlay);
}

TEST(PenguinsAdventure, OnePersonAndThreeBotsAndAWinRaisesTheLevel) {
    testing_support::GameHarness h;
    // The mode and the level are set before the scene loads, and no seats are chosen: adventure
    // mode fills them itself and goes on to the release.
    MainCheck::Instance->isAdvanture = true;
    h.prefs().SetInt("level", 3);
    h.Load("Game3");
    auto* gm = Object::Find("GameManager")->Get<GameManager>();
    ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
    // The person is parked above the snow bank while all three bots are put into the water, one
    // below the ice and one at each side. That leaves Player 1 as the last one after the check.
    Object::Find("Player 1")->SetAnchored({0, 1150});
    Object::Find("Player 2")->SetAnchored({0, -600});
    Object::Find("Player 3")->SetAnchored({445, 0});
    Object::Find("Player 4")->SetAnchored({-445, 0});
    // The limit covers the one second until the check and the second or so from the decision to
    // the result.
    ASSERT_TRUE(h.RunToResult(2.5));
    EXPECT_EQ(h.Result()["winner"], "Player 1");
    EXPECT_EQ(h.prefs().GetInt("level"), 4);
    EXPECT_TRUE(Object::Find("btnContinue")->activeSelf());
}

TEST(PenguinsDeterminism, SameSeedSameBotsMatch) {
    auto play = [](std::uint64_t seed) {
        // Two matches without a result would both dump as "null" and compare equal, so the null
        // check is what gives the comparison its meaning. It is an EXPECT because a fatal
        // assertion cannot be used in a function that returns a value.
        nlohmann::json r = testing_support::PlayBotsMatch("Game3", seed);
        EXPECT_FALSE(r.is_null()) << "no result";
        return r.dump();
    };
    EXPECT_EQ(play(9), play(9));
}
