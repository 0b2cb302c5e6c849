#include "enemies_fixture.h"

using namespace engine;
using namespace game8_test;

// An enemy's shot along +x from the left of the arena: the bots in its lane run out of it,
// each away from the line on its own side, and keep that heading for 1.5 s; a bot beyond the
// lane and the person are left alone.
TEST_F(EnemiesMatch, BotsInTheLaneOfAShotRunOutOfItSideways) {
    Start({"BOT", "BOT", "BOT", "PLAYER"});
    RunToRelease();
    Shield();
    ASSERT_TRUE(h.RunUntil([&] { return Seat(1)->isMoveAi; }, 2)) << "the first cycle";
    gm->isGameover = true;  // its own attacks do not come: only the test's shot
    Vec2 m = Object::Find("Player 1")->parent()->position().xy();
    Vec2 from = m + Vec2{-450, 0};
    struct Place {
        int seat;
        Vec2 at;
        Vec2 heading;  // (0, 0): keeps the velocity it had
    };
    const Place places[] = {
        {1, {0, 150}, {0, 1}},      // in the lane, above the line: runs up
        {2, {120, -190}, {0, -1}},  // in the lane, below it: runs down
        {3, {0, 260}, {0, 0}},      // beyond the lane
        {4, {60, -40}, {0, 0}},     // the person
    };
    const Vec2 before{17, 0};
    for (const Place& p : places) {
        Object::Find("Player " + std::to_string(p.seat))
            ->SetPosition({m.x + p.at.x, m.y + p.at.y, 0});
        Seat(p.seat)->rb->SetVelocity(before);
    }
    gm->StepAside(from, {1, 0});
    for (const Place& p : places) {
        Vec2 v = Seat(p.seat)->rb->velocity();
        Vec2 want = p.heading == Vec2{0, 0} ? before : p.heading * Seat(p.seat)->power;
        EXPECT_NEAR(v.x, want.x, 0.01) << "seat " << p.seat;
        EXPECT_NEAR(v.y, want.y, 0.01) << "seat " << p.seat;
    }
    h.Run(1.4);
    EXPECT_NEAR(Seat(1)->rb->velocity().y, Seat(1)->power, 0.01) << "still running aside";
}
