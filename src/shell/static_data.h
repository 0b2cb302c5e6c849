#pragma once
#include <string>

namespace Scuffleton {

// Sound and music levels shared by every scene (0 to 4; audio volume is level x 0.25), and
// the preference keys they are stored under.
struct StaticData {
    static inline float seVolume = 4;
    static inline float bgVolume = 4;
    static constexpr float const_volumeMax = 4;
    static inline const std::string Key_Sound_Volume = "Key_Sound_Volume";
    static inline const std::string Key_Music_Volume = "Key_Music_Volume";
    static constexpr float kVolumePerLevel = 0.25f;
    // Back to the values of a fresh launch (each launch, and each test, starts from these).
    static void Reset() {
        seVolume = 4;
        bgVolume = 4;
    }
};

}  // namespace Scuffleton
