#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

thread_local bool Synth::deferring_ = false;

Synth::Synth(double seconds, int rate)
    : frames_(static_cast<size_t>(std::max(0.0, std::round(seconds * rate)))),
      rate_(rate),
      deferred_(deferring_) {
    if (!deferred_) buffer_.resize(frames_);
}

float Synth::Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

namespace {

// What one note needs per sample, worked out once.
struct NoteRun {
    float* out;
    long count;    // samples written
    long length;   // samples of the whole note (the release counts from its end)
    long skip;     // samples of the note before the buffer's start
    double step;   // phase step of the first sample
    double glide;  // step multiplier per sample
    float attackStep;
    long releaseN;
    float decayK;
    float sustain;
    float amp;
    float duty;
};

// Band-limits a step at phase 0 (PolyBLEP): without it the square's upper harmonics fold
// back below the Nyquist frequency and sound harsh, worst at the music's lower rate.
inline float Blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One loop per wave, so the hot loop has no switch in it. Single precision is plenty for a
// few seconds of chiptune and keeps the loop cheap.
template <Synth::Wave W>
void Render(const NoteRun& r, std::uint32_t& noise) {
    float phase = 0, step = float(r.step);
    const float glide = float(r.glide);
    const float invRelease = 1.0f / float(r.releaseN);
    float excess = 1.0f;  // level above sustain, decaying towards it
    float held = 1.0f;    // current noise value
    const long end = std::min(r.length, r.skip + r.count);
    for (long i = 0; i < end; ++i) {
        float s;
        if constexpr (W == Synth::Wave::Square) {
            s = phase < r.duty ? 1.0f : -1.0f;
            float fall = phase - r.duty;
            if (fall < 0) fall += 1.0f;
            // A narrow pulse sits off centre; taking its mean out keeps the mix free of DC.
            s += Blep(phase, step) - Blep(fall, step) - (2.0f * r.duty - 1.0f);
        }
        if constexpr (W == Synth::Wave::Triangle) s = 4.0f * std::abs(phase - 0.5f) - 1.0f;
        if constexpr (W == Synth::Wave::Saw) s = 2.0f * phase - 1.0f - Blep(phase, step);
        if constexpr (W == Synth::Wave::Sine) s = std::sin(float(kTwoPi) * phase);
        if constexpr (W == Synth::Wave::Noise) s = held;
        phase += step;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            if (phase >= 1.0f) phase -= std::floor(phase);
            if constexpr (W == Synth::Wave::Noise) {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                held = float(noise & 0xffff) / 32767.5f - 1.0f;
            }
        }
        step *= glide;
        float env = std::min(1.0f, float(i + 1) * r.attackStep);
        env *= std::min(1.0f, float(r.length - i) * invRelease);
        env *= r.sustain + (1.0f - r.sustain) * excess;
        excess *= r.decayK;
        if (i >= r.skip) r.out[i - r.skip] += s * env * r.amp;
    }
}

}  // namespace

void Synth::Note(const Tone& tone, double start, double length, float freq, float freqEnd) {
    if (deferred_) {
        steps_.push_back({Step::Kind::Note, tone, start, length, freq, freqEnd, false});
        return;
    }
    const long total = static_cast<long>(buffer_.size());
    const long first = static_cast<long>(std::lround(start * rate_));
    const long n = static_cast<long>(std::lround(length * rate_));
    if (n <= 0 || first >= total || first + n <= 0 || freq <= 0) return;

    NoteRun r;
    r.skip = first < 0 ? -first : 0;
    r.out = buffer_.data() + std::max(0L, first);
    r.count = std::min(n - r.skip, total - std::max(0L, first));
    r.length = n;
    r.step = double(freq) / rate_;
    r.glide = freqEnd > 0 ? std::pow(double(freqEnd) / freq, 1.0 / double(n)) : 1.0;
    r.attackStep = tone.attack > 0 ? 1.0f / (tone.attack * rate_) : 1.0f;
    r.releaseN = std::max(1L, static_cast<long>(tone.release * rate_));
    r.decayK = tone.decay > 0 ? std::exp(-1.0f / (tone.decay * rate_)) : 1.0f;
    r.sustain = tone.sustain;
    r.amp = tone.amp;
    r.duty = tone.duty;
    switch (tone.wave) {
        case Wave::Square:
            Render<Wave::Square>(r, noise_);
            break;
        case Wave::Triangle:
            Render<Wave::Triangle>(r, noise_);
            break;
        case Wave::Saw:
            Render<Wave::Saw>(r, noise_);
            break;
        case Wave::Sine:
            Render<Wave::Sine>(r, noise_);
            break;
        case Wave::Noise:
            Render<Wave::Noise>(r, noise_);
            break;
    }
}

void Synth::Lowpass(float cutoffHz, bool loop) {
    if (deferred_) {
        steps_.push_back({Step::Kind::Lowpass, {}, 0, 0, cutoffHz, 0, loop});
        return;
    }
    if (buffer_.empty()) return;
    const float a = 1.0f - std::exp(-float(kTwoPi) * cutoffHz / rate_);
    float y = 0;
    // The filter forgets within a few dozen samples, so the tail is enough to prime it.
    if (loop)
        for (size_t i = buffer_.size() - std::min<size_t>(buffer_.size(), 512); i < buffer_.size();
             ++i)
            y += a * (buffer_[i] - y);
    for (float& x : buffer_) {
        y += a * (x - y);
        x = y;
    }
}

void Synth::Smooth(bool loop) {
    if (deferred_) {
        steps_.push_back({Step::Kind::Smooth, {}, 0, 0, 0, 0, loop});
        return;
    }
    if (buffer_.empty()) return;
    const float wrap = loop ? buffer_.back() : 0.0f;
    for (size_t i = buffer_.size() - 1; i > 0; --i)
        buffer_[i] = 0.5f * (buffer_[i] + buffer_[i - 1]);
    buffer_[0] = 0.5f * (buffer_[0] + wrap);
}

Clip Synth::Finish(std::string name, float peak) const {
    if (deferred_) {
        Clip clip;
        clip.name = name;
        clip.sampleRate = rate_;
        clip.frames = frames_;
        // The same synth again, made for real, plays the same calls.
        clip.synthesise = [steps = steps_, frames = frames_, rate = rate_, name, peak] {
            Synth s(0, rate);
            s.deferred_ = false;
            s.frames_ = frames;
            s.buffer_.resize(frames);
            for (const Step& step : steps) {
                switch (step.kind) {
                    case Step::Kind::Note:
                        s.Note(step.tone, step.start, step.length, step.freq, step.freqEnd);
                        break;
                    case Step::Kind::Lowpass:
                        s.Lowpass(step.freq, step.loop);
                        break;
                    case Step::Kind::Smooth:
                        s.Smooth(step.loop);
                        break;
                }
            }
            return s.Finish(name, peak).samples;
        };
        return clip;
    }
    float top = 0;
    for (float x : buffer_) top = std::max(top, std::abs(x));
    const float gain = top > 0 ? peak / top : 0.0f;
    Clip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate_;
    clip.samples.resize(buffer_.size());
    for (size_t i = 0; i < buffer_.size(); ++i) {
        // Truncation is a bias under one step of 16 bits, and keeps this loop vectorised.
        clip.samples[i] =
            static_cast<std::int16_t>(std::clamp(buffer_[i] * gain, -1.0f, 1.0f) * 32767.0f);
    }
    return clip;
}

}  // namespace engine
