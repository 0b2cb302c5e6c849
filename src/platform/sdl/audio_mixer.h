#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

struct Mix_Chunk;

namespace engine::sdl {

// The Mixer on SDL_mixer. A clip is converted once to the device's format and kept; each play
// takes a free channel (more are allocated when all are busy) and gets a voice number that goes
// stale when its sound ends, so stopping an old voice never cuts a newer sound.
class SdlMixer : public Mixer {
  public:
    static constexpr size_t kMaxCachedBytes = 64u << 20;
    static constexpr int kMaxChannels = 256;

    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    int Play(const Clip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool Playing(int voice) const override;
    // A looping voice stops at the end of the pass it is in; a voice made looping goes round
    // again when it reaches its end (restarted by the next Advance).
    void SetLoop(int voice, bool loop) override;
    void SetMasterMute(bool muted) override;
    void Advance(float dt) override;

    int channelCount() const { return int(channelVoice_.size()); }
    size_t cachedBytes() const { return cachedBytes_; }

  private:
    friend std::unique_ptr<Mixer> CreateSdlMixer(std::string* error);
    struct Sound {
        std::vector<std::uint8_t> data;
        Mix_Chunk* chunk = nullptr;
        std::uint32_t milliseconds = 0;
    };
    struct Voice {
        int channel = -1;
        Sound* sound = nullptr;
        bool loop = false;          // what the caller wants
        bool mixerLoops = false;    // how SDL_mixer was told to play it
        std::uint64_t startMs = 0;  // when the sound last started from its beginning
    };

    SdlMixer(int rate, std::uint16_t format, int channels);
    Sound* SoundFor(const Clip& clip);
    void DropUnplayedSounds();
    int FreeChannel();
    // The voice while it still owns its channel, else null.
    const Voice* Find(int voice) const;
    Voice* Find(int voice);
    bool Restarting(const Voice& v) const;

    int rate_;
    std::uint16_t format_;
    int outputChannels_;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    size_t cachedBytes_ = 0;
    std::vector<int> channelVoice_;  // voice on each mixer channel, 0 for none
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

// Opens the audio device; null (with *error saying why) when there is none, so the app keeps
// its silent mixer.
std::unique_ptr<Mixer> CreateSdlMixer(std::string* error = nullptr);

}  // namespace engine::sdl
