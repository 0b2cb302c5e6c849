#include <gtest/gtest.h>

#include "physics_scene.h"

using namespace engine;
using physics_test::PhysicsScene;
using Lines = std::vector<std::string>;

namespace {

// Sets its body's velocity before every step, as the characters do.
class Pusher : public Component {
  public:
    explicit Pusher(Vec2 v) : v_(v) {}
    void PhysicsStep() override { object().Get<Body>()->SetVelocity(v_); }

  private:
    Vec2 v_;
};

// Counts only the persists it hears; begins and ends are the base forms.
class PersistCounter : public Component {
  public:
    void ContactPersist(const Contact&) override { ++persists; }
    int persists = 0;
};

// Hears begins and ends but no persists, so a pair it is in goes quiet while it touches.
class EdgeListener : public Component {
  public:
    explicit EdgeListener(std::vector<std::string>* lines) : lines_(lines) {}
    void ContactBegin(const Contact& c) override { lines_->push_back("begin " + c.other->name); }
    void ContactEnd(const Contact& c) override { lines_->push_back("end " + c.other->name); }

  private:
    std::vector<std::string>* lines_;
};

}  // namespace

TEST(Contacts, ComponentsThatListenAreToldAmongOnesThatDoNot) {
    // Components that hear nothing are skipped from then on; one between them, and one added
    // while the contact lasts, must still be told every time.
    PhysicsScene s;
    Object* runner = s.Ball("Runner", {0, 0}, 50);
    auto* early = runner->Add<PersistCounter>();
    runner->Add<Pusher>(Vec2{100, 0});
    s.Wall("wall", {60, 0}, {40, 400});
    s.Steps(4);  // begun at the first step
    EXPECT_EQ(early->persists, 3);
    auto* late = runner->Add<PersistCounter>();
    s.Record(runner);
    s.Steps(2);
    EXPECT_EQ(early->persists, 5);
    EXPECT_EQ(late->persists, 2);
    EXPECT_EQ(s.lines, (Lines{"1 Runner persist wall:Untagged", "2 Runner persist wall:Untagged"}));

    s.lines.clear();
    runner->SetAnchored({-300, 0});
    s.Steps(1);
    EXPECT_EQ(s.lines, (Lines{"3 Runner end wall:Untagged"}));
}

TEST(Contacts, ManyPairsBeginAndEndOnceEachAsTheyComeAndGo) {
    // Four hundred balls on a long sensor strip, half of them taken off and put back, then all:
    // every pair is told its begin and its end once, however many come and go at a time.
    PhysicsScene s;
    Object* strip = s.Wall("strip", {0, 0}, {20000, 40});
    strip->Get<BoxCollider>()->isSensor = true;
    std::vector<Object*> balls;
    for (int i = 0; i < 400; ++i) {
        balls.push_back(s.Ball("ball " + std::to_string(i), {-10000.0f + 50.0f * i, 0}, 20));
        s.Record(balls.back());
    }
    auto count = [&](const std::string& kind) { return s.With(" " + kind + " strip").size(); };
    auto move = [&](int every, float y) {
        for (int i = 0; i < 400; i += every) balls[i]->SetAnchored({-10000.0f + 50.0f * i, y});
    };
    s.Steps(1);
    EXPECT_EQ(count("begin"), 400u);
    s.lines.clear();
    move(2, 1000);
    s.Steps(1);
    EXPECT_EQ(count("end"), 200u);
    EXPECT_EQ(count("persist"), 200u);
    s.lines.clear();
    move(2, 0);
    s.Steps(1);
    EXPECT_EQ(count("begin"), 200u);
    EXPECT_EQ(count("persist"), 200u);
    s.lines.clear();
    move(1, 1000);
    s.Steps(2);
    EXPECT_EQ(count("end"), 400u);
    EXPECT_EQ(s.lines.size(), 400u) << "only the ends";
}

TEST(Contacts, BeginPersistAndEndReachBothSidesAfterTheStep) {
    PhysicsScene s;
    Object* runner = s.Ball("Runner", {3, 0}, 50);
    runner->tag = "Player";
    runner->Get<Body>()->SetVelocity({500, 0});
    Object* wall = s.Wall("wallRight", {200, 0}, {40, 400});  // its face at x = 180
    wall->tag = "gameZone";
    auto* rec = s.Record(runner);
    s.Record(wall);
    float xAtBegin = 0;
    rec->onBegin = [&](const Contact&) { xAtBegin = runner->anchoredPosition().x; };

    s.Steps(12);  // 10 px a step: after 12 steps the ball is 7 px short of the wall
    EXPECT_TRUE(s.lines.empty());
    s.Steps(1);
    EXPECT_EQ(s.lines,
              (Lines{"13 Runner begin wallRight:gameZone", "13 wallRight begin Runner:Player"}));
    EXPECT_GT(xAtBegin, 125.0f);  // the ball had already moved this step when it was told

    s.lines.clear();
    s.Steps(3);  // it rests against the wall
    EXPECT_EQ(
        s.lines,
        (Lines{"14 Runner persist wallRight:gameZone", "14 wallRight persist Runner:Player",
               "15 Runner persist wallRight:gameZone", "15 wallRight persist Runner:Player",
               "16 Runner persist wallRight:gameZone", "16 wallRight persist Runner:Player"}));

    s.lines.clear();
    runner->SetAnchored({0, 0});  // taken away by code
    s.Steps(2);
    EXPECT_EQ(s.lines,
              (Lines{"17 Runner end wallRight:gameZone", "17 wallRight end Runner:Player"}));
}

TEST(Contacts, SensorsReportButLetBodiesThrough) {
    PhysicsScene s;
    Object* runner = s.Ball("Runner", {0, 0}, 50);
    runner->Get<Body>()->SetVelocity({500, 0});
    Object* zone = s.Wall("BGmatrix", {200, 0}, {40, 400});
    zone->Get<BoxCollider>()->isSensor = true;
    s.Record(runner);
    s.Record(zone);
    s.Steps(60);
    EXPECT_NEAR(runner->anchoredPosition().x, 600, 0.1f);  // never slowed down
    ASSERT_EQ(s.With("begin").size(), 2u);
    ASSERT_EQ(s.With("end").size(), 2u);
    // Box2D finds contacts at the start of a step: the ball reaches the zone (x = 130) in
    // step 13, which is reported after step 14; it leaves (x = 270) in step 27.
    EXPECT_EQ(s.lines.front(), "14 Runner begin BGmatrix:Untagged");
    EXPECT_EQ(s.With("Runner end").front(), "29 Runner end BGmatrix:Untagged");
    EXPECT_EQ(s.With("Runner persist").size(), 14u);
    EXPECT_EQ(s.With("BGmatrix persist").size(), 14u);
}

// The runner rests against a wall; then it leaves in one of these ways. The wall is told the
// contact ended; the runner hears nothing more.
struct Leaving {
    const char* name;
    void (*leave)(Object& runner);
};

class LeavingContact : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingContact, TellsOnlyTheOneThatStays) {
    PhysicsScene s;
    Object* runner = s.Ball("Runner", {0, 0}, 50);
    runner->Add<Pusher>(Vec2{100, 0});
    s.Wall("wall", {60, 0}, {40, 400});
    s.Record(runner);
    s.Record(Object::Find("wall"));
    s.Steps(3);
    ASSERT_EQ(s.With("begin").size(), 2u);

    s.lines.clear();
    GetParam().leave(*runner);
    s.Steps(3);
    EXPECT_EQ(s.lines, (Lines{"4 wall end Runner:Untagged"}));
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, LeavingContact,
    ::testing::Values(Leaving{"ColliderDisabled",
                              [](Object& o) { o.Get<CircleCollider>()->SetEnabled(false); }},
                      Leaving{"ObjectDeactivated", [](Object& o) { o.SetActive(false); }},
                      // Outside a frame the object is freed at once, before the end is reported.
                      Leaving{"ObjectDestroyed", [](Object& o) { Object::Destroy(&o); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, ADisabledColliderPassesThroughAndBeginsAgainWhenEnabled) {
    PhysicsScene s;
    Object* runner = s.Ball("Runner", {0, 0}, 50);
    runner->Add<Pusher>(Vec2{100, 0});
    s.Wall("wall", {60, 0}, {40, 400});
    s.Record(runner);
    s.Steps(3);
    auto* collider = runner->Get<CircleCollider>();
    collider->SetEnabled(false);
    s.Steps(30);  // walks into the wall, 2 px a step
    EXPECT_GT(runner->anchoredPosition().x, 45.0f);
    s.lines.clear();
    collider->SetEnabled(true);
    s.Steps(1);
    EXPECT_EQ(s.lines, (Lines{"34 Runner begin wall:Untagged"}));
}

// A character between two hazards that touch it in the same step; its handler acts on the
// first report. Whichever pair Box2D reports first, the second one must reflect what happened.
struct Handler {
    const char* name;
    void (*act)(Object& self, Object& other, Object& third);
    int expectLines;
};

class ActingInCallbacks : public ::testing::TestWithParam<Handler> {};

TEST_P(ActingInCallbacks, LaterReportsSeeTheChange) {
    PhysicsScene s;
    Object* c = s.Ball("C", {0, 0}, 50);
    c->tag = "Player";
    Object* h1 = s.Ball("H1", {90, 0}, 50, BodyType::Kinematic);
    Object* h2 = s.Ball("H2", {-90, 0}, 50, BodyType::Kinematic);
    auto* rec = s.Record(c);
    s.Record(h1);
    s.Record(h2);
    int begins = 0;
    rec->onBegin = [&](const Contact& contact) {
        if (begins++ > 0) return;
        Object* third = contact.other == h1 ? h2 : h1;
        GetParam().act(*c, *contact.other, *third);
    };
    s.Steps(4);
    ASSERT_FALSE(s.lines.empty());
    std::string first = s.lines.front().substr(10);  // "1 C begin " + the hazard's name
    first = first.substr(0, first.find(':'));
    std::string third = first == "H1" ? "H2" : "H1";
    EXPECT_EQ(begins, 1) << "the character heard of the second hazard";
    EXPECT_TRUE(s.With(third + " begin").empty()) << "the second pair was reported";
    EXPECT_EQ(static_cast<int>(s.lines.size()), GetParam().expectLines)
        << ::testing::PrintToString(s.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ActingInCallbacks,
    ::testing::Values(
        // Out at once: "1 C begin", "1 H begin C", then "2 H end C" and silence.
        Handler{"DestroysItself", [](Object& self, Object&, Object&) { Object::Destroy(&self); },
                3},
        Handler{
            "DisablesItsCollider",
            [](Object& self, Object&, Object&) { self.Get<CircleCollider>()->SetEnabled(false); },
            3},
        Handler{"DeactivatesItself", [](Object& self, Object&, Object&) { self.SetActive(false); },
                3},
        // The first pair goes on (begin and three persists for both), the third never shows.
        Handler{"DestroysTheOtherHazard",
                [](Object&, Object&, Object& third) { Object::Destroy(&third); }, 8},
        // Both of the first pair are gone: only the character's own begin is told.
        Handler{"DestroysBothOfThePair",
                [](Object& self, Object& other, Object&) {
                    Object::Destroy(&other);
                    Object::Destroy(&self);
                },
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, AListenerAddedToATouchingPairThatNobodyHeardHearsItsPersists) {
    // Neither ball listens, so the pair's persists go unheard for a while; a listener given
    // to one of them must hear the next.
    PhysicsScene s;
    s.Ball("A", {0, 0}, 50);
    Object* b = s.Ball("B", {90, 0}, 50, BodyType::Kinematic);
    s.Steps(5);
    s.Record(b);
    s.Steps(2);
    EXPECT_EQ(s.With("B persist A").size(), 2u) << ::testing::PrintToString(s.lines);
}

// A touching pair that nobody can hear persist is passed over at every step; however it then
// ends, the end must be told, and a new begin when the two meet again.
struct QuietEnding {
    const char* name;
    void (*leave)(Object& ball);
    void (*back)(Object& ball);
    friend void PrintTo(const QuietEnding& q, std::ostream* os) { *os << q.name; }
};

class QuietPairEnding : public ::testing::TestWithParam<QuietEnding> {};

TEST_P(QuietPairEnding, IsToldItsEndAndTheNextBegin) {
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 50);
    ball->Add<Pusher>(Vec2{100, 0});
    s.Wall("wall", {60, 0}, {40, 400})->Add<EdgeListener>(&s.lines);
    s.engine().FlushCreated();
    s.Steps(4);
    GetParam().leave(*ball);
    s.Steps(2);
    GetParam().back(*ball);
    s.Steps(2);
    EXPECT_EQ(s.lines, (Lines{"begin ball", "end ball", "begin ball"}));
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, QuietPairEnding,
    ::testing::Values(
        // Ends inside the step.
        QuietEnding{"MovedAwayAndBack", [](Object& b) { b.SetAnchored({-300, 0}); },
                    [](Object& b) { b.SetAnchored({0, 0}); }},
        // Ends outside it, holding on to both objects until the report.
        QuietEnding{"ColliderSwitchedOffAndOn",
                    [](Object& b) { b.Get<CircleCollider>()->SetEnabled(false); },
                    [](Object& b) { b.Get<CircleCollider>()->SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, DestroyingInsideEndAndPersistIsSafe) {
    PhysicsScene s;
    Object* a = s.Ball("A", {0, 0}, 50);
    a->Add<Pusher>(Vec2{100, 0});
    Object* wall = s.Wall("wall", {60, 0}, {40, 400});
    Object* b = s.Ball("B", {0, 120}, 50, BodyType::Kinematic);
    auto* ra = s.Record(a);
    auto* rw = s.Record(wall);
    ra->onPersist = [&](const Contact&) { b->SetAnchored({0, 95}); };  // B comes to touch A
    rw->onEnd = [&](const Contact&) { Object::Destroy(wall); };
    s.Record(b)->onBegin = [&](const Contact& c) { Object::Destroy(c.other); };
    s.Steps(6);
    // A went when B touched it; the wall heard the end and went too; B is alone.
    EXPECT_EQ(Object::Find("A"), nullptr);
    EXPECT_EQ(Object::Find("wall"), nullptr);
    EXPECT_FALSE(s.With("wall end A").empty());
    EXPECT_TRUE(s.With("A end").empty());
}

TEST(Contacts, SwitchingABodyToKinematicAndBackKeepsItsContact) {
    PhysicsScene s;
    Object* runner = s.Ball("Runner", {0, 0}, 50);
    runner->Add<Pusher>(Vec2{100, 0});
    Object* rock = s.Ball("rock", {95, 0}, 50, BodyType::Kinematic);
    s.Record(runner);
    s.Steps(3);
    auto* body = rock->Get<Body>();
    body->SetKinematic(false);  // pushed along now
    s.Steps(3);
    body->SetKinematic(true);  // frozen as on a pause
    body->Sleep();
    s.Steps(3);
    body->WakeUp();
    body->SetKinematic(false);
    s.Steps(3);
    EXPECT_EQ(s.With("Runner begin").size(), 1u);
    EXPECT_EQ(s.With("Runner persist").size(), 11u);
    EXPECT_TRUE(s.With("end").empty()) << ::testing::PrintToString(s.lines);
}

TEST(Contacts, AColliderSwitchedOnUnderARestingBodyMeetsIt) {
    PhysicsScene s;
    Object* who = s.Ball("who", {0, 0}, 50);
    s.Record(who);
    Object* bomb = s.Wall("bomb", {0, 0}, {150, 150});
    auto* box = bomb->Get<BoxCollider>();
    box->isSensor = true;
    box->SetEnabled(false);
    // One on a layer the bomb does not meet is left asleep.
    Object* apart = s.Ball("apart", {60, 60}, 10);
    apart->Get<CircleCollider>()->layer = 2;
    box->collidesWith = 1;
    s.Steps(1);  // the new layer's rebuild
    who->Get<Body>()->Sleep();
    apart->Get<Body>()->Sleep();
    s.Steps(5);
    ASSERT_FALSE(who->Get<Body>()->IsAwake());
    box->SetEnabled(true);
    s.Steps(1);
    EXPECT_FALSE(apart->Get<Body>()->IsAwake());
    s.Steps(2);
    EXPECT_FALSE(s.With("who begin bomb").empty()) << "a sleeping body must notice it";
}

TEST(Contacts, AMovedColliderLeavesFloatingSensorsItNeverMeetsAsleep) {
    PhysicsScene s;
    Object* bar = s.Wall("bar", {0, 300}, {400, 40});
    bar->Get<BoxCollider>()->layer = 2;
    bar->Get<BoxCollider>()->collidesWith = 4;
    // Floating sensors (no gravity) on the bar's layer and on another, and a solid body.
    auto make = [&](const char* name, float x, std::uint16_t layer, bool sensor) {
        Object* o = s.Ball(name, {x, 0}, 20);
        auto* c = o->Get<CircleCollider>();
        c->layer = layer;
        c->isSensor = sensor;
        return o->Get<Body>();
    };
    Body* meets = make("meets", -120, 4, true);
    s.Record(&meets->object());
    Body* apart = make("apart", 0, 8, true);
    Body* solid = make("solid", 120, 8, false);
    s.Steps(1);
    for (Body* b : {meets, apart, solid}) b->Sleep();
    s.Steps(2);
    bar->SetAnchored({0, 0});
    s.Steps(1);
    EXPECT_TRUE(meets->IsAwake());
    EXPECT_FALSE(apart->IsAwake()) << "nothing could come of it";
    EXPECT_TRUE(solid->IsAwake()) << "a solid body is still woken";
    s.Steps(1);
    EXPECT_FALSE(s.With("meets begin bar").empty());
}

// Two overlapping colliders meet only when each one's mask has the other's layer; a change of
// layer takes effect at the next step.
struct Layers {
    const char* name;
    std::uint16_t ballLayer, ballMask, zoneLayer, zoneMask;
    bool meet;
};

class CollisionLayers : public ::testing::TestWithParam<Layers> {};

TEST_P(CollisionLayers, DecideWhichCollidersMeet) {
    const Layers& l = GetParam();
    PhysicsScene s;
    Object* ball = s.Ball("ball", {0, 0}, 50);
    Object* zone = s.Wall("zone", {0, 0}, {150, 150});
    auto* ballShape = ball->Get<CircleCollider>();
    auto* zoneShape = zone->Get<BoxCollider>();
    zoneShape->isSensor = true;
    ballShape->layer = l.ballLayer;
    ballShape->collidesWith = l.ballMask;
    zoneShape->layer = l.zoneLayer;
    zoneShape->collidesWith = l.zoneMask;
    s.Record(ball);
    s.Steps(3);
    EXPECT_EQ(!s.With("ball begin zone").empty(), l.meet);

    // Back to the defaults: every pair meets.
    s.lines.clear();
    ballShape->layer = zoneShape->layer = 1;
    ballShape->collidesWith = zoneShape->collidesWith = 0xFFFF;
    s.Steps(3);
    EXPECT_EQ(!s.With("ball begin zone").empty(), !l.meet);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, CollisionLayers,
    ::testing::Values(Layers{"BothOnOwnLayersMeetingEachOther", 2, 4, 4, 2, true},
                      Layers{"ZoneIgnoresTheBallsLayer", 2, 0xFFFF, 4, 0xFFFF & ~2, false},
                      Layers{"BallIgnoresTheZonesLayer", 2, 0xFFFF & ~4, 4, 0xFFFF, false},
                      Layers{"SameLayerLeftOutOfItsOwnMask", 2, 1, 2, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A body that sleeps as soon as it stands still must still hear every contact that begins or
// ends, whatever changes what it touches.
struct Change {
    const char* name;
    Vec2 markerAt, lineAt;  // where they start
    bool lineOn;
    std::function<void(Object& marker, Object& line)> begin, end;
    friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class SleepingAtOnce : public ::testing::TestWithParam<Change> {};

TEST_P(SleepingAtOnce, StillHearsWhatBeginsAndEnds) {
    const Change& c = GetParam();
    PhysicsScene s;
    Object* line = s.Wall("line", c.lineAt, {400, 20});
    line->Get<BoxCollider>()->isSensor = true;
    line->Get<BoxCollider>()->SetEnabled(c.lineOn);
    Object* marker = s.Ball("marker", c.markerAt, 20);
    marker->Get<CircleCollider>()->isSensor = true;
    Body* body = marker->Get<Body>();
    body->SleepAtOnce(true);
    s.Record(marker);
    s.Steps(2);
    ASSERT_FALSE(body->IsAwake()) << "asleep after a step standing still";
    ASSERT_TRUE(s.lines.empty());

    c.begin(*marker, *line);
    s.Steps(2);
    EXPECT_EQ(s.With("marker begin line").size(), 1u) << ::testing::PrintToString(s.lines);
    s.Steps(2);
    EXPECT_FALSE(body->IsAwake()) << "asleep again while it touches";

    c.end(*marker, *line);
    s.Steps(2);
    EXPECT_EQ(s.With("marker end line").size(), 1u) << ::testing::PrintToString(s.lines);
    EXPECT_FALSE(body->IsAwake());
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, SleepingAtOnce,
    ::testing::Values(
        Change{"LineSwitchedOnAndOff", {0, 0}, {0, 0}, false,
               [](Object&, Object& l) { l.Get<BoxCollider>()->SetEnabled(true); },
               [](Object&, Object& l) { l.Get<BoxCollider>()->SetEnabled(false); }},
        Change{"LineMovedOverItAndAway", {0, 0}, {0, 300}, true,
               [](Object&, Object& l) { l.SetAnchored({0, 0}); },
               [](Object&, Object& l) { l.SetAnchored({0, -300}); }},
        Change{"LineTurnedOverItAndBack", {150, 150}, {0, 0}, true,
               [](Object&, Object& l) { l.SetLocalEuler({0, 0, 45}); },
               [](Object&, Object& l) { l.SetLocalEuler({}); }},
        Change{"PlacedOnTheLineAndOff", {0, 300}, {0, 0}, true,
               [](Object& m, Object&) { m.SetAnchored({0, 0}); },
               [](Object& m, Object&) { m.SetAnchored({0, 300}); }},
        Change{"ItsColliderGrowsOverTheLineAndShrinks", {0, 60}, {0, 0}, true,
               [](Object& m, Object&) { m.Get<CircleCollider>()->radius = 80; },
               [](Object& m, Object&) { m.Get<CircleCollider>()->radius = 20; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, ABodyCrossingOneThatSleepsAtOnceMeetsIt) {
    PhysicsScene s;
    Object* marker = s.Ball("marker", {0, 0}, 20);
    marker->Get<CircleCollider>()->isSensor = true;
    marker->Get<Body>()->SleepAtOnce(true);
    s.Record(marker);
    Object* shot = s.Ball("shot", {-200, 0}, 10);
    shot->Get<CircleCollider>()->isSensor = true;
    shot->Get<Body>()->SetVelocity({1200, 0});
    s.Steps(30);
    EXPECT_EQ(s.With("marker begin shot").size(), 1u) << ::testing::PrintToString(s.lines);
    EXPECT_EQ(s.With("marker end shot").size(), 1u);
    EXPECT_FALSE(marker->Get<Body>()->IsAwake());
}
