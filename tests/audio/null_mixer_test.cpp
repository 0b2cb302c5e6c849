/*
 * Steps a NullMixer by hand with Advance, without an engine, and checks when voices end and what
 * the play record keeps. The clips are all zero samples, since only their length matters here.
 */
#include "platform/audio/null_mixer.h"

#include <gtest/gtest.h>

using engine::Clip;
using engine::NullMixer;

namespace {
Clip Make(const char* name, float seconds) {
    Clip c;
    c.name = name;
    // At 1000 samples a second, 0.5 s is 500 samples.
    c.sampleRate = 1000;
    c.samples.assign(static_cast<size_t>(seconds * 1000), 0);
    return c;
}
}  // namespace

TEST(NullMixer, VoicesEndWhenTheirLengthHasPassedUnlessLooping) {
    NullMixer m;
    Clip half = Make("half", 0.5f);
    int once = m.Play(half, 0.8f, false);
    int looped = m.Play(half, 0.3f, true);
    EXPECT_TRUE(m.Playing(once));
    m.Advance(0.4f);
    EXPECT_TRUE(m.Playing(once));
    // 0.4 + 0.1 reaches the length of 0.5 s, and reaching it is enough to end the voice.
    m.Advance(0.1f);
    EXPECT_FALSE(m.Playing(once));
    EXPECT_EQ(m.voice(once), nullptr);
    m.Advance(10.0f);
    ASSERT_TRUE(m.Playing(looped));
    // The position wraps at each end, so it stays below the clip's length even after 10.5 s.
    EXPECT_LT(m.voice(looped)->position, 0.5);

    // A loop switched off while playing ends at its next end.
    m.SetLoop(looped, false);
    // One whole clip length, enough to reach the end from any position in the loop.
    m.Advance(0.5f);
    EXPECT_FALSE(m.Playing(looped));

    ASSERT_EQ(m.played().size(), 2u);
    EXPECT_EQ(m.played()[0].clip, "half");
    EXPECT_FLOAT_EQ(m.played()[0].volume, 0.8f);
    EXPECT_FALSE(m.played()[0].loop);
    EXPECT_TRUE(m.played()[1].loop);
    // 0.4 + 0.1 + 10 + 0.5 s; the clock runs on whether or not voices are left.
    EXPECT_NEAR(m.time(), 11.0, 1e-5);
}

TEST(NullMixer, StopVolumeAndEmptyClips) {
    NullMixer m;
    Clip c = Make("c", 1.0f);
    m.Advance(2.0f);
    int v = m.Play(c, 1.0f, false);
    EXPECT_DOUBLE_EQ(m.played().back().time, 2.0);
    m.SetVolume(v, 0.25f);
    EXPECT_FLOAT_EQ(m.voice(v)->volume, 0.25f);
    m.Stop(v);
    EXPECT_FALSE(m.Playing(v));
    m.SetVolume(v, 1.0f);  // a gone voice is ignored
    EXPECT_EQ(m.ActiveVoices(), 0u);

    // Nothing to sound or loop: recorded, but over at once.
    Clip empty = Make("empty", 0.0f);
    int e = m.Play(empty, 1.0f, true);
    EXPECT_FALSE(m.Playing(e));
    EXPECT_EQ(m.played().back().clip, "empty");
}

TEST(NullMixer, KeepsOnlyTheNewestRecords) {
    NullMixer m;
    Clip c = Make("c", 0.1f);
    // Voice numbers start at 1 and are not reused when old records drop out, so the last play has
    // number kMaxRecords + 10.
    for (size_t i = 0; i < NullMixer::kMaxRecords + 10; ++i) m.Play(c, 1.0f, false);
    EXPECT_EQ(m.played().size(), NullMixer::kMaxRecords);
    EXPECT_EQ(m.played().back().voice, int(NullMixer::kMaxRecords + 10));
}
