/*
 * Owns the mixer and clip library, and lets the mixer be swapped while the engine runs.
 */
#include "platform/audio/audio_system.h"

namespace engine {

AudioSystem::AudioSystem()
    : mixer_(std::make_unique<NullMixer>()), clips_(ClipLibrary::Standard()) {}

AudioSystem& AudioSystem::Ensure() {
    return Engine::Get().EnsureSystem<AudioSystem>();
}

AudioSystem* AudioSystem::Existing() {
    return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
    // Null installs a NullMixer, so mixer_ can be dereferenced without a check.
    mixer_ = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
    mixer_->SetMasterMute(masterMuted_);
    ++generation_;
}

void AudioSystem::SetMasterMute(bool muted) {
    masterMuted_ = muted;
    mixer_->SetMasterMute(muted);
}

}  // namespace engine
