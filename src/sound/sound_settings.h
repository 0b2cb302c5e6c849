#pragma once
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"

namespace Scuffleton {

// The music and sound settings as the menu and every match scene show them: two on/off
// sliders, the scene's music source, and the stored levels.
struct SoundSettings {
    // Sets both sliders from the stored levels (without running their change handlers).
    static void GetStatusVolume(engine::Slider* musicSlider, engine::Slider* soundSlider);
    // Mutes or unmutes the scene's music and stores the music level at once.
    static void OnValueMusicChanged(const engine::Slider* musicSlider, engine::AudioSource* music);
    // Sets the effects to full or silent through the sound controller, which stores both levels.
    static void OnValueSoundChanged(const engine::Slider* soundSlider);
};

}  // namespace Scuffleton
