/*
 * Keeps sounding voices in a map by id: Play adds one, Stop or the clock in Advance removes it,
 * and calls with an id no longer there do nothing.
 */
#include "platform/audio/null_mixer.h"

#include <cmath>

namespace engine {

int NullMixer::Play(const Clip& clip, float volume, bool loop) {
    int id = nextVoice_++;
    // Recorded even for an empty clip, which gets an id but no voice.
    played_.push_back({clip.name, volume, loop, time_, id});
    if (played_.size() > kMaxRecords) played_.pop_front();
    double length = clip.Seconds();
    // An empty clip has nothing to sound or to loop: it ends as it starts.
    if (length > 0) voices_[id] = Voice{clip.name, volume, loop, 0.0, length};
    return id;
}

void NullMixer::Stop(int voice) {
    voices_.erase(voice);
}

void NullMixer::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullMixer::Playing(int voice) const {
    return voices_.count(voice) > 0;
}

void NullMixer::SetLoop(int voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void NullMixer::Advance(float dt) {
    time_ += dt;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.position += dt;
        if (v.position < v.length) {
            ++it;
        } else if (v.loop) {
            // Play stores only positive lengths, so the divisor is never zero. A step may span
            // several loops: 0.4 + 0.7 in a 0.5 s clip wraps to 0.1.
            v.position = std::fmod(v.position, v.length);
            ++it;
        } else {
            it = voices_.erase(it);
        }
    }
}

// Map entries don't move, so the pointer holds until this voice is erased.
const NullMixer::Voice* NullMixer::voice(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
