/*
 * Ties a component to one mixer voice: Play obtains it, the setters pass changes on while it
 * sounds, and Stop gives it up.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace engine {

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    PushVolume();
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    PushVolume();
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    if (isPlaying()) AudioSystem::Existing()->mixer().SetLoop(voice_, on);
}

void AudioSource::PushVolume() {
    if (isPlaying()) AudioSystem::Existing()->mixer().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
    if (!enabled() || !object().activeInHierarchy() || object().destroyed()) return;
    AudioSystem& audio = AudioSystem::Ensure();
    // Comes before the lookup, so an unknown clip still ends the old voice.
    Stop();
    const Clip* c =
        audio.mixer().needsSamples() ? audio.clips().Find(clip) : audio.clips().FindUnmade(clip);
    if (!c) return;
    voice_ = audio.mixer().Play(*c, EffectiveVolume(), loop_);
    // Voice numbers mean something only to the mixer that gave them. Storing its generation keeps
    // Stop and isPlaying from acting on a voice of a replacement mixer that has the same number.
    generation_ = audio.mixerGeneration();
    if (EventLog& log = Engine::Get().events(); !isMusic && log.Wants("sfx"))
        log.Emit("sfx", {{"clip", clip}});
}

void AudioSource::Stop() {
    if (voice_ < 0) return;
    AudioSystem* audio = AudioSystem::Existing();
    if (audio && audio->mixerGeneration() == generation_) audio->mixer().Stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    if (voice_ < 0) return false;
    AudioSystem* audio = AudioSystem::Existing();
    return audio && audio->mixerGeneration() == generation_ && audio->mixer().Playing(voice_);
}

void AudioSource::Enabled() {
    if (playOnAwake) Play();
}

}  // namespace engine
