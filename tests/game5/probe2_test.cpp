/*
 * Prints, without checking anything, whether the bodies of a parent and its child are awake while
 * the parent is moved through its transform.
 */
#include <gtest/gtest.h>
#include "engine_fixture.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
using namespace engine;
TEST(Probe2, SleepMove) {
    testing_support::EngineHarness h;
    h.engine().RegisterScene("s", [](Object& canvas) {
        Object* parent = Object::Create("unit", &canvas);
        auto* pb = parent->Add<Body>(); pb->gravityScale = 0;
        auto* pc = parent->Add<BoxCollider>(); pc->size = {100, 20}; pc->isSensor = true;
        Object* o = Object::Create("head", parent);
        o->localPosition = {60, 0, 0};
        auto* b = o->Add<Body>(); b->gravityScale = 0;
        auto* c = o->Add<BoxCollider>(); c->size = {20, 20}; c->isSensor = true;
    });
    h.engine().LoadScene("s");
    h.Frames(2);
    Object* u = Object::Find("unit");
    Object* o = Object::Find("head");
    // A second without gravity or movement gives both bodies the chance to fall asleep before the
    // first print.
    h.Run(1);
    printf("awake u %d h %d\n", u->Get<Body>()->IsAwake(), o->Get<Body>()->IsAwake());
    for (int i = 0; i < 5; ++i) {
        // The transform is written, not the body, to see whether that alone wakes either one.
        u->localPosition.x += 10;
        h.Frames(1);
        printf("moved: awake u %d h %d  pos %.0f\n", u->Get<Body>()->IsAwake(), o->Get<Body>()->IsAwake(), o->position().x);
    }
}
