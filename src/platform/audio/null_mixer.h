#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "platform/audio/mixer.h"

namespace engine {

// The mixer of headless runs and tests: makes no sound, remembers what was played and ends
// each voice once its clip's length has passed (Advance).
class NullMixer : public Mixer {
  public:
    // One start of a clip, as the tests and tools see it.
    struct PlayRecord {
        std::string clip;
        float volume = 0;
        bool loop = false;
        double time = 0;  // mixer clock at the start: the sum of the frame times so far
        int voice = -1;
    };
    // A voice still sounding.
    struct Voice {
        std::string clip;
        float volume = 0;
        bool loop = false;
        double position = 0;  // seconds into the clip
        double length = 0;
    };
    // Older records are dropped beyond this, so a long headless run stays small.
    static constexpr std::size_t kMaxRecords = 4096;

    int Play(const Clip& clip, float volume, bool loop) override;
    bool needsSamples() const override { return false; }  // names and lengths are enough
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool Playing(int voice) const override;
    void SetLoop(int voice, bool loop) override;
    void SetMasterMute(bool muted) override { masterMuted_ = muted; }
    void Advance(float dt) override;

    const std::deque<PlayRecord>& played() const { return played_; }
    void ClearRecords() { played_.clear(); }
    // The voice, or null once it has ended or been stopped.
    const Voice* voice(int id) const;
    std::size_t ActiveVoices() const { return voices_.size(); }
    bool masterMuted() const { return masterMuted_; }
    double time() const { return time_; }

  private:
    std::map<int, Voice> voices_;
    std::deque<PlayRecord> played_;
    int nextVoice_ = 1;
    double time_ = 0;
    bool masterMuted_ = false;
};

}  // namespace engine
