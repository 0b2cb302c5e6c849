/*
 * Checks audio sources through what a NullMixer holds: live voices with their volume and position,
 * and a record of each play. The fixture loads an empty scene for its canvas, hangs sources on it,
 * and runs harness frames to move time on. Logging is checked apart from sound, by counting "sfx"
 * events.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/audio/audio_system.h"

using engine::AudioSource;
using engine::AudioSystem;
using engine::NullMixer;
using engine::Object;

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        h.engine().RegisterScene("A", [](Object&) {});
        h.engine().LoadScene("A");
        // Borrowed from the audio system. A test that installs another mixer has to fetch the new
        // pointer, as the last test does.
        mixer = AudioSystem::Ensure().nullMixer();
    }
    AudioSource* Make(const std::string& clip, bool music = false) {
        return Object::Create(clip, h.engine().canvas())->Add<AudioSource>(clip, music);
    }
    size_t SfxLines(const std::string& clip) const {
        size_t n = 0;
        for (auto& e : h.EventsOf("sfx"))
            if (e["clip"] == clip) ++n;
        return n;
    }

    testing_support::EngineHarness h;
    NullMixer* mixer = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndLogsEffectsOnly) {
    AudioSource* button = Make("button");
    button->Play();
    ASSERT_TRUE(button->isPlaying());
    // Moves the first voice off its start, so the position of 0 checked below can only come from a
    // restart.
    h.Frames(2);
    button->Play();
    EXPECT_TRUE(button->isPlaying());
    // One voice of it at a time, and that one at the start.
    EXPECT_EQ(mixer->ActiveVoices(), 1u);
    EXPECT_EQ(mixer->played().size(), 2u);
    EXPECT_DOUBLE_EQ(mixer->voice(mixer->played().back().voice)->position, 0.0);
    EXPECT_EQ(SfxLines("button"), 2u);

    AudioSource* music = Make("music_menu", /*music=*/true);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SfxLines("music_menu"), 0u);

    // An unknown clip plays nothing and logs nothing.
    AudioSource* none = Make("no_such_clip");
    none->Play();
    EXPECT_FALSE(none->isPlaying());
    // Still the two lines from "button": neither the music nor the unknown clip added one.
    EXPECT_EQ(h.EventsOf("sfx").size(), 2u);
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthUnlessLooping) {
    AudioSource* win = Make("win");
    AudioSource* loop = Make("lose");
    loop->SetLoop(true);
    win->Play();
    loop->Play();
    float seconds = AudioSystem::Ensure().clips().Find("win")->Seconds();
    // The extra 0.1 s is six frames of 1/60 s, slack for a clip that ends between frames.
    h.Run(seconds + 0.1);
    EXPECT_FALSE(win->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    // Switching the loop off on a playing source lets it end.
    loop->SetLoop(false);
    // Effects are held under 1.5 s by the clip library's tests, so 2 s reaches the end from
    // wherever the loop stood.
    h.Run(2.0);
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachThePlayingVoiceAtOnce) {
    AudioSource* s = Make("game4_boomno");
    s->SetVolume(0.6f);
    s->Play();
    // Keeps the voice number so the checks below see changes to this same voice, not to a new one.
    int voice = mixer->played().back().voice;
    EXPECT_FLOAT_EQ(mixer->voice(voice)->volume, 0.6f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(mixer->voice(voice)->volume, 0.0f);
    EXPECT_TRUE(s->isPlaying());  // muted is silent, not stopped
    // Volume is clamped to 0..1 and stored apart from the mute: the source reports 1 while its
    // voice stays at 0, and unmuting then brings the voice to 1, not back to 0.6.
    s->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(mixer->voice(voice)->volume, 0.0f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(mixer->voice(voice)->volume, 1.0f);
    s->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(mixer->voice(voice)->volume, 0.0f);

    // A muted source starts at volume 0.
    s->SetVolume(1.0f);
    s->SetMute(true);
    s->Play();
    // Reads the play record because this Play began a new voice, so the number kept above no
    // longer serves.
    EXPECT_FLOAT_EQ(mixer->played().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDeactivation) {
    Object* o = Object::Create("music", h.engine().canvas());
    // Hidden before the source is added, so playOnAwake is already set when the object first
    // becomes active.
    o->SetActive(false);
    auto* s = o->Add<AudioSource>("music_game1", true);
    s->playOnAwake = true;
    s->SetLoop(true);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // an inactive source does not play
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Play on awake applies to each activation, not just the first.
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Object::Destroy(o);
    // No frame runs after Destroy, so the looping voice has to be gone at once.
    EXPECT_EQ(mixer->ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, ANewMixerLeavesNoStaleVoicesAndKeepsTheMasterMute) {
    AudioSource* s = Make("go");
    s->Play();
    AudioSystem& audio = AudioSystem::Ensure();
    // Muted before the swap, so the new mixer can only have learnt of the mute from the audio
    // system.
    audio.SetMasterMute(true);
    audio.SetMixer(std::make_unique<NullMixer>());
    NullMixer* fresh = audio.nullMixer();
    EXPECT_TRUE(fresh->masterMuted());
    // The old voice number means nothing to the new mixer.
    fresh->Play(*audio.clips().Find("go"), 1.0f, false);
    // Voices are numbered from 1 in each mixer, so the clip just played has the same number as the
    // source's old voice. The source must neither take it for its own nor, in Stop, silence it.
    EXPECT_FALSE(s->isPlaying());
    s->Stop();
    EXPECT_EQ(fresh->ActiveVoices(), 1u);
}
