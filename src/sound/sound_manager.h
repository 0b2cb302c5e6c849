/*
 * Declares a scene component that plays the button sound on a source of its own and can mute that
 * source.
 */
#pragma once
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace Scuffleton {

// The older sound component: one source whose clip is swapped, kept for scene controls.
class SoundManager : public engine::Component {
  public:
    static inline engine::Ref<SoundManager> Instance;

    // While this is empty, the button, mute and unmute calls do nothing.
    engine::Ref<engine::AudioSource> sound;
    // Assigned to the source's clip at each PlaySoundButton, so a change takes effect at the next
    // press.
    std::string soundButton = "button";
    std::string soundWin = "win";
    std::string soundLose = "lose";
    std::string soundGo = "go";
    std::string game1_bochay = "game1_bochay";
    std::string game2_dalan = "game2_dalan";
    std::string game3_chimcanhcut = "game3_chimcanhcut";
    std::string game4_boomno = "game4_boomno";
    std::string game5_khoan = "game5_khoan";
    std::string game6_cauthuchay = "game6_cauthuchay";
    std::string game7_banten = "game7_banten";
    std::string game8_attack = "game8_attack";

    void PlaySoundButton();
    void PlayWin();
    void PlayLose();
    // Sets the mute flag on the component's own source until OnSound clears it; sounds played by
    // SoundController are not affected.
    void StopSound();
    void OnSound();

    void SceneStart() override;
};

}  // namespace Scuffleton
