/*
 * Plays the button sound on the component's own source and passes the win and lose sounds to
 * SoundController.
 */
#include "sound/sound_manager.h"

#include "sound/sound_controller.h"

namespace Scuffleton {

void SoundManager::SceneStart() {
    // The first instance to start stays registered while it lives; once it is gone the reference
    // tests empty and a later instance takes its place.
    if (!Instance) Instance = this;
}

void SoundManager::PlaySoundButton() {
    if (auto* src = sound.get()) {
        src->clip = soundButton;
        src->Play();
    }
}

void SoundManager::PlayWin() {
    if (auto* sc = SoundController::instance.get()) sc->PlaySfx("win", false);
}

void SoundManager::PlayLose() {
    if (auto* sc = SoundController::instance.get()) sc->PlaySfx("lose", false);
}

void SoundManager::StopSound() {
    if (auto* src = sound.get()) src->SetMute(true);
}

void SoundManager::OnSound() {
    if (auto* src = sound.get()) src->SetMute(false);
}

}  // namespace Scuffleton
