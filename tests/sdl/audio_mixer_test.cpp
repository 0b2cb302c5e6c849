/*
 * Plays generated clips through the SDL mixer and checks how long voices last and how their ids
 * relate to channels that get reused. The clips are short because time is real here: a test sleeps
 * while the driver consumes samples, and calls to Advance stand in for frames. Expectations about
 * an ending therefore poll up to a limit instead of checking at one exact moment.
 */
#include "platform/sdl/audio_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace engine;

namespace {

// Makes a sine wave with a peak of 8000, well inside 16 bits. 0.1 seconds at 44100 gives 4410
// samples.
Clip Tone(const std::string& name, float seconds, int rate = 44100) {
    Clip c;
    c.name = name;
    c.sampleRate = rate;
    c.samples.resize(size_t(seconds * rate));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = std::int16_t(8000 * std::sin(float(i) * 0.05f));
    return c;
}

// SDL's dummy audio driver plays in real time with no sound card.
class SdlMixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its driver when audio is opened, so this has to come before the mixer is
        // created.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        mixer = sdl::CreateSdlMixer(&error);
        ASSERT_TRUE(mixer) << error;
    }
    void TearDown() override {
        mixer.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // Waits (a few seconds at most) for `done`, advancing the mixer as frames would.
    bool WaitFor(const std::function<bool()>& done) {
        // 300 rounds of 10 ms make about 3 seconds, and the condition gets one last look after the
        // final wait.
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            mixer->Advance(0.01f);
            SDL_Delay(10);
        }
        return done();
    }

    std::unique_ptr<Mixer> mixer;
};

TEST_F(SdlMixerTest, VoicesPlayStopAndEnd) {
    // The blip has half the sample rate of the other clip, so voices of different rates play side
    // by side.
    Clip longClip = Tone("long", 5), blip = Tone("blip", 0.03f, 22050);
    int a = mixer->Play(longClip, 0.5f, false);
    int b = mixer->Play(blip, 1.0f, false);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer->Playing(a));
    EXPECT_TRUE(WaitFor([&] { return !mixer->Playing(b); })) << "a short clip ends by itself";
    EXPECT_TRUE(mixer->Playing(a));
    mixer->Stop(a);
    EXPECT_FALSE(mixer->Playing(a));
    EXPECT_EQ(mixer->Play(Clip{}, 1, false), -1) << "an empty clip gives no voice";
    EXPECT_FALSE(mixer->Playing(-1));
}

TEST_F(SdlMixerTest, AStaleVoiceNeverTouchesTheSoundNowOnItsChannel) {
    Clip blip = Tone("blip", 0.02f), longClip = Tone("long", 5);
    auto* sdlMixer = static_cast<sdl::SdlMixer*>(mixer.get());
    // Fill every channel, let them end, then play again so channels are reused.
    std::vector<int> old;
    for (int i = 0; i < sdlMixer->channelCount(); ++i) old.push_back(mixer->Play(blip, 1, false));
    ASSERT_TRUE(WaitFor([&] {
        for (int v : old)
            if (mixer->Playing(v)) return false;
        return true;
    }));
    std::vector<int> fresh;
    // Starts as many voices as there were channels, so the old ids now refer to channels that play
    // something else. Stopping those ids must leave the new voices alone.
    for (size_t i = 0; i < old.size(); ++i) fresh.push_back(mixer->Play(longClip, 1, false));
    for (int v : old) mixer->Stop(v);
    for (int v : fresh) EXPECT_TRUE(mixer->Playing(v));
}

TEST_F(SdlMixerTest, ChannelsGrowWhenAllAreBusy) {
    Clip tone = Tone("loop", 0.1f);
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(mixer->Play(tone, 0.2f, true));
    for (int v : voices) ASSERT_GT(v, 0);
    // 250 ms is more than two passes of the 0.1 second clip, so a voice that did not loop would
    // have ended.
    SDL_Delay(250);  // past the clip's length: looping voices go round
    for (int v : voices) EXPECT_TRUE(mixer->Playing(v));
    EXPECT_GE(static_cast<sdl::SdlMixer*>(mixer.get())->channelCount(), 40);
    // 4410 samples times 2 channels times 2 bytes is 17640 bytes. The 40 voices must share that
    // one copy.
    EXPECT_EQ(static_cast<sdl::SdlMixer*>(mixer.get())->cachedBytes(), tone.samples.size() * 2 * 2)
        << "one converted copy of the clip, in stereo";
}

TEST_F(SdlMixerTest, LoopingCanBeSwitchedWhilePlaying) {
    Clip tone = Tone("tone", 0.05f);
    int looping = mixer->Play(tone, 1, true);
    int once = mixer->Play(tone, 1, false);
    mixer->SetLoop(looping, false);
    mixer->SetLoop(once, true);
    EXPECT_TRUE(WaitFor([&] { return !mixer->Playing(looping); })) << "ends at the end of its pass";
    // About 300 ms, six times the clip's length, so a voice that ignored the switch to looping
    // would be over.
    for (int i = 0; i < 30; ++i) {
        mixer->Advance(0.01f);
        SDL_Delay(10);
    }
    EXPECT_TRUE(mixer->Playing(once)) << "goes round after its end";
    mixer->Stop(once);
    EXPECT_FALSE(mixer->Playing(once));
}

// Does without the fixture, whose SetUp would select a working driver. Failure must show as an
// empty pointer plus an error text.
TEST(SdlMixerFallback, NoDeviceMeansNoMixer) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_FALSE(sdl::CreateSdlMixer(&error));
    EXPECT_FALSE(error.empty());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
