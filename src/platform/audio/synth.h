#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace engine {

// A small chiptune synthesiser: notes of simple waves with an envelope, mixed into a float
// buffer and turned into a clip. Deterministic (its noise has its own seed) and cheap per
// sample, so the whole clip set is made at start-up in a few milliseconds.
class Synth {
  public:
    enum class Wave { Square, Triangle, Saw, Sine, Noise };

    struct Tone {
        Wave wave = Wave::Square;
        float duty = 0.5f;      // share of the period a square wave is high
        float amp = 0.2f;       // peak level of the note
        float attack = 0.004f;  // seconds to full level
        float decay = 0.0f;  // seconds for the level to fall by about 63% towards sustain; 0 holds
        float sustain = 1.0f;   // level the decay settles on
        float release = 0.02f;  // seconds of fade at the end of the note (inside its length)
    };

    static constexpr int kRate = 44100;

    explicit Synth(double seconds, int rate = kRate);

    // While one lives, synths made on this thread only note what they are asked to play, and
    // Finish hands out clips whose samples are made when first needed (Clip::synthesise).
    class Deferral {
      public:
        Deferral() : was_(deferring_) { deferring_ = true; }
        ~Deferral() { deferring_ = was_; }
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;

      private:
        bool was_;
    };

    // Adds a note starting at `start` seconds, lasting `length` seconds (release included).
    // The pitch glides exponentially from `freq` to `freqEnd` (0: no glide); for noise the
    // frequency is how often the noise takes a new value.
    void Note(const Tone& tone, double start, double length, float freq, float freqEnd = 0);
    // A gentle one-pole low-pass over the whole buffer; `loop` starts the filter from the
    // state it ends in, so a looping clip has no step at the seam.
    void Lowpass(float cutoffHz, bool loop);
    // Averages each sample with the one before: a soft top end at almost no cost. With `loop`
    // the first sample is averaged with the last, so a looping clip has no step at the seam.
    void Smooth(bool loop);
    // Scales the mix so its peak is `peak` (full scale 1) and converts it to 16-bit PCM.
    Clip Finish(std::string name, float peak) const;

    int rate() const { return rate_; }
    double seconds() const { return double(frames_) / rate_; }

    // MIDI note number to frequency in hertz (69 = A4 = 440 Hz).
    static float Midi(float note);

  private:
    // One call to play back when the samples are made.
    struct Step {
        enum class Kind { Note, Lowpass, Smooth } kind;
        Tone tone;
        double start = 0, length = 0;
        float freq = 0, freqEnd = 0;
        bool loop = false;
    };
    static thread_local bool deferring_;

    std::vector<float> buffer_;
    std::size_t frames_;
    int rate_;
    std::uint32_t noise_ = 0x6d2b79f5u;
    bool deferred_;
    std::vector<Step> steps_;  // what a deferred synth was asked to play, in order
};

}  // namespace engine
