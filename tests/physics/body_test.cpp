#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "physics_scene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

EngineSettings Screen(int w, int h) {
    return EngineSettings{w, h, 1};
}

}  // namespace

// Gravity and speeds are world pixels on any screen; the metres stay inside the adapter.
struct Fall {
    int screenHeight;
    float gravityScale;
};

class Falling : public ::testing::TestWithParam<Fall> {};

TEST_P(Falling, FollowsGravityTimesItsScaleInWorldPixels) {
    const Fall f = GetParam();
    PhysicsScene s(Screen(f.screenHeight * 9 / 16, f.screenHeight));
    s.physics().SetGravity({0, -1500});
    Object* rock = s.Ball("rock", {0, 0}, 70);
    auto* body = rock->Get<Body>();
    body->gravityScale = f.gravityScale;
    body->SetVelocity({192, 0});
    float y0 = rock->position().y, x0 = rock->position().x;
    s.Steps(50);  // one second
    float g = -1500 * f.gravityScale;
    EXPECT_NEAR(body->velocity().x, 192, 0.01f);
    EXPECT_NEAR(body->velocity().y, g, std::abs(g) * 1e-4f + 1e-3f);
    EXPECT_NEAR(rock->position().x - x0, 192, 0.05f);
    // Semi-implicit Euler: the n-th step moves by n * g * dt².
    float drop = g * Engine::kPhysicsStep * Engine::kPhysicsStep * 50 * 51 / 2;
    EXPECT_NEAR(rock->position().y - y0, drop, std::abs(drop) * 1e-4f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Body, Falling,
                         ::testing::Values(Fall{1920, 0}, Fall{1920, 1}, Fall{1920, 3},
                                           Fall{1280, 1}, Fall{1280, 3}));

TEST(Body, SizesScaleWithTheCanvasOnASmallerScreen) {
    // 1280 high: the canvas is scaled by 2/3, so circles of radius 60 have 40 world pixels.
    for (float gap : {79.0f, 81.0f}) {
        PhysicsScene s(Screen(720, 1280));
        Object* a = s.Ball("a", {0, 0}, 60, BodyType::Kinematic);
        Object* b = s.Ball("b", {0, 0}, 60);
        b->SetPosition({a->position().x + gap, a->position().y, 0});
        s.Record(b);
        s.Steps(1);
        EXPECT_EQ(s.With("begin").size(), gap < 80 ? 1u : 0u) << "centres " << gap << " px apart";
    }
}

TEST(Body, KinematicAndAsleepStandsStillAndResumesWithTheSavedVelocity) {
    PhysicsScene s;
    s.physics().SetGravity({0, -1500});
    Object* rock = s.Ball("rock", {0, 0}, 70);
    auto* body = rock->Get<Body>();
    body->gravityScale = 3;
    body->SetMass(5);
    body->SetVelocity({-180, 90});
    s.Steps(5);

    Vec2 saved = body->velocity();
    body->SetKinematic(true);
    body->Sleep();
    Vec3 frozenAt = rock->position();
    // Something pushing into it does not move it either.
    Object* pusher = s.Ball("pusher", {-150, 0}, 70);
    pusher->Get<Body>()->SetVelocity({400, 0});
    s.Steps(50);
    EXPECT_EQ(rock->position(), frozenAt);
    EXPECT_EQ(body->velocity(), Vec2{});

    Object::Destroy(pusher);
    body->WakeUp();
    body->SetKinematic(false);
    body->SetVelocity(saved);
    EXPECT_FLOAT_EQ(body->mass(), 5);  // the mass survives the change of type
    s.Steps(1);
    float g = -1500 * 3 * Engine::kPhysicsStep;
    EXPECT_NEAR(body->velocity().x, saved.x, 0.01f);
    EXPECT_NEAR(body->velocity().y, saved.y + g, 0.01f);
    EXPECT_NE(rock->position(), frozenAt);
}

TEST(Body, AnObjectMovedByCodeTakesItsBodyAlong) {
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 50);
    ball->Get<Body>()->SetVelocity({100, 0});
    s.Steps(1);
    ball->SetAnchored({300, 200});
    s.Steps(1);
    EXPECT_NEAR(ball->anchoredPosition().x, 302, 1e-3f);
    EXPECT_NEAR(ball->anchoredPosition().y, 200, 1e-3f);
    EXPECT_NEAR(ball->Get<Body>()->velocity().x, 100, 1e-3f);
}

// Every way code can change where an object is must reach its body at the next step, or the
// body (moving right at 100 px/s) would carry the object back from where it was.
struct CodeMove {
    const char* name;
    // `ball` sits under `parent` under `grand`; `elsewhere` is a node at another place.
    void (*move)(Object& ball, Object& parent, Object& grand, Object& elsewhere);
};

class MovedByCode : public ::testing::TestWithParam<CodeMove> {};

TEST_P(MovedByCode, TakesTheBodyAlong) {
    PhysicsScene s;
    Object* grand = s.Node("grand", {-100, 50});
    Object* parent = Object::Create("parent", grand);
    parent->SetAnchored({40, 0});
    Object* elsewhere = s.Node("elsewhere", {300, -200});
    Object* ball = Object::Create("ball", parent);
    ball->Add<Body>()->gravityScale = 0;
    ball->Add<CircleCollider>()->radius = 20;
    ball->Get<Body>()->SetVelocity({100, 0});
    s.engine().FlushCreated();
    s.Steps(2);  // the settings written above are looked at, and from now on only moves
    const Vec3 before = ball->position();
    GetParam().move(*ball, *parent, *grand, *elsewhere);
    const Vec3 put = ball->position();
    ASSERT_GT(std::abs(put.x - before.x) + std::abs(put.y - before.y), 5) << "no move";
    s.Steps(1);
    EXPECT_NEAR(ball->position().x, put.x + 2, 1e-3f);
    EXPECT_NEAR(ball->position().y, put.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Body, MovedByCode,
    ::testing::Values(
        CodeMove{"LocalPosition",
                 [](Object& b, Object&, Object&, Object&) { b.SetLocalPosition({0, 80, 0}); }},
        CodeMove{"AnchoredX", [](Object& b, Object&, Object&, Object&) { b.SetAnchoredX(-60); }},
        CodeMove{"AnchoredY", [](Object& b, Object&, Object&, Object&) { b.SetAnchoredY(70); }},
        CodeMove{"WorldPosition",
                 [](Object& b, Object&, Object&, Object&) { b.SetPosition({200, 300, 0}); }},
        CodeMove{"ParentTurned",
                 [](Object&, Object& p, Object&, Object&) { p.SetLocalRotation(90); }},
        CodeMove{"ParentEuler",
                 [](Object&, Object& p, Object&, Object&) { p.SetLocalEuler({0, 0, 180}); }},
        CodeMove{"GrandparentScaled",
                 [](Object&, Object&, Object& g, Object&) { g.SetLocalScale({3, 3, 1}); }},
        CodeMove{"GrandparentMovedTwice",
                 [](Object&, Object&, Object& g, Object&) {
                     g.SetAnchored({0, 0});
                     g.SetAnchored({-300, 200});
                 }},
        CodeMove{"NewParent", [](Object& b, Object&, Object&, Object& e) { b.SetParent(&e); }},
        CodeMove{"ParentGivenANewParent",
                 [](Object&, Object& p, Object&, Object& e) { p.SetParent(&e); }},
        // Told while its body was off, through a step that passed it by.
        CodeMove{"MovedWhileInactive",
                 [](Object& b, Object&, Object& g, Object&) {
                     b.SetActive(false);
                     g.SetAnchored({-400, -100});
                     Engine::Get().Tick(Engine::kPhysicsStep);
                     b.SetActive(true);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Body, AColliderMadeBetweenTwoMovesOfItsParentFollowsTheSecond) {
    // The parent's first move told everything under it, so its second stops at itself: the
    // zone's own static body, new in between, must follow all the same.
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 20);
    s.Record(ball);
    Object* parent = s.Node("parent", {1000, 0});
    s.Steps(40);
    ASSERT_FALSE(ball->Get<Body>()->IsAwake());
    parent->SetAnchored({1500, 0});
    Object* zone = Object::Create("zone", parent);
    // As it comes: a setting written, or a box of its object's size, would be looked at anyway.
    zone->Add<CircleCollider>();
    s.engine().FlushCreated();
    parent->SetAnchored({0, 0});
    s.Steps(1);
    EXPECT_EQ(s.With("ball begin"), (std::vector<std::string>{"41 ball begin zone:Untagged"}));
}

TEST(Body, AnObjectDestroyedBetweenStepsOfAFrameStopsCollidingAtTheNext) {
    // The wall goes in the second step, the first of a frame of two, so the ball runs on
    // through it in the third (the wall is only freed at the end of the frame).
    class Demolisher : public Component {
      public:
        explicit Demolisher(Object* target) : target_(target) {}
        void PhysicsStep() override {
            if (++steps_ == 2) Object::Destroy(target_);
        }

      private:
        Object* target_;
        int steps_ = 0;
    };
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 20);
    ball->Get<Body>()->SetVelocity({3000, 0});  // 60 px a step
    Object* wall = s.Node("wall", {150, 0});
    wall->Add<BoxCollider>()->size = Vec2{40, 400};
    ball->Add<Demolisher>(wall);
    s.engine().FlushCreated();
    s.Steps(1);
    s.engine().Tick(2 * Engine::kPhysicsStep);
    EXPECT_NEAR(ball->Get<Body>()->velocity().x, 3000, 1e-2f) << "it bounced off the wall";
}

TEST(Body, BodiesUnderAMovingBodyEndWhereTheirOwnBodiesTookThem) {
    // A mover with a plain node under it and two balls under that. The step's write-back
    // takes the bodies newest first: the first ball (which looks at the node), then the
    // mover, then the second ball, which must be placed under where the node is now. (The
    // first ball was placed under the node's old place, so the mover's step drags it along.)
    PhysicsScene s;
    Object* mover = s.Node("mover", {0, 0});
    Object* node = Object::Create("node", mover);
    Object* first = Object::Create("first", node);
    Object* second = Object::Create("second", node);
    first->SetAnchored({-200, 0});
    second->SetAnchored({200, 0});
    for (Object* o : {second, mover, first}) {
        o->Add<Body>()->gravityScale = 0;
        o->Add<CircleCollider>()->radius = 20;
        s.engine().FlushCreated();
    }
    mover->Get<Body>()->SetVelocity({50, 0});
    first->Get<Body>()->SetVelocity({0, 100});
    second->Get<Body>()->SetVelocity({0, 100});
    s.Steps(3);
    const Vec3 origin = s.canvas().position();
    EXPECT_NEAR(mover->position().x - origin.x, 3, 1e-3f);
    EXPECT_NEAR(second->position().x - origin.x, 200, 1e-3f);
    EXPECT_NEAR(second->position().y - origin.y, 6, 1e-3f);
    // The mover's three steps of 1 px, each taken after the first ball's own write-back.
    EXPECT_NEAR(first->position().x - origin.x, -197, 1e-3f);
}

TEST(Body, ObjectsPlacedByCodeStayExactlyWhereTheyWerePut) {
    // A guard set by position every step: no round trip through metres may shift it.
    PhysicsScene s(Screen(720, 1280));
    Object* guard = s.Ball("Gaur", {0, 0}, 70, BodyType::Kinematic);
    for (int i = 1; i <= 10; ++i) {
        guard->SetAnchored({0.1f * static_cast<float>(i) + 100.3f, -7.7f});
        guard->SetLocalRotation(37.3f * static_cast<float>(i));
        Vec2 at = guard->anchoredPosition();
        float turn = guard->localEuler().z;
        s.Steps(1);
        EXPECT_EQ(guard->anchoredPosition(), at);
        EXPECT_EQ(guard->localEuler().z, turn);
    }
}

// A guard moved by code onto a character that stands still (and has gone to sleep) must still
// touch it: with a kinematic or dynamic body, or a bare collider with a static body of its own.
struct GuardKind {
    const char* name;
    bool hasBody;
    BodyType type;
};

class GuardMovedByCode : public ::testing::TestWithParam<GuardKind> {};

TEST_P(GuardMovedByCode, CatchesACharacterAtRest) {
    PhysicsScene s;
    Object* character = s.Ball("Player 1", {0, 0}, 55);
    character->Get<Body>()->fixedRotation = true;
    Object* guard = s.Node("Gaur", {400, 0});
    if (GetParam().hasBody) guard->Add<Body>(GetParam().type)->gravityScale = 0;
    guard->Add<CircleCollider>()->radius = 70;
    s.engine().FlushCreated();
    s.Record(character);
    s.Steps(40);
    ASSERT_FALSE(character->Get<Body>()->IsAwake());
    for (int i = 0; i < 200 && s.lines.empty(); ++i) {
        Vec2 at = Vec2::MoveTowards(guard->anchoredPosition(), character->anchoredPosition(), 2.4f);
        guard->SetAnchored(at);
        s.Steps(1);
    }
    ASSERT_FALSE(s.lines.empty());
    EXPECT_EQ(s.lines.front().substr(s.lines.front().find(' ') + 1),
              "Player 1 begin Gaur:Untagged");
    // Met when the centres were 125 apart, give or take the step of 2.4.
    EXPECT_NEAR(guard->anchoredPosition().x, 125, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Body, GuardMovedByCode,
                         ::testing::Values(GuardKind{"BareCollider", false, BodyType::Dynamic},
                                           GuardKind{"Kinematic", true, BodyType::Kinematic},
                                           GuardKind{"Dynamic", true, BodyType::Dynamic}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Body, TurnsAreWrittenRelativeToTheParent) {
    PhysicsScene s;
    Object* arena = s.Node("arena", {100, 0});
    arena->SetLocalRotation(30);
    arena->SetLocalScale({2, 2, 1});
    Object* wheel = Object::Create("wheel", arena);
    wheel->SetAnchored({50, 0});
    wheel->Add<Body>()->gravityScale = 0;
    wheel->Add<CircleCollider>()->radius = 20;
    s.engine().FlushCreated();
    Vec3 start = wheel->position();
    EXPECT_NEAR(start.x, 540 + 100 + 100 * std::cos(30 * kDeg2Rad), 1e-3f);
    wheel->Get<Body>()->SetAngularVelocity(90);
    s.Steps(50);
    EXPECT_NEAR(wheel->worldRotation(), 120, 0.01f);
    EXPECT_NEAR(wheel->localEuler().z, 90, 0.01f);
    EXPECT_NEAR(wheel->position().x, start.x, 1e-3f);  // turning in place
}

// Colliders and bodies may come in any order, also at run time.
struct Assembly {
    const char* name;
    void (*build)(PhysicsScene& s, Object* o);
};

class Assembling : public ::testing::TestWithParam<Assembly> {};

TEST_P(Assembling, GivesOneDynamicBodyWithTheCollidersMass) {
    PhysicsScene s;
    s.physics().SetGravity({0, -1000});
    Object* o = s.Node("rock", {0, 0});
    GetParam().build(s, o);
    s.engine().FlushCreated();
    Object* floor = s.Wall("floor", {0, -300}, {1000, 40});
    s.Record(floor);
    auto* body = o->Get<Body>();
    EXPECT_NEAR(body->mass(), 3.14159f, 1e-3f);  // radius 100 = 1 m at density 1
    s.Steps(60);
    EXPECT_NEAR(o->anchoredPosition().y, -180, 2.0f);  // resting on the floor
    EXPECT_EQ(s.With("floor begin rock").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Body, Assembling,
    ::testing::Values(Assembly{"BodyFirst",
                               [](PhysicsScene&, Object* o) {
                                   o->Add<Body>();
                                   o->Add<CircleCollider>()->radius = 100;
                               }},
                      Assembly{"ColliderFirst",
                               [](PhysicsScene&, Object* o) {
                                   o->Add<CircleCollider>()->radius = 100;
                                   o->Add<Body>();
                               }},
                      Assembly{"BodyAddedLater",
                               [](PhysicsScene& s, Object* o) {
                                   o->Add<CircleCollider>()->radius = 100;
                                   s.Steps(3);  // a static collider of its own until then
                                   o->Add<Body>();
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Body, ScaleAndSettingChangesRebuildTheCollider) {
    PhysicsScene s;
    Object* penguin = s.Ball("penguin", {0, 0}, 100);
    penguin->SetLocalScale({0.4f, 0.4f, 0.4f});
    Object* other = s.Ball("other", {120, 0}, 50, BodyType::Kinematic);
    s.Record(other);
    s.Steps(1);
    EXPECT_TRUE(s.lines.empty());  // 40 + 50 < 120
    EXPECT_NEAR(penguin->Get<Body>()->mass(), 3.14159f * 0.16f, 1e-3f);
    penguin->SetLocalScale({1, 1, 1});
    s.Steps(1);
    EXPECT_EQ(s.With("begin").size(), 1u);
    EXPECT_NEAR(penguin->Get<Body>()->mass(), 3.14159f, 1e-3f);
    other->Get<CircleCollider>()->isSensor = true;  // keeps touching: no new begin, no end
    s.Steps(2);
    EXPECT_EQ(s.With("begin").size(), 1u);
    EXPECT_TRUE(s.With("end").empty());
}

// A resting ball and a neighbour 30 px off; the change makes them overlap with neither moved,
// and the change back parts them. Sensors are resized in place, solid colliders made again.
struct Growth {
    const char* name;
    bool sensors;
    void (*grow)(Object& ball, Object& neighbour);
    void (*shrink)(Object& ball, Object& neighbour);
    float grownMass;  // kg, 0: not looked at
    friend void PrintTo(const Growth& g, std::ostream* os) { *os << g.name; }
};

class GrowingCollider : public ::testing::TestWithParam<Growth> {};

TEST_P(GrowingCollider, MeetsItsNeighbourAtTheNextStepAndPartsAgain) {
    const Growth& g = GetParam();
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 50);
    Object* wall = s.Wall("wall", {90, 0}, {20, 20});
    ball->Get<Collider>()->isSensor = wall->Get<Collider>()->isSensor = g.sensors;
    s.Record(ball);
    s.Steps(5);
    ASSERT_TRUE(s.lines.empty());
    g.grow(*ball, *wall);
    s.Steps(1);
    EXPECT_EQ(s.lines, (std::vector<std::string>{"6 ball begin wall:Untagged"}));
    if (g.grownMass > 0) {
        EXPECT_NEAR(ball->Get<Body>()->mass(), g.grownMass, 1e-3f);
    }
    if (!g.sensors) return;  // a solid pair pushes apart
    g.shrink(*ball, *wall);
    s.Steps(1);
    EXPECT_EQ(s.With("end").size(), 1u) << ::testing::PrintToString(s.lines);
}

constexpr float kGrownBall = 3.14159f * 0.9f * 0.9f;  // radius 90 px, 0.9 m

INSTANTIATE_TEST_SUITE_P(
    Body, GrowingCollider,
    ::testing::Values(
        Growth{"Radius", false, [](Object& ball, Object&) { ball.Get<CircleCollider>()->radius = 90; },
               nullptr, kGrownBall},
        // The box takes the object's own size, which is no collider setting.
        Growth{"ObjectSize", false, [](Object&, Object& wall) { wall.size = {200, 200}; },
               nullptr, 0},
        Growth{"SensorRadius", true,
               [](Object& ball, Object&) { ball.Get<CircleCollider>()->radius = 90; },
               [](Object& ball, Object&) { ball.Get<CircleCollider>()->radius = 50; }, kGrownBall},
        // Far beyond the margin Box2D keeps round a box, so that it must be placed anew.
        Growth{"SensorScale", true, [](Object& ball, Object&) { ball.SetLocalScale({3, 3, 3}); },
               [](Object& ball, Object&) { ball.SetLocalScale({1, 1, 1}); }, 9 * 3.14159f * 0.25f},
        Growth{"SensorBoxObjectSize", true, [](Object&, Object& wall) { wall.size = {200, 200}; },
               [](Object&, Object& wall) { wall.size = {20, 20}; }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A ball that Box2D has put to rest inside a sensor, which then shrinks away from it: neither
// body is awake, so Box2D would look at their contact again only when one wakes, and the ball
// would stay inside in the game's eyes.
struct Shrink {
    const char* name;
    bool sensorOnBall;  // else the sensor is the zone's, on its own static body
    void (*shrink)(Object& ball, Object& zone);
};

class ShrinkingSensor : public ::testing::TestWithParam<Shrink> {};

TEST_P(ShrinkingSensor, EndsItsContactWithARestingBody) {
    const Shrink& c = GetParam();
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 50);
    Object* zone = s.Wall("zone", {100, 0}, {120, 120});
    (c.sensorOnBall ? ball : zone)->Get<Collider>()->isSensor = true;
    s.Record(ball);
    s.Steps(40);  // past Box2D's half second at rest
    ASSERT_EQ(s.With("ball begin zone").size(), 1u);
    ASSERT_FALSE(ball->Get<Body>()->IsAwake());
    c.shrink(*ball, *zone);
    s.Steps(1);
    EXPECT_EQ(s.With("ball end zone").size(), 1u) << ::testing::PrintToString(s.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Body, ShrinkingSensor,
    ::testing::Values(
        Shrink{"ZoneSize", false, [](Object&, Object& zone) { zone.size = {10, 10}; }},
        Shrink{"ZoneScale", false,
               [](Object&, Object& zone) { zone.SetLocalScale({0.1f, 0.1f, 1}); }},
        Shrink{"BallRadius", true,
               [](Object& ball, Object&) { ball.Get<CircleCollider>()->radius = 30; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Body, SettingsChangedWhileItsObjectIsOffApplyWhenItIsBack) {
    PhysicsScene s;
    s.physics().SetGravity({0, -1000});
    Object* ball = s.Ball("ball", {0, 0}, 50);  // its gravity scale is 0
    Object* other = s.Ball("other", {500, 0}, 50);
    s.Steps(2);
    ball->SetActive(false);
    ball->Get<Body>()->gravityScale = 1;
    s.Steps(2);  // other settings are looked at meanwhile
    other->Get<Body>()->linearDamping = 1;
    s.Steps(2);
    ball->SetActive(true);
    s.Steps(10);
    EXPECT_LT(ball->anchoredPosition().y, -10);
}

TEST(Body, AnInactiveObjectsBodyStandsOutOfTheWorld) {
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 50);
    ball->Get<Body>()->SetVelocity({100, 0});
    Object* wall = s.Wall("wall", {0, 0}, {40, 40});  // overlapping, but switched off
    wall->SetActive(false);
    s.Record(ball);
    ball->SetActive(false);
    s.Steps(10);
    EXPECT_EQ(ball->anchoredPosition().x, 0);
    ball->SetActive(true);
    s.Steps(10);
    EXPECT_NEAR(ball->anchoredPosition().x, 20, 1e-3f);
    EXPECT_TRUE(s.lines.empty());
}

TEST(Body, GravityIsResetWhenTheSceneUnloads) {
    PhysicsScene s;
    s.physics().SetGravity({0, -1500});
    s.engine().LoadScene("Other");
    EXPECT_EQ(s.physics().gravity(), Vec2{});
}

TEST(Body, CollidersFollowTheirParentsInAPassThroughManyParents) {
    // A hundred parents, each with one sensor zone 100 to its right; all move in one step, and
    // one of them, turned a quarter, puts its zone on the resting ball.
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 20);
    s.Record(ball);
    std::vector<Object*> parents;
    for (int i = 0; i < 100; ++i) {
        Object* p = s.Node("parent " + std::to_string(i), {2000.0f + 300.0f * i, 0});
        Object* zone = Object::Create("zone " + std::to_string(i), p);
        zone->SetAnchored({100, 0});
        zone->size = {50, 50};
        zone->Add<BoxCollider>()->isSensor = true;
        parents.push_back(p);
    }
    s.engine().FlushCreated();
    s.Steps(40);
    ASSERT_FALSE(ball->Get<Body>()->IsAwake());
    ASSERT_TRUE(s.lines.empty());
    for (int i = 0; i < 100; ++i) parents[i]->SetAnchored({2000.0f + 300.0f * i, 500});
    parents[57]->SetAnchored({0, -100});
    parents[57]->SetLocalRotation(90);
    s.Steps(2);
    ASSERT_FALSE(s.lines.empty());
    EXPECT_EQ(s.With("ball begin"), (std::vector<std::string>{"41 ball begin zone 57:Untagged"}));
}

TEST(Body, Box2DsStepReadsNoClock) {
    // Box2D's profile times its step by the program's timer, which reads no clock: a contact
    // that takes 2 ms to hear inside the step leaves every figure at zero. With the library's
    // own timer, the profile would say the step took those 2 ms at least.
    struct Slow : b2ContactListener {
        int begins = 0;
        void BeginContact(b2Contact*) override {
            ++begins;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } slow;
    b2World world({0, -10});
    world.SetContactListener(&slow);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2BodyDef ground;
    world.CreateBody(&ground)->CreateFixture(&box, 0);
    b2BodyDef crate;
    crate.type = b2_dynamicBody;
    crate.position.Set(0, 1.5f);
    world.CreateBody(&crate)->CreateFixture(&box, 1);
    world.Step(1 / 60.0f, 8, 3);
    ASSERT_EQ(slow.begins, 1);
    EXPECT_EQ(world.GetProfile().step, 0.0f);
    EXPECT_EQ(world.GetProfile().collide, 0.0f);
}
