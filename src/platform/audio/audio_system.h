#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/null_mixer.h"
#include "platform/core/engine.h"

namespace engine {

// The engine's audio: the current mixer (a recording null mixer until the desktop front end
// installs a real one), the clip library, and the mixer's clock advanced every frame.
class AudioSystem : public System {
  public:
    AudioSystem();

    // The engine's audio system, added on first use.
    static AudioSystem& Ensure();
    // The engine's audio system if there is an engine and it has one; never adds it.
    static AudioSystem* Existing();

    // Replaces the mixer. Voices of the old mixer end with it, so install the real mixer
    // before anything plays.
    void SetMixer(std::unique_ptr<Mixer> mixer);
    Mixer& mixer() { return *mixer_; }
    // The mixer when it is the null one (headless runs, tests), else null.
    NullMixer* nullMixer() { return dynamic_cast<NullMixer*>(mixer_.get()); }
    // Bumped by every SetMixer, so a source can tell its voice belongs to a mixer now gone.
    std::uint64_t mixerGeneration() const { return generation_; }

    ClipLibrary& clips() { return clips_; }

    // Silences everything without stopping it (the window lost focus); kept across SetMixer.
    void SetMasterMute(bool muted);
    bool masterMuted() const { return masterMuted_; }

    void AppFrame(float dt) override { mixer_->Advance(dt); }
    // A window without focus is a phone app in the background: it goes quiet until it is back.
    void RouteInput(Input& input) override {
        if (input.focused() == masterMuted_) SetMasterMute(!input.focused());
    }

  private:
    std::unique_ptr<Mixer> mixer_;
    ClipLibrary clips_;
    std::uint64_t generation_ = 1;
    bool masterMuted_ = false;
};

}  // namespace engine
