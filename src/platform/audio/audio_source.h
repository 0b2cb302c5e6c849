#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"

namespace engine {

// Plays one clip, by name, through the audio system's mixer. What the mixer hears is the
// effective volume: 0 while muted, else the volume. Every start of an effect (a source not
// marked as music) is written to the event log as {"kind":"sfx","clip":NAME}.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, bool music = false)
        : clip(std::move(clipName)), isMusic(music) {}

    std::string clip;          // the clip's name in the clip library; read by Play
    bool playOnAwake = false;  // plays whenever the source becomes active
    bool isMusic = false;      // music starts are not logged as effects

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1; applies to a playing voice at once
    bool mute() const { return mute_; }
    void SetMute(bool on);
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    // Plays the clip from its start, restarting it if it is already playing. Nothing plays
    // when the clip is unknown or the source is disabled or inactive.
    void Play();
    void Stop();
    bool isPlaying() const;

    void Enabled() override;
    void Disabled() override { Stop(); }
    void Destroyed() override { Stop(); }

  private:
    void PushVolume();

    int voice_ = -1;
    std::uint64_t generation_ = 0;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
};

}  // namespace engine
