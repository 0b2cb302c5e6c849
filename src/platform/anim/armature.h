#pragma once
#include <map>
#include <string>

#include "platform/core/object.h"

namespace engine {

// Plays named animations on a figure: looping (play count -1) or a number of times. The
// figure's drawing reads the current animation and its time to pose itself.
class Armature : public Component {
  public:
    Armature() = default;
    Armature(const Armature&) = delete;  // keeps a pointer into its own table
    Armature& operator=(const Armature&) = delete;

    // Length of one play of an animation; names not set take `defaultLength`.
    void SetLength(const std::string& name, float seconds);
    float Length(const std::string& name) const;
    float defaultLength = 1.0f;

    void Play(const std::string& name, int playTimes = -1);
    void Stop() { playing_ = false; }
    void Resume() {
        if (!current_.empty() && !Finished()) playing_ = true;
    }

    const std::string& animation() const { return current_; }
    bool isPlaying() const { return playing_; }
    int playTimes() const { return playTimes_; }
    // Seconds since the current animation started (stops growing when it ends or is stopped).
    float time() const { return time_; }
    // Progress through the current play, 0..1.
    float Phase() const;
    bool Finished() const;
    // Counts every Play call; figures use it to restart one-off effects.
    int playSerial() const { return serial_; }

    void Frame() override;

  private:
    // Length of the current animation, without a lookup by name every frame.
    float CurrentLength() const { return currentLength_ ? *currentLength_ : defaultLength; }

    std::map<std::string, float> lengths_;  // entries are never removed
    const float* currentLength_ = nullptr;  // its entry in lengths_; null: defaultLength
    std::string current_;
    int playTimes_ = -1;
    float time_ = 0;
    bool playing_ = false;
    int serial_ = 0;
};

}  // namespace engine
