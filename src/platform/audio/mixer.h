#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono 16-bit PCM, synthesised when a mixer that plays it first needs its
// samples. A mixer may read the samples for as long as a voice of the clip plays; the clip
// library keeps every clip for the run.
struct Clip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    // Set while the samples are still to be made (ClipLibrary::Find makes them): how, and how
    // many there will be.
    std::function<std::vector<std::int16_t>()> synthesise;
    std::size_t frames = 0;
    std::size_t length() const { return synthesise ? frames : samples.size(); }
    float Seconds() const { return length() == 0 ? 0.0f : float(length()) / sampleRate; }
};

// Where audio sources send their sound: SDL_mixer on the desktop, a recording null mixer
// headless. Voices are numbered by the mixer; -1 means none.
class Mixer {
  public:
    virtual ~Mixer() = default;
    virtual int Play(const Clip& clip, float volume, bool loop) = 0;
    // Whether Play reads the samples; a mixer that does not is handed clips not yet made.
    virtual bool needsSamples() const { return true; }
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool Playing(int voice) const = 0;
    // Changes whether a playing voice starts over when it reaches its end.
    virtual void SetLoop(int /*voice*/, bool /*loop*/) {}
    // Silences everything without stopping it (the window lost focus).
    virtual void SetMasterMute(bool /*muted*/) {}
    // Called once per frame with the frame time, so a mixer without a device can end voices.
    virtual void Advance(float /*dt*/) {}
};

}  // namespace engine
