/*
 * Plays matches in the scene "Game2", where rocks from a fixed pool roll down at the characters.
 * RockMatch waits for the release and then gives the tests direct hold of the pool: they place a
 * still rock on a character to end it, or move characters out of the way to watch the rocks alone.
 * A rock's children are its looks, and whether one is shown matters as much as whether the rock is
 * active, because a parked rock stays active with no look showing. Pausing, parking and spawning
 * share the pool's order, so tests refer to rocks by index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "games/game2/check_end_point.h"
#include "games/game2/game_manager.h"
#include "games/game2/player_controll.h"
#include "games/game2/rock_control.h"
#include "match_fixture.h"
#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "shell/main_check.h"

using namespace engine;
using Scuffleton::MainCheck;
using Scuffleton::Game2::GameManager;
using Scuffleton::Game2::PlayerControll;

namespace {

struct RockMatch : testing_support::MatchFixture<GameManager, PlayerControll> {
    RockMatch() : MatchFixture("Game2") {}

    // Hides the base Start and also waits for the release, so tests that use it begin with the
    // first rock already in play.
    void Start(const std::vector<std::string>& seats) {
        MatchFixture::Start(seats);
        // An interstitial may stand the game still for a while after a scene load.
        ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 8));
    }
    Object* Rock(size_t i) { return gm->lstPoolRock[i].get(); }
    static Body* BodyOf(Object* o) { return o->Get<Body>(); }
    // Lists active rocks in pool order. Parked rocks are included, since parking hides their looks
    // but leaves them active.
    std::vector<Object*> LiveRocks() {
        std::vector<Object*> out;
        for (auto& r : gm->lstPoolRock)
            if (r->activeSelf()) out.push_back(r.get());
        return out;
    }
    // A freshly spawned rock has one look showing and a parked one has none. A rock drawn again
    // while still in play can have two.
    static std::vector<Object*> ShownLooks(Object* rock) {
        std::vector<Object*> out;
        for (auto& c : rock->children())
            if (c->activeSelf()) out.push_back(c.get());
        return out;
    }
    // People who never touch their stick stand still; put them where no rock ever rolls.
    void OutOfReach(int seat) { Seat(seat)->object().SetAnchored({seat * 100.0f, 900}); }
    // A rock that is not rolling, held still at an arena point, showing its first look only.
    size_t StillRock(Vec2 at) {
        // Takes the first rock that isn't in play, so a rock already rolling isn't disturbed.
        size_t i = 0;
        while (i < gm->lstPoolRock.size() && Rock(i)->activeSelf()) ++i;
        EXPECT_LT(i, gm->lstPoolRock.size());
        Object* r = Rock(i);
        r->SetActive(true);
        for (auto& look : r->children()) look->SetActive(false);
        r->Child(0)->SetActive(true);
        r->SetAnchored(at);
        // Without these two lines the rock would roll away down the slope before the test could
        // use it.
        BodyOf(r)->gravityScale = 0;
        BodyOf(r)->SetVelocity({});
        // An index and not a pointer, because _lstPausedVelocity is filled in the same pool order.
        return i;
    }
    static void ExpectNear(Vec2 a, Vec2 b, float tolerance) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }
    // The clip plays once per spawn, so its count serves as the number of rocks sent so far.
    size_t RockSounds() const { return Clips("game2_dalan"); }
};

}  // namespace

TEST_F(RockMatch, PoolOfTenIsMadeOnceAndTheFirstRockLeavesAtTheRelease) {
    Load();
    ASSERT_EQ(gm->lstPoolRock.size(), 10u);
    for (auto& r : gm->lstPoolRock) {
        EXPECT_FALSE(r->activeSelf());
        EXPECT_EQ(r->parent(), gm->BG.get());
        EXPECT_EQ(r->tag, "rock");
        EXPECT_GE(r->ChildCount(), 3u);
        EXPECT_TRUE(ShownLooks(r.get()).empty());
    }
    // Taken before the first spawn; the comparison at the end shows that rocks come from the pool
    // and aren't created as they are needed.
    size_t bgChildren = gm->BG->ChildCount();
    h.ChooseSeats({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(1);
    OutOfReach(4);
    ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
    auto live = LiveRocks();
    ASSERT_EQ(live.size(), 1u);
    Object* rock = live[0];
    EXPECT_EQ(rock->anchoredPosition(), gm->posBegin->anchoredPosition());
    auto looks = ShownLooks(rock);
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0]->Get<Armature>()->animation(), "1_Lan");
    EXPECT_EQ(looks[0]->Get<Armature>()->playTimes(), -1);
    Vec2 v = BodyOf(rock)->velocity();
    EXPECT_FLOAT_EQ(v.y, -180);
    // The sideways speed is random between -180 and 180, so the angle checked below lies between
    // -135 and -45 degrees. Straight down gives atan2(-1, 0), which is -90.
    EXPECT_LE(std::abs(v.x), 180.0f);
    EXPECT_FLOAT_EQ(BodyOf(rock)->gravityScale, 3);
    // It faces its motion: atan2(vec.x, vec.y) with vec = (-1, v.x / 180).
    EXPECT_NEAR(rock->localEuler().z, std::atan2(-1.0f, v.x / 180) * kRad2Deg, 1e-3);
    EXPECT_EQ(RockSounds(), 1u);
    // Rocks roll down the slope and pick up speed.
    h.Run(1);
    // At its starting speed alone the rock would cover 180 in a second; going further shows that
    // gravity is pulling it.
    EXPECT_LT(rock->anchoredPosition().y, gm->posBegin->anchoredPosition().y - 180);
    EXPECT_LT(BodyOf(rock)->velocity().y, -250);
    // With the rock from the release this makes thirteen spawns from a pool of ten, so some rocks
    // must be used again.
    for (int i = 0; i < 12; ++i) gm->SpawnRock();
    EXPECT_EQ(gm->BG->ChildCount(), bgChildren) << "spawning makes no objects";
}

TEST_F(RockMatch, ARockEveryFourSecondsAndTenPercentFasterEveryTenSeconds) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(1);
    OutOfReach(4);
    struct Mark {
        double at;  // seconds of play
        size_t rocks;
        float power;
    };
    // Most times sit just before or after a tick. One rock leaves at the release and one every 4
    // s, so 20.25 s has 1 + 5 = 6. The speed is multiplied by 1.1 every 10 s: 180, 198, 217.8,
    // 239.58.
    const Mark marks[] = {{3.9, 1, 180},  {4.1, 2, 180},      {7.95, 2, 180},     {8.2, 3, 180},
                          {10.1, 3, 198}, {20.25, 6, 217.8f}, {30.35, 8, 239.58f}};
    double played = 0;
    for (const Mark& m : marks) {
        // The marks are measured from the release, so only the difference is run: from 3.9 to 4.1
        // that is 0.2 s.
        h.Run(m.at - played);
        played = m.at;
        EXPECT_EQ(RockSounds(), m.rocks) << "at " << m.at << " s";
        EXPECT_NEAR(gm->powerRock, m.power, 0.01f) << "at " << m.at << " s";
    }
    // A new rock takes the speed of the moment.
    gm->SpawnRock();
    for (Object* r : LiveRocks()) {
        // A rock spawned in this same frame is still exactly at the spawn point, which tells it
        // apart from the ones that have rolled on.
        if (r->anchoredPosition() == gm->posBegin->anchoredPosition()) {
            EXPECT_FLOAT_EQ(BodyOf(r)->velocity().y, -gm->powerRock);
        }
    }
}

TEST_F(RockMatch, TenSpawnsUseEveryRockThenTheDrawStartsOver) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    // The release already sent one rock, so nine more make ten. All ten can be active only if the
    // draw doesn't repeat a rock before the pool is used up.
    for (int i = 0; i < 9; ++i) gm->SpawnRock();
    EXPECT_EQ(LiveRocks().size(), 10u);
    // The eleventh draws a rock still in play; it restarts from the spawn point.
    gm->SpawnRock();
    int atSpawn = 0;
    for (Object* r : LiveRocks())
        if (r->anchoredPosition() == gm->posBegin->anchoredPosition()) ++atSpawn;
    EXPECT_GE(atSpawn, 1);
    EXPECT_EQ(LiveRocks().size(), 10u);
}

TEST_F(RockMatch, SideWallsTurnTheRockAndThePhysicsBouncesIt) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    Object* rock = Rock(StillRock({420, 0}));
    BodyOf(rock)->SetVelocity({400, 0});
    ASSERT_TRUE(h.RunUntil([&] { return BodyOf(rock)->velocity().x < 0; }, 2));
    // One more frame, so that the turn made on hitting the wall has been applied before the angle
    // is read.
    h.Frames(1);
    Vec2 v = BodyOf(rock)->velocity().Normalized();
    // The right wall adds 45 degrees to the direction of motion and the left wall below adds 135.
    // A rebound straight to the left gives -90 + 45 = -45, one straight to the right 90 + 135 =
    // 225.
    EXPECT_NEAR(rock->localEuler().z, std::atan2(v.x, v.y) * kRad2Deg + 45, 0.5f);

    BodyOf(rock)->SetVelocity({-400, 0});
    rock->SetAnchored({-420, 0});
    ASSERT_TRUE(h.RunUntil([&] { return BodyOf(rock)->velocity().x > 0; }, 2));
    h.Frames(1);
    v = BodyOf(rock)->velocity().Normalized();
    EXPECT_NEAR(rock->localEuler().z, std::atan2(v.x, v.y) * kRad2Deg + 135, 0.5f);
}

TEST_F(RockMatch, TheEndPointDropsTheRockAndParksItAtTheSpawnPoint) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(1);
    OutOfReach(4);
    Object* rock = Rock(StillRock({0, -560}));
    rock->Child(2)->SetActive(true);  // drawn twice: two looks fall, two parking steps
    BodyOf(rock)->gravityScale = 3;
    BodyOf(rock)->SetVelocity({0, -300});
    auto* col = rock->Get<CircleCollider>();
    // The end point switches the collider off when it takes the rock, so this marks the start of
    // the fall.
    ASSERT_TRUE(h.RunUntil([&] { return !col->enabled(); }, 1));
    EXPECT_EQ(rock->Child(0)->Get<Armature>()->animation(), "2_Roi");
    EXPECT_EQ(rock->Child(0)->Get<Armature>()->playTimes(), 1);
    EXPECT_EQ(rock->Child(2)->Get<Armature>()->animation(), "2_Roi");
    // The looks are still there after 0.3 s and gone after a further 0.15 s, so the parking falls
    // between 0.3 and 0.45 s into the fall.
    h.Run(0.3);
    EXPECT_EQ(ShownLooks(rock).size(), 2u) << "still falling";
    EXPECT_LT(rock->anchoredPosition().y, -690) << "over the edge";
    h.Run(0.15);
    EXPECT_TRUE(ShownLooks(rock).empty());
    EXPECT_TRUE(rock->activeSelf()) << "parked, not put away";
    EXPECT_FLOAT_EQ(BodyOf(rock)->gravityScale, 0);
    EXPECT_TRUE(rock->Get<AudioSource>()->mute());
    // Parking clears gravity but not velocity. That is why the rock is checked for being near the
    // spawn point and not exactly on it.
    Vec2 drift = BodyOf(rock)->velocity();
    EXPECT_LT(drift.y, -300) << "keeps the speed of its fall";
    Vec2 home = gm->posBegin->anchoredPosition();
    EXPECT_LT(Vec2::Distance(rock->anchoredPosition(), home), 40);
    EXPECT_LE(rock->anchoredPosition().y, home.y) << "and drifts on from the spawn point";
}

TEST_F(RockMatch, AParkedRockTakesNobodyOut) {
    // Nothing of a parked rock is on screen, so it must not end a character it drifts over.
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    Object* rock = Rock(StillRock({0, 0}));
    // Makes the rock look parked while it stays active and in place, so the hidden look is the one
    // thing that can spare the character.
    rock->Child(0)->SetActive(false);
    // Ten units is far inside the hit distance of 80, so distance can't be what keeps the
    // character in.
    Seat(1)->object().SetAnchored({10, 0});
    h.Frames(3);
    EXPECT_FALSE(Seat(1)->isDead);
    // A different look from the one hidden above: whichever is showing makes the rock count again.
    rock->Child(1)->SetActive(true);  // drawn again
    h.Frames(3);
    EXPECT_TRUE(Seat(1)->isDead);
}

TEST(RockDistance, CloserThanEightyUnitsIsOut) {
    struct Case {
        float distance;
        bool out;
    };
    // Half a unit on either side of the limit of 80 pins it down from both directions.
    for (Case c : {Case{79.5f, true}, Case{80.5f, false}}) {
        SCOPED_TRACE(c.distance);
        // A hit on the only person ends the match, so each case gets a harness of its own.
        testing_support::GameHarness fresh;
        fresh.Load("Game2");
        auto* m = Object::Find("GameManager")->Get<GameManager>();
        fresh.ChooseSeats({"PLAYER", "BOT", "BOT", "NONE"});
        ASSERT_TRUE(fresh.RunUntil([&] { return m->released(); }, 4));
        // Clears the rock sent at the release, so that the one placed below is the only one that
        // can hit.
        for (auto& r : m->lstPoolRock) r->SetActive(false);
        Object* p1 = Object::Find("Player 1");
        Object* rock = m->lstPoolRock[2].get();
        rock->SetActive(true);
        // Needed as well as SetActive: a rock with no look showing takes nobody out.
        rock->Child(1)->SetActive(true);
        rock->Get<Body>()->gravityScale = 0;
        rock->Get<Body>()->SetVelocity({});
        rock->SetAnchored(p1->anchoredPosition() + Vec2{0, c.distance});
        fresh.Frames(2);
        auto* pc = p1->Get<PlayerControll>();
        EXPECT_EQ(pc->isDead, c.out);
        if (c.out) {
            EXPECT_EQ(pc->armature->animation(), "3-Die");
            EXPECT_FALSE(pc->collider()->enabled());
            EXPECT_EQ(p1->SiblingIndex(), 1);
            EXPECT_TRUE(pc->joystick->isLockJoy);
            EXPECT_TRUE(fresh.RunToResult(2));
            EXPECT_EQ(fresh.Result()["win"], false) << "the only person is out";
        }
    }
}

// Both rocks lie 30 units from the same character, well within 80, so both can hit in one step.
// Three seats are filled on purpose: taking out one leaves two and no result, while counting the
// hit twice could end the match early.
TEST_F(RockMatch, TwoRocksInOneStepEndACharacterOnce) {
    Start({"BOT", "BOT", "BOT", "NONE"});
    Object* p2 = Object::Find("Player 2");
    for (auto& r : gm->lstPoolRock) r->SetActive(false);
    StillRock(p2->anchoredPosition() + Vec2{30, 0});
    StillRock(p2->anchoredPosition() + Vec2{-30, 0});
    h.Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Player 1", "Player 3"}));
    EXPECT_TRUE(h.EventsOf("result").empty());
}

TEST_F(RockMatch, LastCharacterWinsAndEveryRockStops) {
    Start({"BOT", "BOT", "NONE", "NONE"});
    h.Run(0.5);
    Object* p1 = Object::Find("Player 1");
    StillRock(p1->anchoredPosition());
    h.Frames(2);
    // Goes through the whole pool, so a rock that was never sent must be at rest too.
    for (auto& r : gm->lstPoolRock) {
        EXPECT_EQ(BodyOf(r.get())->velocity(), Vec2{});
        EXPECT_FLOAT_EQ(BodyOf(r.get())->gravityScale, 0);
        for (Object* look : ShownLooks(r.get())) EXPECT_FALSE(look->Get<Armature>()->isPlaying());
    }
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["winner"], "Player 2");
    EXPECT_EQ(Label("txtNotiWin"), "Player 2 win game");
}

TEST_F(RockMatch, AnOnlyPersonOutLosesWhileTheRocksRollOnAndNoneCome) {
    Start({"BOT", "PLAYER", "BOT", "BOT"});
    // Just after the release this is the one rock in play, the one sent by the countdown.
    Object* rolling = LiveRocks()[0];
    Object* p2 = Object::Find("Player 2");
    StillRock(p2->anchoredPosition() + Vec2{0, 40});
    h.Frames(2);
    ASSERT_TRUE(Seat(2)->isDead);
    EXPECT_TRUE(gm->isPauseGame);
    EXPECT_EQ(gm->lstTransPlayer.size(), 3u) << "bots are left, the match is lost anyway";
    Vec2 before = rolling->position().xy();
    size_t sounds = RockSounds();
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["win"], false);
    // Longer than the 4 s between rocks, so a spawn timer that was still running would have added
    // a sound by now.
    h.Run(5);
    EXPECT_NE(rolling->position().xy(), before);
    EXPECT_EQ(RockSounds(), sounds);
    EXPECT_EQ(h.EventsOf("result").size(), 1u);
}

TEST_F(RockMatch, BotsRunFromRocksWithinAThirdOfTheScreenWidth) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    PlayerControll* bot = Seat(1);
    for (auto& r : gm->lstPoolRock) {
        r->SetActive(false);
        // Switching a rock off isn't enough here, because AwayRock also looks at inactive rocks.
        // They have to be out of range.
        r->SetAnchored({0, 5000});  // far away, never spawned
    }
    bot->object().SetAnchored({0, 0});
    float range = h.engine().screenWidth() / 3.0f;
    auto velocityAfterAway = [&] {
        // A marker value: AwayRock leaves the velocity alone when no rock is near, so (1, 1)
        // coming back means it did nothing.
        bot->rb->SetVelocity({1, 1});
        bot->AwayRock();
        return bot->rb->velocity();
    };
    Rock(0)->SetAnchored({0, range + 30});
    ExpectNear(velocityAfterAway(), {1, 1}, 0.01f);  // out of range
    // A rock in any of 24 directions around the bot sends it away from the rock, within the
    // random drift of up to 30 px on each axis.
    for (int k = 0; k < 24; ++k) {
        // 24 steps of 15 degrees go once round the bot. At k = 6 the rock is straight above, and
        // the bot must head down.
        float a = static_cast<float>(k) * 15.0f * engine::kDeg2Rad;
        Vec2 dir{std::cos(a), std::sin(a)};
        Rock(0)->SetAnchored(dir * 200.0f);
        Vec2 v = velocityAfterAway();
        // A dot product below -0.9 means within about 26 degrees of directly away, which leaves
        // room for the random drift.
        EXPECT_LT(Vec2::Dot(v.Normalized(), dir), -0.9f) << "rock at " << k * 15 << " degrees";
        // The drift may bend the direction but not change the speed, which stays at the bot's
        // power.
        EXPECT_NEAR(v.Length(), bot->power, 0.5f);
        EXPECT_NEAR(bot->zRot, std::atan2(v.y, v.x) * engine::kRad2Deg, 0.01f);
    }
    // Inactive rocks count too, and the last one in pool order decides.
    Rock(0)->SetAnchored({0, 200});
    Rock(5)->SetAnchored({-200, 0});
    Vec2 v = velocityAfterAway();
    // Rock 0 lies above and rock 5 to the left. Rock 5 comes later in the pool, so the bot runs
    // right and not down.
    EXPECT_GT(v.x, 0.95f * bot->power) << "away from the rock at its left";
}

TEST_F(RockMatch, PauseFreezesRocksClockAndTimersAndResumeGoesOnFromThere) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    h.Run(1.2);
    gm->SpawnRock();
    h.Frames(3);
    std::vector<Vec2> speed;
    // Taken for the whole pool, idle rocks included, so that index i matches index i of
    // _lstPausedVelocity.
    for (auto& r : gm->lstPoolRock) speed.push_back(BodyOf(r.get())->velocity());
    ASSERT_TRUE(h.Click("btnPause"));
    std::vector<Vec2> at;
    for (auto& r : gm->lstPoolRock) at.push_back(r->position().xy());
    std::string clock = Label("txtTimeAllDown");
    // Both timers are kept to show that a pause holds them where they are and a resume carries on
    // without resetting them.
    float t1 = gm->countTime1, t2 = gm->countTime2;
    h.Run(3);
    ASSERT_EQ(gm->_lstPausedVelocity.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        Object* r = Rock(i);
        EXPECT_EQ(r->position().xy(), at[i]);
        EXPECT_TRUE(BodyOf(r)->isKinematic());
        EXPECT_FALSE(BodyOf(r)->IsAwake());
        // Two frames of the click went by since `speed` was taken: gravity adds 4 px/s.
        ExpectNear(gm->_lstPausedVelocity[i], speed[i], 6);
        // Sound and animation are checked just for rocks with a look showing. A parked rock is
        // muted already, and a resume isn't expected to unmute it.
        for (Object* look : ShownLooks(r)) {
            EXPECT_TRUE(r->Get<AudioSource>()->mute());
            EXPECT_FALSE(look->Get<Armature>()->isPlaying());
        }
    }
    EXPECT_EQ(Label("txtTimeAllDown"), clock);
    EXPECT_EQ(gm->countTime1, t1);
    EXPECT_EQ(gm->countTime2, t2);
    // A pause holds the characters through isDead, the same flag that is set when one is taken
    // out.
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(Seat(s)->isDead);

    ASSERT_TRUE(h.Click("btnResum"));
    for (size_t i = 0; i < 10; ++i) {
        Object* r = Rock(i);
        EXPECT_FALSE(BodyOf(r)->isKinematic());
        for (Object* look : ShownLooks(r)) {
            EXPECT_FALSE(r->Get<AudioSource>()->mute());
            EXPECT_TRUE(look->Get<Armature>()->isPlaying());
        }
    }
    h.Run(1.2);
    EXPECT_NE(Label("txtTimeAllDown"), clock);
    EXPECT_GT(gm->countTime1, t1);
    EXPECT_FALSE(gm->panelPause->activeSelf());
}

TEST_F(RockMatch, APauseInARocksFallHoldsItsParkingAndResumeGivesItsSpeedBack) {
    Start({"PLAYER", "NONE", "NONE", "PLAYER"});
    OutOfReach(1);
    OutOfReach(4);
    size_t index = StillRock({0, -600});
    Object* rock = Rock(index);
    BodyOf(rock)->gravityScale = 3;
    BodyOf(rock)->SetVelocity({0, -300});
    ASSERT_TRUE(h.RunUntil([&] { return !rock->Get<CircleCollider>()->enabled(); }, 1));
    // Called directly and not through a click, so the pause comes at once, well inside a fall that
    // lasts less than 0.45 s.
    gm->OnClickPauseGame();
    Vec2 saved = gm->_lstPausedVelocity[index];
    // Longer than the whole fall, so a parking step that ignored the pause would have hidden the
    // looks by now.
    h.Run(0.6);
    EXPECT_FALSE(ShownLooks(rock).empty()) << "the parking step waits for the resume";
    gm->OnClickResum();
    // Read before any frame has run, so gravity has had no time to change the speed that was given
    // back.
    ExpectNear(BodyOf(rock)->velocity(), saved, 0.01f);
    h.Run(0.5);
    EXPECT_TRUE(ShownLooks(rock).empty()) << "and parks the rock after the rest of its fall";
}

TEST_F(RockMatch, ClockAtZeroWithSeveralLeftStopsTheRocksAndNamesNoWinner) {
    Start({"PLAYER", "PLAYER", "NONE", "NONE"});
    // With both people out of reach no rock can end the match, and the clock has to.
    OutOfReach(1);
    OutOfReach(2);
    ASSERT_TRUE(h.RunToResult(125));
    EXPECT_EQ(h.Result()["win"], true);
    EXPECT_TRUE(h.Result()["winner"].is_null());
    EXPECT_EQ(Label("txtTimeAllUp"), "00:00");
    for (auto& r : gm->lstPoolRock) EXPECT_EQ(BodyOf(r.get())->velocity(), Vec2{});
}

TEST_F(RockMatch, HomeWaitsATenthOfASecondAndReplayReloads) {
    Start({"BOT", "BOT", "BOT", "BOT"});
    ASSERT_TRUE(h.Click("btnPause"));
    h.Run(0.6);
    // Earlier loads are in this count too, so the replay is checked as one event more and not as a
    // fixed number.
    size_t scenes = h.EventsOf("scene").size();
    ASSERT_TRUE(h.Click("btnRePlay1"));
    EXPECT_EQ(h.engine().sceneName(), "Game2");
    EXPECT_EQ(h.EventsOf("scene").size(), scenes + 1);
    Start({"BOT", "BOT", "BOT", "BOT"});
    ASSERT_TRUE(h.Click("btnPause"));
    h.Run(0.6);
    ASSERT_TRUE(h.Click("btnHomePause"));
    EXPECT_EQ(h.engine().sceneName(), "Game2") << "not at once";
    // Together with the check above this places the scene change after the click but within 0.12 s
    // of it.
    h.Run(0.12);
    EXPECT_EQ(h.engine().sceneName(), "MainMenu");
    EXPECT_FALSE(MainCheck::Instance->isRePlay);
    EXPECT_EQ(MainCheck::Instance->countQuit, 1);
}

TEST(RocksAdventure, OnePersonAndThreeFasterBotsAndAWinRaisesTheLevel) {
    testing_support::GameHarness h;
    // Set before Load, as the scene reads the flag and the level while it sets up the seats and
    // the bots' power.
    MainCheck::Instance->isAdvanture = true;
    h.prefs().SetInt("level", 7);
    h.Load("Game2");
    auto* gm = Object::Find("GameManager")->Get<GameManager>();
    auto* p1 = Object::Find("Player 1")->Get<PlayerControll>();
    auto* p2 = Object::Find("Player 2")->Get<PlayerControll>();
    // A hundredth per level: level 7 gives the bots 0.07 more than the person.
    EXPECT_FLOAT_EQ(p2->power, p1->power + 0.07f);
    ASSERT_TRUE(h.RunUntil([&] { return gm->released(); }, 4));
    // Keeps the person away from rolling rocks, so the bots are the ones to go out.
    p1->object().SetAnchored({0, 900});
    for (int s : {2, 3, 4}) {
        Object* bot = Object::Find("Player " + std::to_string(s));
        // Using the seat number as the index gives each bot a rock of its own, numbers 2, 3 and 4
        // of the pool.
        Object* rock = gm->lstPoolRock[static_cast<size_t>(s)].get();
        rock->SetActive(true);
        rock->Child(0)->SetActive(true);
        rock->Get<Body>()->gravityScale = 0;
        rock->Get<Body>()->SetVelocity({});
        rock->SetAnchored(bot->anchoredPosition());
        h.Frames(2);
    }
    // Checked before RunToResult: the level goes up when the last bot is out and doesn't wait for
    // the result to be shown.
    EXPECT_EQ(h.prefs().GetInt("level"), 8);
    ASSERT_TRUE(h.RunToResult(2));
    EXPECT_EQ(h.Result()["winner"], "Player 1");
    EXPECT_TRUE(Object::Find("btnContinue")->activeSelf());
}

TEST(RocksDeterminism, SameSeedSameBotsMatch) {
    auto play = [](std::uint64_t seed) {
        nlohmann::json r = testing_support::PlayBotsMatch("Game2", seed);
        // Fails a run that gave no result, as two nulls would otherwise pass for two equal
        // matches.
        EXPECT_FALSE(r.is_null()) << "no result";
        return r.dump();
    };
    EXPECT_EQ(play(5), play(5));
}
