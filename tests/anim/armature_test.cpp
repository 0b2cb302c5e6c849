/*
 * Checks that an armature playing an animation a number of times stops at that count times the
 * animation's length, even when lengths change after play starts. Each table row prepares a new
 * armature, then the shared loop steps the engine to just before the expected end and to just past
 * it.
 */
#include "platform/anim/armature.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

using engine::Armature;
using engine::Object;

// A play of N times ends after N lengths of the animation playing now, whenever and in
// whichever order its length, the default length and the animation were set.
TEST(Armature, APlayEndsAfterItsCountOfTheCurrentLength) {
    struct Case {
        const char* name;
        std::function<void(Armature&)> setUp;  // ends with the animation playing twice
        float ends;                            // seconds
    };
    // The rows that end at 2 s play an animation whose length was not set: two plays of a default
    // 1 s. In the last row the 0.2 s belongs to hop, so run does not inherit it.
    const Case cases[] = {
        {"length set first",
         [](Armature& a) {
             a.SetLength("hop", 0.5f);
             a.Play("hop", 2);
         },
         1.0f},
        {"length set while playing",
         [](Armature& a) {
             a.Play("hop", 2);
             a.SetLength("hop", 0.25f);
         },
         0.5f},
        {"another animation's length",
         [](Armature& a) {
             a.Play("hop", 2);
             a.SetLength("run", 0.1f);
         },
         2.0f},
        {"default changed while playing",
         [](Armature& a) {
             a.Play("hop", 2);
             a.defaultLength = 0.75f;
         },
         1.5f},
        {"switched to a set length",
         [](Armature& a) {
             a.SetLength("hop", 3);
             a.SetLength("run", 0.4f);
             a.Play("hop", 2);
             a.Play("run", 2);
         },
         0.8f},
        {"switched to an unset one",
         [](Armature& a) {
             a.SetLength("hop", 0.2f);
             a.Play("hop", 2);
             a.Play("run", 2);
         },
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::EngineHarness h;
        auto* a = Object::Create("figure")->Add<Armature>();
        c.setUp(*a);
        h.Run(c.ends - 0.05f);
        EXPECT_TRUE(a->isPlaying());
        EXPECT_LT(a->Phase(), 1.0f);
        h.Run(0.1f);
        EXPECT_FALSE(a->isPlaying());
        // The clock stops at the end itself, although the harness has run 0.05 s past it.
        EXPECT_FLOAT_EQ(a->time(), c.ends);
        EXPECT_EQ(a->Phase(), 1.0f);
    }
}
