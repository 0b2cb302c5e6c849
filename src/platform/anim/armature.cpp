/*
 * Keeps the clock of one named animation: Play resets it, Frame advances it, and Finished and
 * Phase are worked out from it.
 */
#include "platform/anim/armature.h"

#include <cmath>

#include "platform/core/engine.h"

namespace engine {

float Armature::Length(const std::string& name) const {
    auto it = lengths_.find(name);
    return it != lengths_.end() ? it->second : defaultLength;
}

void Armature::SetLength(const std::string& name, float seconds) {
    float& length = lengths_[name];
    length = seconds;
    // Needed when the playing animation had no entry yet and was using defaultLength; map entries
    // keep their address.
    if (name == current_) currentLength_ = &length;
}

void Armature::Play(const std::string& name, int playTimes) {
    auto it = lengths_.find(name);
    currentLength_ = it != lengths_.end() ? &it->second : nullptr;
    current_ = name;
    playTimes_ = playTimes == 0 ? -1 : playTimes;
    time_ = 0;
    playing_ = true;
    ++serial_;
}

bool Armature::Finished() const {
    if (current_.empty() || playTimes_ < 0) return false;
    return time_ >= CurrentLength() * playTimes_;
}

float Armature::Phase() const {
    float len = CurrentLength();
    if (len <= 0) return 1;
    if (Finished()) return 1;
    // With a length of 0.5 and a time of 1.25, the remainder 0.25 gives 0.5.
    return std::fmod(time_, len) / len;
}

void Armature::Frame() {
    if (!playing_) return;
    time_ += Engine::Get().deltaTime();
    if (Finished()) {
        time_ = CurrentLength() * playTimes_;
        playing_ = false;
    }
}

}  // namespace engine
